/*
 * Declares the panel that searches stock by one field at a time or by barcode. Each text input has
 * a search button, and type, packing, colour, level and band also have a button that opens a pick
 * list. Picked values land in the inputs through onsaveSelectType and are searched for by a
 * separate tap.
 */
#pragma once

#include "core/Registry.h"
#include "ui/Controls.h"

#include <QList>
#include <QObject>

// The stock search panel: part of one field typed, the matches shown in the catalogue.
class PnlSearchStock : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(PnlSearchStock)
    SOLK_CONTROL(Label, m_TxtTitle)
    SOLK_CONTROL(Label, m_TxtHint)
    SOLK_CONTROL(Button, m_BtnQuit)

    SOLK_CONTROL(InputField, m_InputSearchno)
    SOLK_CONTROL(InputField, m_InputSearchname)
    SOLK_CONTROL(InputField, m_InputSearchtype)
    SOLK_CONTROL(InputField, m_InputSearchpacking)
    SOLK_CONTROL(InputField, m_InputSearchcolour)
    SOLK_CONTROL(InputField, m_InputSearchlevel)
    SOLK_CONTROL(InputField, m_InputSearchband)

    SOLK_CONTROL(Label, m_LaSearchno)
    SOLK_CONTROL(Label, m_LaSearchname)
    SOLK_CONTROL(Label, m_LaSearchtype)
    SOLK_CONTROL(Label, m_LaSearchpacking)
    SOLK_CONTROL(Label, m_LaSearchcolour)
    SOLK_CONTROL(Label, m_LaSearchlevel)
    SOLK_CONTROL(Label, m_LaSearchband)

    SOLK_CONTROL(Button, m_BtnSearchno)
    SOLK_CONTROL(Button, m_BtnSearchname)
    SOLK_CONTROL(Button, m_BtnSearchtype)
    SOLK_CONTROL(Button, m_BtnSearchpacking)
    SOLK_CONTROL(Button, m_BtnSearchcolour)
    SOLK_CONTROL(Button, m_BtnSearchlevel)
    SOLK_CONTROL(Button, m_BtnSearchband)

    SOLK_CONTROL(Button, m_BtnListtype)
    SOLK_CONTROL(Button, m_BtnListpacking)
    SOLK_CONTROL(Button, m_BtnListcolour)
    SOLK_CONTROL(Button, m_BtnListlevel)
    SOLK_CONTROL(Button, m_BtnListband)
    // Finds the item of a barcode photographed with the camera.
    SOLK_CONTROL(Button, m_BtnScan)

public:
    PnlSearchStock();

    // Call it on opening the panel: it clears the inputs, sets the modes and queues the focus.
    void Init();
    void onbtnStockSearchClick();
    void onbtnStocknameSearchClick();
    void onbtnStocktypeSearchClick();
    void onbtnStockpackingSearchClick();
    void onbtnStockcolourSearchClick();
    void onbtnStocklevelSearchClick();
    void onbtnStockbandSearchClick();
    void onbtnListtypeClick();
    void onbtnListpackingClick();
    void onbtnListcolourClick();
    void onbtnListlevelClick();
    void onbtnListbandClick();
    // Searches by the barcode read from the photo, without filling an input.
    void onbtnScanClick();
    // A value taken from the pick list.
    void onsaveSelectType();
    void onQuitClick();
    // The next salesman starts with empty search inputs.
    void emptyInputs();

private:
    // Clears the input after a successful search; a failed one keeps the text.
    void searchBy(InputField* input, const QString& field);
    void openPickList(const QString& kind);
    // The inputs that emptyInputs clears; a new input belongs here too.
    QList<InputField*> inputs() const;
};
