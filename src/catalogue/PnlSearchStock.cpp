/*
 * Turns one typed field value or a photographed barcode into a "productmatch" search that refills
 * the catalogue. The constructor ties the buttons to their handlers and the controls to their text
 * ids. The search handlers pass their input and a field name to searchBy, while the list handlers
 * open the pick list through openPickList. A picked value comes back through
 * Consts::CurrentSelectType and Consts::ResultTypeStr, which have to be set before
 * onsaveSelectType runs. Init prepares the panel for a new opening and sets the working modes in
 * Consts.
 */
#include "PnlSearchStock.h"

#include "BarcodeImage.h"
#include "INDSMgr.h"
#include "SelectTypeDSMgr.h"
#include "core/Consts.h"
#include "core/MainProgram.h"
#include "core/MessageDlgs.h"
#include "core/Platform.h"
#include "core/Scheduler.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"
#include "i18n/showlang.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

PnlSearchStock::PnlSearchStock() {
    const QList<std::pair<Button*, void (PnlSearchStock::*)()>> actions = {
        {m_BtnSearchno, &PnlSearchStock::onbtnStockSearchClick},
        {m_BtnSearchname, &PnlSearchStock::onbtnStocknameSearchClick},
        {m_BtnSearchtype, &PnlSearchStock::onbtnStocktypeSearchClick},
        {m_BtnSearchpacking, &PnlSearchStock::onbtnStockpackingSearchClick},
        {m_BtnSearchcolour, &PnlSearchStock::onbtnStockcolourSearchClick},
        {m_BtnSearchlevel, &PnlSearchStock::onbtnStocklevelSearchClick},
        {m_BtnSearchband, &PnlSearchStock::onbtnStockbandSearchClick},
        {m_BtnListtype, &PnlSearchStock::onbtnListtypeClick},
        {m_BtnListpacking, &PnlSearchStock::onbtnListpackingClick},
        {m_BtnListcolour, &PnlSearchStock::onbtnListcolourClick},
        {m_BtnListlevel, &PnlSearchStock::onbtnListlevelClick},
        {m_BtnListband, &PnlSearchStock::onbtnListbandClick},
        {m_BtnQuit, &PnlSearchStock::onQuitClick},
        {m_BtnScan, &PnlSearchStock::onbtnScanClick},
    };
    // The handler is copied into the lambda because the list it comes from is gone by the time a
    // button is tapped.
    for (const auto& [button, handler] : actions)
        button->addAction([this, handler = handler] { (this->*handler)(); });

    auto& labels = changetext::Get();
    labels.registerLabel(m_TxtTitle, u"00312"_s);
    labels.registerLabel(m_TxtHint, u"00414"_s);
    labels.registerButton(m_BtnQuit, u"00402"_s);
    labels.registerButton(m_BtnScan, u"00708"_s);
    const QList<std::pair<Label*, const char*>> captions = {
        {m_LaSearchno, "00405"},      {m_LaSearchname, "00406"},   {m_LaSearchtype, "00407"},
        {m_LaSearchpacking, "00408"}, {m_LaSearchcolour, "00409"}, {m_LaSearchlevel, "00410"},
        {m_LaSearchband, "00411"}};
    for (const auto& [label, id] : captions)
        labels.registerLabel(label, QString::fromLatin1(id));
    // The search buttons share one text id and the list buttons below share another, so a change
    // to either text changes its whole group.
    for (Button* button : {m_BtnSearchno, m_BtnSearchname, m_BtnSearchtype, m_BtnSearchpacking,
                           m_BtnSearchcolour, m_BtnSearchlevel, m_BtnSearchband})
        labels.registerButton(button, u"00412"_s);
    for (Button* button :
         {m_BtnListtype, m_BtnListpacking, m_BtnListcolour, m_BtnListlevel, m_BtnListband})
        labels.registerButton(button, u"00413"_s);
}

QList<InputField*> PnlSearchStock::inputs() const {
    return {m_InputSearchno,     m_InputSearchname,  m_InputSearchtype, m_InputSearchpacking,
            m_InputSearchcolour, m_InputSearchlevel, m_InputSearchband};
}

// Works through inputs(), so a field left out of that list would keep its text after Init and
// after quitting.
void PnlSearchStock::emptyInputs() {
    for (InputField* input : inputs())
        input->setText(QString());
}

void PnlSearchStock::Init() {
    emptyInputs();
    // Searching narrows the catalogue that items are being added from; the target stays.
    if (!Consts::addingItems())
        Consts::wkMode = WorkStatus::Wk_SearchStock;
    // Unlike wkMode, this is set even while items are being added.
    Consts::wkProductType = ProductTypeCheck::StockSearch;
    // Once the panel is on screen.
    Scheduler::instance().after(0, [input = QPointer<InputField>(m_InputSearchno)] {
        // The focus call runs later, and the QPointer reads null if the input has been destroyed
        // by then.
        if (input)
            input->focus();
    });
}

