/*
 * Qt Test cases for the invoice lists: loading, showing, checking, expanding, deleting, settling,
 * printing and editing, run against a scripted server instead of a real one. A test builds a Lists
 * fixture, then either opens a list through SolkMain, which loads it from the scripted answers, or
 * puts a hand-made tree on screen with showTree. It then presses buttons or activates rows, and
 * compares the rows drawn, the store and the requests recorded by the server. Invoice lines arrive
 * after the headers, so tests that load a list wait in linesIn before looking at lines. The store,
 * the screen, the dialogs and Consts are reached through global access, so values a test depends
 * on are set after its fixture is built.
 */
#include "ScriptedServer.h"
#include "TestApp.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"
#include "invoices/InvDSMgr.h"
#include "invoices/InvModifyDetailPanel.h"
#include "invoices/InvModifyHeaderPanel.h"
#include "invoices/InvoiceFunctionScript.h"
#include "invoices/InvoicePrint.h"

#include <QAbstractItemModelTester>
#include <QtTest>
#include <functional>

using namespace Qt::Literals::StringLiterals;

using Action = std::function<void()>;
// QTest keeps the cells of a data table by metatype, which is how a row can carry a menu click as
// a callable and a list state as an enum value.
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(InvoiceViewState)

namespace {

// Shared answer for commands whose reply carries nothing but success; tests put it back after
// scripting a failure.
const QByteArray StatusOk = R"({"status":"1"})";

// Expected captions and messages are looked up by id in the same text table, so a changed wording
// does not break the comparisons.
QString text(const char* id) {
    return TextImporter::GetLangTextbyId(QString::fromLatin1(id));
}

InvDSMgr& store() {
    return InvDSMgr::Get();
}

InvoiceFunctionScript& screen() {
    return InvoiceFunctionScript::Get();
}

// Fetched on each call rather than kept, so no helper holds on to a list pointer from one test to
// the next.
ScrollList* list() {
    return screen().mLoopListView;
}

QString design(int row) {
    return list()->index(row).data(ScrollList::DesignRole).toString();
}

QVariantMap rowOf(int row) {
    return list()->index(row).data(ScrollList::RowRole).toMap();
}

// "H<invno>" for a header row, "L<invno>/<itemno>" for a line row.
QStringList shownRows() {
    QStringList rows;
    for (int row = 0; row < list()->rowCount(); ++row) {
        const QVariantMap data = rowOf(row);
        if (design(row) == u"InvoiceHeaderCol"_s) {
            rows.append(u"H"_s + data.value(u"m_TxtNo"_s).toString());
        } else {
            // A line row carries two positions, the invoice in the tree and the line within it.
            // Following them into the store shows that the row points at the right line; a header
            // row is identified by its own text instead.
            TreeViewItemData* node =
                store().GetItemDataByIndex(data.value(u"TreeItemIndex"_s).toInt());
            const InvDetailInfo* line = node->GetChild(data.value(u"ChildIndex"_s).toInt());
            rows.append(u"L%1/%2"_s.arg(line->invno).arg(line->itemno));
        }
    }
    return rows;
}

// An invoice with `lines` lines numbered from 1; `checked` lists the ticked ones.
TreeViewItemData invoice(const QString& invno, int lines, bool expanded,
                         const QList<int>& checked = {}, bool headerChecked = false) {
    // The line with itemno n ends up as child n-1, so checked = {2} ticks GetChild(1). The
    // customer number is "C" plus the invoice number, for example C5 for invoice 5.
    TreeViewItemData node;
    node.InvHeaderRec.invno = invno;
    node.InvHeaderRec.customerid = u"C"_s + invno;
    // The header's tick is kept in two places, in the header record and on the node, and both are
    // set so that the tree does not start out contradicting itself.
    node.InvHeaderRec.mChecked = headerChecked;
    node.mIsChecked = headerChecked;
    node.mIsExpand = expanded;
    for (int item = 1; item <= lines; ++item) {
        InvDetailInfo line;
        line.invno = invno;
        line.itemno = item;
        line.customerid = u"C"_s + invno;
        line.mChecked = checked.contains(item);
        node.AddChild(line);
    }
    return node;
}

// Waits until every invoice of the last list load has its lines.
bool linesIn() {
    // The result has to be checked with QVERIFY: it is false when the wait ends with lines still
    // pending, and comparisons after that would run on a half-filled tree.
    return TestApp::waitUntil([] { return !InvDSMgr::Get().linesPending(); });
}

// The list of a state shown with a tree of its own, as after a load.
void showTree(InvoiceViewState state, const QList<TreeViewItemData>& nodes) {
    // The tree is in place before init sets the state and ShowData draws the rows. No request goes
    // out on this path, so a test can expect an empty request record until it presses something.
    store().mItemDataList = nodes;
    screen().init(state);
    screen().ShowData();
}

// Fixture that each test creates first: a scripted server, the application talking to it, a
// signed-in session and default answers. A test replaces single answers afterwards, since a later
// answer for a command takes the place of the earlier one.
struct Lists {
    // Must stay declared before app, which receives its address. Members are built in this order
    // and destroyed in reverse, so the server outlives the application using it.
    ScriptedServer server;
    TestApp app{&server};

