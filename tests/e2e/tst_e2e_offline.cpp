/*
 * Checks that commands kept by OfflineCopy while the server is down lead to one invoice per order,
 * working on the program's classes without any screens. One test function runs once per data row,
 * with a new server process and application each time. Orders pass through SolkMain and InvDSMgr
 * into the kept database, the server restarts, and advancing the scheduler sets off the sending.
 * The result is judged from the server's own list of invoices, compared with the list read before
 * the server was stopped.
 */
#include "ServerProcess.h"
#include "TestApp.h"
#include "core/Consts.h"
#include "core/MainProgram.h"
#include "core/OfflineCopy.h"
#include "core/RequestFrame.h"
#include "core/SolkMain.h"
#include "invoices/InvDSMgr.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <memory>

using namespace Qt::Literals::StringLiterals;

// Orders taken while the demo server is stopped: three items and two settles kept on the device,
// then made exactly once each when the server is back on the same port and database, also when
// the application is killed in the middle of sending them, or sends all of them twice.
class EndToEndOffline : public QObject {
    Q_OBJECT

    std::unique_ptr<ServerProcess> server;
    // Replaced in the middle of a test to imitate a restart, so anything taken from the old
    // application must be fetched again.
    std::unique_ptr<TestApp> app;

    // The old application is destroyed before the new one is made, so the two never run side by
    // side on the same data. The server must exist already, since its address is passed on.
    // Data::Kept carries on with what the last run stored.
    void startApp(TestApp::Data data) {
        app.reset();
        app = std::make_unique<TestApp>(server->baseAddress(), data);
        app->start();
    }

    // Fills in the login fields and calls the button's handler. The result is checked straight
    // after, so the login has to finish within the call. A failed check marks the test as failed
    // but returns from this helper alone.
    void signIn() {
        MainProgram& login = MainProgram::Get();
        login.LoginVendortext->setText(u"tolv"_s);
        login.LoginSaletext->setText(u"ADMIN"_s);
        Consts::CurrentPwd = u"solk2026"_s;
        login.OnLoginClick();
        QVERIFY(Consts::isLogined);
    }

    // The part number also serves as the name. The amount is worked out here: 2 at a price of 10
    // gives 20.
    static InvDetailInfo line(int itemno, const QString& partno, double qty, double price) {
        InvDetailInfo line;
        line.itemno = itemno;
        line.inno = partno;
        line.inname = partno;
        line.qty = qty;
        line.price = price;
        line.amount = qty * price;
        line.unit = u"PCS"_s;
        return line;
    }

    // Follows the order of a real sale: the header, then its lines, then the settle that closes
    // them.
    static void order(const QList<InvDetailInfo>& lines) {
        InvHeaderInfo header;
        header.arno = u"C0001"_s;
        header.arname = u"Kowloon Kitchen"_s;
        header.currency = u"HKD"_s;
        SolkMain::Get().SetHeaderData(header);
        for (const InvDetailInfo& line : lines)
            SolkMain::Get().SetDetailData(line);
        QVERIFY(InvDSMgr::Get().HTTPSettleInputData());
    }

    // Asks the server and takes the array stored under `key`. An answer that is not JSON, or lacks
    // the key, gives an empty array and no error, so callers must check for emptiness where it
    // matters.
    static QJsonArray listed(const QString& command, const Form& form, const char* key) {
        const FinishedRequest done = RequestFrame::Get().request(Routine::InvDSMgr, command, form);
        return QJsonDocument::fromJson(done.answer.toUtf8())
            .object()
            .value(QLatin1String(key))
            .toArray();
    }
    // Invoices made by HTTPSettleInputData appear in this list although it asks for settled 0; the
    // test relies on that to find them.
    static QStringList openInvoices() {
        QStringList numbers;
        const QJsonArray headers = listed(u"invheaderapp"_s,
                                          {{u"sale"_s, u"ADMIN"_s},
                                           {u"deleted"_s, u"0"_s},
                                           {u"settled"_s, u"0"_s},
                                           {u"normal"_s, u"1"_s},
                                           {u"isCustomer"_s, u"0"_s}},
                                          "invoiceheader");
        for (const QJsonValue& header : headers)
            numbers.append(header.toObject().value(u"invno"_s).toString());
        return numbers;
    }
    // An invoice's lines as "number × quantity".
    static QStringList linesOf(const QString& invno) {
        QStringList lines;
        const QJsonArray rows =
            listed(u"invdetail"_s,
                   {{u"isCustomer"_s, u"0"_s}, {u"sale"_s, u"ADMIN"_s}, {u"invno"_s, invno}},
                   "invoicedetail");
        // A quantity of 2.0 is written as "2", so a line reads "A0001 x 2".
        for (const QJsonValue& row : rows)
            lines.append(row.toObject().value(u"inno"_s).toString() + u" x "_s +
                         QString::number(row.toObject().value(u"qty"_s).toDouble()));
        return lines;
    }
    // True once no command is waiting, false if some are still left after 20 seconds.
    static bool sent() {
        return TestApp::waitUntil([] { return OfflineCopy::Get().pendingCount() == 0; }, 20000);
    }

private slots:
    // Runs after each data row, also after a failed one. The application goes first, because it
    // was started on this server's address.
    void cleanup() {
        app.reset();
        server.reset();
    }

