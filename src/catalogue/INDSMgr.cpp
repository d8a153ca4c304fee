#include "INDSMgr.h"

#include "core/Consts.h"
#include "core/SolkMain.h"

INDSMgr::INDSMgr() {
    SolkMain& main = SolkMain::Get();
    connect(&main, &SolkMain::catalogueRequested, this, &INDSMgr::Init);
    connect(&main, &SolkMain::catalogueCleared, this, &INDSMgr::onClearData);
    connect(&main, &SolkMain::escapeKeyDown, this, &INDSMgr::onEscapeKey);
}

void INDSMgr::Init() {
    // The catalogue opens empty until stock is loaded; the header works from here on.
    SolkMain::Get().EnableHeaderButton(true);
    emit dataChanged();
}

void INDSMgr::onClearData() {
    mItemDataList.clear();
    emit dataChanged();
}

void INDSMgr::onEscapeKey(bool catalogueShown) {
    if (!catalogueShown)
        return;
    SolkMain& main = SolkMain::Get();
    if (Consts::wkMode == WorkStatus::Wk_InvEntryAddItem)
        main.onbtnCartClick();
    else if (Consts::wkMode == WorkStatus::Wk_InvInvoiceAddItem)
        main.onbtnInvoiceClick();
    else if (Consts::bDoKeyEscape)
        main.onbtnQuitClick();
}
