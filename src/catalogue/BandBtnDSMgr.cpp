/*
 * Requests the brand list and hands a capped part of it to the grid. Init sends the request; its
 * callback parses the answer into BandRec, copies the leading entries to mItemDataList and then
 * calls ShowData. Index lookups read mItemDataList alone, so it has to be filled before ShowData
 * runs.
 */
#include "BandBtnDSMgr.h"

#include "BandBtnMain.h"
#include "core/Answer.h"
#include "core/Consts.h"
#include "core/MainProgram.h"
#include "core/MessageDlgs.h"
#include "core/RequestFrame.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"
#include "i18n/showlang.h"

using namespace Qt::Literals::StringLiterals;

BandBtnDSMgr::BandBtnDSMgr() : m_main(new BandBtnMain(this)) {
    TxtLoading->setShown(false);
    auto& labels = changetext::Get();
    labels.registerLabel(TxtLoading, u"00353"_s);
    labels.registerLabel(m_TxtTitle, u"00404"_s);
    labels.registerButton(m_BtnBack, u"00402"_s);
    m_BtnBack->addAction([] { SolkMain::Get().onBandSearchBackClick(); });
}

ScrollList* BandBtnDSMgr::list() const {
    return m_main->list;
}

QList<BandInfo> BandBtnDSMgr::readBands(const QString& answer) {
    const QJsonArray rows = Answer::array(answer, "band");
    QList<BandInfo> bands;
    bands.reserve(rows.size());
    for (const QJsonValue& row : rows) {
        const QJsonObject object = row.toObject();
        BandInfo band;
        // The size before the append equals the row's position, so ids run 0, 1, 2 in answer
        // order.
        band.mId = static_cast<int>(bands.size());
        band.ImageName = Answer::text(object.value(u"ImageName"_s));
        band.Band = Answer::text(object.value(u"band"_s));
        band.VendorId = Answer::text(object.value(u"VendorID"_s));
        bands.append(band);
    }
    return bands;
}

// The pointer refers into mItemDataList and must not be kept across a refresh, which replaces that
// list.
const BandInfo* BandBtnDSMgr::GetItemDataByIndex(int index) const {
    if (index < 0 || index >= mItemDataList.size())
        return nullptr;
    return &mItemDataList[index];
}

void BandBtnDSMgr::Init() {
    TxtLoading->setShown(true);
    // Filtering narrows the catalogue that items are being added from; the target stays.
    if (!Consts::addingItems())
        Consts::wkMode = WorkStatus::Wk_SelectBand;
    RequestFrame::Get().requestThen(
        Routine::BandBtnDSMgr, u"getallband"_s, {}, this,
        [this](const FinishedRequest& request) { DoRefreshDataSource(request); });
}

void BandBtnDSMgr::DoRefreshDataSource(const FinishedRequest& request) {
    if (!MessageDlgs::NoAnyError(request))
        return;
    QList<BandInfo> bands = readBands(request.answer);
    // An answer without brands leaves BandRec and the window as they were.
    if (bands.isEmpty()) {
        TxtLoading->setShown(false);
        MessageDlgs::instance().showMessageDlg(TextImporter::GetLangTextbyId(u"00070"_s), 2);
        return;
    }
    BandRec = std::move(bands);
    if (!MainProgram::Get().checkInternet())
        return;
    TxtLoading->setShown(false);
    // mid stops at the end of the list: with the default 500, 620 brands give 500 entries and 30
    // give 30.
    mItemDataList = BandRec.mid(0, mTotalDataCount);
    m_main->ShowData();
}

// Does the same as the back button, but only in idle mode; under the Wk_SelectBand that Init can
// set, nothing happens here.
void BandBtnDSMgr::onEscapeKey(bool) {
    SolkMain& main = SolkMain::Get();
    if (main.PnlHotBandSearch->shown() && Consts::wkMode == WorkStatus::Wk_idle)
        main.onBandSearchBackClick();
}
