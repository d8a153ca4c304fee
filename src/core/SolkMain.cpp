/*
 * Decides which panel of the main window is in front and tells the rest of the program what to
 * load for it. A button's handler typically closes the menu, checks a permission or the
 * connection, sets the work mode shared through Consts, shows its panel and emits a signal; the
 * data itself is filled in by the listeners. Whether panelStock is shown matters beyond its looks,
 * because the Escape key picks its way back from it. Sign-in and sign-out go through the same
 * reset, so one salesman's open work does not reach the next.
 */
#include "SolkMain.h"

#include "Answer.h"
#include "AppConfig.h"
#include "Common.h"
#include "Consts.h"
#include "LanguageTexts.h"
#include "Log.h"
#include "MainProgram.h"
#include "MessageDlgs.h"
#include "Platform.h"
#include "Scheduler.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

namespace {
// Reports the missing connection itself, so a caller only has to skip its request.
bool checkInternet() {
    if (Platform::Get().reachability().online())
        return true;
    MessageDlgs::instance().showMessageDlg(LanguageTexts::byId("00054"), 2);
    return false;
}
} // namespace

SolkMain::SolkMain() {
    panelLogin->show();
    panelStock->hide();
    PnlMainSearch->show();
    wireControls();
    CurHeaderData = InvHeaderInfo();
    CurDetailData = InvDetailInfo();
    setDateText();
    // The header buttons stay off until EnableHeaderButton(true) is called; the menu entries
    // follow the permissions held at this moment.
    EnableHeaderButton(false);
    setmenuActive();
}

void SolkMain::wireControls() {
    // A menu entry and a header button may share a handler, so both ways into a screen behave
    // alike.
    const QList<std::pair<Button*, void (SolkMain::*)()>> actions = {
        {m_Menu, &SolkMain::onbtnMenuClick},
        {m_MenuSearchCustomer, &SolkMain::onbtnCustomerClick},
        {m_SearchCustomer, &SolkMain::onbtnCustomerClick},
        {m_MenuAddStock, &SolkMain::onbtnAddStockClick},
        {m_StockAdd, &SolkMain::onbtnAddStockClick},
        {m_MenuSearchStock, &SolkMain::onbtnSearchStockClick},
        {m_SearchStock, &SolkMain::onbtnSearchStockClick},
        {m_MenuViewInvoice, &SolkMain::onbtnInvoiceClick},
        {m_ShowInvoice, &SolkMain::onbtnInvoiceClick},
        {m_MenuCustInvoice, &SolkMain::onbtnCustInvoiceClick},
        {m_MenuSettledInvoice, &SolkMain::onbtnSettledInvoiceClick},
        {m_MenuUnDelInvoice, &SolkMain::onbtnUnDelInvoiceClick},
        {m_MenuHistoryInvoice, &SolkMain::onbtnHistoryInvoiceClick},
        {m_ShowCart, &SolkMain::onbtnCartClick},
        {m_MenuSetup, &SolkMain::onbtnSetupClick},
        {m_MenuVendor, &SolkMain::onbtnEditVendorClick},
        {m_MenuMember, &SolkMain::onbtnAddMemberClick},
        {m_MenuAdvImage, &SolkMain::onbtnAdvImageClick},
        {m_MenuStockBand, &SolkMain::onbtnStockBandClick},
        {m_MenuTypeGroup, &SolkMain::onbtnTypeGroupClick},
        {m_MenuAbout, &SolkMain::onbtnAboutClick},
        {m_MenuLogout, &SolkMain::onbtnLogoutClick},
        {m_MenuQuit, &SolkMain::onbtnQuitClick},
        {m_StockQuit, &SolkMain::onbtnQuitClick},
        {m_StockOne, &SolkMain::onbtnStockOneClick},
        {m_Stock2ColGraphic, &SolkMain::onbtnStock2ColClick},
        {m_Stock3ColGraphic, &SolkMain::onbtnStock3ColClick},
        {m_StockLine, &SolkMain::onbtnStockLineClick},
        {m_StockLineGraphic, &SolkMain::onbtnStockLinePicClick},
        {m_StockHome, &SolkMain::onbtnStockHomeClick},
        {m_StockRefresh, &SolkMain::onbtnStockRefreshClick},
        {m_AboutQuit, &SolkMain::onbtnAboutQuitClick},
        {btnTypeSearch, &SolkMain::onTypeSearchClick},
        {btnBandSearch, &SolkMain::onBandSearchClick},
        {btnAllSearch, &SolkMain::onAllSearchClick},
    };
    // The handler is copied into the action because the binding refers to the local table, which
    // is gone when a button is clicked.
    for (const auto& [button, handler] : actions)
        button->addAction([this, handler = handler] { (this->*handler)(); });

    const QList<std::pair<Button*, const char*>> captions = {
        {m_MenuSearchCustomer, "00310"}, {m_MenuAddStock, "00311"},
        {m_MenuSearchStock, "00312"},    {m_MenuViewInvoice, "00313"},
        {m_MenuCustInvoice, "00314"},    {m_MenuSettledInvoice, "00315"},
        {m_MenuUnDelInvoice, "00316"},   {m_MenuHistoryInvoice, "00317"},
        {m_MenuSetup, "00318"},          {m_MenuVendor, "00319"},
        {m_MenuMember, "00320"},         {m_MenuAdvImage, "00321"},
        {m_MenuStockBand, "00322"},      {m_MenuTypeGroup, "00323"},
        {m_MenuAbout, "00324"},          {m_MenuLogout, "00325"},
        {m_MenuQuit, "00326"},           {m_Menu, "00330"},
        {m_SearchStock, "00331"},        {m_SearchCustomer, "00332"},
        {m_ShowCart, "00333"},           {m_ShowInvoice, "00334"},
        {m_StockOne, "00340"},           {m_Stock2ColGraphic, "00341"},
        {m_Stock3ColGraphic, "00342"},   {m_StockLine, "00343"},
        {m_StockLineGraphic, "00344"},   {m_StockHome, "00345"},
        {m_StockAdd, "00346"},           {m_StockRefresh, "00347"},
        {m_StockQuit, "00348"},          {m_AboutQuit, "00352"},
        {btnTypeSearch, "00077"},        {btnBandSearch, "00362"},
        {btnAllSearch, "00363"},
    };
    for (const auto& [button, id] : captions)
        LanguageTexts::follow(button, QString::fromLatin1(id));
    LanguageTexts::follow(m_TxtAboutTitle, u"00350"_s);
    LanguageTexts::follow(m_TxtAboutBody, u"00351"_s);
    LanguageTexts::follow(m_TxtMenuTitle, u"00360"_s);
    LanguageTexts::follow(m_TxtNotAvailable, u"00361"_s);
    LanguageTexts::follow(m_TxtReloadTitle, u"00762"_s);
}

