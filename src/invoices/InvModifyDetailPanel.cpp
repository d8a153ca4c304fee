/*
 * Fills and reads the four number fields that edit one line, and steers Save and Quit by the work
 * mode in Consts::wkMode. open() takes over a host panel, keeps the line and writes the given
 * texts; the plus and minus buttons go through step(), and readValues() turns the fields back into
 * numbers. No amount is calculated or stored here: Save passes control to a screen or emits a
 * signal. The opener must have set the work mode, and kept the previous one in
 * Consts::TempWorkMode, before Save or Quit is clicked.
 */
#include "InvModifyDetailPanel.h"

#include "InvEntryManager.h"
#include "catalogue/PnlStockDetailScript.h"
#include "core/CartLines.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "i18n/TextImporter.h"
#include "i18n/showlang.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

InvModifyDetailPanel::InvModifyDetailPanel() {
    // Pairing each button with a member function pointer lets one loop wire them all; a new button
    // needs just one more row here.
    const QList<std::pair<Button*, void (InvModifyDetailPanel::*)()>> actions = {
        {m_btnAddQty, &InvModifyDetailPanel::onbtnAddQtyClick},
        {m_btnSubQty, &InvModifyDetailPanel::onbtnSubQtyClick},
        {m_btnAddPrice, &InvModifyDetailPanel::onbtnAddPriceClick},
        {m_btnSubPrice, &InvModifyDetailPanel::onbtnSubPriceClick},
        {m_btnAddDisc, &InvModifyDetailPanel::onbtnAddDiscClick},
        {m_btnSubDisc, &InvModifyDetailPanel::onbtnSubDiscClick},
        {m_btnAddDealerDisc, &InvModifyDetailPanel::onbtnAddDealerDiscClick},
        {m_btnSubDealerDisc, &InvModifyDetailPanel::onbtnSubDealerDiscClick},
        {m_btnSave, &InvModifyDetailPanel::onbtnSaveClick},
        {m_btnQuit, &InvModifyDetailPanel::onbtnQuitClick},
    };
    // The lambda copies the handler, because the table is gone by the time a button is clicked.
    for (const auto& [button, handler] : actions)
        button->addAction([this, handler = handler] { (this->*handler)(); });

    auto& texts = changetext::Get();
    texts.registerLabel(m_TxtTitle, u"00506"_s);
    texts.registerLabel(m_LaQty, u"00500"_s);
    texts.registerLabel(m_LaPrice, u"00501"_s);
    texts.registerLabel(m_LaDisc, u"00502"_s);
    texts.registerLabel(m_LaDealerDisc, u"00503"_s);
    texts.registerButton(m_btnSave, u"00504"_s);
    texts.registerButton(m_btnQuit, u"00505"_s);
}

std::optional<double> InvModifyDetailPanel::numberOf(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

void InvModifyDetailPanel::refuseNumber() {
    MessageDlgs::instance().showMessageDlg(TextImporter::GetLangTextbyId("00530"), 2);
}

void InvModifyDetailPanel::open(Panel* host, const InvDetailInfo& line, const QString& qty,
                                const QString& price, const QString& discount,
                                const QString& dealerdisc) {
    // The editor is a shared instance, so a different panel that held it before must not stay on
    // screen. Opening again in the same host skips this.
    if (m_host && m_host != host)
        m_host->hide();
    m_host = host;
    mDetail = line;
    m_InputQty->setText(qty);
    m_InputPrice->setText(price);
    m_InputDisc->setText(discount);
    m_InputDealerDisc->setText(dealerdisc);
    // Clears the tint and focus a previous use may have left, so the quantity alone is marked.
    for (InputField* field : {m_InputPrice, m_InputDisc, m_InputDealerDisc}) {
        field->setTint(QString());
        field->setFocused(false);
    }
    m_InputQty->setTint(QString::fromLatin1(FocusTint));
    if (host)
        host->show();
    // Focus again even when it was already there, so the screen moves the cursor in.
    m_InputQty->setFocused(false);
    m_InputQty->focus();
}

// Every field is read before the test, so the message appears once however many fields are wrong.
// An empty field counts as wrong too.
std::optional<InvModifyDetailPanel::Values> InvModifyDetailPanel::readValues() const {
    const auto qty = numberOf(m_InputQty->text());
    const auto price = numberOf(m_InputPrice->text());
    const auto discount = numberOf(m_InputDisc->text());
    const auto dealerdisc = numberOf(m_InputDealerDisc->text());
    if (!qty || !price || !discount || !dealerdisc) {
        refuseNumber();
        return std::nullopt;
    }
    return Values{*qty, *price, *discount, *dealerdisc};
}

// Works on what is typed at that moment, not on mDetail: "2.5" stepped by 1 becomes 3.5. A text
// that is not a number is left as it was.
void InvModifyDetailPanel::step(InputField* field, double by) {
    const auto value = numberOf(field->text());
    if (!value) {
        refuseNumber();
        return;
    }
    field->setText(CartLines::numberText(*value + by));
}

void InvModifyDetailPanel::onbtnAddQtyClick() {
    step(m_InputQty, 1);
}
void InvModifyDetailPanel::onbtnSubQtyClick() {
    step(m_InputQty, -1);
}
void InvModifyDetailPanel::onbtnAddPriceClick() {
    step(m_InputPrice, 1);
}
void InvModifyDetailPanel::onbtnSubPriceClick() {
    step(m_InputPrice, -1);
}
void InvModifyDetailPanel::onbtnAddDiscClick() {
    step(m_InputDisc, 1);
}
void InvModifyDetailPanel::onbtnSubDiscClick() {
    step(m_InputDisc, -1);
}
void InvModifyDetailPanel::onbtnAddDealerDiscClick() {
    step(m_InputDealerDisc, 1);
}
void InvModifyDetailPanel::onbtnSubDealerDiscClick() {
    step(m_InputDealerDisc, -1);
}

void InvModifyDetailPanel::onbtnSaveClick() {
    // Save neither checks the fields nor hides the host; both are left to the receiver, so a
    // refused value can keep the editor open. In other work modes the click does nothing.
    switch (Consts::wkMode) {
    case WorkStatus::Wk_InvEntryManager:
        InvEntryManager::Get().onInvDetailExitClick();
        break;
    case WorkStatus::Wk_PnlStockDetailScript:
        PnlStockDetailScript::Get().onInvDetailExitClick();
        break;
    case WorkStatus::Wk_InvoiceDetailView:
        emit invoiceDetailSaveRequested();
        break;
    default:
        break;
    }
}

// The mode is put back only when it is one of the editor's own, so a Quit in another mode cannot
// overwrite that mode with an old TempWorkMode. m_host is kept for the next open().
void InvModifyDetailPanel::onbtnQuitClick() {
    if (m_host)
        m_host->hide();
    // The editor's own work mode lasts only while it is open.
    switch (Consts::wkMode) {
    case WorkStatus::Wk_InvEntryManager:
    case WorkStatus::Wk_PnlStockDetailScript:
    case WorkStatus::Wk_InvoiceDetailView:
        Consts::wkMode = Consts::TempWorkMode;
        break;
    default:
        break;
    }
}
