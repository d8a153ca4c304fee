/*
 * Answers the address of a printable invoice with one HTML page that carries its style inline.
 * handle() splits and decodes the address, finds the vendor and checks the ticket, and only then
 * reads the invoice and its lines from storage. The records go into a PrintedInvoice, which
 * invoicePage() turns into HTML without going back to storage. The helpers between them choose the
 * labels, escape text and build table rows.
 */
#include "printing/InvoicePrinter.h"

#include <Poco/Exception.h>
#include <Poco/URI.h>

#include "commands/Access.h"
#include "common/OrderRules.h"
#include "money/MoneyRules.h"
#include "printing/CurrencyTable.h"

namespace solk {

namespace {

// The three tables below fill these fields by position, so a field added or moved here must change
// at the same place in each. All fields have one type, so the compiler cannot notice a swap, and a
// value missing at the end would become a null pointer.
struct Labels {
    const char* htmlLang;
    const char* title;
    const char* invno;
    const char* date;
    const char* salesman;
    const char* currency;
    const char* customer;
    const char* tel;
    const char* fax;
    const char* itemno;
    const char* partno;
    const char* name;
    const char* qty;
    const char* unit;
    const char* price;
    const char* dealerdisc;
    const char* discount;
    const char* amount;
    const char* subtotal;
    const char* totalDiscount;
    const char* charge;
    const char* total;
    const char* rounding;
    const char* remark;
    const char* settled;
    const char* deleted;
    const char* customerOrder;
};

const Labels english = {"en",
                        "Invoice",
                        "Invoice No.",
                        "Date",
                        "Salesman",
                        "Currency",
                        "Customer",
                        "Tel",
                        "Fax",
                        "#",
                        "Item No.",
                        "Description",
                        "Qty",
                        "Unit",
                        "Unit price",
                        "Dealer disc.",
                        "Disc.",
                        "Amount",
                        "Subtotal",
                        "Discount",
                        "Additional charge",
                        "Total",
                        "Rounding",
                        "Remark",
                        "Settled",
                        "Deleted",
                        "Customer order"};

const Labels traditional = {
    "zh-TW", "發票",   "發票編號", "日期", "營業員",   "貨幣", "客戶",     "電話",   "傳真",
    "項",    "貨號",   "品名",     "數量", "單位",     "單價", "經銷折扣", "折扣",   "金額",
    "小計",  "總折扣", "附加費",   "總額", "尾數調整", "備註", "已結算",   "已刪除", "客戶訂單"};

const Labels simplified = {"zh-CN", "发票",     "发票编号", "日期",   "业务员", "货币",    "客户",
                           "电话",  "传真",     "项",       "货号",   "品名",   "数量",    "单位",
                           "单价",  "经销折扣", "折扣",     "金额",   "小计",   "总折扣",  "附加费",
                           "总额",  "尾数调整", "备注",     "已结算", "已删除", "客户订单"};

// Expects a value as pageLanguage() returns it, in lower case; anything else gets the English
// labels.
const Labels& labelsFor(const std::string& language) {
    if (language == "zh-tw")
        return traditional;
    if (language == "zh-cn")
        return simplified;
    return english;
}

// Fit for element text and for quoted attribute values, hence the two quote characters. Bytes of
// multi-byte UTF-8 characters reach the default case unchanged, since none of them equals an ASCII
// character.
std::string html(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string percent(double value) {
    return numberText(value) + "%";
}

// Goes into the page unescaped, so it must stay constant text. Up to 640px wide, a screen hides
// the table head and shows each cell's data-label in its place; in print the head is a header
// group, which can repeat on every sheet.
const char* const style = R"(*{box-sizing:border-box}
body{margin:0;background:#eceff1;color:#212121;font:14px/1.45 "Noto Sans","Noto Sans CJK TC","Noto Sans CJK SC","PingFang TC","Microsoft JhengHei",Arial,sans-serif}
.invoice{max-width:210mm;margin:16px auto;padding:14mm 12mm;background:#fff;box-shadow:0 1px 4px rgba(0,0,0,.2)}
.top{display:flex;justify-content:space-between;flex-wrap:wrap;gap:16px;border-bottom:2px solid #212121;padding-bottom:10px}
.company h1{font-size:20px;margin:0 0 4px}
.company img{display:block;max-height:60px;max-width:160px;margin-bottom:6px}
p{margin:2px 0}
.doc h2{margin:0 0 6px;font-size:22px;letter-spacing:2px;text-transform:uppercase;text-align:right}
.meta{border-collapse:collapse;margin-left:auto}
.meta th{text-align:left;font-weight:normal;color:#555;padding:1px 12px 1px 0}
.meta td{text-align:right;font-weight:600}
.state{display:inline-block;border:1px solid #555;border-radius:3px;padding:0 6px;margin-top:4px;font-size:12px}
.customer{margin:12px 0}
h3{font-size:12px;text-transform:uppercase;letter-spacing:1px;color:#555;margin:0 0 4px}
.lines{width:100%;border-collapse:collapse;margin-top:8px}
.lines th{background:#eee;text-align:left;font-size:12px;padding:6px;border-bottom:1px solid #999}
.lines td{padding:6px;border-bottom:1px solid #ddd;vertical-align:top}
.lines .n{text-align:right;white-space:nowrap}
.totals{margin:10px 0 0 auto;border-collapse:collapse;min-width:45%}
.totals th{text-align:left;font-weight:normal;padding:3px 16px 3px 0}
.totals td{text-align:right;padding:3px 0;white-space:nowrap}
.totals .total th,.totals .total td{font-weight:700;font-size:16px;border-top:2px solid #212121;padding-top:6px}
.remark{margin-top:16px}
.remark p{white-space:pre-wrap}
@media screen and (max-width:640px){
.invoice{margin:0;padding:16px;box-shadow:none}
.doc h2{text-align:left}
.meta{margin-left:0}
.lines thead{display:none}
.lines tr{display:block;border-bottom:1px solid #bbb;padding:6px 0}
.lines td,.lines .n{display:flex;justify-content:space-between;gap:12px;border:0;padding:2px 0;text-align:right;white-space:normal}
.lines td::before{content:attr(data-label);color:#555;text-align:left}
.totals{width:100%}
}
@page{size:A4;margin:12mm}
@media print{
body{background:#fff;font-size:10.5pt}
.invoice{margin:0;padding:0;max-width:none;box-shadow:none}
.lines thead{display:table-header-group}
.lines tr{break-inside:avoid}
}
)";

// The heading is repeated in data-label for narrow screens, where the stylesheet prints it before
// the value. Label and text are both escaped here, so callers pass plain text.
void cell(std::string& out, const char* label, const std::string& text, bool number = false) {
    out += number ? "<td class=\"n\" data-label=\"" : "<td data-label=\"";
    out += html(label);
    out += "\">";
    out += html(text);
    out += "</td>";
}

// Escapes label and value itself; passing text that went through html() already would show the
// entities on the page.
void totalRow(std::string& out, const std::string& label, const std::string& value,
              bool total = false) {
    out += total ? "<tr class=\"total\"><th>" : "<tr><th>";
    out += html(label);
    out += "</th><td>";
    out += html(value);
    out += "</td></tr>";
}

} // namespace

// "TW" and "zh-TW" both give "zh-tw". Any other segment, even an empty one, gives "en", so no
// request fails because of its language.
std::string pageLanguage(const std::string& segment) {
    std::string lower;
    for (char c : segment)
        lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    if (lower == "tw" || lower == "zh-tw")
        return "zh-tw";
    if (lower == "cn" || lower == "zh-cn")
        return "zh-cn";
    return "en";
}

// Each value taken from the records passes through html(), directly or inside meta, cell or
// totalRow. What is appended as it stands is constant text, and a new field has to keep to that.
std::string invoicePage(const PrintedInvoice& p) {
    const Labels& l = labelsFor(p.language);
    const VendorRecord& v = p.vendor;
    const InvoiceHeader& h = p.header;
    const std::string currency = h.currency.empty() ? v.currency : h.currency;
    // A remark that is the word "null" counts as no remark, and its section is left out.
    const std::string remark = h.remark == "null" ? std::string() : h.remark;

    std::string out;
    // An estimate that saves reallocations, not a limit: 10 lines reserve 8192 + 6000 = 14192
    // bytes.
    out.reserve(8192 + p.lines.size() * 600);
    out += "<!DOCTYPE html>\n<html lang=\"";
    out += l.htmlLang;
    out += "\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
           "<title>";
    out += html(std::string(l.title) + " " + h.invno + " - " + v.name);
    out += "</title><style>";
    out += style;
    out += "</style></head><body><main class=\"invoice\">";

    out += "<header class=\"top\"><div class=\"company\">";
    if (!p.logoAddress.empty())
        out += "<img src=\"" + html(p.logoAddress) + "\" alt=\"\">";
    out += "<h1>" + html(v.name) + "</h1>";
    if (!v.address.empty())
        out += "<p>" + html(v.address) + "</p>";
    if (!v.street.empty() || !v.pcode.empty())
        out += "<p>" + html(v.street + (v.street.empty() || v.pcode.empty() ? "" : " ") + v.pcode) +
               "</p>";
    // Each part brings a separator only when something stands before it, so a vendor with just a
    // fax number gets no leading dot. The web line below works alike.
    std::string contact;
    if (!v.tel1.empty())
        contact += std::string(l.tel) + " " + v.tel1;
    if (!v.fax.empty())
        contact += (contact.empty() ? "" : " · ") + std::string(l.fax) + " " + v.fax;
    if (!contact.empty())
        out += "<p>" + html(contact) + "</p>";
    std::string web = v.email;
    if (!v.url.empty())
        web += (web.empty() ? "" : " · ") + v.url;
    if (!web.empty())
        out += "<p>" + html(web) + "</p>";
    out += "</div><div class=\"doc\"><h2>";
    out += html(l.title);
    out += "</h2><table class=\"meta\">";
    auto meta = [&](const char* label, const std::string& value) {
        out += "<tr><th>" + html(label) + "</th><td>" + html(value) + "</td></tr>";
    };
    meta(l.invno, h.invno);
    meta(l.date, h.invdate);
    meta(l.salesman, h.saleman);
    meta(l.currency, currency);
    out += "</table>";
    // A null pointer stands for a state that does not hold and is skipped. Several can show
    // together, deleted first.
    for (const char* state : {h.deleted ? l.deleted : nullptr, h.settled ? l.settled : nullptr,
                              h.isCustomer ? l.customerOrder : nullptr})
        if (state)
            out += "<span class=\"state\">" + html(state) + "</span> ";
    out += "</div></header>";

    out += "<section class=\"customer\"><h3>" + html(l.customer) + "</h3><p><strong>" +
           html(readableName(h.arname)) + "</strong>";
    if (!h.arno.empty())
        out += " (" + html(h.arno) + ")";
    out += "</p>";
    if (!h.address.empty())
        out += "<p>" + html(readableName(h.address)) + "</p>";
    // Name and address come from the invoice header, only the telephone from the customer record,
    // which may be absent.
    if (p.customer && !p.customer->tel1.empty())
        out += "<p>" + html(std::string(l.tel) + " " + p.customer->tel1) + "</p>";
    out += "</section>";

    out += "<table class=\"lines\"><thead><tr>";
    // The nine headings of this row must keep the order of the cell() calls in the line loop
    // below.
    for (const char* head : {l.itemno, l.partno, l.name})
        out += "<th>" + html(head) + "</th>";
    out += "<th class=\"n\">" + html(l.qty) + "</th><th>" + html(l.unit) + "</th>";
    for (const char* head : {l.price, l.dealerdisc, l.discount, l.amount})
        out += "<th class=\"n\">" + html(head) + "</th>";
    out += "</tr></thead><tbody>";
    // Amounts in the vendor's currency, each rounded to its minor unit; a rounding row makes
    // the rounded parts add up to the rounded total.
    const money::MoneyStyle style = currencyStyle(v.currency);
    auto exact = [](double value) { return money::Decimal::fromDouble(value); };
    auto money = [&style](const money::Decimal& amount) { return money::moneyText(amount, style); };
    std::vector<money::Decimal> amounts;
    for (const InvoiceLine& line : p.lines)
        amounts.push_back(exact(line.amount));
    // Takes the amounts in line order, and the loop below reads shown.lines by the same index, so
    // `amounts` needs exactly one entry per line.
    const money::RoundedInvoice shown =
        money::roundedInvoice(amounts, exact(h.discount), exact(h.discpct), exact(h.addcharge),
                              exact(h.charpct), exact(h.invamt), style.digits);
    for (std::size_t i = 0; i < p.lines.size(); ++i) {
        const InvoiceLine& line = p.lines[i];
        out += "<tr>";
        cell(out, l.itemno, std::to_string(line.itemno));
        cell(out, l.partno, readableStockText(line.inno));
        cell(out, l.name, readableStockText(line.inname));
        cell(out, l.qty, numberText(line.qty), true);
        cell(out, l.unit, readableName(line.unit));
        // The unit price is only formatted; it takes no part in the rounding of the invoice.
        cell(out, l.price, money(exact(line.price)), true);
        cell(out, l.dealerdisc, percent(line.dealerdisc), true);
        cell(out, l.discount, percent(line.discount), true);
        cell(out, l.amount, money(shown.lines[i]), true);
        out += "</tr>";
    }
    out += "</tbody></table>";

    out += "<table class=\"totals\">";
    totalRow(out, l.subtotal, money(shown.subtotal));
    // Discount, charge and rounding rows appear only when their amount is not zero, and a
    // percentage joins the label only above zero. The discount is negated to read as a deduction
    // from the subtotal.
    if (!shown.discount.isZero())
        totalRow(out,
                 std::string(l.totalDiscount) +
                     (h.discpct > 0 ? " (" + percent(h.discpct) + ")" : ""),
                 money(-shown.discount));
    if (!shown.charge.isZero())
        totalRow(out,
                 std::string(l.charge) + (h.charpct > 0 ? " (" + percent(h.charpct) + ")" : ""),
                 money(shown.charge));
    if (!shown.rounding.isZero())
        totalRow(out, l.rounding, money(shown.rounding));
    totalRow(out, std::string(l.total) + " (" + currency + ")", money(shown.total), true);
    out += "</table>";

    if (!remark.empty())
        out += "<section class=\"remark\"><h3>" + html(l.remark) + "</h3><p>" + html(remark) +
               "</p></section>";
    out += "</main></body></html>\n";
    return out;
}

InvoicePrinter::InvoicePrinter(Storage& storage, const PrintTicket& tickets, bool picturesServed)
    : m_storage(storage), m_tickets(tickets), m_picturesServed(picturesServed) {}

namespace {

// Empty parts are kept so that positions stay fixed: "a//b" gives "a", "" and "b", and an empty
// text gives one empty part. For the last part `at` is npos, and the huge count makes substr take
// the rest.
std::vector<std::string> splitRaw(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

// The same empty 403 serves for a missing or invalid ticket, an unknown vendor and an invoice that
// may not be shown, so the caller cannot tell which it was.
Answer refused() {
    Answer answer{403, "text/html; charset=utf-8", "", {}, false};
    answer.headers = {{"Cache-Control", "no-store"}};
    return answer;
}

std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return text;
}

// The slash, question mark and number sign are in the list so that a name stays within one path
// segment.
std::string encodeSegment(const std::string& text) {
    std::string encoded;
    Poco::URI::encode(text, "/?#%&+;=", encoded);
    return encoded;
}

} // namespace

// The target must begin with `prefix`, whose length is cut off below without a comparison.
Answer InvoicePrinter::handle(const std::string& rawTarget) {
    const auto question = rawTarget.find('?');
    const std::string rawPath = rawTarget.substr(0, question);
    const std::string rawQuery =
        question == std::string::npos ? std::string() : rawTarget.substr(question + 1);

    // <invno>/<vendor>/<sale>/<history>/[<copath>/]<lang>, each segment decoded on its own.
    std::vector<std::string> segments;
    std::string ticket;
    try {
        // Splitting comes before decoding, so an encoded slash (%2F) in an invoice number stays
        // inside its segment instead of starting a new one.
        for (const std::string& raw : splitRaw(rawPath.substr(std::string(prefix).size()), '/')) {
            std::string decoded;
            Poco::URI::decode(raw, decoded);
            segments.push_back(std::move(decoded));
        }
        if (!rawQuery.empty())
            for (const std::string& pair : splitRaw(rawQuery, '&'))
                if (pair.rfind("ticket=", 0) == 0)
                    Poco::URI::decode(pair.substr(7), ticket);
    } catch (const Poco::Exception&) {
        return Answer::text("bad address", 400);
    }
    // Six segments mean that the optional copath is present. The first four keep their positions
    // either way, and the language is read from the end.
    if (segments.size() != 5 && segments.size() != 6)
        return Answer::text("not found", 404);

    const std::string& invno = segments[0];
    const std::string& history = segments[3];
    if (ticket.empty() || invno.empty() || (history != "0" && history != "1"))
        return refused();
    // The segment may hold the vendor's number or account. The number is tried first and as
    // written, the account in upper case.
    auto vendor = m_storage.accounts().vendorByNumber(segments[1]);
    if (!vendor)
        vendor = m_storage.accounts().vendorByAccount(upper(segments[1]));
    if (!vendor)
        return refused();
    // The subject holds the number of the vendor found, not the text of the address, so both
    // spellings need the same ticket. Copath and language are not part of it: one ticket opens the
    // invoice in each language.
    const PrintSubject subject{vendor->number, upper(segments[2]), invno, history};
    if (!m_tickets.valid(ticket, subject, PrintTicket::now()))
        return refused();

    // ADMIN becomes an empty salesman in the scope, which then serves both the header and the
    // lines.
    const InvoiceScope scope{vendor->number, subject.saleman == "ADMIN" ? "" : subject.saleman};
    auto header = m_storage.orders().invoice(scope, invno);
    // With history "1" the invoice must be settled and not deleted; with "0" any invoice found in
    // the scope is shown.
    if (!header || (history == "1" && (!header->settled || header->deleted)))
        return refused();

    PrintedInvoice page;
    page.vendor = *vendor;
    page.lines = m_storage.orders().invoiceLines(scope, invno);
    if (!header->arno.empty())
        page.customer = Access(m_storage).customer({vendor->number, subject.saleman}, header->arno);
    // Moves the header away, so the uses of header->arno must stay above this line.
    page.header = std::move(*header);
    page.language = pageLanguage(segments.back());
    // Without all three conditions the address stays empty and the page has no image. The path
    // names no host, which fits the img-src 'self' rule below.
    if (m_picturesServed && !vendor->copath.empty() && !vendor->logoname.empty())
        page.logoAddress = "/public/" + encodeSegment(vendor->copath) + "/Images/logo/" +
                           encodeSegment(vendor->logoname);

    Answer answer{200, "text/html; charset=utf-8", invoicePage(page), {}, false};
    // The policy allows only inline styles and images from the same origin, so a script or web
    // font added to the page would be blocked until this changes. no-referrer keeps the page
    // address, which carries the ticket, out of the logo request.
    answer.headers = {
        {"Cache-Control", "no-store"},
        {"Referrer-Policy", "no-referrer"},
        {"X-Content-Type-Options", "nosniff"},
        {"Content-Security-Policy",
         "default-src 'none'; style-src 'unsafe-inline'; img-src 'self'"},
    };
    return answer;
}

} // namespace solk