void SolkMain::setDateText() {
    const QDateTime now = Scheduler::instance().currentDateTime();
    const QDate today = now.date();
    // Day and month are not padded: 5 March 2026 reads "5 / 3 / 2026". The label and
    // Consts::SystemDate come from the same clock reading, so they cannot differ around midnight.
    m_TxtDate->setText(u"%1 / %2 / %3"_s.arg(today.day()).arg(today.month()).arg(today.year()));
    Consts::SystemDate = now;
}

// Can be called with the menu already closed: the signal goes out only when the state really
// changes, which is why handlers call it without asking first.
void SolkMain::closeMenu() {
    panelPopupMenu->hide();
    if (b_MenuIsDown) {
        b_MenuIsDown = false;
        emit menuIsDownChanged();
    }
}

// Tells the salesman about a refusal and hands the permission back. Handlers ask before they touch
// anything, so a refused click leaves the menu, the work mode and the panels as they were.
bool SolkMain::allowed(bool permission) {
    if (!permission)
        MessageDlgs::instance().showMessageDlg(LanguageTexts::byId("00163"), 2);
    return permission;
}

void SolkMain::onbtnMenuClick() {
    b_MenuIsDown = !b_MenuIsDown;
    panelPopupMenu->setShown(b_MenuIsDown);
    emit menuIsDownChanged();
}

void SolkMain::onbtnCustomerClick() {
    closeMenu();
    endAddItems();
    // The panel opens even without a connection; only the request for the list is held back.
    panelCustomer->show();
    if (checkInternet())
        emit customerListRequested();
}

