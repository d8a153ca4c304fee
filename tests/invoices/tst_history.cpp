/*
 * Exercises the invoice history screen against a scripted server: searching by date, number or
 * customer, opening an invoice's lines, and copying, deleting and printing the checked ones. The
 * History struct starts the application, scripts the answers and opens the screen, which already
 * sends a first search. Tests then act on the shared screen object behind history() and compare
 * the recorded requests with what the list shows. Because the opening search is recorded too,
 * tests that check an exact set of requests clear the record first. InTurn serves the copy test,
 * where successive requests need different answers.
 */
#include "ScriptedServer.h"
#include "TestApp.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"
#include "invoices/InvDSMgr.h"
#include "invoices/InvoiceHistoryFunctionScript.h"

#include <QTimer>
#include <QtTest>
#include <functional>

using namespace Qt::Literals::StringLiterals;

using Action = std::function<void()>;
// QTest::addColumn accepts only types known to Qt's meta-type system, and the search table stores
// its steps as Action values.
Q_DECLARE_METATYPE(Action)

namespace {

// Expected messages are looked up by id in the loaded language, so the tests do not depend on the
// wording.
QString text(const char* id) {
    return TextImporter::GetLangTextbyId(QString::fromLatin1(id));
}

InvoiceHistoryFunctionScript& history() {
    return InvoiceHistoryFunctionScript::Get();
}

InvDSMgr& store() {
    return InvDSMgr::Get();
}

// The two invoices differ where the requests must follow the row: customerid 77 and 78, isCustomer
// 0 and 1. The second has no currency, and "$2F" in the first name is an encoded slash.
const QByteArray Found = R"({"invoiceheader":[
    {"invno":"00000101","invdate":"2026-03-01","arno":"C001","arname":"Wong$2FLtd","invamt":120.5,
     "currency":"HKD","customerid":"77","isCustomer":0,"settled":1,"isExpand":"1"},
    {"invno":"00000102","invdate":"2026-03-02","arno":"C002","arname":"Lee","invamt":30,
     "customerid":"78","isCustomer":1,"settled":1}]})";

// Members are built in order, the server before the application that gets its address, and
// destroyed the other way round, so the server outlives its user.
struct History {
    ScriptedServer server;
    TestApp app{&server};

    // All answers are scripted before the last line opens the screen, since opening sends a search
    // at once.
    History() {
        app.start();
        Consts::CurrentVendor = u"TOLV"_s;
        Consts::CurrentSaleNo = u"S01"_s;
        Consts::user_token = u"tok"_s;
        Consts::FuncAllow.delInv = true;
        for (const char* command :
             {"invhistorydateapp", "invhistoryinvnoapp", "invhistorycustomerapp"})
            server.answer(QString::fromLatin1(command), Found);
        // The same two lines come back whichever invoice is asked for. Names carry ".." where the
        // screen shows a slash.
        server.answer(u"invhistorydetail"_s, QByteArray(R"({"invoicedetail":[
            {"invno":"00000101","itemno":1,"inno":"X..1","inname":"Cup..Lid","image":"X1.JPG",
             "qty":2,"price":10,"amount":20},
            {"invno":"00000101","itemno":2,"inno":"Y","inname":"Pot","qty":1,"price":5,
             "amount":5}]})"));
        server.answer(u"deletehistoryinvoice"_s, QByteArray(R"({"status":"1"})"));
        server.answer(u"printticket"_s, QByteArray(R"({"ticket":"1700000000.ab12"})"));
        SolkMain::Get().onbtnHistoryInvoiceClick();
    }

    // "command days text" of each history request, in order.
    QStringList searches() const {
        // Picks the three search commands by their common start and ending, which leaves out
        // invhistorydetail. An empty search text would leave a blank at the end, so
        // "invhistorydateapp 3 " is trimmed to "invhistorydateapp 3".
        QStringList sent;
        for (const auto& request : server.requests) {
            if (request.command.startsWith(u"invhistory"_s) && request.command.endsWith(u"app"_s))
                sent.append(
                    u"%1 %2 %3"_s
                        .arg(request.command, request.value(u"days"_s), request.value(u"text"_s))
                        .trimmed());
        }
        return sent;
    }

    // Reads the numbers from the rows of the screen, not from the store, so the tests see what the
    // user sees.
    QStringList shownNumbers() const {
        QStringList numbers;
        for (int row = 0; row < history().mLoopListView->rowCount(); ++row)
            numbers.append(history().rowAt(row).value(u"m_TxtNo"_s).toString());
        return numbers;
    }

    void check(int row) { history().mLoopListView->activate(row, u"check"_s); }
};

