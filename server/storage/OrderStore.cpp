/*
 * Stores carts, invoices with their lines, and invoice number series as SQL rows kept apart by
 * vendor and, where one is named, by saleman. A cart's input lines become an invoice in one
 * transaction: a free number is picked, header and lines are inserted, the stored total is derived
 * from the stored lines, and the number series moves up. Edits to headers or lines end in that
 * same recalculation of the total. Writing methods take the database lock first; the helpers for
 * numbers, inserts and totals take none and rely on their caller to hold it. Invoice listings and
 * detail views go through m_db.read without taking the lock here.
 */
#include "storage/OrderStore.h"

#include <map>
#include <stdexcept>

#include "common/OrderRules.h"
#include "storage/SqlText.h"

namespace solk {

using mapping::columnList;
using mapping::overwrites;
using mapping::placeholders;

namespace {

// Stands in for a series that has no row yet, so the first number given out is the one nextNumber
// makes from it. It also fills the other counters when a series row is created.
const std::string zeros = "00000000";

// Settled invoices form one list whatever their isCustomer value: with list.settled at 1, headers
// with isCustomer 0 and 1 both pass. The SQL condition in invoices() states the same rule, so the
// two must change together.
bool inList(const InvoiceHeader& h, const InvoiceList& list) {
    return h.deleted == list.deleted && h.settled == list.settled &&
           (list.settled == 1 || h.isCustomer == list.isCustomer);
}

// One invoice by number, within the scope; the values are those of scopedValues.
std::string scopedInvoice(const InvoiceScope& scope) {
    // An empty saleman widens the scope to the whole vendor. The placeholders stand in the order
    // in which scopedValues fills them, and the third exists under the same test as the third
    // value there.
    return scope.saleman.empty() ? "vendor = ? AND invno = ?"
                                 : "vendor = ? AND invno = ? AND saleman = ?";
}

Database::Values scopedValues(const InvoiceScope& scope, const std::string& invno) {
    Database::Values values{scope.vendor, invno};
    if (!scope.saleman.empty())
        values.emplace_back(scope.saleman);
    return values;
}

// Built once, on the first call, and then shared. The text ends right after the VALUES list so
// that saveInvoiceLine can append its ON CONFLICT clause; insertInvoice uses it bare, where a
// repeated itemno breaks the key instead of replacing a line.
const std::string& insertLineSql() {
    static const std::string sql = "INSERT INTO invoice_lines (vendor, " +
                                   columnList<InvoiceLine>() + ") VALUES (?, " +
                                   placeholders<InvoiceLine>() + ")";
    return sql;
}

} // namespace

// Adds a cart line or overwrites the one with the same linekey. Either way the line gets the
// highest seq of the vendor's carts for that saleman plus one: with seqs 1, 2 and 3 stored,
// writing the first line again gives it 4, so seq tells which line was written last.
void OrderStore::putInputLine(const std::string& vendor, const InputLine& l) {
    auto lock = m_db.lock();
    // Values bind in text order: the vendor, then the record's columns, then vendor and saleman
    // once more for the subquery. Moving seq ahead of the record's columns would shift every later
    // value.
    m_db.write("INSERT INTO input_data (vendor, " + columnList<InputLine>() + ", seq) VALUES (?, " +
                   placeholders<InputLine>() +
                   ", (SELECT COALESCE(MAX(seq), 0) + 1 FROM input_data WHERE vendor = ? AND"
                   " saleman = ?)) ON CONFLICT (vendor, saleman, linekey) DO UPDATE SET " +
                   overwrites<InputLine>({"saleman", "linekey"}) + ", seq = excluded.seq",
               {vendor}, l, {vendor, l.saleman});
}

// The caller must hold the lock; settleCart uses this form because it has already taken it. The
// comparison linekey <> 'HD' yields 0 for 'HD', which puts that line first. Sorting by length
// before text then keeps numeric keys in counting order, with "2" ahead of "10".
std::vector<InputLine> OrderStore::inputLinesLocked(const std::string& vendor,
                                                    const std::string& saleman) {
    return m_db.select<InputLine>("SELECT " + columnList<InputLine>() +
                                      " FROM input_data WHERE vendor = ? AND saleman = ?"
                                      " ORDER BY linekey <> 'HD', LENGTH(linekey), linekey",
                                  {vendor, saleman});
}

std::vector<InputLine> OrderStore::inputLines(const std::string& vendor,
                                              const std::string& saleman) {
    auto lock = m_db.lock();
    return inputLinesLocked(vendor, saleman);
}

// Returns the count reported by execute, so 0 tells the caller that no line had this key.
std::size_t OrderStore::deleteInputLines(const std::string& vendor, const std::string& saleman,
                                         const std::string& linekey) {
    auto lock = m_db.lock();
    return m_db.execute("DELETE FROM input_data WHERE vendor = ? AND saleman = ? AND linekey = ?",
                        {vendor, saleman, linekey});
}

void OrderStore::clearInputLines(const std::string& vendor, const std::string& saleman) {
    auto lock = m_db.lock();
    m_db.execute("DELETE FROM input_data WHERE vendor = ? AND saleman = ?", {vendor, saleman});
}

// Looks at the whole vendor, without regard to saleman, deleted or settled: a number held by a
// soft-deleted invoice or by another saleman still counts as taken.
bool OrderStore::invoiceNumberTaken(const std::string& vendor, const std::string& invno) {
    return m_db
        .selectOne<Poco::Int64>("SELECT 1 FROM invoices WHERE vendor = ? AND invno = ?",
                                {vendor, invno})
        .has_value();
}

// Tries the wished number first and steps on through nextNumber until one is free; with 00000012
// and 00000013 taken, a wish for 00000012 ends at 00000014. An empty wish is never returned, only
// stepped on from. The answer holds only while the caller keeps the lock, since nothing reserves
// the number before the invoice is inserted.
std::string OrderStore::freeInvoiceNumber(const std::string& vendor, std::string wished) {
    for (int tries = 0; tries < 100000; ++tries) {
        if (!wished.empty() && !invoiceNumberTaken(vendor, wished))
            return wished;
        std::string next = nextNumber(wished);
        // A number without digits would never move on.
        wished = next == wished ? wished + "1" : next;
    }
    // Bounds the search, so a long run of taken numbers ends in an exception and not in an endless
    // loop under the lock.
    throw std::runtime_error("no free invoice number");
}

// The stored value is the last number used, so the proposal is its successor. Nothing is written
// here: the series moves only when advanceNumberSeries is told which number was really taken.
std::string OrderStore::nextSeriesNumber(const std::string& vendor, const std::string& saleman) {
    return nextNumber(m_db.selectOne<std::string>("SELECT saleinvoiceno FROM number_series"
                                                  " WHERE vendor = ? AND saleman = ?",
                                                  {vendor, saleman})
                          .value_or(zeros));
}

// Records a used number but lets the series move only upwards. With 00000012 stored, using
// 00000007 by explicit wish leaves 00000012 in place, so the next proposal does not fall back into
// numbers already passed.
void OrderStore::advanceNumberSeries(const std::string& vendor, const std::string& saleman,
                                     const std::string& used) {
    auto stored = m_db.selectOne<std::string>(
        "SELECT saleinvoiceno FROM number_series WHERE vendor = ? AND saleman = ?",
        {vendor, saleman});
    if (!stored)
        m_db.write("INSERT INTO number_series (vendor, " + columnList<NumberSeries>() +
                       ") VALUES (?, " + placeholders<NumberSeries>() + ")",
                   {vendor}, NumberSeries{saleman, used, zeros, zeros, zeros, zeros});
    else if (numberAbove(used, *stored))
        m_db.execute("UPDATE number_series SET saleinvoiceno = ? WHERE vendor = ? AND saleman = ?",
                     {used, vendor, saleman});
}

// Must run inside the caller's lock and transaction, as it makes several dependent writes. Totals
// and line amounts in the arguments are ignored and worked out again, so callers may pass stale
// ones.
void OrderStore::insertInvoice(const std::string& vendor, const InvoiceHeader& header,
                               const std::vector<InvoiceLine>& lines) {
    InvoiceHeader h = header;
    // A placeholder until the lines are stored; refreshInvoiceAmount at the end writes the real
    // total.
    h.invamt = 0;
    m_db.write("INSERT INTO invoices (vendor, " + columnList<InvoiceHeader>() + ") VALUES (?, " +
                   placeholders<InvoiceHeader>() + ")",
               {vendor}, h);
    for (InvoiceLine l : lines) {
        // The header's number wins over the one in the line. copyInvoice depends on this, since it
        // hands over lines that still carry the number of the source invoice.
        l.invno = h.invno;
        l.amount = lineAmount(l.price, l.qty, l.dealerdisc, l.discount);
        m_db.write(insertLineSql(), {vendor}, l);
    }
    refreshInvoiceAmount(vendor, h.invno);
}

// Rebuilds the total from stored rows instead of adjusting the old one, so it has to run after the
// line or header change it should reflect. Lines are added in itemno order through addAmount,
// which keeps the sequence of additions the same on every run. Without lines the sum is 0 and the
// header's discounts and charges are still applied to it.
void OrderStore::refreshInvoiceAmount(const std::string& vendor, const std::string& invno) {
    double sum = 0;
    for (double amount : m_db.select<double>("SELECT amount FROM invoice_lines WHERE vendor = ?"
                                             " AND invno = ? ORDER BY itemno",
                                             {vendor, invno}))
        sum = addAmount(sum, amount);
    auto h = m_db.selectOne<InvoiceHeader>("SELECT " + columnList<InvoiceHeader>() +
                                               " FROM invoices WHERE vendor = ? AND invno = ?",
                                           {vendor, invno});
    if (!h)
        return;
    m_db.execute(
        "UPDATE invoices SET invamt = ? WHERE vendor = ? AND invno = ?",
        {invoiceTotal(sum, h->discount, h->discpct, h->addcharge, h->charpct), vendor, invno});
}

// Turns the saleman's cart into an invoice at most once per settle key, and returns the existing
// invoice if the cart is the one settled last. The flag in the result is true only when this call
// created the invoice. The input lines are left in place, so a repeated call sees the same cart
// again.
SettledCart
OrderStore::settleCart(const std::string& vendor, const std::string& saleman,
                       const std::string& fixsalemen,
                       const std::function<NewInvoice(const std::vector<InputLine>&)>& build,
                       const std::string& settlekey) {
    auto lock = m_db.lock();
    return m_db.inTransaction([&] {
        // A known key answers before build runs, so a retried request gets its invoice number even
        // if the cart has changed or been emptied in between. An empty key skips this check and is
        // not stored later.
        if (!settlekey.empty())
            if (auto known = settledByKeyLocked(vendor, saleman, settlekey))
                return SettledCart{*known, false};
        NewInvoice made = build(inputLinesLocked(vendor, saleman));
        // The join ignores a remembered cart whose invoice row is gone, so after deleteInvoice the
        // same cart can be settled anew. A soft-deleted invoice still has its row and is still
        // found.
        auto last =
            m_db.selectOne<std::string>("SELECT c.invno FROM cart_invoices c JOIN invoices i"
                                        " ON i.vendor = c.vendor AND i.invno = c.invno"
                                        " WHERE c.vendor = ? AND c.saleman = ? AND c.digest = ?",
                                        {vendor, saleman, made.cartDigest});
        if (last) {
            // The same cart settled again under a new key: that key names the same invoice.
            if (!settlekey.empty())
                m_db.execute("INSERT INTO settle_keys (vendor, saleman, settlekey, invno)"
                             " VALUES (?, ?, ?, ?)",
                             {vendor, saleman, settlekey, *last});
            return SettledCart{*last, false};
        }

        // A number supplied by build is only a wish, as is the series proposal: if it is taken,
        // freeInvoiceNumber moves on to a later one.
        const std::string wished =
            made.header.invno.empty() ? nextSeriesNumber(vendor, saleman) : made.header.invno;
        made.header.invno = freeInvoiceNumber(vendor, wished);
        made.header.saleman = saleman;
        // Fills in the customer id only when the header has a customer number but no id. An empty
        // fixsalemen matches any customer of the vendor with that number; otherwise the customer's
        // fixsalemen must be equal. Without a match the id stays empty and the invoice is still
        // made.
        if (made.header.customerid.empty() && !made.header.arno.empty())
            if (auto id = m_db.selectOne<std::string>(
                    "SELECT customerid FROM customers WHERE vendor = ? AND number = ?"
                    " AND (? = '' OR fixsalemen = ?)",
                    {vendor, made.header.arno, fixsalemen, fixsalemen}))
                made.header.customerid = *id;
        insertInvoice(vendor, made.header, made.lines);
        // Takes the number actually assigned, not the wished one: if 00000013 was proposed but
        // 00000014 was free, the series moves to 00000014.
        advanceNumberSeries(vendor, saleman, made.header.invno);
        // One row per vendor and saleman, so only the latest cart is remembered. Settling cart A,
        // then B, then A again creates a third invoice.
        m_db.execute(
            "INSERT INTO cart_invoices (vendor, saleman, digest, invno) VALUES (?, ?, ?, ?)"
            " ON CONFLICT (vendor, saleman) DO UPDATE SET digest = excluded.digest,"
            " invno = excluded.invno",
            {vendor, saleman, made.cartDigest, made.header.invno});
        if (!settlekey.empty())
            m_db.execute("INSERT INTO settle_keys (vendor, saleman, settlekey, invno)"
                         " VALUES (?, ?, ?, ?)",
                         {vendor, saleman, settlekey, made.header.invno});
        return SettledCart{made.header.invno, true};
    });
}

// For callers that already hold the lock. It reads settle_keys alone, unlike the digest lookup in
// settleCart, which also needs the invoice row.
std::optional<std::string> OrderStore::settledByKeyLocked(const std::string& vendor,
                                                          const std::string& saleman,
                                                          const std::string& settlekey) {
    return m_db.selectOne<std::string>("SELECT invno FROM settle_keys"
                                       " WHERE vendor = ? AND saleman = ? AND settlekey = ?",
                                       {vendor, saleman, settlekey});
}

std::optional<std::string> OrderStore::settledByKey(const std::string& vendor,
                                                    const std::string& saleman,
                                                    const std::string& settlekey) {
    auto lock = m_db.lock();
    return settledByKeyLocked(vendor, saleman, settlekey);
}

// The condition is pasted into the statement as it is, so it must be fixed SQL text with each
// outside value bound through values. The callers reach this one under the lock; readInvoices is
// its counterpart for methods that do not take it.
std::vector<InvoiceHeader> OrderStore::invoiceWhere(const std::string& condition,
                                                    const Database::Values& values) {
    return m_db.select<InvoiceHeader>("SELECT " + columnList<InvoiceHeader>() +
                                          " FROM invoices WHERE " + condition +
                                          " ORDER BY invdate DESC, invno DESC",
                                      values);
}

// Has no saleman check of its own; copyInvoice calls it only after finding the invoice within the
// scope.
std::vector<InvoiceLine> OrderStore::linesOf(const std::string& vendor, const std::string& invno) {
    return m_db.select<InvoiceLine>("SELECT " + columnList<InvoiceLine>() +
                                        " FROM invoice_lines WHERE vendor = ? AND invno = ?"
                                        " ORDER BY itemno",
                                    {vendor, invno});
}

// The gate that edits pass before touching an invoice. A null list accepts the invoice in whatever
// state it is. Not existing, belonging to another saleman and lying in another list all give
// nullopt, so a caller cannot tell them apart.
std::optional<InvoiceHeader> OrderStore::invoiceInList(const InvoiceScope& scope,
                                                       const std::string& invno,
                                                       const InvoiceList* list) {
    auto found = invoiceWhere(scopedInvoice(scope), scopedValues(scope, invno));
    if (found.empty() || (list && !inList(found.front(), *list)))
        return std::nullopt;
    return std::move(found.front());
}

// Condition and values grow side by side, and each added placeholder needs its value pushed at the
// same point, or the later ones bind to the wrong column.
std::vector<InvoiceHeader> OrderStore::invoices(const InvoiceScope& scope, const InvoiceQuery& q) {
    std::string condition = "vendor = ?";
    Database::Values values{scope.vendor};
    if (!scope.saleman.empty()) {
        condition += " AND saleman = ?";
        values.emplace_back(scope.saleman);
    }
    // The bracket drops the isCustomer test for settled invoices, as inList does. With
    // q.list.settled at 0 the first half is false and isCustomer decides.
    condition += " AND deleted = ? AND settled = ? AND (settled = 1 OR iscustomer = ?)";
    values.emplace_back(static_cast<std::int64_t>(q.list.deleted));
    values.emplace_back(static_cast<std::int64_t>(q.list.settled));
    values.emplace_back(static_cast<std::int64_t>(q.list.isCustomer));
    if (!q.fromDate.empty()) {
        condition += " AND invdate >= ?";
        values.emplace_back(q.fromDate);
    }
    // A search text with match None is ignored, and an empty text adds no filter whatever the
    // match kind.
    if (!q.text.empty()) {
        switch (q.match) {
        case InvoiceMatch::None:
            break;
        case InvoiceMatch::Date:
            condition += " AND invdate LIKE ? ESCAPE '\\'";
            values.emplace_back(sql::containsPattern(q.text));
            break;
        case InvoiceMatch::Number:
            condition += " AND invno LIKE ? ESCAPE '\\'";
            values.emplace_back(sql::containsPattern(q.text));
            break;
        case InvoiceMatch::Customer:
            // Names are kept as the application sends them, with "/" as "$2F" and so on.
            condition += " AND (arname LIKE ? ESCAPE '\\' OR arname LIKE ? ESCAPE '\\')";
            values.emplace_back(sql::containsPattern(q.text));
            // Searches the stored spelling as well, so a typed "/" also finds names that hold
            // "$2F".
            values.emplace_back(sql::containsPattern(storedName(q.text)));
            break;
        }
    }
    return readInvoices(condition, values);
}

std::vector<InvoiceHeader> OrderStore::readInvoices(const std::string& condition,
                                                    const Database::Values& values) {
    const std::string sql = "SELECT " + columnList<InvoiceHeader>() + " FROM invoices WHERE " +
                            condition + " ORDER BY invdate DESC, invno DESC";
    return m_db.read([&](Reader& reader) {
        std::vector<InvoiceHeader> headers;
        auto rows = reader.query(sql, values);
        while (rows.next())
            headers.push_back(readRecord<InvoiceHeader>(rows));
        return headers;
    });
}

// Loads headers first and then lines only for the headers that were found, so lines of invoices
// outside the scope are not fetched. Results follow the order of invnos; numbers not found are
// left out without notice.
std::vector<InvoiceWithLines>
OrderStore::invoicesWithLines(const InvoiceScope& scope, const std::vector<std::string>& invnos) {
    // The numbers go in as one bound JSON array, so that one kept statement serves any count;
    // the salesman is checked on the rows found by number ("+" keeps the planner on the key).
    std::string headerSql = "SELECT " + columnList<InvoiceHeader>() +
                            " FROM invoices WHERE vendor = ? AND"
                            " invno IN (SELECT value FROM json_each(?))";
    Database::Values headerValues{scope.vendor, sql::jsonArray(invnos)};
    if (!scope.saleman.empty()) {
        headerSql += " AND +saleman = ?";
        headerValues.emplace_back(scope.saleman);
    }
    const std::string linesSql =
        "SELECT " + columnList<InvoiceLine>() +
        " FROM invoice_lines WHERE vendor = ? AND"
        " invno IN (SELECT value FROM json_each(?)) ORDER BY invno, itemno";
    return m_db.read([&](Reader& reader) {
        std::map<std::string, InvoiceWithLines> found;
        std::vector<std::string> reached;
        {
            // The enclosing block ends this result set before the second query starts on the same
            // reader.
            auto rows = reader.query(headerSql, headerValues);
            while (rows.next()) {
                InvoiceHeader header = readRecord<InvoiceHeader>(rows);
                // Copied before the header is moved away in the next statement; the map key is
                // taken from this copy for the same reason.
                reached.push_back(header.invno);
                found.emplace(reached.back(), InvoiceWithLines{std::move(header), {}});
            }
        }
        if (!reached.empty()) {
            auto rows = reader.query(linesSql, {scope.vendor, sql::jsonArray(reached)});
            while (rows.next()) {
                InvoiceLine line = readRecord<InvoiceLine>(rows);
                if (auto it = found.find(line.invno); it != found.end())
                    it->second.lines.push_back(std::move(line));
            }
        }
        std::vector<InvoiceWithLines> ordered;
        // Erasing after the move makes a repeated number appear once, at its first place: a
        // request for B, A, B returns B, A. Without it the second B would return an emptied
        // record.
        for (const std::string& invno : invnos) {
            if (auto it = found.find(invno); it != found.end()) {
                ordered.push_back(std::move(it->second));
                found.erase(it);
            }
        }
        return ordered;
    });
}

// Finds the invoice in any list, deleted and settled ones included; only the scope limits it.
std::optional<InvoiceHeader> OrderStore::invoice(const InvoiceScope& scope,
                                                 const std::string& invno) {
    auto found = readInvoices(scopedInvoice(scope), scopedValues(scope, invno));
    if (found.empty())
        return std::nullopt;
    return std::move(found.front());
}

// The lines query knows no saleman, so the scope is checked through invoice() first. An empty
// result means either an invoice without lines or one outside the scope.
std::vector<InvoiceLine> OrderStore::invoiceLines(const InvoiceScope& scope,
                                                  const std::string& invno) {
    if (!invoice(scope, invno))
        return {};
    return m_db.read([&](Reader& reader) {
        std::vector<InvoiceLine> lines;
        auto rows = reader.query("SELECT " + columnList<InvoiceLine>() +
                                     " FROM invoice_lines WHERE vendor = ? AND invno = ?"
                                     " ORDER BY itemno",
                                 {scope.vendor, invno});
        while (rows.next())
            lines.push_back(readRecord<InvoiceLine>(rows));
        return lines;
    });
}

// lastItem is the highest itemno, not the number of lines: items 1, 2 and 5 give 5. The amount is
// the plain sum of the lines, without the header's discounts and charges that go into invamt.
InvoiceCount OrderStore::invoiceCount(const InvoiceScope& scope, const std::string& invno) {
    InvoiceCount count;
    for (const InvoiceLine& l : invoiceLines(scope, invno)) {
        count.lastItem = std::max(count.lastItem, l.itemno);
        count.amount = addAmount(count.amount, l.amount);
    }
    return count;
}

// Takes the number as given and refuses if it is in use, where settleCart would look for another.
// The number series is not moved.
bool OrderStore::addInvoice(const std::string& vendor, const InvoiceHeader& header,
                            const std::vector<InvoiceLine>& lines) {
    auto lock = m_db.lock();
    return m_db.inTransaction([&] {
        if (invoiceNumberTaken(vendor, header.invno))
            return false;
        insertInvoice(vendor, header, lines);
        return true;
    });
}

// Updates an invoice within the scope or creates it without lines if the number is free. An update
// needs the invoice to be in the given list, and it changes neither that list nor the saleman.
bool OrderStore::saveInvoiceHeader(const InvoiceScope& scope, const InvoiceList& list,
                                   const InvoiceHeader& h) {
    auto lock = m_db.lock();
    return m_db.inTransaction([&] {
        auto existing = invoiceInList(scope, h.invno, nullptr);
        if (!existing) {
            // The number was not found within the scope, so if it is taken it belongs to another
            // saleman and must not be overwritten.
            if (invoiceNumberTaken(scope.vendor, h.invno))
                return false;
            InvoiceHeader fresh = h;
            // A new invoice takes its state from the list it is saved into, whatever the incoming
            // header says.
            fresh.deleted = list.deleted;
            fresh.settled = list.settled;
            fresh.isCustomer = list.isCustomer;
            insertInvoice(scope.vendor, fresh, {});
            return true;
        }
        if (!inList(*existing, list))
            return false;
        // An empty date or address keeps the stored one, which is why both are bound twice: once
        // for the test, once as the value. The other fields are overwritten even when empty.
        m_db.execute("UPDATE invoices SET invdate = CASE WHEN ? = '' THEN invdate ELSE ? END,"
                     " arno = ?, arname = ?, address = CASE WHEN ? = '' THEN address ELSE ? END,"
                     " discount = ?, discpct = ?, addcharge = ?, charpct = ?, remark = ?,"
                     " currency = ? WHERE vendor = ? AND invno = ?",
                     {h.invdate, h.invdate, h.arno, h.arname, h.address, h.address, h.discount,
                      h.discpct, h.addcharge, h.charpct, h.remark, h.currency, scope.vendor,
                      h.invno});
        // Discounts and charges may have changed, so the total has to be derived again although no
        // line did.
        refreshInvoiceAmount(scope.vendor, h.invno);
        return true;
    });
}

// Without append the line is written at its own itemno, replacing one already there. With append
// an existing line is not replaced: the wished itemno is kept only if it is at least 1 and free.
// With items 1, 2 and 5 stored, appending 3 stays 3, while 2 or 0 becomes 6.
bool OrderStore::saveInvoiceLine(const InvoiceScope& scope, const InvoiceList& list,
                                 const InvoiceLine& line, bool append) {
    auto lock = m_db.lock();
    return m_db.inTransaction([&] {
        if (!invoiceInList(scope, line.invno, &list))
            return false;
        InvoiceLine l = line;
        if (append) {
            const bool taken =
                m_db.selectOne<Poco::Int64>("SELECT 1 FROM invoice_lines WHERE vendor = ? AND"
                                            " invno = ? AND itemno = ?",
                                            {scope.vendor, l.invno, l.itemno})
                    .has_value();
            if (l.itemno < 1 || taken)
                l.itemno = m_db.selectOne<Poco::Int64>("SELECT COALESCE(MAX(itemno), 0) + 1"
                                                       " FROM invoice_lines WHERE vendor = ? AND"
                                                       " invno = ?",
                                                       {scope.vendor, l.invno})
                               .value_or(1);
        }
        l.amount = lineAmount(l.price, l.qty, l.dealerdisc, l.discount);
        m_db.write(insertLineSql() + " ON CONFLICT (vendor, invno, itemno) DO UPDATE SET " +
                       overwrites<InvoiceLine>({"invno", "itemno"}),
                   {scope.vendor}, l);
        refreshInvoiceAmount(scope.vendor, l.invno);
        return true;
    });
}

// The numbers of the remaining lines stay as they are, so a gap can be left; rearrangeInvoice
// closes it. If no line matched, the total is not touched and the result is false.
bool OrderStore::deleteInvoiceLine(const InvoiceScope& scope, const InvoiceList& list,
                                   const std::string& invno, std::int64_t itemno) {
    auto lock = m_db.lock();
    return m_db.inTransaction([&] {
        if (!invoiceInList(scope, invno, &list))
            return false;
        if (m_db.execute("DELETE FROM invoice_lines WHERE vendor = ? AND invno = ? AND itemno = ?",
                         {scope.vendor, invno, itemno}) == 0)
            return false;
        refreshInvoiceAmount(scope.vendor, invno);
        return true;
    });
}

// Closes gaps in the numbering: items 2, 5 and 6 become 1, 2 and 3. Amounts and line order do not
// change, so the total needs no refresh.
bool OrderStore::rearrangeInvoice(const InvoiceScope& scope, const std::string& invno) {
    auto lock = m_db.lock();
    return m_db.inTransaction([&] {
        if (!invoiceInList(scope, invno, nullptr))
            return false;
        // Ascending, each line takes a number no line holds any more.
        std::int64_t next = 1;
        for (Poco::Int64 itemno :
             m_db.select<Poco::Int64>("SELECT itemno FROM invoice_lines WHERE vendor = ? AND"
                                      " invno = ? ORDER BY itemno",
                                      {scope.vendor, invno})) {
            if (itemno != next)
                m_db.execute("UPDATE invoice_lines SET itemno = ? WHERE vendor = ? AND invno = ?"
                             " AND itemno = ?",
                             {next, scope.vendor, invno, itemno});
            ++next;
        }
        return true;
    });
}

// Only an open invoice can be settled, so a deleted or settled list is refused before the lock is
// taken. The current state is part of the WHERE clause, which makes a second call match no row and
// return false.
bool OrderStore::settleInvoice(const InvoiceScope& scope, const InvoiceList& list,
                               const std::string& invno) {
    if (list.deleted || list.settled)
        return false;
    auto values = scopedValues(scope, invno);
    // Appended last because its placeholder follows those of scopedInvoice in the statement.
    values.emplace_back(static_cast<std::int64_t>(list.isCustomer));
    auto lock = m_db.lock();
    return m_db.execute("UPDATE invoices SET settled = 1 WHERE " + scopedInvoice(scope) +
                            " AND deleted = 0 AND settled = 0 AND iscustomer = ?",
                        values) == 1;
}

// Leaves iscustomer alone, so the invoice goes back to the open list that value names.
bool OrderStore::unsettleInvoice(const InvoiceScope& scope, const std::string& invno) {
    auto lock = m_db.lock();
    return m_db.execute("UPDATE invoices SET settled = 0 WHERE " + scopedInvoice(scope) +
                            " AND deleted = 0 AND settled = 1",
                        scopedValues(scope, invno)) == 1;
}

// Applies to open invoices only; a settled one has to go through unsettleInvoice first. The row
// and its lines remain, and so does the claim on the number.
bool OrderStore::softDeleteInvoice(const InvoiceScope& scope, const std::string& invno) {
    auto lock = m_db.lock();
    return m_db.execute("UPDATE invoices SET deleted = 1 WHERE " + scopedInvoice(scope) +
                            " AND deleted = 0 AND settled = 0",
                        scopedValues(scope, invno)) == 1;
}

// Clears only the deleted mark; settled and iscustomer still decide which list the invoice returns
// to.
bool OrderStore::restoreInvoice(const InvoiceScope& scope, const std::string& invno) {
    auto lock = m_db.lock();
    return m_db.execute("UPDATE invoices SET deleted = 0 WHERE " + scopedInvoice(scope) +
                            " AND deleted = 1",
                        scopedValues(scope, invno)) == 1;
}

// Removes the rows for good, after which the number is free again for the vendor. Both deletes
// share a transaction, so header and lines go together.
bool OrderStore::deleteInvoice(const InvoiceScope& scope, const InvoiceList& list,
                               const std::string& invno) {
    auto lock = m_db.lock();
    return m_db.inTransaction([&] {
        if (!invoiceInList(scope, invno, &list))
            return false;
        m_db.execute("DELETE FROM invoice_lines WHERE vendor = ? AND invno = ?",
                     {scope.vendor, invno});
        m_db.execute("DELETE FROM invoices WHERE vendor = ? AND invno = ?", {scope.vendor, invno});
        return true;
    });
}

bool OrderStore::setInvoiceExpand(const InvoiceScope& scope, const std::string& invno,
                                  bool expand) {
    auto values = scopedValues(scope, invno);
    // Goes to the front because the SET placeholder comes before those of the WHERE clause.
    values.insert(values.begin(), static_cast<std::int64_t>(expand ? 1 : 0));
    auto lock = m_db.lock();
    return m_db.execute("UPDATE invoices SET isexpand = ? WHERE " + scopedInvoice(scope), values) ==
           1;
}

// Makes a new open invoice dated today from an existing one. The scope limits which source may be
// read, while saleman names the owner of the copy and the series its number comes from; the two
// may differ.
std::optional<std::string> OrderStore::copyInvoice(const InvoiceScope& scope,
                                                   const std::string& invno,
                                                   const std::string& saleman,
                                                   const std::string& today) {
    auto lock = m_db.lock();
    // The return type is spelled out because the lambda returns both nullopt and a string, from
    // which no common type can be deduced.
    return m_db.inTransaction([&]() -> std::optional<std::string> {
        const InvoiceList history{0, 1, 0};
        auto source = invoiceInList(scope, invno, &history);
        if (!source)
            return std::nullopt;
        InvoiceHeader copy = *source;
        copy.invno = freeInvoiceNumber(scope.vendor, nextSeriesNumber(scope.vendor, saleman));
        copy.saleman = saleman;
        copy.invdate = today;
        copy.isCustomer = 0;
        copy.deleted = 0;
        copy.settled = 0;
        copy.isExpand = true;
        // insertInvoice puts the new number on each line and computes amounts and total afresh, so
        // nothing of the source's sums is carried over.
        insertInvoice(scope.vendor, copy, linesOf(scope.vendor, invno));
        advanceNumberSeries(scope.vendor, saleman, copy.invno);
        return copy.invno;
    });
}

// Sums the stored totals of the saleman's invoices that are not deleted, open and settled alike.
double OrderStore::monthSales(const std::string& vendor, const std::string& saleman,
                              const std::string& month) {
    auto lock = m_db.lock();
    double sum = 0;
    for (double amount :
         m_db.select<double>("SELECT invamt FROM invoices WHERE vendor = ? AND saleman = ?"
                             " AND deleted = 0 AND invdate LIKE ? ESCAPE '\\'"
                             " ORDER BY invdate, invno",
                             {vendor, saleman, sql::containsPattern(month).substr(1)}))
        sum = addAmount(sum, amount);
    return sum;
}

} // namespace solk