void SolkMain::onbtnAddStockClick() {
    if (!allowed(Consts::FuncAllow.addStock))
        return;
    closeMenu();
    // Comes before the new mode is set, because it may itself put the mode back to idle.
    endAddItems();
    Consts::wkMode = WorkStatus::Wk_AddStockInfo;
    panelEditStock->show();
    // A null item asks for an empty editor; onbtnEditStockClick passes the item to change.
    emit stockEditorRequested(nullptr);
}

void SolkMain::onbtnSearchStockClick() {
    // The search narrows the catalogue in front: adding items to the cart or an invoice goes on.
    closeMenu();
    PanelStockSearch->show();
    emit stockSearchRequested();
}

// Consts::InvoiceState must be set before the call, as it tells the listeners which invoices to
// list.
void SolkMain::openInvoiceList() {
    closeMenu();
    endAddItems();
    // The catalogue is hidden here, unlike under the customer list or the setup. escapeStep relies
    // on it: with panelStock hidden it reaches the branch that closes the invoice screens and
    // shows the catalogue again.
    panelStock->hide();
    panelWorkInvoice->show();
    emit invoiceListRequested(Consts::InvoiceState);
}

void SolkMain::onbtnInvoiceClick() {
    Consts::InvoiceState = InvoiceViewState::Normal;
    openInvoiceList();
}

void SolkMain::onbtnCustInvoiceClick() {
    Consts::InvoiceState = InvoiceViewState::Customer;
    openInvoiceList();
}

void SolkMain::onbtnSettledInvoiceClick() {
    Consts::InvoiceState = InvoiceViewState::Settled;
    openInvoiceList();
}

void SolkMain::onbtnUnDelInvoiceClick() {
    Consts::InvoiceState = InvoiceViewState::Deleted;
    openInvoiceList();
}

void SolkMain::onbtnHistoryInvoiceClick() {
    closeMenu();
    endAddItems();
    panelStock->hide();
    panelHistoryInvoice->show();
    emit invoiceHistoryRequested();
}

void SolkMain::onbtnCartClick() {
    closeMenu();
    endAddItems();
    // The cart starts from idle, whatever mode was left behind, so that closing a customer list
    // later does not follow an old mode.
    Consts::wkMode = WorkStatus::Wk_idle;
    panelStock->hide();
    panelViewInvoice->show();
    emit cartRequested();
}

void SolkMain::onbtnSetupClick() {
    if (!allowed(Consts::FuncAllow.chgSysSetting))
        return;
    closeMenu();
    endAddItems();
    panelSetup->show();
    emit setupRequested();
}

void SolkMain::onbtnEditVendorClick() {
    if (!allowed(Consts::FuncAllow.chgCompInfo))
        return;
    closeMenu();
    endAddItems();
    Consts::wkMode = WorkStatus::Wk_EditVendorInfo;
    panelEditVendor->show();
    emit vendorEditorRequested();
}

void SolkMain::onbtnAddMemberClick() {
    if (!allowed(Consts::FuncAllow.addCust))
        return;
    closeMenu();
    endAddItems();
    Consts::wkMode = WorkStatus::Wk_EditMemberInfo;
    panelEditMember->show();
    // Both are set before the signal, so the editor's listeners do not find the customer handled
    // last. onbtnEditMemberClick leaves them alone, since there an existing customer is edited.
    Consts::CurrentMember = QString();
    Consts::CurrentCustomerid = u"0000000"_s;
    emit memberEditorRequested();
}

void SolkMain::onbtnAdvImageClick() {
    if (!allowed(Consts::FuncAllow.chgAdv))
        return;
    closeMenu();
    endAddItems();
    // Unlike the customer list, this editor does not open without a connection. The menu is closed
    // and the adding of items has ended by then all the same.
    if (!checkInternet())
        return;
    panelSetAdv->show();
    emit advEditorRequested();
}

void SolkMain::onbtnStockBandClick() {
    if (!allowed(Consts::FuncAllow.chgBand))
        return;
    closeMenu();
    endAddItems();
    if (!checkInternet())
        return;
    panelSetBand->show();
    emit bandEditorRequested();
}

void SolkMain::onbtnTypeGroupClick() {
    if (!allowed(Consts::FuncAllow.chgTypeGroup))
        return;
    closeMenu();
    endAddItems();
    if (!checkInternet())
        return;
    panelSetTypeGroup->show();
    emit typeGroupEditorRequested();
}