// Empty text does nothing and leaves the panel open. Otherwise the panel is hidden before the
// connection is checked, so a failed check closes it too, with the text kept for the next try. The
// text is not trimmed: a single space counts as a value. Typing 12 as the number asks for
// InitbyAnySearch("12", "productmatch", "number").
void PnlSearchStock::searchBy(InputField* input, const QString& field) {
    const QString value = input->text();
    if (value.isEmpty())
        return;
    SolkMain::Get().PanelStockSearch->hide();
    if (!MainProgram::Get().checkInternet())
        return;
    // A failed search leaves the catalogue and the typed text as they were.
    if (INDSMgr::Get().InitbyAnySearch(value, u"productmatch"_s, field))
        input->setText(QString());
}

// The photo arrives in a callback, so the search runs there and not before this method returns. It
// bypasses searchBy, and text typed in the inputs is left alone.
void PnlSearchStock::onbtnScanClick() {
    Camera& camera = Platform::Get().camera();
    if (!camera.available()) {
        MessageDlgs::instance().showMessageDlg(TextImporter::GetLangTextbyId("00713"), 2);
        return;
    }
    // Large enough for the bars of a barcode held a hand's width away.
    camera.capture(1600, [self = QPointer<PnlSearchStock>(this)](const QImage& photo) {
        // The panel may be gone when the photo arrives; a null photo ends the scan without a
        // message and leaves the panel open.
        if (!self || photo.isNull())
            return;
        const QString barcode = BarcodeImage::read(photo);
        // The panel is still shown at this point, so the user can scan again or type instead.
        if (barcode.isEmpty()) {
            MessageDlgs::instance().showMessageDlgOK(TextImporter::GetLangTextbyId("00712"));
            return;
        }
        SolkMain::Get().PanelStockSearch->hide();
        if (MainProgram::Get().checkInternet())
            INDSMgr::Get().InitbyAnySearch(barcode, u"productmatch"_s, u"barcode"_s);
    });
}

void PnlSearchStock::onbtnStockSearchClick() {
    searchBy(m_InputSearchno, u"number"_s);
}
void PnlSearchStock::onbtnStocknameSearchClick() {
    searchBy(m_InputSearchname, u"name"_s);
}
void PnlSearchStock::onbtnStocktypeSearchClick() {
    searchBy(m_InputSearchtype, u"type"_s);
}
void PnlSearchStock::onbtnStockpackingSearchClick() {
    searchBy(m_InputSearchpacking, u"packing"_s);
}
void PnlSearchStock::onbtnStockcolourSearchClick() {
    searchBy(m_InputSearchcolour, u"colour"_s);
}
void PnlSearchStock::onbtnStocklevelSearchClick() {
    searchBy(m_InputSearchlevel, u"level"_s);
}
void PnlSearchStock::onbtnStockbandSearchClick() {
    searchBy(m_InputSearchband, u"band"_s);
}

// The kind is one of the strings that onsaveSelectType compares with, so a new kind needs an entry
// there as well.
void PnlSearchStock::openPickList(const QString& kind) {
    SolkMain::Get().PanelSelectType->show();
    SelectTypeDSMgr::Get().GetTypeClick(kind);
}

void PnlSearchStock::onbtnListtypeClick() {
    openPickList(u"type"_s);
}
void PnlSearchStock::onbtnListpackingClick() {
    openPickList(u"packing"_s);
}
void PnlSearchStock::onbtnListcolourClick() {
    openPickList(u"colour"_s);
}
void PnlSearchStock::onbtnListlevelClick() {
    openPickList(u"level"_s);
}
void PnlSearchStock::onbtnListbandClick() {
    openPickList(u"band"_s);
}

// Copies the picked text into the input of the kind last chosen; with "colour" and "Red",
// m_InputSearchcolour gets "Red". No search starts here: that waits for the field's own search
// button. A kind without an entry changes nothing.
void PnlSearchStock::onsaveSelectType() {
    const QList<std::pair<QString, InputField*>> targets = {{u"type"_s, m_InputSearchtype},
                                                            {u"band"_s, m_InputSearchband},
                                                            {u"level"_s, m_InputSearchlevel},
                                                            {u"colour"_s, m_InputSearchcolour},
                                                            {u"packing"_s, m_InputSearchpacking}};
    for (const auto& [kind, input] : targets) {
        if (Consts::CurrentSelectType == kind)
            input->setText(Consts::ResultTypeStr);
    }
}

// Typed text is dropped on quitting, whereas a search whose connection check fails keeps it.
void PnlSearchStock::onQuitClick() {
    emptyInputs();
    SolkMain::Get().PanelStockSearch->hide();
}
