/*
 * Drives the invoice store against a scripted server and checks the requests it sends, the state
 * it keeps and the messages it shows. A test builds a Store fixture, which starts the application,
 * sets the session values and scripts default answers; the test then overrides the answers it
 * cares about and calls the store. Store, SolkMain, INDSMgr and Consts are global, so what one
 * step leaves there is seen by the next, and several tests depend on that order. List loads go on
 * after the call returns, which is why linesIn() must come before any check of a loaded tree.
 */
#include "ScriptedServer.h"
#include "TestApp.h"
#include "catalogue/INDSMgr.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"
#include "invoices/InvDSMgr.h"

#include <QtTest>
#include <functional>

using namespace Qt::Literals::StringLiterals;

using Action = std::function<void()>;
// Lets the data tables carry a std::function and a view state as column types, so a row can hold
// the call under test itself and QFETCH can hand it back.
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(InvoiceViewState)

namespace {

// The plain success answer, scripted by the fixture for the commands whose reply carries nothing
// but a status.
const QByteArray StatusOk = R"({"status":"1"})";

// Waits until every invoice of the last list load has its lines.
bool linesIn() {
    return TestApp::waitUntil([] { return !InvDSMgr::Get().linesPending(); });
}

InvDSMgr& store() {
    return InvDSMgr::Get();
}

// An invoice node with `lines` lines numbered from 1; `checked` lists the ticked ones.
TreeViewItemData invoice(const QString& invno, int lines, const QList<int>& checked,
                         bool headerChecked) {
    TreeViewItemData node;
    node.InvHeaderRec.invno = invno;
    // The customer is derived from the invoice number, so invoice 7 belongs to C7. A test can then
    // tell from the custid field alone whose customer a request named, and a value taken from the
    // session (0000000 in the fixture) stands out.
    node.InvHeaderRec.customerid = u"C"_s + invno;
    node.InvHeaderRec.mChecked = headerChecked;
    for (int item = 1; item <= lines; ++item) {
        InvDetailInfo line;
        line.invno = invno;
        line.itemno = item;
        line.customerid = u"C"_s + invno;
        // Line ticks are independent of the header's tick, so a node can have a ticked line under
        // an unticked header. The deletion and settling tests rely on this to show which of the
        // two marks counts.
        line.mChecked = checked.contains(item);
        node.AddChild(line);
    }
    return node;
}

// A cart answer with an "HD" line and the given item numbers.
QByteArray cartAnswer(const QList<int>& items) {
    QByteArray rows =
        R"({"linekey":"HD","line1":"00000124||C001||Wong||","line2":"0||0||0||0||0||"})";
    // Each line brings its own leading comma, so an empty list still gives valid JSON with the
    // header alone. Item 3 becomes linekey DT00003 with quantity 1, price 10 and amount 10, so n
    // lines add up to 10 times n.
    for (int item : items)
        rows += ",{\"linekey\":\"DT" + QByteArray::number(item).rightJustified(5, '0') +
                "\",\"line1\":\"00000124||" + QByteArray::number(item) +
                "||X||X||\",\"line2\":\"1||10||0||0||pc||10\"}";
    return "{\"inputdata\":[" + rows + "]}";
}

// Fixture for one test: the scripted server, the application on top of it, the session values and
// a default answer for the usual commands. It is built inside the test function, after the data
// function has run, so table rows must postpone any work on the store until their action is
// called.
struct Store {
    ScriptedServer server;
    // Declared after the server because it takes the server's address: members are built in this
    // order and destroyed in reverse, so the server outlives the application that talks to it.
    TestApp app{&server};

    Store() {
        app.start();
        // These values are global and survive the previous test, so they are set again for each
        // fixture. Consts::last_itemno is not among them; a test that checks it after a failure
        // gives it a known value first.
        Consts::CurrentVendor = u"10001"_s;
        Consts::CurrentSaleNo = u"S01"_s;
        Consts::user_token = u"tok"_s;
        Consts::CurrentCustomerid = u"0000000"_s;
        Consts::bill_no.SaleInvoiceNo = u"00000124"_s;
        // A later answer() for the same command replaces the one set here, so a test scripts just
        // its deviation from the success case.
        for (const char* command :
             {"addinvheader", "addinvoicedetail", "custaddnewinvdetail", "settleoneinvoice",
              "tempdeleteinvoice", "untempdeleteinvoice", "deleteinvoice", "deleteinvoicedetail",
              "deletehistoryinvoice", "rearrangeinvoice", "editheaderexpand", "addinputdata",
              "deleteinputdata", "clearinputdata"})
            server.answer(QString::fromLatin1(command), StatusOk);
        server.answer(
            u"invheaderapp"_s,
            QByteArray(R"({"invoiceheader":[{"invno":"5","customerid":"C5","isCustomer":1}]})"));
        server.answer(u"invdetail"_s,
                      QByteArray(R"({"invoicedetail":[{"invno":"5","itemno":1}]})"));
        server.answer(u"invhistorydetail"_s,
                      QByteArray(R"({"invoicedetail":[{"invno":"5","itemno":1}]})"));
        server.answer(u"invoicecount"_s, QByteArray(R"({"result":[{"count":3,"amount":55.5}]})"));
        server.answer(u"copyhistoryinvoice"_s, QByteArray(R"({"NewNum":"00000200"})"));
        // The cart and its count must agree: three lines of 10 each here, and 3:30 in the count
        // below. When the count differs from the lines the store knows, it reads the cart again,
        // which adds an inputdataapp request to the log.
        server.answer(u"inputdataapp"_s, cartAnswer({1, 2, 3}));
        server.answer(u"inputdatacount"_s, u"3:30"_s);
        server.answer(u"addnewinvoice"_s, u"00000130"_s);
        store();
    }

    // Command names in the order sent, repeats included, so comparing the whole list also catches
    // extra requests and a wrong order.
    QStringList commands() const {
        QStringList names;
        for (const auto& request : server.requests)
            names.append(request.command);
        return names;
    }
    // "command invno" or "command invno/itemno", in the order sent.
    QStringList sent() const {
        QStringList lines;
        for (const auto& request : server.requests) {
            QString line = request.command + u' ' + request.value(u"invno"_s);
            // The item number is added just for requests that have such a field. That separates
            // "deletehistoryinvoice 5/1", which removes a line, from "deletehistoryinvoice 5",
            // which removes the invoice under the same command name.
            if (request.names().contains(u"itemno"_s))
                line += u'/' + request.value(u"itemno"_s);
            lines.append(line);
        }
        return lines;
    }
    // Gives the latest request for the command, or an empty one if it was never sent. The guard
    // matters because calling last() on an empty list is not allowed; with it, a missing request
    // shows up as a failed comparison.
    ScriptedServer::Request last(const QString& command) const {
        const auto requests = server.requestsFor(command);
        return requests.isEmpty() ? ScriptedServer::Request() : requests.last();
    }
};

} // namespace

