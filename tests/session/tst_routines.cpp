/*
 * Checks which common fields each request routine adds to a command, and how its answer comes
 * back. The first test sends through request(), which hands back the finished request; the second
 * uses requestThen(), whose answer arrives later in a callback. Both read the field names from the
 * last request the scripted server received, so the order of the fields counts as well as their
 * presence. The last test covers how MessageDlgs::answerText() turns a finished request into text.
 */
#include "ScriptedServer.h"
#include "TestApp.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "core/RequestFrame.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// Lets a Routine be stored in a QVariant, which addColumn() and QFETCH need for the test tables.
Q_DECLARE_METATYPE(Routine)

// Each data manager's request routine appends its common fields, in its own order, after the
// command's own fields.
class RoutinesTest : public QObject {
    Q_OBJECT
private slots:
    void appendedFieldsInOrder_data() {
        QTest::addColumn<Routine>("routine");
        QTest::addColumn<QStringList>("fields");
        // "own" stands for the command's own field, which the test passes itself; the names after
        // it are the ones the routine has to append.
        const QStringList vendorToken{u"own"_s, u"vendor"_s, u"api_token"_s};
        const QStringList vendorCustToken{u"own"_s, u"vendor"_s, u"custid"_s, u"api_token"_s};
        const QStringList vendorOnly{u"own"_s, u"vendor"_s};
        for (auto [name, routine] :
             {std::pair{"INDSMgr", Routine::INDSMgr},
              {"ARDSMgr", Routine::ARDSMgr},
              {"AdvDSMgr", Routine::AdvDSMgr},
              {"ResManager", Routine::ResManager},
              {"SetTypeGroupDSMgr", Routine::SetTypeGroupDSMgr},
              {"SolkMain", Routine::SolkMain},
              {"InvoiceHistoryFunctionScript", Routine::InvoiceHistoryFunctionScript}})
            QTest::newRow(name) << routine << vendorToken;
        QTest::newRow("InvDSMgr") << Routine::InvDSMgr << vendorCustToken;
        QTest::newRow("LogoDSMgr") << Routine::LogoDSMgr << vendorCustToken;
        QTest::newRow("SysNoReadWrite")
            << Routine::SysNoReadWrite
            << QStringList{u"own"_s, u"sale"_s, u"vendor"_s, u"custid"_s, u"api_token"_s};
        QTest::newRow("SaleDSMgr") << Routine::SaleDSMgr << vendorOnly;
        QTest::newRow("UnRegisterVendor") << Routine::UnRegisterVendor << vendorOnly;
        // Appends nothing, so the command's own field is all that goes out.
        QTest::newRow("CallRequestMain")
            << Routine::SaleDSMgrCallRequestMain << QStringList{u"own"_s};
    }
    void appendedFieldsInOrder() {
        QFETCH(Routine, routine);
        QFETCH(QStringList, fields);
        ScriptedServer server;
        server.answer(u"cmd"_s, u"ok"_s);
        TestApp app(&server);
        // The appended values are read from Consts, so these are set before the request is sent.
        Consts::CurrentVendor = u"10001"_s;
        Consts::user_token = u"tok"_s;
        Consts::CurrentSaleNo = u"S01"_s;
        const FinishedRequest done =
            RequestFrame::Get().request(routine, u"cmd"_s, {{u"own"_s, u"1"_s}});
        QVERIFY(!done.failed());
        QCOMPARE(server.requests.last().names(), fields);
        // A routine that does not append vendor must give an empty value here, not 10001.
        QCOMPARE(server.requests.last().value(u"vendor"_s),
                 fields.contains(u"vendor"_s) ? u"10001"_s : QString());
    }

    void waitingRoutinesCallBack_data() {
        QTest::addColumn<Routine>("routine");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("EditVendorMain")
            << Routine::EditVendorMain << QStringList{u"vendor"_s, u"api_token"_s};
        QTest::newRow("VendorDSMgr") << Routine::VendorDSMgr << QStringList{u"vendor"_s};
        QTest::newRow("BandBtnDSMgr")
            << Routine::BandBtnDSMgr << QStringList{u"vendor"_s, u"api_token"_s};
        QTest::newRow("RegisterForm") << Routine::RegisterForm << QStringList{};
    }
    void waitingRoutinesCallBack() {
        QFETCH(Routine, routine);
        QFETCH(QStringList, fields);
        // These routines must not be among the blocking ones, or the check for a still empty
        // answer below would make no sense.
        QVERIFY(!waitsBlocking(routine));
        ScriptedServer server;
        server.answer(u"cmd"_s, u"done"_s);
        TestApp app(&server);
        QString answer;
        QObject context;
        // The lambda writes to the local answer by reference, so the test has to stay in this
        // function until the callback has run.
        RequestFrame::Get().requestThen(
            routine, u"cmd"_s, {}, &context,
            [&](const FinishedRequest& request) { answer = request.answer; });
        QVERIFY(answer.isEmpty()); // the screen goes on meanwhile
        // Waiting for a non-empty text works as a signal because the scripted answer "done" is not
        // empty.
        QVERIFY(TestApp::waitUntil([&] { return !answer.isEmpty(); }));
        QCOMPARE(answer, u"done"_s);
        // No own fields were passed, so the list is exactly what the routine appended; for
        // RegisterForm it is empty.
        QCOMPARE(server.requests.last().names(), fields);
    }

    void answerTextIsEmptyWhenTheCheckFails() {
        ScriptedServer server;
        server.answer(u"cmd"_s, u"Authentication error"_s);
        TestApp app(&server);
        app.start();
        // The request itself gets an answer here, but the text "Authentication error" counts as a
        // failed check and comes out as an empty string. An ordinary answer such as "7" below
        // passes through unchanged.
        QVERIFY(MessageDlgs::answerText(
                    RequestFrame::Get().request(Routine::SaleDSMgrCallRequestMain, u"cmd"_s, {}))
                    .isEmpty());
        server.answer(u"cmd"_s, u"7"_s);
        QCOMPARE(MessageDlgs::answerText(
                     RequestFrame::Get().request(Routine::SaleDSMgrCallRequestMain, u"cmd"_s, {})),
                 u"7"_s);
    }
};

QTEST_MAIN(RoutinesTest)
#include "tst_routines.moc"
