/*
 * Sends commands through RequestFrame and the managers to a scripted local server, and checks both
 * ends: the fields and bytes that arrive, and the answer or failure handed back. It covers the two
 * ways of waiting, a blocking call during which user input is dropped and a callback tied to a
 * context object, and then how SysNoReadWrite reads, creates or leaves alone the number series.
 * The server is built first, then a TestApp that points at it, then the session values and
 * scripted answers, and the call comes last. The session lives in the global Consts, so tests that
 * need it call signedIn().
 */
#include "TestApp.h"
#include "content/ResManager.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "core/RequestFrame.h"
#include "core/SaleDSMgr.h"
#include "core/SolkMain.h"
#include "core/SysNoReadWrite.h"
#include "i18n/TextImporter.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// Lets Routine be used as a column type in the data tables and be read back with QFETCH; Input
// gets the same below.
Q_DECLARE_METATYPE(Routine)

// How the salesman's input reaches the screen while a blocking request waits.
enum class Input { Tap, Key, EscapeKey, ReleaseOfAnEarlierPress };
Q_DECLARE_METATYPE(Input)

namespace {
using Fields = QList<QPair<QString, QString>>;

// The expected fields repeat these values literally, so a change here has to be made there too.
void signedIn() {
    Consts::CurrentVendor = u"10001"_s;
    Consts::user_token = u"tok-1"_s;
    Consts::CurrentCustomerid = u"0000007"_s;
    Consts::CurrentSaleNo = u"S01"_s;
}

// Lists the commands in order of arrival. Comparing the whole list also proves that no further
// request was sent.
QStringList commands(const ScriptedServer& server) {
    QStringList result;
    for (const auto& request : server.requests)
        result.append(request.command);
    return result;
}

// Expected lists have to follow this order, which differs from the order in which addsysnumber
// posts its fields.
QStringList seriesOf(const SysNumberInfo& series) {
    return {series.saleman,     series.SaleInvoiceNo, series.VendorInvoiceNo,
            series.QuotationNo, series.SaleOrderNo,   series.PurchaseOrderNo};
}

// A screen that counts what the salesman's taps and keys made it do.
const char* countingScreen = R"(
import QtQuick
Window {
    width: 200; height: 200; visible: true
    property int acted: 0
    property alias pressed: area.pressed
    MouseArea { id: area; anchors.fill: parent; onClicked: acted++ }
    Item { focus: true; Keys.onPressed: acted++ }
    Shortcut { sequence: "Esc"; context: Qt.ApplicationShortcut; onActivated: acted++ }
}
)";

// The input that `input` makes during the wait (and the press before it, for the release).
void makeInput(Input input, QQuickWindow* window) {
    // The MouseArea fills the window, so a click at the centre is sure to hit it.
    const QPoint centre(window->width() / 2, window->height() / 2);
    switch (input) {
    case Input::Tap:
        QTest::mouseClick(window, Qt::LeftButton, {}, centre);
        break;
    case Input::Key:
        QTest::keyClick(window, Qt::Key_Space);
        break;
    // Escape goes to the application-wide Shortcut, while Space reaches the focused item, so the
    // two keys test different routes.
    case Input::EscapeKey:
        QTest::keyClick(window, Qt::Key_Escape);
        break;
    case Input::ReleaseOfAnEarlierPress:
        // Sends the release alone. The caller has to have sent the press, because a MouseArea
        // reports a click only for a press and release together.
        QTest::mouseRelease(window, Qt::LeftButton, {}, centre);
        break;
    }
}

} // namespace

class RequestFrameTest : public QObject {
    Q_OBJECT
private slots:
    // The scripted server can go while a client still waits for its answer.
    void scriptedServerGoesWithAClientConnected() {
        // Declared outside the inner block so that the client outlives the server and can watch
        // its connection close.
        QTcpSocket client;
        {
            ScriptedServer server;
            // Holding the answer keeps the client waiting until the block ends and destroys the
            // server.
            server.hold(u"ping"_s);
            client.connectToHost(QHostAddress::LocalHost,
                                 static_cast<quint16>(QUrl(server.baseAddress()).port()));
            QVERIFY(client.waitForConnected(5000));
            // With a length of zero the request is complete at the blank line, so the server can
            // register it without waiting for a body.
            client.write("POST /api/ping HTTP/1.1\r\nContent-Length: 0\r\n\r\n");
            QVERIFY(server.waitFor(u"ping"_s));
        }
        // The socket learns of the closed connection only when events are processed, so the state
        // is polled and not read once.
        QTRY_COMPARE(client.state(), QAbstractSocket::UnconnectedState);
    }