    Lists() {
        app.start();
        Consts::CurrentVendor = u"TOLV"_s;
        Consts::CurrentSaleNo = u"S01"_s;
        Consts::user_token = u"tok"_s;
        // Deleting is allowed by default so that the delete tests reach the question; the
        // permission test turns this off after building the fixture.
        Consts::FuncAllow.delInv = true;
        for (const char* command : {"addinvheader", "addinvoicedetail", "settleoneinvoice",
                                    "tempdeleteinvoice", "untempdeleteinvoice", "deleteinvoice",
                                    "deleteinvoicedetail", "rearrangeinvoice", "editheaderexpand"})
            server.answer(QString::fromLatin1(command), StatusOk);
        // Two invoices that differ on purpose in what they exercise: 5 is expanded, with an
        // escaped name, a percentage discount and an added charge; 7 is collapsed, with a fixed
        // discount and several fields left out. A loaded list therefore shows four rows: H5, its
        // two lines, and H7.
        server.answer(u"invheaderapp"_s, QByteArray(R"({"invoiceheader":[
            {"invno":"5","arname":"A$2FB$3AC","invdate":"2024-03-05","discount":0,"discpct":10,
             "addcharge":20,"charpct":0,"invamt":470,"currency":"HKD","customerid":"C5",
             "isExpand":"1","remark":"null"},
            {"invno":"7","arname":"Lee","discount":12.5,"discpct":0,"isExpand":"0"}]})"));
        // The same two lines are returned whichever invoice asks, so 5 and 7 both get two
        // children. Nothing is scripted for invdetailsapp, which makes loads fall back to one
        // invdetail request per invoice; tests that hold or count invdetail rely on that.
        server.answer(u"invdetail"_s, QByteArray(R"({"invoicedetail":[
            {"invno":"5","itemno":1,"inno":"X..1","inname":"Cup","qty":2,"price":10,"amount":20},
            {"invno":"5","itemno":2,"inno":"Y","inname":"Pot","qty":1,"price":5,"amount":5}]})"));
        server.answer(u"printticket"_s, QByteArray(R"({"ticket":"1700000000.ab12"})"));
        screen();
    }

    // Turns the requests, in order of arrival, into short strings such as "deleteinvoicedetail
    // 5/2" or "settleoneinvoice 7". A request without an invoice number leaves a trailing space,
    // which trimmed() removes, so a header load reads just "invheaderapp".
    QStringList sent() const {
        QStringList lines;
        for (const auto& request : server.requests) {
            QString line = request.command + u' ' + request.value(u"invno"_s);
            if (request.names().contains(u"itemno"_s))
                line += u'/' + request.value(u"itemno"_s);
            lines.append(line.trimmed());
        }
        return lines;
    }
    QStringList commands() const {
        QStringList names;
        for (const auto& request : server.requests)
            names.append(request.command);
        return names;
    }
    // Gives the newest request of a command. When there was none, an empty request is returned,
    // because last() must not be called on an empty list.
    ScriptedServer::Request last(const QString& command) const {
        const auto requests = server.requestsFor(command);
        return requests.isEmpty() ? ScriptedServer::Request() : requests.last();
    }
};

} // namespace

