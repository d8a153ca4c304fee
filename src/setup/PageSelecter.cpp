/*
 * Runs the setup panel, whose four pages share one frame and are switched by showPage.
 * onSetupShown fills the lists through init once per sign-in token; the page buttons then refresh
 * what their page shows. The permission toggles work on LocalFunc, a copy that is loaded for the
 * chosen salesman and written back by onSavePwd. Settings that reach the server at once, the
 * currency and the two stock view flags, return to the last stored value when the request fails.
 * The "ADMIN" salesman sees more controls than the others, and the choice is made again on each
 * page opening.
 */
#include "PageSelecter.h"

#include "core/AppConfig.h"
#include "core/Common.h"
#include "core/Consts.h"
#include "core/Log.h"
#include "core/MessageDlgs.h"
#include "core/RequestFrame.h"
#include "core/SaleDSMgr.h"
#include "core/SolkMain.h"
#include "customers/CurrencyChoice.h"
#include "i18n/MoneyText.h"
#include "i18n/TextImporter.h"
#include "i18n/showlang.h"

#include <QPointer>
#include <QScopedValueRollback>

using namespace Qt::Literals::StringLiterals;

namespace {

QString text(const char* id) {
    return TextImporter::GetLangTextbyId(QString::fromLatin1(id));
}

const QString Admin = u"ADMIN"_s;
const QString EyeClosed = u"Images/ic_action_eye_close.svg"_s;
const QString EyeOpen = u"Images/ic_action_eye_open.svg"_s;
// The longest advertisement time taken, in seconds.
constexpr int MostPromoteSeconds = 3600;

bool signedInAsAdmin() {
    return Consts::CurrentSaleNo == Admin;
}

// Gives -1 when the text is not in the list, which setIndex receives as it is.
int indexOfText(const Dropdown* dropdown, const QString& wanted) {
    return static_cast<int>(dropdown->texts().indexOf(wanted));
}

} // namespace

PageSelecter::PageSelecter() {
    m_btnPage1->addAction([this] { onPage1Click(); });
    m_btnPage2->addAction([this] { onPage2Click(); });
    m_btnPage3->addAction([this] { onPage3Click(); });
    m_btnPage4->addAction([this] { onPage4Click(); });
    m_OK->addAction([this] { onSavePwd(); });
    m_Cancel->addAction([this] { onExitClick(); });
    m_ReloadStock->addAction([this] { onReloadStockClick(); });
    m_ReloadAdv->addAction([this] { onReloadAdvClick(); });
    m_ReloadLogo->addAction([this] { onReloadLogoClick(); });
    m_ReloadBand->addAction([this] { onReloadBandClick(); });
    m_AddUserSale->addAction([this] { onAddUserSaleClick(); });
    m_DelUserSale->addAction([this] { onDelUserSaleClick(); });
    m_BtnLock->addAction([this] { onBtnLockClick(); });

    auto* languages = new ToggleGroup(this);
    const QList<Toggle*> languageToggles = {TgEnglish, TgTradChinese, TgSampChinese};
    // The position in this list is the language number passed to LangBtnclick, so the order of the
    // toggles carries meaning. When the choice moves, one toggle goes off and another on; acting
    // on the "on" signal alone gives one switch per choice.
    for (int position = 0; position < languageToggles.size(); ++position) {
        languages->add(languageToggles[position]);
        connect(languageToggles[position], &Toggle::toggled, this, [this, position](bool on) {
            if (on)
                OnLanguageSelected(position);
        });
    }
    connect(InputPromoteTime, &InputField::editEnded, this, &PageSelecter::OnPromoteTimeChanged);
    connect(CurrencyDp, &Dropdown::chosen, this, &PageSelecter::onCurrencyChanged);
    connect(UserDp, &Dropdown::chosen, this, &PageSelecter::onDpUserChange);
    connect(SalemanDp, &Dropdown::chosen, this, &PageSelecter::onInputUserChange);
    // Both toggles lead to the same slot, because the request carries the two flags together.
    connect(TgViewStock, &Toggle::toggled, this, &PageSelecter::HttpSetViewStockPermission);
    connect(TgViewQty, &Toggle::toggled, this, &PageSelecter::HttpSetViewStockPermission);
    connect(InputLockName, &InputField::returned, this, &PageSelecter::onBtnLockClick);

    InputNewPwd->setPasswordMode(true);
    InputConfirmPwd->setPasswordMode(true);
    NewPwdEyeImage->showResource(EyeClosed);
    ConfirmPwdEyeImage->showResource(EyeClosed);
    for (Panel* page : {m_Page2, m_Page3, m_Page4})
        page->hide();
    m_Page1->show();
    applyTexts();
}

