/*
 * Holds six inputs that are searched separately, never combined: each search button sends only its
 * own field's text. Closing the panel and starting a search both hide it without emptying the
 * inputs.
 */
#pragma once

#include "core/Registry.h"
#include "ui/Controls.h"

#include <QList>
#include <QObject>

// The customer search: a text for one of six fields, then that field's search button.
class PnlSearchCustomer : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(PnlSearchCustomer)
    SOLK_CONTROL(Label, m_TxtTitle)
    SOLK_CONTROL(Label, m_TxtHint)
    SOLK_CONTROL(Button, btnExit)

    SOLK_CONTROL(InputField, m_InputSearchNo)
    SOLK_CONTROL(InputField, m_InputSearchName)
    SOLK_CONTROL(InputField, m_InputSearchTel)
    SOLK_CONTROL(InputField, m_InputSearchMobile)
    SOLK_CONTROL(InputField, m_InputSearchArea)
    SOLK_CONTROL(InputField, m_InputSearchAttn)

    SOLK_CONTROL(Label, m_LaSearchNo)
    SOLK_CONTROL(Label, m_LaSearchName)
    SOLK_CONTROL(Label, m_LaSearchTel)
    SOLK_CONTROL(Label, m_LaSearchMobile)
    SOLK_CONTROL(Label, m_LaSearchArea)
    SOLK_CONTROL(Label, m_LaSearchAttn)

    SOLK_CONTROL(Button, m_BtnSearchNo)
    SOLK_CONTROL(Button, m_BtnSearchName)
    SOLK_CONTROL(Button, m_BtnSearchTel)
    SOLK_CONTROL(Button, m_BtnSearchMobile)
    SOLK_CONTROL(Button, m_BtnSearchArea)
    SOLK_CONTROL(Button, m_BtnSearchAttn)
    // Picks the area from the values in use.
    SOLK_CONTROL(Button, m_BtnListArea)

public:
    PnlSearchCustomer();

    // Empties the inputs, sets the shared mode to customer search and puts the focus on the number
    // field a moment later.
    void Init();
    void onbtnSearchNoClick();
    void onbtnSearchNameClick();
    void onbtnSearchTelClick();
    void onbtnSearchMobileClick();
    void onbtnSearchAreaClick();
    void onbtnSearchAttnClick();
    void onbtnListAreaClick();
    // An area taken from the pick list.
    void onsaveSelectType();
    void onExitClick();

private:
    // The type must be a name ARDSMgr knows, such as "tel"; an empty input does nothing.
    void searchBy(InputField* input, const QString& type);
    // A new search input has to be listed here too, or Init will not empty it.
    QList<InputField*> inputs() const;
};