    void formFieldsArriveInOrderAndEncoded() {
        ScriptedServer server;
        TestApp app(&server);
        server.answer(u"productmatchnumber"_s, u"[]"_s);
        // Each field tests one risk: separators inside names and values, a space, characters
        // outside ASCII, a literal plus and percent sign, a null value, and a repeated name. Both
        // "dup" fields have to arrive, in order, which a map would not preserve.
        const Form form = {{u"a&b"_s, u"1=2"_s},      {u"name"_s, u"two words"_s},
                           {u"text"_s, u"grüße €"_s}, {u"plus"_s, u"a+b%20"_s},
                           {u"empty"_s, QString()},   {u"dup"_s, u"1"_s},
                           {u"dup"_s, u"2"_s}};
        const FinishedRequest done =
            RequestFrame::Get().postBlocking(u"productmatchnumber"_s, form);
        QVERIFY(!done.failed());
        QCOMPARE(done.answer, u"[]"_s);
        QCOMPARE(server.requests.size(), 1);
        const auto& request = server.requests.first();
        QCOMPARE(request.method, u"POST"_s);
        QCOMPARE(request.path, u"/api/productmatchnumber"_s);
        QCOMPARE(request.fields, Fields(form));
        // Text is encoded as UTF-8 and then percent-escaped byte by byte: ü becomes %C3%BC and €
        // becomes %E2%82%AC. A space becomes %20, not a plus sign.
        QVERIFY(request.body.startsWith(
            "a%26b=1%3D2&name=two%20words&text=gr%C3%BC%C3%9Fe%20%E2%82%AC&"));
        // A plus sign has to be escaped because form decoding may read it as a space. The percent
        // sign is escaped as well, so the literal text %20 travels as %2520 and is decoded back to
        // %20.
        QVERIFY(request.body.contains("&plus=a%2Bb%2520&"));
        QVERIFY(request.body.contains("&empty=&"));
        QVERIFY(!request.body.contains(' '));
    }

    // postBlocking() sends just what it is given: with an empty form the request still goes out,
    // and no common fields are added to it.
    void emptyFormPostsAnEmptyBody() {
        ScriptedServer server;
        TestApp app(&server);
        server.answer(u"getalladv"_s, u"{}"_s);
        QVERIFY(!RequestFrame::Get().postBlocking(u"getalladv"_s, {}).failed());
        QCOMPARE(server.requests.size(), 1);
        QVERIFY(server.requests.first().body.isEmpty());
        QVERIFY(server.requests.first().fields.isEmpty());
    }

