#pragma once

#include "core/FinishedRequest.h"
#include "core/Registry.h"
#include "ui/Controls.h"

#include <QObject>

// The closing panel: checks the account name, its e-mail address and the administrator's
// password, then closes the vendor's account on the server and returns to the login screen.
// Before that it can download the vendor's data.
class UnRegisterVendor : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(UnRegisterVendor)

    SOLK_CONTROL(Label, TxTitle)
    SOLK_CONTROL(Label, TxWarning)
    SOLK_CONTROL(Label, TxSelect)
    SOLK_CONTROL(InputField, TxRegUserName)
    SOLK_CONTROL(InputField, TxRegEmail)
    SOLK_CONTROL(InputField, TxPassword)
    SOLK_CONTROL(Button, btnContinue)
    SOLK_CONTROL(Button, btnCancel)
    SOLK_CONTROL(Button, btnDownload)

    // Captions.
    SOLK_CONTROL(Label, m_LaUserName)
    SOLK_CONTROL(Label, m_LaEmail)
    SOLK_CONTROL(Label, m_LaPassword)
    SOLK_CONTROL(Label, m_LaDownload)

public:
    // The refusal for the application's own account, shown as it is in every language.
    static inline const QString ReservedAccountText =
        QStringLiteral("TOLV 是專用帳戶，不能任意刪除");

    UnRegisterVendor();

    // Shows the panel with the signed-in account's name and empty e-mail and password inputs.
    void open();
    void onUserNameChg(const QString& text);
    void onContinueClick();
    void onCancelClick();
    // Downloads the vendor's data as a zip into the download folder.
    void onDownloadClick();

    FinishedRequest GetRequest(const QString& command, const Form& form);

    // Where the data of `account` is saved: a new file in `folder`.
    static QString downloadPath(const QString& folder, const QString& account);

private:
    void refuse(const char* id, InputField* focus);
    void refuse(const QString& text, InputField* focus);
    void toYesDeleteFunction(const QString& name, const QString& email);
};