// Qt Test runs the private slots as test functions, and a slot whose name ends in _data fills the
// table for the slot it is named after. Each test makes its own Store, so scripted answers and the
// request log do not carry over.
class InvDSMgrTest : public QObject {
    Q_OBJECT
private slots:
    // One row per request form: the call that triggers it, the command expected and the field
    // names in order. The rows leave out vendor, custid and api_token, which the test appends
    // itself because they end each form.
    void formFieldsInOrder_data() {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("fields");
        // Replaces the store's list with one ticked invoice that has one ticked line. It is a
        // lambda so that it runs within the row's action, once the fixture exists, and not while
        // the table is being built.
        const auto tree = [] { store().mItemDataList = {invoice(u"5"_s, 1, {1}, true)}; };
        const QStringList sendFields{u"sale"_s,    u"deleted"_s, u"isCustomer"_s,
                                     u"settled"_s, u"line1"_s,   u"line2"_s};
        const QStringList deleteFields{u"settled"_s, u"deleted"_s, u"isCustomer"_s, u"sale"_s,
                                       u"invno"_s};
        InvDetailInfo line;
        // The number has to be set on both records: the store sends nothing for a header or line
        // without one, and the rows that save them would then find no request.
        line.invno = u"5"_s;
        InvHeaderInfo head;
        head.invno = u"5"_s;

        QTest::newRow("invheaderapp")
            << Action([] {
                   // Init starts the load and the line requests follow the header answer, so the
                   // action waits for them before the test looks at the log.
                   store().Init(InvoiceViewState::Normal);
                   linesIn();
               })
            << u"invheaderapp"_s
            << QStringList{u"sale"_s, u"deleted"_s, u"settled"_s, u"normal"_s, u"isCustomer"_s};
        QTest::newRow("history list")
            << Action([] { store().HistoryInit(u"invhistorydateapp"_s); }) << u"invhistorydateapp"_s
            << QStringList{u"sale"_s, u"deleted"_s, u"settled"_s, u"normal"_s, u"isCustomer"_s};
        QTest::newRow("invdetail") << Action([] {
            store().Init(InvoiceViewState::Normal);
            linesIn();
        }) << u"invdetail"_s << QStringList{u"isCustomer"_s, u"sale"_s, u"invno"_s};
        // The history list does not ask for lines on its own, so the line request is made directly
        // here. The final true goes with the history command, where an ordinary load sends
        // invdetail.
        QTest::newRow("invhistorydetail")
            << Action([] { store().HttpInvoiceDetail(u"5"_s, 0, u"C5"_s, true); })
            << u"invhistorydetail"_s << QStringList{u"isCustomer"_s, u"sale"_s, u"invno"_s};
        QTest::newRow("addinvheader")
            << Action([head] { store().HTTPSaveInvoiceHeader(head); }) << u"addinvheader"_s
            << QStringList(sendFields) + QStringList{u"currency"_s};
        QTest::newRow("addinvoicedetail") << Action([line] { store().HTTPSaveInvoiceDetail(line); })
                                          << u"addinvoicedetail"_s << sendFields;
        QTest::newRow("custaddnewinvdetail")
            << Action([line] { store().HTTPAddInvoiceDetail(line); }) << u"custaddnewinvdetail"_s
            << sendFields;
        QTest::newRow("invoicecount") << Action([] {
            int count = 0;
            double amount = 0;
            store().GetInvCountAndAmount(count, amount, u"5"_s);
        }) << u"invoicecount"_s << QStringList{u"sale"_s, u"invno"_s};
        QTest::newRow("settleoneinvoice")
            << Action([tree] {
                   tree();
                   store().HTTPSettleAllSelectedInvoice(InvoiceViewState::Normal);
               })
            << u"settleoneinvoice"_s
            << QStringList{u"settled"_s, u"isCustomer"_s, u"sale"_s, u"invno"_s};
        QTest::newRow("tempdeleteinvoice")
            << Action([head] { store().HTTPTempDeleteInvoice(InvoiceViewState::Normal, head); })
            << u"tempdeleteinvoice"_s << QStringList{u"settled"_s, u"sale"_s, u"invno"_s};
        QTest::newRow("untempdeleteinvoice") << Action([tree] {
            tree();
            store().UnDeleteCheckedInvoice(InvoiceViewState::Deleted);
        }) << u"untempdeleteinvoice"_s << QStringList{u"settled"_s, u"sale"_s, u"invno"_s};
        // The last argument chooses the command: false sends deleteinvoice and true sends
        // deletehistoryinvoice, as in the next row. The form is the same for both.
        QTest::newRow("deleteinvoice")
            << Action([head] { store().HTTPDeleteInvoice(InvoiceViewState::Deleted, head, false); })
            << u"deleteinvoice"_s << deleteFields;
        QTest::newRow("deletehistoryinvoice")
            << Action([head] { store().HTTPDeleteInvoice(InvoiceViewState::Deleted, head, true); })
            << u"deletehistoryinvoice"_s << deleteFields;
        QTest::newRow("deleteinvoicedetail") << Action([line] {
            store().HTTPDeleteInvoiceDetail(InvoiceViewState::Normal, line, false);
        }) << u"deleteinvoicedetail"_s << QStringList{u"deleted"_s, u"settled"_s, u"isCustomer"_s,
                                                      u"sale"_s,    u"invno"_s,   u"itemno"_s};
        QTest::newRow("rearrangeinvoice")
            << Action([] { store().RearrangeInvoice(u"5"_s); }) << u"rearrangeinvoice"_s
            << QStringList{u"sale"_s, u"invno"_s};
        QTest::newRow("copyhistoryinvoice")
            << Action([] { store().HTTPCopyHistoryInvoice(u"5"_s); }) << u"copyhistoryinvoice"_s
            << QStringList{u"isCustomer"_s, u"sale"_s, u"oldno"_s};
        // The one form in this table without a sale field, which is why the test checks the sale
        // number just for rows that list it.
        QTest::newRow("editheaderexpand")
            << Action([] { store().saveExpand(u"5"_s, true); }) << u"editheaderexpand"_s
            << QStringList{u"invno"_s, u"expand"_s};
        QTest::newRow("inputdataapp") << Action([] { store().HTTPReadInputData(); })
                                      << u"inputdataapp"_s << QStringList{u"sale"_s};
        // Shared by three ways into the same command: the store's own call, the cart header and a
        // cart line. A line has no currency to send, yet the field stays in the form with an empty
        // value.
        const QStringList inputFields{u"linekey"_s, u"line1"_s,    u"line2"_s,
                                      u"sale"_s,    u"currency"_s, u"amount"_s};
        QTest::newRow("addinputdata")
            << Action([] { store().HTTPAddInputData({}); }) << u"addinputdata"_s << inputFields;
        QTest::newRow("addinputdata of the header")
            << Action([head] { SolkMain::Get().SetHeaderData(head); }) << u"addinputdata"_s
            << inputFields;
        QTest::newRow("addinputdata of a line")
            << Action([line] { SolkMain::Get().SetDetailData(line); }) << u"addinputdata"_s
            << inputFields;
        QTest::newRow("deleteinputdata")
            << Action([] { store().HTTPDeleteInputData(u"DT00001"_s); }) << u"deleteinputdata"_s
            << QStringList{u"sale"_s, u"linekey"_s};
        QTest::newRow("clearinputdata") << Action([] { store().HTTPClearInputData(); })
                                        << u"clearinputdata"_s << QStringList{u"sale"_s};
        QTest::newRow("inputdatacount") << Action([] {
            int count = 0;
            double amount = 0;
            store().GetCarCountAndAmount(count, amount);
        }) << u"inputdatacount"_s << QStringList{u"sale"_s};
        QTest::newRow("addnewinvoice")
            << Action([] { store().HTTPAddNewInvoice(150); }) << u"addnewinvoice"_s
            << QStringList{u"isCustomer"_s, u"invamt"_s, u"sale"_s, u"invdate"_s, u"settlekey"_s};
    }
    void formFieldsInOrder() {
        QFETCH(Action, action);
        QFETCH(QString, command);
        QFETCH(QStringList, fields);
        Store s;
        action();
        // Checked first so that a command that was never sent fails with the list of those that
        // were, which says more than a comparison against an empty request.
        QVERIFY2(s.server.count(command) > 0, qPrintable(s.commands().join(u' ')));
        const auto request = s.last(command);
        // Compares the complete list of names, so a missing, additional or moved field fails, not
        // just a wrong one. The last request is used because an action may send several, such as a
        // header request followed by its line requests.
        QCOMPARE(request.names(), (fields + QStringList{u"vendor"_s, u"custid"_s, u"api_token"_s}));
        QCOMPARE(request.value(u"vendor"_s), u"10001"_s);
        QCOMPARE(request.value(u"api_token"_s), u"tok"_s);
        if (fields.contains(u"sale"_s))
            QCOMPARE(request.value(u"sale"_s), u"S01"_s);
    }

