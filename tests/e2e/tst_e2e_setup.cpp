#include "ScreenDriver.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"
#include "setup/PageSelecter.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// Signed in as ADMIN on the demo server: the setup panel's password page gives S02 the setup
// permission and a new password, and S02 then signs in with it and finds the setup entry.
class EndToEndSetup : public QObject {
    Q_OBJECT

    ScreenDriver screens;
    const QString newPassword = u"fresh2027"_s;

    // Scrolls the page so that the named item sits near its top, as a finger would.
    void scrollTo(const char* page, QQuickItem* target) {
        QQuickItem* flickable = screens.item(page);
        QVERIFY(flickable && target);
        auto* content = qvariant_cast<QQuickItem*>(flickable->property("contentItem"));
        const qreal most =
            std::max(0.0, flickable->property("contentHeight").toReal() - flickable->height());
        flickable->setProperty(
            "contentY", std::clamp(target->mapToItem(content, QPointF()).y() - 40, 0.0, most));
        QVERIFY(screens.drawn());
    }
    void tapInPage(const char* name) {
        QQuickItem* target = ScreenDriver::buttonIn(screens.shownIn("m_Page2", name));
        if (!target) {
            scrollTo("m_Page2", screens.item(name));
            target = ScreenDriver::buttonIn(screens.shownIn("m_Page2", name));
        }
        screens.tap(target);
    }

private slots:
    void initTestCase() {
        QVERIFY2(screens.start(), "the screens or solk-server did not start");
        screens.signIn(u"ADMIN"_s);
    }

    void adminOpensThePasswordPage() {
        screens.openMenu();
        screens.tap("m_MenuSetup");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("panelSetup"); }, 15000));
        QVERIFY(screens.shown("m_Page1"));
        QCOMPARE(PageSelecter::Get().SalemanDp->texts(),
                 (QStringList{u"ADMIN"_s, u"S01"_s, u"S02"_s}));
        QVERIFY(screens.drawn());
        screens.tap(ScreenDriver::buttonIn(screens.item("m_btnPage2")));
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("m_Page2"); }, 15000));
        screens.app->scheduler->frame();
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("FuncScrollView"); }, 15000));
        QCOMPARE(PageSelecter::Get().SalemanDp->currentText(), u"ADMIN"_s);
    }

    void changesS02sPermissionsAndPassword() {
        PageSelecter& setup = PageSelecter::Get();
        // The drop-down's choice, as the list hands it over.
        QQuickItem* salesmen = screens.shownIn("m_Page2", "SalemanDp");
        QVERIFY(salesmen);
        QMetaObject::invokeMethod(salesmen, "activated", Q_ARG(int, 2));
        QVERIFY(QTest::qWaitFor([&] { return setup.LocalFunc.saleman == u"S02"_s; }, 15000));
        // The demonstration data gives S02 only chgpwd.
        QVERIFY(setup.Tgchgpwd->isOn());
        QVERIFY(!setup.TgchgSysSetting->isOn() && !setup.TgaddCust->isOn());

        QVERIFY(screens.drawn());
        tapInPage("TgaddCust");
        QVERIFY(QTest::qWaitFor([&] { return setup.TgaddCust->isOn(); }, 15000));
        tapInPage("TgchgSysSetting");
        QVERIFY(QTest::qWaitFor([&] { return setup.TgchgSysSetting->isOn(); }, 15000));

        scrollTo("m_Page2", screens.item("InputNewPwd"));
        screens.type("InputNewPwd", newPassword);
        screens.type("InputConfirmPwd", newPassword);
        QCOMPARE(setup.InputConfirmPwd->text(), newPassword);
        tapInPage("m_OK");
        QVERIFY(QTest::qWaitFor(
            [&] {
                return screens.shown("MessageDlg") && MessageDlgs::instance().TextMsg->text() ==
                                                          TextImporter::GetLangTextbyId(u"00147"_s);
            },
            20000));
        QVERIFY(setup.InputNewPwd->text().isEmpty());
        screens.tap("BtnOKNo");
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("MessageDlg"); }, 15000));
        // ADMIN keeps every permission.
        QVERIFY(Consts::FuncAllow.chgSysSetting && Consts::FuncAllow.delStock);
        screens.tap("panelSetupBack");
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("panelSetup"); }, 15000));
    }

    void s02SignsInWithTheNewPassword() {
        // ADMIN's long menu holds the logout entry below the fold.
        SolkMain::Get().onbtnLogoutClick();
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("loginScreen"); }, 15000));
        screens.type("LoginSaletext", u"S02"_s);
        screens.type("LoginPwdtext", newPassword);
        screens.tap("btnLogin");
        QVERIFY(QTest::qWaitFor([&] { return Consts::isLogined && shownMain(); }, 20000));
        QCOMPARE(Consts::CurrentSaleNo, u"S02"_s);
        // His permissions come in after the sign-in, with the entries they open.
        QVERIFY(QTest::qWaitFor([&] { return Consts::FuncAllow.chgSysSetting; }, 20000));
        QVERIFY(Consts::FuncAllow.addCust && Consts::FuncAllow.chgpwd);
        QVERIFY(!Consts::FuncAllow.delStock);
        // The demonstration data leaves S02 notices of his customer's invoices.
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("MessageDlg"); }, 15000));
        screens.tap("BtnOKNo");
        screens.openMenu();
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("m_MenuSetup"); }, 15000));
        QVERIFY(screens.shown("m_MenuMember"));
        QVERIFY(!screens.shown("m_MenuVendor"));
    }

    void cleanupTestCase() { screens.stop(); }

private:
    bool shownMain() const { return screens.shown("mainScreen") && !screens.shown("loginScreen"); }
};

QTEST_MAIN(EndToEndSetup)
#include "tst_e2e_setup.moc"