// Answers each request of `command` with the next of `bodies`.
struct InTurn {
    // Kept as a reference, so the server must outlive this object. In copies() it does, because
    // History is declared first.
    ScriptedServer& server;
    QString command;
    QList<QByteArray> bodies;
    int served = 0;
    QTimer timer;

    InTurn(ScriptedServer& s, const QString& c, QList<QByteArray> b)
        : server(s), command(c), bodies(std::move(b)) {
        // Holding the command keeps a request open until its own body is in place; otherwise the
        // first request could be answered before the timer has run.
        server.hold(command);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            // Fires when more requests have come in than were served. The body must be set before
            // the release, and one request is released at a time. Once the bodies run out, further
            // requests stay held.
            if (server.count(command) > served && served < bodies.size()) {
                server.answer(command, bodies[served++]);
                server.release(command, 1);
            }
        });
        // Polls every 5 ms, which needs a running event loop while the requests are under way.
        timer.start(5);
    }
};

} // namespace

class HistoryTest : public QObject {
    Q_OBJECT
private slots:
    // Opening the screen loads the last search kind's invoices of the last three days.
    void openingLoadsTheRecentInvoices() {
        History h;
        QCOMPARE(h.searches(), QStringList{u"invhistorydateapp 3"_s});
        const auto request = h.server.requestsFor(u"invhistorydateapp"_s).first();
        // The whole list of names is compared, so an added, missing or reordered field fails the
        // test.
        QCOMPARE(request.names(),
                 (QStringList{u"sale"_s, u"days"_s, u"text"_s, u"vendor"_s, u"api_token"_s}));
        QCOMPARE(request.value(u"sale"_s), u"S01"_s);
        QCOMPARE(h.shownNumbers(), (QStringList{u"00000101"_s, u"00000102"_s}));
        const QVariantMap first = history().rowAt(0);
        QCOMPARE(first.value(u"m_TxtARName"_s).toString(), u"Wong/Ltd(C001)"_s);
        QCOMPARE(first.value(u"m_TxtDate"_s).toString(), u"2026-03-01"_s);
        QCOMPARE(first.value(u"m_TxCurrency"_s).toString(), u"HKD"_s);
        // The answer has no discount for this invoice, and the row shows an empty text rather than
        // a zero.
        QCOMPARE(first.value(u"m_TxtDiscount"_s).toString(), QString());
        QVERIFY(!first.value(u"m_TxtInvAmt"_s).toString().isEmpty());
    }

