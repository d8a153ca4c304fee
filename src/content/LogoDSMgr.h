#pragma once

#include "core/FinishedRequest.h"
#include "core/Records.h"
#include "core/Registry.h"
#include "ui/Controls.h"
#include "ui/ScrollList.h"

#include <QList>
#include <QObject>

class LogoScrollMain;

// The logo editor: the vendor's logo pictures in a grid, the selected one large with its name,
// choosing the logo in use, adding pictures through the picture editor and deleting them.
class LogoDSMgr : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(LogoDSMgr)
    SOLK_CONTROL(Picture, LogoImage)
    SOLK_CONTROL(Label, LogoImageName)
    SOLK_CONTROL(Button, BtnSave)
    SOLK_CONTROL(Button, BtnCamera)
    SOLK_CONTROL(Button, BtnReadFile)
    SOLK_CONTROL(Button, BtnDelete)
    SOLK_CONTROL(Button, BtnQuit)
    SOLK_CONTROL(Label, TxtLoading)
    SOLK_CONTROL(Label, m_TxtTitle)
    Q_PROPERTY(ScrollList* grid READ grid CONSTANT)
public:
    static constexpr int CellsPerLine = 5;

    LogoDSMgr();

    QList<LogoInfo> LogoRec;
    QList<LogoInfo> mItemDataList;
    int mTotalDataCount = 500;

    void Init();
    void onbtnSaveClick();
    void SaveLogoDB(const QString& spriteName);
    void onbtnDeleteClick();
    void toYesDeleteFunction();
    void toNoFunction() {}
    void onCameraClick();
    void onbtnReadClick();
    void onbtnLogoQuitClick();
    void OnShowData();
    void onClearData();
    // A single tap on a grid logo: shown large when its picture is in the cache.
    void selectCached(const QString& name);

    const LogoInfo* GetItemDataByIndex(int index) const;
    int TotalItemCount() const { return static_cast<int>(mItemDataList.size()); }

    ScrollList* grid() const;

    static QList<LogoInfo> readLogos(const QString& answer);

signals:
    // The logo in use changed: the company information editor shows it too.
    void logoChosen(const QString& name);

private:
    void getLogoShowData(bool showImg);
    void showLarge(const QString& name);

    LogoScrollMain* m_grid;
    int m_listLoad = 0;
};