void PageSelecter::applyTexts() {
    changetext& texts = changetext::Get();
    const QList<std::pair<Label*, const char*>> labels = {
        {m_TxtTitle, "00318"},   {m_LaSaleAmt, "00863"},    {m_LaPromoteTime, "00864"},
        {m_LaLanguage, "00865"}, {m_LaCurrency, "00480"},   {m_LaReload, "00866"},
        {m_LaUser, "00358"},     {m_LaUserSale, "00359"},   {LaUserName, "00359"},
        {m_LaNewPwd, "00051"},   {m_LaConfirmPwd, "00052"}, {m_LaFunc, "00867"},
        {m_LaLockName, "00301"}};
    for (const auto& [label, id] : labels)
        texts.registerLabel(label, QString::fromLatin1(id));
    const QList<std::pair<Button*, const char*>> buttons = {
        {m_btnPage1, "00860"},    {m_btnPage2, "00302"},    {m_btnPage3, "00861"},
        {m_btnPage4, "00862"},    {m_OK, "00492"},          {m_Cancel, "00352"},
        {m_ReloadStock, "00198"}, {m_ReloadAdv, "00199"},   {m_ReloadLogo, "00820"},
        {m_ReloadBand, "00200"},  {m_AddUserSale, "00736"}, {m_DelUserSale, "00737"},
        {m_BtnLock, "00868"}};
    for (const auto& [button, id] : buttons)
        texts.registerButton(button, QString::fromLatin1(id));

    // Toggles carry their own captions; they follow the language with the title.
    auto captions = [this] {
        const QList<std::pair<Toggle*, const char*>> toggles = {
            {Tgchgpwd, "00872"},       {TgmodCust, "00873"},     {TgdelCust, "00874"},
            {TgaddCust, "00320"},      {TgdelInv, "00875"},      {TgseeCost, "00876"},
            {TgmodStock, "00877"},     {TgaddStock, "00311"},    {TgdelStock, "00878"},
            {TgchgLogo, "00820"},      {TgchgAdv, "00321"},      {TgchgBand, "00322"},
            {TgchgTypeGroup, "00323"}, {TgchgCompInfo, "00319"}, {TgchgSysSetting, "00318"},
            {TgLock, "00869"},         {TgViewStock, "00870"},   {TgViewQty, "00871"}};
        for (const auto& [toggle, id] : toggles)
            toggle->setCaption(text(id));
    };
    // Called once directly for the captions of the current language; the connection below covers
    // later changes.
    captions();
    connect(m_TxtTitle, &Label::textChanged, this, captions);
    // Each language is named in its own words, whatever the language shown.
    const QMap<int, CountrySet>& list = showlang::Get().languages;
    // The keys 0, 1 and 2 follow the same order as the toggles in the constructor. A missing key
    // gives a default entry, not a failure.
    TgEnglish->setCaption(list.value(0).language);
    TgTradChinese->setCaption(list.value(1).language);
    TgSampChinese->setCaption(list.value(2).language);
}

// Pairs toggles with permission fields purely by position: Tgchgpwd at 0 goes with flags()[0],
// TgmodCust at 1 with flags()[1]. A flag inserted in the middle of AllowFuncInfo::flags() without
// its toggle here would shift every later pair, and showFunc and onSavePwd would then show and
// store the wrong permissions. The loop ends with the shorter list.
QList<std::pair<Toggle*, bool AllowFuncInfo::*>> PageSelecter::permissionToggles() const {
    const QList<Toggle*> toggles = {Tgchgpwd,       TgmodCust,     TgdelCust,      TgaddCust,
                                    TgdelInv,       TgseeCost,     TgmodStock,     TgaddStock,
                                    TgdelStock,     TgchgLogo,     TgchgAdv,       TgchgBand,
                                    TgchgTypeGroup, TgchgCompInfo, TgchgSysSetting};
    QList<std::pair<Toggle*, bool AllowFuncInfo::*>> pairs;
    const auto& flags = AllowFuncInfo::flags();
    for (qsizetype i = 0; i < toggles.size() && i < flags.size(); ++i)
        pairs.append({toggles[i], flags[i].field});
    return pairs;
}