void SolkMain::onbtnSetLogoClick() {
    if (!allowed(Consts::FuncAllow.chgLogo))
        return;
    closeMenu();
    if (!checkInternet())
        return;
    panelSetLogo->show();
    emit logoEditorRequested();
}

void SolkMain::onbtnAboutClick() {
    closeMenu();
    endAddItems();
    PanelAbout->show();
}

void SolkMain::onbtnLogoutClick() {
    closeMenu();
    // The request goes out first, while the salesman's state that signOut() resets is still in
    // place.
    MainProgram::Get().HttpLogout();
    signOut();
}

// The local half of leaving: it sends no request, so it also serves when there is nothing to tell
// the server. The company path returns to the configured one, since an answer may have replaced it
// during the session.
void SolkMain::signOut() {
    Consts::isLogined = false;
    Consts::CoPath = AppConfig::companyPath();
    resetSalesmanState();
    panelStock->hide();
    panelLogin->show();
    emit catalogueCleared();
}

// Clears the shared state first, then the screen. panelStock and panelLogin are left out of the
// list because the caller decides which of them comes to the front: signOut() shows the login,
// while onSignedIn() leaves both as they are.
void SolkMain::resetSalesmanState() {
    Consts::resetSalesmanState();
    CurHeaderData = InvHeaderInfo();
    CurDetailData = InvDetailInfo();
    closeMenu();
    const QList<Panel*> work = {
        m_PnlStockDetail,    PanelStockSearch,    PanelSelectType,     panelEditStock,
        panelCustomer,       PanelCustomerSearch, m_PnlCustomerDetail, panelEditMember,
        panelViewInvoice,    m_PnlInvEditFooter,  m_PnlInvEditDetail,  panelWorkInvoice,
        panelHistoryInvoice, panelSetLogo,        panelSetAdv,         panelSetBand,
        panelSetTypeGroup,   PanelImageEditor,    panelEditVendor,     PnlConfirmUnRegister,
        panelSetup,          PanelAbout,          PnlHotTypeSearch,    PnlHotBandSearch,
        m_PageControlPnl};
    for (Panel* panel : work)
        panel->hide();
    // The type and brand lists take the place of the main search when they open, so hiding them
    // has to bring it back.
    PnlMainSearch->show();
    btnTypeSearch->setCaption(LanguageTexts::byId("00077"));
    m_TxtCustomerName->setText(QString());
    emit salesmanStateReset();
}

void SolkMain::onSignedIn() {
    resetSalesmanState();
    // The remembered cart customer belongs to the salesman who picked it.
    const QString salesman = Consts::CurrentVendor + u'/' + Consts::CurrentSaleNo;
    // The owner is the vendor and the salesman's number together: vendor 000123 with salesman 01
    // gives "000123/01". When the same salesman signs in again the remembered customer stays; for
    // another one the name and telephone number are emptied before the new owner is stored.
    if (AppConfig::text(u"CurrentCustomerOwner"_s) != salesman) {
        AppConfig::setValue(u"CurrentCustomer"_s, QString());
        AppConfig::setValue(u"CurrentTelNo"_s, QString());
        AppConfig::setValue(u"CurrentCustomerOwner"_s, salesman);
    }
}

// Ends the adding of items to a cart or an invoice, and leaves other work modes untouched. The
// number of the invoice being changed is cleared in either case, so later items cannot go to it by
// mistake.
void SolkMain::endAddItems() {
    if (Consts::addingItems())
        Consts::wkMode = WorkStatus::Wk_idle;
    // The item detail's line editor keeps the mode it borrowed from.
    if (Consts::addingItems(Consts::TempWorkMode))
        Consts::TempWorkMode = WorkStatus::Wk_idle;
    Consts::CurModifyBillno = QString();
}

// Keeps Consts::InvoiceState, so the list comes back with the same kind of invoices as before.
void SolkMain::reopenInvoiceList() {
    openInvoiceList();
}

void SolkMain::onbtnQuitClick() {
    closeMenu();
    // Runs before the question is answered, so the adding of items has ended even when the
    // salesman decides to stay.
    endAddItems();
    MessageDlgs::instance().showMessageDlgYesNo(LanguageTexts::byId("00089"),
                                                [] { Platform::Get().endApplication(); });
}

