/*
 * Runs a customer search on one field at a time and hands the text, with the field's type name, to
 * ARDSMgr, which takes the search from there. All six search buttons meet in searchBy. The area
 * can also come from the pick list, which works through shared values in Consts: the mode is set
 * before the list opens, and onsaveSelectType reads the chosen type and text back.
 */
#include "PnlSearchCustomer.h"

#include "ARDSMgr.h"
#include "catalogue/SelectTypeDSMgr.h"
#include "core/Consts.h"
#include "core/MainProgram.h"
#include "core/Scheduler.h"
#include "core/SolkMain.h"
#include "i18n/showlang.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

PnlSearchCustomer::PnlSearchCustomer() {
    const QList<std::pair<Button*, void (PnlSearchCustomer::*)()>> actions = {
        {m_BtnSearchNo, &PnlSearchCustomer::onbtnSearchNoClick},
        {m_BtnSearchName, &PnlSearchCustomer::onbtnSearchNameClick},
        {m_BtnSearchTel, &PnlSearchCustomer::onbtnSearchTelClick},
        {m_BtnSearchMobile, &PnlSearchCustomer::onbtnSearchMobileClick},
        {m_BtnSearchArea, &PnlSearchCustomer::onbtnSearchAreaClick},
        {m_BtnSearchAttn, &PnlSearchCustomer::onbtnSearchAttnClick},
        {m_BtnListArea, &PnlSearchCustomer::onbtnListAreaClick},
        {btnExit, &PnlSearchCustomer::onExitClick},
    };
    for (const auto& [button, handler] : actions)
        button->addAction([this, handler = handler] { (this->*handler)(); });

    auto& labels = changetext::Get();
    labels.registerLabel(m_TxtTitle, u"00481"_s);
    labels.registerLabel(m_TxtHint, u"00484"_s);
    labels.registerButton(btnExit, u"00402"_s);
    labels.registerButton(m_BtnListArea, u"00413"_s);
    const QList<std::pair<Label*, const char*>> captions = {
        {m_LaSearchNo, "00461"},     {m_LaSearchName, "00463"}, {m_LaSearchTel, "00464"},
        {m_LaSearchMobile, "00482"}, {m_LaSearchArea, "00483"}, {m_LaSearchAttn, "00462"}};
    for (const auto& [label, id] : captions)
        labels.registerLabel(label, QString::fromLatin1(id));
    for (Button* button : {m_BtnSearchNo, m_BtnSearchName, m_BtnSearchTel, m_BtnSearchMobile,
                           m_BtnSearchArea, m_BtnSearchAttn})
        labels.registerButton(button, u"00412"_s);
    // Comes last, so the panel starts with empty inputs; it also means that creating the panel
    // already sets the shared mode in Consts.
    Init();
}

QList<InputField*> PnlSearchCustomer::inputs() const {
    return {m_InputSearchNo,     m_InputSearchName, m_InputSearchTel,
            m_InputSearchMobile, m_InputSearchArea, m_InputSearchAttn};
}

void PnlSearchCustomer::Init() {
    for (InputField* input : inputs())
        input->setText(QString());
    Consts::wkProductType = ProductTypeCheck::CustomerSearch;
    // Once the panel is on screen.
    Scheduler::instance().after(0, [input = QPointer<InputField>(m_InputSearchNo)] {
        // The call runs later from the scheduler, and the input may have been destroyed by then;
        // the QPointer is null in that case.
        if (input)
            input->focus();
    });
}

// Both checks come before onClearData, so an empty input or a failed connection check leaves the
// earlier results alone and the panel open. Clearing comes before the new search, which would
// otherwise lose what it had set up.
void PnlSearchCustomer::searchBy(InputField* input, const QString& type) {
    const QString value = input->text();
    if (value.isEmpty())
        return;
    if (!MainProgram::Get().checkInternet())
        return;
    ARDSMgr& customers = ARDSMgr::Get();
    customers.onClearData();
    customers.onbtnSearchClick(value, type);
    SolkMain::Get().PanelCustomerSearch->hide();
}

void PnlSearchCustomer::onbtnSearchNoClick() {
    searchBy(m_InputSearchNo, u"number"_s);
}
void PnlSearchCustomer::onbtnSearchNameClick() {
    searchBy(m_InputSearchName, u"name"_s);
}
void PnlSearchCustomer::onbtnSearchTelClick() {
    searchBy(m_InputSearchTel, u"tel"_s);
}
void PnlSearchCustomer::onbtnSearchMobileClick() {
    searchBy(m_InputSearchMobile, u"mobile"_s);
}
void PnlSearchCustomer::onbtnSearchAreaClick() {
    searchBy(m_InputSearchArea, u"area"_s);
}
void PnlSearchCustomer::onbtnSearchAttnClick() {
    searchBy(m_InputSearchAttn, u"attn"_s);
}

// Sets the mode again, as it is shared and may have changed since Init, then shows the list panel
// before asking for the area values.
void PnlSearchCustomer::onbtnListAreaClick() {
    Consts::wkProductType = ProductTypeCheck::CustomerSearch;
    SolkMain::Get().PanelSelectType->show();
    SelectTypeDSMgr::Get().GetTypeClick(u"area"_s);
}

// Takes the pick only when it was made for the area, and does not start a search; the area's
// search button still has to be pressed.
void PnlSearchCustomer::onsaveSelectType() {
    if (Consts::CurrentSelectType == u"area"_s)
        m_InputSearchArea->setText(Consts::ResultTypeStr);
}

// Leaves the typed texts in place; only Init empties them.
void PnlSearchCustomer::onExitClick() {
    SolkMain::Get().PanelCustomerSearch->hide();
}
