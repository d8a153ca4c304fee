/*
 * Adds a sixth type group, Lamps, with one type, Desk lamps, and then picks it in the catalogue's
 * type panel. The second test needs the group that the first one made and the sign-in from the
 * start. Both lists are longer than what is surely in view, so a row is scrolled to before it is
 * looked up by its name and index. The checks read the data behind the screens as well as the
 * items shown.
 */
#include "ScreenDriver.h"
#include "catalogue/INDSMgr.h"
#include "catalogue/SetupPageControl.h"
#include "content/SetTypeGroupDSMgr.h"
#include "core/Consts.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// Signed in as ADMIN on the demo server, whose five type groups start with Kitchenware: a group
// added with a type in the editor, then found in the catalogue's type panel with its sub-type.
class EndToEndTypeGroups : public QObject {
    Q_OBJECT

    ScreenDriver screens;

    // The row of a list, brought into view first.
    QQuickItem* rowOf(const char* list, int index, const char* prefix) {
        QQuickItem* view = screens.item(list);
        if (!view)
            return nullptr;
        // A ListView creates items only for the rows in or near its view, so a row further down
        // may have no item to find until the list is moved there.
        QMetaObject::invokeMethod(view, "positionViewAtIndex", Q_ARG(int, index),
                                  Q_ARG(int, 0 /* ListView.Beginning */));
        // Rows are named by prefix and index, such as typeGroupRow5. The result is null until the
        // row is shown, which is why callers repeat this call inside a wait.
        return screens.shownIn(list,
                               qPrintable(QString::fromLatin1(prefix) + QString::number(index)));
    }

private slots:
    void initTestCase() {
        QVERIFY2(screens.start(), "the screens or solk-server did not start");
        screens.signIn(u"ADMIN"_s);
    }

    void addsAGroupWithAType() {
        screens.openMenu();
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("m_MenuTypeGroup"); }, 15000));
        // The entry lies below the fold of the menu.
        QQuickItem* menu = screens.item("m_MenuTypeGroup");
        // Climbs from the entry to the list that holds it, because the list is what can be
        // scrolled.
        while (menu && !menu->inherits("QQuickListView"))
            menu = menu->parentItem();
        QVERIFY(menu);
        QMetaObject::invokeMethod(menu, "positionViewAtEnd");
        QVERIFY(QTest::qWaitFor(
            [&] { return screens.shownIn("panelPopupMenu", "m_MenuTypeGroup"); }, 15000));
        QVERIFY(screens.drawn());
        screens.tap("m_MenuTypeGroup");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("TypeGroupEditor"); }, 15000));
        SetTypeGroupDSMgr& editor = SetTypeGroupDSMgr::Get();
        // The first type row appears once the first group's types are loaded, so the group name
        // and count can be read after it.
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("typeGroupTypeRow0"); }, 15000));
        QCOMPARE(editor.TxGroup->text(), u"Kitchenware"_s);
        QCOMPARE(editor.TGroupRec.size(), 5);

        screens.type("typeGroupName", u"Lamps"_s);
        screens.tap("BtnAddGroup");
        QVERIFY(QTest::qWaitFor([&] { return editor.groups()->count() == 6; }, 15000));
        // Adding a group does not select it; Kitchenware stays current until the new row is
        // tapped.
        QCOMPARE(editor.TxGroup->text(), u"Kitchenware"_s);

        QQuickItem* row = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] { return (row = rowOf("typeGroupRowList", 5, "typeGroupRow")); }, 15000));
        QVERIFY(screens.drawn());
        screens.tap(row);
        QVERIFY(QTest::qWaitFor([&] { return editor.TxGroup->text() == u"Lamps"_s; }, 15000));
        // The types of Kitchenware must be gone before one is added, or the wait for
        // typeGroupTypeRow0 below would be met by an old row.
        QVERIFY(QTest::qWaitFor([&] { return editor.types()->count() == 0; }, 15000));

        screens.type("typeGroupType", u"Desk lamps"_s);
        screens.tap("BtnAddType");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("typeGroupTypeRow0"); }, 15000));
        QCOMPARE(editor.types()->count(), 1);
        QCOMPARE(editor.mItemTypeDataList.first().typeName, u"Desk lamps"_s);

        screens.tap("TypeGroupEditorClose");
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("TypeGroupEditor"); }, 15000));
        // Closing the editor must give the work mode back, or it would stay set for the screens
        // that follow.
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_idle);
    }

    void theTypePanelShowsTheNewGroup() {
        // A message from the editor could still cover the button that is tapped next.
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("MessageDlg"); }, 20000));
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("btnTypeSearch"); }, 15000));
        screens.tap("btnTypeSearch");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("TypePanel"); }, 15000));
        QQuickItem* row = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (row = rowOf("typeList", 5, "typeRow")); }, 15000));
        // The panel's rows follow this list, so index 5 is the same group that was added as the
        // sixth.
        QCOMPARE(INDSMgr::Get().ProductTypeRec.at(5).typeName, u"Lamps"_s);
        QVERIFY(screens.drawn());
        screens.tap(row);
        screens.tap("m_BtnOK");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("PageButton2"); }, 15000));
        // The sub-types are read only after the panel's choice has taken effect; the one entry is
        // the type typed in the editor.
        QCOMPARE(SetupPageControl::Get().ProductSubTypeRec.size(), 1);
        QCOMPARE(SetupPageControl::Get().ProductSubTypeRec.first().typeName, u"Desk lamps"_s);
    }

    void cleanupTestCase() { screens.stop(); }
};

QTEST_MAIN(EndToEndTypeGroups)
#include "tst_e2e_typegroups.moc"