// Closes the menu and the catalogue layouts only; work panels such as the customer list or the
// editors are not touched.
void SolkMain::CloseAllPanel() {
    closeMenu();
    for (Panel* layout : {m_INDetail, m_INTwoPic, m_INThreePic, m_INLineNoPic, m_INLineWithPic})
        layout->hide();
}

// Hides the other layouts first, so a single one is visible when the listeners are told which
// status to fill it for.
void SolkMain::showLayout(Panel* layout, StockStatus status) {
    CloseAllPanel();
    layout->show();
    emit catalogueLayoutRequested(status);
}

void SolkMain::onbtnStockOneClick() {
    showLayout(m_INDetail, StockStatus::Sk_StockOne);
}
void SolkMain::onbtnStock2ColClick() {
    showLayout(m_INTwoPic, StockStatus::Sk_Stock2);
}
void SolkMain::onbtnStock3ColClick() {
    showLayout(m_INThreePic, StockStatus::Sk_Stock3);
}
void SolkMain::onbtnStockLineClick() {
    showLayout(m_INLineNoPic, StockStatus::Sk_StockLine);
}
void SolkMain::onbtnStockLinePicClick() {
    showLayout(m_INLineWithPic, StockStatus::Sk_StockLinePic);
}

void SolkMain::onbtnStockHomeClick() {
    closeMenu();
    m_PageControlPnl->hide();
    // Cleared before it is requested: in the other order the clearing could remove the products
    // just loaded. The scroll comes last, when there is a list to move.
    emit catalogueCleared();
    emit catalogueRequested();
    btnTypeSearch->setCaption(LanguageTexts::byId("00077"));
    emit catalogueScrollToFirstRequested();
}

void SolkMain::onbtnStockRefreshClick() {
    ReloadConfirm(u"stock"_s);
}

void SolkMain::onbtnStockClick() {
    panelLogin->hide();
    panelStock->show();
    if (checkInternet())
        emit catalogueRequested();
}

void SolkMain::OpenStockDetailPnl() {
    closeMenu();
    m_PnlStockDetail->show();
}

// The item is only passed on to the listeners and not kept here, so its ownership stays with the
// caller.
void SolkMain::onbtnEditStockClick(const ProductInfo* item) {
    Consts::wkMode = WorkStatus::Wk_EditStockInfo;
    m_PnlStockDetail->hide();
    panelEditStock->show();
    emit stockEditorRequested(item);
}

void SolkMain::onbtnEditMemberClick() {
    Consts::wkMode = WorkStatus::Wk_EditMemberInfo;
    panelEditMember->show();
    emit memberEditorRequested();
}

void SolkMain::onCustomerSearch() {
    PanelCustomerSearch->show();
    emit customerSearchRequested();
}

void SolkMain::EntryCustomerClick() {
    panelCustomer->show();
    if (checkInternet())
        emit customerListRequested();
}

void SolkMain::onbtnCustLineClick() {
    if (checkInternet())
        emit customerListRequested();
}

void SolkMain::EntryAddItemClick() {
    panelViewInvoice->hide();
    panelStock->show();
}

void SolkMain::InvoiceAddItemClick() {
    panelWorkInvoice->hide();
    panelStock->show();
}

void SolkMain::onbtnImageEditorClick() {
    PanelImageEditor->show();
}

void SolkMain::onTypeSearchClick() {
    closeMenu();
    // The page control stays visible beside the type list, whereas the brand list hides it.
    m_PageControlPnl->show();
    PnlHotTypeSearch->show();
    PnlMainSearch->hide();
    emit typeFilterRequested();
}

void SolkMain::onTypeSearchBackClick() {
    PnlHotTypeSearch->hide();
    PnlMainSearch->show();
}

void SolkMain::onBandSearchClick() {
    closeMenu();
    m_PageControlPnl->hide();
    PnlHotBandSearch->show();
    PnlMainSearch->hide();
    emit brandFilterRequested();
}

void SolkMain::onAllSearchClick() {
    m_PageControlPnl->hide();
    emit catalogueCleared();
    emit catalogueRequested();
    btnTypeSearch->setCaption(LanguageTexts::byId("00077"));
}

void SolkMain::onBandSearchBackClick() {
    PnlHotBandSearch->hide();
    PnlMainSearch->show();
}