QList<QObject*> PageSelecter::funcToggles() const {
    QList<QObject*> toggles;
    for (const auto& [toggle, field] : permissionToggles())
        toggles.append(toggle);
    return toggles;
}

// Runs the action once, on a coming frame. The handle is shared because the callback must cancel
// its own registration, and onFrame returns the handle only after the callback has been made. The
// QPointer drops the action if the panel has been destroyed in between.
void PageSelecter::afterFrame(std::function<void()> action) {
    auto handle = std::make_shared<Scheduler::Handle>();
    QPointer<PageSelecter> self(this);
    *handle = Scheduler::instance().onFrame([handle, self, action](double) {
        handle->cancel();
        if (self)
            action();
    });
}

void PageSelecter::onSetupShown() {
    // Filled once for each sign-in: another salesman has other lists.
    if (!m_filled || m_filledFor != Consts::user_token)
        init();
    // The salesman list is put back to the signed-in user at each opening, since an earlier visit
    // may have left another one chosen. With an empty list there is nothing to select.
    if (!SalemanDp->options().isEmpty())
        SalemanDp->setIndex(indexOfText(SalemanDp, Consts::CurrentSaleNo));
    InputNewPwd->setText(QString());
    InputConfirmPwd->setText(QString());
}

// Marks the panel as filled for this token first; onSetupShown compares the token to decide
// whether the lists are still the right ones.
void PageSelecter::init() {
    m_filled = true;
    m_filledFor = Consts::user_token;
    SaleAmtThisMonth->setText(MoneyText::of(Consts::SaleAmtOfThisMonth));
    InputPromoteTime->setText(QString::number(AppConfig::integer(u"PromoteTime"_s, 4)));

    showLanguageToggles();

    const CurrencyChoice currencies = SetupCurrency(Consts::userCurrency);
    CurrencyDp->setOptions(currencies.options);
    CurrencyDp->setIndex(currencies.index);

    SaleDSMgr& sale = SaleDSMgr::Get();
    // One list of salesmen serves two dropdowns: SalemanDp for passwords and permissions,
    // UserSaleDp for the salesman tied to a customer.
    const SaleDSMgr::Choice salesmen = sale.SetupSaleman(Consts::CurrentSaleNo);
    SalemanDp->setOptions(salesmen.options);
    SalemanDp->setIndex(salesmen.index);
    UserSaleDp->setOptions(salesmen.options);
    UserSaleDp->setIndex(salesmen.index);

    const SaleDSMgr::Choice users = sale.SetupUser();
    UserDp->setOptions(users.options);
    // No customer is chosen at first, so adding or removing a salesman is refused until one is
    // picked.
    UserDp->setIndex(-1);
    TxtUserSale->setText(QString());

    showPage(m_Page1);
}

// Shows the given page and hides the other three in one pass, so two pages are never left visible
// together.
void PageSelecter::showPage(Panel* page) {
    for (Panel* each : {m_Page1, m_Page2, m_Page3, m_Page4})
        each->setShown(each == page);
}

void PageSelecter::onPage1Click() {
    showPage(m_Page1);
}

void PageSelecter::onPage2Click() {
    // Without the permission the current page stays, as the check comes before showPage.
    if (!Consts::FuncAllow.chgpwd) {
        MessageDlgs::instance().showMessageDlg(text("00163"), 2);
        return;
    }
    showPage(m_Page2);
    InputNewPwd->setText(QString());
    InputConfirmPwd->setText(QString());
    // Hidden at once, so that no other salesman sees the list of salesmen for a frame.
    const bool admin = signedInAsAdmin();
    // These three controls belong to the administrator's view; another salesman is left with the
    // two password fields.
    LaUserName->setShown(admin);
    SalemanDp->setShown(admin);
    FuncScrollView->setShown(admin);
    afterFrame([this, admin] {
        if (admin) {
            // The page opens on the administrator's own entry, and LocalFunc is filled from the
            // session's permissions to match it, replacing whatever an earlier choice had left
            // there.
            SalemanDp->setIndex(indexOfText(SalemanDp, Admin));
            LocalFunc = Consts::FuncAllow;
            showFunc(LocalFunc);
        } else {
            InputNewPwd->focus();
        }
    });
}