    // Each row has a step to prepare the screen, the step under test, the searches this one step
    // may send, and the id of the placeholder shown afterwards. The steps are stored as functions
    // because the screen they act on is opened later, in searches().
    void searches_data() {
        QTest::addColumn<Action>("prepare");
        QTest::addColumn<Action>("act");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("placeholder");

        // The typed text is captured by value: the action runs after this function has returned.
        auto search = [](const QString& typed) {
            return Action([typed] {
                history().SearchText->edit(typed);
                history().BtnSearch->click();
            });
        };
        const Action nothing = [] {};
        // A complete date makes the day range pointless, so it is sent as 0, the value for all
        // days. Switching the toggle on must not add a search of its own.
        QTest::newRow("a typed date switches all days on and loads once")
            << nothing << search(u"2026-03-01"_s)
            << QStringList{u"invhistorydateapp 0 2026-03-01"_s} << u"00756"_s;
        QTest::newRow("a typed date with all days already on")
            << Action([] { history().TogAlldays->toggle(); }) << search(u"2026-03-01"_s)
            << QStringList{u"invhistorydateapp 0 2026-03-01"_s} << u"00756"_s;
        // A month alone is not a complete date, so the text is sent while the range stays at 3
        // days.
        QTest::newRow("part of a date keeps the day range")
            << nothing << search(u"2026-03"_s) << QStringList{u"invhistorydateapp 3 2026-03"_s}
            << u"00756"_s;
        QTest::newRow("from the date kind to the customer kind")
            << nothing << Action([] { history().TgCustomer->toggle(); })
            << QStringList{u"invhistorycustomerapp 3"_s} << u"00758"_s;
        QTest::newRow("by customer name")
            << Action([] { history().TgCustomer->toggle(); }) << search(u"Wong"_s)
            << QStringList{u"invhistorycustomerapp 3 Wong"_s} << u"00758"_s;
        QTest::newRow("by invoice number")
            << Action([] { history().TgInvNo->toggle(); }) << search(u"0101"_s)
            << QStringList{u"invhistoryinvnoapp 3 0101"_s} << u"00757"_s;
        QTest::newRow("Return in the field searches")
            << Action([] { history().TgInvNo->toggle(); }) << Action([] {
                   history().SearchText->edit(u"0102"_s);
                   history().SearchText->pressReturn();
               })
            << QStringList{u"invhistoryinvnoapp 3 0102"_s} << u"00757"_s;
        QTest::newRow("the 7-day range switched on")
            << nothing << Action([] { history().Tog7days->toggle(); })
            << QStringList{u"invhistorydateapp 7"_s} << u"00756"_s;
        // One tap changes two toggles, 7 days off and 30 days on. Only the one switched on may
        // search, or the list would load twice.
        QTest::newRow("the 7-day range switched off loads only the new range")
            << Action([] { history().Tog7days->toggle(); })
            << Action([] { history().Tog30days->toggle(); })
            << QStringList{u"invhistorydateapp 30"_s} << u"00756"_s;
        QTest::newRow("the chosen kind tapped again loads nothing")
            << nothing << Action([] { history().TgDate->toggle(); }) << QStringList{} << u"00756"_s;
    }

    void searches() {
        QFETCH(Action, prepare);
        QFETCH(Action, act);
        QFETCH(QStringList, sent);
        QFETCH(QString, placeholder);
        History h;
        prepare();
        // Drops the opening search and whatever the preparation sent, so that only the searches of
        // the tested step are compared.
        h.server.requests.clear();
        act();
        QCOMPARE(h.searches(), sent);
        QCOMPARE(history().SearchText->placeholder(), text(placeholder.toLatin1().constData()));
        // The search field is empty again after a search, so the next one starts from nothing.
        QCOMPARE(history().SearchText->text(), QString());
        QCOMPARE(h.shownNumbers(), (QStringList{u"00000101"_s, u"00000102"_s}));
    }

    void theSearchKindsTellTheirPlaceholdersInChinese() {
        ScriptedServer server;
        TestApp app(&server, u"zh-tw"_s);
        app.start();
        // Date is the kind chosen at the start, so the test leaves it first and returns to it
        // last; each tap is then a real change of kind.
        history().TgCustomer->toggle();
        QCOMPARE(history().SearchText->placeholder(), u"輸入客戶名找尋"_s);
        history().TgInvNo->toggle();
        QCOMPARE(history().SearchText->placeholder(), u"輸入發票號找尋"_s);
        history().TgDate->toggle();
        QCOMPARE(history().SearchText->placeholder(), u"YYYY-MM-DD"_s);
    }

    // A failed search keeps the invoices found before.
    void aFailedSearchKeepsTheList() {
        History h;
        h.server.answer(u"invhistoryinvnoapp"_s, QByteArray("down"), 500);
        history().TgInvNo->toggle();
        // Proves that the failing search was really sent; an unchanged list alone could also mean
        // that nothing happened.
        QCOMPARE(h.server.count(u"invhistoryinvnoapp"_s), 1);
        QCOMPARE(h.shownNumbers(), (QStringList{u"00000101"_s, u"00000102"_s}));
    }

