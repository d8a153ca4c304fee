#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// Printing an invoice: the server's printable page of the first checked invoice of the invoice
// tree, opened in the device's browser.
class InvoicePrint {
public:
    // `isHistory` is "0" from the invoice lists and "1" from the history. Asks the server for a
    // print ticket, then opens the page. "00096" when nothing is checked; nothing is opened when
    // the ticket was not given.
    static bool HTTPPrintInvoice(const QString& isHistory);

    // The page of an invoice, without its ticket: base address, "printinvoice/", the number,
    // vendor, salesman, the history flag, the company path and the language without "zh-".
    // Each part is one path segment (the company path's own "/" kept).
    static QString printAddress(const QString& invno, const QString& isHistory);
    // The page address with "?ticket=" and the ticket.
    static QUrl ticketAddress(const QString& invno, const QString& isHistory,
                              const QString& ticket);
    // The ticket of a "printticket" answer; nothing when the answer holds none.
    static std::optional<QString> readTicket(const QString& answer);
};
