/*
 * Drives the main screen through its buttons and slots, then checks which panels are shown, what
 * the shared Consts state holds and which requests reached the scripted server. Tests that only
 * need the screen fake the sign-in with signedIn(), while those about adding items or changing
 * salesman build an Ordering, which signs in for real. Many data tables carry a Step, a function
 * run on the main screen, so one test body can follow several routes to the same result. SolkMain,
 * Consts and the managers are reached as globals, so a test starts its TestApp before it touches
 * the screen.
 */
#include "SignInFixture.h"
#include "catalogue/BandBtnDSMgr.h"
#include "catalogue/INDSMgr.h"
#include "catalogue/INScrollFamily.h"
#include "catalogue/PnlSearchStock.h"
#include "catalogue/PnlStockDetailScript.h"
#include "core/AppConfig.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "core/SaleDSMgr.h"
#include "core/SolkMain.h"
#include "customers/ARDSMgr.h"
#include "customers/ARScroll.h"
#include "customers/PnlSearchCustomer.h"
#include "i18n/TextImporter.h"
#include "invoices/InvDSMgr.h"
#include "invoices/InvEntryManager.h"
#include "invoices/InvoiceFunctionScript.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

using Step = std::function<void(SolkMain&)>;
// Test data columns store their values by metatype, which is what lets addColumn and QFETCH carry
// a std::function.
Q_DECLARE_METATYPE(Step)

namespace {
// Expected messages are looked up by id, so the comparisons do not depend on the wording of the
// texts.
QString text(const char* id) {
    return TextImporter::GetLangTextbyId(QString::fromLatin1(id));
}
MessageDlgs& dialogs() {
    return MessageDlgs::instance();
}

// The main screen as it is after a sign-in, without a server.
SolkMain& signedIn() {
    // Sets by hand only the panels, the header buttons and the login flag. No login request is
    // made, so a test that needs a permission sets it in Consts::FuncAllow itself. The application
    // must have been started before.
    SolkMain& main = SolkMain::Get();
    main.panelLogin->hide();
    main.panelStock->show();
    main.EnableHeaderButton(true);
    Consts::isLogined = true;
    return main;
}

// S01 signed in over a server that takes cart lines and invoice lines: two items in the
// catalogue, an empty cart and one open invoice, number 5, in the list.
struct Ordering {
    // The server is declared before the app because the app is built with its address; members are
    // also destroyed in reverse order, so the server outlives the app.
    ScriptedServer server;
    TestApp app{&server};

    Ordering() {
        server.answer(u"getallstock"_s, uR"({"stock":[{"partno":"A1","image":"A1.JPG","price":10},
                                    {"partno":"A2","image":"A2.JPG","price":4}]})"_s);
        // Both commands for adding a line succeed alike. Tests tell the cart (addinputdata) from
        // an invoice (custaddnewinvdetail) by which of the two was requested.
        for (const char* command : {"addinputdata", "custaddnewinvdetail"})
            server.answer(QString::fromLatin1(command), uR"({"status":"1"})"_s);
        server.answer(u"inputdatacount"_s, u"0:0"_s);
        server.answer(u"inputdataapp"_s, uR"({"inputdata":[]})"_s);
        server.answer(u"invoicecount"_s, uR"({"result":[{"count":2,"amount":20}]})"_s);
        server.answer(u"invheaderapp"_s,
                      uR"({"invoiceheader":[{"invno":"5","arname":"Lee","customerid":"C5",
                                              "isExpand":"0"}]})"_s);
        server.answer(u"invdetail"_s, uR"({"invoicedetail":[]})"_s);
        // The start and the sign-in come last, so that the requests they cause find their answers
        // already scripted.
        app.start();
        signIn(u"S01"_s);
    }

    void signIn(const QString& salesman) {
        // The vendor is scripted anew for each salesman, because the login answer carries the
        // salesman's number and token. With the answers of S01 left in place, a sign-in as S02
        // would be answered as S01. By default a failed QVERIFY leaves only this helper: the test
        // is marked as failed, but its body runs on.
        scriptVendor(server, salesman);
        typeLogin(u"TOLV"_s, salesman, u"pw"_s);
        MainProgram::Get().btnLogin->click();
        QVERIFY(Consts::isLogined);
        QVERIFY(SolkMain::Get().panelStock->shown());
    }

    // The "+" of invoice 5 in the list of open invoices.
    void addToInvoice() {
        SolkMain::Get().onbtnInvoiceClick();
        // Row 0 is the only invoice scripted. The action sets two things that belong together: the
        // work mode says that items go to an invoice, and CurModifyBillno says to which one.
        InvoiceFunctionScript::Get().mLoopListView->activate(0, u"add"_s);
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_InvInvoiceAddItem);
        QCOMPARE(Consts::CurModifyBillno, u"5"_s);
    }
    void addToCart() {
        SolkMain::Get().onbtnCartClick();
        InvEntryManager::Get().mbtnAddItem->click();
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_InvEntryAddItem);
    }

    // "Add to order" in the detail of the catalogue's first item.
    void addToOrder() {
        // Items count from 1 here, unlike the list rows, which are activated from 0. The same 1
        // therefore still fits after a filter has left a single item.
        INScrollListPic::Get().onbtnSelectClick(1);
        PnlStockDetailScript& detail = PnlStockDetailScript::Get();
        // The detail loads asynchronously, so the button is clicked only once loading() has turned
        // false.
        QVERIFY(TestApp::waitUntil([&detail] { return !detail.loading(); }));
        detail.mBtnAddtoCar->click();
    }
};