// Each slot is one test, and a slot whose name ends in _data fills the table for the test of the
// same name. Order between tests does not matter as long as each builds its own Lists.
class InvoiceListsTest : public QObject {
    Q_OBJECT
private slots:
    void rowsFollowTheTree() {
        Lists l;
        // Watches the model from before the first rows appear until the test ends, so that row
        // insertions and removals are checked against the Qt model rules during every ShowData
        // below. In QtTest mode a broken rule fails the test.
        QAbstractItemModelTester tester(list(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        showTree(InvoiceViewState::Normal, {invoice(u"5"_s, 2, true), invoice(u"6"_s, 0, true),
                                            invoice(u"7"_s, 3, false), invoice(u"8"_s, 1, true)});
        // Invoice 6 is expanded but has no lines, so it adds only its header; 7 is collapsed, so
        // its three lines stay out. That gives seven rows, 0 to 6.
        QCOMPARE(shownRows(), (QStringList{u"H5"_s, u"L5/1"_s, u"L5/2"_s, u"H6"_s, u"H7"_s, u"H8"_s,
                                           u"L8/1"_s}));
        QCOMPARE(design(1), u"InvoiceDetailCol"_s);
        // The arrow picture is turned by -90 degrees for an expanded invoice and by 90 for a
        // collapsed one; row 4 is the header of invoice 7.
        QCOMPARE(rowOf(0).value(u"ImgArrow"_s).toInt(), -90);
        QCOMPARE(rowOf(4).value(u"ImgArrow"_s).toInt(), 90);
        // Seven rows exist, so 7 is the first position past the end. Positions outside the list
        // give an empty row.
        QVERIFY(screen().rowAt(7).isEmpty());
        QVERIFY(screen().rowAt(-1).isEmpty());

        // The tree changes under the list: it grows and shrinks with it.
        store().SetItemDataExpand(2, true);
        // These indexes count invoices in the tree, not rows in the list: 2 is invoice 7 and 0 is
        // invoice 5. Opening one adds three rows and closing the other takes two away, from seven
        // to eight.
        store().SetItemDataExpand(0, false);
        screen().ShowData();
        QCOMPARE(shownRows(), (QStringList{u"H5"_s, u"H6"_s, u"H7"_s, u"L7/1"_s, u"L7/2"_s,
                                           u"L7/3"_s, u"H8"_s, u"L8/1"_s}));
        store().mItemDataList.clear();
        screen().ShowData();
        QCOMPARE(list()->rowCount(), 0);
    }

    void headerAndLineTexts() {
        Lists l;
        SolkMain::Get().onbtnInvoiceClick();
        QVERIFY(linesIn());
        QCOMPARE(shownRows(), (QStringList{u"H5"_s, u"L5/1"_s, u"L5/2"_s, u"H7"_s}));
        const QVariantMap five = rowOf(0);
        // The name travels escaped, with $2F for a slash and $3A for a colon, so A$2FB$3AC reads
        // A/B:C on screen.
        QCOMPARE(five.value(u"m_TxtARName"_s).toString(), u"A/B:C"_s);
        // Invoice 5 has discount 0 and discpct 10 and shows a percentage; invoice 7, further down,
        // has discount 12.5 and discpct 0 and shows an amount of money with two decimals.
        QCOMPARE(five.value(u"m_TxtDiscount"_s).toString(), u"10%"_s);
        QCOMPARE(five.value(u"m_TxtAddCharge"_s).toString(), u"$20.00"_s);
        QCOMPARE(five.value(u"m_TxtInvAmt"_s).toString(), u"$470.00"_s);
        QCOMPARE(five.value(u"m_TxtDate"_s).toString(), u"2024-03-05"_s);
        QVERIFY(five.value(u"CurryImg"_s).toString().startsWith(u"qrc:/Countryimages/"_s));
        QCOMPARE(rowOf(3).value(u"m_TxtDiscount"_s).toString(), u"$12.50"_s);
        const QVariantMap line = rowOf(1);
        // In part numbers two dots stand for a slash, so X..1 from the server is drawn as X/1.
        QCOMPARE(line.value(u"m_Partno"_s).toString(), u"X/1"_s);
        QCOMPARE(line.value(u"m_Qty"_s).toString(), u"2"_s);
        QCOMPARE(line.value(u"m_Amount"_s).toString(), u"$20.00"_s);
    }

    // One row for each menu entry that opens this screen. The same widgets serve all four lists,
    // so title, settle button and delete picture have to be set anew on each opening.
    void menuEntriesDressTheList_data() {
        QTest::addColumn<Action>("open");
        QTest::addColumn<QString>("isCustomer");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("settleShown");
        QTest::addColumn<QString>("settleCaption");
        QTest::addColumn<QString>("deletePicture");
        QTest::newRow("open") << Action([] { SolkMain::Get().onbtnInvoiceClick(); }) << u"0"_s
                              << text("00144") << true << text("00134")
                              << u"qrc:/Images/close.svg"_s;
        QTest::newRow("customers")
            << Action([] { SolkMain::Get().onbtnCustInvoiceClick(); }) << u"1"_s << text("00183")
            << true << text("00134") << u"qrc:/Images/close.svg"_s;
        QTest::newRow("deleted") << Action([] { SolkMain::Get().onbtnUnDelInvoiceClick(); })
                                 << u"0"_s << text("00133") << true << text("00135")
                                 << u"qrc:/Images/close.svg"_s;
        // The settled list is the one without a settle button, and its delete picture changes to
        // the refresh icon because deleting there takes the settlement back.
        QTest::newRow("settled") << Action([] { SolkMain::Get().onbtnSettledInvoiceClick(); })
                                 << u"0"_s << text("00145") << false << text("00143")
                                 << u"qrc:/Images/refresh.svg"_s;
    }
    void menuEntriesDressTheList() {
        QFETCH(Action, open);
        QFETCH(QString, isCustomer);
        QFETCH(QString, title);
        QFETCH(bool, settleShown);
        QFETCH(QString, settleCaption);
        QFETCH(QString, deletePicture);
        Lists l;
        // Switched on before the list opens, so that the check for it being off further down
        // proves that opening a list resets it.
        screen().TogAllSelect->setOn(true);
        open();
        QVERIFY(linesIn());
        QVERIFY(SolkMain::Get().panelWorkInvoice->shown());
        QCOMPARE(l.last(u"invheaderapp"_s).value(u"isCustomer"_s), isCustomer);
        QCOMPARE(screen().TxtInvoice->text(), title);
        QCOMPARE(screen().BtnSettle->shown(), settleShown);
        QCOMPARE(screen().BtnSettle->caption(), settleCaption);
        QCOMPARE(screen().DelImg->source(), deletePicture);
        QVERIFY(!screen().TogAllSelect->isOn());
        // Both headers plus the two lines of the expanded invoice 5, in each of the four lists.
        QCOMPARE(list()->rowCount(), 4);
    }

    void checksOnHeadersAndLines() {
        Lists l;
        showTree(InvoiceViewState::Normal, {invoice(u"5"_s, 2, true), invoice(u"7"_s, 1, true)});
        // Rows are 0 H5, 1 L5/1, 2 L5/2, 3 H7, 4 L7/1, so row 2 is child 1 of the first invoice.
        // Ticking a header must not tick its lines, which is why child 0 is checked as well.
        list()->activate(0, u"check"_s);
        list()->activate(2, u"check"_s);
        QVERIFY(store().GetItemDataByIndex(0)->InvHeaderRec.mChecked);
        QVERIFY(store().GetItemDataByIndex(0)->GetChild(1)->mChecked);
        QVERIFY(!store().GetItemDataByIndex(0)->GetChild(0)->mChecked);
        // Rows asked for again (scrolled away and back) still show their marks.
        QVERIFY(rowOf(0).value(u"Imgchecked"_s).toBool());
        QVERIFY(rowOf(2).value(u"Imgchecked"_s).toBool());
        list()->activate(2, u"check"_s);
        QVERIFY(!store().GetItemDataByIndex(0)->GetChild(1)->mChecked);

        // Select all marks every header and leaves the lines alone.
        screen().TogAllSelect->toggle();
        QVERIFY(store().GetItemDataByIndex(1)->InvHeaderRec.mChecked);
        QVERIFY(rowOf(3).value(u"Imgchecked"_s).toBool());
        QVERIFY(!rowOf(4).value(u"Imgchecked"_s).toBool());
        screen().TogAllSelect->toggle();
        QVERIFY(!store().GetItemDataByIndex(0)->InvHeaderRec.mChecked);
        // Ticks live in the store alone; neither single marks nor select all may reach the server.
        QCOMPARE(l.server.requests.size(), 0);
    }

    void linesArriveAfterTheHeaders() {
        Lists l;
        // Held answers keep the loads pending, which makes the moment between headers and lines
        // visible to the test.
        l.server.hold(u"invdetail"_s);
        SolkMain::Get().onbtnInvoiceClick();
        // The headers show at once, and the lines of both invoices are asked for together.
        QCOMPARE(shownRows(), (QStringList{u"H5"_s, u"H7"_s}));
        QVERIFY(l.server.waitFor(u"invdetail"_s, 2));
        QVERIFY(store().linesPending());

        // Each answer goes to its own invoice, whichever comes first.
        const auto lineAnswer = [](const QString& invno, int count) {
            QStringList lines;
            for (int item = 1; item <= count; ++item)
                lines.append(
                    uR"({"invno":"%1","itemno":%2,"inno":"X","qty":1})"_s.arg(invno).arg(item));
            return (uR"({"invoicedetail":[)"_s + lines.join(u","_s) + u"]}"_s).toUtf8();
        };
        // The order in which the two line requests reach the server is not fixed, so the test asks
        // which came first and names the other one from that.
        const QString first = l.server.requestsFor(u"invdetail"_s).first().value(u"invno"_s);
        const QString second = first == u"5"_s ? u"7"_s : u"5"_s;
        const auto node = [](const QString& invno) {
            return store().GetItemDataByIndex(invno == u"5"_s ? 0 : 1);
        };
        // Both requests are already waiting at this point. A held request takes the answer
        // scripted at the time of its release, so the script has to change before each release.
        l.server.answer(u"invdetail"_s, lineAnswer(first, 1));
        l.server.release(u"invdetail"_s, 1);
        // One line for the first invoice and, later, two for the second: different counts reveal
        // an answer that lands on the wrong invoice.
        QVERIFY(TestApp::waitUntil([&] { return node(first)->ChildCount() == 1; }));
        QCOMPARE(node(second)->ChildCount(), 0);
        l.server.answer(u"invdetail"_s, lineAnswer(second, 2));
        l.server.release(u"invdetail"_s);
        QVERIFY(linesIn());
        QCOMPARE(node(first)->ChildCount(), 1);
        QCOMPARE(node(second)->ChildCount(), 2);
        QCOMPARE(node(second)->GetChild(1)->invno, second);
        // The open list drew them as they came: invoice 5 is expanded, 7 is not.
        QCOMPARE(shownRows().mid(0, 2), (QStringList{u"H5"_s, u"L5/1"_s}));
        QCOMPARE(shownRows().last(), u"H7"_s);
    }

    void linesOfManyInvoicesInOneRequest_data() {
        QTest::addColumn<bool>("serverHasIt");
        QTest::addColumn<QList<int>>("lineCounts");
        // The server's groups go to their invoices; one it leaves out has no lines.
        QTest::newRow("batched") << true << QList<int>{2, 0, 1, 1};
        // A server without the command answers 404: the lines come invoice by invoice.
        QTest::newRow("server without it") << false << QList<int>{2, 2, 2, 2};
    }
    void linesOfManyInvoicesInOneRequest() {
        QFETCH(bool, serverHasIt);
        // Expected number of lines per invoice, in list order. In the fallback row each is 2,
        // because the default invdetail answer gives two lines to whoever asks.
        QFETCH(QList<int>, lineCounts);
        Lists l;
        l.server.answer(u"invheaderapp"_s, QByteArray(R"({"invoiceheader":[
            {"invno":"5","customerid":"C1"},{"invno":"6","customerid":"C1"},
            {"invno":"7","customerid":"C2","isCustomer":1},{"invno":"8","customerid":"C3"}]})"));
        // Differs from the customer numbers in the headers, so the check on custid below shows
        // that the batch carries the current customer and not that of an invoice.
        Consts::CurrentCustomerid = u"C0"_s;
        if (serverHasIt)
            l.server.answer(u"invdetailsapp"_s, QByteArray(R"({"invoicedetails":[
                {"invno":"5","invoicedetail":[{"invno":"5","itemno":1},{"invno":"5","itemno":2}]},
                {"invno":"7","invoicedetail":[{"invno":"7","itemno":1}]},
                {"invno":"8","invoicedetail":[{"invno":"8","itemno":1}]}]})"));
        SolkMain::Get().onbtnInvoiceClick();
        QCOMPARE(shownRows().mid(0, 2), (QStringList{u"H5"_s, u"H6"_s}));
        QVERIFY(linesIn());
        for (int index = 0; index < 4; ++index)
            QCOMPARE(store().GetItemDataByIndex(index)->ChildCount(), lineCounts[index]);

        // One request per isCustomer flag, numbers in list order.
        const auto batches = l.server.requestsFor(u"invdetailsapp"_s);
        // Invoice 7 is flagged isCustomer and the others are not, so four invoices make two
        // batches, 5,6,8 and 7. The batches are sent even to a server lacking the command, as that
        // is how the store finds out.
        QCOMPARE(batches.size(), 2);
        QCOMPARE(batches[0].value(u"invnos"_s), u"5,6,8"_s);
        QCOMPARE(batches[0].value(u"custid"_s), u"C0"_s);
        QCOMPARE(batches[0].value(u"sale"_s), u"S01"_s);
        QCOMPARE(batches[1].value(u"invnos"_s), u"7"_s);
        QCOMPARE(batches[1].value(u"isCustomer"_s), u"1"_s);
        // With the batch command no single requests may follow; without it there is one for each
        // of the four invoices.
        QCOMPARE(l.server.count(u"invdetail"_s), serverHasIt ? 0 : 4);

        // Once told, the store does not ask a server without it again.
        l.server.requests.clear();
        SolkMain::Get().onbtnInvoiceClick();
        QVERIFY(linesIn());
        QCOMPARE(l.server.count(u"invdetailsapp"_s), serverHasIt ? 2 : 0);
    }

