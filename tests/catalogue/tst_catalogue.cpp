/*
 * Runs the catalogue against a scripted server: answers are parsed into records, the records fill
 * a window that grows on request, and the layouts turn that window into header, item and tip rows.
 * The Catalogue fixture loads a chosen number of items and leaves the stock screen open. State
 * lives in shared instances and in the static fields of Consts, so a test switches layouts through
 * SolkMain and reads the outcome from INDSMgr and the scroll classes. The delay of loading more is
 * stepped through by advancing the scheduler.
 */
#include "ScriptedServer.h"
#include "TestApp.h"
#include "catalogue/INDSMgr.h"
#include "catalogue/INScrollFamily.h"
#include "catalogue/PnlStockDetailScript.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {
// A stock answer of `count` items numbered from 1.
QByteArray stockAnswer(int count) {
    // Odd items cost 12.5 and even ones 4.99, which has no exact binary form, so a detour through
    // float would show. The number is padded to five digits: item 1 is A00001 with the picture
    // A00001.JPG.
    QJsonArray rows;
    for (int i = 1; i <= count; ++i)
        rows.append(QJsonObject{{u"partno"_s, u"A%1"_s.arg(i, 5, 10, QChar(u'0'))},
                                {u"partname"_s, u"Item %1"_s.arg(i)},
                                {u"price"_s, i % 2 ? 12.5 : 4.99},
                                {u"onhandqty"_s, i},
                                {u"image"_s, u"A%1.JPG"_s.arg(i, 5, 10, QChar(u'0'))}});
    return QJsonDocument(QJsonObject{{u"stock"_s, rows}}).toJson(QJsonDocument::Compact);
}

// The server is declared before the app, which takes its address; members are destroyed in reverse
// order, so the server outlives the app. The constructor scripts the answer and sets the vendor
// before the click that loads the stock, since both the request and the picture names carry the
// vendor.
struct Catalogue {
    ScriptedServer server;
    TestApp app{&server};
    Catalogue(int count) {
        server.answer(u"getallstock"_s, stockAnswer(count));
        app.start();
        Consts::CurrentVendor = u"TOLV"_s;
        SolkMain::Get().onbtnStockClick();
    }
};

// Looks a message up by its id, so a comparison does not depend on the wording.
QString text(const char* id) {
    return TextImporter::GetLangTextbyId(QString::fromLatin1(id));
}

// Every field of the records, numbers with their sign and all their digits.
QStringList fieldsOf(const QList<ProductInfo>& items) {
    // The sign bit tells -0.0 from 0.0, which compare as equal, and 17 significant digits are
    // enough to tell any two doubles apart.
    const auto number = [](double value) -> QString {
        return (std::signbit(value) ? u"-"_s : u"+"_s) + QString::number(std::abs(value), 'g', 17);
    };
    // Each record becomes one string, so a failed comparison of two lists points to the record
    // that differs. A field left out here would go unchecked in the comparison of the two readers.
    QStringList fields;
    for (const ProductInfo& item : items)
        fields.append(QStringList{QString::number(item.mId),
                                  item.partno,
                                  item.partname,
                                  item.desc1,
                                  item.desc2,
                                  item.band,
                                  item.barcode,
                                  item.packing,
                                  item.unit,
                                  item.colour,
                                  item.level,
                                  QString::number(item.typegroup),
                                  item.type,
                                  item.image,
                                  number(item.price),
                                  number(item.onhandqty),
                                  number(item.discpercent),
                                  number(item.dealerdisc),
                                  number(item.discount),
                                  item.vendor}
                          .join(u"|"_s));
    return fields;
}
} // namespace