Panel* panelNamed(SolkMain& main, const QString& name) {
    // The panel is looked up as a Qt property, so the names in the data tables must match the
    // properties of SolkMain exactly. An unknown name gives an invalid QVariant and with it a null
    // pointer, which the callers would dereference.
    return main.property(name.toLatin1().constData()).value<Panel*>();
}
} // namespace

class MainScreenTest : public QObject {
    Q_OBJECT
private slots:
    void createdWithTodayAndDisabledHeader() {
        TestApp app;
        // The clock is set before the start because the date label and Consts::SystemDate are
        // filled from it then. The label puts the day first and pads nothing: 5 March 2026 reads
        // "5 / 3 / 2026".
        app.scheduler->setStart(QDateTime(QDate(2026, 3, 5), QTime(8, 0)));
        app.start();
        SolkMain& main = SolkMain::Get();
        QCOMPARE(main.m_TxtDate->text(), u"5 / 3 / 2026"_s);
        QCOMPARE(Consts::SystemDate.date(), QDate(2026, 3, 5));
        for (Button* button : {main.m_Menu, main.m_SearchStock, main.m_SearchCustomer,
                               main.m_ShowInvoice, main.m_ShowCart})
            QVERIFY(!button->enabled());
        QVERIFY(!main.m_MenuSetup->shown());
        // Opening the catalogue enables the header.
        main.onbtnStockClick();
        QVERIFY(main.m_Menu->enabled() && main.m_ShowCart->enabled());
    }

    void refusedPermissionKeepsTheMenuOpen() {
        TestApp app;
        app.start();
        SolkMain& main = signedIn();
        main.onbtnMenuClick();
        QVERIFY(main.panelPopupMenu->shown());
        // The permission to add customers has not been granted yet, so the click must end at the
        // message: the menu stays open, the editor stays closed and the work mode stays idle.
        main.m_MenuMember->click();
        QCOMPARE(dialogs().TextMsg->text(), text("00163"));
        QVERIFY(dialogs().MessageDlg->shown());
        QVERIFY(main.panelPopupMenu->shown());
        QVERIFY(!main.panelEditMember->shown());
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_idle);
        // The message closes by itself after a delay. Advancing the test's scheduler gets past
        // that delay without really waiting.
        app.scheduler->advance(2.05);
        QVERIFY(!dialogs().MessageDlg->shown());