// The handler registered last for a purpose is the one that runs.
void SolkMain::setPickHandler(ProductTypeCheck purpose, PickHandler handler) {
    m_pickHandlers.insert(purpose, std::move(handler));
}

void SolkMain::onSelectTypeQuitClick() {
    // An empty result means that nothing was picked. Otherwise Consts::wkProductType, set when the
    // picker was opened, selects the handler; a purpose without one yields an empty function,
    // which is skipped.
    if (!Consts::ResultTypeStr.isEmpty()) {
        const auto handler = m_pickHandlers.value(Consts::wkProductType);
        if (handler)
            handler();
    }
    PanelSelectType->hide();
}

// The work mode remembers where the customer list was opened from. In the cart's mode the cart is
// shown and requested again, in the history's mode only its panel returns, and in other modes the
// screen below is simply uncovered. The mode itself is not changed.
void SolkMain::onbtnCustomerQuitClick() {
    panelCustomer->hide();
    if (Consts::wkMode == WorkStatus::Wk_InvEntryCustomer) {
        panelViewInvoice->show();
        emit cartRequested();
    } else if (Consts::wkMode == WorkStatus::Wk_HistoryEntryCustomer) {
        panelHistoryInvoice->show();
    }
}

// `back` is the mode to return to. With Wk_InvEntryCustomer the catalogue stays hidden and that
// mode is restored, so closing the customer list still leads to the cart; with a mode outside the
// two picking ones the catalogue is shown and the mode becomes idle.
void SolkMain::onbtnEditMemberQuitClick(WorkStatus back) {
    panelEditMember->hide();
    // A customer list opened to pick a customer stays, in its mode, over the screen it serves.
    if (back != WorkStatus::Wk_InvEntryCustomer && back != WorkStatus::Wk_HistoryEntryCustomer) {
        panelStock->show();
        back = WorkStatus::Wk_idle;
    }
    Consts::wkMode = back;
}

void SolkMain::onbtnEditStockQuitClick() {
    panelEditStock->hide();
    Consts::wkMode = WorkStatus::Wk_idle;
}

void SolkMain::onbtnEditVendorQuitClick() {
    panelEditVendor->hide();
    Consts::wkMode = WorkStatus::Wk_idle;
}

void SolkMain::onbtnLogoQuitClick() {
    panelSetLogo->hide();
    Consts::wkMode = WorkStatus::Wk_idle;
}

void SolkMain::onbtnAdvImageQuitClick() {
    panelSetAdv->hide();
    Consts::wkMode = WorkStatus::Wk_idle;
}

void SolkMain::onbtnTypeGroupQuitClick() {
    panelSetTypeGroup->hide();
    Consts::wkMode = WorkStatus::Wk_idle;
}

// Closes the same panel as onbtnAdvImageQuitClick, but tells the other devices first. A failed
// notice is only logged, so the panel closes in any case.
void SolkMain::onbtnAdvQuitClick() {
    HTTPSendNotice(u"promote"_s);
    panelSetAdv->hide();
    Consts::wkMode = WorkStatus::Wk_idle;
}

void SolkMain::onbtnBandQuitClick() {
    HTTPSendNotice(u"band"_s);
    panelSetBand->hide();
    Consts::wkMode = WorkStatus::Wk_idle;
}

void SolkMain::onbtnSetupExitClick() {
    panelSetup->hide();
}

void SolkMain::onbtnAboutQuitClick() {
    PanelAbout->hide();
}

void SolkMain::OnExitToLogin() {
    panelLogin->show();
}

void SolkMain::EnableHeaderButton(bool enable) {
    for (Button* button : {m_Menu, m_SearchStock, m_SearchCustomer, m_ShowInvoice, m_ShowCart})
        button->setEnabled(enable);
}

// Reads the permissions once, so it has to be called again whenever Consts::FuncAllow changes.
// Hiding an entry is a convenience: its handler checks the same permission again on the click.
void SolkMain::setmenuActive() {
    const AllowFuncInfo& allow = Consts::FuncAllow;
    m_MenuAddStock->setShown(allow.addStock);
    m_MenuMember->setShown(allow.addCust);
    m_MenuSetup->setShown(allow.chgSysSetting);
    m_MenuVendor->setShown(allow.chgCompInfo);
    m_MenuAdvImage->setShown(allow.chgAdv);
    m_MenuStockBand->setShown(allow.chgBand);
    m_MenuTypeGroup->setShown(allow.chgTypeGroup);
}