    // Loading twice before any lines arrive leaves four answers under way, two of which belong to
    // the tree that was replaced.
    void aReloadDropsTheLinesOfTheLoadBefore() {
        Lists l;
        l.server.hold(u"invdetail"_s);
        SolkMain::Get().onbtnInvoiceClick();
        QVERIFY(l.server.waitFor(u"invdetail"_s, 2));
        SolkMain::Get().onbtnInvoiceClick();
        QVERIFY(l.server.waitFor(u"invdetail"_s, 4));
        l.server.release(u"invdetail"_s);
        QVERIFY(linesIn());
        // Lets remaining events run after the lines are in, so a late answer of the first load
        // would show up as extra children. Each invoice must have 2 lines, not 4.
        TestApp::settle();
        QCOMPARE(store().GetItemDataByIndex(0)->ChildCount(), 2);
        QCOMPARE(store().GetItemDataByIndex(1)->ChildCount(), 2);
        QCOMPARE(shownRows(), (QStringList{u"H5"_s, u"L5/1"_s, u"L5/2"_s, u"H7"_s}));
    }

    void expandAndCollapse() {
        Lists l;
        SolkMain::Get().onbtnInvoiceClick();
        QVERIFY(linesIn());
        QCOMPARE(shownRows(), (QStringList{u"H5"_s, u"L5/1"_s, u"L5/2"_s, u"H7"_s}));
        l.server.requests.clear();

        // The arrow of the collapsed invoice 7 opens it and stores that.
        list()->activate(3, u"arrow"_s);
        QCOMPARE(l.sent(), QStringList{u"editheaderexpand 7"_s});
        QCOMPARE(l.last(u"editheaderexpand"_s).value(u"expand"_s), u"1"_s);
        // Two headers and two lines under each make six rows. Sizes are compared instead of texts,
        // because the scripted lines of invoice 7 carry the number 5.
        QCOMPARE(shownRows().size(), 6);
        QCOMPARE(rowOf(3).value(u"ImgArrow"_s).toInt(), -90);

        // Not stored, not changed.
        l.server.answer(u"editheaderexpand"_s, QByteArray(), 500);
        list()->activate(0, u"arrow"_s);
        QCOMPARE(shownRows().size(), 6);
        // The expanded flag changes only after the server has accepted it, so an error answer
        // leaves both the node and the rows as they were.
        QVERIFY(store().GetItemDataByIndex(0)->mIsExpand);
        l.server.answer(u"editheaderexpand"_s, StatusOk);
        // Closes the message dialog so that nothing from the failed request stays open during the
        // clicks that follow.
        MessageDlgs::instance().HideMessageDlg();

        l.server.requests.clear();
        // The upward button collapses and the downward one expands, with one stored request per
        // invoice in list order.
        screen().BtnExpandAllUp->click();
        QCOMPARE(l.sent(), (QStringList{u"editheaderexpand 5"_s, u"editheaderexpand 7"_s}));
        QCOMPARE(l.last(u"editheaderexpand"_s).value(u"expand"_s), u"0"_s);
        QCOMPARE(shownRows(), (QStringList{u"H5"_s, u"H7"_s}));

        screen().BtnExpandAllDown->click();
        QCOMPARE(l.last(u"editheaderexpand"_s).value(u"expand"_s), u"1"_s);
        QCOMPARE(shownRows().size(), 6);
        // Select all keeps the invoices open.
        screen().TogAllSelect->toggle();
        QCOMPARE(shownRows().size(), 6);
    }

