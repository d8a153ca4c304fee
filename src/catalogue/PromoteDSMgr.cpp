#include "PromoteDSMgr.h"

#include "FadeInFadeOutObjects.h"
#include "INDSMgr.h"
#include "core/Consts.h"

using namespace Qt::Literals::StringLiterals;

PromoteDSMgr::PromoteDSMgr() {
    mPromoteImage->setShown(false);
    mPromoteButton->addAction([this] { onPromoteBtnClick(); });
    m_frame = Scheduler::instance().onFrame([this](double) { step(); });
}

void PromoteDSMgr::step() {
    FadeInFadeOutObjects& fading = FadeInFadeOutObjects::Get();
    if (!fading.idle())
        return;
    if (!Consts::isPromoteloadFinished || Consts::AdvRec.isEmpty()) {
        // No list: the banner shows nothing and a tap does nothing.
        mPromoteImage->setShown(false);
        CurrCount = 0;
        return;
    }
    if (NumCount > Consts::AdvRec.size())
        NumCount = 1;
    mPromoteImage->showCached(u"promote/"_s, Consts::AdvRec[NumCount - 1].ImageName);
    mPromoteImage->setShown(true);
    CurrCount = NumCount;
    fading.Init();
    ++NumCount;
}

// Before the first advertisement has been shown a tap does nothing.
void PromoteDSMgr::onPromoteBtnClick() {
    if (CurrCount < 1 || CurrCount > Consts::AdvRec.size())
        return;
    INDSMgr::Get().SelectedPromoteStock(CurrCount);
}
