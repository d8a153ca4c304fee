#include "SignInFixture.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "core/SaleDSMgr.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
QString text(const char* id) {
    return TextImporter::GetLangTextbyId(QString::fromLatin1(id));
}
MessageDlgs& dialogs() {
    return MessageDlgs::instance();
}

// The main screen as it is after a sign-in, without a server.
SolkMain& signedIn() {
    SolkMain& main = SolkMain::Get();
    main.panelLogin->hide();
    main.panelStock->show();
    main.EnableHeaderButton(true);
    Consts::isLogined = true;
    return main;
}
} // namespace

class MainScreenTest : public QObject {
    Q_OBJECT
private slots:
    void createdWithTodayAndDisabledHeader() {
        TestApp app;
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
        main.m_MenuMember->click();
        QCOMPARE(dialogs().TextMsg->text(), text("00163"));
        QVERIFY(dialogs().MessageDlg->shown());
        QVERIFY(main.panelPopupMenu->shown());
        QVERIFY(!main.panelEditMember->shown());
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_idle);
        app.scheduler->advance(2.05);
        QVERIFY(!dialogs().MessageDlg->shown());

        Consts::FuncAllow.addCust = true;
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
        QObject::connect(&main, &SolkMain::invoiceListRequested,
                         [&](InvoiceViewState state) { lists.append(state); });
        main.m_MenuSettledInvoice->click();
        QVERIFY(main.panelWorkInvoice->shown());
        QVERIFY(!main.panelStock->shown());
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

        Consts::wkMode = WorkStatus::Wk_InvEntryCustomer;
        main.m_ShowCart->click();
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_idle);
        QVERIFY(main.panelViewInvoice->shown());
    }

    // One step of the back key per press, in the order of the panels.
    void escapeClosesOnePanelAtATime() {
        ScriptedServer server;
        server.answer(u"producttypename"_s, uR"({"producttype":[{"GroupID":1,"GroupName":"Pots"}]})"_s);
        TestApp app(&server);
        app.start();
        SolkMain& main = signedIn();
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
        for (auto purpose :
             {ProductTypeCheck::StockNumber, ProductTypeCheck::Stock, ProductTypeCheck::StockSearch,
              ProductTypeCheck::StockBand, ProductTypeCheck::StockGroup, ProductTypeCheck::Customer,
              ProductTypeCheck::CustomerSearch})
            main.setPickHandler(purpose, [&handed, purpose] { handed.append(purpose); });
        main.PanelSelectType->show();
        Consts::wkProductType = ProductTypeCheck::Customer;
        main.onSelectTypeQuitClick();
        QVERIFY(handed.isEmpty()); // nothing picked
        QVERIFY(!main.PanelSelectType->shown());
        Consts::ResultTypeStr = u"Kowloon"_s;
        main.onSelectTypeQuitClick();
        Consts::wkProductType = ProductTypeCheck::StockBand;
        main.onSelectTypeQuitClick();
        QCOMPARE(handed, (QList<ProductTypeCheck>{ProductTypeCheck::Customer,
                                                  ProductTypeCheck::StockBand}));
    }

    void customerListCloseReturnsByWorkMode() {
        TestApp app;
        app.start();
        SolkMain& main = signedIn();
        int cartOpened = 0;
        QObject::connect(&main, &SolkMain::cartRequested, [&] { ++cartOpened; });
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
        Consts::VendorData.name = u"before"_s;
        SolkMain::Get().getVendorInfo();
        QCOMPARE(Consts::VendorData.name != u"before"_s, read);
        const auto request = server.requestsFor(u"custgetonevendorbyid"_s).first();
        QCOMPARE(request.names(), (QStringList{u"vendor"_s, u"api_token"_s}));
        if (answer.contains(u"viewstock\":0"_s)) {
            QVERIFY(!Consts::CustomerViewStock);
            QCOMPARE(Consts::VendorData.discount, 7.5);
        }
    }

    void permissionsForAdminAndReset() {
        TestApp app;
        app.start();
        Consts::CurrentSaleNo = u"ADMIN"_s;
        SaleDSMgr::Get().SetAdminFunction(true);
        for (const auto& flag : AllowFuncInfo::flags())
            QVERIFY(Consts::FuncAllow.*flag.field);
        QCOMPARE(Consts::FuncAllow.saleman, u"ADMIN"_s);
        SaleDSMgr::Get().SetAdminFunction(false);
        for (const auto& flag : AllowFuncInfo::flags())
            QVERIFY(!(Consts::FuncAllow.*flag.field));
        QVERIFY(!SolkMain::Get().m_MenuTypeGroup->shown());
    }

    void permissionAnswersAreReadStrictly_data() {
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
        AllowFuncInfo func;
        SaleDSMgr::readPermissions(answer, func);
        QCOMPARE(func.modCust, modCust);
    }
};

QTEST_MAIN(MainScreenTest)
#include "tst_mainscreen.moc"