    // Each request routine appends its own common fields after the command's fields, and waits
    // its own way.
    void routineFields_data() {
        QTest::addColumn<Routine>("routine");
        QTest::addColumn<bool>("blocking");
        QTest::addColumn<Fields>("appended");
        // The longer lists are built from the shorter ones, and their order counts because the
        // test compares whole lists. The longest reads sale, vendor, custid, api_token.
        const Fields vendor = {{u"vendor"_s, u"10001"_s}};
        const Fields vendorToken = vendor + Fields{{u"api_token"_s, u"tok-1"_s}};
        const Fields vendorCustToken =
            vendor + Fields{{u"custid"_s, u"0000007"_s}, {u"api_token"_s, u"tok-1"_s}};
        const Fields saleVendorCustToken = Fields{{u"sale"_s, u"S01"_s}} + vendorCustToken;
        QTest::newRow("INDSMgr") << Routine::INDSMgr << true << vendorToken;
        QTest::newRow("ARDSMgr") << Routine::ARDSMgr << true << vendorToken;
        QTest::newRow("AdvDSMgr") << Routine::AdvDSMgr << true << vendorToken;
        QTest::newRow("ResManager") << Routine::ResManager << true << vendorToken;
        QTest::newRow("SetTypeGroupDSMgr") << Routine::SetTypeGroupDSMgr << true << vendorToken;
        QTest::newRow("SolkMain") << Routine::SolkMain << true << vendorToken;
        QTest::newRow("InvDSMgr") << Routine::InvDSMgr << true << vendorCustToken;
        QTest::newRow("LogoDSMgr") << Routine::LogoDSMgr << true << vendorCustToken;
        QTest::newRow("SysNoReadWrite") << Routine::SysNoReadWrite << true << saleVendorCustToken;
        QTest::newRow("SaleDSMgr") << Routine::SaleDSMgr << true << vendor;
        QTest::newRow("UnRegisterVendor") << Routine::UnRegisterVendor << true << vendor;
        QTest::newRow("InvoiceHistoryFunctionScript")
            << Routine::InvoiceHistoryFunctionScript << true << vendorToken;
        // An empty list means that this routine adds nothing to the command's own fields.
        QTest::newRow("SaleDSMgr CallRequestMain")
            << Routine::SaleDSMgrCallRequestMain << true << Fields();
        // From here on the rows are routines that answer through a callback, so the test calls
        // requestThen() for them instead of request().
        QTest::newRow("EditVendorMain") << Routine::EditVendorMain << false << vendorToken;
        QTest::newRow("VendorDSMgr") << Routine::VendorDSMgr << false << vendor;
        QTest::newRow("BandBtnDSMgr") << Routine::BandBtnDSMgr << false << vendorToken;
        QTest::newRow("RegisterForm") << Routine::RegisterForm << false << Fields();
    }
    void routineFields() {
        QFETCH(Routine, routine);
        QFETCH(bool, blocking);
        QFETCH(Fields, appended);
        ScriptedServer server;
        TestApp app(&server);
        signedIn();
        server.answer(u"cmd"_s, u"ok"_s);
        const Form own = {{u"number"_s, u"A0001"_s}, {u"qty"_s, u"2"_s}};
        // Checks that the code agrees with the table about how this routine waits, before the test
        // picks the matching call.
        QCOMPARE(waitsBlocking(routine), blocking);
        FinishedRequest done;
        if (blocking) {
            done = RequestFrame::Get().request(routine, u"cmd"_s, own);
        } else {
            bool called = false;
            // The callback is tied to this object, so it has to live until the answer has been
            // delivered.
            QObject context;
            RequestFrame::Get().requestThen(routine, u"cmd"_s, own, &context,
                                            [&](const FinishedRequest& request) {
                                                called = true;
                                                done = request;
                                            });
            // The callback must not run inside requestThen() itself; it comes later, once events
            // are processed.
            QVERIFY(!called);
            QVERIFY(TestApp::waitUntil([&] { return called; }));
        }
        QVERIFY(!done.failed());
        QCOMPARE(done.answer, u"ok"_s);
        QCOMPARE(server.count(u"cmd"_s), 1);
        // The command's own fields come first. For SaleDSMgr the request reads number=A0001,
        // qty=2, vendor=10001.
        QCOMPARE(server.requests.first().fields, Fields(own) + appended);
    }

    // The managers' own request routines, as they post.
    void managerRoutines_data() {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QStringList>("appended");
        QTest::newRow("ResManager") << u"ResManager"_s << QStringList{u"vendor"_s, u"api_token"_s};
        QTest::newRow("SolkMain") << u"SolkMain"_s << QStringList{u"vendor"_s, u"api_token"_s};
        QTest::newRow("SysNoReadWrite")
            << u"SysNoReadWrite"_s
            << QStringList{u"sale"_s, u"vendor"_s, u"custid"_s, u"api_token"_s};
        QTest::newRow("SaleDSMgr") << u"SaleDSMgr"_s << QStringList{u"vendor"_s};
    }
    void managerRoutines() {
        QFETCH(QString, owner);
        QFETCH(QStringList, appended);
        ScriptedServer server;
        TestApp app(&server);
        app.start();
        signedIn();
        server.answer(u"cmd"_s, u"ok"_s);
        const Form own = {{u"number"_s, u"A0001"_s}};
        FinishedRequest done;
        // The last branch takes every owner not named before it, so a new row needs a branch of
        // its own or it would silently test SaleDSMgr.
        if (owner == u"ResManager"_s)
            done = ResManager::Get().GetRequest(u"cmd"_s, own);
        else if (owner == u"SolkMain"_s)
            done = SolkMain::Get().GetRequest(u"cmd"_s, own);
        else if (owner == u"SysNoReadWrite"_s)
            done = SysNoReadWrite::Get().GetRequest(u"cmd"_s, own);
        else
            done = SaleDSMgr::Get().GetRequest(u"cmd"_s, own);
        QCOMPARE(done.answer, u"ok"_s);
        QCOMPARE(server.count(u"cmd"_s), 1);
        // Only the names are compared here; routineFields() checks the values.
        QCOMPARE(server.requests.first().names(), QStringList{u"number"_s} + appended);
    }

