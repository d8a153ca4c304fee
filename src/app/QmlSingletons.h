/*
 * Registers the controllers' shared C++ instances as QML singletons, so the screens and the C++
 * code work on the same objects. The macro writes a small struct per class that names the foreign
 * type for QML and supplies create(), which the engine calls when a screen first uses the
 * singleton. create() fetches the instance through Get(), marks it as owned by C++ and returns it.
 * Nothing is built or connected here beyond what Get() does, so wiring the controllers is left to
 * the start-up code.
 */
#pragma once

#include "catalogue/INDSMgr.h"
#include "catalogue/INScrollFamily.h"
#include "catalogue/PnlStockDetailScript.h"
#include "core/MainProgram.h"
#include "core/MessageDlgs.h"
#include "core/OfflineCopy.h"
#include "core/SolkMain.h"

#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

// The screens reach the controllers' shared instances as QML singletons of the same name.
#define SOLK_QML_SINGLETON(Class)                                                                  \
    struct Class##Singleton {                                                                      \
        Q_GADGET                                                                                   \
        QML_FOREIGN(Class)                                                                         \
        QML_NAMED_ELEMENT(Class)                                                                   \
        QML_SINGLETON                                                                              \
    public:                                                                                        \
        static Class* create(QQmlEngine*, QJSEngine*) {                                            \
            QQmlEngine::setObjectOwnership(&Class::Get(), QQmlEngine::CppOwnership);               \
            return &Class::Get();                                                                  \
        }                                                                                          \
    };

// Expands to a struct SolkMainSingleton whose QML name is SolkMain and whose create() returns
// SolkMain::Get(). The class must be fully declared above its line, which is why includes and
// registrations alternate further down.
SOLK_QML_SINGLETON(SolkMain)
SOLK_QML_SINGLETON(MainProgram)
SOLK_QML_SINGLETON(MessageDlgs)
SOLK_QML_SINGLETON(OfflineCopy)
SOLK_QML_SINGLETON(INDSMgr)
SOLK_QML_SINGLETON(INScrollListPic)
SOLK_QML_SINGLETON(INScrollList)
SOLK_QML_SINGLETON(INScrollTwo)
SOLK_QML_SINGLETON(INScrollThree)
SOLK_QML_SINGLETON(INScrollDetail)
SOLK_QML_SINGLETON(PnlStockDetailScript)

#include "catalogue/BandBtnDSMgr.h"
#include "catalogue/EditStockMain.h"
#include "catalogue/INProductType.h"
#include "catalogue/PnlSearchStock.h"
#include "catalogue/SelectTypeDSMgr.h"
#include "catalogue/SetupPageControl.h"
SOLK_QML_SINGLETON(INProductType)
SOLK_QML_SINGLETON(SetupPageControl)
SOLK_QML_SINGLETON(BandBtnDSMgr)
SOLK_QML_SINGLETON(SelectTypeDSMgr)
SOLK_QML_SINGLETON(PnlSearchStock)
SOLK_QML_SINGLETON(EditStockMain)

#include "invoices/InvoiceFunctionScript.h"
SOLK_QML_SINGLETON(InvoiceFunctionScript)
#include "invoices/Calendar.h"
#include "invoices/InvoiceHistoryFunctionScript.h"
SOLK_QML_SINGLETON(InvoiceHistoryFunctionScript)
SOLK_QML_SINGLETON(InvHistoryDetailScroll)
// The QtQuick.Controls singleton of the same name is hidden: import Solk under a name to reach it.
SOLK_QML_SINGLETON(Calendar)

#include "customers/ARDSMgr.h"
#include "customers/EditMemberMain.h"
#include "customers/PnlCustomerDetailScript.h"
#include "customers/PnlSearchCustomer.h"
SOLK_QML_SINGLETON(ARDSMgr)
SOLK_QML_SINGLETON(PnlCustomerDetailScript)
SOLK_QML_SINGLETON(PnlSearchCustomer)
SOLK_QML_SINGLETON(EditMemberMain)

#include "invoices/InvEntryManager.h"
#include "invoices/InvModifyDetailPanel.h"
#include "invoices/InvModifyHeaderPanel.h"
SOLK_QML_SINGLETON(InvEntryManager)
SOLK_QML_SINGLETON(InvModifyDetailPanel)
SOLK_QML_SINGLETON(InvModifyHeaderPanel)

#include "content/BandDSMgr.h"
#include "content/ImageEditorUtils.h"
#include "content/LogoDSMgr.h"
#include "content/SetTypeGroupDSMgr.h"
#include "content/UIZoomImage.h"
SOLK_QML_SINGLETON(BandDSMgr)
#include "content/AdvDSMgr.h"
SOLK_QML_SINGLETON(AdvDSMgr)
SOLK_QML_SINGLETON(ImageEditorUtils)
SOLK_QML_SINGLETON(LogoDSMgr)
SOLK_QML_SINGLETON(SetTypeGroupDSMgr)
SOLK_QML_SINGLETON(UIZoomImage)

#include "catalogue/FadeInFadeOutObjects.h"
#include "catalogue/PromoteDSMgr.h"
SOLK_QML_SINGLETON(PromoteDSMgr)
SOLK_QML_SINGLETON(FadeInFadeOutObjects)

#include "setup/EditVendorMain.h"
#include "setup/UnRegisterVendor.h"
SOLK_QML_SINGLETON(EditVendorMain)
SOLK_QML_SINGLETON(UnRegisterVendor)
#include "i18n/showlang.h"
// The language list and choice; QML types begin with a capital.
struct ShowLangSingleton {
    // Written out by hand because the macro uses one name for both sides: with showlang it would
    // register a lower-case element, which QML does not accept as a type name.
    Q_GADGET
    QML_FOREIGN(showlang)
    QML_NAMED_ELEMENT(ShowLang)
    QML_SINGLETON
public:
    // Neither engine argument is used: a second engine in the same process is given the same
    // shared object.
    static showlang* create(QQmlEngine*, QJSEngine*) {
        // Has to happen before the object is handed over. Without it the engine would treat the
        // singleton as its own and could delete it while C++ code still refers to it.
        QQmlEngine::setObjectOwnership(&showlang::Get(), QQmlEngine::CppOwnership);
        return &showlang::Get();
    }
};
#include "setup/PageSelecter.h"
// Back to the macro, since this class name begins with a capital and can serve as the QML name.
SOLK_QML_SINGLETON(PageSelecter)
#include "setup/RegisterForm.h"
SOLK_QML_SINGLETON(RegisterForm)