void PageSelecter::onPage3Click() {
    showPage(m_Page3);
    LockGroup->setShown(signedInAsAdmin());
    InputLockName->setText(QString());
    // Cleared along with the name, so that the state of a salesman looked up earlier is not read
    // as that of the next one.
    TgLock->setOn(false);
    afterFrame([this] { InputLockName->focus(); });
}

void PageSelecter::onPage4Click() {
    showPage(m_Page4);
    TgViewStock->setOn(Consts::VendorData.viewstock == 1);
    TgViewQty->setOn(Consts::VendorData.viewqty == 1);
}

void PageSelecter::onExitClick() {
    SolkMain::Get().onbtnSetupExitClick();
}

// Accepts whole seconds from 0 to 3600. " 12 " is trimmed and stored as 12; "4.5", an empty field,
// -1 and 3601 are refused, and the field goes back to the stored value, or 4 when there is none.
void PageSelecter::OnPromoteTimeChanged() {
    bool whole = false;
    const int seconds = InputPromoteTime->text().trimmed().toInt(&whole);
    if (!whole || seconds < 0 || seconds > MostPromoteSeconds) {
        MessageDlgs::instance().showMessageDlg(text("00530"), 2);
        InputPromoteTime->setText(QString::number(AppConfig::integer(u"PromoteTime"_s, 4)));
        return;
    }
    // Written back in plain form, so "007" is shown as 7, the number that is stored.
    InputPromoteTime->setText(QString::number(seconds));
    AppConfig::setValue(u"PromoteTime"_s, seconds);
}

// Ignores toggles that showLanguageToggles is setting, which would otherwise ask for a language
// switch although nobody chose one.
void PageSelecter::OnLanguageSelected(int position) {
    if (!m_showingLanguage)
        showlang::Get().LangBtnclick(position);
}

void PageSelecter::showLanguageToggles() {
    // The flag returns to its former value when the function ends, by whichever way it is left.
    const QScopedValueRollback showing(m_showingLanguage, true);
    const QString& code = Consts::AppCurrentLanguage;
    TgEnglish->setOn(code == u"en"_s);
    TgTradChinese->setOn(code == u"zh-tw"_s);
    TgSampChinese->setOn(code == u"zh-cn"_s);
}

void PageSelecter::onCurrencyChanged(int index) {
    const QList<Dropdown::Option> options = CurrencyDp->options();
    if (index < 0 || index >= options.size())
        return;
    // The code is taken out of the caption, so the dropdown texts must keep the form
    // currencyCodeOfCaption reads. An empty code, or the one already in use, sends nothing.
    const QString code = currencyCodeOfCaption(options[index].text);
    if (code.isEmpty() || code == Consts::userCurrency)
        return;
    // Both session values are remembered separately, since CurrentCurrency may differ from
    // userCurrency before the change.
    const QString before = Consts::userCurrency;
    const QString beforeCurrent = Consts::CurrentCurrency;
    Consts::userCurrency = code;
    Consts::CurrentCurrency = code;
    const FinishedRequest request = RequestFrame::Get().postBlocking(
        u"updateusercurrency"_s, {{u"currency"_s, code},
                                  {u"name"_s, Consts::CurrentVendorName},
                                  {u"api_token"_s, Consts::user_token}});
    // A refused token can arrive as ordinary answer text in a request that did not fail, so the
    // text is searched as well.
    if (request.failed() || request.answer.contains(u"Authentication error"_s)) {
        // The server keeps the old currency, so the session does too.
        qCWarning(lcRequest).noquote()
            << "updateusercurrency failed:" << request.errorText << request.answer;
        // The code is restored before the dropdown is moved. Should that move call this function
        // again, it finds the code already in use and sends no second request.
        Consts::userCurrency = before;
        Consts::CurrentCurrency = beforeCurrent;
        CurrencyDp->setIndex(SetupCurrency(before).index);
    }
}