    // Before sign-in the common fields are still sent, empty.
    void commonFieldsBeforeSignInAreEmpty() {
        // signedIn() is left out on purpose. Consts is global and other tests in this process fill
        // it, so the case holds only if the session values are empty again when the form is built.
        ScriptedServer server;
        TestApp app(&server);
        server.answer(u"cmd"_s, u"ok"_s);
        RequestFrame::Get().postBlocking(
            u"cmd"_s, RequestFrame::withCommon({}, {CommonField::Vendor, CommonField::ApiToken}));
        const auto& request = server.requests.first();
        QCOMPARE(request.names(), (QStringList{u"vendor"_s, u"api_token"_s}));
        // Both names stay in the body with nothing after the equals sign; empty values are not
        // left out.
        QVERIFY(request.body == "vendor=&api_token=");
    }

    void waitingTaskDeliversLater() {
        ScriptedServer server;
        TestApp app(&server);
        server.answer(u"invdetail"_s, u"[1]"_s);
        server.answer(u"getonestock"_s, u"{}"_s);
        // Only invdetail is held back, so the second command can be answered while the first still
        // waits.
        server.hold(u"invdetail"_s);
        QObject context;
        int calls = 0;
        FinishedRequest delivered;
        RequestFrame::Get().postThen(u"invdetail"_s, {{u"invno"_s, u"INV-1"_s}}, &context,
                                     [&](const FinishedRequest& request) {
                                         ++calls;
                                         delivered = request;
                                     });
        // Posting returns at once, with no callback made yet.
        QCOMPARE(calls, 0);
        QVERIFY(server.waitFor(u"invdetail"_s));
        // Other work goes on while the task waits.
        QVERIFY(!RequestFrame::Get().postBlocking(u"getonestock"_s, {}).failed());
        // The blocking request has come and gone without delivering the held one, so the two
        // answers are not mixed up.
        QCOMPARE(calls, 0);

        server.release(u"invdetail"_s);
        QVERIFY(TestApp::waitUntil([&] { return calls > 0; }));
        // Exactly one call: the callback must not be repeated for the same answer.
        QCOMPARE(calls, 1);
        QVERIFY(!delivered.failed());
        QCOMPARE(delivered.answer, u"[1]"_s);
        QCOMPARE(server.requestsFor(u"invdetail"_s).first().value(u"invno"_s), u"INV-1"_s);
    }

    void waitingTaskIsDroppedWithItsContext() {
        ScriptedServer server;
        TestApp app(&server);
        server.answer(u"invdetail"_s, u"[1]"_s);
        server.hold(u"invdetail"_s);
        // Created on the heap so that the test can delete it while its request is still under way.
        auto* gone = new QObject;
        QObject kept;
        int goneCalls = 0;
        int keptCalls = 0;
        RequestFrame::Get().postThen(u"invdetail"_s, {}, gone,
                                     [&](const FinishedRequest&) { ++goneCalls; });
        RequestFrame::Get().postThen(u"invdetail"_s, {}, &kept,
                                     [&](const FinishedRequest&) { ++keptCalls; });
        // Waits until both requests have reached the server, so that the deletion below happens in
        // mid-request and not before sending.
        QVERIFY(server.waitFor(u"invdetail"_s, 2));
        delete gone;
        server.release(u"invdetail"_s);
        QVERIFY(TestApp::waitUntil([&] { return keptCalls > 0; }));
        // The two answers may finish in either order, so kept's callback alone doesn't show that
        // the other is over. The extra time lets a wrong late call show up.
        TestApp::settle(100);
        QCOMPARE(goneCalls, 0);
        QCOMPARE(keptCalls, 1);
    }

    // The server goes away while it holds a request (as at the end of a case): the waiting
    // task learns that its request failed, and nothing touches the server's freed state.
    void serverGoneWhileHoldingARequest() {
        // Held by pointer so that the server can be destroyed in the middle of the test while the
        // application and the context live on.
        auto server = std::make_unique<ScriptedServer>();
        TestApp app(server.get());
        server->answer(u"invdetail"_s, u"[1]"_s);
        server->hold(u"invdetail"_s);
        QObject context;
        int calls = 0;
        FinishedRequest delivered;
        RequestFrame::Get().postThen(u"invdetail"_s, {}, &context,
                                     [&](const FinishedRequest& request) {
                                         ++calls;
                                         delivered = request;
                                     });
        QVERIFY(server->waitFor(u"invdetail"_s));
        // Destroys the server with the request unanswered. The callback still has to come,
        // reporting a failure, or the waiting task would never end.
        server.reset();
        QVERIFY(TestApp::waitUntil([&] { return calls > 0; }));
        QVERIFY(delivered.failed());
    }

