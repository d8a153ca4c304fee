#pragma once

#include "core/FinishedRequest.h"
#include "core/Records.h"
#include "core/Registry.h"
#include "ui/Controls.h"

#include <QObject>

// The company information panel: the vendor's own record, shown and saved, its logo, and the
// way to closing the account.
class EditVendorMain : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(EditVendorMain)

    SOLK_CONTROL(Label, TxRegNo)
    SOLK_CONTROL(InputField, TxCompName)
    SOLK_CONTROL(InputField, TxAddress)
    SOLK_CONTROL(InputField, TxStreet)
    SOLK_CONTROL(InputField, TxPCode)
    SOLK_CONTROL(InputField, TxTel)
    SOLK_CONTROL(InputField, TxFax)
    SOLK_CONTROL(InputField, TxEmail)
    SOLK_CONTROL(InputField, TxUrl)
    SOLK_CONTROL(InputField, TxAttn)
    SOLK_CONTROL(InputField, TxMobile)
    SOLK_CONTROL(Label, LaCurreny)
    SOLK_CONTROL(Picture, CurryImg)
    SOLK_CONTROL(Picture, LogoImage)
    SOLK_CONTROL(Button, btnRegister)
    SOLK_CONTROL(Button, btnUnRegister)
    SOLK_CONTROL(Button, btnCancel)
    SOLK_CONTROL(Button, btnSelectLogo)

    // Captions.
    SOLK_CONTROL(Label, m_TxtTitle)
    SOLK_CONTROL(Label, m_LaRegNo)
    SOLK_CONTROL(Label, m_LaCompName)
    SOLK_CONTROL(Label, m_LaAddress)
    SOLK_CONTROL(Label, m_LaStreet)
    SOLK_CONTROL(Label, m_LaPCode)
    SOLK_CONTROL(Label, m_LaTel)
    SOLK_CONTROL(Label, m_LaFax)
    SOLK_CONTROL(Label, m_LaEmail)
    SOLK_CONTROL(Label, m_LaUrl)
    SOLK_CONTROL(Label, m_LaAttn)
    SOLK_CONTROL(Label, m_LaMobile)
    SOLK_CONTROL(Label, m_LaCurrency)

public:
    EditVendorMain();

    VendorInfo VendorRec;
    // The currency code saved with the record.
    QString mCurrency = QStringLiteral("HKD");

    void init();
    void onRegisterClick();
    void onCancelClick();
    void onSelectLogoClick();
    void onUnRegisterClick();
    // The logo editor chose the logo in use (an empty name: none).
    void onLogoChosen(const QString& name);

    // The record of a `getonevendor` answer; false when it holds none.
    static bool readVendor(const QString& answer, VendorInfo& vendor);

private:
    void GetRequestPost(const QString& command, const Form& form,
                        std::function<void(const FinishedRequest&)> done);
    void ShowData(const VendorInfo& vendor);
    // Counts the openings: an answer for an earlier one is not shown.
    int m_opening = 0;
};
