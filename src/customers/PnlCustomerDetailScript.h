#pragma once

#include "core/Records.h"
#include "core/Registry.h"
#include "ui/Controls.h"

#include <QObject>

// One customer's contact and credit data beside the state of the cart; from here the customer
// becomes the cart's customer, with the discount, charge and remark typed on the panel.
class PnlCustomerDetailScript : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(PnlCustomerDetailScript)

    SOLK_CONTROL(Label, mCustNo)
    SOLK_CONTROL(Label, mAttn)
    SOLK_CONTROL(Label, mCustName)
    SOLK_CONTROL(Label, mTel)
    SOLK_CONTROL(Label, mFax)
    SOLK_CONTROL(Label, mAddress)
    SOLK_CONTROL(Label, mStreet)
    SOLK_CONTROL(Label, mPCode)
    SOLK_CONTROL(Label, mCreditTerm)
    SOLK_CONTROL(Label, mCreditBal)
    SOLK_CONTROL(Label, mMemDiscPct)
    SOLK_CONTROL(Label, mInvNo)
    SOLK_CONTROL(Label, mDate)
    SOLK_CONTROL(Label, mCurCustName)
    SOLK_CONTROL(Label, mSaleAmount)
    SOLK_CONTROL(Label, LaCurreny)
    SOLK_CONTROL(Picture, CurryImg)
    // The cart badge: its caption is the line count; a tap opens the invoices.
    SOLK_CONTROL(Button, mImgCar)

    SOLK_CONTROL(InputField, mRemark)
    SOLK_CONTROL(InputField, mDiscAmt)
    SOLK_CONTROL(InputField, mDiscPct)
    SOLK_CONTROL(InputField, mAddCharge)
    SOLK_CONTROL(InputField, mCharPct)

    SOLK_CONTROL(Button, m_btnAddDiscAmt)
    SOLK_CONTROL(Button, m_btnSubDiscAmt)
    SOLK_CONTROL(Button, m_btnAddDiscPct)
    SOLK_CONTROL(Button, m_btnSubDiscPct)
    SOLK_CONTROL(Button, m_btnAddCharge)
    SOLK_CONTROL(Button, m_btnSubCharge)
    SOLK_CONTROL(Button, m_btnAddCharPct)
    SOLK_CONTROL(Button, m_btnSubCharPct)
    SOLK_CONTROL(Button, mBtnChargeCust)
    SOLK_CONTROL(Button, mBtnQuit)

    // Captions.
    SOLK_CONTROL(Label, m_TxtTitle)
    SOLK_CONTROL(Label, m_LaCustNo)
    SOLK_CONTROL(Label, m_LaAttn)
    SOLK_CONTROL(Label, m_LaTel)
    SOLK_CONTROL(Label, m_LaFax)
    SOLK_CONTROL(Label, m_LaAddress)
    SOLK_CONTROL(Label, m_LaCreditTerm)
    SOLK_CONTROL(Label, m_LaCreditBal)
    SOLK_CONTROL(Label, m_LaMemDiscPct)
    SOLK_CONTROL(Label, m_LaCurrency)
    SOLK_CONTROL(Label, m_LaCart)
    SOLK_CONTROL(Label, m_LaInvNo)
    SOLK_CONTROL(Label, m_LaDate)
    SOLK_CONTROL(Label, m_LaCurCustName)
    SOLK_CONTROL(Label, m_LaSaleAmount)
    SOLK_CONTROL(Label, m_LaRemark)
    SOLK_CONTROL(Label, m_LaDiscAmt)
    SOLK_CONTROL(Label, m_LaDiscPct)
    SOLK_CONTROL(Label, m_LaAddCharge)
    SOLK_CONTROL(Label, m_LaCharPct)

public:
    PnlCustomerDetailScript();

    // The customer's currency code.
    QString m_currency;
    // The cart header as last read.
    InvHeaderInfo InvHead;

    void Init(const MemberInfo& customer);
    // The cart's line count, answered by the invoice store.
    void updateCarCount(int count);

    void onQuitClick();
    void onChangeCustomerClick();
    void onCartBtnClick();

    void onbtnAddDiscAmtClick();
    void onbtnSubDiscAmtClick();
    void onbtnAddDiscPctClick();
    void onbtnSubDiscPctClick();
    void onbtnAddChargeClick();
    void onbtnSubChargeClick();
    void onbtnAddCharPctClick();
    void onbtnSubCharPctClick();

    void onDiscAmtChange(const QString& text);
    void onDiscPctChange(const QString& text);
    void onAddChargeChange(const QString& text);
    void onCharPctChange(const QString& text);
    void onDiscAmtReturn();
    void onDiscPctReturn();
    void onAddChargeReturn();
    void onChargePctReturn();

signals:
    // Asks the invoice store to read the cart into SolkMain::CurHeaderData; it is read when the
    // call returns.
    void cartReadRequested();
    // Asks the invoice store for the cart's line count (answered with updateCarCount).
    void cartCountRequested();

private:
    void step(InputField* field, double by);
    // An amount above 0 zeroes its percentage, and the other way round.
    static void zeroOther(const QString& text, InputField* other);
};