    void anInvoiceOpensWithItsLinesAndQuitClosesThemFirst() {
        History h;
        // The second row is opened because its isCustomer and customer id differ from the first,
        // so a request built from the wrong row would be noticed.
        history().mLoopListView->activate(1, u"select"_s);
        const auto request = h.server.requestsFor(u"invhistorydetail"_s).last();
        QCOMPARE(request.value(u"invno"_s), u"00000102"_s);
        QCOMPARE(request.value(u"isCustomer"_s), u"1"_s);
        QCOMPARE(request.value(u"custid"_s), u"78"_s);
        QVERIFY(history().PnlHistoryDetailScroll->shown());
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_InvHistoryDetailScroll);
        QCOMPARE(history().InvoiceNum, u"00000102"_s);
        ScrollList* lines = InvHistoryDetailScroll::Get().mLoopListView;
        QCOMPARE(lines->rowCount(), 2);
        const QVariantMap first = lines->index(0).data(ScrollList::RowRole).toMap();
        QCOMPARE(first.value(u"m_Partno"_s).toString(), u"X/1"_s);
        QCOMPARE(first.value(u"m_Partname"_s).toString(), u"Cup/Lid"_s);
        QCOMPARE(first.value(u"m_Qty"_s).toString(), u"2"_s);
        QCOMPARE(first.value(u"m_Image"_s).toString(), u"image://cache/stock/X1.JPG"_s);

