#include "ScriptedServer.h"
#include "TestApp.h"
#include "catalogue/INDSMgr.h"
#include "core/CartLines.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "core/OfflineCopy.h"
#include "core/SolkMain.h"
#include "customers/ARDSMgr.h"
#include "i18n/TextImporter.h"
#include "invoices/InvDSMgr.h"
#include "invoices/InvEntryManager.h"

#include <QtTest>
#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

// Loads a screen's records and says how many it holds.
using Load = std::function<int()>;
Q_DECLARE_METATYPE(Load)

// The cart while the scripted server cannot be reached: commands kept in order on the device and
// sent when it answers again, a refused one held for the salesman, the reachability switches.
class OfflineCartTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedServer> server;
    std::unique_ptr<TestApp> app;

    void startApp(const QString& salesman = u"S01"_s, TestApp::Data data = TestApp::Data::Fresh) {
        app.reset();
        app = std::make_unique<TestApp>(server->baseAddress(), data);
        app->start();
        Consts::CurrentVendor = u"TOLV"_s;
        Consts::CurrentSaleNo = salesman;
        Consts::user_token = u"tok"_s;
        Consts::bill_no.SaleInvoiceNo = u"00000124"_s;
        Consts::isLogined = true;
    }

    static InvDetailInfo line(int itemno, const QString& name, double qty) {
        InvDetailInfo line;
        line.itemno = itemno;
        line.inno = u"A%1"_s.arg(itemno);
        line.inname = name;
        line.qty = qty;
        line.price = 10;
        line.amount = qty * 10;
        line.unit = u"PCS"_s;
        return line;
    }

    static InvHeaderInfo customer() {
        InvHeaderInfo header;
        header.arno = u"C001"_s;
        header.arname = u"Wong"_s;
        header.currency = u"HKD"_s;
        return header;
    }

    // Out of reach: the next request is refused a connection.
    void goOffline() {
        server->stopListening();
        int count = 0;
        double amount = 0;
        InvDSMgr::Get().GetCarCountAndAmount(count, amount);
        TestApp::settle();
        QVERIFY(OfflineCopy::Get().offline());
    }
    void comeBack() {
        QVERIFY(server->listenAgain());
        app->scheduler->advance(OfflineCopy::LookSeconds);
    }

    // The commands the server received, from the first of `commands` on.
    QStringList sent(const QStringList& commands) const {
        QStringList names;
        for (const auto& request : server->requests)
            if (commands.contains(request.command))
                names.append(request.command + u' ' + request.value(u"linekey"_s));
        return names;
    }

    static QString text(const char* id) { return TextImporter::GetLangTextbyId(QLatin1String(id)); }

    const QStringList cartWrites = {u"addinputdata"_s, u"deleteinputdata"_s, u"clearinputdata"_s,
                                    u"addnewinvoice"_s};

