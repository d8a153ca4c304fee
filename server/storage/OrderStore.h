#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "storage/Database.h"
#include "storage/Records.h"

namespace solk {

// The salesmen's carts and the vendors' invoices. Amounts follow the money rules: a line's amount
// and an invoice's total are worked out again whenever a line or a header changes.
class OrderStore {
public:
    explicit OrderStore(Database& db) : m_db(db) {}

    // The cart. A line replaces the salesman's line of the same key, whatever invoice number
    // either carries.
    void putInputLine(const std::string& vendor, const InputLine& line);
    // The header line first, then the item lines by item number.
    std::vector<InputLine> inputLines(const std::string& vendor, const std::string& saleman);
    std::size_t deleteInputLines(const std::string& vendor, const std::string& saleman,
                                 const std::string& linekey);
    void clearInputLines(const std::string& vendor, const std::string& saleman);
    // Makes one invoice of the salesman's cart in one transaction. `build` turns the cart into
    // the invoice and may throw to refuse it. The number wished for is taken when free, else the
    // next free one; the salesman's number series follows. A cart already made into an invoice
    // that still exists gives that invoice's number and nothing else. The invoice takes the record
    // id of its customer only from the customers fixed to `fixsalemen` (any, when it is empty).
    // With a `settlekey`, the first call under the key settles the cart as above and keeps the
    // key with the invoice's number; every later call with it answers that number.
    SettledCart settleCart(const std::string& vendor, const std::string& saleman,
                           const std::string& fixsalemen,
                           const std::function<NewInvoice(const std::vector<InputLine>&)>& build,
                           const std::string& settlekey = {});
    // The invoice made under a settle key, if any.
    std::optional<std::string> settledByKey(const std::string& vendor, const std::string& saleman,
                                            const std::string& settlekey);

    // Invoices, newest first.
    std::vector<InvoiceHeader> invoices(const InvoiceScope& scope, const InvoiceQuery& query);
    std::optional<InvoiceHeader> invoice(const InvoiceScope& scope, const std::string& invno);
    std::vector<InvoiceLine> invoiceLines(const InvoiceScope& scope, const std::string& invno);
    // The invoices of those numbers that the scope reaches, in the order asked, each with its
    // lines by item number; numbers it does not reach are left out.
    std::vector<InvoiceWithLines> invoicesWithLines(const InvoiceScope& scope,
                                                    const std::vector<std::string>& invnos);
    InvoiceCount invoiceCount(const InvoiceScope& scope, const std::string& invno);
    // Adds the invoice with its lines when its number is free; for the seed.
    bool addInvoice(const std::string& vendor, const InvoiceHeader& header,
                    const std::vector<InvoiceLine>& lines);

    // The changes below apply only to an invoice in the scope, and where a list is given, only
    // while the invoice is in that list; false otherwise.
    // Updates the header, keeping the stored address when none is sent and the stored date when
    // none is sent; a free number makes a new invoice of `header.saleman`.
    bool saveInvoiceHeader(const InvoiceScope& scope, const InvoiceList& list,
                           const InvoiceHeader& header);
    // Writes the line of that item number; `append` puts it after the last line when the number
    // is taken.
    bool saveInvoiceLine(const InvoiceScope& scope, const InvoiceList& list,
                         const InvoiceLine& line, bool append);
    bool deleteInvoiceLine(const InvoiceScope& scope, const InvoiceList& list,
                           const std::string& invno, std::int64_t itemno);
    // Numbers the lines 1, 2, 3 … in their order.
    bool rearrangeInvoice(const InvoiceScope& scope, const std::string& invno);
    bool settleInvoice(const InvoiceScope& scope, const InvoiceList& list,
                       const std::string& invno);
    bool unsettleInvoice(const InvoiceScope& scope, const std::string& invno);
    bool softDeleteInvoice(const InvoiceScope& scope, const std::string& invno);
    bool restoreInvoice(const InvoiceScope& scope, const std::string& invno);
    bool deleteInvoice(const InvoiceScope& scope, const InvoiceList& list,
                       const std::string& invno);
    bool setInvoiceExpand(const InvoiceScope& scope, const std::string& invno, bool expand);
    // A new open invoice of `saleman` with the settled invoice's customer, amounts and lines,
    // numbered after his number series; its number, or none when there is no such invoice.
    std::optional<std::string> copyInvoice(const InvoiceScope& scope, const std::string& invno,
                                           const std::string& saleman, const std::string& today);
    // The salesman's invoices not deleted, dated in the month (YYYY-MM).
    double monthSales(const std::string& vendor, const std::string& saleman,
                      const std::string& month);

private:
    std::vector<InputLine> inputLinesLocked(const std::string& vendor, const std::string& saleman);
    std::optional<std::string> settledByKeyLocked(const std::string& vendor,
                                                  const std::string& saleman,
                                                  const std::string& settlekey);
    std::vector<InvoiceHeader> invoiceWhere(const std::string& condition,
                                            const Database::Values& values);
    std::vector<InvoiceLine> linesOf(const std::string& vendor, const std::string& invno);
    // As invoiceWhere, on a reading connection; the lock must not be held.
    std::vector<InvoiceHeader> readInvoices(const std::string& condition,
                                            const Database::Values& values);
    std::optional<InvoiceHeader> invoiceInList(const InvoiceScope& scope, const std::string& invno,
                                               const InvoiceList* list);
    bool invoiceNumberTaken(const std::string& vendor, const std::string& invno);
    std::string freeInvoiceNumber(const std::string& vendor, std::string wished);
    // The number after the salesman's stored sales invoice number.
    std::string nextSeriesNumber(const std::string& vendor, const std::string& saleman);
    void advanceNumberSeries(const std::string& vendor, const std::string& saleman,
                             const std::string& used);
    void insertInvoice(const std::string& vendor, const InvoiceHeader& header,
                       const std::vector<InvoiceLine>& lines);
    void refreshInvoiceAmount(const std::string& vendor, const std::string& invno);

    Database& m_db;
};

} // namespace solk
