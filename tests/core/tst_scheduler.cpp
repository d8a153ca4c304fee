/*
 * Drives a ManualScheduler by hand and checks when its one-shot, repeating and per-frame actions
 * run, and how cancelling through a handle stops them. Time moves through advance() and frame()
 * alone, so the tests neither wait for a clock nor need an event loop. The actions are lambdas
 * that write into locals of the test, which compares those locals after an advance. The scheduler
 * is built anew in each test, so time starts from zero and no action carries over.
 */
#include "core/Scheduler.h"

#include <QStringList>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

class SchedulerTest : public QObject {
    Q_OBJECT
private slots:
    void afterRunsOnceAtItsTime() {
        ManualScheduler time;
        QList<double> ran;
        const Scheduler::Handle handle = time.after(2, [&] { ran.append(time.now()); });
        QVERIFY(handle.active());
        time.advance(1.9);
        QVERIFY(ran.isEmpty());
        // 1.9 plus 0.1 reaches the due time of 2 exactly; the later advance of 10 shows that a
        // one-shot action does not come back.
        time.advance(0.1);
        QCOMPARE(ran, QList<double>{2.0});
        QVERIFY(!handle.active());
        time.advance(10);
        QCOMPARE(ran.size(), 1);
    }

    // Long frames do not make an action late: it runs at its own time.
    void dueTimesAreExactWhateverTheFrameLength_data() {
        QTest::addColumn<double>("frame");
        QTest::newRow("30 fps") << 1.0 / 30;
        QTest::newRow("one second") << 1.0;
        QTest::newRow("whole advance") << 100.0;
    }
    // At 30 fps the time 0.25 falls halfway through the eighth frame (0.25 * 30 = 7.5), and with a
    // frame of 100 the whole advance is one step. Both must still report 0.25, so now() inside an
    // action is its due time and not the end of the frame.
    void dueTimesAreExactWhateverTheFrameLength() {
        QFETCH(double, frame);
        ManualScheduler time;
        QList<double> ran;
        time.after(0.25, [&] { ran.append(time.now()); });
        time.every(1.5, [&] { ran.append(time.now()); });
        time.advance(5, frame);
        QCOMPARE(ran, (QList<double>{0.25, 1.5, 3.0, 4.5}));
        QCOMPARE(time.now(), 5.0);
    }

    // An action due exactly where an advance ends runs in that advance, however the time
    // was split.
    void actionDueAtTheEndOfAnAdvanceRuns_data() {
        QTest::addColumn<double>("due");
        QTest::addColumn<QList<double>>("steps");
        // Neither 2.9 nor 0.1 has an exact binary form, so their sum can land a hair beside the
        // due time. The 300 s row gives rounding from many added frames room to build up.
        QTest::newRow("3 s in 2.9 + 0.1") << 3.0 << QList<double>{2.9, 0.1};
        QTest::newRow("5 s at once") << 5.0 << QList<double>{5.0};
        QTest::newRow("5 s in 4.9 + 0.1") << 5.0 << QList<double>{4.9, 0.1};
        QTest::newRow("2 s in 1 + 1") << 2.0 << QList<double>{1.0, 1.0};
        QTest::newRow("5 minutes") << 300.0 << QList<double>{300.0};
    }
    void actionDueAtTheEndOfAnAdvanceRuns() {
        QFETCH(double, due);
        QFETCH(QList<double>, steps);
        ManualScheduler time;
        bool ran = false;
        time.after(due, [&] { ran = true; });
        for (double step : std::as_const(steps))
            time.advance(step);
        // 17 significant digits tell any two doubles apart, so a failure shows how far the clock
        // missed.
        QVERIFY2(ran, qPrintable(u"now %1"_s.arg(time.now(), 0, 'g', 17)));
    }

    void everyRepeatsUntilCancelled() {
        ManualScheduler time;
        int runs = 0;
        Scheduler::Handle handle = time.every(1, [&] { ++runs; });
        time.advance(3.5);
        QCOMPARE(runs, 3);
        QVERIFY(handle.active());
        handle.cancel();
        QVERIFY(!handle.active());
        // Without the cancel this would add runs at 4, 5, 6, 7 and 8, since the clock goes from
        // 3.5 to 8.5.
        time.advance(5);
        QCOMPARE(runs, 3);
    }

