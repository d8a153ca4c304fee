/*
 * Sets up a test that begins with a filled cart: building a Cart scripts the server's answers,
 * starts the controllers and then fills in the session values. The cart's rows are built as JSON
 * by cartAnswer and threeLines, whose bill number, currency and totals must agree with what the
 * Cart constructor sets. A test then opens the cart or calls showItem, and checks the outcome
 * through messageShows or the requests the server recorded.
 */
#pragma once

#include "ScriptedServer.h"
#include "TestApp.h"
#include "catalogue/PnlStockDetailScript.h"
#include "content/PictureCache.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"
#include "invoices/InvEntryManager.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

// The cart of salesman S01 with three lines on a scripted server, and an item to open in the
// detail: what the cart's and the item detail's tests start from.

inline const QByteArray StatusOk = R"({"status":"1"})";
// The server treats a path outside "/api/" as the command itself and compares it as an exact
// string, so the double slash must stay when a picture answer is scripted.
inline const QString Pictures = u"/public/tolv//Images/stock/"_s;

inline QString text(const char* id) {
    return TextImporter::GetLangTextbyId(QString::fromLatin1(id));
}

// Looks for the text inside the message, so words around it are accepted; TestApp::messageShows
// wants the whole text to be equal.
inline bool messageShows(const char* id) {
    MessageDlgs& dialogs = MessageDlgs::instance();
    return dialogs.MessageDlg->shown() && dialogs.TextMsg->text().contains(text(id));
}

// Encodes a real picture rather than placeholder bytes, so that it can be decoded; 24 by 16 keeps
// width and height distinguishable.
inline QByteArray jpeg() {
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    return bytes;
}

// A cart answer: the header's two texts and currency, then item lines of line1 and line2.
inline QByteArray cartAnswer(const QString& headerLine2, const QString& currency,
                             const QList<std::pair<QString, QString>>& lines) {
    QJsonArray rows{QJsonObject{{u"linekey"_s, u"HD"_s},
                                {u"line1"_s, u"00000124||C001||Wong$2FLee||12 Main St"_s},
                                {u"line2"_s, headerLine2},
                                {u"currency"_s, currency}}};
    for (const auto& [line1, line2] : lines) {
        // The row key comes from the second field of line1: "00000124||2||B200||Pan||" gives 2 and
        // so "DT00002". A field that is not a number would give "DT00000".
        const int item = line1.section(u"||"_s, 1, 1).toInt();
        rows.append(QJsonObject{{u"linekey"_s, u"DT%1"_s.arg(item, 5, 10, QChar(u'0'))},
                                {u"line1"_s, line1},
                                {u"line2"_s, line2},
                                {u"currency"_s, QString()}});
    }
    return QJsonDocument(QJsonObject{{u"inputdata"_s, rows}}).toJson(QJsonDocument::Compact);
}

// Three lines of 10 × qty: amounts 30, 50 and 120.
inline QByteArray threeLines(const QString& headerLine2 = u"0||0||0||0||0||"_s) {
    // The $ sequences are sent as they stand. The second line ends in an empty field where the
    // others name a picture, so both cases are present.
    return cartAnswer(headerLine2, u"USD"_s,
                      {{u"00000124||1||A$2F100||Wok $22Pro$22$3A 2||TOLV-A_100.JPG"_s,
                        u"3||10||0||0||BOX$2F12||30"_s},
                       {u"00000124||2||B200||Pan||"_s, u"5||10||0||0||PCS||50"_s},
                       {u"00000124||3||C300||Lid||TOLV-C300.JPG"_s, u"12||10||0||0||PCS||120"_s}});
}

// The server is declared before the app because the app reads its address while being built;
// destruction runs the other way round, so the app goes first.
struct Cart {
    ScriptedServer server;
    TestApp app{&server};

    Cart() {
        QDir(PictureCache::root() + u"/stock"_s).removeRecursively();
        for (const char* command : {"addinputdata", "deleteinputdata", "clearinputdata",
                                    "custaddnewinvdetail", "deletestock"})
            server.answer(QString::fromLatin1(command), StatusOk);
        server.answer(u"inputdataapp"_s, threeLines());
        // Matches threeLines: 3 lines, and 30 + 50 + 120 = 200. Change both together.
        server.answer(u"inputdatacount"_s, u"3:200"_s);
        server.answer(u"getallstock"_s, QByteArray(R"({"stock":[]})"));
        // The answers are scripted before the start, since a command without a script gets a 404.
        app.start();
        // These come after the app is built because its constructor resets Consts. The bill number
        // is the one in the rows of cartAnswer.
        Consts::CurrentVendor = u"TOLV"_s;
        Consts::CurrentSaleNo = u"S01"_s;
        Consts::user_token = u"tok"_s;
        Consts::bill_no.SaleInvoiceNo = u"00000124"_s;
        Consts::userCurrency = u"USD"_s;
        InvEntryManager::Get();
    }

    InvEntryManager& entry() { return InvEntryManager::Get(); }
    void openCart() { SolkMain::Get().onbtnCartClick(); }
    // Gives an empty Request when the command was never received, so value() on it returns an
    // empty string.
    ScriptedServer::Request last(const QString& command) const {
        const auto requests = server.requestsFor(command);
        return requests.isEmpty() ? ScriptedServer::Request() : requests.last();
    }
};

inline ProductInfo wok(const QString& image = u"TOLV-A100.JPG"_s) {
    ProductInfo item;
    item.partno = u"A100"_s;
    item.partname = u"Wok"_s;
    item.price = 10;
    item.discpercent = 5;
    item.dealerdisc = 10;
    item.unit = u"PCS"_s;
    item.onhandqty = 7;
    item.image = image;
    return item;
}

// Opens the item detail on `item` and waits for its pictures and the cart's count.
inline bool showItem(const ProductInfo& item) {
    PnlStockDetailScript& detail = PnlStockDetailScript::Get();
    detail.Init(item);
    return TestApp::waitUntil([&detail] { return !detail.loading(); });
}