    void ordersTakenOfflineAreMadeOnce_data() {
        QTest::addColumn<QString>("interruption");
        QTest::newRow("sent at once") << u"none"_s;
        QTest::newRow("killed while sending") << u"killed"_s;
        QTest::newRow("everything sent twice") << u"twice"_s;
    }
    void ordersTakenOfflineAreMadeOnce() {
        QFETCH(QString, interruption);
        server = std::make_unique<ServerProcess>();
        QVERIFY2(server->start(), "solk-server did not start");
        startApp(TestApp::Data::Fresh);
        signIn();
        const QStringList before = openInvoices();
        // A failed request would also give an empty list, so this shows that the listing works
        // before it is used for comparison.
        QVERIFY(!before.isEmpty());

        // Stopped but not destroyed: the same object is restarted below.
        server->stop();
        order({line(1, u"A0001"_s, 2, 10), line(2, u"A0002"_s, 1, 25)});
        order({line(1, u"A0003"_s, 4, 5)});
        OfflineCopy& copy = OfflineCopy::Get();
        QVERIFY(copy.offline());
        QVERIFY(copy.panelOffline->shown());
        // Nine commands wait in all, and two of them are settles. The rest come from building the
        // two orders.
        QCOMPARE(copy.pendingCount(), 9);
        QCOMPARE(copy.pendingSettles(), 2);
        const QString kept = OfflineCopy::databaseFile() + u".kept"_s;
        // QFile::copy does not overwrite, so a copy left by an earlier run has to go first.
        QFile::remove(kept);
        QVERIFY(QFile::copy(OfflineCopy::databaseFile(), kept));

        QVERIFY2(server->restart(), "solk-server did not start again");
        // Moves the scheduler on by the interval after which the application looks for the server
        // again, which starts the sending.
        app->scheduler->advance(OfflineCopy::LookSeconds);
        if (interruption == u"killed"_s) {
            // Ended while a command is on its way; the next start signs in and sends the rest.
            QVERIFY(TestApp::waitUntil([&] { return copy.pendingCount() <= 5; }, 20000));
            startApp(TestApp::Data::Kept);
            signIn();
            // At least four of the nine were sent before the end. Something must still be left, or
            // the restart would have nothing to prove.
            QVERIFY(OfflineCopy::Get().pendingCount() > 0);
            app->scheduler->advance(OfflineCopy::LookSeconds);
        } else if (interruption == u"twice"_s) {
            // Every command made again, as after a crash just before any was marked as sent.
            QVERIFY(sent());
            // The application must be closed before its database file is swapped for the copy that
            // still holds all nine commands.
            app.reset();
            QVERIFY(QFile::remove(OfflineCopy::databaseFile()));
            QVERIFY(QFile::copy(kept, OfflineCopy::databaseFile()));
            startApp(TestApp::Data::Kept);
            // Waiting commands count only after the sign-in: 0 before it and 9 after it, from the
            // same file.
            QCOMPARE(OfflineCopy::Get().pendingCount(), 0);
            signIn();
            QCOMPARE(OfflineCopy::Get().pendingCount(), 9);
            app->scheduler->advance(OfflineCopy::LookSeconds);
        }
        QVERIFY(sent());
        QFile::remove(kept);
        QVERIFY(!OfflineCopy::Get().offline());

        // Taking away the numbers known from before leaves the invoices made by this test. A
        // command carried out twice would show up as a third invoice or a doubled line.
        QStringList made = openInvoices();
        for (const QString& number : before)
            made.removeOne(number);
        QCOMPARE(made.size(), 2);
        QStringList lines = {linesOf(made.at(0)).join(u", "_s), linesOf(made.at(1)).join(u", "_s)};
        // Sorted, so the check does not depend on the order in which the server lists the two
        // invoices.
        lines.sort();
        QCOMPARE(lines, (QStringList{u"A0001 x 2, A0002 x 1"_s, u"A0003 x 4"_s}));
        int count = 0;
        double amount = 0;
        // The cart must also end up empty, with no lines left over from the offline orders.
        QVERIFY(InvDSMgr::Get().GetCarCountAndAmount(count, amount));
        QCOMPARE(count, 0);
    }
};

QTEST_MAIN(EndToEndOffline)
#include "tst_e2e_offline.moc"
