/*
 * Edits an invoice's discount, additional charge, remark and currency, and keeps each amount and
 * its percentage from being set together. The caller fills the fields and calls open(), which
 * selects the currency and shows the host; typing and the step buttons both end in the same change
 * handlers. The currency differs from the other fields: a choice is written to
 * Consts::CurrentCurrency at once, so Quit has to put the old one back. Consts::wkMode decides
 * whether Save and Quit serve the invoice list or the cart.
 */
#include "InvModifyHeaderPanel.h"

#include "InvEntryManager.h"
#include "InvModifyDetailPanel.h"
#include "core/CartLines.h"
#include "core/Consts.h"
#include "customers/CurrencyChoice.h"
#include "i18n/showlang.h"

using namespace Qt::Literals::StringLiterals;

InvModifyHeaderPanel::InvModifyHeaderPanel() {
    const QList<std::pair<Button*, void (InvModifyHeaderPanel::*)()>> actions = {
        {m_btnAddDiscAmt, &InvModifyHeaderPanel::onbtnAddDiscAmtClick},
        {m_btnSubDiscAmt, &InvModifyHeaderPanel::onbtnSubDiscAmtClick},
        {m_btnAddDiscPct, &InvModifyHeaderPanel::onbtnAddDiscPctClick},
        {m_btnSubDiscPct, &InvModifyHeaderPanel::onbtnSubDiscPctClick},
        {m_btnAddCharge, &InvModifyHeaderPanel::onbtnAddChargeClick},
        {m_btnSubCharge, &InvModifyHeaderPanel::onbtnSubChargeClick},
        {m_btnAddCharPct, &InvModifyHeaderPanel::onbtnAddCharPctClick},
        {m_btnSubCharPct, &InvModifyHeaderPanel::onbtnSubCharPctClick},
        {m_btnSave, &InvModifyHeaderPanel::onbtnSaveClick},
        {m_btnQuit, &InvModifyHeaderPanel::onbtnQuitClick},
    };
    for (const auto& [button, handler] : actions)
        button->addAction([this, handler = handler] { (this->*handler)(); });
    // Typed changes reach the handlers through these signals; the step buttons call the same
    // handlers directly from step().
    connect(mDiscAmt, &InputField::edited, this, &InvModifyHeaderPanel::onDiscAmtChange);
    connect(mDiscPct, &InputField::edited, this, &InvModifyHeaderPanel::onDiscPctChange);
    connect(mAddCharge, &InputField::edited, this, &InvModifyHeaderPanel::onChargeAmtChange);
    connect(mCharPct, &InputField::edited, this, &InvModifyHeaderPanel::onChargePctChange);
    connect(CurrencyDp, &Dropdown::chosen, this, &InvModifyHeaderPanel::onCurrencyChanged);

    auto& texts = changetext::Get();
    texts.registerLabel(m_TxtTitle, u"00512"_s);
    texts.registerLabel(m_LaDiscAmt, u"00507"_s);
    texts.registerLabel(m_LaDiscPct, u"00502"_s);
    texts.registerLabel(m_LaAddCharge, u"00508"_s);
    texts.registerLabel(m_LaCharPct, u"00509"_s);
    texts.registerLabel(m_LaRemark, u"00510"_s);
    texts.registerLabel(m_LaCurrency, u"00511"_s);
    texts.registerButton(m_btnSave, u"00504"_s);
    texts.registerButton(m_btnQuit, u"00505"_s);

    SetupCurrency(Consts::CurrentCurrency);
}

// The leading :: selects the free function, since the plain name would mean this member, which
// returns nothing. The options are replaced only when their number has changed, but the index is
// set each time.
void InvModifyHeaderPanel::SetupCurrency(const QString& code) {
    const CurrencyChoice choice = ::SetupCurrency(code);
    if (choice.options.size() != CurrencyDp->options().size())
        CurrencyDp->setOptions(choice.options);
    CurrencyDp->setIndex(choice.index);
}

// Leaves the texts of the fields alone, so the caller must set them itself or the values of the
// previous invoice stay visible. Consts::CurrentCurrency must already hold the currency of this
// header.
void InvModifyHeaderPanel::open(Panel* host, const InvHeaderInfo& header) {
    if (m_host && m_host != host)
        m_host->hide();
    m_host = host;
    mHeader = header;
    // Taken before the user can touch the dropdown, because onCurrencyChanged() overwrites the
    // shared value and Quit needs the one from before.
    m_openedCurrency = Consts::CurrentCurrency;
    SetupCurrency(Consts::CurrentCurrency);
    // The discount percentage is missing from this list because it receives the focus tint below.
    for (InputField* field : {mDiscAmt, mAddCharge, mCharPct, mRemark}) {
        field->setTint(QString());
        field->setFocused(false);
    }
    mDiscPct->setTint(QString::fromLatin1(InvModifyDetailPanel::FocusTint));
    if (host)
        host->show();
    mDiscPct->setFocused(false);
    mDiscPct->focus();
}

