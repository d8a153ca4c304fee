#include "ServerProcess.h"
#include "TestApp.h"
#include "ui/AppStart.h"
#include "core/Consts.h"
#include "core/SolkMain.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// The real screens, offscreen, against a real solk-server with the demonstration vendor.
class EndToEndSignIn : public QObject {
    Q_OBJECT

    ServerProcess server;
    std::unique_ptr<TestApp> app;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;

    // Searches the visual tree, which also holds the delegates of the lists.
    static QQuickItem* find(QQuickItem* root, const QString& name) {
        if (root->objectName() == name)
            return root;
        for (QQuickItem* child : root->childItems()) {
            if (QQuickItem* found = find(child, name))
                return found;
        }
        return nullptr;
    }
    QQuickItem* item(const char* name) {
        return find(window->contentItem(), QString::fromLatin1(name));
    }
    void tap(QQuickItem* target) {
        QVERIFY(target);
        QVERIFY(target->isVisible());
        const QPointF centre =
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    }
    void type(const char* field, const QString& text) {
        QQuickItem* labeled = item(field);
        QVERIFY(labeled);
        auto* input = qvariant_cast<QQuickItem*>(labeled->property("input"));
        QVERIFY(input);
        input->forceActiveFocus();
        QMetaObject::invokeMethod(input, "selectAll");
        for (QChar c : text)
            QTest::keyClick(window, c.toLatin1());
    }
    bool shown(const char* name) {
        QQuickItem* found = item(name);
        return found && found->isVisible() && found->height() > 0;
    }
    void signIn(const QString& salesman) {
        type("LoginVendortext", u"tolv"_s);
        type("LoginSaletext", salesman);
        type("LoginPwdtext", u"solk2026"_s);
        tap(item("btnLogin"));
        QVERIFY(
            QTest::qWaitFor([&] { return shown("mainScreen") && !shown("loginScreen"); }, 10000));
    }

private slots:
    void initTestCase() {
        QVERIFY2(server.start(), "solk-server did not start");
        app = std::make_unique<TestApp>(nullptr, u"en"_s);
        qputenv("SOLK_API_URL", (server.baseAddress() + u"api/"_s).toUtf8());
        qputenv("SOLK_PICTURE_URL", (server.baseAddress() + u"public/"_s).toUtf8());
        Consts::resetToDefaults();
        app->start();
        engine = std::make_unique<QQmlApplicationEngine>();
        AppStart::prepareEngine(*engine);
        engine->load(QUrl(u"qrc:/Solk/ui/qml/Main.qml"_s));
        QVERIFY(!engine->rootObjects().isEmpty());
        window = qobject_cast<QQuickWindow*>(engine->rootObjects().first());
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->requestActivate();
    }

    void salesmanSeesHisMenuAndLogsOut() {
        QVERIFY(shown("loginScreen"));
        signIn(u"s01"_s);
        QCOMPARE(Consts::CurrentSaleNo, u"S01"_s);
        QVERIFY(!item("m_TxtBillNo")->property("text").toString().isEmpty());

        tap(item("m_Menu"));
        QVERIFY(QTest::qWaitFor([&] { return shown("panelPopupMenu"); }, 3000));
        // The demonstration data gives S01 these entries, and not the others.
        QVERIFY(QTest::qWaitFor([&] { return shown("m_MenuMember"); }, 5000));
        QVERIFY(shown("m_MenuAddStock"));
        QVERIFY(shown("m_MenuAdvImage"));
        QVERIFY(!shown("m_MenuSetup"));
        QVERIFY(!shown("m_MenuVendor"));
        QVERIFY(!shown("m_MenuStockBand"));

        tap(item("m_MenuLogout"));
        QVERIFY(QTest::qWaitFor([&] { return shown("loginScreen"); }, 3000));
        QVERIFY(!Consts::isLogined);
        auto* sale = qvariant_cast<QQuickItem*>(item("LoginSaletext")->property("input"));
        QCOMPARE(sale->property("text").toString(), u"s01"_s);
    }

    void adminSeesEveryEntry() {
        signIn(u"ADMIN"_s);
        tap(item("m_Menu"));
        QVERIFY(QTest::qWaitFor([&] { return shown("panelPopupMenu"); }, 3000));
        QVERIFY(shown("m_MenuSetup"));
        QVERIFY(shown("m_MenuVendor"));
        QVERIFY(shown("m_MenuStockBand"));
        QVERIFY(shown("m_MenuMember"));
    }

    void wrongPasswordShowsTheMessage() {
        SolkMain::Get().onbtnLogoutClick();
        QVERIFY(QTest::qWaitFor([&] { return shown("loginScreen"); }, 3000));
        type("LoginPwdtext", u"not-it"_s);
        tap(item("btnLogin"));
        QVERIFY(QTest::qWaitFor([&] { return shown("MessageDlg"); }, 5000));
        QVERIFY(shown("loginScreen"));
        QVERIFY(!Consts::isLogined);
    }

    void cleanupTestCase() {
        engine.reset();
        app.reset();
    }
};

QTEST_MAIN(EndToEndSignIn)
#include "tst_e2e_signin.moc"