private slots:
    void init() {
        server = std::make_unique<ScriptedServer>();
        for (const char* command : {"addinputdata", "deleteinputdata", "clearinputdata"})
            server->answer(QString::fromLatin1(command), QByteArray(R"({"status":"1"})"));
        server->answer(u"inputdataapp"_s, QByteArray(R"({"inputdata":[]})"));
        server->answer(u"inputdatacount"_s, u"0:0"_s);
        server->answer(u"addnewinvoice"_s, u"00000124"_s);
        startApp();
    }
    void cleanup() {
        app.reset();
        server.reset();
    }

    // Lines and a settle made offline are kept, shown as pending, and sent in their order with
    // one settle key when the server answers again.
    void keptCommandsAreSentInOrder() {
        goOffline();
        OfflineCopy& copy = OfflineCopy::Get();
        QVERIFY(copy.panelOffline->shown());
        QCOMPARE(copy.TxtOffline->text(), text("00920"));
        SolkMain::Get().SetHeaderData(customer());
        SolkMain::Get().SetDetailData(line(1, u"Wok"_s, 2));
        SolkMain::Get().SetDetailData(line(2, u"Pan"_s, 3));

        InvDSMgr& store = InvDSMgr::Get();
        QVERIFY(store.HTTPReadInputData());
        QCOMPARE(store.TotalEntryItemCount(), 2);
        QCOMPARE(SolkMain::Get().CurHeaderData.arname, u"Wong"_s);
        QCOMPARE(Consts::SumofItemAmount, 50.0);
        QVERIFY(copy.linePending(u"DT00002"_s));
        QCOMPARE(InvEntryDetailItem::SetItemData(store.GetEntryDataByIndex(0), 0)
                     .value(u"m_Pending"_s)
                     .toString(),
                 text("00922"));

        QVERIFY(store.HTTPSettleInputData());
        QCOMPARE(Consts::bill_no.SaleInvoiceNo, u"00000125"_s);
        QVERIFY(store.HTTPReadInputData());
        QCOMPARE(store.TotalEntryItemCount(), 0);
        SolkMain::Get().SetDetailData(line(1, u"Lid"_s, 1));
        QCOMPARE(copy.pendingCount(), 6);
        QCOMPARE(copy.pendingSettles(), 1);
        QCOMPARE(copy.TxtPending->text(), text("00921") + u" 6, "_s + text("00926") + u" 1"_s);
        QVERIFY(sent(cartWrites).isEmpty());

        comeBack();
        QVERIFY(TestApp::waitUntil([&] { return copy.pendingCount() == 0; }));
        QCOMPARE(sent(cartWrites), (QStringList{u"addinputdata HD"_s, u"addinputdata DT00001"_s,
                                                u"addinputdata DT00002"_s, u"addnewinvoice "_s,
                                                u"clearinputdata "_s, u"addinputdata DT00001"_s}));
        const auto settle = server->requestsFor(u"addnewinvoice"_s).first();
        QCOMPARE(settle.value(u"invamt"_s), u"50"_s);
        QVERIFY(!settle.value(u"settlekey"_s).isEmpty());
        QCOMPARE(settle.value(u"api_token"_s), u"tok"_s);
        QVERIFY(!copy.offline());
        QVERIFY(!copy.panelOffline->shown());
        QVERIFY(!copy.linePending(u"DT00001"_s));
    }

    // A command refused on the way stops the sending there; the salesman drops it, or fixes it
    // (a line by writing it again, a settle by settling the order again, back in the cart), and
    // the rest follows in order.
    void refusedCommandWaitsForTheSalesman_data() {
        QTest::addColumn<QString>("refused");
        QTest::addColumn<bool>("fix");
        QTest::addColumn<QStringList>("expected");
        const QString hd = u"addinputdata HD"_s, dt1 = u"addinputdata DT00001"_s,
                      dt2 = u"addinputdata DT00002"_s, settle = u"addnewinvoice "_s,
                      clear = u"clearinputdata "_s;
        QTest::newRow("line dropped")
            << u"addinputdata"_s << false << QStringList{hd, dt1, dt2, settle, clear, dt1};
        QTest::newRow("line fixed")
            << u"addinputdata"_s << true << QStringList{hd, hd, dt1, dt2, settle, clear, dt1};
        QTest::newRow("settle dropped")
            << u"addnewinvoice"_s << false << QStringList{hd, dt1, dt2, settle, clear, dt1};
        // The fixed header goes before the new settle; the line made after waits for it.
        QTest::newRow("settle fixed") << u"addnewinvoice"_s << true
                                      << QStringList{hd, dt1, dt2, settle, hd, settle, clear, dt1};
    }
    void refusedCommandWaitsForTheSalesman() {
        QFETCH(QString, refused);
        QFETCH(bool, fix);
        QFETCH(QStringList, expected);
        const bool settle = refused == u"addnewinvoice"_s;
        goOffline();
        SolkMain::Get().SetHeaderData(customer());
        SolkMain::Get().SetDetailData(line(1, u"Wok"_s, 2));
        SolkMain::Get().SetDetailData(line(2, u"Gone"_s, 3));
        InvDSMgr& store = InvDSMgr::Get();
        QVERIFY(store.HTTPSettleInputData());
        // The next order is begun before the server answers.
        QVERIFY(store.HTTPReadInputData());
        SolkMain::Get().SetDetailData(line(1, u"Lid"_s, 1));

        const QByteArray answer = settle ? QByteArray("customer not reached") : "item deleted";
        server->answer(refused, answer, 400);
        comeBack();
        OfflineCopy& copy = OfflineCopy::Get();
        QVERIFY(TestApp::waitUntil([&] { return copy.refusedWaiting(); }));
        TestApp::settle();
        QCOMPARE(sent(cartWrites).size(), settle ? 4 : 1);
        QVERIFY(sent(cartWrites).last().startsWith(refused));
        QVERIFY(copy.panelRefused->shown());
        QVERIFY(copy.TxtRefused->text().contains(text(settle ? "00928" : "00931")));
        server->answer(u"addinputdata"_s, QByteArray(R"({"status":"1"})"));
        server->answer(u"addnewinvoice"_s, u"00000124"_s);

        InvHeaderInfo other = customer();
        other.arno = u"C002"_s;
        if (fix) {
            copy.btnRefusedOpen->click();
            QVERIFY(SolkMain::Get().panelViewInvoice->shown());
            if (settle) {
                // The order is back in the cart as it was settled.
                QCOMPARE(store.TotalEntryItemCount(), 2);
                QCOMPARE(store.GetEntryDataByIndex(1)->inname, u"Gone"_s);
                QCOMPARE(SolkMain::Get().CurHeaderData.arno, u"C001"_s);
            }
            // The header line is written again, now for another customer.
            SolkMain::Get().SetHeaderData(other);
            if (settle)
                QVERIFY(store.HTTPSettleInputData());
        } else {
            copy.btnRefusedDrop->click();
            if (settle)
                QCOMPARE(MessageDlgs::instance().TextMsg->text(), text("00932"));
        }
        // Whatever came after the refused command is the cart now.
        QVERIFY(store.HTTPReadInputData());
        QCOMPARE(store.TotalEntryItemCount(), 1);
        QCOMPARE(store.GetEntryDataByIndex(0)->inname, u"Lid"_s);
        QVERIFY(TestApp::waitUntil([&] { return copy.pendingCount() == 0; }));
        QVERIFY(!copy.panelRefused->shown());
        QCOMPARE(sent(cartWrites), expected);
        const auto headers = server->requestsFor(u"addinputdata"_s);
        if (fix)
            QVERIFY(headers.at(settle ? 3 : 1).value(u"line1"_s).contains(u"C002"_s));
        if (settle && fix) {
            // One invoice made, of the fixed order, under a settle key of its own.
            const auto settles = server->requestsFor(u"addnewinvoice"_s);
            QCOMPARE(settles.at(1).value(u"invamt"_s), u"50"_s);
            QVERIFY(settles.at(1).value(u"settlekey"_s) != settles.at(0).value(u"settlekey"_s));
        }
    }

    // The server's own trouble (HTTP 5xx) is no refusal: the command is sent again later.
    void serverTroubleIsSentAgain() {
        goOffline();
        SolkMain::Get().SetDetailData(line(1, u"Wok"_s, 2));
        server->answer(u"addinputdata"_s, QByteArray("busy"), 503);
        comeBack();
        QVERIFY(server->waitFor(u"addinputdata"_s));
        TestApp::settle();
        OfflineCopy& copy = OfflineCopy::Get();
        QVERIFY(!copy.refusedWaiting());
        QCOMPARE(copy.pendingCount(), 1);
        server->answer(u"addinputdata"_s, QByteArray(R"({"status":"1"})"));
        app->scheduler->advance(OfflineCopy::LookSeconds);
        QVERIFY(TestApp::waitUntil([&] { return copy.pendingCount() == 0; }));
        QCOMPARE(server->count(u"addinputdata"_s), 2);
    }

    // The catalogue and the customers are shown from the copy of their last answers while the
    // server is out of reach, and no request waits for it.
    void lastAnswersServeWhileOutOfReach_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<Load>("load");
        QTest::newRow("catalogue")
            << u"getallstock"_s
            << QByteArray(R"({"stock":[{"partno":"A1","partname":"Wok","price":5},)"
                          R"({"partno":"A2","partname":"Pan","price":7}]})")
            << Load([] {
                   INDSMgr& catalogue = INDSMgr::Get();
                   catalogue.INRec.clear();
                   catalogue.Init();
                   return static_cast<int>(catalogue.INRec.size());
               });
        QTest::newRow("customers") << u"getallcustomer80"_s
                                   << QByteArray(R"({"customer":[{"number":"C001","name":"Wong"},)"
                                                 R"({"number":"C002","name":"Lee"}]})")
                                   << Load([] {
                                          ARDSMgr& customers = ARDSMgr::Get();
                                          customers.ArRec.clear();
                                          customers.Init();
                                          return customers.TotalItemCount();
                                      });
    }
    void lastAnswersServeWhileOutOfReach() {
        QFETCH(QString, command);
        QFETCH(QByteArray, answer);
        QFETCH(Load, load);
        server->answer(command, answer);
        QCOMPARE(load(), 2);
        goOffline();
        const int asked = server->count(command);
        QCOMPARE(load(), 2);
        QCOMPARE(server->count(command), asked);
        // Another salesman's copy is his own.
        startApp(u"S02"_s, TestApp::Data::Kept);
        goOffline();
        QCOMPARE(load(), 0);
    }

    // The outbox outlives the application; it is sent only for the salesman who made it.
    void outboxSurvivesARestartForItsSalesman() {
        goOffline();
        SolkMain::Get().SetDetailData(line(1, u"Wok"_s, 2));
        QCOMPARE(OfflineCopy::Get().pendingCount(), 1);

        QVERIFY(server->listenAgain());
        startApp(u"S02"_s, TestApp::Data::Kept);
        app->scheduler->advance(OfflineCopy::LookSeconds);
        TestApp::settle();
        QCOMPARE(OfflineCopy::Get().pendingCount(), 0);
        QVERIFY(sent(cartWrites).isEmpty());

        startApp(u"S01"_s, TestApp::Data::Kept);
        QCOMPARE(OfflineCopy::Get().pendingCount(), 1);
        app->scheduler->advance(OfflineCopy::LookSeconds);
        QVERIFY(TestApp::waitUntil([] { return OfflineCopy::Get().pendingCount() == 0; }));
        QCOMPARE(sent(cartWrites), QStringList{u"addinputdata DT00001"_s});
        QCOMPARE(server->requestsFor(u"addinputdata"_s).first().value(u"sale"_s), u"S01"_s);
    }

    // A token that expired while out of reach: when the server is back the salesman is asked to
    // sign in again, and the outbox waits for him with his new token.
    void expiredTokenWaitsForTheSalesmanToSignInAgain() {
        goOffline();
        SolkMain::Get().SetDetailData(line(1, u"Wok"_s, 2));
        server->answer(u"inputdatacount"_s, QByteArray("Authentication error"), 200,
                       {{"WWW-Authenticate", R"(Bearer error="invalid_token")"}});
        comeBack();
        QVERIFY(TestApp::waitUntil([] { return !Consts::isLogined; }));
        QVERIFY(SolkMain::Get().panelLogin->shown());
        TestApp::settle();
        QCOMPARE(server->count(u"addinputdata"_s), 0);
        QCOMPARE(OfflineCopy::Get().pendingCount(), 1);

        Consts::user_token = u"tok2"_s;
        Consts::isLogined = true;
        app->scheduler->advance(OfflineCopy::LookSeconds);
        QVERIFY(TestApp::waitUntil([] { return OfflineCopy::Get().pendingCount() == 0; }));
        QCOMPARE(server->requestsFor(u"addinputdata"_s).first().value(u"api_token"_s), u"tok2"_s);
    }

    // The device's reachability and the requests' outcomes both decide; any HTTP answer counts
    // as reachable, a refused connection does not.
    void reachabilityFollowsDeviceAndAnswers() {
        OfflineCopy& copy = OfflineCopy::Get();
        app->reachability->setOnline(false);
        app->scheduler->advance(OfflineCopy::LookSeconds);
        TestApp::settle();
        QVERIFY(copy.offline());
        QVERIFY(copy.panelOffline->shown());
        // Nothing waits on it: a command that is not kept is still sent.
        server->answer(u"invoicecount"_s, QByteArray(R"({"result":[]})"));
        int count = 0;
        double amount = 0;
        InvDSMgr::Get().GetInvCountAndAmount(count, amount, u"1"_s);
        QCOMPARE(server->count(u"invoicecount"_s), 1);
        app->reachability->setOnline(true);
        app->scheduler->advance(OfflineCopy::LookSeconds);
        QVERIFY(!copy.offline());

        goOffline();
        QVERIFY(server->listenAgain());
        server->answer(u"inputdatacount"_s, QByteArray("broken"), 500);
        app->scheduler->advance(OfflineCopy::LookSeconds);
        QVERIFY(TestApp::waitUntil([&] { return !copy.offline(); }));
        QVERIFY(!copy.panelOffline->shown());
    }
};

QTEST_MAIN(OfflineCartTest)
#include "tst_offline.moc"