    void cancelledBeforeItsTimeNeverRuns() {
        ManualScheduler time;
        bool ran = false;
        Scheduler::Handle handle = time.after(1, [&] { ran = true; });
        time.advance(0.5);
        handle.cancel();
        time.advance(5);
        QVERIFY(!ran);
        // Cancelling twice, or an empty handle, does nothing.
        handle.cancel();
        Scheduler::Handle empty;
        empty.cancel();
        QVERIFY(!empty.active());
    }

    void dueActionsRunInTimeOrder() {
        ManualScheduler time;
        QStringList order;
        time.after(3, [&] { order.append(u"A"_s); });
        time.after(1, [&] { order.append(u"B"_s); });
        time.after(2, [&] { order.append(u"C"_s); });
        time.after(2, [&] { order.append(u"D"_s); });
        time.every(1.25, [&] { order.append(u"E"_s); });
        // The frame of 10 is longer than the advance, so everything falls due in one step and must
        // be sorted by time: B 1, E 1.25, C 2, D 2, E 2.5, A 3. C and D share a time and keep the
        // order they were added in.
        time.advance(3, 10);
        QCOMPARE(order, (QStringList{u"B"_s, u"E"_s, u"C"_s, u"D"_s, u"E"_s, u"A"_s}));
    }

    void anActionSchedulesAnother() {
        ManualScheduler time;
        QList<double> ran;
        time.after(1, [&] {
            time.after(0.5, [&] { ran.append(time.now()); });
            time.after(0, [&] { ran.append(time.now()); });
        });
        // The outer action runs at 1. Its zero delay runs in the same advance, still at 1, and the
        // 0.5 counts from the action's own time, giving 1.5.
        time.advance(2);
        QCOMPARE(ran, (QList<double>{1.0, 1.5}));
    }

    void anActionCancelsAnotherDueAtTheSameTime() {
        ManualScheduler time;
        bool secondRan = false;
        // Declared before the first action so that the lambda can refer to it; captured by
        // reference, it holds the second action's handle by the time the first one runs.
        Scheduler::Handle second;
        time.after(1, [&] { second.cancel(); });
        second = time.after(1, [&] { secondRan = true; });
        time.advance(2);
        QVERIFY(!secondRan);
    }

    void aRepeatingActionCancelsItself() {
        ManualScheduler time;
        int runs = 0;
        Scheduler::Handle handle;
        handle = time.every(1, [&] {
            if (++runs == 2)
                handle.cancel();
        });
        time.advance(10);
        QCOMPARE(runs, 2);
    }

    void framesGetTheirStep() {
        ManualScheduler time;
        QList<double> steps;
        Scheduler::Handle handle = time.onFrame([&](double dt) { steps.append(dt); });
        time.advance(1, 0.25);
        QCOMPARE(steps, (QList<double>{0.25, 0.25, 0.25, 0.25}));
        // A single frame with a step given by hand, making five steps in all; the count stays at
        // five once the handle is cancelled.
        time.frame(0.1);
        QCOMPARE(steps.last(), 0.1);
        handle.cancel();
        time.advance(1);
        QCOMPARE(steps.size(), 5);
    }

    void aFrameActionAddedInAFrameStartsNextFrame() {
        ManualScheduler time;
        int added = 0;
        // Keeps the outer action, which runs each frame, from adding another inner action every
        // time.
        bool once = false;
        time.onFrame([&](double) {
            if (once)
                return;
            once = true;
            time.onFrame([&](double) { ++added; });
        });
        time.frame();
        QCOMPARE(added, 0);
        time.frame();
        QCOMPARE(added, 1);
    }

    void clockFollowsManualTime() {
        ManualScheduler time;
        const QDateTime start(QDate(2025, 12, 31), QTime(23, 59, 30));
        time.setStart(start);
        QCOMPARE(time.currentDateTime(), start);
        // 23:59:30 plus 90 s is 00:01:00 on the next day, which also crosses the end of the year.
        time.advance(90);
        QCOMPARE(time.now(), 90.0);
        QCOMPARE(time.currentDateTime(), QDateTime(QDate(2026, 1, 1), QTime(0, 1)));
    }
};

QTEST_GUILESS_MAIN(SchedulerTest)
#include "tst_scheduler.moc"
