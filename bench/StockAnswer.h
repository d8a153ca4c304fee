/*
 * Builds a synthetic stock list as compact JSON, one object per item under the key "stock". Every
 * value follows from the item's index alone, so the same count gives the same bytes on each call
 * and runs stay comparable. A count of zero gives an empty array.
 */
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

// A `getallstock` answer of `count` items shaped like the server's: numbered items, a few dozen
// brands, a handful of units, colours, packings, levels and types.
inline QByteArray stockAnswer(int count) {
    using namespace Qt::Literals::StringLiterals;
    // Items pick from these lists by index modulo size, so a list may change length but must not
    // become empty.
    static const QStringList units{u"PCS"_s, u"BOX"_s, u"SET"_s, u"DOZ"_s, u"KG"_s};
    static const QStringList colours{u"Silver"_s, u"Black"_s, u"Red"_s,  u"Blue"_s,
                                     u"White"_s,  u"Green"_s, u"Gold"_s, u"Grey"_s};
    static const QStringList types{u"Pots"_s,   u"Pans"_s,  u"Knives"_s, u"Cups"_s, u"Bowls"_s,
                                   u"Plates"_s, u"Trays"_s, u"Jars"_s,   u"Lids"_s, u"Tools"_s};
    QJsonArray rows;
    for (int i = 1; i <= count; ++i) {
        // Zero-padded to five digits: 7 gives A00007 and 20000 gives A20000.
        const QString number = u"A%1"_s.arg(i, 5, 10, QChar(u'0'));
        // For i = 7 the barcode is 4890000000007, the packing 24 pcs/box, the unit SET, the colour
        // Grey and the price 19.5. QJsonObject keeps its keys sorted, so they are not written in
        // this order.
        rows.append(QJsonObject{{u"partno"_s, number},
                                {u"partname"_s, u"Stainless steel wok %1"_s.arg(i)},
                                {u"desc1"_s, u"Heavy gauge, riveted handle, size %1"_s.arg(i % 40)},
                                {u"desc2"_s, u"Induction ready, batch %1"_s.arg(i % 97)},
                                {u"band"_s, u"Brand %1"_s.arg(i % 37)},
                                {u"barcode"_s, u"489%1"_s.arg(i, 10, 10, QChar(u'0'))},
                                {u"packing"_s, u"%1 pcs/box"_s.arg(6 * (1 + i % 4))},
                                {u"unit"_s, units[i % units.size()]},
                                {u"colour"_s, colours[i % colours.size()]},
                                {u"level"_s, QString(QChar(u'A' + i % 3))},
                                {u"groupid"_s, i % 5 + 1},
                                {u"type"_s, types[i % types.size()]},
                                {u"image"_s, QString(number + u".JPG"_s)},
                                {u"price"_s, 12.5 + i % 100},
                                {u"onhandqty"_s, i % 300},
                                {u"discpercent"_s, 5},
                                {u"dealerdisc"_s, 2.5}});
    }
    return QJsonDocument(QJsonObject{{u"stock"_s, rows}}).toJson(QJsonDocument::Compact);
}