    void listFlags_data() {
        QTest::addColumn<Action>("load");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("flags"); // deleted, settled, normal, isCustomer
        QTest::addColumn<bool>("withLines");
        using enum InvoiceViewState;
        // Exactly one of deleted, settled and normal is 1 in each row. The customer view is a
        // normal list with isCustomer set as well, and the history list asks as a settled one.
        QTest::newRow("normal") << Action([] {
            store().Init(Normal);
            linesIn();
        }) << u"invheaderapp"_s << QStringList{u"0"_s, u"0"_s, u"1"_s, u"0"_s}
                                << true;
        QTest::newRow("customer") << Action([] {
            store().CustomerInit(Customer);
            linesIn();
        }) << u"invheaderapp"_s << QStringList{u"0"_s, u"0"_s, u"1"_s, u"1"_s}
                                  << true;
        QTest::newRow("deleted") << Action([] {
            store().Init(Deleted);
            linesIn();
        }) << u"invheaderapp"_s << QStringList{u"1"_s, u"0"_s, u"0"_s, u"0"_s}
                                 << true;
        QTest::newRow("settled") << Action([] {
            store().Init(Settled);
            linesIn();
        }) << u"invheaderapp"_s << QStringList{u"0"_s, u"1"_s, u"0"_s, u"0"_s}
                                 << true;
        QTest::newRow("history") << Action([] { store().HistoryInit(u"invhistoryinvnoapp"_s); })
                                 << u"invhistoryinvnoapp"_s
                                 << QStringList{u"0"_s, u"1"_s, u"0"_s, u"0"_s} << false;
    }
    void listFlags() {
        QFETCH(Action, load);
        QFETCH(QString, command);
        QFETCH(QStringList, flags);
        QFETCH(bool, withLines);
        Store s;
        // The answer is scripted for the row's own command because the fixture has none for the
        // history list. The single invoice 5 then leads to one line request and one child in the
        // ordinary views, and to neither in the history view.
        s.server.answer(
            command,
            QByteArray(R"({"invoiceheader":[{"invno":"5","customerid":"C5","isCustomer":1}]})"));
        load();
        QVERIFY(linesIn());
        const auto request = s.last(command);
        QCOMPARE((QStringList{request.value(u"deleted"_s), request.value(u"settled"_s),
                              request.value(u"normal"_s), request.value(u"isCustomer"_s)}),
                 flags);
        QCOMPARE(store().TreeViewItemCount(), 1);
        QCOMPARE(s.server.count(u"invdetail"_s), withLines ? 1 : 0);
        QCOMPARE(store().GetItemDataByIndex(0)->ChildCount(), withLines ? 1 : 0);
    }

