/*
 * Turns invoice and cart records into the "||"-joined texts the server takes, reads the cart back
 * from its JSON, and works out amounts in decimal. On the way out a copy of the record is escaped
 * first, then its fields are joined; for the cart, the joined lines go into an input record that
 * is made into a form. On the way back the rows are split by position, unescaped where needed and
 * summed. The field order is one contract between the cart's writers and readers: a change in one
 * must be made in the other.
 */
#include "CartLines.h"

#include "Answer.h"
#include "Common.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <cmath>

#include "money/MoneyRules.h"

using namespace Qt::Literals::StringLiterals;

namespace CartLines {

QString numberText(double value) {
    return Common::NumberText(value);
}

double numberOf(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

money::Decimal decimalOf(double value) {
    // Going through the text takes 0.1 as exactly 0.1 and not as its binary neighbour. A value
    // whose text does not parse gives a default Decimal instead of an error.
    return money::Decimal::parse(numberText(value).toStdString()).value_or(money::Decimal());
}

double lineAmount(double price, double qty, double dealerdisc, double discount) {
    return money::lineAmount(decimalOf(price), decimalOf(qty), decimalOf(dealerdisc),
                             decimalOf(discount))
        .toDouble();
}

double invoiceTotal(double itemSum, double discount, double discpct, double addcharge,
                    double charpct) {
    return money::invoiceTotal(decimalOf(itemSum), decimalOf(discount), decimalOf(discpct),
                               decimalOf(addcharge), decimalOf(charpct))
        .toDouble();
}

double addAmount(double sum, double amount) {
    // Adding in decimal keeps a running sum free of binary drift: 0.1 and 0.2 give 0.3, where
    // double addition gives 0.30000000000000004.
    return (decimalOf(sum) + decimalOf(amount)).toDouble();
}

double invoiceTotal(double itemSum, const InvHeaderInfo& header) {
    return invoiceTotal(itemSum, header.discount, header.discpct, header.addcharge, header.charpct);
}

QString escapeName(const QString& text) {
    QString result = text;
    // The replacements hold none of the characters still to be replaced, so their order does not
    // matter: A/B:C becomes A$2FB$3AC.
    return result.replace(u'/', u"$2F"_s).replace(u':', u"$3A"_s).replace(u'"', u"$22"_s);
}

QString escapeSlash(const QString& text) {
    QString result = text;
    return result.replace(u'/', u"$2F"_s);
}

QString escapeLineName(const QString& text) {
    QString result = text;
    return result.replace(u'/', u"$2F"_s).replace(u'"', u"$22"_s);
}

QString escapeCartNumber(const QString& text) {
    QString result = text;
    return result.replace(u'/', u"$2F"_s).replace(u':', u"$3A"_s);
}

QString unescapeCartName(const QString& text) {
    QString result = text;
    return result.replace(u"$2F"_s, u"/"_s).replace(u"$3A"_s, u":"_s).replace(u"$22"_s, u"\""_s);
}

QString unescapeName(const QString& text) {
    return unescapeCartName(text).replace(u"$27"_s, u"'"_s);
}

QString unescapeDots(const QString& text) {
    QString result = text;
    return result.replace(u".."_s, u"/"_s);
}

QString unescapeLineName(const QString& text) {
    return unescapeDots(unescapeName(text));
}

QString joinFields(const QStringList& fields) {
    return fields.join(Separator);
}

// Returning exactly `count` entries lets the readers index the result without checking its size.
// With count 4, "7||A" gives "7", "A" and two empty texts, while "7||A||B||C||D" gives "7", "A",
// "B" and "C||D".
QStringList splitFields(const QString& text, int count) {
    QStringList fields;
    qsizetype from = 0;
    bool ended = false;
    for (int i = 0; i < count; ++i) {
        if (ended) {
            fields.append(QString());
            continue;
        }
        // The last field is not searched for a separator, so one inside a closing remark or
        // address stays part of it.
        const qsizetype at = i + 1 < count ? text.indexOf(Separator, from) : -1;
        if (at < 0) {
            fields.append(text.mid(from));
            ended = true;
            continue;
        }
        fields.append(text.mid(from, at - from));
        from = at + Separator.size();
    }
    return fields;
}

QString invoiceHeaderLine1(const InvHeaderInfo& h) {
    return joinFields({h.invno, h.invdate, h.arno, h.arname, h.address});
}

QString invoiceHeaderLine2(const InvHeaderInfo& h) {
    return joinFields({numberText(h.discount), numberText(h.discpct), numberText(h.addcharge),
                       numberText(h.charpct), numberText(h.invamt), h.remark});
}

QString invoiceDetailLine1(const InvDetailInfo& d) {
    return joinFields({d.invno, QString::number(d.itemno), d.inno, d.inname, d.image});
}

QString invoiceDetailLine2(const InvDetailInfo& d) {
    return joinFields({numberText(d.discount), numberText(d.dealerdisc), numberText(d.qty),
                       numberText(d.price), d.unit, numberText(d.amount)});
}

InvHeaderInfo invoiceHeaderForSending(const InvHeaderInfo& header) {
    InvHeaderInfo sent = header;
    sent.arname = escapeName(header.arname);
    sent.address = escapeName(header.address);
    return sent;
}

InvDetailInfo invoiceLineForSending(const InvDetailInfo& line) {
    InvDetailInfo sent = line;
    sent.inno = escapeSlash(line.inno);
    sent.inname = escapeLineName(line.inname);
    return sent;
}

QString cartHeaderLine1(const InvHeaderInfo& h) {
    return joinFields({h.invno, h.arno, h.arname, h.address});
}

QString cartHeaderLine2(const InvHeaderInfo& h) {
    // Both kinds share this line, so a change to the saved invoice's form changes the cart's too,
    // and readCartHeader must follow it.
    return invoiceHeaderLine2(h);
}

QString cartDetailLine1(const InvDetailInfo& d) {
    return invoiceDetailLine1(d);
}

QString cartDetailLine2(const InvDetailInfo& d) {
    // Must stay in step with the positions readCartLine reads. The saved invoice's line has the
    // discounts first, so the two forms cannot stand in for each other.
    return joinFields({numberText(d.qty), numberText(d.price), numberText(d.discount),
                       numberText(d.dealerdisc), d.unit, numberText(d.amount)});
}

InvHeaderInfo cartHeaderForSending(const InvHeaderInfo& current, const InvHeaderInfo& header,
                                   const QString& invno) {
    // Starting from `current` keeps what is not overwritten below, such as the `saleman` that
    // headerInputData passes on.
    InvHeaderInfo sent = current;
    sent.arno = escapeName(header.arno);
    sent.arname = escapeName(header.arname);
    sent.address = escapeName(header.address);
    sent.discount = header.discount;
    sent.discpct = header.discpct;
    sent.addcharge = header.addcharge;
    sent.charpct = header.charpct;
    sent.currency = header.currency;
    sent.invamt = header.invamt;
    sent.invno = invno;
    return sent;
}

InvDetailInfo cartLineForSending(const InvDetailInfo& current, const InvDetailInfo& line,
                                 const QString& invno) {
    InvDetailInfo sent = current;
    sent.inno = escapeCartNumber(line.inno);
    sent.itemno = line.itemno;
    sent.inname = escapeName(line.inname);
    sent.discount = line.discount;
    sent.dealerdisc = line.dealerdisc;
    sent.qty = line.qty;
    sent.price = line.price;
    sent.amount = line.amount;
    sent.unit = escapeSlash(line.unit);
    sent.image = line.image;
    sent.invno = invno;
    return sent;
}

QString itemKey(int itemno) {
    return u"DT"_s + Common::AddZeroChar(QString::number(itemno), 5);
}

std::optional<int> itemNoOfKey(const QString& linekey) {
    if (!linekey.startsWith(u"DT"_s))
        return std::nullopt;
    bool ok = false;
    // The number is read in base 10, so DT00007 gives 7; a bare "DT" or "DT-3" gives nothing.
    const int number = linekey.mid(2).toInt(&ok);
    if (!ok || number < 0)
        return std::nullopt;
    return number;
}

InputDataInfo headerInputData(const InvHeaderInfo& escapedHeader) {
    InputDataInfo data;
    data.saleman = escapedHeader.saleman;
    data.linekey = HeaderKey.toString();
    data.line1 = cartHeaderLine1(escapedHeader);
    data.line2 = cartHeaderLine2(escapedHeader);
    data.currency = escapedHeader.currency;
    return data;
}

InputDataInfo detailInputData(const InvDetailInfo& escapedLine) {
    InputDataInfo data;
    data.saleman = escapedLine.saleman;
    data.linekey = itemKey(escapedLine.itemno);
    data.line1 = cartDetailLine1(escapedLine);
    data.line2 = cartDetailLine2(escapedLine);
    // Only item lines set an amount here; the header's total travels inside its line2.
    data.amount = escapedLine.amount;
    return data;
}

Form inputDataForm(const InputDataInfo& data, const QString& sale) {
    QString line2 = data.line2;
    // readCartHeader turns the "$" back into "%", so a remark such as "5% off" comes back whole.
    // The swap is made on a copy; `data` keeps its text.
    line2.replace(u'%', u'$');
    const bool header = data.linekey == HeaderKey;
    return {{u"linekey"_s, data.linekey},
            {u"line1"_s, data.line1},
            {u"line2"_s, line2},
            {u"sale"_s, sale},
            {u"currency"_s, header ? data.currency : QString()},
            {u"amount"_s, numberText(data.amount)}};
}

InvHeaderInfo readCartHeader(const QString& line1, const QString& line2, const QString& currency) {
    InvHeaderInfo header;
    const QStringList first = splitFields(line1, 4);
    header.invno = first[0];
    header.arno = first[1];
    header.arname = unescapeCartName(first[2]);
    header.address = unescapeCartName(first[3]);
    QString numbers = line2;
    numbers.replace(u'$', u'%');
    const QStringList second = splitFields(numbers, 6);
    header.discount = numberOf(second[0]);
    header.discpct = numberOf(second[1]);
    header.addcharge = numberOf(second[2]);
    header.charpct = numberOf(second[3]);
    header.invamt = numberOf(second[4]);
    header.remark = second[5];
    header.currency = currency;
    return header;
}

InvDetailInfo readCartLine(const QString& line1, const QString& line2) {
    InvDetailInfo line;
    const QStringList first = splitFields(line1, 5);
    line.invno = first[0];
    line.itemno = first[1].trimmed().toInt(); // 0 when it is not a whole number
    line.inno = unescapeDots(first[2]);
    line.inname = unescapeDots(first[3]);
    line.image = first[4];
    const QStringList second = splitFields(line2, 6);
    line.qty = numberOf(second[0]);
    line.price = numberOf(second[1]);
    line.discount = numberOf(second[2]);
    line.dealerdisc = numberOf(second[3]);
    line.unit = second[4];
    line.amount = numberOf(second[5]);
    return line;
}

std::optional<CartContent> readCart(const QString& answer) {
    CartContent cart;
    if (answer.trimmed().isEmpty())
        return cart;
    const QJsonDocument document = QJsonDocument::fromJson(answer.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    // A missing or mistyped "inputdata" gives an empty array and so an empty cart, not a failure.
    const QJsonArray rows = document.object().value(u"inputdata"_s).toArray();
    for (const QJsonValue& row : rows) {
        if (!row.isObject())
            continue;
        const QJsonObject element = row.toObject();
        auto field = [&](const char* key) {
            return Answer::text(element.value(QLatin1String(key)));
        };
        // The header may stand anywhere among the rows; if several come, the last one wins. Every
        // other object counts as an item line, whatever its key.
        if (field("linekey") == HeaderKey) {
            cart.header = readCartHeader(field("line1"), field("line2"), field("currency"));
            cart.hasHeader = true;
            continue;
        }
        InvDetailInfo line = readCartLine(field("line1"), field("line2"));
        // This is the size before appending, so ids run 0, 1, 2 in the order of the answer, with
        // skipped rows not counted.
        line.mId = static_cast<int>(cart.lines.size());
        // The stored amounts are summed as they came, not worked out again from price and
        // quantity.
        cart.itemSum = addAmount(cart.itemSum, line.amount);
        cart.highestItemNo = std::max(cart.highestItemNo, line.itemno);
        cart.lines.append(std::move(line));
    }
    return cart;
}

std::optional<CartCount> readCount(const QString& answer) {
    const QString text = answer.trimmed();
    const qsizetype colon = text.indexOf(u':');
    bool ok = false;
    // "3:1250.5" gives 3 and 1250.5; "12" gives 12 and an amount of 0; "-1:5" gives nothing.
    const int count = (colon < 0 ? text : text.left(colon)).trimmed().toInt(&ok);
    if (!ok || count < 0)
        return std::nullopt;
    CartCount result;
    result.count = count;
    if (count != 0 && colon >= 0)
        result.amount = numberOf(text.mid(colon + 1));
    return result;
}

bool statusOk(const QString& answer) {
    // Going through Answer::text lets the number 1 pass as well as the text "1". A broken answer
    // yields an empty object and so false.
    return Answer::text(Answer::object(answer).value(u"status"_s)) == u"1"_s;
}

std::optional<QString> readInvoiceNo(const QString& text) {
    // Trimming comes first so that surrounding line breaks neither count toward the length nor
    // fail the character check; a space inside, as in "INV 12", does fail it.
    const QString number = text.trimmed();
    if (number.isEmpty() || number.size() > 20)
        return std::nullopt;
    for (QChar c : number) {
        if (c.isSpace() || c.category() == QChar::Other_Control || u"{}[]\"<>"_s.contains(c))
            return std::nullopt;
    }
    return number;
}

} // namespace CartLines
