#pragma once

#include "core/FinishedRequest.h"
#include "core/Records.h"
#include "core/Registry.h"
#include "ui/Controls.h"
#include "ui/ScrollList.h"

#include <QList>
#include <QObject>
#include <QStringList>

class AdvScrollMain;
class TAdvGroupScrollMain;

// The advertisement editor: the advertisement pictures in a grid, the selected one large with
// the stock numbers tied to it, tying and untying stock numbers, adding pictures through the
// picture editor and deleting them.
class AdvDSMgr : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(AdvDSMgr)
    SOLK_CONTROL(Picture, AdvImage)
    SOLK_CONTROL(InputField, StockNo)
    SOLK_CONTROL(Button, BtnAdd)
    SOLK_CONTROL(Button, BtnSub)
    SOLK_CONTROL(Button, BtnCamera)
    SOLK_CONTROL(Button, BtnReadFile)
    SOLK_CONTROL(Button, BtnDelete)
    SOLK_CONTROL(Button, BtnExit)
    SOLK_CONTROL(Button, BtnSearchStock)
    SOLK_CONTROL(Label, TxtLoading)
    SOLK_CONTROL(Label, m_TxtTitle)
    SOLK_CONTROL(Label, m_TxtGroupTitle)
    SOLK_CONTROL(Label, m_TxtStockNo)
    Q_PROPERTY(ScrollList* grid READ grid CONSTANT)
    Q_PROPERTY(ScrollList* group READ group CONSTANT)
public:
    // How long the editor waits on opening before it shows the list read at sign-in or by the
    // last change.
    static constexpr double OpenDelay = 2;

    AdvDSMgr();

    QList<AdvInfo> mItemDataList;
    int mTotalDataCount = 500;
    QStringList TPartNoRec;
    bool isChangeStockNo = false;

    void Init();
    void OnShowData();
    void CallShowAdvGroup(const QString& ImgName);
    void AdvSaveDB(const QString& spriteName);
    void onbtnAddClick();
    void onbtnSubClick();
    void onbtnDeleteClick();
    void toYesDeleteFunction();
    void toNoFunction() {}
    void ongetStockNoClick();
    void onsaveSelectpartno();
    void onCameraClick();
    void onbtnReadClick();
    void onbtnQuitClick();
    // The advertisement list was read again: while the editor is open its grid and its large
    // picture follow.
    void onAdvertisementsLoaded();

    const AdvInfo* GetItemDataByIndex(int index) const;
    int TotalItemCount() const { return static_cast<int>(mItemDataList.size()); }
    const QString* GetPartNoItemDataByIndex(int index) const;
    int TotalPartNoItemCount() const { return static_cast<int>(TPartNoRec.size()); }
    void onClearData();
    void onClearPartNoData();

    ScrollList* grid() const;
    ScrollList* group() const;

    static QStringList readGroup(const QString& answer);

private:
    void getAdvShowData();
    void ShowAdvGroup(const QString& picture);
    void tie(const QString& advimg);
    void showLarge(const QString& name);
    void forget(const QString& name);
    void post(const QString& command, const Form& form,
              std::function<void(const FinishedRequest&)> done);

    AdvScrollMain* m_grid;
    TAdvGroupScrollMain* m_group;
    int m_open = 0;
    int m_groupLoad = 0;
};