        SolkMain& main = SolkMain::Get();
        // Quit closes one layer per click: first the lines, with the list still open and the mode
        // back to idle, then the screen itself, which gives way to the catalogue.
        history().BtnQuit->click();
        QVERIFY(!history().PnlHistoryDetailScroll->shown());
        QVERIFY(main.panelHistoryInvoice->shown());
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_idle);
        history().BtnQuit->click();
        QVERIFY(!main.panelHistoryInvoice->shown());
        QVERIFY(main.panelStock->shown());
    }

    // As Quit: the lines first, then the screen.
    void theBackKeyClosesTheLinesThenTheScreen() {
        History h;
        history().mLoopListView->activate(0, u"select"_s);
        QVERIFY(history().PnlHistoryDetailScroll->shown());
        SolkMain::Get().onEscapeKey();
        QVERIFY(!history().PnlHistoryDetailScroll->shown());
        QVERIFY(SolkMain::Get().panelHistoryInvoice->shown());
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_idle);
        SolkMain::Get().onEscapeKey();
        QVERIFY(!SolkMain::Get().panelHistoryInvoice->shown());
        QVERIFY(SolkMain::Get().panelStock->shown());
    }

    // The columns hold the checked rows, the server's answers in order, the numbers added to the
    // message, and the invoice number that must stand afterwards.
    void copies_data() {
        QTest::addColumn<QList<int>>("checked");
        QTest::addColumn<QList<QByteArray>>("answers");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("next");

        QTest::newRow("one invoice")
            << QList<int>{1} << QList<QByteArray>{R"({"NewNum":"INV-00000120"})"}
            << u" : INV-00000120"_s << u"INV-00000121"_s;
        // The message names the first and last new number, and the next number follows the last
        // one: 120 and 121 give 122.
        QTest::newRow("two invoices")
            << QList<int>{0, 1}
            << QList<QByteArray>{R"({"NewNum":"INV-00000120"})", R"({"NewNum":"INV-00000121"})"}
            << u" : INV-00000120...INV-00000121"_s << u"INV-00000122"_s;
        // Without a copy there is no message and no answer to count from, so the current number
        // itself goes up by one, from 120 to 121.
        QTest::newRow("nothing checked still advances the number")
            << QList<int>{} << QList<QByteArray>{} << QString() << u"INV-00000121"_s;
    }

    void copies() {
        QFETCH(QList<int>, checked);
        QFETCH(QList<QByteArray>, answers);
        QFETCH(QString, message);
        QFETCH(QString, next);
        History h;
        // A prefixed number shows that only the digits at the end are counted up, with "INV-" and
        // the zeros kept.
        Consts::bill_no.SaleInvoiceNo = u"INV-00000120"_s;
        // Must be set up before Yes is clicked, so that the first copy request is already held.
        InTurn served(h.server, u"copyhistoryinvoice"_s, answers);
        for (int row : checked)
            h.check(row);
        history().BtnCopy->click();
        MessageDlgs& dialogs = MessageDlgs::instance();
        QVERIFY(TestApp::messageShows("00044"));
        dialogs.BtnYes->click();

        QStringList copied;
        for (const auto& request : h.server.requestsFor(u"copyhistoryinvoice"_s)) {
            // Copies are sent with isCustomer 0 even for the second invoice, which came with 1.
            QCOMPARE(request.value(u"isCustomer"_s), u"0"_s);
            copied.append(request.value(u"oldno"_s));
        }
        QStringList expected;
        for (int row : checked)
            expected.append(h.shownNumbers().value(row));
        QCOMPARE(copied, expected);
        if (message.isEmpty())
            QVERIFY(!dialogs.MessageDlg->shown());
        else
            QCOMPARE(dialogs.TextMsg->text(), text("00043") + message);
        QCOMPARE(Consts::bill_no.SaleInvoiceNo, next);
        QCOMPARE(SolkMain::Get().m_TxtBillNo->text(), next);
        // Copying ends the selection: both the marks in the rows and the select-all toggle are
        // off, so a second click does not copy the same invoices again.
        QVERIFY(!history().TogAllSelect->isOn());
        for (int row = 0; row < 2; ++row)
            QVERIFY(!history().rowAt(row).value(u"Imgchecked"_s).toBool());
    }

    // One request goes out for the checked invoice, with the customer id of its own row, and the
    // list is loaded again after it.
    void deleteSendsTheCheckedInvoicesAndReloads() {
        History h;
        h.check(1);
        h.server.requests.clear();
        history().BtnDelete->click();
        QVERIFY(TestApp::messageShows("00063"));
        MessageDlgs::instance().BtnYes->click();
        const auto deletes = h.server.requestsFor(u"deletehistoryinvoice"_s);
        QCOMPARE(deletes.size(), 1);
        QCOMPARE(deletes[0].value(u"invno"_s), u"00000102"_s);
        QCOMPARE(deletes[0].value(u"deleted"_s), u"1"_s);
        QCOMPARE(deletes[0].value(u"custid"_s), u"78"_s);
        // The reload carries the history flags instead of the range.
        const auto reload = h.server.requestsFor(u"invhistorydateapp"_s);
        QCOMPARE(reload.size(), 1);
        QCOMPARE(reload[0].value(u"settled"_s), u"1"_s);
        // The reload has to come last; a list read before the deletion would still show the
        // invoice.
        QCOMPARE(h.server.requests.last().command, u"invhistorydateapp"_s);
    }

    void deleteNeedsThePermission() {
        History h;
        // The permission is withdrawn after History has granted it. The checked row makes sure
        // that the refusal comes from the permission and not from an empty selection.
        Consts::FuncAllow.delInv = false;
        h.check(0);
        h.server.requests.clear();
        history().BtnDelete->click();
        QVERIFY(TestApp::messageShows("00163"));
        QVERIFY(h.server.requests.isEmpty());
    }

    void printOpensTheFirstCheckedAsHistoryAndClearsTheMarks() {
        History h;
        // These values go into the printed page's address, so they are set before the click.
        Consts::httpurl = h.server.apiAddress();
        Consts::CoPath = u"tolv/"_s;
        Consts::AppCurrentLanguage = u"en"_s;
        h.check(1);
        history().BtnPrint->click();
        QCOMPARE(h.app.browser->opened.size(), 1);
        // The address names the checked invoice, then the vendor and the sale number that History
        // set.
        QVERIFY(
            h.app.browser->opened[0].toString().contains(u"printinvoice/00000102/TOLV/S01/1/"_s));
        QVERIFY(!history().rowAt(1).value(u"Imgchecked"_s).toBool());
        // The first print cleared the mark, so this click finds nothing checked and must tell the
        // user so.
        history().BtnPrint->click();
        QVERIFY(TestApp::messageShows("00096"));
    }

    void selectAllChecksEveryInvoice() {
        History h;
        history().TogAllSelect->toggle();
        for (int row = 0; row < 2; ++row)
            QVERIFY(history().rowAt(row).value(u"Imgchecked"_s).toBool());
        // The store keeps its own mark for each invoice; the toggle has to reach it as well as the
        // rows on screen.
        QVERIFY(store().GetItemDataByIndex(1)->InvHeaderRec.mChecked);
    }
};

QTEST_MAIN(HistoryTest)
#include "tst_history.moc"