    // Feeds the list reader uneven input in one answer: numbers as text, text where a number
    // belongs, the word null, an entry that is not an object, a header without a number and a
    // value too large for its field. The load must still succeed and give each field a usable
    // value.
    void listLoadReadsHeadersAndLines() {
        Store s;
        s.server.answer(u"invheaderapp"_s, uR"({"invoiceheader":[
            {"invno":"5","invdate":"2026-03-01","arno":"C001","arname":"A$2FB$27C",
             "discount":"12.5","discpct":0,"addcharge":20,"charpct":"x","remark":"null",
             "currency":"HKD","customerid":"C5","isCustomer":"1","deleted":0,"settled":0,
             "saleman":"S01","invamt":470,"isExpand":"1","address":"not read"},
            {"invno":"","isExpand":"0"},
            7,
            {"invno":"7","isExpand":"0","remark":"call first","isCustomer":99999999999}]})"_s);
        s.server.answer(u"invdetail"_s, uR"({"invoicedetail":[
            {"invno":"5","itemno":1,"inno":"X..1","inname":"A$2FB$3AC$22..D","image":"X1.JPG",
             "unit":"pc","discount":5,"dealerdisc":10,"qty":3,"price":10,"amount":25.65,
             "customerid":"C5","isCustomer":1}]})"_s);
        // Differs from the customer of invoice 5, so the checks below can show that the line
        // request names the record's customer C5 while the session's own value is C0 again
        // afterwards.
        Consts::CurrentCustomerid = u"C0"_s;
        store().Init(InvoiceViewState::Normal);
        QVERIFY(linesIn());

        // Four entries were answered, but the bare 7 is not an object and is skipped, which leaves
        // three. The header without a number still counts as an invoice in the tree.
        QCOMPARE(store().TreeViewItemCount(), 3);
        QCOMPARE(store().curItemIndex, 3);
        QVERIFY(!store().TxtLoading->shown());
        // The header without a number gets no line request.
        QCOMPARE(s.server.count(u"invdetail"_s), 2);
        const auto first = s.server.requestsFor(u"invdetail"_s).first();
        QCOMPARE(first.value(u"custid"_s), u"C5"_s);
        QCOMPARE(first.value(u"isCustomer"_s), u"1"_s);
        QCOMPARE(Consts::CurrentCustomerid, u"C0"_s);

        TreeViewItemData& five = *store().GetItemDataByIndex(0);
        const InvHeaderInfo& header = five.InvHeaderRec;
        // Text arrives packed: $2F stands for a slash and $27 for an apostrophe, so A$2FB$27C is
        // read as A/B'C. The word null is read as empty text, and a number field holding x becomes
        // 0.
        QCOMPARE(header.arname, u"A/B'C"_s);
        QCOMPARE(header.remark, QString());
        QCOMPARE(header.discount, 12.5);
        QCOMPARE(header.charpct, 0.0);
        QCOMPARE(header.address, QString());
        QCOMPARE(header.isCustomer, 1);
        QCOMPARE(header.invamt, 470.0);
        QVERIFY(five.mIsExpand);
        QCOMPARE(five.mHeaderIndex, 0);
        QCOMPARE(five.ChildCount(), 1);
        const InvDetailInfo& line = *five.GetChild(0);
        // Two dots are also read as a slash, so X..1 gives X/1. In the name below, $3A gives a
        // colon and $22 a double quote, and both spellings of the slash occur in the same text.
        QCOMPARE(line.inno, u"X/1"_s);
        QCOMPARE(line.inname, u"A/B:C\"/D"_s);
        QCOMPARE(line.amount, 25.65);
        QCOMPARE(line.dealerdisc, 10.0);

        const TreeViewItemData& unnamed = *store().GetItemDataByIndex(1);
        QCOMPARE(unnamed.ChildCount(), 0);
        QVERIFY(!unnamed.mIsExpand);
        const TreeViewItemData& seven = *store().GetItemDataByIndex(2);
        // The index counts positions in the answer, not in the tree: invoice 7 is the third node,
        // at tree index 2, but the fourth entry, at position 3, because the skipped entry keeps
        // its place.
        QCOMPARE(seven.mHeaderIndex, 3); // its position in the answer
        QCOMPARE(seven.InvHeaderRec.remark, u"call first"_s);
        // 99999999999 does not fit the field and is held at its upper limit of 32767 instead of
        // wrapping round to some other value.
        QCOMPARE(seven.InvHeaderRec.isCustomer, 32767);
        // An index past the end or below zero gives a null pointer, so callers have to test the
        // result before they use it.
        QVERIFY(!store().GetItemDataByIndex(3));
        QVERIFY(!store().GetItemDataByIndex(-1));

        // Select all, then a reload: the marks are gone.
        store().setTogglecheck(true);
        QVERIFY(store().GetItemDataByIndex(2)->InvHeaderRec.mChecked);
        store().Init(InvoiceViewState::Normal);
        QVERIFY(linesIn());
        for (int i = 0; i < store().TreeViewItemCount(); ++i)
            QVERIFY(!store().GetItemDataByIndex(i)->InvHeaderRec.mChecked);
    }

    // Covers both stages of a load, headers and lines, each with a failing status and with JSON
    // that breaks off. The outcome must be the same for all four.
    void aFailedListKeepsTheTree_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::newRow("header request fails") << u"invheaderapp"_s << QByteArray() << 500;
        QTest::newRow("header answer broken") << u"invheaderapp"_s << QByteArray("{\"inv") << 200;
        QTest::newRow("a line request fails") << u"invdetail"_s << QByteArray() << 502;
        QTest::newRow("a line answer broken") << u"invdetail"_s << QByteArray("[1,") << 200;
    }
    void aFailedListKeepsTheTree() {
        QFETCH(QString, command);
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        Store s;
        store().Init(InvoiceViewState::Normal);
        QVERIFY(linesIn());
        // The tick is the evidence that the old tree was kept. A successful reload clears the
        // marks, so a tree rebuilt with the same single invoice would pass the count check but not
        // this one.
        store().SetHeaderCheckBoxByIndex(0, true);
        s.server.answer(command, answer, status);
        store().Init(InvoiceViewState::Normal);
        // A failed load must also bring the pending state to an end; otherwise this wait would not
        // succeed and a screen waiting for the lines would hang.
        QVERIFY(linesIn());
        QCOMPARE(store().TreeViewItemCount(), 1);
        QVERIFY(store().GetItemDataByIndex(0)->InvHeaderRec.mChecked);
        QVERIFY(TestApp::messageShows("00069"));
        // The history reader takes the answer text directly and follows the same rule: unreadable
        // text returns false and leaves the list alone.
        QVERIFY(!store().HistoryRefreshDataSource(u"not json"_s));
        QCOMPARE(store().TreeViewItemCount(), 1);
    }

    void deleteCheckedItems_data() {
        QTest::addColumn<InvoiceViewState>("state");
        QTest::addColumn<bool>("history");
        QTest::addColumn<QStringList>("sent");
        // The expected order is ticked lines of all invoices first, then one rearrangement per
        // ticked invoice, then the headers. Of invoice 7's three lines just 1 and 3 are ticked,
        // and invoice 9 has no tick, so it must not appear at all.
        const QStringList lines{u"deleteinvoicedetail 5/1"_s, u"deleteinvoicedetail 7/1"_s,
                                u"deleteinvoicedetail 7/3"_s, u"rearrangeinvoice 5"_s,
                                u"rearrangeinvoice 7"_s};
        const QStringList deletes{u"deleteinvoice 5"_s, u"deleteinvoice 7"_s};
        using enum InvoiceViewState;
        QTest::newRow("normal: lines, rearranged, soft deletes")
            << Normal << false
            << lines + QStringList{u"tempdeleteinvoice 5"_s, u"tempdeleteinvoice 7"_s};
        QTest::newRow("customer: for good") << Customer << false << lines + deletes;
        QTest::newRow("deleted: for good") << Deleted << false << lines + deletes;
        // The lines are ticked in this row too, yet the settled view sends no line deletions and
        // therefore no rearrangements.
        QTest::newRow("settled: headers only") << Settled << false << deletes;
        // History uses one command for lines and headers, told apart by the item number; the
        // rearrangement is the ordinary one.
        QTest::newRow("history") << Deleted << true << QStringList{u"deletehistoryinvoice 5/1"_s,
                                                                   u"deletehistoryinvoice 7/1"_s,
                                                                   u"deletehistoryinvoice 7/3"_s,
                                                                   u"rearrangeinvoice 5"_s,
                                                                   u"rearrangeinvoice 7"_s,
                                                                   u"deletehistoryinvoice 5"_s,
                                                                   u"deletehistoryinvoice 7"_s};
    }
    void deleteCheckedItems() {
        QFETCH(InvoiceViewState, state);
        QFETCH(bool, history);
        QFETCH(QStringList, sent);
        using enum InvoiceViewState;
        Store s;
        store().mItemDataList = {invoice(u"5"_s, 2, {1}, true), invoice(u"7"_s, 3, {1, 3}, true),
                                 invoice(u"9"_s, 1, {}, false)};
        store().DeleteCheckedInvoice(state, history);
        QCOMPARE(s.sent(), sent);
        for (const auto& request : s.server.requests) {
            // Forms differ in the flags they carry: tempdeleteinvoice has settled but not deleted,
            // and rearrangeinvoice has neither. Each flag is therefore checked just where present,
            // and must be 1 for its own view and 0 for the others.
            if (request.names().contains(u"deleted"_s))
                QCOMPARE(request.value(u"deleted"_s), state == Deleted ? u"1"_s : u"0"_s);
            if (request.names().contains(u"settled"_s))
                QCOMPARE(request.value(u"settled"_s), state == Settled ? u"1"_s : u"0"_s);
        }
        // Each invoice's command names its customer; the rearrangement the session's.
        QCOMPARE(s.last(sent.last().section(u' ', 0, 0)).value(u"custid"_s), u"C7"_s);
        if (state != Settled)
            QCOMPARE(s.last(u"rearrangeinvoice"_s).value(u"custid"_s), u"0000000"_s);
        QCOMPARE(store().GetItemDataByIndex(1)->ChildCount(), 3); // the screen reloads it
    }

    // A failure stops the sequence at once. Both line deletions have gone out and the first
    // rearrangement fails, so invoice 7 is not rearranged and neither header is deleted. The lines
    // already deleted are not put back, which is why the headers come last.
    void aFailedStepEndsTheDeletion() {
        Store s;
        store().mItemDataList = {invoice(u"5"_s, 2, {1}, true), invoice(u"7"_s, 1, {1}, true)};
        s.server.answer(u"rearrangeinvoice"_s, QByteArray(), 500);
        store().DeleteCheckedInvoice(InvoiceViewState::Normal, false);
        QCOMPARE(s.sent(), (QStringList{u"deleteinvoicedetail 5/1"_s, u"deleteinvoicedetail 7/1"_s,
                                        u"rearrangeinvoice 5"_s}));
        QVERIFY(TestApp::messageShows("00069"));
    }

    void settleMessages_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        // A refusal and an unreadable answer end in the same message, so anything but a readable
        // success status counts as not settled.
        QTest::newRow("settled") << StatusOk << u"00072"_s;
        QTest::newRow("refused") << QByteArray(R"({"status":"0"})") << u"00073"_s;
        QTest::newRow("unreadable") << QByteArray("<html>") << u"00073"_s;
    }
    void settleMessages() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        Store s;
        store().mItemDataList = {invoice(u"5"_s, 0, {}, true), invoice(u"6"_s, 0, {}, false),
                                 invoice(u"7"_s, 0, {}, true)};
        s.server.answer(u"settleoneinvoice"_s, answer);
        store().HTTPSettleAllSelectedInvoice(InvoiceViewState::Settled);
        // Both ticked invoices are sent in all three rows, the refused ones included. Unlike the
        // deletion, settling goes on with the next invoice after a refusal; the unticked invoice 6
        // is passed over.
        QCOMPARE(s.sent(), (QStringList{u"settleoneinvoice 5"_s, u"settleoneinvoice 7"_s}));
        QCOMPARE(s.last(u"settleoneinvoice"_s).value(u"settled"_s), u"1"_s);
        QCOMPARE(s.last(u"settleoneinvoice"_s).value(u"custid"_s), u"C7"_s);
        QVERIFY(TestApp::messageShows(message.toLatin1().constData()));
        // The message closes by itself. Advancing the scheduler by 2.1 lets that happen without a
        // real wait.
        s.app.scheduler->advance(2.1);
        QVERIFY(!MessageDlgs::instance().MessageDlg->shown());
    }

    void settlingNothingChecked() {
        Store s;
        // The line is ticked but the header is not. Settling goes by the header's tick, so this
        // counts as nothing selected: no request is sent and the user gets a message with a
        // button.
        store().mItemDataList = {invoice(u"5"_s, 1, {1}, false)};
        store().HTTPSettleAllSelectedInvoice(InvoiceViewState::Normal);
        QVERIFY(s.server.requests.isEmpty());
        QVERIFY(TestApp::messageShows("00096"));
        QVERIFY(MessageDlgs::instance().BtnOKNo->shown());
    }

    void restoreAndCopy() {
        Store s;
        store().mItemDataList = {invoice(u"5"_s, 0, {}, true), invoice(u"6"_s, 0, {}, false),
                                 invoice(u"7"_s, 0, {}, true)};
        store().UnDeleteCheckedInvoice(InvoiceViewState::Deleted);
        QCOMPARE(s.sent(), (QStringList{u"untempdeleteinvoice 5"_s, u"untempdeleteinvoice 7"_s}));

        // Works on the ticks left from the restore above, which does not clear them. The result is
        // the number of copies made, 2 here, and the number the server answers becomes the current
        // bill number.
        QCOMPARE(store().CopyCheckedInvoice(), 2);
        QCOMPARE(s.last(u"copyhistoryinvoice"_s).value(u"oldno"_s), u"7"_s);
        QCOMPARE(Consts::bill_no.SaleInvoiceNo, u"00000200"_s);

        // An answer without a number copies nothing into the series.
        Consts::bill_no.SaleInvoiceNo = u"00000124"_s;
        s.server.answer(u"copyhistoryinvoice"_s, QByteArray(R"({"NewNum":null})"));
        QCOMPARE(store().CopyCheckedInvoice(), 0);
        QCOMPARE(Consts::bill_no.SaleInvoiceNo, u"00000124"_s);
        QVERIFY(TestApp::messageShows("00069"));
    }

    // The store puts the record's customer in the request in place of the session's. The three
    // rows end the request in different ways, because the session's customer has to be in force
    // again after a failure as well as after a success.
    void theRecordsCustomerIsSent_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("drop");
        QTest::newRow("saved") << 200 << false;
        QTest::newRow("server error") << 500 << false;
        QTest::newRow("connection dropped") << 200 << true;
    }
    void theRecordsCustomerIsSent() {
        QFETCH(int, status);
        QFETCH(bool, drop);
        Store s;
        if (drop)
            s.server.dropConnection(u"addinvheader"_s);
        else
            s.server.answer(u"addinvheader"_s, StatusOk, status);
        Consts::CurrentCustomerid = u"C0"_s;
        InvHeaderInfo head;
        head.invno = u"5"_s;
        head.customerid = u"C9"_s;
        const bool passed = store().HTTPSaveInvoiceHeader(head);
        // Just the answered request with status 200 counts as saved; a server error and a dropped
        // connection both return false.
        QCOMPARE(passed, status == 200 && !drop);
        QCOMPARE(s.last(u"addinvheader"_s).value(u"custid"_s), u"C9"_s);
        QCOMPARE(Consts::CurrentCustomerid, u"C0"_s);
        // The next command of the session names the session's customer again.
        store().RearrangeInvoice(u"5"_s);
        QCOMPARE(s.last(u"rearrangeinvoice"_s).value(u"custid"_s), u"C0"_s);
    }

    void savingAListHeaderAndLine() {
        Store s;
        InvHeaderInfo head;
        head.invno = u"5"_s;
        head.invdate = u"2026-03-01"_s;
        head.arname = u"A/B:C"_s;
        head.discpct = 10;
        head.addcharge = 20;
        head.invamt = 470;
        head.settled = 1;
        head.currency = u"USD"_s;
        QVERIFY(store().HTTPSaveInvoiceHeader(head));
        const auto sent = s.last(u"addinvheader"_s);
        // Fields are joined by double bars and empty ones keep their place, which explains the
        // four bars in a row after the date. Slash and colon in the name are packed as $2F and
        // $3A, so they come back unchanged when the list is read.
        QCOMPARE(sent.value(u"line1"_s), u"5||2026-03-01||||A$2FB$3AC||"_s);
        // The percentage 10, the added charge 20 and the amount 470 take the second, third and
        // fifth places. The last place is the empty remark.
        QCOMPARE(sent.value(u"line2"_s), u"0||10||20||0||470||"_s);
        QCOMPARE(sent.value(u"settled"_s), u"1"_s);
        QCOMPARE(sent.value(u"currency"_s), u"USD"_s);

        // A saved invoice's count numbers the line that is added to it.
        store().WkHeaderData.customerid = u"C5"_s;
        store().WkHeaderData.isCustomer = 1;
        int count = 0;
        double amount = 0;
        QVERIFY(store().GetInvCountAndAmount(count, amount, u"5"_s));
        QCOMPARE(count, 3);
        QCOMPARE(amount, 55.5);
        // The next item number is the count plus one: 3 lines on the invoice give 4.
        QCOMPARE(Consts::last_itemno, 4);
        InvDetailInfo line;
        line.invno = u"5"_s;
        line.itemno = count + 1;
        line.inno = u"X/1"_s;
        QVERIFY(store().HTTPAddInvoiceDetail(line));
        const auto added = s.last(u"custaddnewinvdetail"_s);
        QCOMPARE(added.value(u"line1"_s), u"5||4||X$2F1||||"_s);
        // The line itself was given no customer. Both this value and isCustomer come from the
        // working header set above, so that header has to belong to the invoice the line is added
        // to.
        QCOMPARE(added.value(u"custid"_s), u"C5"_s);
        QCOMPARE(added.value(u"isCustomer"_s), u"1"_s);

        // Nothing is sent for a record without a number; a count of 0 reads no amount.
        line.invno.clear();
        head.invno.clear();
        // The number of requests so far, taken to show that the two refusals below happen before
        // anything is sent.
        const int before = static_cast<int>(s.server.requests.size());
        QVERIFY(!store().HTTPAddInvoiceDetail(line));
        QVERIFY(!store().HTTPSaveInvoiceHeader(head));
        QCOMPARE(s.server.requests.size(), before);
        s.server.answer(u"invoicecount"_s, QByteArray(R"({"result":[{"count":0,"amount":9}]})"));
        QVERIFY(store().GetInvCountAndAmount(count, amount, u"5"_s));
        // With a count of 0 the answered amount of 9 is ignored and numbering starts again at 1.
        QCOMPARE(amount, 0.0);
        QCOMPARE(Consts::last_itemno, 1);
        s.server.answer(u"invoicecount"_s, QByteArray(), 500);
        // A recognisable value: a failed count sets the count to 0 but must leave the next item
        // number as it was, or a new line could take a number already in use.
        Consts::last_itemno = 9;
        QVERIFY(!store().GetInvCountAndAmount(count, amount, u"5"_s));
        QCOMPARE(count, 0);
        QCOMPARE(Consts::last_itemno, 9);
    }

    void expandState() {
        Store s;
        store().mItemDataList = {invoice(u"5"_s, 0, {}, false), invoice(u"7"_s, 0, {}, false)};
        // The server is told first and the node follows its answer. Index 1 is invoice 7, whose
        // expand field is sent as 0 before the node closes.
        QVERIFY(store().ExpandItem(1, false));
        QCOMPARE(s.last(u"editheaderexpand"_s).value(u"expand"_s), u"0"_s);
        QVERIFY(!store().GetItemDataByIndex(1)->mIsExpand);

        s.server.answer(u"editheaderexpand"_s, QByteArray(), 500);
        QVERIFY(!store().ExpandItem(0, false));
        // The server refused, so the node stays open and matches what the server still holds.
        // Nodes start out expanded, as the fixture's invoices never set this flag.
        QVERIFY(store().GetItemDataByIndex(0)->mIsExpand);

        s.server.answer(u"editheaderexpand"_s, StatusOk);
        store().ExpandAllItems(true);
        // Skips the two requests sent by the single-item calls above; the refused one was logged
        // too.
        QCOMPARE(s.sent().mid(2), (QStringList{u"editheaderexpand 5"_s, u"editheaderexpand 7"_s}));
        QVERIFY(store().GetItemDataByIndex(1)->mIsExpand);
    }

    void readingTheCart() {
        Store s;
        s.server.answer(u"inputdataapp"_s, uR"({"inputdata":[
            {"linekey":"HD","line1":"00000124||C001||Wong$2FLee||Main St","currency":"USD",
             "line2":"0||10||15||0||0||10$ off"},
            {"linekey":"DT00001","line1":"00000124||1||X..1||Pan||X1.JPG",
             "line2":"2||50||0||0||pc||100"},
            {"linekey":"DT00002","line1":"00000124||2||Y||Lid||","line2":"1||100||0||0||pc||100"}
            ]})"_s);
        QVERIFY(store().HTTPReadInputData());
        // The HD entry fills the header and is not counted, so three entries give two items, at
        // indexes 0 and 1.
        QCOMPARE(store().TotalEntryItemCount(), 2);
        QCOMPARE(store().GetEntryDataByIndex(0)->inno, u"X/1"_s);
        QVERIFY(!store().GetEntryDataByIndex(2));
        QCOMPARE(Consts::SumofItemAmount, 200.0);
        const InvHeaderInfo& header = SolkMain::Get().CurHeaderData;
        QCOMPARE(header.arname, u"Wong/Lee"_s);
        // In the remark a dollar sign stands for the percent sign, so 10$ off is read as 10% off.
        QCOMPARE(header.remark, u"10% off"_s);
        QCOMPARE(header.currency, u"USD"_s);
        QCOMPARE(header.invamt, 195.0); // 200 less 10 % plus 15
        // One more than the highest item number read, which is 2.
        QCOMPARE(Consts::last_itemno, 3);

        // A failed or unreadable read changes nothing.
        store().SetCheckBoxByIndex(1, true);
        // Pairs JSON that breaks off under status 200 with an empty answer under status 500.
        // Neither may touch the lines, the tick, the header or the sum.
        for (const QByteArray& broken : {QByteArray("{\"inputdata\":["), QByteArray()}) {
            s.server.answer(u"inputdataapp"_s, broken, broken.isEmpty() ? 500 : 200);
            QVERIFY(!store().HTTPReadInputData());
            QVERIFY(TestApp::messageShows("00069"));
            QCOMPARE(store().TotalEntryItemCount(), 2);
            QVERIFY(store().GetEntryDataByIndex(1)->mChecked);
            QCOMPARE(SolkMain::Get().CurHeaderData.arname, u"Wong/Lee"_s);
            QCOMPARE(Consts::SumofItemAmount, 200.0);
        }

        // A cart without a header line: a cleared header with the working date.
        s.server.answer(u"inputdataapp"_s, QByteArray(R"({"inputdata":[]})"));
        // An empty list is a valid answer, unlike the failures above: the read succeeds and the
        // old lines, header and sum are all cleared.
        QVERIFY(store().HTTPReadInputData());
        QCOMPARE(store().TotalEntryItemCount(), 0);
        QCOMPARE(SolkMain::Get().CurHeaderData.arname, QString());
        QCOMPARE(SolkMain::Get().CurHeaderData.invdate, InvHeaderInfo().invdate);
        QCOMPARE(Consts::SumofItemAmount, 0.0);
    }

    void writingTheCart() {
        Store s;
        SolkMain& main = SolkMain::Get();
        // The remark is taken from the header the cart already holds, not from the one passed in,
        // so it has to be set here to be seen in the request.
        main.CurHeaderData.remark = u"5% off"_s;
        InvHeaderInfo header;
        header.arno = u"C001"_s;
        header.arname = u"Wong/Lee"_s;
        header.address = u"1 Main St: Flat A"_s;
        header.discpct = 5;
        header.invamt = 950;
        header.currency = u"HKD"_s;
        header.remark = u"ignored: the cart's remark is sent"_s;
        main.SetHeaderData(header);
        auto sent = s.last(u"addinputdata"_s);
        QCOMPARE(sent.value(u"linekey"_s), u"HD"_s);
        // The header passed in has no number; the current bill number is sent in its place and is
        // also stored in the cart's header.
        QCOMPARE(sent.value(u"line1"_s), u"00000124||C001||Wong$2FLee||1 Main St$3A Flat A"_s);
        QCOMPARE(sent.value(u"line2"_s), u"0||5||0||0||950||5$ off"_s);
        QCOMPARE(sent.value(u"currency"_s), u"HKD"_s);
        QCOMPARE(sent.value(u"custid"_s), u"0000000"_s);
        // After a successful write the cart's header holds the packed text, not the text that was
        // passed in. Code that shows this name must unpack it first.
        QCOMPARE(main.CurHeaderData.arname, u"Wong$2FLee"_s);
        QCOMPARE(main.CurHeaderData.invno, u"00000124"_s);

        InvDetailInfo line;
        line.itemno = 4;
        line.inno = u"X/1"_s;
        line.inname = u"Pan \"big\""_s;
        line.qty = 3;
        line.price = 10;
        line.dealerdisc = 10;
        line.discount = 5;
        // 3 times 10 is 30; less 10 % is 27, and less a further 5 % is 25.65.
        line.amount = 25.65;
        line.unit = u"kg/box"_s;
        main.SetDetailData(line);
        sent = s.last(u"addinputdata"_s);
        // The key is DT followed by the item number padded to five digits. The same key is used to
        // delete the line, so the padding must match in both places.
        QCOMPARE(sent.value(u"linekey"_s), u"DT00004"_s);
        QCOMPARE(sent.value(u"line1"_s), u"00000124||4||X$2F1||Pan $22big$22||"_s);
        // The order is quantity, price, discount, dealer discount, unit, amount. The two discounts
        // have different values here so that swapping them would be noticed.
        QCOMPARE(sent.value(u"line2"_s), u"3||10||5||10||kg$2Fbox||25.65"_s);
        QCOMPARE(sent.value(u"currency"_s), QString());
        QCOMPARE(sent.value(u"amount"_s), u"25.65"_s);

        // A header that did not reach the server leaves the packed one as it was.
        s.server.answer(u"addinputdata"_s, QByteArray(), 500);
        header.arname = u"Other"_s;
        main.SetHeaderData(header);
        QCOMPARE(main.CurHeaderData.arname, u"Wong$2FLee"_s);
        QVERIFY(TestApp::messageShows("00069"));
    }

    void cartCount_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("amount");
        QTest::addColumn<int>("next");
        QTest::newRow("count and amount")
            << QByteArray("3:120.5") << 200 << true << 3 << 120.5 << 4;
        QTest::newRow("empty answer") << QByteArray() << 200 << false << 0 << 0.0 << 9;
        QTest::newRow("no numbers") << QByteArray("x:y") << 200 << false << 0 << 0.0 << 9;
        // A count of 0 is enough for a valid read: the amount is taken as 0 without being parsed,
        // and the next item number is 1.
        QTest::newRow("empty cart") << QByteArray("0:abc") << 200 << true << 0 << 0.0 << 1;
        QTest::newRow("request fails") << QByteArray() << 503 << false << 0 << 0.0 << 9;
    }
    void cartCount() {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(bool, read);
        QFETCH(int, count);
        QFETCH(double, amount);
        QFETCH(int, next);
        Store s;
        s.server.answer(u"inputdatacount"_s, answer, status);
        Consts::last_itemno = 9;
        // Both outputs start at -1 to show that the call sets them to 0 on failure too, while the
        // item number keeps its preset 9.
        int counted = -1;
        double total = -1;
        QCOMPARE(store().GetCarCountAndAmount(counted, total), read);
        QCOMPARE(counted, count);
        QCOMPARE(total, amount);
        QCOMPARE(Consts::last_itemno, next);
    }

    void itemNumbersStayUniqueAfterDeletions() {
        Store s;
        int count = 0;
        double amount = 0;
        // A cart left from an earlier sign-in with lines 1 and 3: the store looks at its numbers.
        s.server.answer(u"inputdataapp"_s, cartAnswer({1, 3}));
        // Counting alone would give 2 plus 1, which is 3, a number already taken. The highest
        // number in the cart plus one gives 4.
        s.server.answer(u"inputdatacount"_s, u"2:20"_s);
        QVERIFY(store().GetCarCountAndAmount(count, amount));
        QCOMPARE(Consts::last_itemno, 4);
        QCOMPARE(s.server.count(u"inputdataapp"_s), 1);
        QCOMPARE(store().TotalEntryItemCount(), 0); // only a look: the screens' cart untouched
        // The count is the same as at the last look, so the store trusts the numbers it knows and
        // does not read the cart again.
        QVERIFY(store().GetCarCountAndAmount(count, amount));
        QCOMPARE(s.server.count(u"inputdataapp"_s), 1);

        // Lines 1, 2, 3 read; line 2 deleted: the next line is 4, not 3 again.
        s.server.answer(u"inputdataapp"_s, cartAnswer({1, 2, 3}));
        QVERIFY(store().HTTPReadInputData());
        QCOMPARE(Consts::last_itemno, 4);
        // Index 1 holds item 2, as the deletion request's linekey shows. The scripted count of 2
        // already fits the two lines that remain.
        store().SetCheckBoxByIndex(1, true);
        store().DeleteCheckedInputData();
        QCOMPARE(s.last(u"deleteinputdata"_s).value(u"linekey"_s), u"DT00002"_s);
        QCOMPARE(s.server.count(u"deleteinputdata"_s), 1);
        QVERIFY(store().GetCarCountAndAmount(count, amount));
        QCOMPARE(Consts::last_itemno, 4);
        // These two reads are the look at the start and the explicit HTTPReadInputData; the count
        // after the deletion added none.
        QCOMPARE(s.server.count(u"inputdataapp"_s), 2); // no second look needed

        // A line written from the catalogue: the count no longer matches, the store looks again.
        InvDetailInfo line;
        line.itemno = Consts::last_itemno;
        SolkMain::Get().SetDetailData(line);
        s.server.answer(u"inputdataapp"_s, cartAnswer({1, 3, 4}));
        s.server.answer(u"inputdatacount"_s, u"3:30"_s);
        // The store knew of two lines and the server now counts three, so it reads the cart, finds
        // 4 as the highest number and goes on with 5.
        QVERIFY(store().GetCarCountAndAmount(count, amount));
        QCOMPARE(Consts::last_itemno, 5);

        // An emptied cart starts at 1.
        QVERIFY(store().HTTPClearInputData());
        QCOMPARE(Consts::last_itemno, 1);
    }

    void settlingTheCart_data() {
        QTest::addColumn<QByteArray>("count");
        QTest::addColumn<QByteArray>("invoice");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("refused");
        // The cart is cleared last, once the invoice has been made. When that fails, the shorter
        // list applies and the lines stay in the cart for another try.
        const QStringList made{u"inputdatacount"_s, u"addnewinvoice"_s, u"clearinputdata"_s};
        const QStringList kept{u"inputdatacount"_s, u"addnewinvoice"_s};
        // The line break after the number is dropped, and the current bill number moves on to the
        // one after it: 00000130 gives 00000131 with its leading zeros kept.
        QTest::newRow("made") << QByteArray("2:150") << QByteArray("00000130\n") << 200 << made
                              << u"00000131"_s << false;
        // Nothing to settle is not treated as an error: the call returns false after the count,
        // with no message and no change to the bill number.
        QTest::newRow("empty cart") << QByteArray("0:0") << QByteArray("00000130") << 200
                                    << QStringList{u"inputdatacount"_s} << u"00000124"_s << false;
        QTest::newRow("invoice not made")
            << QByteArray("2:150") << QByteArray() << 500 << kept << u"00000124"_s << true;
        // Status 200 is not enough. Without an invoice number in the answer, the cart is kept just
        // as it is after a failed request.
        QTest::newRow("no number answered")
            << QByteArray("2:150") << QByteArray(R"({"status":"0"})") << 200 << kept
            << u"00000124"_s << true;
    }
    void settlingTheCart() {
        QFETCH(QByteArray, count);
        QFETCH(QByteArray, invoice);
        QFETCH(int, status);
        QFETCH(QStringList, commands);
        QFETCH(QString, number);
        QFETCH(bool, refused);
        Store s;
        // Lines 1 and 2 read: the count matches them, no second look.
        s.server.answer(u"inputdataapp"_s, cartAnswer({1, 2}));
        QVERIFY(store().HTTPReadInputData());
        // Drops the reading of the cart from the log, so that the comparison below sees just the
        // commands of the settling.
        s.server.requests.clear();
        s.server.answer(u"inputdatacount"_s, count);
        s.server.answer(u"addnewinvoice"_s, invoice, status);
        const bool made = commands.contains(u"clearinputdata"_s);
        QCOMPARE(store().HTTPSettleInputData(), made);
        QCOMPARE(s.commands(), commands);
        // The amount of the new invoice comes from the count answer, 2:150, and not from the cart
        // lines read earlier, which add up to 20.
        if (s.server.count(u"addnewinvoice"_s))
            QCOMPARE(s.last(u"addnewinvoice"_s).value(u"invamt"_s), u"150"_s);
        QCOMPARE(Consts::bill_no.SaleInvoiceNo, number);
        if (made)
            QCOMPARE(SolkMain::Get().m_TxtBillNo->text(), number);
        QCOMPARE(TestApp::messageShows("00069"), refused);
    }

    // The catalogue's badge gets its figure from the same cart count. If the count cannot be read,
    // the badge keeps the last figure and does not drop to 0.
    void cartBadgeAnswersTheCatalogue() {
        Store s;
        INDSMgr& catalogue = INDSMgr::Get();
        catalogue.setCartImageCount();
        QCOMPARE(catalogue.mImgCarText->text(), u"3"_s);
        s.server.answer(u"inputdatacount"_s, QByteArray(), 500);
        catalogue.setCartImageCount();
        QCOMPARE(catalogue.mImgCarText->text(), u"3"_s);
    }
};

// Supplies main() and runs the slots above. The include after it is needed because a class with
// Q_OBJECT is defined in this source file, so its generated meta-object code has to be compiled
// here.
QTEST_MAIN(InvDSMgrTest)
#include "tst_invdsmgr.moc"
