// The cart and the invoices.

#include <stdexcept>

#include "common/OrderRules.h"
#include "storage/Storage.h"
#include "storage/StorageRows.h"

namespace solk {

using rows::containsPattern;
using rows::integer;
using rows::real;
using rows::text;

namespace {

// Keeps the cart lines of each salesman and turns them into invoices, then lists, edits, settles,
// deletes and copies those. Each change of several steps runs under m_mutex in one transaction,
// and the helpers without a lock rely on their caller for both. An invoice belongs to a list given
// by its deleted, settled and iscustomer flags, and edits check scope and list before they write.
// Whatever changes lines or charges ends in refreshInvoiceAmount, which keeps invamt in step. The
// column order here is shared by the INSERT and by the positions read in invoiceWhere.
const char* const invoiceColumns =
    "invno, saleman, invdate, arno, arname, address, remark, currency, customerid, discount, "
    "discpct, addcharge, charpct, invamt, iscustomer, deleted, settled, isexpand";

// Shared by the INSERTs and by the loops that read lines by position 0 to 10; the INSERTs put
// vendor in front, which makes twelve values.
const char* const lineColumns =
    "invno, itemno, inno, inname, image, unit, discount, dealerdisc, qty, price, amount";

// Stands in for the last number of a salesman who has no row in number_series yet, and fills the
// other number columns when that row is created.
const std::string zeros = "00000000";

// Settled invoices form one list whatever isCustomer says; unsettled ones are split by it. The
// condition built in invoices() states the same rule in SQL, so the two must change together.
bool inList(const InvoiceHeader& h, const InvoiceList& list) {
    return h.deleted == list.deleted && h.settled == list.settled &&
           (list.settled == 1 || h.isCustomer == list.isCustomer);
}

using Params = std::vector<std::variant<std::string, std::int64_t, double>>;

// One invoice by number, within the scope; the values are those of scopedParams.
std::string scopedInvoice(const InvoiceScope& scope) {
    // An empty saleman means every salesman of the vendor.
    return scope.saleman.empty() ? "vendor = ? AND invno = ?"
                                 : "vendor = ? AND invno = ? AND saleman = ?";
}

// Must add the values in the order of the placeholders in scopedInvoice, with saleman only when
// its clause is there.
Params scopedParams(const InvoiceScope& scope, const std::string& invno) {
    Params params{scope.vendor, invno};
    if (!scope.saleman.empty())
        params.emplace_back(scope.saleman);
    return params;
}

} // namespace

void Storage::putInputLine(const std::string& vendor, const InputLine& l) {
    std::lock_guard lock(m_mutex);
    // A line with the same linekey is replaced, not added twice. Either way it gets the highest
    // seq plus one: with seq 1, 2 and 3 stored, rewriting the first line gives it 4. The subselect
    // has placeholders of its own, which is why vendor and saleman are bound a second time at the
    // end.
    execute("INSERT INTO input_data (vendor, saleman, invno, linekey, line1, line2, currency,"
            " amount, seq) VALUES (?, ?, ?, ?, ?, ?, ?, ?, (SELECT COALESCE(MAX(seq), 0) + 1"
            " FROM input_data WHERE vendor = ? AND saleman = ?))"
            " ON CONFLICT (vendor, saleman, linekey) DO UPDATE SET invno = excluded.invno,"
            " line1 = excluded.line1, line2 = excluded.line2, currency = excluded.currency,"
            " amount = excluded.amount, seq = excluded.seq",
            {vendor, l.saleman, l.invno, l.linekey, l.line1, l.line2, l.currency, l.amount, vendor,
             l.saleman});
}

// The caller holds m_mutex, which lets settleCart read the cart inside its own transaction.
std::vector<InputLine> Storage::inputLinesLocked(const std::string& vendor,
                                                 const std::string& saleman) {
    std::vector<InputLine> lines;
    // The comparison with 'HD' yields 0 for that key and 1 for the others, so the HD line comes
    // first. Sorting by length before text puts "2" ahead of "10". The cells fill InputLine by
    // position, so the SELECT must follow the order of its fields.
    for (const auto& r :
         query("SELECT saleman, invno, linekey, line1, line2, currency, amount FROM input_data"
               " WHERE vendor = ? AND saleman = ? ORDER BY linekey <> 'HD', LENGTH(linekey),"
               " linekey",
               {vendor, saleman}))
        lines.push_back(InputLine{text(r[0]), text(r[1]), text(r[2]), text(r[3]), text(r[4]),
                                  text(r[5]), real(r[6])});
    return lines;
}

std::vector<InputLine> Storage::inputLines(const std::string& vendor, const std::string& saleman) {
    std::lock_guard lock(m_mutex);
    return inputLinesLocked(vendor, saleman);
}

// Returns how many rows went, so 0 tells the caller that there was no such line.
std::size_t Storage::deleteInputLines(const std::string& vendor, const std::string& saleman,
                                      const std::string& linekey) {
    std::lock_guard lock(m_mutex);
    return change("DELETE FROM input_data WHERE vendor = ? AND saleman = ? AND linekey = ?",
                  {vendor, saleman, linekey});
}

void Storage::clearInputLines(const std::string& vendor, const std::string& saleman) {
    std::lock_guard lock(m_mutex);
    execute("DELETE FROM input_data WHERE vendor = ? AND saleman = ?", {vendor, saleman});
}

// Looks across all salesmen and lists of the vendor, because a number is unique within the vendor;
// soft-deleted invoices still hold theirs.
bool Storage::invoiceNumberTaken(const std::string& vendor, const std::string& invno) {
    return !query("SELECT 1 FROM invoices WHERE vendor = ? AND invno = ?", {vendor, invno}).empty();
}

// Returns the wished number if it is free, otherwise the first free one that follows it. An empty
// wish is never returned but moved on first. The caller must insert the invoice in the same
// transaction, since nothing reserves the number.
std::string Storage::freeInvoiceNumber(const std::string& vendor, std::string wished) {
    for (int tries = 0; tries < 100000; ++tries) {
        if (!wished.empty() && !invoiceNumberTaken(vendor, wished))
            return wished;
        std::string next = nextNumber(wished);
        // A number without digits would never move on.
        wished = next == wished ? wished + "1" : next;
    }
    // Ends the search after 100000 candidates, so that a long run of taken numbers cannot keep the
    // lock for good.
    throw std::runtime_error("no free invoice number");
}

// Remembers the last number used by a salesman, from which the next cart or copy goes on. The
// series only moves up: an invoice written under a number that is not above the stored one leaves
// it alone, so later numbers do not fall back.
void Storage::advanceNumberSeries(const std::string& vendor, const std::string& saleman,
                                  const std::string& used) {
    auto rows = query("SELECT saleinvoiceno FROM number_series WHERE vendor = ? AND saleman = ?",
                      {vendor, saleman});
    if (rows.empty())
        execute("INSERT INTO number_series (vendor, saleman, saleinvoiceno, vendorinvoiceno,"
                " quotationno, saleorderno, purchaseorderno) VALUES (?, ?, ?, ?, ?, ?, ?)",
                {vendor, saleman, used, zeros, zeros, zeros, zeros});
    else if (numberAbove(used, text(rows[0][0])))
        execute("UPDATE number_series SET saleinvoiceno = ? WHERE vendor = ? AND saleman = ?",
                {used, vendor, saleman});
}

// Needs a number already known to be free and an open transaction. The invno and amount of the
// lines and the invamt of the header are ignored: lines get the header's number, and the amounts
// are worked out here.
void Storage::insertInvoice(const std::string& vendor, const InvoiceHeader& h,
                            const std::vector<InvoiceLine>& lines) {
    // invamt starts as 0.0 because the total can be worked out only once the lines are stored; the
    // last call of this method fills it in.
    execute(std::string("INSERT INTO invoices (vendor, ") + invoiceColumns +
                ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {vendor, h.invno, h.saleman, h.invdate, h.arno, h.arname, h.address, h.remark,
             h.currency, h.customerid, h.discount, h.discpct, h.addcharge, h.charpct, 0.0,
             static_cast<std::int64_t>(h.isCustomer), static_cast<std::int64_t>(h.deleted),
             static_cast<std::int64_t>(h.settled), static_cast<std::int64_t>(h.isExpand ? 1 : 0)});
    for (const InvoiceLine& l : lines)
        execute(std::string("INSERT INTO invoice_lines (vendor, ") + lineColumns +
                    ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {vendor, h.invno, l.itemno, l.inno, l.inname, l.image, l.unit, l.discount,
                 l.dealerdisc, l.qty, l.price,
                 lineAmount(l.price, l.qty, l.dealerdisc, l.discount)});
    refreshInvoiceAmount(vendor, h.invno);
}

// Works out invamt again from the stored lines and the four charge fields of the header. It must
// run after any write to either, in the same transaction, or lists and monthSales would show an
// old total.
void Storage::refreshInvoiceAmount(const std::string& vendor, const std::string& invno) {
    double sum = 0;
    // The amounts are added one by one through addAmount, not with SQL SUM, so that this total
    // follows the same arithmetic as invoiceCount and monthSales.
    for (const auto& r : query("SELECT amount FROM invoice_lines WHERE vendor = ? AND invno = ?"
                               " ORDER BY itemno",
                               {vendor, invno}))
        sum = addAmount(sum, real(r[0]));
    auto h = query("SELECT discount, discpct, addcharge, charpct FROM invoices"
                   " WHERE vendor = ? AND invno = ?",
                   {vendor, invno});
    if (h.empty())
        return;
    execute("UPDATE invoices SET invamt = ? WHERE vendor = ? AND invno = ?",
            {invoiceTotal(sum, real(h[0][0]), real(h[0][1]), real(h[0][2]), real(h[0][3])), vendor,
             invno});
}

// Turns the cart into an invoice once. The flag in the result is true for a new invoice and false
// when the same cart had already become one. The cart lines stay in place, so a repeated call sees
// the same cart and has to be recognised by its digest.
SettledCart
Storage::settleCart(const std::string& vendor, const std::string& saleman,
                    const std::function<NewInvoice(const std::vector<InputLine>&)>& build) {
    std::lock_guard lock(m_mutex);
    return inTransaction([&] {
        // build runs with the lock held and the transaction open, so it should work from the lines
        // it is given and not call back into the storage.
        NewInvoice made = build(inputLinesLocked(vendor, saleman));
        // cart_invoices keeps only the latest digest of each salesman: after carts A and B,
        // settling A again makes a new invoice. The join drops a digest whose invoice has been
        // removed for good, so that cart can be settled anew; a soft-deleted invoice still counts.
        auto last = query("SELECT c.invno FROM cart_invoices c JOIN invoices i"
                          " ON i.vendor = c.vendor AND i.invno = c.invno"
                          " WHERE c.vendor = ? AND c.saleman = ? AND c.digest = ?",
                          {vendor, saleman, made.cartDigest});
        if (!last.empty())
            return SettledCart{text(last[0][0]), false};

        std::string wished = made.header.invno;
        // A number given in the header wins over the salesman's series. Either is only a wish, as
        // another salesman may already hold it.
        if (wished.empty()) {
            auto series =
                query("SELECT saleinvoiceno FROM number_series WHERE vendor = ? AND saleman = ?",
                      {vendor, saleman});
            wished = nextNumber(series.empty() ? zeros : text(series[0][0]));
        }
        made.header.invno = freeInvoiceNumber(vendor, wished);
        made.header.saleman = saleman;
        // Fills in the customer's record id from the number in arno. If no such customer is
        // stored, customerid stays empty and the invoice is still made.
        if (made.header.customerid.empty() && !made.header.arno.empty())
            for (const auto& r : query("SELECT customerid FROM customers WHERE vendor = ?"
                                       " AND number = ?",
                                       {vendor, made.header.arno}))
                made.header.customerid = text(r[0]);
        insertInvoice(vendor, made.header, made.lines);
        // Uses the number really given, which may lie beyond the wished one; otherwise the next
        // cart would step through the same taken numbers again.
        advanceNumberSeries(vendor, saleman, made.header.invno);
        // Replaces the salesman's earlier digest, in the same transaction as the invoice, so that
        // neither is stored without the other.
        execute("INSERT INTO cart_invoices (vendor, saleman, digest, invno) VALUES (?, ?, ?, ?)"
                " ON CONFLICT (vendor, saleman) DO UPDATE SET digest = excluded.digest,"
                " invno = excluded.invno",
                {vendor, saleman, made.cartDigest, made.header.invno});
        return SettledCart{made.header.invno, true};
    });
}

// Newest date first, then highest number; both are compared as text. As with customerWhere, the
// condition must be fixed SQL matching params, and the caller holds the lock.
std::vector<InvoiceHeader> Storage::invoiceWhere(const std::string& condition,
                                                 const std::vector<Param>& params) {
    std::vector<InvoiceHeader> result;
    for (const auto& r : query(std::string("SELECT ") + invoiceColumns + " FROM invoices WHERE " +
                                   condition + " ORDER BY invdate DESC, invno DESC",
                               params)) {
        InvoiceHeader h;
        h.invno = text(r[0]);
        h.saleman = text(r[1]);
        h.invdate = text(r[2]);
        h.arno = text(r[3]);
        h.arname = text(r[4]);
        h.address = text(r[5]);
        h.remark = text(r[6]);
        h.currency = text(r[7]);
        h.customerid = text(r[8]);
        h.discount = real(r[9]);
        h.discpct = real(r[10]);
        h.addcharge = real(r[11]);
        h.charpct = real(r[12]);
        h.invamt = real(r[13]);
        h.isCustomer = static_cast<int>(integer(r[14]));
        h.deleted = static_cast<int>(integer(r[15]));
        h.settled = static_cast<int>(integer(r[16]));
        h.isExpand = integer(r[17]) != 0;
        result.push_back(std::move(h));
    }
    return result;
}

// A null list accepts the invoice whatever its flags. Missing, outside the scope and on another
// list all give nullopt, so callers cannot tell these apart.
std::optional<InvoiceHeader> Storage::invoiceInList(const InvoiceScope& scope,
                                                    const std::string& invno,
                                                    const InvoiceList* list) {
    auto found = invoiceWhere(scopedInvoice(scope), scopedParams(scope, invno));
    if (found.empty() || (list && !inList(found.front(), *list)))
        return std::nullopt;
    return std::move(found.front());
}

std::vector<InvoiceHeader> Storage::invoices(const InvoiceScope& scope, const InvoiceQuery& q) {
    // Each piece added to the condition must add its values to params at the same moment, since
    // the placeholders are bound by position.
    std::string condition = "vendor = ?";
    std::vector<Param> params{scope.vendor};
    if (!scope.saleman.empty()) {
        condition += " AND saleman = ?";
        params.emplace_back(scope.saleman);
    }
    condition += " AND deleted = ? AND settled = ? AND (settled = 1 OR iscustomer = ?)";
    params.emplace_back(static_cast<std::int64_t>(q.list.deleted));
    params.emplace_back(static_cast<std::int64_t>(q.list.settled));
    params.emplace_back(static_cast<std::int64_t>(q.list.isCustomer));
    // Dates are compared as text, so the bound is inclusive and holds only for a date format that
    // sorts in order of time.
    if (!q.fromDate.empty()) {
        condition += " AND invdate >= ?";
        params.emplace_back(q.fromDate);
    }
    if (!q.text.empty()) {
        switch (q.match) {
        case InvoiceMatch::None:
            break;
        case InvoiceMatch::Date:
            condition += " AND invdate LIKE ? ESCAPE '\\'";
            params.emplace_back(containsPattern(q.text));
            break;
        case InvoiceMatch::Number:
            condition += " AND invno LIKE ? ESCAPE '\\'";
            params.emplace_back(containsPattern(q.text));
            break;
        case InvoiceMatch::Customer:
            // Names are kept as the application sends them, with "/" as "$2F" and so on.
            condition += " AND (arname LIKE ? ESCAPE '\\' OR arname LIKE ? ESCAPE '\\')";
            params.emplace_back(containsPattern(q.text));
            params.emplace_back(containsPattern(storedName(q.text)));
            break;
        }
    }
    // The lock is taken only here because the steps above touch nothing but the arguments.
    std::lock_guard lock(m_mutex);
    return invoiceWhere(condition, params);
}

std::optional<InvoiceHeader> Storage::invoice(const InvoiceScope& scope, const std::string& invno) {
    std::lock_guard lock(m_mutex);
    return invoiceInList(scope, invno, nullptr);
}

std::vector<InvoiceLine> Storage::invoiceLines(const InvoiceScope& scope,
                                               const std::string& invno) {
    std::lock_guard lock(m_mutex);
    std::vector<InvoiceLine> lines;
    // The lines are looked up by vendor and number alone, so the salesman in the scope has to be
    // checked on the header first. An invoice out of scope gives the same empty result as one
    // without lines.
    if (!invoiceInList(scope, invno, nullptr))
        return lines;
    for (const auto& r :
         query(std::string("SELECT ") + lineColumns +
                   " FROM invoice_lines WHERE vendor = ? AND invno = ? ORDER BY itemno",
               {scope.vendor, invno})) {
        InvoiceLine l;
        l.invno = text(r[0]);
        l.itemno = integer(r[1]);
        l.inno = text(r[2]);
        l.inname = text(r[3]);
        l.image = text(r[4]);
        l.unit = text(r[5]);
        l.discount = real(r[6]);
        l.dealerdisc = real(r[7]);
        l.qty = real(r[8]);
        l.price = real(r[9]);
        l.amount = real(r[10]);
        lines.push_back(std::move(l));
    }
    return lines;
}

// Takes no lock of its own, as invoiceLines does that. The amount is the sum of the lines before
// the charges of the header, so it can differ from invamt; lastItem is the highest item number,
// not the count: items 1, 4 and 7 give 7.
InvoiceCount Storage::invoiceCount(const InvoiceScope& scope, const std::string& invno) {
    InvoiceCount count;
    for (const InvoiceLine& l : invoiceLines(scope, invno)) {
        count.lastItem = std::max(count.lastItem, l.itemno);
        count.amount = addAmount(count.amount, l.amount);
    }
    return count;
}

// Takes the number as given: if it is taken the call fails instead of looking for a free one, and
// the salesman's number series is not moved.
bool Storage::addInvoice(const std::string& vendor, const InvoiceHeader& header,
                         const std::vector<InvoiceLine>& lines) {
    std::lock_guard lock(m_mutex);
    return inTransaction([&] {
        if (invoiceNumberTaken(vendor, header.invno))
            return false;
        insertInvoice(vendor, header, lines);
        return true;
    });
}

bool Storage::saveInvoiceHeader(const InvoiceScope& scope, const InvoiceList& list,
                                const InvoiceHeader& h) {
    std::lock_guard lock(m_mutex);
    return inTransaction([&] {
        // The list is left out of this lookup, so that an invoice standing on another list is
        // found and refused below and not treated as new.
        auto existing = invoiceInList(scope, h.invno, nullptr);
        if (!existing) {
            // Out of scope is not the same as free: another salesman of the vendor may hold this
            // number.
            if (invoiceNumberTaken(scope.vendor, h.invno))
                return false;
            // A new header starts on the list it was saved from, whatever flags came with it.
            InvoiceHeader fresh = h;
            fresh.deleted = list.deleted;
            fresh.settled = list.settled;
            fresh.isCustomer = list.isCustomer;
            insertInvoice(scope.vendor, fresh, {});
            return true;
        }
        if (!inList(*existing, list))
            return false;
        // An empty date or address keeps the stored one, which is why each is bound twice, once
        // for the test and once as the value. The other fields listed are overwritten even when
        // empty; salesman, customerid and the flags stay as they are.
        execute("UPDATE invoices SET invdate = CASE WHEN ? = '' THEN invdate ELSE ? END,"
                " arno = ?, arname = ?, address = CASE WHEN ? = '' THEN address ELSE ? END,"
                " discount = ?, discpct = ?, addcharge = ?, charpct = ?, remark = ?, currency = ?"
                " WHERE vendor = ? AND invno = ?",
                {h.invdate, h.invdate, h.arno, h.arname, h.address, h.address, h.discount,
                 h.discpct, h.addcharge, h.charpct, h.remark, h.currency, scope.vendor, h.invno});
        // The discount and charge fields may have changed, and the total depends on them even when
        // no line did.
        refreshInvoiceAmount(scope.vendor, h.invno);
        return true;
    });
}

bool Storage::saveInvoiceLine(const InvoiceScope& scope, const InvoiceList& list,
                              const InvoiceLine& l, bool append) {
    std::lock_guard lock(m_mutex);
    return inTransaction([&] {
        if (!invoiceInList(scope, l.invno, &list))
            return false;
        std::int64_t itemno = l.itemno;
        // An appended line must not replace another one. With items 1, 2 and 5 stored, appending
        // as 3 keeps 3, while appending as 2 or 0 gives 6. Without append the number is used as it
        // is.
        if (append) {
            auto rows = query("SELECT COALESCE(MAX(itemno), 0), SUM(itemno = ?) FROM invoice_lines"
                              " WHERE vendor = ? AND invno = ?",
                              {itemno, scope.vendor, l.invno});
            if (itemno < 1 || integer(rows[0][1]) > 0)
                itemno = integer(rows[0][0]) + 1;
        }
        // One statement both adds and replaces: an item number already on the invoice has its
        // contents overwritten. The amount is worked out from price, quantity and discounts, not
        // taken from l.
        execute(std::string("INSERT INTO invoice_lines (vendor, ") + lineColumns +
                    ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
                    " ON CONFLICT (vendor, invno, itemno) DO UPDATE SET inno = excluded.inno,"
                    " inname = excluded.inname, image = excluded.image, unit = excluded.unit,"
                    " discount = excluded.discount, dealerdisc = excluded.dealerdisc,"
                    " qty = excluded.qty, price = excluded.price, amount = excluded.amount",
                {scope.vendor, l.invno, itemno, l.inno, l.inname, l.image, l.unit, l.discount,
                 l.dealerdisc, l.qty, l.price,
                 lineAmount(l.price, l.qty, l.dealerdisc, l.discount)});
        refreshInvoiceAmount(scope.vendor, l.invno);
        return true;
    });
}

bool Storage::deleteInvoiceLine(const InvoiceScope& scope, const InvoiceList& list,
                                const std::string& invno, std::int64_t itemno) {
    std::lock_guard lock(m_mutex);
    return inTransaction([&] {
        if (!invoiceInList(scope, invno, &list))
            return false;
        // Nothing deleted means that the item does not exist, so the total need not be worked out
        // again. The remaining items keep their numbers; rearrangeInvoice closes the gap.
        if (change("DELETE FROM invoice_lines WHERE vendor = ? AND invno = ? AND itemno = ?",
                   {scope.vendor, invno, itemno}) == 0)
            return false;
        refreshInvoiceAmount(scope.vendor, invno);
        return true;
    });
}

// Renumbers the lines from 1 without gaps and keeps their order. Amounts do not change, so the
// total is not refreshed.
bool Storage::rearrangeInvoice(const InvoiceScope& scope, const std::string& invno) {
    std::lock_guard lock(m_mutex);
    return inTransaction([&] {
        if (!invoiceInList(scope, invno, nullptr))
            return false;
        // Ascending, each line takes a number no line holds any more.
        std::int64_t next = 1;
        // Items 2, 5 and 9 become 1, 2 and 3 in that order. Going downwards, 9 would become 3 and
        // 5 become 2 while the old 2 still held that number.
        for (const auto& r : query("SELECT itemno FROM invoice_lines WHERE vendor = ? AND invno = ?"
                                   " ORDER BY itemno",
                                   {scope.vendor, invno})) {
            if (integer(r[0]) != next)
                execute("UPDATE invoice_lines SET itemno = ? WHERE vendor = ? AND invno = ?"
                        " AND itemno = ?",
                        {next, scope.vendor, invno, integer(r[0])});
            ++next;
        }
        return true;
    });
}

bool Storage::settleInvoice(const InvoiceScope& scope, const InvoiceList& list,
                            const std::string& invno) {
    // Only an open invoice can be settled, so a request from the deleted or settled list ends
    // before the database is touched.
    if (list.deleted || list.settled)
        return false;
    auto params = scopedParams(scope, invno);
    // Goes last, to match the iscustomer placeholder that is appended after the scope.
    params.emplace_back(static_cast<std::int64_t>(list.isCustomer));
    std::lock_guard lock(m_mutex);
    // The conditions and the change are one statement, so no lookup or transaction is needed;
    // settling the same invoice twice gives false the second time.
    return change("UPDATE invoices SET settled = 1 WHERE " + scopedInvoice(scope) +
                      " AND deleted = 0 AND settled = 0 AND iscustomer = ?",
                  params) == 1;
}

// iscustomer is untouched by settling and unsettling, so the invoice returns to the open list it
// came from.
bool Storage::unsettleInvoice(const InvoiceScope& scope, const std::string& invno) {
    std::lock_guard lock(m_mutex);
    return change("UPDATE invoices SET settled = 0 WHERE " + scopedInvoice(scope) +
                      " AND deleted = 0 AND settled = 1",
                  scopedParams(scope, invno)) == 1;
}

// Hides the invoice but keeps its row, lines and number. A settled one is refused and has to be
// unsettled first.
bool Storage::softDeleteInvoice(const InvoiceScope& scope, const std::string& invno) {
    std::lock_guard lock(m_mutex);
    return change("UPDATE invoices SET deleted = 1 WHERE " + scopedInvoice(scope) +
                      " AND deleted = 0 AND settled = 0",
                  scopedParams(scope, invno)) == 1;
}

// Clears only the deleted flag; settled and iscustomer decide which list the invoice comes back
// to.
bool Storage::restoreInvoice(const InvoiceScope& scope, const std::string& invno) {
    std::lock_guard lock(m_mutex);
    return change("UPDATE invoices SET deleted = 0 WHERE " + scopedInvoice(scope) +
                      " AND deleted = 1",
                  scopedParams(scope, invno)) == 1;
}

bool Storage::deleteInvoice(const InvoiceScope& scope, const InvoiceList& list,
                            const std::string& invno) {
    std::lock_guard lock(m_mutex);
    return inTransaction([&] {
        if (!invoiceInList(scope, invno, &list))
            return false;
        // Removes the invoice for good, which also frees its number. The lines are deleted by
        // number alone, which is sound only after the scope check on the header above.
        execute("DELETE FROM invoice_lines WHERE vendor = ? AND invno = ?", {scope.vendor, invno});
        execute("DELETE FROM invoices WHERE vendor = ? AND invno = ?", {scope.vendor, invno});
        return true;
    });
}

bool Storage::setInvoiceExpand(const InvoiceScope& scope, const std::string& invno, bool expand) {
    auto params = scopedParams(scope, invno);
    // The flag goes to the front because its placeholder, in SET, comes before those of the scope.
    params.insert(params.begin(), static_cast<std::int64_t>(expand ? 1 : 0));
    std::lock_guard lock(m_mutex);
    return change("UPDATE invoices SET isexpand = ? WHERE " + scopedInvoice(scope), params) == 1;
}

// Makes a new open invoice from a settled one and returns its number, or nullopt if the source is
// not found in that list. The source stays as it was. The number comes from the series of saleman,
// who need not be the salesman of the source.
std::optional<std::string> Storage::copyInvoice(const InvoiceScope& scope, const std::string& invno,
                                                const std::string& saleman,
                                                const std::string& today) {
    std::lock_guard lock(m_mutex);
    return inTransaction([&]() -> std::optional<std::string> {
        const InvoiceList history{0, 1, 0};
        auto source = invoiceInList(scope, invno, &history);
        if (!source)
            return std::nullopt;
        std::vector<InvoiceLine> lines;
        for (const auto& r :
             query(std::string("SELECT ") + lineColumns +
                       " FROM invoice_lines WHERE vendor = ? AND invno = ? ORDER BY itemno",
                   {scope.vendor, invno})) {
            // The number and amount of the line are left unset, because insertInvoice gives it the
            // new invoice's number and works out the amount. Item numbers are kept, gaps included.
            InvoiceLine l;
            l.itemno = integer(r[1]);
            l.inno = text(r[2]);
            l.inname = text(r[3]);
            l.image = text(r[4]);
            l.unit = text(r[5]);
            l.discount = real(r[6]);
            l.dealerdisc = real(r[7]);
            l.qty = real(r[8]);
            l.price = real(r[9]);
            lines.push_back(std::move(l));
        }
        auto series =
            query("SELECT saleinvoiceno FROM number_series WHERE vendor = ? AND saleman = ?",
                  {scope.vendor, saleman});
        // Customer, address, remark, currency and charges carry over from the source; number,
        // salesman, date and flags are set anew below.
        InvoiceHeader copy = *source;
        copy.invno = freeInvoiceNumber(scope.vendor,
                                       nextNumber(series.empty() ? zeros : text(series[0][0])));
        copy.saleman = saleman;
        copy.invdate = today;
        copy.isCustomer = 0;
        copy.deleted = 0;
        copy.settled = 0;
        copy.isExpand = true;
        insertInvoice(scope.vendor, copy, lines);
        advanceNumberSeries(scope.vendor, saleman, copy.invno);
        return copy.invno;
    });
}

double Storage::monthSales(const std::string& vendor, const std::string& saleman,
                           const std::string& month) {
    std::lock_guard lock(m_mutex);
    double sum = 0;
    // Counts open and settled invoices alike, but not deleted ones. substr(1) cuts the leading
    // wildcard off the pattern, so the date must begin with the month; the same text further on in
    // a date does not count.
    for (const auto& r : query("SELECT invamt FROM invoices WHERE vendor = ? AND saleman = ?"
                               " AND deleted = 0 AND invdate LIKE ? ESCAPE '\\'"
                               " ORDER BY invdate, invno",
                               {vendor, saleman, containsPattern(month).substr(1)}))
        sum = addAmount(sum, real(r[0]));
    return sum;
}

std::string Storage::keepSetting(const std::string& name, const std::string& value) {
    std::lock_guard lock(m_mutex);
    // An existing value is left alone, and the SELECT then returns what is stored: with "a"
    // stored, a call with "b" returns "a". The row is there after this statement in either case,
    // which the direct access to the first cell relies on.
    execute("INSERT OR IGNORE INTO server_settings (name, value) VALUES (?, ?)", {name, value});
    return text(query("SELECT value FROM server_settings WHERE name = ?", {name})[0][0]);
}

} // namespace solk