void PageSelecter::onDpUserChange(int index) {
    const QString saleman = SaleDSMgr::Get().GetCustomerFixSalemanHttp(index);
    // A customer without a fixed salesman clears the text but leaves the choice in UserSaleDp,
    // ready for adding one.
    if (saleman.isEmpty()) {
        TxtUserSale->setText(QString());
        return;
    }
    TxtUserSale->setText(UserDp->currentText() + u"   =>  "_s + saleman);
    UserSaleDp->setIndex(indexOfText(UserSaleDp, saleman));
}

void PageSelecter::onAddUserSaleClick() {
    SaleDSMgr& sale = SaleDSMgr::Get();
    // The row of the customer dropdown is used directly as an index into CustidItems, so the two
    // lists must keep the same order.
    const int user = UserDp->index();
    const QString saleman = UserSaleDp->currentText();
    // Without a salesman the request would remove the customer's one.
    if (user < 0 || user >= sale.CustidItems.size() || saleman.isEmpty()) {
        MessageDlgs::instance().showMessageDlg(text("00096"), 2);
        return;
    }
    sale.UpdateFixSalemanHttp(sale.CustidItems[user], saleman);
    TxtUserSale->setText(UserDp->currentText() + u"   =>  "_s + saleman);
}

void PageSelecter::onDelUserSaleClick() {
    SaleDSMgr& sale = SaleDSMgr::Get();
    const int user = UserDp->index();
    if (user < 0 || user >= sale.CustidItems.size()) {
        MessageDlgs::instance().showMessageDlg(text("00096"), 2);
        return;
    }
    // The empty salesman is what removes the link; adding one goes through the same call with a
    // name.
    sale.UpdateFixSalemanHttp(sale.CustidItems[user], QString());
    TxtUserSale->setText(QString());
}

// The four reload buttons differ only in the word they hand to ReloadConfirm, which has to match
// what that method knows.
void PageSelecter::onReloadStockClick() {
    SolkMain::Get().ReloadConfirm(u"stock"_s);
}

void PageSelecter::onReloadAdvClick() {
    SolkMain::Get().ReloadConfirm(u"promote"_s);
}

void PageSelecter::onReloadLogoClick() {
    SolkMain::Get().ReloadConfirm(u"logo"_s);
}

void PageSelecter::onReloadBandClick() {
    SolkMain::Get().ReloadConfirm(u"band"_s);
}

void PageSelecter::showFunc(const AllowFuncInfo& func) {
    // Reads each permission through its member pointer, so a new pair in permissionToggles is
    // shown without a change here.
    for (const auto& [toggle, field] : permissionToggles())
        toggle->setOn(func.*field);
}

void PageSelecter::onInputUserChange(int index) {
    const QStringList salesmen = SalemanDp->texts();
    if (index < 0 || index >= salesmen.size())
        return;
    // The name is captured by value, because the dropdown may stand on another salesman by the
    // time the answer comes.
    const QString chosen = salesmen[index];
    SaleDSMgr::Get().LoadAllowFunction(
        chosen, this, [this, chosen](bool readable, const QString& answer) {
            // Leaves the toggles and LocalFunc as they were when the permissions could not be
            // fetched; an empty but readable answer is a different case and is handled below.
            if (!readable)
                return;
            AllowFuncInfo func;
            func.saleman = chosen;
            if (!answer.trimmed().isEmpty()) {
                if (!SaleDSMgr::readPermissions(answer, func))
                    qCWarning(lcSession) << "unreadable permission answer";
            } else if (chosen == Admin) {
                // The administrator without a stored record gets the session's permissions, not
                // the blank record made for the others.
                func = Consts::FuncAllow;
            } else {
                // A salesman without a record gets one with every permission off.
                SaleDSMgr::Get().SaveAllowFunction(func);
            }
            // A later choice's answer is the one shown, whichever comes in first.
            if (SalemanDp->currentText() != chosen)
                return;
            // LocalFunc is the copy onSavePwd later edits, so it must change together with the
            // toggles.
            LocalFunc = func;
            showFunc(LocalFunc);
            if (signedInAsAdmin())
                SaleDSMgr::Get().SetAdminFunction(true);
        });
}

