#pragma once

#include "core/FinishedRequest.h"
#include "core/Records.h"
#include "core/Registry.h"
#include "ui/Controls.h"
#include "ui/ScrollList.h"

#include <QList>
#include <QObject>
#include <QStringList>

class BandScrollMain;
class TBandGroupScrollMain;

// The brand editor: the brand pictures in a grid, the selected one large with its brand group,
// tying and untying brand names, adding pictures through the picture editor and deleting them.
class BandDSMgr : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(BandDSMgr)
    SOLK_CONTROL(Picture, BandImage)
    SOLK_CONTROL(InputField, BandName)
    SOLK_CONTROL(Button, BtnAdd)
    SOLK_CONTROL(Button, BtnSub)
    SOLK_CONTROL(Button, BtnCamera)
    SOLK_CONTROL(Button, BtnReadFile)
    SOLK_CONTROL(Button, BtnDelete)
    SOLK_CONTROL(Button, BtnSearchBand)
    SOLK_CONTROL(Button, BtnQuit)
    SOLK_CONTROL(Label, TxtLoading)
    SOLK_CONTROL(Label, m_TxtTitle)
    SOLK_CONTROL(Label, m_TxtGroupTitle)
    SOLK_CONTROL(Label, m_TxtBandName)
    Q_PROPERTY(ScrollList* grid READ grid CONSTANT)
    Q_PROPERTY(ScrollList* group READ group CONSTANT)
public:
    BandDSMgr();

    QList<BandInfo> BandRec;
    QList<BandInfo> mItemDataList;
    int mTotalDataCount = 500;
    QStringList TPartNoRec;
    bool isChangeBand = false;

    void Init();
    void CallShowBandGroup(const QString& ImgName);
    void SaveBandDB(const QString& spriteName);
    void onbtnAddClick();
    void onbtnSubClick();
    void onbtnDeleteClick();
    void toYesDeleteFunction();
    void toNoFunction() {}
    void onbtnBandClick();
    void onsaveSelectType();
    void onCameraClick();
    void onbtnReadClick();
    // Leaves the editor: the other devices are told to reload their brands.
    void onbtnBandQuitClick();
    void OnShowData();
    void onClearData();

    const BandInfo* GetItemDataByIndex(int index) const;
    int TotalItemCount() const { return static_cast<int>(mItemDataList.size()); }
    const QString* GetPartNoItemDataByIndex(int index) const;
    int TotalPartNoItemCount() const { return static_cast<int>(TPartNoRec.size()); }
    void onClearPartNoData();

    ScrollList* grid() const;
    ScrollList* group() const;

    static QList<BandInfo> readBands(const QString& answer);
    static QStringList readGroup(const QString& answer);
    // Whether the names of a picture are still being read.
    bool groupLoading() const { return m_groupLoadsRunning > 0; }

private:
    void getBandShowData(const QString& selected = {});
    void ShowBandGroup(const QString& picture);
    void select(const QString& picture);
    void post(const QString& command, const Form& form,
              std::function<void(const FinishedRequest&)> done);

    BandScrollMain* m_grid;
    TBandGroupScrollMain* m_group;
    int m_listLoad = 0;
    int m_groupLoad = 0;
    int m_groupLoadsRunning = 0;
};