    void deleteCheckedItems_data() {
        QTest::addColumn<InvoiceViewState>("state");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("deletedFlag");
        QTest::addColumn<QString>("settledFlag");
        using enum InvoiceViewState;
        // Line deletions come first, in tree order, followed by one renumbering for each invoice
        // that lost lines. The ticked lines of invoice 7 count although it is collapsed, and
        // invoice 9 has none and is not renumbered.
        const QStringList lines{u"deleteinvoicedetail 5/2"_s, u"deleteinvoicedetail 7/1"_s,
                                u"deleteinvoicedetail 7/3"_s, u"rearrangeinvoice 5"_s,
                                u"rearrangeinvoice 7"_s};
        // The server's answer to the soft delete is marked reversible by its own command, and the
        // empty flag column means that the deleted field is not compared for it.
        QTest::newRow("open: soft delete")
            << Normal << text("00063")
            << lines + QStringList{u"tempdeleteinvoice 7"_s, u"tempdeleteinvoice 9"_s} << u""_s
            << u"0"_s;
        QTest::newRow("customers'")
            << Customer << text("00063")
            << lines + QStringList{u"deleteinvoice 7"_s, u"deleteinvoice 9"_s} << u"0"_s << u"0"_s;
        QTest::newRow("deleted: for good")
            << Deleted << text("00146")
            << lines + QStringList{u"deleteinvoice 7"_s, u"deleteinvoice 9"_s} << u"1"_s << u"0"_s;
        // Ticks on lines are ignored here: only the two checked invoices are sent, with settled
        // set to 1 to tell the server which list they come from.
        QTest::newRow("settled: taken back, no line deletion")
            << Settled << text("00135") << QStringList{u"deleteinvoice 7"_s, u"deleteinvoice 9"_s}
            << u"0"_s << u"1"_s;
    }
    void deleteCheckedItems() {
        QFETCH(InvoiceViewState, state);
        QFETCH(QString, question);
        QFETCH(QStringList, sent);
        QFETCH(QString, deletedFlag);
        QFETCH(QString, settledFlag);
        Lists l;
        showTree(state, {invoice(u"5"_s, 3, true, {2}), invoice(u"7"_s, 3, false, {1, 3}, true),
                         invoice(u"9"_s, 0, true, {}, true)});
        screen().BtnDelete->click();
        MessageDlgs& dialogs = MessageDlgs::instance();
        QCOMPARE(dialogs.TextMsg->text(), question);
        QVERIFY(dialogs.BtnYes->shown());
        // Pressing delete only asks the question; nothing may be sent before it is answered.
        QVERIFY(l.server.requests.isEmpty());

        dialogs.BtnYes->click();
        QVERIFY(linesIn());
        const QStringList all = l.sent();
        // Only the beginning of the record is compared, since the reload adds header and line
        // requests behind the expected ones.
        QCOMPARE(all.mid(0, sent.size()), sent);
        // Then the list is read again, in the same state.
        QCOMPARE(all.value(sent.size()), u"invheaderapp"_s);
        // Takes the command name from the last expected entry, so "tempdeleteinvoice 9" gives
        // tempdeleteinvoice and the flags are read from the right request.
        const QString command = sent.last().section(u' ', 0, 0);
        QCOMPARE(l.last(command).value(u"settled"_s), settledFlag);
        if (!deletedFlag.isEmpty())
            QCOMPARE(l.last(command).value(u"deleted"_s), deletedFlag);
        QCOMPARE(l.last(u"invheaderapp"_s).value(u"isCustomer"_s),
                 state == InvoiceViewState::Customer ? u"1"_s : u"0"_s);
        // The hand-made tree is gone: these are the rows of the scripted load that follows the
        // deletion.
        QCOMPARE(shownRows(), (QStringList{u"H5"_s, u"L5/1"_s, u"L5/2"_s, u"H7"_s}));
    }