void PageSelecter::switchEye(InputField* field, Picture* eye) {
    // The mode is flipped first and the picture follows the new mode: a hidden text has the closed
    // eye, a readable one the open eye. The focus then returns to the field so that typing can go
    // on.
    field->setPasswordMode(!field->passwordMode());
    eye->showResource(field->passwordMode() ? EyeClosed : EyeOpen);
    field->focus();
}

void PageSelecter::onNewPwdEyeClick() {
    switchEye(InputNewPwd, NewPwdEyeImage);
}

void PageSelecter::onConfirmPwdEyeClick() {
    switchEye(InputConfirmPwd, ConfirmPwdEyeImage);
}

// Saves two separate things with one button. The administrator's permission changes are stored
// first, whatever the password fields hold; the password follows only when both fields are filled.
void PageSelecter::onSavePwd() {
    SaleDSMgr& sale = SaleDSMgr::Get();
    const bool admin = signedInAsAdmin();
    const QString chosen = SalemanDp->currentText();
    if (admin && !chosen.isEmpty()) {
        // The name is set again because LocalFunc may be a copy of the session's permissions, made
        // when the page was opened.
        LocalFunc.saleman = chosen;
        for (const auto& [toggle, field] : permissionToggles())
            LocalFunc.*field = toggle->isOn();
        sale.SaveAllowFunction(LocalFunc);
        sale.SetAdminFunction(true);
    }
    const QString password = InputNewPwd->text();
    // Blank fields mean that no password change is wanted, so this ends without a message.
    // Trimming serves this test only: the comparison and the saved password keep their spaces, so
    // "ab" and "ab " do not match.
    if (password.trimmed().isEmpty() || InputConfirmPwd->text().trimmed().isEmpty())
        return;
    if (password != InputConfirmPwd->text()) {
        MessageDlgs::instance().showMessageDlg(text("00064"), 1);
        return;
    }
    // The administrator changes the password of the chosen salesman, another user just their own,
    // whatever the hidden dropdown holds.
    const QString target = admin ? chosen : Consts::CurrentSaleNo;
    if (target.isEmpty()) {
        MessageDlgs::instance().showMessageDlg(text("00057"), 2);
        return;
    }
    if (!sale.UpdateSaleRecChangePwdHttp(target, Common::LockPass(password)))
        return; // what was typed stays for another try
    MessageDlgs::instance().showMessageDlgOK(text("00147"));
    InputNewPwd->setText(QString());
    InputConfirmPwd->setText(QString());
}

// Reached by the button and by the return key in the name field. A blank name asks nothing and
// leaves the toggle alone.
void PageSelecter::onBtnLockClick() {
    const QString salesman = InputLockName->text().trimmed();
    if (salesman.isEmpty())
        return;
    TgLock->setOn(SaleDSMgr::Get().HttpGetSalemanLoginState(salesman));
}

void PageSelecter::HttpSetViewStockPermission() {
    // Both states are read before the request, so that the values stored afterwards are the ones
    // that were sent.
    const bool stock = TgViewStock->isOn();
    const bool qty = TgViewQty->isOn();
    const FinishedRequest request = RequestFrame::Get().postBlocking(
        u"setvendorviewpermission"_s, {{u"number"_s, Consts::CurrentVendor},
                                       {u"viewstock"_s, stock ? u"1"_s : u"0"_s},
                                       {u"viewqty"_s, qty ? u"1"_s : u"0"_s},
                                       {u"api_token"_s, Consts::user_token}});
    // An answer without an error is not enough: the server must reply exactly "1". The session's
    // copies change only then, which lets the lines below, and onPage4Click, use VendorData as the
    // last stored state.
    if (MessageDlgs::NoAnyError(request) && request.answer == u"1"_s) {
        Consts::VendorData.viewstock = stock ? 1 : 0;
        Consts::VendorData.viewqty = qty ? 1 : 0;
        Consts::CustomerViewStock = stock;
        Consts::CustomerViewQty = qty;
        return;
    }
    // Not stored: the toggles show what the server keeps.
    TgViewStock->setOn(Consts::VendorData.viewstock == 1);
    TgViewQty->setOn(Consts::VendorData.viewqty == 1);
}
