#pragma once

#include "Records.h"
#include "RequestFrame.h"

#include "money/Decimal.h"

#include <QList>
#include <QString>
#include <optional>

// The texts that invoices and the cart are exchanged in, and the money rules. No network, no
// state: every function takes texts or records and gives texts or records.
namespace CartLines {

// --- Numbers -------------------------------------------------------------------------------

// A number as sent and shown: the shortest text that reads back to the same double, C locale,
// no grouping (12.5, 970, 0.30000000000000004). Written without an exponent below 1e15, so that
// an amount of 100000 is not sent as 1e+05.
QString numberText(double value);
// A decimal text as a number; 0 when it is not one (or not finite).
double numberOf(const QString& text);

// --- Money rules (nothing is rounded) --------------------------------------------------------

// The exact decimal of a number as it is sent and shown (its default number text).
money::Decimal decimalOf(double value);

// Worked out in decimal on the numbers' default texts; the result is the double nearest to the
// exact value (326.7 less 5% is 310.365).
// price × qty × (1 − dealerdisc / 100) × (1 − discount / 100); both discounts are percentages.
double lineAmount(double price, double qty, double dealerdisc, double discount);
// The item sum less the discount plus the charge; a percentage above 0 wins over the amount.
double invoiceTotal(double itemSum, double discount, double discpct, double addcharge,
                    double charpct);
// The same with the header's four discount and charge fields.
double invoiceTotal(double itemSum, const InvHeaderInfo& header);
// sum + amount, added in decimal.
double addAmount(double sum, double amount);

// --- Text escapes, per field ----------------------------------------------------------------

// Sending a saved header's arname and address, and the cart header's arno, arname, address
// and the cart line's inname: "/" to "$2F", ":" to "$3A", double quote to "$22".
QString escapeName(const QString& text);
// Sending a saved line's inno, and the cart line's unit: "/" to "$2F".
QString escapeSlash(const QString& text);
// Sending a saved line's inname: "/" to "$2F", double quote to "$22".
QString escapeLineName(const QString& text);
// Sending the cart line's inno: "/" to "$2F", ":" to "$3A".
QString escapeCartNumber(const QString& text);

// Reading a saved header's arname: "$2F", "$3A", "$22", "$27" back to "/", ":", '"', "'".
QString unescapeName(const QString& text);
// Reading a stock number (saved, history and cart lines) and the cart and history stock names:
// ".." to "/".
QString unescapeDots(const QString& text);
// Reading a saved line's inname: unescapeName, then ".." to "/".
QString unescapeLineName(const QString& text);
// Reading the cart header's arname and address: "$2F", "$3A", "$22" back.
QString unescapeCartName(const QString& text);

// --- Line texts -----------------------------------------------------------------------------

inline constexpr QStringView Separator = u"||";

// Fields joined by "||".
QString joinFields(const QStringList& fields);
// Exactly `count` fields: each ends at the next "||", the last is the whole remainder; missing
// fields are empty.
QStringList splitFields(const QString& text, int count);

// The forms of a saved invoice (addinvheader, addinvoicedetail, custaddnewinvdetail). Like the
// cart's below, they join the record's texts as they are: hand in the escaped copies.
//   header line1: invno||invdate||arno||arname||address
//   header line2: discount||discpct||addcharge||charpct||invamt||remark
//   line line1:   invno||itemno||inno||inname||image
//   line line2:   discount||dealerdisc||qty||price||unit||amount
QString invoiceHeaderLine1(const InvHeaderInfo& header);
QString invoiceHeaderLine2(const InvHeaderInfo& header);
QString invoiceDetailLine1(const InvDetailInfo& line);
QString invoiceDetailLine2(const InvDetailInfo& line);

// Copies with the escapes of a saved invoice applied: arname and address (escapeName); inno
// (escapeSlash) and inname (escapeLineName).
InvHeaderInfo invoiceHeaderForSending(const InvHeaderInfo& header);
InvDetailInfo invoiceLineForSending(const InvDetailInfo& line);

// The forms of the cart (no date in the header; quantity and price first in an item):
//   header line1: invno||arno||arname||address
//   header line2: discount||discpct||addcharge||charpct||invamt||remark
//   item line1:   invno||itemno||inno||inname||image
//   item line2:   qty||price||discount||dealerdisc||unit||amount
QString cartHeaderLine1(const InvHeaderInfo& header);
QString cartHeaderLine2(const InvHeaderInfo& header);
QString cartDetailLine1(const InvDetailInfo& line);
QString cartDetailLine2(const InvDetailInfo& line);

// `current` with the given header's arno, arname, address (escapeName), discounts, charges,
// currency and total, and the number `invno`; the remark stays current's.
InvHeaderInfo cartHeaderForSending(const InvHeaderInfo& current, const InvHeaderInfo& header,
                                   const QString& invno);
// `current` with the given line's inno (escapeCartNumber), itemno, inname (escapeName),
// discounts, qty, price, amount, unit (escapeSlash) and image, and the number `invno`.
InvDetailInfo cartLineForSending(const InvDetailInfo& current, const InvDetailInfo& line,
                                 const QString& invno);

// "HD", and "DT" + the item number with leading zeros to 5 digits (DT00007, DT123456).
inline constexpr QStringView HeaderKey = u"HD";
QString itemKey(int itemno);
// The item number of a "DT" key; nothing for "HD" or a key that is not one.
std::optional<int> itemNoOfKey(const QString& linekey);

// The cart's header line and item line as saved with addinputdata.
InputDataInfo headerInputData(const InvHeaderInfo& escapedHeader);
InputDataInfo detailInputData(const InvDetailInfo& escapedLine);
// The addinputdata form: linekey, line1, line2 (every "%" of line2 sent as "$"), sale,
// currency, amount.
Form inputDataForm(const InputDataInfo& data, const QString& sale);

// --- The cart read back (inputdataapp) ------------------------------------------------------

struct CartContent {
    bool hasHeader = false;
    InvHeaderInfo header; // cleared (dated with the working date) when there is no "HD" line
    QList<InvDetailInfo> lines;
    double itemSum = 0;
    int highestItemNo = 0;
};
// Nothing when the answer is not a JSON object; an empty text is an empty cart.
std::optional<CartContent> readCart(const QString& answer);
InvHeaderInfo readCartHeader(const QString& line1, const QString& line2, const QString& currency);
InvDetailInfo readCartLine(const QString& line1, const QString& line2);

// --- Small answers ---------------------------------------------------------------------------

// The inputdatacount answer "count:amount". The amount is read only when the count is not 0.
// Nothing when the count is not a whole number of 0 or more (empty text, "x:y"); a text
// without ":" is a count alone.
struct CartCount {
    int count = 0;
    double amount = 0;
};
std::optional<CartCount> readCount(const QString& answer);

// True when the answer is a JSON object whose "status" is "1".
bool statusOk(const QString& answer);

// An invoice number answered by the server (addnewinvoice, copyhistoryinvoice): the trimmed
// text when it has 1 to 20 characters (the width the next number is made in) and no space,
// control character or JSON/HTML punctuation ({}[]"<>), so an error answer is never taken for
// a number; nothing otherwise.
std::optional<QString> readInvoiceNo(const QString& text);

} // namespace CartLines