    void deleteAnsweredNo() {
        Lists l;
        showTree(InvoiceViewState::Normal, {invoice(u"5"_s, 1, true, {1}, true)});
        screen().BtnDelete->click();
        MessageDlgs::instance().BtnOKNo->click();
        QVERIFY(l.server.requests.isEmpty());
    }

    void deleteNeedsThePermission_data() {
        QTest::addColumn<InvoiceViewState>("state");
        for (InvoiceViewState state : {InvoiceViewState::Normal, InvoiceViewState::Customer,
                                       InvoiceViewState::Deleted, InvoiceViewState::Settled})
            QTest::newRow(QByteArray::number(int(state)).constData()) << state;
    }
    void deleteNeedsThePermission() {
        QFETCH(InvoiceViewState, state);
        Lists l;
        // Has to come after the fixture, whose constructor grants the permission.
        Consts::FuncAllow.delInv = false;
        showTree(state, {invoice(u"5"_s, 1, true, {1}, true)});
        screen().BtnDelete->click();
        QVERIFY(TestApp::messageShows("00163"));
        QVERIFY(!MessageDlgs::instance().BtnYes->shown());
        // The message goes away by itself. Moving the test scheduler 2.1 seconds on passes its
        // display time without a real wait.
        l.app.scheduler->advance(2.1);
        QVERIFY(!MessageDlgs::instance().MessageDlg->shown());
        QVERIFY(l.server.requests.isEmpty());
    }

    void settleAndRestore_data() {
        QTest::addColumn<InvoiceViewState>("state");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("message");
        using enum InvoiceViewState;
        QTest::newRow("settle") << Normal << true
                                << QStringList{u"settleoneinvoice 7"_s, u"invheaderapp"_s}
                                << text("00072");
        // With nothing checked the list is still read again; settling then reports that nothing
        // was chosen, while restoring stays silent.
        QTest::newRow("settle nothing")
            << Normal << false << QStringList{u"invheaderapp"_s} << text("00096");
        QTest::newRow("restore") << Deleted << true
                                 << QStringList{u"untempdeleteinvoice 7"_s, u"invheaderapp"_s}
                                 << QString();
        QTest::newRow("restore nothing")
            << Deleted << false << QStringList{u"invheaderapp"_s} << QString();
    }
    void settleAndRestore() {
        QFETCH(InvoiceViewState, state);
        QFETCH(bool, checked);
        QFETCH(QStringList, sent);
        QFETCH(QString, message);
        Lists l;
        // The line of invoice 7 is ticked in every row of the table, and only the header's tick
        // varies. Settling and restoring go by the header alone, so the ticked line must neither
        // trigger them nor be deleted.
        showTree(state, {invoice(u"5"_s, 1, true), invoice(u"7"_s, 1, true, {1}, checked)});
        screen().BtnSettle->click();
        QCOMPARE(l.sent().mid(0, sent.size()), sent);
        QVERIFY(!l.commands().contains(u"deleteinvoicedetail"_s));
        if (!message.isEmpty()) {
            QVERIFY(MessageDlgs::instance().MessageDlg->shown());
            QCOMPARE(MessageDlgs::instance().TextMsg->text(), message);
        }
    }