FinishedRequest SolkMain::GetRequest(const QString& command, const Form& form) {
    return RequestFrame::Get().request(Routine::SolkMain, command, form);
}

bool SolkMain::readVendor(const QString& answer, VendorInfo& vendor) {
    const QJsonDocument document = QJsonDocument::fromJson(answer.toUtf8());
    // An answer that is no JSON object leaves `vendor` untouched, because it is cleared only after
    // this check. Once past it, old values are gone and a missing key cannot leave an earlier
    // vendor's text behind.
    if (!document.isObject())
        return false;
    const QJsonObject object = document.object();
    auto textOf = [&](const char* key) { return Answer::text(object.value(QLatin1String(key))); };
    auto numberOf = [&](const char* key) {
        return Answer::number(object.value(QLatin1String(key)));
    };
    vendor.Clear();
    vendor.number = textOf("number");
    vendor.name = textOf("name");
    vendor.address = textOf("address");
    vendor.street = textOf("street");
    vendor.pcode = textOf("pcode");
    vendor.attn = textOf("attn");
    vendor.tel1 = textOf("tel1");
    vendor.fax = textOf("fax");
    vendor.mobile = textOf("mobile");
    vendor.Email = textOf("email");
    // JSON keys are case-sensitive: this one is upper case while "email" is lower case.
    vendor.URL = textOf("URL");
    vendor.discount = numberOf("discount");
    vendor.balance = numberOf("balance");
    vendor.viewstock = Answer::whole(object.value(QLatin1String("viewstock")));
    vendor.viewqty = Answer::whole(object.value(QLatin1String("viewqty")));
    return true;
}

void SolkMain::getVendorInfo() {
    const FinishedRequest request = GetRequest(u"custgetonevendorbyid"_s, {});
    if (!MessageDlgs::NoAnyError(request) || request.answer.isEmpty())
        return;
    // Read into a local record first, so a failed request or an unreadable answer keeps the vendor
    // data already in Consts.
    VendorInfo vendor;
    if (!readVendor(request.answer, vendor)) {
        qCWarning(lcSession) << "unreadable vendor record";
        return;
    }
    // Only the value 1 switches the view on; 0 or 2 leaves it off.
    Consts::CustomerViewStock = vendor.viewstock == 1;
    Consts::CustomerViewQty = vendor.viewqty == 1;
    Consts::VendorData = vendor;
}

void SolkMain::AddInvoiceNo() {
    Consts::bill_no.SaleInvoiceNo = Common::IncStrbyone(Consts::bill_no.SaleInvoiceNo, 20, true);
    // Shown at once, so that the label and the shared number stay in step.
    showCartState();
}

void SolkMain::showCartState() {
    m_TxtBillNo->setText(Consts::bill_no.SaleInvoiceNo);
    m_TxtCustomerName->setText(AppConfig::text(u"CurrentCustomer"_s));
}

void SolkMain::HTTPSendNotice(const QString& kind) {
    // What the other devices shall reload, such as "band" or "promote", travels in the field
    // "invno". The caller learns nothing of a failure, as it has no step that depends on the
    // notice.
    const FinishedRequest request = GetRequest(
        u"sendnotice"_s,
        {{u"msg"_s, u"Reload"_s}, {u"invno"_s, kind}, {u"custid"_s, Consts::CurrentCustomerid}});
    if (request.failed())
        qCWarning(lcRequest).noquote() << "sendnotice failed:" << request.errorText;
}

void SolkMain::onEscapeKey() {
    // Taken before the step, which may itself show the catalogue: Escape on the invoice list shows
    // it, yet the listeners still get false and do not treat the same key press as one on the
    // catalogue.
    const bool catalogueShown = panelStock->shown();
    escapeStep();
    emit escapeKeyDown(catalogueShown);
}