        Consts::FuncAllow.addCust = true;
        // Leftovers of an earlier customer are planted here to prove that opening the editor
        // clears the member and sets the customer id back to zeros.
        Consts::CurrentMember = u"C001"_s;
        Consts::CurrentCustomerid = u"1234567"_s;
        main.m_MenuMember->click();
        QVERIFY(!main.panelPopupMenu->shown());
        QVERIFY(main.panelEditMember->shown());
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_EditMemberInfo);
        QVERIFY(Consts::CurrentMember.isEmpty());
        QCOMPARE(Consts::CurrentCustomerid, u"0000000"_s);
    }

    void gatedEditorsNeedTheNetworkToo() {
        TestApp app;
        app.start();
        SolkMain& main = signedIn();
        Consts::FuncAllow.chgBand = true;
        // The permission is granted and only the network is missing. Unlike a refused permission,
        // this closes the menu, and it shows a different message. Once online, the same button
        // opens the editor although its menu is already closed.
        app.reachability->setOnline(false);
        main.onbtnMenuClick();
        main.m_MenuStockBand->click();
        QVERIFY(!main.panelPopupMenu->shown());
        QVERIFY(!main.panelSetBand->shown());
        QCOMPARE(dialogs().TextMsg->text(), text("00054"));
        app.reachability->setOnline(true);
        main.m_MenuStockBand->click();
        QVERIFY(main.panelSetBand->shown());
    }

    void menuEntriesOpenTheirPanels() {
        TestApp app;
        app.start();
        SolkMain& main = signedIn();
        QList<InvoiceViewState> lists;
        // Connected before the first click, so the list records each requested state in order. The
        // comparison at the end then catches a wrong state as well as a missing or doubled
        // request.
        QObject::connect(&main, &SolkMain::invoiceListRequested,
                         [&](InvoiceViewState state) { lists.append(state); });
        main.m_MenuSettledInvoice->click();
        QVERIFY(main.panelWorkInvoice->shown());
        QVERIFY(!main.panelStock->shown());
        // Going back to the catalogue after each entry gives the next one the same starting
        // screen.
        main.onEscapeKey();
        QVERIFY(!main.panelWorkInvoice->shown());
        QVERIFY(main.panelStock->shown());
        main.m_MenuUnDelInvoice->click();
        main.onEscapeKey();
        main.m_MenuCustInvoice->click();
        main.onEscapeKey();
        main.m_ShowInvoice->click();
        QCOMPARE(lists,
                 (QList<InvoiceViewState>{InvoiceViewState::Settled, InvoiceViewState::Deleted,
                                          InvoiceViewState::Customer, InvoiceViewState::Normal}));
        main.onEscapeKey();

        // A customer pick that was never finished is left behind on purpose. The cart button has
        // to reset the mode to idle, since the customer list uses it to decide where closing
        // returns to.
        Consts::wkMode = WorkStatus::Wk_InvEntryCustomer;
        main.m_ShowCart->click();
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_idle);
        QVERIFY(main.panelViewInvoice->shown());
    }

    // One step of the back key per press, in the order of the panels.
    void escapeClosesOnePanelAtATime() {
        ScriptedServer server;
        server.answer(u"producttypename"_s,
                      uR"({"producttype":[{"GroupID":1,"GroupName":"Pots"}]})"_s);
        TestApp app(&server);
        app.start();
        SolkMain& main = signedIn();
        // Two layers are opened at once: the item detail, and the type search, which takes the
        // place of PnlMainSearch. The first press may close only the detail, the second swaps the
        // type search back for the main search, and the third closes the page panel.
        main.OpenStockDetailPnl();
        main.onTypeSearchClick();
        QVERIFY(!main.PnlMainSearch->shown());
        main.onEscapeKey();
        QVERIFY(!main.m_PnlStockDetail->shown());
        QVERIFY(main.PnlHotTypeSearch->shown());
        QVERIFY(!dialogs().MessageDlg->shown()); // only the detail closed in that step
        main.onEscapeKey();
        QVERIFY(!main.PnlHotTypeSearch->shown());
        QVERIFY(main.PnlMainSearch->shown());
        QVERIFY(main.m_PageControlPnl->shown());
        main.onEscapeKey();
        QVERIFY(!main.m_PageControlPnl->shown());
        main.onbtnMenuClick();
        main.onEscapeKey();
        QVERIFY(!main.b_MenuIsDown);
        QVERIFY(!dialogs().MessageDlg->shown());
        main.onbtnAboutClick();
        main.onEscapeKey();
        QVERIFY(!main.PanelAbout->shown());
        // Nothing left open over the catalogue: the catalogue asks whether to quit.
        main.onEscapeKey();
        QCOMPARE(dialogs().TextMsg->text(), text("00089"));
        QVERIFY(dialogs().BtnYes->shown());
        // Answering no must not end the application. The question is then raised a second time and
        // answered with yes, which must give exactly one end request.
        dialogs().BtnOKNo->click();
        QCOMPARE(app.endRequests, 0);
        main.onEscapeKey();
        dialogs().BtnYes->click();
        QCOMPARE(app.endRequests, 1);
    }

    void escapeOverTheCartAndOnTheLoginScreen() {
        ScriptedServer server;
        server.answer(u"inputdataapp"_s, uR"({"inputdata":[]})"_s);
        server.answer(u"inputdatacount"_s, u"0:0"_s);
        TestApp app(&server);
        app.start();
        SolkMain& main = signedIn();
        main.onbtnCartClick();
        // Both panels are shown by hand, so that three layers lie over the catalogue. The presses
        // must take them in this order: footer, detail, then the cart itself.
        main.m_PnlInvEditFooter->show();
        main.m_PnlInvEditDetail->show();
        main.onEscapeKey();
        QVERIFY(!main.m_PnlInvEditFooter->shown());
        QVERIFY(main.m_PnlInvEditDetail->shown());
        main.onEscapeKey();
        QVERIFY(!main.m_PnlInvEditDetail->shown());
        QVERIFY(main.panelViewInvoice->shown());
        main.onEscapeKey();
        QVERIFY(main.panelStock->shown());
        QVERIFY(!dialogs().MessageDlg->shown());

        // Logging out does not end the application, but on the login screen the back key does so
        // at once, without the question that the catalogue asks.
        main.onbtnLogoutClick();
        QCOMPARE(app.endRequests, 0);
        main.onEscapeKey();
        QCOMPARE(app.endRequests, 1);
    }

    void logoutKeepsTheTypedFields() {
        ScriptedServer server;
        scriptVendor(server);
        TestApp app(&server);
        app.start();
        typeLogin(u"TOLV"_s, u"ADMIN"_s, u"pw"_s);
        MainProgram::Get().btnLogin->click();
        QVERIFY(Consts::isLogined);
        SolkMain& main = SolkMain::Get();
        main.onbtnMenuClick();
        // Logout is reached through the menu, so it has to close the menu as well as replace the
        // catalogue with the login screen.
        main.m_MenuLogout->click();
        QVERIFY(!Consts::isLogined);
        QVERIFY(main.panelLogin->shown());
        QVERIFY(!main.panelStock->shown());
        QVERIFY(!main.panelPopupMenu->shown());
        QCOMPARE(MainProgram::Get().LoginVendortext->text(), u"TOLV"_s);
        QCOMPARE(MainProgram::Get().LoginSaletext->text(), u"ADMIN"_s);
        // Logout changes nothing else of the session.
        QCOMPARE(Consts::user_token, u"tok-ADMIN"_s);
    }

    void picksGoBackToTheScreenThatAsked() {
        TestApp app;
        app.start();
        SolkMain& main = signedIn();
        QList<ProductTypeCheck> handed;
        // A handler is registered for each purpose listed, and each one records its own purpose,
        // so a pick handed to the wrong screen shows up in the list. The loop variable is captured
        // by value because it is gone when the handler runs.
        for (auto purpose :
             {ProductTypeCheck::StockNumber, ProductTypeCheck::Stock, ProductTypeCheck::StockSearch,
              ProductTypeCheck::StockBand, ProductTypeCheck::StockGroup, ProductTypeCheck::Customer,
              ProductTypeCheck::CustomerSearch})
            main.setPickHandler(purpose, [&handed, purpose] { handed.append(purpose); });
        main.PanelSelectType->show();
        // wkProductType says which screen asked and ResultTypeStr holds what was picked. An empty
        // result means that the list was closed without a pick: the panel still closes, but no
        // handler is called.
        Consts::wkProductType = ProductTypeCheck::Customer;
        main.onSelectTypeQuitClick();
        QVERIFY(handed.isEmpty()); // nothing picked
        QVERIFY(!main.PanelSelectType->shown());
        Consts::ResultTypeStr = u"Kowloon"_s;
        main.onSelectTypeQuitClick();
        // The picked text is not set again, so changing the purpose alone must send the same
        // result to the other handler.
        Consts::wkProductType = ProductTypeCheck::StockBand;
        main.onSelectTypeQuitClick();
        QCOMPARE(handed, (QList<ProductTypeCheck>{ProductTypeCheck::Customer,
                                                  ProductTypeCheck::StockBand}));
    }

    // However the salesman leaves the catalogue opened for adding items, the mode ends: the next
    // "Add to order" goes into the cart and the back key asks whether to quit again.
    void everyWayOutEndsAddingItems_data() {
        // Six ways out, each tried for an invoice and for the cart, make twelve rows with names
        // such as "invoice, back key". A new way must end on the catalogue, because the test
        // checks for that right after the step.
        QTest::addColumn<bool>("invoice");
        QTest::addColumn<Step>("leave");
        const QList<std::pair<const char*, Step>> ways = {
            {"back key",
             [](SolkMain& main) {
                 // When adding to an invoice, the first press goes back to the invoice list and
                 // the second from there to the catalogue.
                 main.onEscapeKey();
                 main.onEscapeKey();
             }},
            {"quit button",
             [](SolkMain& main) {
                 // Answering no keeps the salesman on the catalogue, but the mode for adding items
                 // must be over all the same.
                 main.m_StockQuit->click();
                 dialogs().BtnOKNo->click();
             }},
            {"menu customer list",
             [](SolkMain& main) {
                 main.onbtnMenuClick();
                 main.m_MenuSearchCustomer->click();
                 main.onEscapeKey();
             }},
            {"menu invoice list",
             [](SolkMain& main) {
                 main.onbtnMenuClick();
                 main.m_MenuViewInvoice->click();
                 main.onEscapeKey();
             }},
            {"menu about",
             [](SolkMain& main) {
                 main.onbtnMenuClick();
                 main.m_MenuAbout->click();
                 main.onEscapeKey();
             }},
            {"cart button",
             [](SolkMain& main) {
                 main.m_ShowCart->click();
                 main.onEscapeKey();
             }},
        };
        for (const bool invoice : {true, false}) {
            for (const auto& [name, leave] : ways)
                QTest::addRow("%s, %s", invoice ? "invoice" : "cart", name) << invoice << leave;
        }
    }
    void everyWayOutEndsAddingItems() {
        QFETCH(bool, invoice);
        QFETCH(Step, leave);
        Ordering o;
        SolkMain& main = SolkMain::Get();
        if (invoice)
            o.addToInvoice();
        else
            o.addToCart();
        QVERIFY(main.panelStock->shown());

        leave(main);
        QVERIFY(main.panelStock->shown());
        // Both values have to be cleared: the mode chooses between cart and invoice, and the bill
        // number names the invoice that a line would go to.
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_idle);
        QVERIFY(Consts::CurModifyBillno.isEmpty());

        // Requests made so far are dropped, so the counts below belong to the one "Add to order":
        // a single addinputdata means the cart, while custaddnewinvdetail would mean that invoice
        // 5 was still the target.
        o.server.requests.clear();
        o.addToOrder();
        QCOMPARE(o.server.count(u"addinputdata"_s), 1);
        QCOMPARE(o.server.count(u"custaddnewinvdetail"_s), 0);
        QCOMPARE(o.server.count(u"invoicecount"_s), 0);
        QVERIFY(main.panelStock->shown());
        // Hidden first, so that the quit question checked next can only come from the back key.
        dialogs().HideMessageDlg();
        main.onEscapeKey();
        QVERIFY(TestApp::messageShows("00089"));
        QVERIFY(!main.panelWorkInvoice->shown());
        QVERIFY(!main.panelViewInvoice->shown());
    }

    // Adding to an invoice ends in the list that invoice was picked from, by "Add to order" as
    // by the back key.
    void addingToAnInvoiceReturnsToItsList_data() {
        // Each of the four lists is tried with both ways of ending, which gives eight rows. The
        // state column is what Consts::InvoiceState must hold once the list is open again.
        QTest::addColumn<Step>("openList");
        QTest::addColumn<InvoiceViewState>("state");
        QTest::addColumn<bool>("add");
        const QList<std::tuple<const char*, Step, InvoiceViewState>> lists = {
            {"open", [](SolkMain& main) { main.onbtnInvoiceClick(); }, InvoiceViewState::Normal},
            {"customers'", [](SolkMain& main) { main.onbtnCustInvoiceClick(); },
             InvoiceViewState::Customer},
            {"settled", [](SolkMain& main) { main.onbtnSettledInvoiceClick(); },
             InvoiceViewState::Settled},
            {"deleted", [](SolkMain& main) { main.onbtnUnDelInvoiceClick(); },
             InvoiceViewState::Deleted},
        };
        for (const auto& [name, openList, state] : lists) {
            QTest::addRow("%s, add to order", name) << openList << state << true;
            QTest::addRow("%s, back key", name) << openList << state << false;
        }
    }
    void addingToAnInvoiceReturnsToItsList() {
        QFETCH(Step, openList);
        QFETCH(InvoiceViewState, state);
        QFETCH(bool, add);
        Ordering o;
        SolkMain& main = SolkMain::Get();
        openList(main);
        // The newest header request is the one that opened this list. Its fields are kept because
        // reopening the list must send exactly the same ones; otherwise the salesman would land in
        // a different selection of invoices.
        const auto opened = o.server.requestsFor(u"invheaderapp"_s).last();
        // The server gives the same header answer for each list, so row 0 is invoice 5 whichever
        // list was opened.
        InvoiceFunctionScript::Get().mLoopListView->activate(0, u"add"_s);
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_InvInvoiceAddItem);
        o.server.requests.clear();
        if (add) {
            o.addToOrder();
            QCOMPARE(o.server.requestsFor(u"custaddnewinvdetail"_s).size(), 1);
        } else {
            main.onEscapeKey();
        }
        QVERIFY(main.panelWorkInvoice->shown());
        QVERIFY(!main.panelStock->shown());
        QCOMPARE(Consts::InvoiceState, state);
        const auto reopened = o.server.requestsFor(u"invheaderapp"_s);
        // Exactly one request: the list has to be loaded again on the way back, but not twice.
        QCOMPARE(reopened.size(), 1);
        QCOMPARE(reopened.first().fields, opened.fields);
    }

    // Narrowing the catalogue by brand or by a search keeps what the items are being added to.
    void filteringKeepsTheAddItemsTarget_data() {
        // Both filters are tried with both targets, which gives four rows. A narrow step only has
        // to start the filter, as the test itself waits for the shorter catalogue.
        QTest::addColumn<bool>("invoice");
        QTest::addColumn<Step>("narrow");
        const QList<std::pair<const char*, Step>> filters = {
            {"brand filter",
             [](SolkMain& main) {
                 main.btnBandSearch->click();
                 ScrollList* grid = BandBtnDSMgr::Get().list();
                 // The brands arrive asynchronously, and a row can be activated only once the grid
                 // has one.
                 QVERIFY(TestApp::waitUntil([grid] { return grid->count() > 0; }));
                 grid->activate(0, u"press"_s);
                 grid->activate(0, u"tap:0:1"_s);
             }},
            {"stock search",
             [](SolkMain& main) {
                 main.m_SearchStock->click();
                 PnlSearchStock::Get().m_InputSearchno->edit(u"A"_s);
                 PnlSearchStock::Get().m_BtnSearchno->click();
             }},
        };
        for (const bool invoice : {true, false}) {
            for (const auto& [name, narrow] : filters)
                QTest::addRow("%s, %s", invoice ? "invoice" : "cart", name) << invoice << narrow;
        }
    }
    void filteringKeepsTheAddItemsTarget() {
        QFETCH(bool, invoice);
        QFETCH(Step, narrow);
        Ordering o;
        // Both filter commands answer with this one item. The catalogue starts with two, so a size
        // of 1 in INRec proves that the filtered answer has arrived and not that the old list is
        // still there.
        const QByteArray narrowed(R"({"stock":[{"partno":"A2","image":"A2.JPG","price":4}]})");
        o.server.answer(u"getallband"_s,
                        QByteArray(R"({"band":[{"ImageName":"B1.JPG","band":"Oak"}]})"));
        o.server.answer(u"getbandstock"_s, narrowed);
        o.server.answer(u"productmatchnumber"_s, narrowed);
        SolkMain& main = SolkMain::Get();
        if (invoice)
            o.addToInvoice();
        else
            o.addToCart();
        // Remembered before the filter runs, so the same comparison serves both the invoice mode
        // and the cart mode.
        const WorkStatus adding = Consts::wkMode;

        narrow(main);
        QVERIFY(TestApp::waitUntil([] { return INDSMgr::Get().INRec.size() == 1; }));
        QCOMPARE(Consts::wkMode, adding);
        o.server.requests.clear();
        o.addToOrder();
        const auto lines =
            o.server.requestsFor(invoice ? u"custaddnewinvdetail"_s : u"addinputdata"_s);
        QCOMPARE(lines.size(), 1);
        // The other command is counted too, so a line sent to both targets fails as well as one
        // sent to the wrong target.
        QCOMPARE(o.server.count(invoice ? u"addinputdata"_s : u"custaddnewinvdetail"_s), 0);
        // While items are being added, "Add to order" leaves the catalogue for the place the line
        // went to: the invoice list or the cart. In idle mode the catalogue stays open instead.
        QVERIFY((invoice ? main.panelWorkInvoice : main.panelViewInvoice)->shown());
        QVERIFY(!main.panelStock->shown());
    }

    // What S01 was doing does not reach the next salesman; the cart customer that S01 picked
    // is kept for S01 only.
    void signingInAgainStartsTheSalesmanAfresh_data() {
        QTest::addColumn<QString>("next");
        QTest::newRow("another salesman") << u"S02"_s;
        QTest::newRow("the same salesman") << u"S01"_s;
    }
    void signingInAgainStartsTheSalesmanAfresh() {
        QFETCH(QString, next);
        Ordering o;
        SolkMain& main = SolkMain::Get();
        // Traces of S01 are planted wherever the next salesman could meet them: the cart customer
        // in the settings and on the screen, the invoice being added to, a search field, and a
        // pick list left open with its result.
        AppConfig::setValue(u"CurrentCustomer"_s, u"Lee"_s);
        AppConfig::setValue(u"CurrentTelNo"_s, u"2345 6789"_s);
        main.showCartState();
        main.CurHeaderData.arname = u"Lee"_s;
        o.addToInvoice();
        main.onbtnSearchStockClick();
        PnlSearchStock::Get().m_InputSearchcolour->setText(u"Red"_s);
        Consts::CurrentSelectType = u"colour"_s;
        Consts::ResultTypeStr = u"Red"_s;
        main.PanelSelectType->show();

        main.onbtnMenuClick();
        main.m_MenuLogout->click();
        // Logout alone must already clear the mode, the invoice, the pick, the labels and the open
        // panels, before anybody signs in again.
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_idle);
        QVERIFY(Consts::CurModifyBillno.isEmpty());
        QVERIFY(InvDSMgr::Get().WkHeaderData.customerid.isEmpty());
        QVERIFY(Consts::ResultTypeStr.isEmpty());
        QVERIFY(main.CurHeaderData.arname.isEmpty());
        QVERIFY(main.m_TxtCustomerName->text().isEmpty());
        QVERIFY(INDSMgr::Get().LaTelNo->text().isEmpty());
        QVERIFY(PnlSearchStock::Get().m_InputSearchcolour->text().isEmpty());
        for (Panel* panel : {main.PanelStockSearch, main.PanelSelectType, main.panelWorkInvoice})
            QVERIFY(!panel->shown());

        o.signIn(next);
        // For S01 the cart customer Lee comes back. For S02 the expected text is empty, in the
        // stored setting as well as on the screen.
        const QString customer = next == u"S01"_s ? u"Lee"_s : QString();
        QCOMPARE(AppConfig::text(u"CurrentCustomer"_s), customer);
        QCOMPARE(main.m_TxtCustomerName->text(), customer);
        // Only emptiness is compared: the phone label must be filled exactly when the customer is,
        // whatever form its text takes.
        QCOMPARE(INDSMgr::Get().LaTelNo->text().isEmpty(), customer.isEmpty());
        o.server.requests.clear();
        o.addToOrder();
        // Had the mode or the bill number survived the logout, this line would go to invoice 5.
        // The cart line must also carry the number of the salesman who is signed in now.
        QCOMPARE(o.server.count(u"custaddnewinvdetail"_s), 0);
        QCOMPARE(o.server.count(u"addinputdata"_s), 1);
        QCOMPARE(o.server.requestsFor(u"addinputdata"_s).first().value(u"sale"_s), next);
    }

    // Each press of the back key closes the panel on top, and only that.
    void backClosesWhatIsOnTop_data() {
        // The stack column lists panels from the top down by their property names, so entry i is
        // the one that press i + 1 must close.
        QTest::addColumn<Step>("open");
        QTest::addColumn<QStringList>("stack");
        QTest::newRow("pick list over the stock search") << Step([](SolkMain& main) {
            main.m_SearchStock->click();
            PnlSearchStock::Get().m_BtnListcolour->click();
        }) << QStringList{u"PanelSelectType"_s, u"PanelStockSearch"_s};
        QTest::newRow("pick list over the customer search") << Step([](SolkMain& main) {
            main.m_SearchCustomer->click();
            ARDSMgr::Get().btnSearch->click();
            PnlSearchCustomer::Get().m_BtnListArea->click();
        }) << QStringList{u"PanelSelectType"_s, u"PanelCustomerSearch"_s, u"panelCustomer"_s};
        // The same press does not also leave the catalogue.
        QTest::newRow("item detail while adding to an invoice") << Step([](SolkMain& main) {
            // The mode is set by hand with only the detail open. In this mode a press on the bare
            // catalogue would go back to the invoice list, so the check at the end, that the
            // catalogue is still shown, proves that the press was used up by the detail.
            Consts::wkMode = WorkStatus::Wk_InvInvoiceAddItem;
            main.OpenStockDetailPnl();
        }) << QStringList{u"m_PnlStockDetail"_s};
    }
    void backClosesWhatIsOnTop() {
        QFETCH(Step, open);
        QFETCH(QStringList, stack);
        ScriptedServer server;
        TestApp app(&server);
        app.start();
        SolkMain& main = signedIn();
        open(main);
        // Runs once more than there are presses, to check the state before the first and after the
        // last. With three panels and one press made, entry 0 must be hidden and entries 1 and 2
        // shown. The last round presses nothing, because that press would reach the catalogue.
        for (int pressed = 0; pressed <= stack.size(); ++pressed) {
            for (int i = 0; i < stack.size(); ++i)
                QVERIFY2(panelNamed(main, stack[i])->shown() == (i >= pressed),
                         qPrintable(u"%1 after %2 presses"_s.arg(stack[i]).arg(pressed)));
            if (pressed < stack.size())
                main.onEscapeKey();
        }
        QVERIFY(main.panelStock->shown());
        QCOMPARE(app.endRequests, 0);
    }

    // Over the catalogue's cart or history, the back key walks the customer screens back to
    // where the list was opened, as their quit buttons do; the editor gives the list back its
    // work mode.
    void backFromTheCustomerScreens_data() {
        // Five screens, each reached from the cart and from the history, make ten rows. The test
        // body opens the customer list before it runs the step, which is why the plain "list" row
        // has nothing to do.
        QTest::addColumn<bool>("history");
        QTest::addColumn<Step>("open");
        QTest::addColumn<QStringList>("stack");
        const QList<std::tuple<const char*, Step, QStringList>> screens = {
            {"list", [](SolkMain&) {}, {u"panelCustomer"_s}},
            {"search over the list",
             [](SolkMain&) { ARDSMgr::Get().btnSearch->click(); },
             {u"PanelCustomerSearch"_s, u"panelCustomer"_s}},
            {"area pick over the search",
             [](SolkMain&) {
                 ARDSMgr::Get().btnSearch->click();
                 PnlSearchCustomer::Get().m_BtnListArea->click();
             },
             {u"PanelSelectType"_s, u"PanelCustomerSearch"_s, u"panelCustomer"_s}},
            {"detail",
             [](SolkMain&) {
                 // The value read is dropped: the call is made for its effect on the row, before
                 // itemAt(0) is used. Toggling the row selects the customer that btnSelect then
                 // opens.
                 ARScroll::Get().mLoopListView->index(0).data(ScrollList::RowRole);
                 ARScroll::Get().itemAt(0)->m_ToggleBtn->toggle();
                 ARDSMgr::Get().btnSelect->click();
             },
             {u"m_PnlCustomerDetail"_s}},
            {"editor over the list",
             [](SolkMain&) { ARDSMgr::Get().btnAdd->click(); },
             {u"panelEditMember"_s, u"panelCustomer"_s}},
        };
        for (const bool history : {false, true}) {
            for (const auto& [name, open, stack] : screens)
                QTest::addRow("%s, %s", history ? "history" : "cart", name)
                    << history << open << stack;
        }
    }
    void backFromTheCustomerScreens() {
        QFETCH(bool, history);
        QFETCH(Step, open);
        QFETCH(QStringList, stack);
        Ordering o;
        const QByteArray customers(
            R"({"customer":[{"number":"C001","name":"Acme","tel1":"2345 6789"}]})");
        o.server.answer(u"getallcustomer80"_s, customers);
        o.server.answer(u"getmaxcustomerno"_s, QByteArray("C001"));
        o.server.answer(u"getcustomerarea"_s, QByteArray(R"({"customer":[{"area":"Kowloon"}]})"));
        // Without the permission to add customers, the "editor over the list" row would end at a
        // message instead of in the editor.
        Consts::FuncAllow.setAll(true);
        SolkMain& main = SolkMain::Get();
        Panel* origin = history ? main.panelHistoryInvoice : main.panelViewInvoice;
        const WorkStatus picking =
            history ? WorkStatus::Wk_HistoryEntryCustomer : WorkStatus::Wk_InvEntryCustomer;
        // The history route is set up by hand, the cart route by its button. The mode has to be in
        // place before the customer list is used, because it decides where closing the list
        // returns to.
        if (history) {
            main.onbtnHistoryInvoiceClick();
            Consts::wkMode = picking;
            main.panelHistoryInvoice->hide();
            main.EntryCustomerClick();
        } else {
            main.onbtnCartClick();
            InvEntryManager::Get().mbtnEditCustomer->click();
        }
        QVERIFY(TestApp::waitUntil([] { return ARScroll::Get().mLoopListView->count() > 0; }));
        open(main);
        // Created after the cart was opened, so it counts only what the way back requests: one for
        // the cart, none for the history.
        QSignalSpy cartOpened(&main, &SolkMain::cartRequested);

        for (int pressed = 0; pressed <= stack.size(); ++pressed) {
            for (int i = 0; i < stack.size(); ++i)
                QVERIFY2(panelNamed(main, stack[i])->shown() == (i >= pressed),
                         qPrintable(u"%1 after %2 presses"_s.arg(stack[i]).arg(pressed)));
            QVERIFY(!main.panelStock->shown());
            // The origin may appear only with the last press, and the catalogue must not show at
            // any point in between.
            QCOMPARE(origin->shown(), pressed == stack.size());
            // The editor works under a mode of its own, so the mode is checked only while the list
            // is shown without it. After the editor closes, the picking mode must be back, or the
            // next press could not find the way to the origin.
            if (main.panelCustomer->shown() && !main.panelEditMember->shown())
                QCOMPARE(Consts::wkMode, picking);
            if (pressed < stack.size())
                main.onEscapeKey();
        }
        QCOMPARE(cartOpened.count(), history ? 0 : 1);
        QCOMPARE(o.app.endRequests, 0);
    }

    void customerListCloseReturnsByWorkMode() {
        TestApp app;
        app.start();
        SolkMain& main = signedIn();
        int cartOpened = 0;
        QObject::connect(&main, &SolkMain::cartRequested, [&] { ++cartOpened; });
        // The panels and the mode are set by hand, so this covers the quit handler alone.
        // Returning to the cart must also request it, whereas returning to the history must leave
        // the count at 1.
        main.panelStock->hide();
        main.panelCustomer->show();
        Consts::wkMode = WorkStatus::Wk_InvEntryCustomer;
        main.onbtnCustomerQuitClick();
        QVERIFY(!main.panelCustomer->shown());
        QVERIFY(main.panelViewInvoice->shown());
        QCOMPARE(cartOpened, 1);
        main.panelCustomer->show();
        Consts::wkMode = WorkStatus::Wk_HistoryEntryCustomer;
        main.onbtnCustomerQuitClick();
        QVERIFY(main.panelHistoryInvoice->shown());
        QCOMPARE(cartOpened, 1);
    }

    void vendorRecordIsReadDefensively_data() {
        // The read column tells whether the answer may replace the vendor record. Empty text,
        // broken JSON and a JSON array must leave it untouched. An object whose values have the
        // wrong types still counts as a record.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("read");
        QTest::newRow("full") << uR"({"name":"TOLV","viewstock":0,"viewqty":1,"discount":"7.5"})"_s
                              << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("broken") << u"{\"name\":"_s << false;
        QTest::newRow("array") << u"[1,2]"_s << false;
        QTest::newRow("wrong types") << uR"({"name":5,"viewstock":"x","discount":{}})"_s << true;
    }
    void vendorRecordIsReadDefensively() {
        QFETCH(QString, answer);
        QFETCH(bool, read);
        ScriptedServer server;
        server.answer(u"custgetonevendorbyid"_s, answer);
        TestApp app(&server);
        app.start();
        // A marker that none of the answers contains: the name differs from it afterwards exactly
        // when the answer was taken over.
        Consts::VendorData.name = u"before"_s;
        SolkMain::Get().getVendorInfo();
        QCOMPARE(Consts::VendorData.name != u"before"_s, read);
        const auto request = server.requestsFor(u"custgetonevendorbyid"_s).first();
        // The order of the fields is compared too, the vendor before the token.
        QCOMPARE(request.names(), (QStringList{u"vendor"_s, u"api_token"_s}));
        // Only the "full" row contains this text. Its viewstock 0 must switch off the stock view,
        // and its discount, sent as the text "7.5", must arrive as the number 7.5.
        if (answer.contains(u"viewstock\":0"_s)) {
            QVERIFY(!Consts::CustomerViewStock);
            QCOMPARE(Consts::VendorData.discount, 7.5);
        }
    }

    void permissionsForAdminAndReset() {
        TestApp app;
        app.start();
        // Set before the call, because the permission record must afterwards carry the number of
        // the current salesman.
        Consts::CurrentSaleNo = u"ADMIN"_s;
        SaleDSMgr::Get().SetAdminFunction(true);
        // flags() supplies pointers to the members, so this loop covers a permission only if it is
        // listed there.
        for (const auto& flag : AllowFuncInfo::flags())
            QVERIFY(Consts::FuncAllow.*flag.field);
        QCOMPARE(Consts::FuncAllow.saleman, u"ADMIN"_s);
        SaleDSMgr::Get().SetAdminFunction(false);
        for (const auto& flag : AllowFuncInfo::flags())
            QVERIFY(!(Consts::FuncAllow.*flag.field));
        QVERIFY(!SolkMain::Get().m_MenuTypeGroup->shown());
    }

    void permissionAnswersAreReadStrictly_data() {
        // Only the number 1 grants a permission. The text "1", an empty list and broken JSON must
        // all leave it refused, so a malformed answer cannot open a function.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("modCust");
        QTest::newRow("number one") << uR"({"allow":[{"modCust":1}]})"_s << true;
        QTest::newRow("zero") << uR"({"allow":[{"modCust":0}]})"_s << false;
        QTest::newRow("text one") << uR"({"allow":[{"modCust":"1"}]})"_s << false;
        QTest::newRow("no rows") << uR"({"allow":[]})"_s << false;
        QTest::newRow("broken") << u"{allow"_s << false;
    }
    void permissionAnswersAreReadStrictly() {
        QFETCH(QString, answer);
        QFETCH(bool, modCust);
        // readPermissions is static and fills the record passed to it, so this test needs neither
        // an application nor a server.
        AllowFuncInfo func;
        SaleDSMgr::readPermissions(answer, func);
        QCOMPARE(func.modCust, modCust);
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file and
// not in a header.
QTEST_MAIN(MainScreenTest)
#include "tst_mainscreen.moc"
