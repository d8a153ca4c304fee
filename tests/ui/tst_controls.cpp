/*
 * Checks the controls' logic without any screen: each test builds its own objects, drives them by
 * method calls and compares their state or the signals caught by QSignalSpy. The cases mostly
 * concern which calls must stay silent, such as changes made by code, repeated choices and rows
 * outside the list.
 */
#include "ui/Controls.h"
#include "ui/ScrollList.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

class ControlsTest : public QObject {
    Q_OBJECT
private slots:
    void scrollListAsksItsControllerForRows() {
        ScrollList list;
        // Checks the model's consistency whenever it signals a change, and reports a violation as
        // a test failure.
        QAbstractItemModelTester tester(&list,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QList<int> asked;
        list.setRowProvider([&](int index) {
            asked.append(index);
            return QVariantMap{{u"name"_s, u"item %1"_s.arg(index)}};
        });
        list.setDesignProvider([](int index) { return index % 2 ? u"odd"_s : u"even"_s; });
        QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
        QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
        list.setCount(20);
        list.setCount(41); // load more: the shown rows stay
        // One insertion per setCount: 0 to 20, then 20 to 41. A reset instead would make a view
        // lose its place.
        QCOMPARE(inserted.size(), 2);
        QCOMPARE(resets.size(), 0);
        QCOMPARE(list.rowCount(), 41);
        QCOMPARE(list.data(list.index(3), ScrollList::DesignRole).toString(), u"odd"_s);
        QCOMPARE(list.data(list.index(40), ScrollList::RowRole).toMap().value(u"name"_s).toString(),
                 u"item 40"_s);
        // Rows run from 0 to 40, so 41 is the first one outside.
        QVERIFY(!list.data(list.index(41), ScrollList::RowRole).isValid());
        list.setCount(5);
        QCOMPARE(list.rowCount(), 5);

        QSignalSpy scroll(&list, &ScrollList::scrollRequested);
        list.reset(3);
        // A total of 1 also shows that shrinking from 41 to 5 rows did not reset the model.
        QCOMPARE(resets.size(), 1);
        QCOMPARE(scroll.size(), 1);
        // A reset asks the view to scroll to the start, position 0.
        QCOMPARE(scroll.first().first().toInt(), 0);

        QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
        list.refreshRow(7); // outside: nothing
        list.refreshRow(1);
        list.refresh();
        // Three rows remain after the reset, so row 7 signals nothing; row 1 and the full refresh
        // give one signal each.
        QCOMPARE(changed.size(), 2);

        QSignalSpy dragged(&list, &ScrollList::dragged);
        list.dragging(42.5);
        QCOMPARE(dragged.first().first().toDouble(), 42.5);
    }

    void buttonsRunTheirActions() {
        Button button;
        int runs = 0;
        button.addAction([&] { ++runs; });
        // Empties the list of actions while click() is running through it, which the button must
        // survive.
        button.addAction([&] { button.removeAllActions(); });
        button.click();
        QCOMPARE(runs, 1); // both actions of that click ran
        button.click();
        // Still 1, because the first click removed the counting action.
        QCOMPARE(runs, 1);
        button.addAction([&] { ++runs; });
        button.setEnabled(false);
        button.click();
        // The newly added action would have made this 2 had the disabled button run it.
        QCOMPARE(runs, 1);
    }

    void fieldsTellEditsFromCode() {
        InputField field;
        QSignalSpy edited(&field, &InputField::edited);
        field.setText(u"set by code"_s);
        field.edit(u"typed"_s);
        // Only edit() signals; setText() changes the text silently, so code that fills a field
        // does not look like typing.
        QCOMPARE(edited.size(), 1);
        field.setReadOnly(true);
        field.edit(u"ignored"_s);
        QCOMPARE(field.text(), u"typed"_s);
    }

    void toggleGroupsKeepOneOn() {
        ToggleGroup group;
        Toggle english, chinese;
        group.add(&english);
        group.add(&chinese);
        english.toggle();
        chinese.toggle();
        // Switching the second toggle on switched the first one off through the group.
        QVERIFY(!english.isOn());
        QVERIFY(chinese.isOn());
        chinese.toggle(); // a grouped toggle does not switch itself off
        QVERIFY(chinese.isOn());
        QCOMPARE(group.active(), &chinese);
    }

    void dropdownChoices() {
        Dropdown list;
        QSignalSpy chosen(&list, &Dropdown::chosen);
        list.setOptions(
            {{u"(HKD)Hong Kong Dollar"_s, u"Countryimages/hk.svg"_s}, {u"(USD)US Dollar"_s, {}}});
        list.setIndex(0);
        // Selecting by code is silent, as with InputField::setText.
        QCOMPARE(chosen.size(), 0);
        list.choose(1);
        list.choose(1);
        list.choose(7);
        // Only the first choose(1) signals: the second repeats the current index, and 7 lies
        // outside the two options.
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(list.currentText(), u"(USD)US Dollar"_s);
        list.setOptions({});
        // With no options left there is no valid index, so the former 1 must not remain.
        QCOMPARE(list.index(), -1);
    }
};

// The test class is declared in this .cpp, so its moc output has to be included here as well.
QTEST_MAIN(ControlsTest)
#include "tst_controls.moc"