    void printOpensTheTicketedPage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("invno");
        QTest::addColumn<QString>("tail");
        QTest::newRow("zh-tw") << u"zh-tw"_s << u"00000123"_s
                               << u"printinvoice/00000123/TOLV/S01/0/tolv/tw"_s;
        QTest::newRow("en") << u"en"_s << u"00000123"_s
                            << u"printinvoice/00000123/TOLV/S01/0/tolv/en"_s;
        // A slash or question mark in the number would otherwise split the path or start the
        // query. Encoded as %2F and %3F, the number stays a single path segment.
        QTest::newRow("a number that is not one segment")
            << u"en"_s << u"../x?y"_s << u"printinvoice/..%2Fx%3Fy/TOLV/S01/0/tolv/en"_s;
    }
    void printOpensTheTicketedPage() {
        QFETCH(QString, language);
        QFETCH(QString, invno);
        QFETCH(QString, tail);
        Lists l;
        Consts::AppCurrentLanguage = language;
        // Ends in a slash, yet the expected address has exactly one between tolv and the language.
        Consts::CoPath = u"tolv/"_s;
        // Two invoices are checked, and the first in list order is the one printed: one ticket and
        // one page, with no request for invoice 9.
        showTree(InvoiceViewState::Normal,
                 {invoice(u"5"_s, 0, true), invoice(invno, 1, true, {}, true),
                  invoice(u"9"_s, 0, true, {}, true)});
        screen().BtnPrint->click();

        QCOMPARE(l.commands(), QStringList{u"printticket"_s});
        const auto ticket = l.last(u"printticket"_s);
        // Compares the complete list of fields in order, so a field added to the ticket request
        // has to be added here too.
        QCOMPARE(ticket.names(),
                 (QStringList{u"invno"_s, u"history"_s, u"vendor"_s, u"api_token"_s}));
        QCOMPARE(ticket.value(u"invno"_s), invno);
        QCOMPARE(ticket.value(u"history"_s), u"0"_s);
        QCOMPARE(ticket.value(u"api_token"_s), u"tok"_s);
        QCOMPARE(l.app.browser->opened.size(), 1);
        // The fully encoded form is needed to compare the escapes in the number as they are sent.
        // The page address carries the ticket and not the session token.
        QCOMPARE(l.app.browser->opened.first().toString(QUrl::FullyEncoded),
                 l.server.apiAddress() + tail + u"?ticket=1700000000.ab12"_s);
        // The list keeps its marks.
        QVERIFY(store().GetItemDataByIndex(1)->InvHeaderRec.mChecked);
    }

    // The second argument becomes the path segment after the sale number: 1 for the history, where
    // printing from the list gives 0. The rest comes from Consts, with zh-tw shortened to tw.
    void printAddressOfTheHistory() {
        Lists l;
        Consts::AppCurrentLanguage = u"zh-tw"_s;
        Consts::CoPath = u"tolv/"_s;
        QCOMPARE(InvoicePrint::printAddress(u"00000123"_s, u"1"_s),
                 Consts::httpurl + u"printinvoice/00000123/TOLV/S01/1/tolv/tw"_s);
    }

    void printOpensNothingWithoutTicket_data() {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // Three outcomes are told apart: nothing checked stops before any request, an error status
        // gives the message for a failed request, and a successful status whose body yields no
        // ticket gives a message of its own.
        QTest::newRow("nothing checked") << false << QByteArray() << 200 << text("00096");
        QTest::newRow("refused") << true << QByteArray("no") << 403 << text("00069");
        QTest::newRow("no ticket")
            << true << QByteArray(R"({"ticket":""})") << 200 << text("00565");
        QTest::newRow("not JSON") << true << QByteArray("<html>") << 200 << text("00565");
    }
    void printOpensNothingWithoutTicket() {
        QFETCH(bool, checked);
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(QString, message);
        Lists l;
        l.server.answer(u"printticket"_s, answer, status);
        showTree(InvoiceViewState::Normal, {invoice(u"5"_s, 0, true, {}, checked)});
        screen().BtnPrint->click();
        QCOMPARE(l.server.count(u"printticket"_s), checked ? 1 : 0);
        // No page may open in any of these cases, not even one without a ticket.
        QVERIFY(l.app.browser->opened.isEmpty());
        QVERIFY(MessageDlgs::instance().MessageDlg->shown());
        QCOMPARE(MessageDlgs::instance().TextMsg->text(), message);
    }

    void editHeaderSavesTheTotal() {
        Lists l;
        SolkMain::Get().onbtnInvoiceClick();
        QVERIFY(linesIn());
        // Scripted after the load. The amount 500 is the sum the server reports for the lines, and
        // the saved total is worked out from it.
        l.server.answer(u"invoicecount"_s, QByteArray(R"({"result":[{"count":2,"amount":500}]})"));
        list()->activate(0, u"select"_s);
        InvModifyHeaderPanel& panel = InvModifyHeaderPanel::Get();
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_InvoiceScrollView);
        QVERIFY(screen().mPnlInvEditHeader->shown());
        QCOMPARE(panel.mDiscPct->text(), u"10"_s);
        QCOMPARE(panel.mAddCharge->text(), u"20"_s);
        // The server sends the word null for a missing remark, and the panel shows it as an empty
        // field.
        QCOMPARE(panel.mRemark->text(), QString());
        QCOMPARE(Consts::CurrentCurrency, u"HKD"_s);

        l.server.requests.clear();
        panel.mRemark->setText(u"fragile"_s);
        panel.m_btnSave->click();
        QVERIFY(linesIn());
        // The count comes first because the total depends on it; the reload comes last so that the
        // list shows what was stored.
        QCOMPARE(l.commands().mid(0, 3),
                 (QStringList{u"invoicecount"_s, u"addinvheader"_s, u"invheaderapp"_s}));
        const auto saved = l.last(u"addinvheader"_s);
        // The total is 500 less 10 percent, 450, plus the added charge of 20, which gives 470.
        // Fields are joined with double bars, the new remark last.
        QCOMPARE(saved.value(u"line2"_s), u"0||10||20||0||470||fragile"_s);
        // The customer name goes back in its escaped form, not as the A/B:C drawn in the list.
        QCOMPARE(saved.value(u"line1"_s), u"5||2024-03-05||||A$2FB$3AC||"_s);
        QCOMPARE(saved.value(u"custid"_s), u"C5"_s);
        QVERIFY(!screen().mPnlInvEditHeader->shown());
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_idle);
    }

    void editHeaderKeptWhenTheCountFails() {
        Lists l;
        SolkMain::Get().onbtnInvoiceClick();
        QVERIFY(linesIn());
        // Without the sum of the lines there is no total to store, so the header is not saved and
        // the panel stays open in its edit mode, keeping what was typed.
        l.server.answer(u"invoicecount"_s, QByteArray(), 500);
        list()->activate(0, u"select"_s);
        InvModifyHeaderPanel::Get().m_btnSave->click();
        QVERIFY(linesIn());
        QVERIFY(!l.commands().contains(u"addinvheader"_s));
        QVERIFY(screen().mPnlInvEditHeader->shown());
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_InvoiceScrollView);
    }

    void editLineSavesTheAmount() {
        Lists l;
        SolkMain::Get().onbtnInvoiceClick();
        QVERIFY(linesIn());
        list()->activate(1, u"select"_s);
        InvModifyDetailPanel& panel = InvModifyDetailPanel::Get();
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_InvoiceDetailView);
        QVERIFY(screen().mPnlInvEditDetail->shown());
        QCOMPARE(panel.m_InputQty->text(), u"2"_s);
        QCOMPARE(panel.m_InputPrice->text(), u"10"_s);

        l.server.requests.clear();
        panel.m_InputQty->setText(u"4"_s);
        panel.m_InputDisc->setText(u"50"_s);
        panel.m_btnSave->click();
        QVERIFY(linesIn());
        QCOMPARE(l.commands().mid(0, 2), (QStringList{u"addinvoicedetail"_s, u"invheaderapp"_s}));
        const auto saved = l.last(u"addinvoicedetail"_s);
        // The part number is sent as the server wrote it, with the two dots, although the list
        // draws it as X/1.
        QCOMPARE(saved.value(u"line1"_s), u"5||1||X..1||Cup||"_s);
        // Quantity 4 at price 10 is 40, and the 50 percent discount leaves the amount of 20 in the
        // last field.
        QCOMPARE(saved.value(u"line2"_s), u"50||0||4||10||||20"_s);
        QVERIFY(!screen().mPnlInvEditDetail->shown());
    }

    // Adding to a stored invoice leaves the list for the catalogue, so the invoice number, its
    // header data and the list state have to be remembered for the way back. The customer list is
    // used to show that its state is kept.
    void addItemsToASavedInvoice() {
        Lists l;
        SolkMain::Get().onbtnCustInvoiceClick();
        QVERIFY(linesIn());
        list()->activate(0, u"add"_s);
        QCOMPARE(Consts::CurModifyBillno, u"5"_s);
        QCOMPARE(store().WkHeaderData.customerid, u"C5"_s);
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_InvInvoiceAddItem);
        QCOMPARE(Consts::InvoiceState, InvoiceViewState::Customer);
        QVERIFY(!SolkMain::Get().panelWorkInvoice->shown());
        QVERIFY(SolkMain::Get().panelStock->shown());
    }

    void quitShowsTheCatalogue() {
        Lists l;
        SolkMain::Get().onbtnInvoiceClick();
        QVERIFY(linesIn());
        // Leaving also resets the work mode, so the catalogue does not open as if an invoice were
        // still being worked on.
        screen().BtnQuit->click();
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_idle);
        QVERIFY(!SolkMain::Get().panelWorkInvoice->shown());
        QVERIFY(SolkMain::Get().panelStock->shown());
    }
};

// Supplies main() with a QApplication or the nearest kind the linked Qt modules allow. The moc
// include below it is required because the Q_OBJECT class is declared in this source file and not
// in a header.
QTEST_MAIN(InvoiceListsTest)
#include "tst_invoicelists.moc"
