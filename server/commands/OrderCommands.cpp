/*
 * Turns posted form fields into cart and invoice operations on the order storage, and the results
 * into JSON or short text answers. Handlers given a "sale" field have Access settle which salesman
 * is meant, and work on storage under that name. addInputData fills a cart with lines kept as raw
 * text; addNewInvoice has cartInvoice parse them again to make the invoice. The later handlers
 * list, edit, settle, delete, copy and ticket saved invoices, reaching them through a scope built
 * from the caller and a salesman. Malformed fields end in a FormError from the helpers at the top.
 */
#include "commands/OrderCommands.h"

#include <algorithm>

#include <sodium.h>

#include "commands/CommandHelpers.h"
#include "common/OrderRules.h"
#include "http/JsonWriter.h"

namespace solk {

using commands::bounded;
using commands::flag;
using commands::isInteger;
using commands::number;
using commands::status;
using commands::statusOk;

namespace {

std::int64_t wholeNumber(const std::string& text, const std::string& what) {
    // The whole text is tested first because stoll alone would read "12x" as 12.
    if (!isInteger(text))
        throw FormError(what + " must be a whole number");
    return std::stoll(text);
}

std::vector<std::string> fields(const std::string& text, std::size_t count,
                                const std::string& what) {
    // The exact count is what lets the callers index up to f1[4] or f2[5] without a test of their
    // own, so a new field there needs a new count here.
    auto parts = splitLineText(text, count);
    if (parts.size() != count)
        throw FormError(what + " needs " + std::to_string(count) + " fields joined by ||");
    return parts;
}

// "HD", or "DT" and the item number in five digits or more.
bool isLineKey(const std::string& key) {
    if (key == "HD")
        return true;
    // The size test runs first, so begin() + 2 is within the text. Seven to eleven characters
    // means five to nine digits: "DT00012" passes, "DT12" is too short.
    return key.size() >= 7 && key.size() <= 11 && key.compare(0, 2, "DT") == 0 &&
           std::all_of(key.begin() + 2, key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Replaces every "$", so "5$ off" becomes "5% off". The cart header's remark goes through here;
// savedHeader takes its remark as it stands.
std::string percentBack(std::string text) {
    std::replace(text.begin(), text.end(), '$', '%');
    return text;
}

// The four amounts that open a header's line2: discount||discpct||addcharge||charpct.
void readHeaderAmounts(const std::vector<std::string>& f2, InvoiceHeader& h) {
    // Reads f2[0] to f2[3] and nothing after, so cartHeader and savedHeader can share it; both
    // have checked for six fields before the call.
    h.discount = number(f2[0], "the discount");
    h.discpct = number(f2[1], "the discount percentage");
    h.addcharge = number(f2[2], "the additional charge");
    h.charpct = number(f2[3], "the charge percentage");
}

// An item line's line1: invno||itemno||inno||inname||image.
InvoiceLine itemOfLine1(const std::vector<std::string>& f1) {
    // Shared by cart and saved lines; f1 must already hold five fields. The item number has to be
    // a whole number even in a cart, where cartInvoice later replaces it.
    InvoiceLine l;
    l.invno = f1[0];
    l.itemno = wholeNumber(f1[1], "the item number");
    l.inno = f1[2];
    l.inname = f1[3];
    l.image = f1[4];
    return l;
}

// Cart header: invno||arno||arname||address and discount||discpct||addcharge||charpct||invamt||
// remark, the remark's "%" sent as "$".
InvoiceHeader cartHeader(const InputLine& line) {
    auto f1 = fields(line.line1, 4, "line1 of the header line");
    // Six fields are demanded although f2[4], the invamt, is never read: it only holds its place
    // before the remark.
    auto f2 = fields(line.line2, 6, "line2 of the header line");
    InvoiceHeader h;
    h.invno = f1[0];
    h.arno = f1[1];
    h.arname = f1[2];
    h.address = f1[3];
    readHeaderAmounts(f2, h);
    h.remark = percentBack(f2[5]);
    h.currency = line.currency;
    return h;
}

// Cart item: invno||itemno||inno||inname||image and qty||price||discount||dealerdisc||unit||
// amount; the amount is the server's.
InvoiceLine cartItem(const InputLine& line) {
    auto f1 = fields(line.line1, 5, "line1 of an item line");
    auto f2 = fields(line.line2, 6, "line2 of an item line");
    InvoiceLine l = itemOfLine1(f1);
    l.qty = number(f2[0], "the quantity");
    l.price = number(f2[1], "the price");
    l.discount = number(f2[2], "the discount");
    l.dealerdisc = number(f2[3], "the dealer discount");
    l.unit = f2[4];
    // f2[5], the amount sent by the client, is ignored. The amount comes from price, quantity and
    // the two discounts, and must pass the bound before the line is accepted.
    l.amount = bounded(lineAmount(l.price, l.qty, l.dealerdisc, l.discount), "the line amount");
    return l;
}

// Saved header: invno||invdate||arno||arname||address and the line2 of the cart header.
InvoiceHeader savedHeader(const Form& form) {
    auto f1 = fields(form.get("line1"), 5, "line1 of the header");
    // Same layout as the cart header's line2, so f2[4] is again required but not read.
    auto f2 = fields(form.get("line2"), 6, "line2 of the header");
    InvoiceHeader h;
    h.invno = f1[0];
    h.invdate = f1[1];
    h.arno = f1[2];
    h.arname = f1[3];
    h.address = f1[4];
    readHeaderAmounts(f2, h);
    h.remark = f2[5];
    h.currency = form.get("currency");
    // cartHeader lets an empty number through; a saved header has to name its invoice.
    if (h.invno.empty())
        throw FormError("the invoice number is empty");
    return h;
}

// Saved line: invno||itemno||inno||inname||image and discount||dealerdisc||qty||price||unit||
// amount.
InvoiceLine savedLine(const Form& form) {
    auto f1 = fields(form.get("line1"), 5, "line1 of the line");
    // The order differs from cartItem's. "5||10||2||100||pc||0" is here discount 5, dealer
    // discount 10, quantity 2 and price 100; cartItem would read quantity 5, price 10, discount 2
    // and dealer discount 100.
    auto f2 = fields(form.get("line2"), 6, "line2 of the line");
    InvoiceLine l = itemOfLine1(f1);
    l.discount = number(f2[0], "the discount");
    l.dealerdisc = number(f2[1], "the dealer discount");
    l.qty = number(f2[2], "the quantity");
    l.price = number(f2[3], "the price");
    l.unit = f2[4];
    // The store works the amount out again; refuse here a line whose amount leaves the bound.
    bounded(lineAmount(l.price, l.qty, l.dealerdisc, l.discount), "the line amount");
    if (l.invno.empty())
        throw FormError("the invoice number is empty");
    return l;
}

// The order of the three values is deleted, settled, isCustomer. The lists written out by hand
// further down, such as {0, 1, 0}, follow the same order.
InvoiceList listOf(const Form& form) {
    return {flag(form, "deleted"), flag(form, "settled"), flag(form, "isCustomer")};
}

// Gives the SHA-256 of the cart's raw lines and the isCustomer flag as hex text. The order of the
// lines counts; the salesman and the stored amount are left out.
std::string cartDigest(const std::vector<InputLine>& lines, int isCustomer) {
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    auto add = [&](const std::string& part) {
        // The length in front keeps neighbouring parts apart: "ab" and "c" are hashed as
        // "2:ab1:c", "a" and "bc" as "1:a2:bc". Without it both pairs would hash the same text.
        const std::string length = std::to_string(part.size()) + ":";
        crypto_hash_sha256_update(&state, reinterpret_cast<const unsigned char*>(length.data()),
                                  length.size());
        crypto_hash_sha256_update(&state, reinterpret_cast<const unsigned char*>(part.data()),
                                  part.size());
    };
    add(std::to_string(isCustomer));
    for (const InputLine& l : lines)
        for (const std::string* part : {&l.invno, &l.linekey, &l.line1, &l.line2, &l.currency})
            add(*part);
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(&state, digest);
    // Two hex characters for each of the 32 bytes and one for the closing zero that sodium_bin2hex
    // writes, 65 in all.
    char hex[sizeof digest * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

// The invoice a cart makes: the header line's customer, discounts, charge and remark; the item
// lines in item order, numbered from 1.
NewInvoice cartInvoice(const std::vector<InputLine>& lines, int isCustomer,
                       const std::string& today) {
    // Points into `lines`, which must stay unchanged until cartHeader has read it below.
    const InputLine* head = nullptr;
    std::vector<InvoiceLine> items;
    for (const InputLine& line : lines) {
        // Item lines are parsed as they come, so one malformed item stops the whole invoice.
        // Header lines are only remembered, and when there are several the last in the list wins.
        if (line.linekey == "HD")
            head = &line; // the last written
        else
            items.push_back(cartItem(line));
    }
    if (!head)
        throw FormError("the cart has no header line");
    if (items.empty())
        throw FormError("the cart has no item lines");
    NewInvoice made;
    made.header = cartHeader(*head);
    made.header.invdate = today;
    made.header.isCustomer = isCustomer;
    // The numbers come from the position alone: cart items 2, 5 and 9 become 1, 2 and 3. The items
    // must therefore arrive in item order, as nothing here sorts them.
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i].itemno = static_cast<std::int64_t>(i + 1);
    made.lines = std::move(items);
    // Taken from the lines as they were sent, not from the parsed invoice, so the new numbering
    // and the date do not enter it.
    made.cartDigest = cartDigest(lines, isCustomer);
    return made;
}

// Writes one complete object, so the caller must have an array open or be at a value.
void writeHeader(JsonWriter& json, const InvoiceHeader& h) {
    json.beginObject();
    json.key("invno").value(h.invno);
    json.key("invdate").value(h.invdate);
    json.key("arno").value(h.arno);
    json.key("arname").value(h.arname);
    json.key("address").value(h.address);
    json.key("discount").value(h.discount);
    json.key("discpct").value(h.discpct);
    json.key("addcharge").value(h.addcharge);
    json.key("charpct").value(h.charpct);
    json.key("invamt").value(h.invamt);
    json.key("remark").value(h.remark);
    json.key("currency").value(h.currency);
    json.key("customerid").value(h.customerid);
    json.key("isCustomer").value(h.isCustomer);
    json.key("deleted").value(h.deleted);
    json.key("settled").value(h.settled);
    json.key("saleman").value(h.saleman);
    // Written as the text "1" or "0", while isCustomer, deleted and settled go out as the header
    // holds them.
    json.key("isExpand").value(h.isExpand ? "1" : "0");
    json.endObject();
}

// With no headers the answer is still an object, holding an empty "invoiceheader" array.
Answer headersAnswer(const std::vector<InvoiceHeader>& headers) {
    JsonWriter json;
    json.beginObject().key("invoiceheader").beginArray();
    for (const InvoiceHeader& h : headers)
        writeHeader(json, h);
    json.endArray().endObject();
    return Answer::json(json.take());
}

// Adds a key and its array to an object that the caller has opened and will close. Without a
// header the array stays empty, whatever `lines` holds.
void writeLines(JsonWriter& json, const InvoiceHeader* h, const std::vector<InvoiceLine>& lines) {
    json.key("invoicedetail").beginArray();
    if (h)
        for (const InvoiceLine& l : lines) {
            json.beginObject();
            json.key("invno").value(l.invno);
            json.key("itemno").value(l.itemno);
            json.key("inno").value(l.inno);
            json.key("inname").value(l.inname);
            json.key("image").value(l.image);
            json.key("unit").value(l.unit);
            json.key("discount").value(l.discount);
            json.key("dealerdisc").value(l.dealerdisc);
            json.key("qty").value(l.qty);
            json.key("price").value(l.price);
            json.key("amount").value(l.amount);
            // The last four values belong to the invoice and are repeated from its header on every
            // line, which is why the header is needed at all.
            json.key("customerid").value(h->customerid);
            json.key("isCustomer").value(h->isCustomer);
            json.key("deleted").value(h->deleted);
            json.key("settled").value(h->settled);
            json.endObject();
        }
    json.endArray();
}

// A null header is how invDetail answers for an invoice it does not show: an empty "invoicedetail"
// array, not an error.
Answer linesAnswer(const InvoiceHeader* h, const std::vector<InvoiceLine>& lines) {
    JsonWriter json;
    json.beginObject();
    writeLines(json, h, lines);
    json.endObject();
    return Answer::json(json.take());
}

// The most invoice numbers one request for lines may name.
constexpr std::size_t maxInvoicesAsked = 500;

// "A,B,C" to its numbers, each once, in order; blanks between commas are skipped.
std::vector<std::string> invoiceNumbers(const std::string& text) {
    std::vector<std::string> numbers;
    std::size_t start = 0;
    // With <= a text that is empty or ends in a comma gets one more round at start == size, where
    // substr gives an empty piece that is skipped. "A,,B,A" gives A and B: the second piece is
    // empty and the last is already there.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        std::string number = text.substr(start, end - start);
        if (!number.empty() && std::find(numbers.begin(), numbers.end(), number) == numbers.end())
            numbers.push_back(std::move(number));
        // Tested inside the loop, so a long list stops at its 501st different number and the
        // search for duplicates never runs over more than that. Repeated numbers do not count
        // towards the limit.
        if (numbers.size() > maxInvoicesAsked)
            throw FormError("invnos names more than 500 invoices");
        start = end + 1;
    }
    return numbers;
}

// An invoice belongs to the history when it is settled and not marked deleted; invDetail and
// printTicket both apply this test when history is asked for.
bool inHistory(const InvoiceHeader& h) {
    return h.settled && !h.deleted;
}

} // namespace

OrderCommands::OrderCommands(Storage& storage, Access& access, const PrintTicket& tickets)
    : m_storage(storage), m_access(access), m_tickets(tickets) {}

void OrderCommands::addTo(CommandTable& table) {
    // Fixes a method's first argument when the command is registered, so one method can serve
    // several commands: invdetail and invhistorydetail both run invDetail, with false and true.
    // The handler captures `this`, so this object must stay alive and in place for as long as the
    // table can call it.
    auto with = [this](auto f, auto option) -> Handler {
        return [this, f, option](const Form& form, const Caller& caller) {
            return (this->*f)(option, form, caller);
        };
    };
    // The fields that savedHeader or savedLine and listOf read, with the salesman. The header's
    // list adds "currency", which savedHeader reads and savedLine does not.
    const std::vector<std::string_view> saved = {"sale",    "deleted", "isCustomer",
                                                 "settled", "line1",   "line2"};
    std::vector<std::string_view> header = saved;
    header.push_back("currency");
    table.insert({
        {"addinputdata",
         {true,
          {"linekey", "line1", "line2", "sale"},
          handler(this, &OrderCommands::addInputData)}},
        {"inputdataapp", {true, {"sale"}, handler(this, &OrderCommands::inputDataApp)}},
        {"deleteinputdata",
         {true, {"sale", "linekey"}, handler(this, &OrderCommands::deleteInputData)}},
        {"clearinputdata", {true, {"sale"}, handler(this, &OrderCommands::clearInputData)}},
        {"inputdatacount", {true, {"sale"}, handler(this, &OrderCommands::inputDataCount)}},
        {"addnewinvoice",
         {true, {"isCustomer", "invamt", "sale"}, handler(this, &OrderCommands::addNewInvoice)}},

        {"invheaderapp",
         {true,
          {"sale", "deleted", "settled", "normal", "isCustomer"},
          handler(this, &OrderCommands::invHeaderApp)}},
        {"invhistorycustomerapp",
         {true, {"sale"}, with(&OrderCommands::invHistory, InvoiceMatch::Customer)}},
        {"invhistorydateapp",
         {true, {"sale"}, with(&OrderCommands::invHistory, InvoiceMatch::Date)}},
        {"invhistoryinvnoapp",
         {true, {"sale"}, with(&OrderCommands::invHistory, InvoiceMatch::Number)}},
        {"invdetail",
         {true, {"isCustomer", "sale", "invno"}, with(&OrderCommands::invDetail, false)}},
        {"invhistorydetail",
         {true, {"isCustomer", "sale", "invno"}, with(&OrderCommands::invDetail, true)}},
        {"invdetailsapp",
         {true, {"isCustomer", "sale", "invnos"}, handler(this, &OrderCommands::invDetails)}},
        {"invoicecount", {true, {"sale", "invno"}, handler(this, &OrderCommands::invoiceCount)}},
        {"addinvheader", {true, header, handler(this, &OrderCommands::addInvHeader)}},
        {"addinvoicedetail", {true, saved, with(&OrderCommands::addInvoiceDetail, false)}},
        {"custaddnewinvdetail", {true, saved, with(&OrderCommands::addInvoiceDetail, true)}},
        {"editheaderexpand",
         {true, {"invno", "expand"}, handler(this, &OrderCommands::editHeaderExpand)}},
        {"settleoneinvoice",
         {true,
          {"settled", "isCustomer", "sale", "invno"},
          handler(this, &OrderCommands::settleOneInvoice)}},
        {"tempdeleteinvoice",
         {true, {"settled", "sale", "invno"}, with(&OrderCommands::tempDeleteInvoice, false)}},
        {"untempdeleteinvoice",
         {true, {"settled", "sale", "invno"}, with(&OrderCommands::tempDeleteInvoice, true)}},
        {"deleteinvoice",
         {true,
          {"settled", "deleted", "isCustomer", "sale", "invno"},
          handler(this, &OrderCommands::deleteInvoice)}},
        {"deleteinvoicedetail",
         {true,
          {"deleted", "settled", "isCustomer", "sale", "invno", "itemno"},
          handler(this, &OrderCommands::deleteInvoiceDetail)}},
        {"deletehistoryinvoice",
         {true,
          {"settled", "deleted", "isCustomer", "sale", "invno"},
          handler(this, &OrderCommands::deleteHistoryInvoice)}},
        {"rearrangeinvoice",
         {true, {"sale", "invno"}, handler(this, &OrderCommands::rearrangeInvoice)}},
        {"copyhistoryinvoice",
         {true,
          {"isCustomer", "sale", "oldno"},
          handler(this, &OrderCommands::copyHistoryInvoice)}},
        {"printticket", {true, {"invno", "history"}, handler(this, &OrderCommands::printTicket)}},
    });
}

Answer OrderCommands::addInputData(const Form& form, const Caller& caller) {
    InputLine line;
    // The name settled by Access is stored with the line, not the "sale" text as it was sent.
    line.saleman = m_access.salesmanFor(caller, form.get("sale"));
    line.linekey = form.get("linekey");
    if (!isLineKey(line.linekey))
        throw FormError("linekey must be HD or DT and a five-digit item number");
    line.line1 = form.get("line1");
    line.line2 = form.get("line2");
    // Currency is optional here: without the field the line keeps its default. addinvheader, in
    // contrast, lists it among its fields.
    if (const std::string* currency = form.find("currency"))
        line.currency = *currency;
    // The line is parsed before it is stored, so a malformed one never enters the cart. The parsed
    // form is used for checks and for the invoice number and amount; line1 and line2 are stored as
    // sent. A header naming a customer the salesman may not use is answered with statusNone and
    // not stored.
    if (line.linekey == "HD") {
        const InvoiceHeader header = cartHeader(line);
        if (!m_access.mayName({caller.vendor, line.saleman}, header.arno))
            return commands::statusNone();
        line.invno = header.invno;
    } else {
        InvoiceLine item = cartItem(line);
        line.invno = item.invno;
        line.amount = item.amount;
    }
    m_storage.orders().putInputLine(caller.vendor, line);
    return statusOk();
}

Answer OrderCommands::inputDataApp(const Form& form, const Caller& caller) {
    const std::string saleman = m_access.salesmanFor(caller, form.get("sale"));
    JsonWriter json;
    json.beginObject().key("inputdata").beginArray();
    for (const InputLine& l : m_storage.orders().inputLines(caller.vendor, saleman)) {
        json.beginObject();
        json.key("saleman").value(l.saleman);
        json.key("linekey").value(l.linekey);
        // The raw text goes back to the client, so a remark still has "$" where the invoice will
        // have "%".
        json.key("line1").value(l.line1);
        json.key("line2").value(l.line2);
        json.key("currency").value(l.currency);
        json.key("amount").value(l.amount);
        json.endObject();
    }
    json.endArray().endObject();
    return Answer::json(json.take());
}

Answer OrderCommands::deleteInputData(const Form& form, const Caller& caller) {
    const std::string saleman = m_access.salesmanFor(caller, form.get("sale"));
    // The status reports whether at least one line was removed, so a key that is not in the cart
    // gives the failing status.
    return status(m_storage.orders().deleteInputLines(caller.vendor, saleman, form.get("linekey")) >
                  0);
}

Answer OrderCommands::clearInputData(const Form& form, const Caller& caller) {
    m_storage.orders().clearInputLines(caller.vendor,
                                       m_access.salesmanFor(caller, form.get("sale")));
    return statusOk();
}

Answer OrderCommands::inputDataCount(const Form& form, const Caller& caller) {
    const std::string saleman = m_access.salesmanFor(caller, form.get("sale"));
    std::size_t count = 0;
    double amount = 0;
    // The amounts are those addInputData worked out when the lines were stored, so nothing is
    // parsed here. The header is left out of both figures: a header and two items count as 2, and
    // an empty cart as 0.
    for (const InputLine& l : m_storage.orders().inputLines(caller.vendor, saleman))
        if (l.linekey != "HD") {
            ++count;
            amount = addAmount(amount, l.amount);
        }
    return Answer::text(std::to_string(count) + ":" + numberText(amount));
}

Answer OrderCommands::addNewInvoice(const Form& form, const Caller& caller) {
    const std::string saleman = m_access.salesmanFor(caller, form.get("sale"));
    const int isCustomer = flag(form, "isCustomer");
    // The total is the server's; `invamt` (the item sum the application counted) is not used.
    // The invoice takes the salesman's working date when he sends one.
    const std::string* invdate = form.find("invdate");
    // A date that is missing or fails isDate is replaced by localDate(0) without an error.
    const std::string today = invdate && isDate(*invdate) ? *invdate : localDate(0);
    // The customer checks below are made for the salesman whose cart it is, who need not be the
    // caller.
    const Caller owner{caller.vendor, saleman};
    // A settle sent again under its key answers the invoice it made, whatever the cart is now.
    const std::string* found = form.find("settlekey");
    // A missing key and an empty one are the same: there is no lookup for an earlier settle.
    const std::string settlekey = found ? *found : std::string();
    if (settlekey.size() > 64)
        throw FormError("settlekey is longer than 64 characters");
    if (!settlekey.empty())
        if (auto known = m_storage.orders().settledByKey(caller.vendor, saleman, settlekey))
            return Answer::text(*known);
    // A cart whose header names a customer its salesman does not reach is not settled.
    const std::vector<InputLine> cart = m_storage.orders().inputLines(caller.vendor, saleman);
    // Every header line is checked, not just the last one that cartInvoice will use, and one that
    // cannot be parsed is refused here too.
    for (const InputLine& line : cart)
        if (line.linekey == "HD" && !m_access.mayName(owner, cartHeader(line).arno))
            throw FormError("the cart's customer is not one of the salesman's");
    // The invoice is built from the lines settleCart hands to the callback, not from `cart` above,
    // so its items and its digest come from the same list. The customer scope goes along so that
    // storage has it as well.
    SettledCart made = m_storage.orders().settleCart(
        caller.vendor, saleman, Access::customerScopeOf(owner),
        [&](const std::vector<InputLine>& lines) { return cartInvoice(lines, isCustomer, today); },
        settlekey);
    return Answer::text(made.invno);
}

Answer OrderCommands::invHeaderApp(const Form& form, const Caller& caller) {
    const std::string saleman = m_access.salesmanFor(caller, form.get("sale"));
    // The value is not used; the call is there for the check flag makes on the field.
    flag(form, "normal");
    InvoiceQuery query;
    query.list = listOf(form);
    return headersAnswer(m_storage.orders().invoices(Access::scopeOf(caller, saleman), query));
}

Answer OrderCommands::invHistory(InvoiceMatch match, const Form& form, const Caller& caller) {
    const std::string saleman = m_access.salesmanFor(caller, form.get("sale"));
    // The history is the settled invoices; without a day range or a text, all of them.
    InvoiceQuery query;
    // Not deleted, settled, isCustomer 0, in the order listOf uses.
    query.list = {0, 1, 0};
    query.match = match;
    if (const std::string* days = form.find("days"); days && !days->empty()) {
        // The range includes today: 1 starts at localDate(0) and 7 at localDate(6). Zero or more
        // than 36500 sets no start date, and the same limit keeps the cast to int in range.
        const std::int64_t n = wholeNumber(*days, "days");
        if (n < 0)
            throw FormError("days must not be negative");
        // A century back is all there is.
        if (n > 0 && n <= 36500)
            query.fromDate = localDate(static_cast<int>(n - 1));
    }
    if (const std::string* text = form.find("text"))
        query.text = *text;
    return headersAnswer(m_storage.orders().invoices(Access::scopeOf(caller, saleman), query));
}

Answer OrderCommands::invDetail(bool history, const Form& form, const Caller& caller) {
    const InvoiceScope scope =
        Access::scopeOf(caller, m_access.salesmanFor(caller, form.get("sale")));
    // Read for its check alone; the isCustomer in the answer comes from the stored header.
    flag(form, "isCustomer");
    const std::string& invno = form.get("invno");
    // The header is looked up first, and the lines are fetched once it is found in the caller's
    // scope and, for the history, passes inHistory.
    auto header = m_storage.orders().invoice(scope, invno);
    if (!header || (history && !inHistory(*header)))
        return linesAnswer(nullptr, {});
    return linesAnswer(&*header, m_storage.orders().invoiceLines(scope, invno));
}

Answer OrderCommands::invDetails(const Form& form, const Caller& caller) {
    const InvoiceScope scope =
        Access::scopeOf(caller, m_access.salesmanFor(caller, form.get("sale")));
    flag(form, "isCustomer");
    const std::vector<std::string> invnos = invoiceNumbers(form.get("invnos"));
    JsonWriter json;
    json.beginObject().key("invoicedetails").beginArray();
    // One storage call serves the whole list. The answer is built from what it returns, so a
    // number it does not return is simply absent and raises no error.
    for (const InvoiceWithLines& found : m_storage.orders().invoicesWithLines(scope, invnos)) {
        json.beginObject();
        json.key("invno").value(found.header.invno);
        writeLines(json, &found.header, found.lines);
        json.endObject();
    }
    json.endArray().endObject();
    return Answer::json(json.take());
}

Answer OrderCommands::invoiceCount(const Form& form, const Caller& caller) {
    const InvoiceScope scope =
        Access::scopeOf(caller, m_access.salesmanFor(caller, form.get("sale")));
    // The highest item number: the line count of an arranged invoice, and never a number in use.
    const InvoiceCount count = m_storage.orders().invoiceCount(scope, form.get("invno"));
    JsonWriter json;
    json.beginObject().key("result").beginArray().beginObject();
    // Items 1, 2 and 5 give 5, not 3, so a client that adds a line as count + 1 does not hit an
    // existing one.
    json.key("count").value(count.lastItem);
    json.key("amount").value(count.amount);
    json.endObject().endArray().endObject();
    return Answer::json(json.take());
}

Answer OrderCommands::addInvHeader(const Form& form, const Caller& caller) {
    const std::string saleman = m_access.salesmanFor(caller, form.get("sale"));
    const InvoiceList list = listOf(form);
    InvoiceHeader header = savedHeader(form);
    // Checked before anything is saved, for the salesman the header will belong to.
    if (!m_access.mayName({caller.vendor, saleman}, header.arno))
        return commands::statusNone();
    // savedHeader does not set the salesman, so it has to be filled in before the save.
    header.saleman = saleman;
    return status(
        m_storage.orders().saveInvoiceHeader(Access::scopeOf(caller, saleman), list, header));
}

Answer OrderCommands::addInvoiceDetail(bool append, const Form& form, const Caller& caller) {
    const std::string saleman = m_access.salesmanFor(caller, form.get("sale"));
    const InvoiceList list = listOf(form);
    const InvoiceLine line = savedLine(form);
    // Appending skips this test: an item number of 0 passes for custaddnewinvdetail and is refused
    // for addinvoicedetail. It must be a whole number in both cases.
    if (!append && line.itemno < 1)
        throw FormError("the item number must be 1 or more");
    const InvoiceScope scope = Access::scopeOf(caller, saleman);
    const bool saved = m_storage.orders().saveInvoiceLine(scope, list, line, append);
    // A customer's own invoice tells its salesman, once per invoice.
    if (saved && append && list.isCustomer == 1) {
        // Read back from storage because the form carries only the line: the notice needs the
        // customer and the salesman from the header, and goes to that salesman, not to the caller.
        if (auto header = m_storage.orders().invoice(scope, line.invno)) {
            Notice n;
            n.msg = "Invoice Sent";
            // The account number stands in when the header has no customer id.
            n.customerid = header->customerid.empty() ? header->arno : header->customerid;
            n.customername = header->arname;
            n.invno = header->invno;
            m_storage.accounts().addNoticeOnce(caller.vendor, header->saleman, n);
        }
    }
    return status(saved);
}

Answer OrderCommands::editHeaderExpand(const Form& form, const Caller& caller) {
    const bool expand = flag(form, "expand") == 1;
    // The command has no "sale" field, so the scope is the caller's own.
    return status(m_storage.orders().setInvoiceExpand(Access::scopeOf(caller, caller.saleman),
                                                      form.get("invno"), expand));
}

Answer OrderCommands::settleOneInvoice(const Form& form, const Caller& caller) {
    const InvoiceScope scope =
        Access::scopeOf(caller, m_access.salesmanFor(caller, form.get("sale")));
    // Deleted is fixed at 0; the other two come from the form.
    const InvoiceList list{0, flag(form, "settled"), flag(form, "isCustomer")};
    return status(m_storage.orders().settleInvoice(scope, list, form.get("invno")));
}

Answer OrderCommands::tempDeleteInvoice(bool restore, const Form& form, const Caller& caller) {
    const InvoiceScope scope =
        Access::scopeOf(caller, m_access.salesmanFor(caller, form.get("sale")));
    // Read before the branch, so the field is checked for a restore too, though its value matters
    // only when deleting.
    const int settled = flag(form, "settled");
    if (restore)
        return status(m_storage.orders().restoreInvoice(scope, form.get("invno")));
    // Asked for after the restore has returned: taking an invoice back does not need the "delInv"
    // right. A settled flag of 1 then gives the failing status without a call to storage.
    m_access.require(caller, "delInv");
    return status(!settled && m_storage.orders().softDeleteInvoice(scope, form.get("invno")));
}

Answer OrderCommands::deleteInvoice(const Form& form, const Caller& caller) {
    const InvoiceScope scope =
        Access::scopeOf(caller, m_access.salesmanFor(caller, form.get("sale")));
    const int settled = flag(form, "settled");
    // Settled is fixed at 0 because a request with that flag set leaves through unsettleInvoice
    // below; the list serves the real deletion alone.
    const InvoiceList list{flag(form, "deleted"), 0, flag(form, "isCustomer")};
    // Asked for on both paths, so taking an invoice out of the settled list needs the right as
    // well.
    m_access.require(caller, "delInv");
    // From the settled list the invoice is taken back, not deleted.
    if (settled)
        return status(m_storage.orders().unsettleInvoice(scope, form.get("invno")));
    return status(m_storage.orders().deleteInvoice(scope, list, form.get("invno")));
}

Answer OrderCommands::deleteInvoiceDetail(const Form& form, const Caller& caller) {
    const InvoiceScope scope =
        Access::scopeOf(caller, m_access.salesmanFor(caller, form.get("sale")));
    const InvoiceList list = listOf(form);
    // The number and the flags are parsed before the right is asked for and before storage is
    // touched, so a bad field changes nothing.
    const std::int64_t itemno = wholeNumber(form.get("itemno"), "itemno");
    m_access.require(caller, "delInv");
    return status(m_storage.orders().deleteInvoiceLine(scope, list, form.get("invno"), itemno));
}

Answer OrderCommands::deleteHistoryInvoice(const Form& form, const Caller& caller) {
    const InvoiceScope scope =
        Access::scopeOf(caller, m_access.salesmanFor(caller, form.get("sale")));
    // The three flags are checked and dropped: the deletion works on the fixed history list below,
    // whatever they say.
    listOf(form);
    const InvoiceList history{0, 1, 0};
    // The presence of the field decides, not its value: with an itemno, even 0, the request is for
    // that line alone; without one the whole invoice is deleted.
    const std::string* itemno = form.find("itemno");
    const std::int64_t item = itemno ? wholeNumber(*itemno, "itemno") : 0;
    m_access.require(caller, "delInv");
    if (itemno)
        return status(
            m_storage.orders().deleteInvoiceLine(scope, history, form.get("invno"), item));
    return status(m_storage.orders().deleteInvoice(scope, history, form.get("invno")));
}

Answer OrderCommands::rearrangeInvoice(const Form& form, const Caller& caller) {
    const InvoiceScope scope =
        Access::scopeOf(caller, m_access.salesmanFor(caller, form.get("sale")));
    return status(m_storage.orders().rearrangeInvoice(scope, form.get("invno")));
}

Answer OrderCommands::copyHistoryInvoice(const Form& form, const Caller& caller) {
    const std::string saleman = m_access.salesmanFor(caller, form.get("sale"));
    flag(form, "isCustomer");
    // The scope finds the source invoice; the customer check that follows is a separate one, made
    // for the salesman who will own the copy.
    const InvoiceScope scope = Access::scopeOf(caller, saleman);
    // The copy names the settled invoice's customer: one its salesman still reaches.
    if (auto source = m_storage.orders().invoice(scope, form.get("oldno"));
        source && !m_access.mayName({caller.vendor, saleman}, source->arno))
        return commands::statusNone();
    // An invoice that was not found above is not refused there; it ends here, with an empty result
    // and the 404. The copy is given the current date, not the source's.
    auto made = m_storage.orders().copyInvoice(scope, form.get("oldno"), saleman, localDate(0));
    if (!made)
        return Answer::text("no such invoice", 404);
    JsonWriter json;
    json.beginObject().key("NewNum").value(*made).endObject();
    return Answer::json(json.take());
}

Answer OrderCommands::printTicket(const Form& form, const Caller& caller) {
    const int history = flag(form, "history");
    const std::string& invno = form.get("invno");
    auto header = m_storage.orders().invoice(Access::scopeOf(caller, caller.saleman), invno);
    // An invoice outside the caller's scope and one that is not in the history get the same 404,
    // and no ticket is issued for either.
    if (!header || (history && !inHistory(*header)))
        return Answer::text("no such invoice", 404);
    // The ticket is issued for this vendor, salesman, invoice and history choice together, and its
    // end time is now plus lifetimeSeconds.
    const PrintSubject subject{caller.vendor, caller.saleman, invno, history ? "1" : "0"};
    JsonWriter json;
    json.beginObject()
        .key("ticket")
        .value(m_tickets.issue(subject, PrintTicket::now() + PrintTicket::lifetimeSeconds))
        .endObject();
    return Answer::json(json.take());
}

} // namespace solk