    void inputDuringABlockingWaitIsDropped_data() {
        QTest::addColumn<Input>("input");
        QTest::newRow("tap") << Input::Tap;
        QTest::newRow("key") << Input::Key;
        QTest::newRow("escape key") << Input::EscapeKey;
        QTest::newRow("release of a press made before") << Input::ReleaseOfAnEarlierPress;
    }
    void inputDuringABlockingWaitIsDropped() {
        QFETCH(Input, input);
        ScriptedServer server;
        TestApp app(&server);
        server.answer(u"getallstock"_s, u"[]"_s);
        server.hold(u"getallstock"_s);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The root has to be a Window; if the QML fails to load, the cast gives null and the check
        // below prints the component's errors.
        component.setData(countingScreen, QUrl());
        std::unique_ptr<QObject> root(component.create());
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        QVERIFY2(window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QPoint centre(window->width() / 2, window->height() / 2);
        if (input == Input::ReleaseOfAnEarlierPress) {
            // The press lands before the wait begins and is accepted, so the area is really
            // pressed when the blocking request starts.
            QTest::mousePress(window, Qt::LeftButton, {}, centre);
            QVERIFY(window->property("pressed").toBool());
        }

        // The input comes while the request waits; then the server answers.
        QTimer::singleShot(0, window, [&] {
            // The zero timer fires once events are processed, which happens inside the blocking
            // wait below, so the input falls within it. The server is released only afterwards:
            // released earlier, the wait could end before the input, and never released, it would
            // not get its answer.
            makeInput(input, window);
            server.release(u"getallstock"_s);
        });
        QVERIFY(!RequestFrame::Get().postBlocking(u"getallstock"_s, {}).failed());
        // Gives input that was merely queued, not dropped, the time to take effect and be counted.
        TestApp::settle(100);
        QCOMPARE(window->property("acted").toInt(), 0);
        // Dropping the release must not leave the area stuck in its pressed state.
        QVERIFY(!window->property("pressed").toBool());

        // Once the answer is in, the screen takes input again.
        if (input == Input::ReleaseOfAnEarlierPress)
            QTest::mousePress(window, Qt::LeftButton, {}, centre);
        // The same input now has to count exactly once. A total of 2 would mean that the input
        // from the wait had been kept and delivered late.
        makeInput(input, window);
        TestApp::settle(50);
        QCOMPARE(window->property("acted").toInt(), 1);
    }

    // A bare null means that no series is stored yet, and white space around it must not change
    // that.
    void newSalesmanGetsASeries_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("null") << QByteArray("null");
        QTest::newRow("null with white space") << QByteArray(" null\r\n");
    }
    void newSalesmanGetsASeries() {
        QFETCH(QByteArray, answer);
        ScriptedServer server;
        TestApp app(&server);
        app.start();
        signedIn();
        server.answer(u"getsysnumber"_s, answer);
        server.answer(u"addsysnumber"_s, u"1"_s);
        SysNoReadWrite::Get().Init();

        QCOMPARE(commands(server), (QStringList{u"getsysnumber"_s, u"addsysnumber"_s}));
        const Fields common = {{u"sale"_s, u"S01"_s},
                               {u"vendor"_s, u"10001"_s},
                               {u"custid"_s, u"0000007"_s},
                               {u"api_token"_s, u"tok-1"_s}};
        // getsysnumber has no fields of its own, so just the four common ones arrive.
        QCOMPARE(server.requests[0].fields, common);
        const QString zeros = u"00000000"_s;
        // The new series is stored as all zeros, with the common fields after it.
        QCOMPARE(server.requests[1].fields, Fields({{u"SaleInvoiceNo"_s, zeros},
                                                    {u"SaleOrderNo"_s, zeros},
                                                    {u"PurchaseOrderNo"_s, zeros},
                                                    {u"QuotationNo"_s, zeros},
                                                    {u"VendorInvoiceNo"_s, zeros}}) +
                                                common);
        // The number in memory is one ahead of the stored one: 00000000 is saved and 00000001 is
        // used for the cart. The other four numbers stay at zero.
        QCOMPARE(seriesOf(Consts::bill_no),
                 (QStringList{u"S01"_s, u"00000001"_s, zeros, zeros, zeros, zeros}));
        // Having no series yet is a normal start and not an error, so no dialog may appear.
        QVERIFY(!MessageDlgs::instance().MessageDlg->shown());
    }

