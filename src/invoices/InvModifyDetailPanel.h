#pragma once

#include "core/Records.h"
#include "core/Registry.h"
#include "ui/Controls.h"

#include <QObject>
#include <optional>

// The line editor: quantity, unit price and the two discounts of one invoice or cart line. The
// cart, the item detail and the invoice list open it inside a panel of their own; Save hands the
// values to whichever of them opened it, by work mode.
class InvModifyDetailPanel : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(InvModifyDetailPanel)

    SOLK_CONTROL(InputField, m_InputQty)
    SOLK_CONTROL(InputField, m_InputPrice)
    SOLK_CONTROL(InputField, m_InputDisc)
    SOLK_CONTROL(InputField, m_InputDealerDisc)
    SOLK_CONTROL(Button, m_btnAddQty)
    SOLK_CONTROL(Button, m_btnSubQty)
    SOLK_CONTROL(Button, m_btnAddPrice)
    SOLK_CONTROL(Button, m_btnSubPrice)
    SOLK_CONTROL(Button, m_btnAddDisc)
    SOLK_CONTROL(Button, m_btnSubDisc)
    SOLK_CONTROL(Button, m_btnAddDealerDisc)
    SOLK_CONTROL(Button, m_btnSubDealerDisc)
    SOLK_CONTROL(Button, m_btnSave)
    SOLK_CONTROL(Button, m_btnQuit)
    SOLK_CONTROL(Label, m_TxtTitle)
    SOLK_CONTROL(Label, m_LaQty)
    SOLK_CONTROL(Label, m_LaPrice)
    SOLK_CONTROL(Label, m_LaDisc)
    SOLK_CONTROL(Label, m_LaDealerDisc)

public:
    // The tint of the field that has the focus when the editor opens.
    static constexpr const char* FocusTint = "#ffff3d";

    InvModifyDetailPanel();

    // The line being edited.
    InvDetailInfo mDetail;
    const InvDetailInfo& mDetailData() const { return mDetail; }

    // Shows `host` with the editor in it: the four fields filled from the texts given, the
    // quantity focused and tinted. Quit hides `host`.
    void open(Panel* host, const InvDetailInfo& line, const QString& qty, const QString& price,
              const QString& discount, const QString& dealerdisc);
    Panel* host() const { return m_host; }

    // The four fields as numbers; nothing (and a message shown) when one is not a number.
    struct Values {
        double qty = 0;
        double price = 0;
        double discount = 0;
        double dealerdisc = 0;
    };
    std::optional<Values> readValues() const;

    void onbtnAddQtyClick();
    void onbtnSubQtyClick();
    void onbtnAddPriceClick();
    void onbtnSubPriceClick();
    void onbtnAddDiscClick();
    void onbtnSubDiscClick();
    void onbtnAddDealerDiscClick();
    void onbtnSubDealerDiscClick();
    // Hands the values to the screen that opened the editor (by Consts::wkMode).
    void onbtnSaveClick();
    // Closes the editor without saving; the work mode the opener had is restored.
    void onbtnQuitClick();

    // A field's text as a decimal number; nothing when it is not one.
    static std::optional<double> numberOf(const QString& text);
    // Shows that a field does not hold a number.
    static void refuseNumber();

signals:
    // Save with the editor opened from the invoice list (work mode Wk_InvoiceDetailView).
    void invoiceDetailSaveRequested();

private:
    void step(InputField* field, double by);
    Panel* m_host = nullptr;
};