// Runs the change handler after the new text is set, so a click has the same effect as typing.
// With an amount of 50 and a percentage of 0, the percentage's plus button gives 1 and the amount
// then becomes 0. A text that is not a number is refused and the handler does not run.
void InvModifyHeaderPanel::step(InputField* field, double by,
                                void (InvModifyHeaderPanel::*changed)()) {
    const auto value = InvModifyDetailPanel::numberOf(field->text());
    if (!value) {
        InvModifyDetailPanel::refuseNumber();
        return;
    }
    field->setText(CartLines::numberText(*value + by));
    (this->*changed)();
}

void InvModifyHeaderPanel::onbtnAddDiscAmtClick() {
    step(mDiscAmt, 1, &InvModifyHeaderPanel::onDiscAmtChange);
}
void InvModifyHeaderPanel::onbtnSubDiscAmtClick() {
    step(mDiscAmt, -1, &InvModifyHeaderPanel::onDiscAmtChange);
}
void InvModifyHeaderPanel::onbtnAddDiscPctClick() {
    step(mDiscPct, 1, &InvModifyHeaderPanel::onDiscPctChange);
}
void InvModifyHeaderPanel::onbtnSubDiscPctClick() {
    step(mDiscPct, -1, &InvModifyHeaderPanel::onDiscPctChange);
}
void InvModifyHeaderPanel::onbtnAddChargeClick() {
    step(mAddCharge, 1, &InvModifyHeaderPanel::onChargeAmtChange);
}
void InvModifyHeaderPanel::onbtnSubChargeClick() {
    step(mAddCharge, -1, &InvModifyHeaderPanel::onChargeAmtChange);
}
void InvModifyHeaderPanel::onbtnAddCharPctClick() {
    step(mCharPct, 1, &InvModifyHeaderPanel::onChargePctChange);
}
void InvModifyHeaderPanel::onbtnSubCharPctClick() {
    step(mCharPct, -1, &InvModifyHeaderPanel::onChargePctChange);
}

// Only a number above 0 clears the partner, so an emptied field, a half-typed text or a 0 leaves
// the other value standing. The partner is set to 0, which is itself not above 0, so the clearing
// cannot bounce back.
void InvModifyHeaderPanel::clearOther(InputField* entered, InputField* other) {
    const auto value = InvModifyDetailPanel::numberOf(entered->text());
    if (value && *value > 0)
        other->setText(u"0"_s);
}

void InvModifyHeaderPanel::onDiscAmtChange() {
    clearOther(mDiscAmt, mDiscPct);
}
void InvModifyHeaderPanel::onDiscPctChange() {
    clearOther(mDiscPct, mDiscAmt);
}
void InvModifyHeaderPanel::onChargeAmtChange() {
    clearOther(mAddCharge, mCharPct);
}
void InvModifyHeaderPanel::onChargePctChange() {
    clearOther(mCharPct, mAddCharge);
}

// An index outside the options, such as -1 for no choice, is ignored. A caption that yields no
// currency code leaves the current currency as it was.
void InvModifyHeaderPanel::onCurrencyChanged(int index) {
    const QList<Dropdown::Option> options = CurrencyDp->options();
    if (index < 0 || index >= options.size())
        return;
    const QString code = currencyCodeOfCaption(options[index].text);
    if (!code.isEmpty())
        Consts::CurrentCurrency = code;
}

// Every mode other than the invoice list's goes to the cart. The new currency stays in
// Consts::CurrentCurrency, where the save picks it up.
void InvModifyHeaderPanel::onbtnSaveClick() {
    if (Consts::wkMode == WorkStatus::Wk_InvoiceScrollView)
        emit invoiceHeaderSaveRequested();
    else
        InvEntryManager::Get().onInvHeaderExitClick();
}

void InvModifyHeaderPanel::onbtnQuitClick() {
    // A currency chosen and not saved is forgotten.
    Consts::CurrentCurrency = m_openedCurrency;
    // Opened from the invoice list, the editor borrowed the work mode, so it is given back here
    // and the cart is not touched.
    if (Consts::wkMode == WorkStatus::Wk_InvoiceScrollView) {
        if (m_host)
            m_host->hide();
        Consts::wkMode = Consts::TempWorkMode;
        return;
    }
    // For the cart the entry screen's own footer panel is hidden and the work mode stays as it is.
    // The currency was put back above, before showCurrency() is called.
    InvEntryManager& entry = InvEntryManager::Get();
    entry.mPnlInvEditFooter->hide();
    entry.showCurrency();
}