class CatalogueTest : public QObject {
    Q_OBJECT
private slots:
    void stockRecordsAreReadDefensively() {
        const QString answer = uR"({"stock":[
            {"partno":"A100","partname":"Wok","desc1":"d1","band":"Acme","groupid":"3","type":"Pots",
             "image":"A100.JPG","price":"12.50","onhandqty":7,"discpercent":5,"dealerdisc":2.5},
            {"partno":7,"image":"","price":{},"groupid":null},
            "not an object"]})"_s;
        // The entry that is no object still takes its place, so three entries give three records,
        // and mId is the position counted from 0.
        const QList<ProductInfo> items = INDSMgr::readStock(answer, u"TOLV"_s);
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[0].image, u"TOLV-A100.JPG"_s);
        QCOMPARE(items[0].price, 12.5);
        QCOMPARE(items[0].typegroup, 3);
        QCOMPARE(items[0].dealerdisc, 2.5);
        QCOMPARE(items[1].mId, 1);
        QCOMPARE(items[1].partno, u"7"_s);
        // The vendor is put in front of the picture name even when the name is empty.
        QCOMPARE(items[1].image, u"TOLV-"_s);
        QCOMPARE(items[1].price, 0.0);
        // Empty text, broken JSON, a stock that is no array and an empty array all give an empty
        // list, so the list alone does not tell a caller which of them it was.
        for (const QString& broken : {u""_s, u"{"_s, uR"({"stock":{}})"_s, uR"({"stock":[]})"_s})
            QVERIFY(INDSMgr::readStock(broken, u"TOLV"_s).isEmpty());
    }

    // The rows hold answers only and no expected values: what is right is whatever
    // readStockDocument makes of them. A new case needs just one more row.
    void byteReaderKeepsTheDocumentRules_data() {
        QTest::addColumn<QByteArray>("answer");
        // The answer is taken as a C string and would end at a null byte, so a null character has
        // to be written as a JSON escape.
        const auto row = [](const char* name, const char* answer) {
            QTest::newRow(name) << QByteArray(answer);
        };
        row("every field", R"({"stock":[{"partno":"A1","partname":"Wok","desc1":"d1","desc2":"d2",
            "band":"Acme","barcode":"489","packing":"12/box","unit":"PCS","colour":"Red",
            "level":"A","groupid":3,"type":"Pots","image":"A1.JPG","price":12.5,"onhandqty":7,
            "discpercent":5,"dealerdisc":2.5,"discount":9,"vendor":"X"}]})");
        row("numbers as text", R"({"stock":[{"price":" 12.50 ","onhandqty":"7x","groupid":"4.9",
            "discpercent":"-3","dealerdisc":"1e2"}]})");
        // These values probe how a number turns into text. 12345678901234567 is odd and above 2 to
        // the 53rd, so no double holds it exactly.
        row("texts as numbers", R"({"stock":[{"partno":7,"partname":1.10,"band":1e21,
            "unit":0.1,"image":12345678901234567,"level":-0,"colour":-0.0,"type":3}]})");
        row("other types", R"({"stock":[{"partno":true,"partname":null,"band":{"a":[1]},
            "unit":[],"price":false,"onhandqty":null,"groupid":[1],"image":{}}]})");
        // 1e308 is close to the largest double, -1e-320 is below the normal range, and the group
        // number does not fit an int.
        row("huge and tiny", R"({"stock":[{"price":1e308,"onhandqty":-1e-320,
            "groupid":99999999999,"discpercent":123456789012345678901234567890}]})");
        row("out of range", R"({"stock":[{"price":1e400}]})");
        row("not objects", R"({"stock":[7,"x",null,[],{"partno":"B"},{}]})");
        // Both readers have to agree on which value wins when a key comes twice, also when the
        // second value has another type.
        row("repeated keys", R"({"stock":[{"partno":"A","partno":"B","unit":"PCS","unit":3}]})");
        row("repeated array", R"({"stock":[{"partno":"A"}],"stock":[{"partno":"B"}]})");
        row("array then not", R"({"stock":[{"partno":"A"}],"stock":{}})");
        row("escapes", "{\"stock\":[{\"partno\":\"A\\/\\\"\\u00e9\\ud83d\\ude00\\n\","
                       "\"\\u0075nit\":\"PCS\",\"band\":\"\\u0000\"}]}");
        row("lone surrogate", R"({"stock":[{"partno":"\ud800"}]})");
        row("unicode",
            "{\"stock\":[{\"partname\":\"\xe7\x82\x92\xe9\x8d\x8b\",\"band\":\"\xe5\xa4\xa7\"}]}");
        // The literal is split because b is a hex digit and would otherwise be taken into the
        // escape before it.
        row("broken utf-8", "{\"stock\":[{\"partname\":\"a\xff\xfe"
                            "b\"}]}");
        row("raw control character", "{\"stock\":[{\"partname\":\"a\tb\"}]}");
        row("other keys around", R"({"a":{"b":[1,2,{"c":null}]},"stock":[{"x":[{}],"partno":"A"}],
            "z":"end"})");
        row("missing array", R"({"stocks":[{"partno":"A"}]})");
        row("array of another kind", R"({"stock":"A"})");
        row("top level array", R"([{"stock":[{"partno":"A"}]}])");
        row("empty", "");
        row("blank", " \n ");
        // The first record is complete before the damage comes, so a reader that collects records
        // as it goes must still end with the same list as one that parses the whole answer first.
        row("broken inside a row", R"({"stock":[{"partno":"A"},{"partno":"B",}]})");
        row("broken skipped value", R"({"stock":[{"partno":"A","x":tru}]})");
        // Here the whole array is sound and the damage follows under another key, so reading
        // cannot simply stop at the end of the array.
        row("broken later key", R"({"stock":[{"partno":"A"}],"z":[1,}])");
        row("unclosed", R"({"stock":[{"partno":"A"})");
        row("trailing content", R"({"stock":[{"partno":"A"}]} x)");
        row("second document", R"({"stock":[{"partno":"A"}]}{})");
        row("leading byte order mark", "\xef\xbb\xbf{\"stock\":[{\"partno\":\"A\"}]}");
        // 2000 nested arrays stand under a key that is no field of a record, so depth matters even
        // for a value that is skipped. The joined array is a temporary that lives until the call
        // returns, and row copies its bytes.
        row("deep nesting", QByteArray(R"({"stock":[{"x":)" + QByteArray(2000, '[') +
                                       QByteArray(2000, ']') + R"(,"partno":"A"}]})")
                                .constData());
    }
    void byteReaderKeepsTheDocumentRules() {
        QFETCH(QByteArray, answer);
        // The document reader takes decoded text while the byte reader gets the raw bytes, so
        // broken UTF-8 has to end as the same characters on both ways.
        const QString text = QString::fromUtf8(answer);
        QCOMPARE(fieldsOf(INDSMgr::readStockBytes(answer, u"TOLV"_s)),
                 fieldsOf(INDSMgr::readStockDocument(text, u"TOLV"_s)));
    }

    void repeatedTextsAreShared() {
        const QList<ProductInfo> items = INDSMgr::readStockBytes(
            R"({"stock":[{"band":"Acme","unit":"PCS","type":"Pots"},
                         {"band":"Acme","unit":"PCS","type":"Pots"}]})",
            u"TOLV"_s);
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[1].band, u"Acme"_s);
        // Equal addresses show that both records hold one buffer, not merely equal texts. QString
        // shares its data implicitly and constData does not detach, so looking at the address does
        // not change it.
        QVERIFY(items[0].band.constData() == items[1].band.constData());
        QVERIFY(items[0].unit.constData() == items[1].unit.constData());
        QVERIFY(items[0].type.constData() == items[1].type.constData());
    }

    // Whole numbers of an answer beyond an int read as none, never as a wrapped value.
    void wholeNumbersBeyondAnIntReadAsNone_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("expected");
        QTest::newRow("huge") << u"1e300"_s << 0;
        QTest::newRow("huge negative") << u"-1e300"_s << 0;
        // This is 2 to the 31st, one more than the largest int.
        QTest::newRow("just past int") << u"2147483648"_s << 0;
        // The quotes belong to the value, so this row takes the way of a number given as text.
        QTest::newRow("huge text") << u"\"9e99\""_s << 0;
        QTest::newRow("largest int") << u"2147483647"_s << 2147483647;
        // The fraction is cut towards zero: -3.9 gives -3, not -4.
        QTest::newRow("fraction cut off") << u"-3.9"_s << -3;
    }
    void wholeNumbersBeyondAnIntReadAsNone() {
        QFETCH(QString, number);
        QFETCH(int, expected);
        // The same number goes through the stock, type and vendor readers, which have to keep one
        // rule. On an empty list value(0) gives a default record instead of stopping the test.
        const auto stock = INDSMgr::readStock(uR"({"stock":[{"groupid":%1}]})"_s.arg(number), {});
        QCOMPARE(stock.value(0).typegroup, expected);
        const auto types = INDSMgr::readTypes(
            uR"({"producttype":[{"GroupName":"Cups","GroupID":%1}]})"_s.arg(number));
        QCOMPARE(types.value(0).typeno, expected);
        VendorInfo vendor;
        // One call of arg fills both places, as it replaces each occurrence of the lowest marker.
        QVERIFY(SolkMain::readVendor(uR"({"viewstock":%1,"viewqty":%1})"_s.arg(number), vendor));
        QCOMPARE(vendor.viewstock, expected);
        QCOMPARE(vendor.viewqty, expected);
    }

    void signedInCatalogueShowsTheListWithPictures() {
        Catalogue catalogue(3);
        INDSMgr& data = INDSMgr::Get();
        SolkMain& main = SolkMain::Get();
        QCOMPARE(data.INRec.size(), 3);
        QVERIFY(main.m_INLineWithPic->shown());
        QCOMPARE(Consts::skMode, StockStatus::Sk_StockLinePic);
        QVERIFY(main.m_ShowCart->enabled());
        QCOMPARE(INScrollListPic::Get().mLoopListView->count(), 5); // header, 3 items, tip
        // The names are compared as a list, so the order of the parameters counts too.
        QCOMPARE(catalogue.server.requestsFor(u"getallstock"_s).first().names(),
                 (QStringList{u"vendor"_s, u"api_token"_s}));

        // An empty answer keeps what was loaded.
        catalogue.server.answer(u"getallstock"_s, uR"({"stock":[]})"_s);
        data.Init();
        QCOMPARE(data.INRec.size(), 3);
        QCOMPARE(MessageDlgs::instance().TextMsg->text(), text("00070"));
        QVERIFY(MessageDlgs::instance().BtnOKNo->shown());
    }

    void authenticationErrorInAStockAnswerIsNotRead_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("search");
        QTest::newRow("all stock") << u"getallstock"_s << false;
        QTest::newRow("search") << u"productmatchname"_s << true;
    }
    void authenticationErrorInAStockAnswerIsNotRead() {
        QFETCH(QString, command);
        QFETCH(bool, search);
        // The answer holds a readable row beside the error message. A load that looked only at the
        // array would replace the three items by X, so the first number is checked as well as the
        // count.
        Catalogue catalogue(3);
        catalogue.server.answer(
            command, uR"({"stock":[{"partno":"X"}],"message":"Authentication error"})"_s);
        INDSMgr& data = INDSMgr::Get();
        // The command is made of the last two arguments: productmatch and name ask for
        // productmatchname.
        if (search)
            QVERIFY(!data.InitbyAnySearch(u"wok"_s, u"productmatch"_s, u"name"_s));
        else
            data.Init();
        QVERIFY(TestApp::messageShows("00090"));
        QCOMPARE(data.INRec.size(), 3);
        QCOMPARE(data.INRec.first().partno, u"A00001"_s);
    }

    void windowAndLoadMore() {
        // One item more than the first window of 20000 holds, so the last record is loaded but not
        // yet reachable.
        Catalogue catalogue(20001);
        INDSMgr& data = INDSMgr::Get();
        QCOMPARE(data.TotalItemCount(), 20000);
        QCOMPARE(data.GetItemDataByIndex(1)->partno, u"A00001"_s);
        QCOMPARE(data.GetItemDataByIndex(20000)->partno, u"A20000"_s);
        // Items are counted from 1, and an index outside the window gives null even where a record
        // exists behind it, as for 20001.
        QVERIFY(!data.GetItemDataByIndex(0));
        QVERIFY(!data.GetItemDataByIndex(20001));

        INScrollListPic& layout = INScrollListPic::Get();
        // A drag of 250 is past the 200 that arm the tip, and letting go starts the load. The
        // window has grown once the scheduler is past one second; 20001 items with header and tip
        // make 20003 rows.
        layout.OnDraging(250);
        layout.OnEndDrag();
        catalogue.app.scheduler->advance(1.05);
        QCOMPARE(data.TotalItemCount(), 20001);
        QCOMPARE(layout.mLoopListView->count(), 20003);
    }

    void threeColumnsPageByTwentyOne() {
        Catalogue catalogue(50);
        INDSMgr& data = INDSMgr::Get();
        SolkMain::Get().onbtnStock3ColClick();
        QCOMPARE(Consts::skMode, StockStatus::Sk_Stock3);
        QCOMPARE(data.TotalItemCount(), 21);
        INScrollThree& layout = INScrollThree::Get();
        // 21 items in three columns fill 7 rows; with the header and the tip that makes 9.
        QCOMPARE(layout.mLoopListView->count(), 9); // rows 0 to 8, 8 the tip
        int finished = 0;
        // The window grows from 21 to 42 and then stops at the 50 items there are. The last round
        // adds nothing, yet its callback has to run, or a layout waiting for it would keep its
        // loading tip.
        for (int expected : {42, 50, 50}) {
            data.RequestLoadMoreDataList(21, [&] { ++finished; });
            catalogue.app.scheduler->advance(0.9);
            QCOMPARE(finished, expected == 42 ? 0 : finished); // not before a second
            catalogue.app.scheduler->advance(0.2);
            QCOMPARE(data.TotalItemCount(), expected);
        }
        QCOMPARE(finished, 3);
    }

    void rowsOfTheLayouts() {
        Catalogue catalogue(5);
        SolkMain::Get().onbtnStock2ColClick();
        INScrollTwo& two = INScrollTwo::Get();
        // The tester stays attached for the rest of the test and reports a break of the model
        // rules as a test failure.
        QAbstractItemModelTester tester(two.mLoopListView,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(two.mLoopListView->count(), 5);
        QCOMPARE(two.OnGetItemByIndex(0).value(u"design"_s).toString(), u"header"_s);
        // Five items in two columns need three rows, behind the header at 0. Row 3 holds A00005
        // and a hidden cell that fills up the line, and row 4 is the tip.
        const QVariantList last = two.OnGetItemByIndex(3).value(u"cells"_s).toList();
        QCOMPARE(last[0].toMap().value(u"m_TxtNo"_s).toString(), u"A00005"_s);
        QVERIFY(last[1].toMap().value(u"hidden"_s).toBool());
        QCOMPARE(two.OnGetItemByIndex(3).value(u"bottomPadding"_s).toInt(), 0);
        QCOMPARE(two.OnGetItemByIndex(4).value(u"design"_s).toString(), u"tip"_s);
        QVERIFY(two.OnGetItemByIndex(-1).isEmpty());

        // The list without pictures shows the descriptions; the one with pictures does not.
        SolkMain::Get().onbtnStockLineClick();
        const QVariantMap line =
            INScrollList::Get().OnGetItemByIndex(1).value(u"cells"_s).toList()[0].toMap();
        QVERIFY(line.value(u"shown"_s).toStringList().contains(u"desc1"_s));
        QVERIFY(!line.contains(u"picture"_s));
        SolkMain::Get().onbtnStockLinePicClick();
        const QVariantMap withPicture =
            INScrollListPic::Get().OnGetItemByIndex(1).value(u"cells"_s).toList()[0].toMap();
        QCOMPARE(withPicture.value(u"picture"_s).toString(),
                 u"image://cache/stock/TOLV-A00001.JPG"_s);
        QCOMPARE(withPicture.value(u"m_TxtUnitprice"_s).toString(), u"$12.50"_s);
        QCOMPARE(INScrollListPic::Get()
                     .OnGetItemByIndex(2)
                     .value(u"cells"_s)
                     .toList()[0]
                     .toMap()
                     .value(u"m_TxtUnitprice"_s)
                     .toString(),
                 u"$4.99"_s);

        // Clearing takes the header and the tip away too, unlike a window that is merely empty and
        // keeps both rows.
        INDSMgr::Get().onClearData();
        QCOMPARE(INScrollListPic::Get().mLoopListView->count(), 0);
    }

    void emptyWindowShowsHeaderAndTip() {
        // The plain app is used without the fixture, so no stock has been loaded when the layout
        // opens.
        TestApp app;
        app.start();
        SolkMain::Get().onbtnStock2ColClick();
        QCOMPARE(INScrollTwo::Get().mLoopListView->count(), 2);
    }

    void pullToLoadMore() {
        Catalogue catalogue(30);
        INScrollListPic& layout = INScrollListPic::Get();
        // The tip comes after the header and the item rows, which for 30 items in one column is
        // row 31. The row is looked up anew on each call, as the text changes with the status.
        auto tipText = [&] {
            return layout.OnGetItemByIndex(layout.itemRows() + 1).value(u"text"_s).toString();
        };
        // 200 is the first distance that counts: 199 leaves the tip alone. The status follows the
        // finger back as well, so only the distance at the moment of release decides.
        layout.OnDraging(199);
        QCOMPARE(layout.mLoadingTipStatus, LoadingTipStatus::None);
        layout.OnDraging(200);
        QCOMPARE(layout.mLoadingTipStatus, LoadingTipStatus::WaitRelease);
        QCOMPARE(tipText(), u"Release to Load More"_s);
        layout.OnDraging(120); // pushed back
        QCOMPARE(layout.mLoadingTipStatus, LoadingTipStatus::None);
        layout.OnEndDrag();
        QCOMPARE(layout.mLoadingTipStatus, LoadingTipStatus::None);
        layout.OnDraging(220);
        layout.OnEndDrag();
        QCOMPARE(layout.mLoadingTipStatus, LoadingTipStatus::WaitLoad);
        QCOMPARE(tipText(), u"Loading ..."_s);
        layout.OnDraging(300); // ignored while loading
        QCOMPARE(layout.mLoadingTipStatus, LoadingTipStatus::WaitLoad);
        catalogue.app.scheduler->advance(1.05);
        // Everything was already in the window: the tip still hides and the list redraws.
        QCOMPARE(layout.mLoadingTipStatus, LoadingTipStatus::None);
        QCOMPARE(layout.OnGetItemByIndex(layout.itemRows() + 1).value(u"height"_s).toDouble(), 0.0);
    }

    void selectHandsTheRecordToTheDetail() {
        Catalogue catalogue(2);
        // The price shown has the symbol in front, so reading the number back must not take the
        // point of the symbol for a decimal point.
        Consts::userCurrenysymbol = u"Rs."_s; // a symbol with a point in it
        // The index counts from 1, so 2 selects A00002.
        INScrollListPic::Get().onbtnSelectClick(2);
        QVERIFY(SolkMain::Get().m_PnlStockDetail->shown());
        const ProductInfo& item = PnlStockDetailScript::Get().StockData;
        QCOMPARE(item.partno, u"A00002"_s);
        QCOMPARE(item.price, 4.99); // read back as written, not as the nearest float
        QCOMPARE(item.onhandqty, 2.0);
        QCOMPARE(item.image, u"TOLV-A00002.JPG"_s);
        QCOMPARE(item.typegroup, 0);
    }

    void workModeDecidesTheLayoutOfNewResults() {
        Catalogue catalogue(5);
        SolkMain& main = SolkMain::Get();
        catalogue.server.answer(u"productfindgroupid"_s, stockAnswer(2));
        main.onbtnStock3ColClick();
        // productfind and groupid make the command, and groupid is also the name under which the
        // searched value is sent, ahead of the vendor and the token.
        INDSMgr::Get().InitbyAnySearch(u"3"_s, u"productfind"_s, u"groupid"_s);
        QVERIFY(main.m_INLineWithPic->shown()); // idle: back to the list with pictures
        const auto request = catalogue.server.requestsFor(u"productfindgroupid"_s).first();
        QCOMPARE(request.names(), (QStringList{u"groupid"_s, u"vendor"_s, u"api_token"_s}));
        QCOMPARE(request.value(u"groupid"_s), u"3"_s);

        // During a stock search the result stays in the layout the user chose, here two columns;
        // in idle mode above, the same search left the three columns.
        Consts::wkMode = WorkStatus::Wk_SearchStock;
        main.onbtnStock2ColClick();
        INDSMgr::Get().InitbyAnySearch(u"3"_s, u"productfind"_s, u"groupid"_s);
        QVERIFY(main.m_INTwoPic->shown());
        QCOMPARE(Consts::skMode, StockStatus::Sk_Stock2);
    }

    void brandAndNumberLoads() {
        Catalogue catalogue(5);
        catalogue.server.answer(u"getbandstock"_s, stockAnswer(1));
        catalogue.server.answer(u"getonestock"_s, stockAnswer(1));
        INDSMgr& data = INDSMgr::Get();
        data.SearchBandBtnClick(u"TOLV-B001.JPG"_s);
        // The list still holds the five items of the fixture until the answer has been taken in,
        // so the drop to one marks the end of the load.
        QVERIFY(TestApp::waitUntil([&] { return data.INRec.size() == 1; }));
        QCOMPARE(catalogue.server.requestsFor(u"getbandstock"_s).first().names(),
                 (QStringList{u"bandimg"_s, u"vendor"_s, u"api_token"_s}));

        data.InitbyNumberFind(u"A00001"_s);
        // The detail is checked without a wait: finding by number has to fill and show it before
        // the call returns.
        QVERIFY(SolkMain::Get().m_PnlStockDetail->shown());
        QCOMPARE(PnlStockDetailScript::Get().StockData.partno, u"A00001"_s);
        QCOMPARE(data.INRec.size(), 1);
    }

    void logoNamedNullIsReplaced() {
        Catalogue catalogue(1);
        // This is the word null as text, not an empty string. It is set after the fixture has
        // already loaded once, so the second Init is the one that replaces it by the vendor's
        // default name.
        Consts::CurrentLogoName = u"null"_s;
        INDSMgr::Get().Init();
        QCOMPARE(Consts::CurrentLogoName, u"TOLV-SOLK.JPG"_s);
        QVERIFY(INDSMgr::Get().LogoImage->source().endsWith(u"logo/TOLV-SOLK.JPG"_s));
    }
};

QTEST_MAIN(CatalogueTest)
#include "tst_catalogue.moc"
