/*
 * Brings the application's shared controllers into being one after another and fits out a QML
 * engine with what its screens load from. StartupLang runs before MainProgram's Start, and the
 * stock, customer and invoice controllers follow. Screens that show cached pictures need
 * prepareEngine to have run on their engine.
 */
#include "AppStart.h"

#include "catalogue/BandBtnDSMgr.h"
#include "catalogue/INDSMgr.h"
#include "catalogue/INProductType.h"
#include "catalogue/PnlSearchStock.h"
#include "catalogue/SelectTypeDSMgr.h"
#include "catalogue/SetupPageControl.h"
#include "catalogue/INScrollFamily.h"
#include "catalogue/PnlStockDetailScript.h"
#include "content/ResManager.h"
#include "customers/ARDSMgr.h"
#include "customers/EditMemberMain.h"
#include "customers/PnlCustomerDetailScript.h"
#include "customers/PnlSearchCustomer.h"
#include "core/MainProgram.h"
#include "core/MessageDlgs.h"
#include "core/SaleDSMgr.h"
#include "core/SolkMain.h"
#include "i18n/showlang.h"
#include "invoices/InvDSMgr.h"
#include "invoices/InvEntryManager.h"
#include "invoices/InvoiceFunctionScript.h"

#include <QQmlEngine>

namespace AppStart {

void startControllers() {
    MessageDlgs::instance();
    changetext::Get();
    showlang::Get().StartupLang();
    MainProgram::Get().Start();
    SolkMain::Get();
    SaleDSMgr::Get();
    INDSMgr::Get();
    INScrollListPic::Get();
    INScrollList::Get();
    INScrollTwo::Get();
    INScrollThree::Get();
    INScrollDetail::Get();
    PnlStockDetailScript::Get();
    INProductType::Get();
    SetupPageControl::Get();
    BandBtnDSMgr::Get();
    SelectTypeDSMgr::Get();
    PnlSearchStock::Get();
    ResManager::Get();
    InvDSMgr::Get();
    ARDSMgr::Get();
    PnlCustomerDetailScript::Get();
    PnlSearchCustomer::Get();
    EditMemberMain::Get();
    InvEntryManager::Get();
    InvoiceFunctionScript::Get();
}

void prepareEngine(QQmlEngine& engine) {
    engine.addImportPath(QStringLiteral("qrc:/"));
    if (QQmlImageProviderBase* pictures = ResManager::createImageProvider())
        engine.addImageProvider(QStringLiteral("cache"), pictures);
}

} // namespace AppStart
