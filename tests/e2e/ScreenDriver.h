#pragma once

#include "ServerProcess.h"
#include "TestApp.h"
#include "app/AppStart.h"
#include "core/Consts.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>
#include <memory>

// The application's real screens, offscreen, against a real solk-server with the demonstration
// vendor, driven by taps and keys on objects found by objectName.
struct ScreenDriver {
    ServerProcess server;
    std::unique_ptr<TestApp> app;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;

    bool start() {
        if (!server.start())
            return false;
        app = std::make_unique<TestApp>(nullptr, QStringLiteral("en"));
        qputenv("SOLK_API_URL", (server.baseAddress() + QStringLiteral("api/")).toUtf8());
        qputenv("SOLK_PICTURE_URL", (server.baseAddress() + QStringLiteral("public/")).toUtf8());
        Consts::resetToDefaults();
        app->start();
        engine = std::make_unique<QQmlApplicationEngine>();
        AppStart::prepareEngine(*engine);
        engine->load(QUrl(QStringLiteral("qrc:/Solk/ui/qml/Main.qml")));
        if (engine->rootObjects().isEmpty())
            return false;
        window = qobject_cast<QQuickWindow*>(engine->rootObjects().first());
        if (!window || !QTest::qWaitForWindowExposed(window))
            return false;
        window->requestActivate();
        return true;
    }

    void stop() {
        engine.reset();
        app.reset();
    }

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
    QQuickItem* item(const QString& name) const { return find(window->contentItem(), name); }
    QQuickItem* item(const char* name) const { return item(QString::fromLatin1(name)); }
    // The first button inside the given item, e.g. a switch beside its caption.
    static QQuickItem* buttonIn(QQuickItem* item) {
        if (!item || item->inherits("QQuickAbstractButton"))
            return item;
        for (QQuickItem* child : item->childItems()) {
            if (QQuickItem* found = buttonIn(child))
                return found;
        }
        return nullptr;
    }

    // The first item inside `area` whose name starts with `prefix` and whose centre lies on the
    // area as it is on screen (lists keep rows ready outside their viewport).
    static QQuickItem* findShown(QQuickItem* node, const QString& prefix, const QRectF& area) {
        if (!node || !node->isVisible())
            return nullptr;
        if (node->objectName().startsWith(prefix) && node->height() > 0 &&
            area.contains(node->mapToScene(QPointF(node->width() / 2, node->height() / 2))))
            return node;
        for (QQuickItem* child : node->childItems()) {
            if (QQuickItem* found = findShown(child, prefix, area))
                return found;
        }
        return nullptr;
    }
    QQuickItem* shownIn(const char* scope, const char* prefix) const {
        QQuickItem* area = item(scope);
        if (!area)
            return nullptr;
        const QRectF onScreen = area->mapRectToScene(QRectF(0, 0, area->width(), area->height()));
        return findShown(area, QString::fromLatin1(prefix), onScreen);
    }

    bool shown(const char* name) const {
        QQuickItem* found = item(name);
        return found && found->isVisible() && found->height() > 0;
    }

    void tap(QQuickItem* target) {
        QVERIFY(target);
        QVERIFY(target->isVisible());
        const QPointF centre =
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    }
    void tap(const char* name) { tap(item(name)); }

    // Waits until the window has drawn a frame, as the salesman sees a screen before he taps it.
    bool drawn() {
        bool swapped = false;
        const QMetaObject::Connection counting =
            QObject::connect(window, &QQuickWindow::frameSwapped, [&] { swapped = true; });
        window->update();
        const bool done = QTest::qWaitFor([&] { return swapped; }, 15000);
        QObject::disconnect(counting);
        return done;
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

    // Waits until no message covers the screen, then opens the menu.
    void openMenu() {
        QVERIFY(QTest::qWaitFor([&] { return !shown("MessageDlg"); }, 20000));
        QVERIFY(
            QTest::qWaitFor([&] { return item("m_Menu") && item("m_Menu")->isEnabled(); }, 20000));
        tap("m_Menu");
        QVERIFY(QTest::qWaitFor([&] { return shown("panelPopupMenu"); }, 15000));
    }

    void signIn(const QString& salesman) {
        type("LoginVendortext", QStringLiteral("tolv"));
        type("LoginSaletext", salesman);
        type("LoginPwdtext", QStringLiteral("solk2026"));
        tap("btnLogin");
        QVERIFY(
            QTest::qWaitFor([&] { return shown("mainScreen") && !shown("loginScreen"); }, 20000));
    }
};
