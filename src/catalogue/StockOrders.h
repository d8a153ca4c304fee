#pragma once

#include "core/Records.h"

#include <QString>

class Panel;

// What the item detail asks of the orders it adds to. The catalogue sits below the invoices, so
// the detail reaches the cart, the invoice store and the line editor only through here; the
// application shell connects them.
class StockOrders {
public:
    // The line editor's four fields as typed.
    struct LineTexts {
        QString qty;
        QString price;
        QString discount;
        QString dealerdisc;
    };

    virtual ~StockOrders() = default;
    // The cart's line count and amount.
    virtual void cartCountAndAmount(int& count, double& amount) = 0;
    // Invoice `invno`'s line count and amount; false when they cannot be read.
    virtual bool invoiceCountAndAmount(int& count, double& amount, const QString& invno) = 0;
    // Adds a numbered line to the invoice `line.invno`.
    virtual void addInvoiceLine(const InvDetailInfo& line) = 0;
    // Shows the line editor inside `host`, its fields filled with the texts given.
    virtual void editLine(Panel* host, const InvDetailInfo& line, const LineTexts& texts) = 0;
    virtual LineTexts editedLine() const = 0;
    // Shows that a field does not hold a number.
    virtual void refuseNumber() = 0;
};
