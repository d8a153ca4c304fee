#pragma once

#include "core/Records.h"
#include "core/Registry.h"
#include "core/Scheduler.h"
#include "ui/Controls.h"

#include <QObject>
#include <functional>

// The setup panel: general settings, password and permissions, a salesman's sign-in state and
// what customers may see, each on its own page.
class PageSelecter : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(PageSelecter)

    SOLK_CONTROL(Label, m_TxtTitle)
    SOLK_CONTROL(Button, m_btnPage1)
    SOLK_CONTROL(Button, m_btnPage2)
    SOLK_CONTROL(Button, m_btnPage3)
    SOLK_CONTROL(Button, m_btnPage4)
    SOLK_CONTROL(Panel, m_Page1)
    SOLK_CONTROL(Panel, m_Page2)
    SOLK_CONTROL(Panel, m_Page3)
    SOLK_CONTROL(Panel, m_Page4)
    SOLK_CONTROL(Button, m_OK)
    SOLK_CONTROL(Button, m_Cancel)

    // General settings.
    SOLK_CONTROL(Label, m_LaSaleAmt)
    SOLK_CONTROL(Label, SaleAmtThisMonth)
    SOLK_CONTROL(Label, m_LaPromoteTime)
    SOLK_CONTROL(InputField, InputPromoteTime)
    SOLK_CONTROL(Label, m_LaLanguage)
    SOLK_CONTROL(Toggle, TgEnglish)
    SOLK_CONTROL(Toggle, TgTradChinese)
    SOLK_CONTROL(Toggle, TgSampChinese)
    SOLK_CONTROL(Label, m_LaCurrency)
    SOLK_CONTROL(Dropdown, CurrencyDp)
    SOLK_CONTROL(Label, m_LaReload)
    SOLK_CONTROL(Button, m_ReloadStock)
    SOLK_CONTROL(Button, m_ReloadAdv)
    SOLK_CONTROL(Button, m_ReloadLogo)
    SOLK_CONTROL(Button, m_ReloadBand)
    SOLK_CONTROL(Label, m_LaUser)
    SOLK_CONTROL(Dropdown, UserDp)
    SOLK_CONTROL(Label, m_LaUserSale)
    SOLK_CONTROL(Dropdown, UserSaleDp)
    SOLK_CONTROL(Label, TxtUserSale)
    SOLK_CONTROL(Button, m_AddUserSale)
    SOLK_CONTROL(Button, m_DelUserSale)

    // Password and permissions.
    SOLK_CONTROL(Label, LaUserName)
    SOLK_CONTROL(Dropdown, SalemanDp)
    SOLK_CONTROL(Label, m_LaNewPwd)
    SOLK_CONTROL(InputField, InputNewPwd)
    SOLK_CONTROL(Picture, NewPwdEyeImage)
    SOLK_CONTROL(Label, m_LaConfirmPwd)
    SOLK_CONTROL(InputField, InputConfirmPwd)
    SOLK_CONTROL(Picture, ConfirmPwdEyeImage)
    SOLK_CONTROL(Panel, FuncScrollView)
    SOLK_CONTROL(Label, m_LaFunc)
    SOLK_CONTROL(Toggle, Tgchgpwd)
    SOLK_CONTROL(Toggle, TgmodCust)
    SOLK_CONTROL(Toggle, TgdelCust)
    SOLK_CONTROL(Toggle, TgaddCust)
    SOLK_CONTROL(Toggle, TgdelInv)
    SOLK_CONTROL(Toggle, TgseeCost)
    SOLK_CONTROL(Toggle, TgmodStock)
    SOLK_CONTROL(Toggle, TgaddStock)
    SOLK_CONTROL(Toggle, TgdelStock)
    SOLK_CONTROL(Toggle, TgchgLogo)
    SOLK_CONTROL(Toggle, TgchgAdv)
    SOLK_CONTROL(Toggle, TgchgBand)
    SOLK_CONTROL(Toggle, TgchgTypeGroup)
    SOLK_CONTROL(Toggle, TgchgCompInfo)
    SOLK_CONTROL(Toggle, TgchgSysSetting)

    // Sign-in state.
    SOLK_CONTROL(Panel, LockGroup)
    SOLK_CONTROL(Label, m_LaLockName)
    SOLK_CONTROL(InputField, InputLockName)
    SOLK_CONTROL(Button, m_BtnLock)
    SOLK_CONTROL(Toggle, TgLock)

    // What customers may see.
    SOLK_CONTROL(Toggle, TgViewStock)
    SOLK_CONTROL(Toggle, TgViewQty)

    // The permission toggles in the order of the permission record.
    Q_PROPERTY(QList<QObject*> funcToggles READ funcToggles CONSTANT)

public:
    PageSelecter();

    // The permissions shown on the password page.
    AllowFuncInfo LocalFunc;

    // The main screen shows the panel.
    void onSetupShown();

    void onPage1Click();
    void onPage2Click();
    void onPage3Click();
    void onPage4Click();
    void onSavePwd();
    void onExitClick();
    void OnPromoteTimeChanged();
    void OnLanguageSelected(int position);
    // The toggle of the language in use is on; any language but the three leaves all off.
    void showLanguageToggles();
    void onCurrencyChanged(int index);
    void onDpUserChange(int index);
    void onAddUserSaleClick();
    void onDelUserSaleClick();
    void onReloadStockClick();
    void onReloadAdvClick();
    void onReloadLogoClick();
    void onReloadBandClick();
    void onInputUserChange(int index);
    Q_INVOKABLE void onNewPwdEyeClick();
    Q_INVOKABLE void onConfirmPwdEyeClick();
    void onBtnLockClick();
    void HttpSetViewStockPermission();

    QList<QObject*> funcToggles() const;
    // The toggle of each permission flag, in the record's order.
    QList<std::pair<Toggle*, bool AllowFuncInfo::*>> permissionToggles() const;

private:
    void init();
    void applyTexts();
    void showPage(Panel* page);
    void showFunc(const AllowFuncInfo& func);
    void switchEye(InputField* field, Picture* eye);
    // Runs `action` once the frame being drawn is done.
    void afterFrame(std::function<void()> action);

    // The sign-in the panel was filled for; a new one fills it again.
    QString m_filledFor;
    bool m_filled = false;
    // Set while the toggles follow a language chosen elsewhere.
    bool m_showingLanguage = false;
};
