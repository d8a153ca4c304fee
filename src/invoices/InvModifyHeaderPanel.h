#pragma once

#include "core/Records.h"
#include "core/Registry.h"
#include "ui/Controls.h"

#include <QObject>

// The header editor: the invoice's discount and additional charge (each an amount or a
// percentage), its remark and its currency. The cart and the invoice list open it inside a panel
// of their own; Save hands it back to whichever of them opened it, by work mode.
class InvModifyHeaderPanel : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(InvModifyHeaderPanel)

    SOLK_CONTROL(InputField, mDiscAmt)
    SOLK_CONTROL(InputField, mDiscPct)
    SOLK_CONTROL(InputField, mAddCharge)
    SOLK_CONTROL(InputField, mCharPct)
    SOLK_CONTROL(InputField, mRemark)
    SOLK_CONTROL(Dropdown, CurrencyDp)
    SOLK_CONTROL(Button, m_btnAddDiscAmt)
    SOLK_CONTROL(Button, m_btnSubDiscAmt)
    SOLK_CONTROL(Button, m_btnAddDiscPct)
    SOLK_CONTROL(Button, m_btnSubDiscPct)
    SOLK_CONTROL(Button, m_btnAddCharge)
    SOLK_CONTROL(Button, m_btnSubCharge)
    SOLK_CONTROL(Button, m_btnAddCharPct)
    SOLK_CONTROL(Button, m_btnSubCharPct)
    SOLK_CONTROL(Button, m_btnSave)
    SOLK_CONTROL(Button, m_btnQuit)
    SOLK_CONTROL(Label, m_TxtTitle)
    SOLK_CONTROL(Label, m_LaDiscAmt)
    SOLK_CONTROL(Label, m_LaDiscPct)
    SOLK_CONTROL(Label, m_LaAddCharge)
    SOLK_CONTROL(Label, m_LaCharPct)
    SOLK_CONTROL(Label, m_LaRemark)
    SOLK_CONTROL(Label, m_LaCurrency)

public:
    InvModifyHeaderPanel();

    // The header being edited.
    InvHeaderInfo mHeader;
    const InvHeaderInfo& mHeaderData() const { return mHeader; }

    // Shows `host` with the editor in it for `header`: the currency of Consts::CurrentCurrency
    // chosen, the discount percentage focused and tinted. The caller fills the fields.
    void open(Panel* host, const InvHeaderInfo& header);
    Panel* host() const { return m_host; }

    // The currency table's options, the code given chosen.
    void SetupCurrency(const QString& code);

    void onbtnAddDiscAmtClick();
    void onbtnSubDiscAmtClick();
    void onbtnAddDiscPctClick();
    void onbtnSubDiscPctClick();
    void onbtnAddChargeClick();
    void onbtnSubChargeClick();
    void onbtnAddCharPctClick();
    void onbtnSubCharPctClick();
    // An amount above 0 clears the matching percentage, and the other way round.
    void onDiscAmtChange();
    void onDiscPctChange();
    void onChargeAmtChange();
    void onChargePctChange();
    void onCurrencyChanged(int index);
    void onbtnSaveClick();
    void onbtnQuitClick();

signals:
    // Save with the editor opened from the invoice list (work mode Wk_InvoiceScrollView).
    void invoiceHeaderSaveRequested();

private:
    void step(InputField* field, double by, void (InvModifyHeaderPanel::*changed)());
    void clearOther(InputField* entered, InputField* other);
    Panel* m_host = nullptr;
    QString m_openedCurrency;
};
