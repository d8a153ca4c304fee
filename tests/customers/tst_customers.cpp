/*
 * Drives the customer list, its search, the detail panel, the pick for the cart and the customer
 * editor against a scripted server. The Customers fixture signs in, brings the screens up and sets
 * default answers; a test then clicks buttons or edits fields and checks the requests sent, the
 * panels shown and the text on them. An answer has to be set before the click that asks for it.
 * The screens are reached through Get() and share state in Consts, such as the current member and
 * the work mode, which the tests set and check as well.
 */
#include "ScriptedServer.h"
#include "TestApp.h"
#include "catalogue/INDSMgr.h"
#include "catalogue/SelectTypeDSMgr.h"
#include "core/AppConfig.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "core/SolkMain.h"
#include "customers/ARDSMgr.h"
#include "customers/ARScroll.h"
#include "customers/CurrencyChoice.h"
#include "customers/EditMemberMain.h"
#include "customers/PnlCustomerDetailScript.h"
#include "customers/PnlSearchCustomer.h"
#include "i18n/TextImporter.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

using Fields = QList<QPair<QString, QString>>;

namespace {
// Expected messages are looked up by id instead of being spelled out, so the checks survive a
// change of wording.
QString text(const char* id) {
    return TextImporter::GetLangTextbyId(QString::fromLatin1(id));
}

// An empty array still gives a well-formed answer, {"customer":[]}, which means no customers,
// unlike the broken answers used elsewhere. The compact form gives the same bytes for the same
// input, which lets a test compare whole answers.
QByteArray customerAnswer(const QJsonArray& customers) {
    return QJsonDocument(QJsonObject{{u"customer"_s, customers}}).toJson(QJsonDocument::Compact);
}

// Later checks are worked out from these values. The address and street end in a comma and a
// blank, so joining them with the postcode reads "Unit 5, 8 Nathan Road, KLN". The limit of 500
// less the balance of 120 is the 380 of credit on the detail panel. The record id is built from
// the number, so a mix-up between customers shows.
QJsonObject customer(const QString& number, const QString& name) {
    return {{u"number"_s, number},         {u"name"_s, name},
            {u"attn"_s, u"Mr Chan"_s},     {u"tel1"_s, u"2345 6789"_s},
            {u"address"_s, u"Unit 5, "_s}, {u"street"_s, u"8 Nathan Road, "_s},
            {u"pcode"_s, u"KLN"_s},        {u"fax"_s, u"2345 0000"_s},
            {u"area"_s, u"Kowloon"_s},     {u"email"_s, u"buy@example.com"_s},
            {u"URL"_s, u"example.com"_s},  {u"mobile"_s, u"9123 4567"_s},
            {u"remark"_s, u"VIP"_s},       {u"currency"_s, u"HKD"_s},
            {u"creditterm"_s, 30},         {u"creditltd"_s, 500},
            {u"discount"_s, 2.5},          {u"balance"_s, 120},
            {u"isActive"_s, u"1"_s},       {u"customerid"_s, QString(u"ID-"_s + number)}};
}

QByteArray threeCustomers() {
    return customerAnswer({customer(u"C001"_s, u"Acme Trading"_s),
                           customer(u"C002"_s, u"Bright Lamps"_s),
                           customer(u"C003"_s, u"Cheung Kee"_s)});
}

// The data read is dropped: asking for RowRole stands for the view drawing the row, and itemAt()
// then hands out its item. Past the last row the result is null, and most callers use the pointer
// at once, so the index must be below the number of customers.
ARScrollListItem* drawnRow(int index) {
    ARScroll::Get().mLoopListView->index(index).data(ScrollList::RowRole);
    return ARScroll::Get().itemAt(index);
}

// Signed in as `salesman`, with the customer screens up.
struct Customers {
    // Must stay above app, which is given its address: members are built in this order and
    // destroyed in reverse, so the server outlives the app that talks to it.
    ScriptedServer server;
    TestApp app{&server};
    // Both pointers are set after app.start() and refer to the shared screens, which this struct
    // does not own.
    SolkMain* main = nullptr;
    ARDSMgr* list = nullptr;

    explicit Customers(const QString& salesman = u"ADMIN"_s) {
        app.start();
        main = &SolkMain::Get();
        list = &ARDSMgr::Get();
        PnlCustomerDetailScript::Get();
        PnlSearchCustomer::Get();
        EditMemberMain::Get();
        // The vendor and the token go out with the requests, so the expected field lists repeat
        // these two values.
        Consts::CurrentVendor = u"TOLV"_s;
        Consts::user_token = u"tok"_s;
        Consts::CurrentSaleNo = salesman;
        // With everything allowed, a refusal can only come from a permission that a test takes
        // away itself.
        Consts::FuncAllow.setAll(true);
        main->EnableHeaderButton(true);
        // ADMIN loads the list with the first command and a salesman with the second; answering
        // both lets one fixture serve either sign-in.
        server.answer(u"getallcustomer"_s, threeCustomers());
        server.answer(u"getallcustomer80"_s, threeCustomers());
        server.answer(u"addinputdata"_s, QByteArray(R"({"status":"1"})"));
    }

    // The customer list opened from the menu, with customer `row` switched on.
    void openListAndSelect(int row = -1) {
        // A row of -1 leaves the list without a selection. The switch is toggled, not set, so this
        // counts on a fresh load starting with every row off; called twice in one test, it still
        // selects because the list is loaded again in between.
        main->m_SearchCustomer->click();
        if (row >= 0)
            drawnRow(row)->m_ToggleBtn->toggle();
    }
    MessageDlgs& dialogs() { return MessageDlgs::instance(); }
};
} // namespace

class CustomersTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests. It fixes the default locale, so number formats that depend on it
    // do not change with the machine running them.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void customersAreReadDefensively() {
        // Numbers may arrive as text: "30.9" days is cut to 30, while the limit keeps its 950.5.
        // The 1 in isActive counts as true, but the word "true" does not. The numeric id 42
        // becomes text. The entry that is not an object is skipped without using up an index, so
        // the third entry gets mId 1. An infinite limit and an object in place of a discount both
        // read as 0.
        const QList<MemberInfo> read = ARDSMgr::readCustomers(uR"({"customer":[
            {"number":"C1","creditterm":"30.9","creditltd":"950.5","isActive":1,"isChecked":"0",
             "customerid":42,"email":"a@b.c"},
            "not a customer",
            {"number":7,"creditltd":"inf","discount":{},"isActive":"true"}]})"_s);
        QCOMPARE(read.size(), 2);
        QCOMPARE(read[0].creditterm, 30.0);
        QCOMPARE(read[0].creditltd, 950.5);
        QVERIFY(read[0].mIsActive);
        QVERIFY(!read[0].mIsChecked);
        QCOMPARE(read[0].custid, u"42"_s);
        QCOMPARE(read[0].Email, u"a@b.c"_s);
        QCOMPARE(read[1].mId, 1);
        QCOMPARE(read[1].number, u"7"_s);
        QCOMPARE(read[1].creditltd, 0.0);
        QCOMPARE(read[1].discount, 0.0);
        QVERIFY(!read[1].mIsActive);
        // Empty text, cut-off JSON, a customer value that is no array and a root that is no object
        // all give an empty list instead of a failure.
        for (const QString& broken : {u""_s, u"{"_s, uR"({"customer":{}})"_s, u"[1]"_s})
            QVERIFY(ARDSMgr::readCustomers(broken).isEmpty());
    }

    void loadingDrawsOneRowPerCustomer_data() {
        QTest::addColumn<QString>("salesman");
        QTest::addColumn<QString>("command");
        // The name signed in with decides the command: the administrator's list and a salesman's
        // list come from different ones.
        QTest::newRow("administrator") << u"ADMIN"_s << u"getallcustomer"_s;
        QTest::newRow("salesman") << u"S01"_s << u"getallcustomer80"_s;
    }
    void loadingDrawsOneRowPerCustomer() {
        QFETCH(QString, salesman);
        QFETCH(QString, command);
        Customers c(salesman);
        // Attached before the list is opened, so it watches the model through the load and reports
        // broken row signals or indexes as failures of this test.
        QAbstractItemModelTester tester(c.list->list(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // A value from earlier work has to be cleared when the list opens, or a later action could
        // apply to a customer nobody chose here.
        Consts::CurrentMember = u"left over"_s;
        c.openListAndSelect();
        QVERIFY(c.main->panelCustomer->shown());
        // Fields is a list of pairs, so this compares the order of the fields as well as their
        // names and values.
        QCOMPARE(c.server.requestsFor(command).first().fields,
                 (Fields{{u"fixsalemen"_s, salesman},
                         {u"vendor"_s, u"TOLV"_s},
                         {u"api_token"_s, u"tok"_s}}));
        QVERIFY(Consts::CurrentMember.isEmpty());
        QVERIFY(!c.list->TxtLoading->shown());
        QCOMPARE(c.list->list()->count(), 3);
        ARScrollListItem* row = drawnRow(1);
        QCOMPARE(row->mTxtNo->text(), u"C002"_s);
        QCOMPARE(row->mTxtName->text(), u"Bright Lamps"_s);
        QCOMPARE(row->mTxtAttn->text(), u"Mr Chan"_s);
        QCOMPARE(row->mTxtTel->text(), u"2345 6789"_s);
        // The badge letter is the first character of the name, and the flag picture follows from
        // the currency code: HKD leads to hk.svg.
        QCOMPARE(row->mFirstChar->text(), u"B"_s);
        QCOMPARE(row->mTxCurrency->text(), u"HKD"_s);
        QCOMPARE(row->CurryImg->source(), u"qrc:/Countryimages/hk.svg"_s);
        QVERIFY(!row->m_ToggleBtn->isOn());
        // Three customers fill rows 0 to 2, so row 3 has no item.
        QCOMPARE(drawnRow(3), nullptr);
    }

    // Grouped as the chosen language groups, whatever the device's language.
    void creditLimitIsShownInHongKongDollars_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("limit");
        QTest::addColumn<QString>("shown");
        QTest::newRow("cents") << u"en"_s << 950.5 << u"HK$950.50"_s;
        QTest::newRow("a million, grouped") << u"en"_s << 1e6 << u"HK$1,000,000.00"_s;
        QTest::newRow("none") << u"zh-tw"_s << 0.0 << u"HK$0.00"_s;
        // The default locale is US English here, so a point for the thousands and a comma for the
        // cents can only come from the app's own language setting.
        QTest::newRow("German") << u"de"_s << 1234.5 << u"HK$1.234,50"_s;
        QTest::newRow("Arabic, Western digits") << u"ar"_s << 1234.5 << u"HK$1,234.50"_s;
    }
    void creditLimitIsShownInHongKongDollars() {
        QFETCH(QString, language);
        QFETCH(double, limit);
        QFETCH(QString, shown);
        Customers c;
        // Set before the list is opened, because the amounts are turned into text when the rows
        // are drawn.
        Consts::AppCurrentLanguage = language;
        QJsonObject one = customer(u"C001"_s, QString());
        one[u"creditltd"_s] = limit;
        // Takes the place of the fixture's three customers for this command. The one customer has
        // an empty name, so drawing the row also shows that the badge stays empty when there is no
        // first letter.
        c.server.answer(u"getallcustomer"_s, customerAnswer({one}));
        c.openListAndSelect();
        QCOMPARE(drawnRow(0)->mCredit->text(), shown);
        QVERIFY(drawnRow(0)->mFirstChar->text().isEmpty());
    }

    // Once the answer is in, nothing covers the list and its buttons.
    void loadingIndicatorGoesWithTheAnswer_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("list drawn") << 200 << threeCustomers();
        QTest::newRow("empty list") << 200 << customerAnswer({});
        QTest::newRow("failed") << 500 << QByteArray("oops");
    }
    void loadingIndicatorGoesWithTheAnswer() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        Customers c;
        c.server.answer(u"getallcustomer"_s, answer, status);
        // The indicator may come and go within the click, so looking at it afterwards would miss
        // it. The handler collects with |=, which keeps a true once seen even though the later
        // hide reports false.
        bool shownWhileLoading = false;
        QObject::connect(c.dialogs().LoadingTextobj, &Panel::shownChanged,
                         [&] { shownWhileLoading |= c.dialogs().LoadingTextobj->shown(); });
        c.openListAndSelect();
        QVERIFY(shownWhileLoading);
        QVERIFY(!c.dialogs().LoadingTextobj->shown());
        // The empty notice belongs to the row with the empty answer alone. A failed request has no
        // customers to draw either, but must not claim that there are none.
        QCOMPARE(c.dialogs().EmptyTextobj->shown(), answer == customerAnswer({}));
    }

    void emptyAnswerShowsTheEmptyNotice() {
        Customers c;
        // Three customers are loaded first, so the zeros below prove that an empty answer removes
        // old rows instead of leaving them in place.
        c.openListAndSelect();
        c.server.answer(u"getallcustomer"_s, customerAnswer({}));
        c.list->btnShowAll->click();
        QCOMPARE(c.list->list()->count(), 0);
        QVERIFY(c.list->ArRec.isEmpty());
        QVERIFY(c.dialogs().EmptyTextobj->shown());
    }

    // The user's switch selects; drawing rows, however often, never moves the selection.
    void drawingRowsDoesNotMoveTheSelection() {
        Customers c;
        QAbstractItemModelTester tester(c.list->list(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        c.openListAndSelect(1);
        QCOMPARE(c.list->GetMemberInfobySelectedRec()->number, u"C002"_s);
        // Drawing a row sets its switch to match the record. If that were taken for a tap by the
        // user, going over rows 0 and 2 would move the selection away from C002; the refresh and
        // ShowData() below draw once more for the same reason.
        for (int index : {0, 2, 1, 0, 2})
            drawnRow(index);
        c.list->list()->refresh();
        ARScroll::Get().ShowData();
        QCOMPARE(c.list->GetMemberInfobySelectedRec()->number, u"C002"_s);
        QVERIFY(drawnRow(1)->m_ToggleBtn->isOn());
        QVERIFY(!drawnRow(0)->m_ToggleBtn->isOn());

        // Switching on row 2 has to switch off row 1, as one customer at most is selected. Drawing
        // row 1 again afterwards must not bring its selection back.
        drawnRow(2)->m_ToggleBtn->toggle();
        QCOMPARE(c.list->GetMemberInfobySelectedRec()->number, u"C003"_s);
        QVERIFY(!drawnRow(1)->m_ToggleBtn->isOn());
        drawnRow(1);
        QCOMPARE(c.list->GetMemberInfobySelectedRec()->number, u"C003"_s);
        int selected = 0;
        // isSelected adds 0 or 1 per record, so the sum counts the selected ones and would reveal
        // a stale flag that GetMemberInfobySelectedRec() hides by returning a single record.
        for (const MemberInfo& one : std::as_const(c.list->ArRec))
            selected += one.isSelected;
        QCOMPARE(selected, 1);

        // A new load starts with nothing selected.
        c.list->btnShowAll->click();
        QCOMPARE(c.list->GetMemberInfobySelectedRec(), nullptr);
        QVERIFY(!drawnRow(2)->m_ToggleBtn->isOn());
    }

    void refusalsAndMissingSelection_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("withoutPermission");
        QTest::addColumn<QString>("message");
        QTest::addColumn<double>("seconds");
        // Refused permissions and a missing selection differ in both message and duration: 00163
        // stays for 2 seconds, 00096 for 1.5. An empty withoutPermission means that nothing is
        // refused and the selection is what is missing.
        QTest::newRow("edit without modCust") << u"edit"_s << u"modCust"_s << u"00163"_s << 2.0;
        QTest::newRow("delete without delCust") << u"delete"_s << u"delCust"_s << u"00163"_s << 2.0;
        QTest::newRow("add without addCust") << u"add"_s << u"addCust"_s << u"00163"_s << 2.0;
        QTest::newRow("edit, nothing selected") << u"edit"_s << QString() << u"00096"_s << 1.5;
        QTest::newRow("details, nothing selected") << u"select"_s << QString() << u"00096"_s << 1.5;
        QTest::newRow("delete, nothing selected") << u"delete"_s << QString() << u"00096"_s << 1.5;
    }
    void refusalsAndMissingSelection() {
        QFETCH(QString, action);
        QFETCH(QString, withoutPermission);
        QFETCH(QString, message);
        QFETCH(double, seconds);
        Customers c;
        // Each flag is off only when the row names it; an empty name matches none of them and
        // leaves all three on.
        Consts::FuncAllow.modCust = withoutPermission != u"modCust"_s;
        Consts::FuncAllow.delCust = withoutPermission != u"delCust"_s;
        Consts::FuncAllow.addCust = withoutPermission != u"addCust"_s;
        // With a permission refused the selection does not matter.
        c.openListAndSelect(withoutPermission.isEmpty() ? -1 : 0);
        // Counted after the list has loaded, so that the comparison at the end sees only what the
        // click itself sent.
        const qsizetype sent = c.server.requests.size();
        // Any action other than edit, delete and add ends up at btnSelect, so a misspelt name in
        // the table would quietly test the details button.
        Button* button = action == u"edit"_s     ? c.list->btnEdit
                         : action == u"delete"_s ? c.list->btnDelete
                         : action == u"add"_s    ? c.list->btnAdd
                                                 : c.list->btnSelect;
        button->click();
        MessageDlgs& dialogs = c.dialogs();
        QCOMPARE(dialogs.TextMsg->text(), TextImporter::GetLangTextbyId(message));
        QVERIFY(dialogs.MessageDlg->shown());
        QVERIFY(!dialogs.BtnYes->shown());
        // Stops just before and just after the message should go. For 2 seconds that is 1.9, still
        // shown, and 2.1, gone; for 1.5 seconds it is 1.4 and 1.6.
        c.app.scheduler->advance(seconds - 0.1);
        QVERIFY(dialogs.MessageDlg->shown());
        c.app.scheduler->advance(0.2);
        QVERIFY(!dialogs.MessageDlg->shown());
        // Gives a request that starts late the chance to appear before the count is compared.
        TestApp::settle();
        QCOMPARE(c.server.requests.size(), sent);
        QVERIFY(!c.main->panelEditMember->shown());
        QVERIFY(!c.main->m_PnlCustomerDetail->shown());
        QVERIFY(c.main->panelCustomer->shown());
    }

    void deleteAsksWithTheNumber_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("reloaded");
        QTest::newRow("yes") << true << 200 << true;
        // Confirming is not enough for a reload: when the server fails, the list must keep its
        // three customers and the success message must not appear.
        QTest::newRow("yes, but the server fails") << true << 500 << false;
        QTest::newRow("no") << false << 200 << false;
    }
    void deleteAsksWithTheNumber() {
        QFETCH(bool, yes);
        QFETCH(int, status);
        QFETCH(bool, reloaded);
        Customers c;
        c.server.answer(u"deleteonecustomer"_s, QByteArray(R"({"status":"1"})"), status);
        c.openListAndSelect(0);
        c.list->btnDelete->click();
        MessageDlgs& dialogs = c.dialogs();
        // The number stands on a line of its own above the question, so the user sees which
        // customer is about to go.
        QCOMPARE(dialogs.TextMsg->text(), u"C001\r\n"_s + text("00063"));
        QVERIFY(dialogs.BtnYes->shown());
        // The current member is set as soon as the question is asked, before either button is
        // pressed.
        QCOMPARE(Consts::CurrentMember, u"C001"_s);
        // Changed after the first load and before the answer to the question, so a reload shows up
        // as one customer where there were three.
        c.server.answer(u"getallcustomer"_s, customerAnswer({customer(u"C002"_s, u"B"_s)}));
        (yes ? dialogs.BtnYes : dialogs.BtnOKNo)->click();
        TestApp::settle();
        QCOMPARE(c.server.count(u"deleteonecustomer"_s), yes ? 1 : 0);
        if (yes)
            QCOMPARE(c.server.requestsFor(u"deleteonecustomer"_s).first().fields,
                     (Fields{{u"number"_s, u"C001"_s},
                             {u"vendor"_s, u"TOLV"_s},
                             {u"api_token"_s, u"tok"_s}}));
        // Message 00072 reports the success and is expected exactly when the list is loaded again;
        // in the other two cases some other text stands there.
        QCOMPARE(dialogs.TextMsg->text() == text("00072"), reloaded);
        QCOMPARE(c.server.count(u"getallcustomer"_s), reloaded ? 2 : 1);
        QCOMPARE(c.list->ArRec.size(), reloaded ? 1 : 3);
    }

    void searchKinds_data() {
        QTest::addColumn<QString>("salesman");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("type");
        // The rows come from the program's own list of types, so a type added there is tested too.
        // The kinds list in the test below is indexed by the same number and must then grow in the
        // same order, or the index runs past its end.
        const QStringList types = ARDSMgr::searchTypes();
        for (int kind = 0; kind < types.size(); ++kind)
            QTest::addRow("ADMIN by %s", qPrintable(types[kind]))
                << u"ADMIN"_s << kind << u"customersearch"_s + types[kind] << types[kind];
        // For ADMIN the type is part of the command, as in customersearchname. A salesman's search
        // goes to customermatch80 and tells the type in the fields alone. Kind 1 is the name.
        QTest::newRow("S01 by name") << u"S01"_s << 1 << u"customermatch80"_s << u"name"_s;
    }
    // Each field of the search panel sends its own search; the answer replaces the list.
    void searchKinds() {
        QFETCH(QString, salesman);
        QFETCH(int, kind);
        QFETCH(QString, command);
        QFETCH(QString, type);
        Customers c(salesman);
        c.openListAndSelect(0);
        c.list->btnSearch->click();
        QVERIFY(c.main->PanelCustomerSearch->shown());
        QCOMPARE(Consts::wkProductType, ProductTypeCheck::CustomerSearch);
        PnlSearchCustomer& search = PnlSearchCustomer::Get();
        // In the order of ARDSMgr::searchTypes(), field and button paired.
        const QList<std::pair<InputField*, Button*>> kinds = {
            {search.m_InputSearchNo, search.m_BtnSearchNo},
            {search.m_InputSearchName, search.m_BtnSearchName},
            {search.m_InputSearchTel, search.m_BtnSearchTel},
            {search.m_InputSearchMobile, search.m_BtnSearchMobile},
            {search.m_InputSearchArea, search.m_BtnSearchArea},
            {search.m_InputSearchAttn, search.m_BtnSearchAttn}};
        c.server.answer(command, customerAnswer({customer(u"C009"_s, u"Found"_s)}));
        // The ampersand separates fields in an encoded form, so the text arrives whole only if it
        // was escaped on the way out.
        kinds[kind].first->edit(u"Lam & Co"_s);
        kinds[kind].second->click();
        const auto sent = c.server.requestsFor(command);
        QCOMPARE(sent.size(), 1);
        // The type is sent twice, as the value of searchtype and as the name of the field that
        // carries the text.
        QCOMPARE(sent.first().fields, (Fields{{u"fixsalemen"_s, salesman},
                                              {u"searchtype"_s, type},
                                              {type, u"Lam & Co"_s},
                                              {u"vendor"_s, u"TOLV"_s},
                                              {u"api_token"_s, u"tok"_s}}));
        QCOMPARE(c.list->wwwgettextstr, command);
        QVERIFY(!c.main->PanelCustomerSearch->shown());
        QCOMPARE(c.list->list()->count(), 1);
        QCOMPARE(drawnRow(0)->mTxtNo->text(), u"C009"_s);
        // Row 0 was selected before the search; that selection goes with the list it belonged to.
        QCOMPARE(c.list->GetMemberInfobySelectedRec(), nullptr);
    }

    void emptySearchSendsNothing() {
        Customers c;
        c.openListAndSelect(2);
        c.list->btnSearch->click();
        // Opening the list has already sent its request, so the count is taken here and must stay
        // the same through every attempt below.
        const qsizetype sent = c.server.requests.size();
        PnlSearchCustomer& search = PnlSearchCustomer::Get();
        for (Button* button :
             {search.m_BtnSearchNo, search.m_BtnSearchName, search.m_BtnSearchTel,
              search.m_BtnSearchMobile, search.m_BtnSearchArea, search.m_BtnSearchAttn})
            button->click();
        // Goes round the search panel and hands the list an empty text directly, so the check has
        // to hold in the list's own handler too.
        c.list->onbtnSearchClick(QString(), u"name"_s);
        TestApp::settle();
        QCOMPARE(c.server.requests.size(), sent);
        QVERIFY(c.main->PanelCustomerSearch->shown());
        QCOMPARE(c.list->list()->count(), 3);
        QCOMPARE(c.list->GetMemberInfobySelectedRec()->number, u"C003"_s);
    }

    void failedSearchKeepsTheList_data() {
        QTest::addColumn<bool>("online");
        QTest::newRow("offline") << false;
        QTest::newRow("server error") << true;
    }
    void failedSearchKeepsTheList() {
        QFETCH(bool, online);
        Customers c;
        c.openListAndSelect(1);
        c.list->btnSearch->click();
        // This answer matters to the online row only. Offline no request goes out, which is why
        // the count below is 0 and the message is 00054 instead of 00069.
        c.server.answer(u"customersearchtel"_s, QByteArray("oops"), 500);
        c.app.reachability->setOnline(online);
        PnlSearchCustomer::Get().m_InputSearchTel->edit(u"2345"_s);
        PnlSearchCustomer::Get().m_BtnSearchTel->click();
        QCOMPARE(c.dialogs().TextMsg->text(), text(online ? "00069" : "00054"));
        QCOMPARE(c.server.count(u"customersearchtel"_s), online ? 1 : 0);
        // Offline the panel stays open for another try.
        QCOMPARE(c.main->PanelCustomerSearch->shown(), !online);
        // The old list and its selection stay in both cases, so a failed search costs the user
        // nothing but the attempt.
        QCOMPARE(c.list->list()->count(), 3);
        QCOMPARE(c.list->GetMemberInfobySelectedRec()->number, u"C002"_s);
    }

    // The area picked goes to the form that asked for it, and only there.
    void areaPickFillsTheAskingForm() {
        Customers c;
        // The area that is only a blank is dropped, leaving two entries. Row 1 is therefore Sha
        // Tin, although it came third in the answer.
        c.server.answer(
            u"getcustomerarea"_s,
            QByteArray(R"({"customer":[{"area":"Kowloon"},{"area":" "},{"area":"Sha Tin"}]})"));
        SelectTypeDSMgr& picks = SelectTypeDSMgr::Get();
        // Waits until both areas are listed, then sends a press followed by a tap on the row and
        // expects the picker to close. The two seconds let timed actions finish before the next
        // pick begins.
        auto pick = [&](int row) {
            QVERIFY(c.main->PanelSelectType->shown());
            QVERIFY(TestApp::waitUntil([&] { return picks.list()->count() == 2; }));
            picks.list()->activate(row, u"press"_s);
            picks.list()->activate(row, u"tap:0:1"_s);
            QVERIFY(!c.main->PanelSelectType->shown());
            c.app.scheduler->advance(2);
        };
        PnlSearchCustomer& search = PnlSearchCustomer::Get();
        EditMemberMain& editor = EditMemberMain::Get();

        // The search panel asks first and the editor second. The second pick must reach the editor
        // while the search field keeps Sha Tin, which would fail if the picker wrote to both
        // forms.
        c.openListAndSelect();
        c.list->btnSearch->click();
        search.m_BtnListArea->click();
        QCOMPARE(picks.TxTitle->text(), text("00116"));
        pick(1);
        QCOMPARE(search.m_InputSearchArea->text(), u"Sha Tin"_s);
        search.btnExit->click();
        QVERIFY(!c.main->PanelCustomerSearch->shown());

        // Opening the editor for a new customer asks for the highest number at once, so the answer
        // has to be in place before the click.
        c.server.answer(u"getmaxcustomerno"_s, QByteArray("C003"));
        c.list->btnAdd->click();
        editor.btnArea->click();
        QCOMPARE(Consts::wkProductType, ProductTypeCheck::Customer);
        pick(0);
        QCOMPARE(editor.TxArea->text(), u"Kowloon"_s);
        QCOMPARE(search.m_InputSearchArea->text(), u"Sha Tin"_s);
        // The last request is the editor's. It carries no more than the vendor and the token, so
        // nothing typed in either form narrows the areas.
        QCOMPARE(c.server.requestsFor(u"getcustomerarea"_s).last().names(),
                 (QStringList{u"vendor"_s, u"api_token"_s}));
    }

    // Picking from the cart: the customer and a fresh header without discounts or charges; the
    // remark typed on the cart stays.
    void pickingForTheCartResetsDiscountsAndKeepsTheRemark() {
        Customers c;
        Consts::bill_no.SaleInvoiceNo = u"INV-0007"_s;
        Consts::SumofItemAmount = 120;
        // A reference to the live header, so the checks after the click see what the pick changed.
        // The header starts with another customer and with discounts and charges above zero, which
        // makes the reset visible.
        InvHeaderInfo& cart = c.main->CurHeaderData;
        cart.arno = u"C001"_s;
        cart.discount = 15;
        cart.discpct = 3;
        cart.addcharge = 5;
        cart.charpct = 2;
        cart.remark = u"Deliver Monday"_s;
        // The mode has to be set before the list is opened. It decides what a row's select button
        // does: here it takes the customer into the cart, in the normal list it opens the detail
        // panel.
        Consts::wkMode = WorkStatus::Wk_InvEntryCustomer;
        c.main->EntryCustomerClick();
        // Created before the click, because a spy records only signals sent after it exists.
        QSignalSpy cartOpened(c.main, &SolkMain::cartRequested);

        drawnRow(1)->mBtnSelect->click();
        const auto written = c.server.requestsFor(u"addinputdata"_s);
        QCOMPARE(written.size(), 1);
        QCOMPARE(written.first().value(u"linekey"_s), u"HD"_s);
        // Invoice number, customer number, name and address, with the address joined from the
        // address, street and postcode of the record.
        QCOMPARE(written.first().value(u"line1"_s),
                 u"INV-0007||C002||Bright Lamps||Unit 5, 8 Nathan Road, KLN"_s);
        // Discount amount, discount percentage, charge, charge percentage, amount due and remark.
        // With the four reductions and charges at 0 the amount is the plain item sum of 120.
        QCOMPARE(written.first().value(u"line2"_s), u"0||0||0||0||120||Deliver Monday"_s);
        QCOMPARE(written.first().value(u"currency"_s), u"HKD"_s);
        QCOMPARE(cart.discount, 0.0);
        QCOMPARE(cart.remark, u"Deliver Monday"_s);

        // The pick has to reach the stored settings, the header of the main screen, the
        // catalogue's phone label and the current member; one left behind would go on showing
        // C001.
        QCOMPARE(AppConfig::text(u"CurrentCustomer"_s), u"Bright Lamps"_s);
        QCOMPARE(AppConfig::text(u"CurrentTelNo"_s), u"2345 6789"_s);
        QCOMPARE(c.main->m_TxtCustomerName->text(), u"Bright Lamps"_s);
        QCOMPARE(INDSMgr::Get().LaTelNo->text(), u"2345 6789"_s);
        QCOMPARE(Consts::CurrentMember, u"C002"_s);
        QVERIFY(!c.main->panelCustomer->shown());
        QVERIFY(c.main->panelViewInvoice->shown());
        QCOMPARE(cartOpened.count(), 1);
        QVERIFY(!c.main->m_PnlCustomerDetail->shown());
    }

    void detailPanelShowsTheCustomerBesideTheCart_data() {
        QTest::addColumn<double>("cartDiscount");
        QTest::addColumn<QString>("discAmt");
        QTest::addColumn<QString>("discPct");
        // The customer has a discount of 2.5 % of their own. It is offered only while the cart has
        // no discount; with an amount of 15 in the cart the percentage stays 0, so the two never
        // add up.
        QTest::newRow("cart discount amount") << 15.0 << u"15"_s << u"0"_s;
        QTest::newRow("customer's own percentage offered") << 0.0 << u"0"_s << u"2.5"_s;
    }
    void detailPanelShowsTheCustomerBesideTheCart() {
        QFETCH(double, cartDiscount);
        QFETCH(QString, discAmt);
        QFETCH(QString, discPct);
        Customers c;
        PnlCustomerDetailScript& detail = PnlCustomerDetailScript::Get();
        // Standing in for the invoice store.
        connect(&detail, &PnlCustomerDetailScript::cartReadRequested, this, [&] {
            // The header is replaced as a whole, so fields not set here fall back to the defaults
            // of InvHeaderInfo instead of keeping values from an earlier cart.
            InvHeaderInfo read;
            read.invno = u"INV-0007"_s;
            read.arname = u"Acme Trading"_s;
            read.discount = cartDiscount;
            read.charpct = 4;
            read.invamt = 1234.5;
            read.remark = u"Rush"_s;
            c.main->CurHeaderData = read;
        });
        // The panel asks for the count by signal and gets it back through updateCarCount(), which
        // is also what brings up the cart picture checked at the end.
        connect(&detail, &PnlCustomerDetailScript::cartCountRequested, this,
                [&] { detail.updateCarCount(3); });
        c.openListAndSelect(1);
        c.list->btnSelect->click();

        QVERIFY(c.main->m_PnlCustomerDetail->shown());
        QVERIFY(!c.main->panelCustomer->shown());
        QCOMPARE(Consts::CurrentMember, u"C002"_s);
        QCOMPARE(detail.mCustName->text(), u"Bright Lamps"_s);
        // What is left of the credit: the limit of 500 less the balance of 120.
        QCOMPARE(detail.mCreditBal->text(), u"$380.00"_s);
        QCOMPARE(detail.mCreditTerm->text(), u"30 days"_s);
        // The customer's own percentage is shown whatever the cart holds; the discount the cart
        // would use stands in mDiscPct.
        QCOMPARE(detail.mMemDiscPct->text(), u"2.5"_s);
        QCOMPARE(detail.mDate->text(), u"5 / 3 / 2026"_s);
        QCOMPARE(detail.LaCurreny->text(), u"(HKD)Hong Kong Dollar"_s);
        QCOMPARE(detail.CurryImg->source(), u"qrc:/Countryimages/hk.svg"_s);
        // From here on the values come from the cart's header, so the name is Acme Trading
        // although the panel was opened for Bright Lamps.
        QCOMPARE(detail.mInvNo->text(), u"INV-0007"_s);
        QCOMPARE(detail.mCurCustName->text(), u"Acme Trading"_s);
        QCOMPARE(detail.mRemark->text(), u"Rush"_s);
        QCOMPARE(detail.mDiscAmt->text(), discAmt);
        QCOMPARE(detail.mDiscPct->text(), discPct);
        QCOMPARE(detail.mCharPct->text(), u"4"_s);
        QCOMPARE(detail.mSaleAmount->text(), u"$1,234.50"_s);
        QVERIFY(detail.mImgCar->shown());
        QCOMPARE(detail.mImgCar->caption(), u"3"_s);
    }

    void makingTheCustomerTheCartsCustomer() {
        Customers c;
        Consts::bill_no.SaleInvoiceNo = u"INV-0007"_s;
        Consts::SumofItemAmount = 200;
        c.openListAndSelect();
        // Without the cart's work mode the same select button opens the detail panel.
        drawnRow(0)->mBtnSelect->click();
        PnlCustomerDetailScript& detail = PnlCustomerDetailScript::Get();
        QVERIFY(c.main->m_PnlCustomerDetail->shown());
        // Nothing answers the request for the count in this test, so the cart picture stays
        // hidden.
        QVERIFY(!detail.mImgCar->shown());

        // An amount zeroes its percentage and the other way round; the step buttons count as
        // typing.
        detail.mDiscAmt->edit(u"12"_s);
        QCOMPARE(detail.mDiscPct->text(), u"0"_s);
        // The first step takes the percentage from 0 to 1 and clears the amount of 12; the four
        // steps below bring it to 5.
        detail.m_btnAddDiscPct->click();
        QCOMPARE(detail.mDiscAmt->text(), u"0"_s);
        for (int i = 0; i < 4; ++i)
            detail.m_btnAddDiscPct->click();
        QCOMPARE(detail.mDiscPct->text(), u"5"_s);
        detail.mAddCharge->edit(u"8"_s);
        // A percentage below zero neither clears the charge of 8 nor counts in the total. Both
        // values still go out in line2, and the amount there is 200 - 10 + 8 = 198.
        detail.mCharPct->edit(u"-1"_s);
        // Return moves on to the next field to fill in: from the discount percentage to the
        // charge, and from the charge percentage to the remark.
        detail.mDiscPct->pressReturn();
        QVERIFY(detail.mAddCharge->focused());
        detail.mCharPct->pressReturn();
        QVERIFY(detail.mRemark->focused());
        detail.mRemark->edit(u"Call first"_s);

        detail.mBtnChargeCust->click();
        const auto written = c.server.requestsFor(u"addinputdata"_s);
        QCOMPARE(written.size(), 1);
        QCOMPARE(written.first().value(u"line1"_s),
                 u"INV-0007||C001||Acme Trading||Unit 5, 8 Nathan Road, KLN"_s);
        // 200 less 5 % plus the charge of 8.
        QCOMPARE(written.first().value(u"line2"_s), u"0||5||8||-1||198||Call first"_s);
        QCOMPARE(AppConfig::text(u"CurrentCustomer"_s), u"Acme Trading"_s);
        QCOMPARE(AppConfig::text(u"CurrentTelNo"_s), u"2345 6789"_s);
        QCOMPARE(c.main->m_TxtCustomerName->text(), u"Acme Trading"_s);
        QCOMPARE(INDSMgr::Get().LaTelNo->text(), u"2345 6789"_s);
        QVERIFY(!c.main->m_PnlCustomerDetail->shown());
    }

    void newCustomerNumber_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("number");
        QTest::newRow("first customer") << QByteArray() << 200 << u"0000001"_s;
        // The line break is cut off, the digits at the end are raised by one and their width is
        // kept, so C0099 becomes C0100. An empty answer means there is no customer yet and starts
        // the numbering, while a failed request leaves the number empty.
        QTest::newRow("next") << QByteArray("C0099\n") << 200 << u"C0100"_s;
        QTest::newRow("failed request") << QByteArray("oops") << 500 << QString();
    }
    void newCustomerNumber() {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(QString, number);
        Customers c;
        c.server.answer(u"getmaxcustomerno"_s, answer, status);
        // The menu opens the editor directly, without going through the customer list.
        c.main->m_MenuMember->click();
        QVERIFY(c.main->panelEditMember->shown());
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_EditMemberInfo);
        QCOMPARE(c.server.requestsFor(u"getmaxcustomerno"_s).first().names(),
                 (QStringList{u"vendor"_s, u"api_token"_s}));
        QCOMPARE(Consts::CurrentMember, number);
        EditMemberMain& editor = EditMemberMain::Get();
        QCOMPARE(editor.MemberNo->text(), number);
        QVERIFY(editor.isActive->isOn());
        QCOMPARE(editor.TxDiscount->text(), u"0"_s);
        // No currency is chosen for a new customer, though the whole table is there to choose
        // from.
        QCOMPARE(editor.CurrencyDp->index(), -1);
        QCOMPARE(editor.CurrencyDp->options().size(), TextImporter::parseCurrencyVO().size());
        // The focus is checked after a frame has run, as it need not be there as soon as the panel
        // opens.
        c.app.scheduler->frame();
        QVERIFY(editor.TxArea->focused());
    }

    // A new customer: every field in order, empty numbers as 0 (also on screen), the active flag
    // and the currency picked.
    void savingSendsTheWholeRecord() {
        Customers c;
        // Changes the fixture's ADMIN before the list is opened, so the list loads with the
        // salesman's command and the record is saved with S01 as its fixsalemen.
        Consts::CurrentSaleNo = u"S01"_s;
        c.server.answer(u"getmaxcustomerno"_s, QByteArray("C0041"));
        c.server.answer(u"addcustomer"_s, QByteArray(R"({"status":"1"})"));
        c.openListAndSelect();
        c.list->btnAdd->click();
        EditMemberMain& editor = EditMemberMain::Get();
        // The discount and the balance are left empty and the credit limit is a single blank; all
        // three have to go out as 0. The ampersand and the percent sign check that typed text
        // survives the encoding.
        const QList<std::pair<InputField*, QString>> typed = {
            {editor.TxCompName, u"Lam & Co"_s}, {editor.TxArea, u"Kowloon"_s},
            {editor.TxAddress, u"Flat A"_s},    {editor.TxStreet, u"1 Main St"_s},
            {editor.TxPCode, u"999077"_s},      {editor.TxTel, u"2111 2222"_s},
            {editor.TxFax, u"2111 3333"_s},     {editor.TxEmail, u"lam@example.com"_s},
            {editor.TxUrl, u"lam.example"_s},   {editor.TxAttn, u"Ms Lam"_s},
            {editor.TxMobile, u"6000 1111"_s},  {editor.TxRemark, u"50% deposit"_s},
            {editor.TxDiscount, QString()},     {editor.TxCreditTerm, u"45"_s},
            {editor.TxCreditLimited, u" "_s},   {editor.TxBalance, QString()}};
        for (const auto& [field, value] : typed)
            field->edit(value);
        // A new customer starts as active, so one toggle switches the flag off and isactive goes
        // out as 0.
        editor.isActive->toggle();
        // Found by its caption, so the test does not depend on where the euro stands in the table.
        // A missing caption gives -1, which is ruled out before it is used as a choice.
        const int euro = static_cast<int>(editor.CurrencyDp->texts().indexOf(u"(EUR)Euro"_s));
        QVERIFY(euro >= 0);
        editor.CurrencyDp->choose(euro);
        QCOMPARE(editor.m_currency, u"EUR"_s);

        // Keeps the answer back, so the state between sending and answering can be looked at: Save
        // is off, which prevents a second copy of the record, and the empty numbers already read 0
        // on screen.
        c.server.hold(u"addcustomer"_s);
        editor.btnSave->click();
        QVERIFY(c.server.waitFor(u"addcustomer"_s));
        QCOMPARE(Consts::CurrentCustomerid, u"0000000"_s);
        QVERIFY(!editor.btnSave->enabled());
        for (InputField* number : {editor.TxDiscount, editor.TxCreditLimited, editor.TxBalance})
            QCOMPARE(number->text(), u"0"_s);
        // The number is one above the highest known, C0041. The record id of seven zeros goes with
        // a customer the server has not stored yet.
        QCOMPARE(c.server.requestsFor(u"addcustomer"_s).first().fields,
                 (Fields{{u"number"_s, u"C0042"_s},
                         {u"name"_s, u"Lam & Co"_s},
                         {u"area"_s, u"Kowloon"_s},
                         {u"address"_s, u"Flat A"_s},
                         {u"street"_s, u"1 Main St"_s},
                         {u"pcode"_s, u"999077"_s},
                         {u"tel1"_s, u"2111 2222"_s},
                         {u"fax"_s, u"2111 3333"_s},
                         {u"email"_s, u"lam@example.com"_s},
                         {u"URL"_s, u"lam.example"_s},
                         {u"attn"_s, u"Ms Lam"_s},
                         {u"currency"_s, u"EUR"_s},
                         {u"mobile"_s, u"6000 1111"_s},
                         {u"fixsalemen"_s, u"S01"_s},
                         {u"discount"_s, u"0"_s},
                         {u"creditterm"_s, u"45"_s},
                         {u"creditltd"_s, u"0"_s},
                         {u"balance"_s, u"0"_s},
                         {u"remark"_s, u"50% deposit"_s},
                         {u"vendor"_s, u"TOLV"_s},
                         {u"custid"_s, u"0000000"_s},
                         {u"api_token"_s, u"tok"_s},
                         {u"isactive"_s, u"0"_s},
                         {u"mode"_s, u"add"_s}}));
        QVERIFY(c.main->panelEditMember->shown());

        // The editor closes only once the answer has arrived, so the test has to wait here before
        // it looks at what a successful save leaves behind.
        c.server.release(u"addcustomer"_s);
        QVERIFY(TestApp::waitUntil([&] { return !c.main->panelEditMember->shown(); }));
        QCOMPARE(c.dialogs().TextMsg->text(), u"Upload Success !"_s);
        QVERIFY(c.dialogs().BtnOKNo->shown());
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_idle);
        QVERIFY(Consts::CurrentMember.isEmpty());
        // The list under the editor is loaded again.
        QCOMPARE(c.server.count(u"getallcustomer80"_s), 2);
    }

    void failedSaveKeepsTheEditorOpen() {
        Customers c;
        c.server.answer(u"getmaxcustomerno"_s, QByteArray("C0041"));
        c.server.answer(u"addcustomer"_s, QByteArray("oops"), 500);
        c.main->m_MenuMember->click();
        EditMemberMain& editor = EditMemberMain::Get();
        editor.TxCompName->edit(u"Lam & Co"_s);
        editor.btnSave->click();
        // Save is off while the request is under way, so its return shows that the failure has
        // been dealt with.
        QVERIFY(TestApp::waitUntil([&] { return editor.btnSave->enabled(); }));
        QCOMPARE(c.dialogs().TextMsg->text(), text("00069"));
        QVERIFY(c.main->panelEditMember->shown());
        QCOMPARE(editor.TxCompName->text(), u"Lam & Co"_s);
        // The number stays taken up by this editor, so another try saves under C0042 again.
        QCOMPARE(Consts::CurrentMember, u"C0042"_s);
        QCOMPARE(Consts::CurrentCustomerid, u"0000000"_s);
    }

    // Saving what was never loaded would blank the customer: Save waits for a load that works.
    void failedLoadKeepsSaveOffUntilRetried_data() {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("failure");
        // Both ways of opening the editor are paired with both kinds of failure, four rows in all.
        for (bool adding : {false, true}) {
            const char* what = adding ? "next number" : "customer";
            QTest::addRow("%s: connection dropped", what) << adding << u"drop"_s;
            QTest::addRow("%s: server error", what) << adding << u"500"_s;
        }
        // Stands for the customer alone: an empty answer to the request for the next number is no
        // failure but means the first customer.
        QTest::newRow("customer: not answered") << false << u"none"_s;
    }
    void failedLoadKeepsSaveOffUntilRetried() {
        QFETCH(bool, adding);
        QFETCH(QString, failure);
        Customers c;
        // A new customer needs the next number and an existing one needs its record. This is the
        // request that fails first and is repeated by Retry.
        const QString command = adding ? u"getmaxcustomerno"_s : u"getonecustomer"_s;
        if (failure == u"drop"_s)
            c.server.dropConnection(command);
        else if (failure == u"500"_s)
            c.server.answer(command, QByteArray("oops"), 500);
        else
            c.server.answer(command, customerAnswer({}));
        c.server.answer(u"addcustomer"_s, QByteArray(R"({"status":"1"})"));
        c.openListAndSelect(1);
        (adding ? c.list->btnAdd : c.list->btnEdit)->click();
        EditMemberMain& editor = EditMemberMain::Get();
        QVERIFY(c.main->panelEditMember->shown());
        QVERIFY(!editor.btnSave->enabled());
        QVERIFY(editor.m_TxtLoadFailed->shown());
        QCOMPARE(editor.m_TxtLoadFailed->text(), text(adding ? "00647" : "00640"));
        QVERIFY(editor.btnRetry->shown());
        editor.TxCompName->edit(u"Typed meanwhile"_s);
        // Calls the handler directly, past the button that is switched off, so the handler has to
        // refuse by itself.
        editor.onSaveClick();
        TestApp::settle();
        QCOMPARE(c.server.count(u"addcustomer"_s), 0);

        c.server.answer(command, adding ? QByteArray("C0041")
                                        : customerAnswer({customer(u"C002"_s, u"Bright Lamps"_s)}));
        // Retry is measured against this count, so exactly one more request is expected, however
        // many the opening took.
        const int asked = c.server.count(command);
        editor.btnRetry->click();
        QCOMPARE(c.server.count(command), asked + 1);
        QVERIFY(editor.btnSave->enabled());
        QVERIFY(!editor.m_TxtLoadFailed->shown());
        QVERIFY(!editor.btnRetry->shown());
        QCOMPARE(editor.MemberNo->text(), adding ? u"C0042"_s : u"C002"_s);
        // A new customer keeps what was typed; a loaded one shows what the server holds.
        QCOMPARE(editor.TxCompName->text(), adding ? u"Typed meanwhile"_s : u"Bright Lamps"_s);
        // After the retry the save has to take its number and name from what the editor shows, and
        // its mode from how the editor was opened.
        editor.btnSave->click();
        QVERIFY(c.server.waitFor(u"addcustomer"_s));
        const auto saved = c.server.requestsFor(u"addcustomer"_s).first();
        QCOMPARE(saved.value(u"number"_s), editor.MemberNo->text());
        QCOMPARE(saved.value(u"name"_s), editor.TxCompName->text());
        QCOMPARE(saved.value(u"mode"_s), adding ? u"add"_s : u"modify"_s);
    }

    // A save the server refuses is reported as refused, and the editor keeps what was typed.
    void refusedSaveKeepsTheEditorAndWhatWasTyped_data() {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // The same status of 0 has two meanings: for a change the server refused it, for a new
        // customer the number is already in use. An answer that is no JSON and a status of 400
        // have messages of their own.
        QTest::newRow("change refused")
            << false << QByteArray(R"({"status":"0"})") << 200 << text("00643");
        QTest::newRow("number taken meanwhile")
            << true << QByteArray(R"({"status":"0"})") << 200 << text("00642");
        QTest::newRow("unreadable answer") << true << QByteArray("done") << 200 << text("00648");
        QTest::newRow("input refused")
            << true << QByteArray("discount is not a number") << 400 << text("00646");
    }
    void refusedSaveKeepsTheEditorAndWhatWasTyped() {
        QFETCH(bool, adding);
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(QString, message);
        Customers c(u"S01"_s);
        // Both loads are answered, so one test body can open the editor for a new customer as well
        // as for an existing one.
        c.server.answer(u"getmaxcustomerno"_s, QByteArray("C0041"));
        c.server.answer(u"getonecustomer"_s,
                        customerAnswer({customer(u"C002"_s, u"Bright Lamps"_s)}));
        c.server.answer(u"addcustomer"_s, answer, status);
        c.openListAndSelect(1);
        (adding ? c.list->btnAdd : c.list->btnEdit)->click();
        EditMemberMain& editor = EditMemberMain::Get();
        // Kept from before the save, since a refused new customer gets another number and the
        // message has to name the old one.
        const QString number = editor.MemberNo->text();
        editor.TxCompName->edit(u"Lam & Co"_s);
        editor.TxRemark->edit(u"Typed"_s);
        // The next free number after the refusal.
        c.server.answer(u"getmaxcustomerno"_s, QByteArray("C0050"));
        editor.btnSave->click();
        QVERIFY(TestApp::waitUntil([&] { return editor.btnSave->enabled(); }));
        // The message is copied first because replace() changes the string it is called on. A text
        // without {0} stays as it is, so one check serves all the rows.
        QCOMPARE(c.dialogs().TextMsg->text(), QString(message).replace(u"{0}"_s, number));
        QVERIFY(c.dialogs().MessageDlg->shown());
        QVERIFY(c.main->panelEditMember->shown());
        QCOMPARE(editor.TxCompName->text(), u"Lam & Co"_s);
        QCOMPARE(editor.TxRemark->text(), u"Typed"_s);
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_EditMemberInfo);
        // The number changes only for a new customer whose save was answered with a status; "done"
        // and the plain text of the 400 do not contain that word. The next free number is then one
        // above C0050, hence C0051.
        const bool renumbered = adding && answer.contains("status");
        QCOMPARE(editor.MemberNo->text(), renumbered ? u"C0051"_s : number);
        QCOMPARE(Consts::CurrentMember, editor.MemberNo->text());
        // The one load from opening the list: a refused save must not load it again.
        QCOMPARE(c.server.count(u"getallcustomer80"_s), 1);
    }

    void numberFieldsAreReadAsTheScreenInvites_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("message");
        // The order must match the lists of fields and of request names in the test below, which
        // are indexed by these values. They are cast to int because the column is declared as int.
        enum { Discount, CreditTerm, CreditLimit, Balance };
        const QString number = text("00644");
        const QString days = text("00645");
        QTest::newRow("blanks around") << int(Discount) << u" 5 "_s << u"5"_s << QString();
        QTest::newRow("percent sign") << int(Discount) << u"5%"_s << u"5"_s << QString();
        QTest::newRow("percent after a blank")
            << int(Discount) << u"12.5 %"_s << u"12.5"_s << QString();
        QTest::newRow("thousands") << int(CreditLimit) << u"1,000"_s << u"1000"_s << QString();
        // Blanks and separators go, the sign stays, and the cents lose their closing zero:
        // -1,234,567.50 is sent as -1234567.5.
        QTest::newRow("thousands with cents")
            << int(Balance) << u" -1,234,567.50"_s << u"-1234567.5"_s << QString();
        QTest::newRow("whole days") << int(CreditTerm) << u" 30 "_s << u"30"_s << QString();
        // Days must be whole, but the way of writing them is free: 30.0 counts as 30, while 30.5
        // is refused with the message for days.
        QTest::newRow("days written with a point")
            << int(CreditTerm) << u"30.0"_s << u"30"_s << QString();
        QTest::newRow("part of a day") << int(CreditTerm) << u"30.5"_s << QString() << days;
        // The separators are placed correctly here; it is the size that is refused.
        QTest::newRow("too many days")
            << int(CreditTerm) << u"1,000,000,000"_s << QString() << days;
        // The percent sign is accepted for the discount and refused for an amount, where 5% would
        // have no clear meaning.
        QTest::newRow("percent on an amount") << int(CreditLimit) << u"5%"_s << QString() << number;
        QTest::newRow("misplaced separator") << int(Balance) << u"1,00"_s << QString() << number;
        QTest::newRow("exponent") << int(CreditLimit) << u"1e5"_s << QString() << number;
        QTest::newRow("a percent sign alone") << int(Discount) << u"%"_s << QString() << number;
        QTest::newRow("words") << int(Discount) << u"ten"_s << QString() << number;
    }
    // Accepted forms go out as plain numbers (and show so); anything else names its field and
    // sends nothing.
    void numberFieldsAreReadAsTheScreenInvites() {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QFETCH(QString, message);
        Customers c;
        c.server.answer(u"getmaxcustomerno"_s, QByteArray("C0041"));
        c.server.answer(u"addcustomer"_s, QByteArray(R"({"status":"1"})"));
        c.main->m_MenuMember->click();
        EditMemberMain& editor = EditMemberMain::Get();
        const QList<std::pair<InputField*, Label*>> fields = {
            {editor.TxDiscount, editor.m_LaDiscount},
            {editor.TxCreditTerm, editor.m_LaCreditTerm},
            {editor.TxCreditLimited, editor.m_LaCreditLimited},
            {editor.TxBalance, editor.m_LaBalance}};
        const auto [input, caption] = fields.at(field);
        input->edit(typed);
        // Takes the focus away before saving, so finding it on this field afterwards proves that
        // the refusal put it there.
        input->setFocused(false);
        editor.btnSave->click();
        // An empty message marks the rows that are accepted. They end here, after checking the
        // value sent and the same value on screen.
        if (message.isEmpty()) {
            QVERIFY(c.server.waitFor(u"addcustomer"_s));
            const QString name =
                QStringList{u"discount"_s, u"creditterm"_s, u"creditltd"_s, u"balance"_s}.at(field);
            QCOMPARE(c.server.requestsFor(u"addcustomer"_s).first().value(name), sent);
            QCOMPARE(input->text(), sent);
            return;
        }
        TestApp::settle();
        QCOMPARE(c.server.count(u"addcustomer"_s), 0);
        // An empty caption would fill both sides of the next comparison alike and let a message
        // that names no field pass.
        QVERIFY(!caption->text().isEmpty());
        QCOMPARE(c.dialogs().TextMsg->text(), QString(message).replace(u"{0}"_s, caption->text()));
        QVERIFY(c.dialogs().MessageDlg->shown());
        // A refused entry stays exactly as typed, so the user can correct it instead of starting
        // over.
        QCOMPARE(input->text(), typed);
        QVERIFY(input->focused());
        QVERIFY(c.main->panelEditMember->shown());
        QVERIFY(editor.btnSave->enabled());
    }

    // A customer added or changed from the cart's customer list: back in that list, still
    // picking for the cart, with the saved customer there to pick.
    void savingFromTheCartsCustomerListReturnsToIt_data() {
        QTest::addColumn<bool>("adding");
        QTest::newRow("new customer") << true;
        QTest::newRow("changed customer") << false;
    }
    void savingFromTheCartsCustomerListReturnsToIt() {
        QFETCH(bool, adding);
        Customers c;
        Consts::bill_no.SaleInvoiceNo = u"INV-0007"_s;
        // The highest number is C003, so the new customer is saved as C004.
        c.server.answer(u"getmaxcustomerno"_s, QByteArray("C003"));
        c.server.answer(u"getonecustomer"_s,
                        customerAnswer({customer(u"C002"_s, u"Bright Lamps"_s)}));
        c.server.answer(u"addcustomer"_s, QByteArray(R"({"status":"1"})"));
        // The cart hides the catalogue and opens the list to pick its customer.
        c.main->panelStock->hide();
        // Set before the list opens, as the cart would do; the mode has to survive the detour
        // through the editor.
        Consts::wkMode = WorkStatus::Wk_InvEntryCustomer;
        c.main->EntryCustomerClick();
        if (!adding)
            drawnRow(1)->m_ToggleBtn->toggle();
        (adding ? c.list->btnAdd : c.list->btnEdit)->click();
        EditMemberMain& editor = EditMemberMain::Get();
        QVERIFY(c.main->panelEditMember->shown());
        editor.TxCompName->edit(u"Dragon Mart"_s);
        const QString number = adding ? u"C004"_s : u"C002"_s;
        // The same record serves both rows: under the new number or, for the change, under C002
        // with a new name.
        QJsonObject saved = customer(number, u"Dragon Mart"_s);
        // Set before saving, since the list is loaded again after it. A new customer comes last,
        // in row 3, and a changed one keeps its place in row 1, which is where the test picks it
        // below.
        c.server.answer(u"getallcustomer"_s,
                        adding ? customerAnswer({customer(u"C001"_s, u"Acme Trading"_s),
                                                 customer(u"C002"_s, u"Bright Lamps"_s),
                                                 customer(u"C003"_s, u"Cheung Kee"_s), saved})
                               : customerAnswer({customer(u"C001"_s, u"Acme Trading"_s), saved,
                                                 customer(u"C003"_s, u"Cheung Kee"_s)}));
        editor.btnSave->click();
        QVERIFY(TestApp::waitUntil([&] { return !c.main->panelEditMember->shown(); }));

        // A save from the normal list ends in Wk_idle. Here the cart's mode must come back, or the
        // select button would open the detail panel instead of the cart.
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_InvEntryCustomer);
        QVERIFY(c.main->panelCustomer->shown());
        QVERIFY(!c.main->panelStock->shown());
        const int row = adding ? 3 : 1;
        QCOMPARE(drawnRow(row)->mTxtName->text(), u"Dragon Mart"_s);
        // Closes the message about the save before the customer is picked.
        c.dialogs().BtnOKNo->click();
        QSignalSpy cartOpened(c.main, &SolkMain::cartRequested);
        drawnRow(row)->mBtnSelect->click();
        const auto written = c.server.requestsFor(u"addinputdata"_s);
        QCOMPARE(written.size(), 1);
        // Only the start of the line is compared: the invoice, the number and the new name show
        // that the saved customer was taken.
        QVERIFY(written.first()
                    .value(u"line1"_s)
                    .startsWith(u"INV-0007||"_s + number + u"||Dragon Mart||"_s));
        QCOMPARE(cartOpened.count(), 1);
        QVERIFY(c.main->panelViewInvoice->shown());
        QVERIFY(!c.main->panelCustomer->shown());
    }

    // Editing loads the customer by number and record id; its id goes with the save only.
    void editingLoadsTheSelectedCustomer() {
        Customers c;
        QJsonObject answered = customer(u"C002"_s, u"Bright Lamps"_s);
        // Large enough to show a wrong format: the field must read 1500000, without separators and
        // not in the short form 1.5e+06.
        answered[u"creditltd"_s] = 1500000;
        c.server.answer(u"getonecustomer"_s, customerAnswer({answered}));
        c.server.answer(u"addcustomer"_s, QByteArray(R"({"status":"1"})"));
        c.openListAndSelect(1);
        c.list->btnEdit->click();
        QVERIFY(c.main->panelEditMember->shown());
        QCOMPARE(c.server.requestsFor(u"getonecustomer"_s).first().fields,
                 (Fields{{u"number"_s, u"C002"_s},
                         {u"custid"_s, u"ID-C002"_s},
                         {u"vendor"_s, u"TOLV"_s},
                         {u"api_token"_s, u"tok"_s}}));
        // The record id is kept in the editor's MemberRec, while the shared id stays at its zeros
        // both after loading and after saving.
        QCOMPARE(Consts::CurrentCustomerid, u"0000000"_s);
        EditMemberMain& editor = EditMemberMain::Get();
        QCOMPARE(editor.MemberNo->text(), u"C002"_s);
        QCOMPARE(editor.TxCompName->text(), u"Bright Lamps"_s);
        QCOMPARE(editor.TxEmail->text(), u"buy@example.com"_s);
        QCOMPARE(editor.TxDiscount->text(), u"2.5"_s);
        QCOMPARE(editor.TxCreditLimited->text(), u"1500000"_s);
        QCOMPARE(editor.CurrencyDp->currentText(), u"(HKD)Hong Kong Dollar"_s);
        // The picture is looked up at the chosen index, which shows that the captions and the
        // pictures of the box run in the same order.
        QCOMPARE(editor.CurrencyDp->pictures().at(editor.CurrencyDp->index()),
                 u"Countryimages/hk.svg"_s);
        QCOMPARE(editor.MemberRec.custid, u"ID-C002"_s);

        // Saved without a change, so the id, currency and active flag must be the loaded ones and
        // not the defaults of a new customer.
        editor.btnSave->click();
        QVERIFY(c.server.waitFor(u"addcustomer"_s));
        const auto saved = c.server.requestsFor(u"addcustomer"_s).first();
        QCOMPARE(saved.value(u"custid"_s), u"ID-C002"_s);
        QCOMPARE(saved.value(u"currency"_s), u"HKD"_s);
        QCOMPARE(saved.value(u"isactive"_s), u"1"_s);
        QCOMPARE(Consts::CurrentCustomerid, u"0000000"_s);
    }

    void noCustomerAnsweredShowsEmptyFields_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::newRow("no customer") << customerAnswer({}) << 200;
        QTest::newRow("another customer")
            << customerAnswer({customer(u"C777"_s, u"Other"_s)}) << 200;
        QTest::newRow("failed request") << QByteArray("oops") << 500;
    }
    void noCustomerAnsweredShowsEmptyFields() {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        Customers c;
        // The first round fills the editor with a customer that loads properly, so that anything
        // left over from it would show in the second round.
        c.server.answer(u"getonecustomer"_s, customerAnswer({customer(u"C001"_s, u"Acme"_s)}));
        c.openListAndSelect(0);
        c.list->btnEdit->click();
        EditMemberMain& editor = EditMemberMain::Get();
        QCOMPARE(editor.TxCompName->text(), u"Acme"_s);
        editor.btnCancel->click();
        QVERIFY(!c.main->panelEditMember->shown());

        c.server.answer(u"getonecustomer"_s, answer, status);
        // The list is loaded again, which clears the selection of row 0, and C003 is chosen.
        c.openListAndSelect(2);
        c.list->btnEdit->click();
        QVERIFY(c.main->panelEditMember->shown());
        // The number shown is the one asked for, even when the answer holds another customer or
        // none.
        QCOMPARE(editor.MemberNo->text(), u"C003"_s);
        // An answer for C777 still has its name shown, unlike the empty and the failed answers,
        // which leave the fields blank.
        const bool other = status == 200 && answer.contains("C777");
        QCOMPARE(editor.TxCompName->text(), other ? u"Other"_s : QString());
        if (!other) {
            for (InputField* field : {editor.TxArea, editor.TxTel, editor.TxEmail, editor.TxRemark})
                QVERIFY(field->text().isEmpty());
            // Number fields show 0 instead of staying blank, and no currency is chosen.
            QCOMPARE(editor.TxCreditLimited->text(), u"0"_s);
            QCOMPARE(editor.CurrencyDp->index(), -1);
        }
        // Only the customer asked for becomes the one saved.
        QVERIFY(editor.MemberRec.custid.isEmpty());
    }

    void currencyChoiceList() {
        const CurrencyChoice euro = SetupCurrency(u"EUR"_s);
        const QList<SysCurry> table = TextImporter::parseCurrencyVO();
        // The choice offers one option per entry of the currency table, in the table's order, and
        // its index points at the code asked for.
        QCOMPARE(euro.options.size(), table.size());
        QCOMPARE(euro.options.at(euro.index).text, u"(EUR)Euro"_s);
        QCOMPARE(euro.options.at(euro.index).picture, u"Countryimages/eu.svg"_s);
        QCOMPARE(euro.options.first().text,
                 u"("_s + table.first().code + u")"_s + table.first().name);
        const CurrencyChoice unknown = SetupCurrency(u"XYZ"_s);
        // An unknown code chooses nothing instead of falling back to some currency, but the user
        // still gets the full list.
        QCOMPARE(unknown.index, -1);
        QCOMPARE(unknown.options.size(), table.size());
        // The code is read from between the brackets, so a bare code without them gives an empty
        // result.
        QCOMPARE(currencyCodeOfCaption(u"(EUR)Euro"_s), u"EUR"_s);
        QVERIFY(currencyCodeOfCaption(u"EUR"_s).isEmpty());
    }
};

QTEST_MAIN(CustomersTest)
#include "tst_customers.moc"
