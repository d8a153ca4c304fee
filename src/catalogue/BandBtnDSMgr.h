#pragma once

#include "core/Records.h"
#include "core/Registry.h"
#include "ui/Controls.h"
#include "ui/ScrollList.h"

#include <QList>
#include <QObject>

class BandBtnMain;
struct FinishedRequest;

// The brand filter's data: every brand of the vendor and the window the grid shows.
class BandBtnDSMgr : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(BandBtnDSMgr)
    SOLK_CONTROL(Label, TxtLoading)
    SOLK_CONTROL(Label, m_TxtTitle)
    SOLK_CONTROL(Button, m_BtnBack)
    Q_PROPERTY(ScrollList* list READ list CONSTANT)
public:
    BandBtnDSMgr();

    QList<BandInfo> BandRec;
    QList<BandInfo> mItemDataList;
    int mTotalDataCount = 500;

    void Init();
    static QList<BandInfo> readBands(const QString& answer);
    // The window's brand at a position from 0; nothing outside the window.
    const BandInfo* GetItemDataByIndex(int index) const;
    int TotalItemCount() const { return static_cast<int>(mItemDataList.size()); }
    ScrollList* list() const;

    void onEscapeKey(bool catalogueShown);

private:
    void DoRefreshDataSource(const FinishedRequest& request);
    BandBtnMain* m_main;
};
