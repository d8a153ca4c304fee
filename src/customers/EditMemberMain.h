#pragma once

#include "core/Consts.h"
#include "core/Records.h"
#include "core/Registry.h"
#include "core/RequestFrame.h"
#include "ui/Controls.h"

#include <QObject>
#include <optional>

// The customer editor: adds a customer under the next free number or changes one; saving sends
// the whole record either way, saying which of the two it means.
class EditMemberMain : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(EditMemberMain)

    SOLK_CONTROL(Toggle, isActive)
    SOLK_CONTROL(InputField, TxCompName)
    SOLK_CONTROL(InputField, TxArea)
    SOLK_CONTROL(InputField, TxAddress)
    SOLK_CONTROL(InputField, TxStreet)
    SOLK_CONTROL(InputField, TxPCode)
    SOLK_CONTROL(InputField, TxTel)
    SOLK_CONTROL(InputField, TxFax)
    SOLK_CONTROL(InputField, TxEmail)
    SOLK_CONTROL(InputField, TxUrl)
    SOLK_CONTROL(InputField, TxAttn)
    SOLK_CONTROL(InputField, TxMobile)
    SOLK_CONTROL(InputField, TxRemark)
    SOLK_CONTROL(InputField, TxDiscount)
    SOLK_CONTROL(InputField, TxCreditTerm)
    SOLK_CONTROL(InputField, TxCreditLimited)
    SOLK_CONTROL(InputField, TxBalance)
    SOLK_CONTROL(Dropdown, CurrencyDp)
    SOLK_CONTROL(Label, MemberNo)
    SOLK_CONTROL(Label, JoinDate)
    SOLK_CONTROL(Button, btnArea)
    SOLK_CONTROL(Button, btnLogo)
    SOLK_CONTROL(Button, btnSave)
    SOLK_CONTROL(Button, btnCancel)
    // Shown while the customer (or the next number) could not be loaded; Save is off meanwhile.
    SOLK_CONTROL(Label, m_TxtLoadFailed)
    SOLK_CONTROL(Button, btnRetry)

    // Captions.
    SOLK_CONTROL(Label, m_TxtTitle)
    SOLK_CONTROL(Label, m_LaMemberNo)
    SOLK_CONTROL(Label, m_LaCompName)
    SOLK_CONTROL(Label, m_LaArea)
    SOLK_CONTROL(Label, m_LaAddress)
    SOLK_CONTROL(Label, m_LaStreet)
    SOLK_CONTROL(Label, m_LaPCode)
    SOLK_CONTROL(Label, m_LaTel)
    SOLK_CONTROL(Label, m_LaFax)
    SOLK_CONTROL(Label, m_LaEmail)
    SOLK_CONTROL(Label, m_LaUrl)
    SOLK_CONTROL(Label, m_LaAttn)
    SOLK_CONTROL(Label, m_LaMobile)
    SOLK_CONTROL(Label, m_LaRemark)
    SOLK_CONTROL(Label, m_LaCurrency)
    SOLK_CONTROL(Label, m_LaDiscount)
    SOLK_CONTROL(Label, m_LaCreditTerm)
    SOLK_CONTROL(Label, m_LaCreditLimited)
    SOLK_CONTROL(Label, m_LaBalance)
    SOLK_CONTROL(Label, m_LaActive)

public:
    EditMemberMain();

    // The chosen currency code.
    QString m_currency;
    // The customer being edited; a cleared record for a new one.
    MemberInfo MemberRec;

    void init();
    void ShowData(const MemberInfo& customer);
    void onAreaClick();
    // An area taken from the pick list.
    void onsaveSelectType();
    void onCurrencyChanged();
    // Sends the record and closes on success; the screen goes on meanwhile.
    void onSaveClick();
    void onCancelClick();
    void onSelectLogoClick();
    // Loads the customer (or the next number) again after a failed load.
    void onRetryClick();
    // The work mode of the customer list that opened the editor; closing returns to it when the
    // list was opened to pick a customer.
    void returnTo(WorkStatus mode);

private:
    bool fetchNextNumber();
    bool loadCustomer();
    void setLoaded(bool loaded);
    void onSaveAnswered(const FinishedRequest& request, bool current, bool adding,
                        const QString& number);
    // A new customer (true) or a change of the one loaded.
    bool m_adding = true;
    bool m_loaded = false;
    WorkStatus m_backMode = WorkStatus::Wk_idle;
    // Counts the openings, so that a save answered after the editor was closed and opened
    // again does not close it.
    int m_opening = 0;
    enum class NumberKind { Percentage, Amount, WholeDays };
    struct NumberField {
        InputField* field;
        NumberKind kind;
        Label* caption;
    };
    QList<NumberField> numberFields() const;
    // The field's text as the server takes it: blanks around it, a trailing % on a percentage
    // and thousands separators dropped; nothing when it is not such a number.
    static std::optional<QString> numberText(const QString& typed, NumberKind kind);
};