    void storedSeriesAdvancesTheCartNumber_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("cart");
        QTest::newRow("prefixed") << u"INV-00000120"_s << u"INV-00000121"_s;
        // The number grows by a digit instead of wrapping round to zeros.
        QTest::newRow("eight nines") << u"99999999"_s << u"100000000"_s;
        // The carry passes over the hyphen: 99 turns into 00 and the 12 before it into 13, while
        // letters and hyphen stay in place.
        QTest::newRow("two digit groups") << u"AB12-99"_s << u"AB13-00"_s;
    }
    void storedSeriesAdvancesTheCartNumber() {
        QFETCH(QString, stored);
        QFETCH(QString, cart);
        ScriptedServer server;
        TestApp app(&server);
        app.start();
        signedIn();
        server.answer(
            u"getsysnumber"_s,
            uR"({"saleman":"S01","saleinvoiceno":"%1","vendorinvoiceno":"V0000003",)"
            uR"("quotationno":"Q0000004","saleorderno":"SO000005","purchaseorderno":"PO000006"})"_s
                .arg(stored));
        SysNoReadWrite::Get().Init();
        // Init() only reads here; the advanced number is not sent back.
        QCOMPARE(commands(server), QStringList{u"getsysnumber"_s});
        // Of the six values only the sale invoice number moves on; the others are taken over as
        // they came.
        QCOMPARE(seriesOf(Consts::bill_no),
                 (QStringList{u"S01"_s, cart, u"V0000003"_s, u"Q0000004"_s, u"SO000005"_s,
                              u"PO000006"_s}));
    }

    // An empty message column means that the test makes no claim about a dialog for that row. The
    // status is not used when the connection is dropped.
    void unreadableSeriesLeavesTheNumbersAlone_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("HTTP 500") << u"answer"_s << 500 << QByteArray("oops") << u"00069"_s;
        QTest::newRow("dropped") << u"drop"_s << 0 << QByteArray() << u"00069"_s;
        QTest::newRow("authentication error")
            << u"answer"_s << 200 << QByteArray("Authentication error") << u"00090"_s;
        QTest::newRow("broken JSON")
            << u"answer"_s << 200 << QByteArray(R"({"saleman":"S01","saleinvoiceno":)")
            << QString();
        QTest::newRow("array") << u"answer"_s << 200 << QByteArray("[]") << QString();
        // An empty body is not the same as null: null starts a new series, while this must not.
        QTest::newRow("empty") << u"answer"_s << 200 << QByteArray() << QString();
    }
    void unreadableSeriesLeavesTheNumbersAlone() {
        QFETCH(QString, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        ScriptedServer server;
        TestApp app(&server);
        app.start();
        signedIn();
        // Filled with recognisable values so that any overwriting, even with blanks or zeros,
        // shows up in the comparison.
        Consts::bill_no = {u"S01"_s, u"INV-00000007"_s, u"V1"_s, u"Q1"_s, u"SO1"_s, u"PO1"_s};
        const QStringList before = seriesOf(Consts::bill_no);
        if (kind == u"drop"_s)
            server.dropConnection(u"getsysnumber"_s);
        else
            server.answer(u"getsysnumber"_s, body, status);
        // Answered although it must not be asked for, so that a wrong attempt would go through and
        // be counted.
        server.answer(u"addsysnumber"_s, u"1"_s);
        // Has to be registered before Init() runs. It also makes the test fail if the warning
        // never comes, so it is set only for the rows where the request itself fails.
        if (message == u"00069"_s)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^request failed: .+"_s));

        SysNoReadWrite::Get().Init();
        // At least one and not exactly one, because a request may be sent again after a dropped
        // connection.
        QVERIFY(server.count(u"getsysnumber"_s) >= 1);
        // After an unreadable answer no new series may be created, since that would put zeros over
        // numbers the server may still hold.
        QCOMPARE(server.count(u"addsysnumber"_s), 0);
        QCOMPARE(seriesOf(Consts::bill_no), before);
        MessageDlgs& dialogs = MessageDlgs::instance();
        if (!message.isEmpty()) {
            QVERIFY(dialogs.MessageDlg->shown());
            QCOMPARE(dialogs.TextMsg->text(), TextImporter::GetLangTextbyId(message));
        }
    }
};

// Supplies main() with the application object that the sockets, timers and windows above depend
// on.
QTEST_MAIN(RequestFrameTest)
#include "tst_requestframe.moc"
