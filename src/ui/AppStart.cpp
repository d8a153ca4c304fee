#include "AppStart.h"

#include "catalogue/INDSMgr.h"
#include "content/ResManager.h"
#include "core/MainProgram.h"
#include "core/MessageDlgs.h"
#include "core/SaleDSMgr.h"
#include "core/SolkMain.h"
#include "i18n/showlang.h"

namespace AppStart {

void startControllers() {
    MessageDlgs::instance();
    changetext::Get();
    showlang::Get().StartupLang();
    MainProgram::Get().Start();
    SolkMain::Get();
    SaleDSMgr::Get();
    INDSMgr::Get();
    ResManager::Get();
}

} // namespace AppStart