// Closes the first shown panel in `order` and returns true, or returns false when none is shown.
// One key press thus takes away one layer, and the order decides which. Panels whose quit does
// more than hide go through that quit, so Escape and the button leave the same mode behind.
bool SolkMain::escapeOver(const QList<Panel*>& order) {
    for (Panel* panel : order) {
        if (!panel->shown())
            continue;
        if (panel == m_PnlCustomerDetail) {
            // As the detail's quit: back where the customer list was opened from.
            panel->hide();
            onbtnCustomerQuitClick();
        } else if (panel == panelEditMember) {
            // As the editor's quit, which puts back the mode of the list it was opened over.
            emit memberEditorQuitRequested();
            // Hidden here as well, so the panel goes away whatever the listeners do with the
            // signal.
            panel->hide();
        } else if (panel == panelCustomer) {
            onbtnCustomerQuitClick();
        } else if (panel == panelEditStock) {
            onbtnEditStockQuitClick();
        } else if (panel == panelEditVendor) {
            onbtnEditVendorQuitClick();
        } else if (panel == panelSetAdv) {
            // As the editor's exit: the other devices read the advertisements again.
            onbtnAdvQuitClick();
        } else if (panel == panelSetBand) {
            // As the brand editor's exit, which tells the other devices too.
            onbtnBandQuitClick();
        } else {
            panel->hide();
        }
        // Both lists replaced the main search when they opened, so it has to return with either of
        // them.
        if (panel == PnlHotTypeSearch || panel == PnlHotBandSearch)
            PnlMainSearch->show();
        if (panel == PanelSelectType)
            Consts::ResultTypeStr.clear(); // backing out of the picker takes nothing
        return true;
    }
    return false;
}

// Goes from the topmost layer down and stops at the first thing it can close. Consts::bDoKeyEscape
// ends up true only when nothing was left to close, and it is settled before onEscapeKey emits its
// signal.
void SolkMain::escapeStep() {
    Consts::bDoKeyEscape = false;
    // Overlays come before the panels; if several are shown, the first in the list is closed.
    for (const auto& [overlay, close] : std::as_const(m_overlays)) {
        if (overlay->shown()) {
            close();
            return;
        }
    }
    if (panelStock->shown()) {
        // A panel that opens over another comes before it: the pick list over the forms that
        // ask for it, the picture editor over the editors, the customer search, detail and
        // editor over the customer list.
        const QList<Panel*> order = {PanelSelectType,     PanelImageEditor,    m_PnlStockDetail,
                                     PanelStockSearch,    panelSetLogo,        panelEditStock,
                                     PanelCustomerSearch, m_PnlCustomerDetail, panelEditMember,
                                     panelCustomer,       panelSetAdv,         PnlHotTypeSearch,
                                     PnlHotBandSearch,    panelEditVendor,     panelSetup,
                                     panelSetBand,        panelSetTypeGroup,   m_PageControlPnl};
        if (escapeOver(order))
            return;
        // Reached when no work panel is open: the menu goes first, then the about panel, and with
        // neither shown the key is left to others through the flag.
        if (b_MenuIsDown)
            closeMenu();
        else if (PanelAbout->shown())
            PanelAbout->hide();
        else
            Consts::bDoKeyEscape = true;
        // With the catalogue shown the steps below are never tried, so Escape cannot end the
        // application from here.
        return;
    }
    // The customer screens opened from the cart or the history, with what opens over them.
    if (escapeOver({PanelSelectType, PanelImageEditor, panelSetLogo, PanelCustomerSearch,
                    m_PnlCustomerDetail, panelEditMember, panelCustomer}))
        return;
    // The footer and detail editors are tried before the invoice screens, so the first Escape
    // closes the editor and the next one the screen it belongs to.
    if (m_PnlInvEditFooter->shown()) {
        m_PnlInvEditFooter->hide();
        return;
    }
    if (m_PnlInvEditDetail->shown()) {
        m_PnlInvEditDetail->hide();
        return;
    }
    // The way into these screens hid the catalogue, so closing one must show it again; otherwise
    // no main panel would be left in front.
    for (Panel* panel : {panelWorkInvoice, panelViewInvoice, panelHistoryInvoice}) {
        if (panel->shown()) {
            panel->hide();
            panelStock->show();
            return;
        }
    }
    // On the login screen Escape ends the application at once, without the question that
    // onbtnQuitClick asks.
    if (panelLogin->shown())
        Platform::Get().endApplication();
    else
        Consts::bDoKeyEscape = true;
}
