/*
 * Checks the shared message dialog: plain, scrolling, timed and yes/no messages, the two small
 * indicators, and the check that turns a failed request into a message. Each test creates a
 * TestApp, starts it, and then works on the single MessageDlgs instance. Time moves only when a
 * test advances the scheduler, so delays of seconds are checked without waiting. Button clicks
 * leave their outcome in the shared Consts::mrResult, which reads mrNono while a dialog waits for
 * an answer. The request tests run against a scripted server, which must be declared before the
 * TestApp that uses it.
 */
#include "ScriptedServer.h"
#include "TestApp.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "core/RequestFrame.h"
#include "i18n/TextImporter.h"

#include <QRegularExpression>
#include <QTcpServer>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// Makes the enumeration usable as a column type, so that the expected result of a question can be
// stored in the table of questionAnswers_data.
Q_DECLARE_METATYPE(mrresult)

namespace {
// Counts the actions still attached to the three buttons. Zero after a dialog closes means that a
// later click can't run a callback of the old message.
int actionsLeft(const MessageDlgs& dialogs) {
    return dialogs.BtnYes->actionCount() + dialogs.BtnOKNo->actionCount() +
           dialogs.BtnCancel->actionCount();
}

// Clicks the buttons whether or not they are shown, which is how the tests prove that an answered
// question can't fire again.
void clickAll(MessageDlgs& dialogs) {
    dialogs.BtnYes->click();
    dialogs.BtnOKNo->click();
    dialogs.BtnCancel->click();
}

// Kept as an int because the labels' alignment is compared as one, and QCOMPARE wants the same
// type on both sides. It also differs from the centred default, so a lost alignment is noticed.
constexpr int middleLeft = Qt::AlignLeft | Qt::AlignVCenter;

// A loopback port that nobody listens on.
QString refusingAddress() {
    // Port 0 lets the system pick a free port. The number has to be read before close(), since a
    // closed server has no port, and closing is what makes later connections fail.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return u"http://127.0.0.1:%1/api/"_s.arg(port);
}
} // namespace

class MessageDlgsTest : public QObject {
    Q_OBJECT
private slots:
    // Nothing has been shown yet, so the panel must start hidden. The object name is checked as
    // well, because it is a plain string the compiler can't verify.
    void hiddenUntilTheFirstMessage() {
        TestApp app;
        app.start();
        MessageDlgs& dialogs = MessageDlgs::instance();
        QVERIFY(!dialogs.MessageDlg->shown());
        QCOMPARE(dialogs.TextMsg->objectName(), u"TxMsg"_s);
    }

    // The OK dialog uses the button that a question labels "No", so both its caption and the
    // absence of the other two buttons are checked.
    void okDialogEndsWithOk() {
        TestApp app;
        app.start();
        MessageDlgs& dialogs = MessageDlgs::instance();
        dialogs.showMessageDlgOK(u"Saved"_s, middleLeft);
        QVERIFY(dialogs.MessageDlg->shown());
        QCOMPARE(dialogs.TextMsg->text(), u"Saved"_s);
        QCOMPARE(dialogs.TextMsg->alignment(), middleLeft);
        QVERIFY(dialogs.BtnOKNo->shown());
        QCOMPARE(dialogs.BtnOKNo->caption(), u"OK"_s);
        QVERIFY(!dialogs.BtnYes->shown());
        QVERIFY(!dialogs.BtnCancel->shown());
        // Opening a dialog resets the result, so an answer to an earlier one can't be mistaken for
        // an answer to this one.
        QCOMPARE(Consts::mrResult, mrresult::mrNono);

        dialogs.BtnOKNo->click();
        QCOMPARE(Consts::mrResult, mrresult::mrok);
        QVERIFY(!dialogs.MessageDlg->shown());
        QCOMPARE(actionsLeft(dialogs), 0);
    }

    // The scrolling form swaps the plain text area for a scrolling one. Closing it has to swap
    // them back, clear showScroll and call noticesRead exactly once, or the next plain message
    // would appear in the wrong area.
    void scrollOkRestoresTheTextAreaAndReportsNoticesRead() {
        TestApp app;
        app.start();
        MessageDlgs& dialogs = MessageDlgs::instance();
        int read = 0;
        dialogs.noticesRead = [&] { ++read; };

        dialogs.showMessageDlgScrollOK(u"one\ntwo\nthree"_s, middleLeft);
        QVERIFY(dialogs.MessageDlg->shown());
        QVERIFY(dialogs.showScroll);
        QVERIFY(!dialogs.TextMsg->shown());
        QVERIFY(dialogs.ScrollArea->shown());
        QCOMPARE(dialogs.ScrollMsg->text(), u"one\ntwo\nthree"_s);
        QCOMPARE(dialogs.ScrollMsg->alignment(), middleLeft);
        QVERIFY(dialogs.BtnOKNo->shown());

        dialogs.BtnOKNo->click();
        QCOMPARE(Consts::mrResult, mrresult::mrok);
        QVERIFY(!dialogs.MessageDlg->shown());
        QVERIFY(dialogs.TextMsg->shown());
        QVERIFY(!dialogs.ScrollArea->shown());
        QVERIFY(!dialogs.showScroll);
        QCOMPARE(read, 1);
        QCOMPARE(actionsLeft(dialogs), 0);

        // A plain OK dialog afterwards reports nothing.
        dialogs.showMessageDlgOK(u"plain"_s, Qt::AlignCenter);
        // The noticesRead callback is still set at this point. The count must stay at 1, because
        // only closing the scrolling form reports the notices as read.
        dialogs.BtnOKNo->click();
        QCOMPARE(read, 1);
    }

    // A message that replaces the scrollable form shows its text in the plain text area.
    void aMessageReplacingTheScrollFormIsShownPlain_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("timed") << u"timed"_s;
        QTest::newRow("ok") << u"ok"_s;
        QTest::newRow("question") << u"question"_s;
    }
    // Here the scrolling form is not closed by its button but overwritten while open, so the swap
    // back to the plain area has to happen when the new message is shown.
    void aMessageReplacingTheScrollFormIsShownPlain() {
        QFETCH(QString, kind);
        TestApp app;
        app.start();
        MessageDlgs& dialogs = MessageDlgs::instance();
        dialogs.noticesRead = [] {};
        dialogs.showMessageDlgScrollOK(u"notices"_s, middleLeft);
        if (kind == u"timed"_s)
            dialogs.showMessageDlg(u"replacing"_s, 5);
        else if (kind == u"ok"_s)
            dialogs.showMessageDlgOK(u"replacing"_s, Qt::AlignCenter);
        else
            dialogs.showMessageDlgYesNo(u"replacing"_s, [] {});
        QVERIFY(dialogs.MessageDlg->shown());
        QCOMPARE(dialogs.TextMsg->text(), u"replacing"_s);
        QVERIFY(dialogs.TextMsg->shown());
        QVERIFY(!dialogs.ScrollArea->shown());
    }

    // Each row names the button to press, whether a callback for "No" is given, and what must
    // follow. Cancel runs neither callback, and a missing callback for "No" changes nothing about
    // the result.
    void questionAnswers_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("withNo");
        QTest::addColumn<mrresult>("result");
        QTest::addColumn<int>("yesRuns");
        QTest::addColumn<int>("noRuns");
        QTest::newRow("yes") << u"yes"_s << true << mrresult::mrYes << 1 << 0;
        QTest::newRow("no") << u"no"_s << true << mrresult::mrNo << 0 << 1;
        QTest::newRow("cancel") << u"cancel"_s << true << mrresult::mrCancel << 0 << 0;
        QTest::newRow("no without callback") << u"no"_s << false << mrresult::mrNo << 0 << 0;
        QTest::newRow("yes without no callback") << u"yes"_s << false << mrresult::mrYes << 1 << 0;
    }
    void questionAnswers() {
        QFETCH(QString, button);
        QFETCH(bool, withNo);
        QFETCH(mrresult, result);
        QFETCH(int, yesRuns);
        QFETCH(int, noRuns);
        TestApp app;
        app.start();
        MessageDlgs& dialogs = MessageDlgs::instance();
        int yes = 0;
        int no = 0;
        // Left empty, this stands for a caller that passes no action for "No". Pressing the button
        // must then still close the dialog and set the result.
        MessageDlgs::m_Delegate noAction;
        if (withNo)
            noAction = [&] { ++no; };
        dialogs.showMessageDlgYesNo(
            u"Delete?"_s, [&] { ++yes; }, noAction);
        QVERIFY(dialogs.MessageDlg->shown());
        QCOMPARE(dialogs.TextMsg->text(), u"Delete?"_s);
        QCOMPARE(dialogs.TextMsg->alignment(), int(Qt::AlignCenter));
        QCOMPARE(dialogs.BtnYes->caption(), u"Yes"_s);
        QCOMPARE(dialogs.BtnOKNo->caption(), u"No"_s);
        QCOMPARE(dialogs.BtnCancel->caption(), u"Cancel"_s);
        QVERIFY(dialogs.BtnYes->shown() && dialogs.BtnOKNo->shown() && dialogs.BtnCancel->shown());
        QCOMPARE(Consts::mrResult, mrresult::mrNono);

        // Picks the button by name, with cancel as the fallback for any other text.
        Button* pressed = button == u"yes"_s  ? dialogs.BtnYes
                          : button == u"no"_s ? dialogs.BtnOKNo
                                              : dialogs.BtnCancel;
        pressed->click();
        QCOMPARE(Consts::mrResult, result);
        QVERIFY(!dialogs.MessageDlg->shown());
        QCOMPARE(yes, yesRuns);
        QCOMPARE(no, noRuns);

        // The answered question has no actions left to fire.
        QCOMPARE(actionsLeft(dialogs), 0);
        clickAll(dialogs);
        QCOMPARE(yes, yesRuns);
        QCOMPARE(no, noRuns);
        QCOMPARE(Consts::mrResult, result);
    }

    // The second question is opened from inside the first one's "Yes" callback. Whatever closes
    // the first question must therefore be done before its callback runs, or it would hide the new
    // question and remove its actions.
    void aCallbackMayOpenANewQuestion() {
        TestApp app;
        app.start();
        MessageDlgs& dialogs = MessageDlgs::instance();
        int firstNo = 0;
        int secondYes = 0;
        int secondNo = 0;
        dialogs.showMessageDlgYesNo(
            u"Save the cart?"_s,
            [&] {
                dialogs.showMessageDlgYesNo(
                    u"Print it too?"_s, [&] { ++secondYes; }, [&] { ++secondNo; });
            },
            [&] { ++firstNo; });
        dialogs.BtnYes->click();
        QVERIFY(dialogs.MessageDlg->shown());
        QCOMPARE(dialogs.TextMsg->text(), u"Print it too?"_s);
        // The result is back to mrNono although "Yes" was just pressed, since the new question is
        // waiting for its own answer.
        QCOMPARE(Consts::mrResult, mrresult::mrNono);
        // One action per button shows that those of the second question were added and those of
        // the first are gone. A leftover would have made firstNo count when "No" is clicked.
        QCOMPARE(dialogs.BtnYes->actionCount(), 1);
        QCOMPARE(dialogs.BtnOKNo->actionCount(), 1);
        QCOMPARE(dialogs.BtnCancel->actionCount(), 1);

        dialogs.BtnOKNo->click();
        QCOMPARE(secondNo, 1);
        QCOMPARE(secondYes, 0);
        QCOMPARE(firstNo, 0);
        QCOMPARE(Consts::mrResult, mrresult::mrNo);
        QVERIFY(!dialogs.MessageDlg->shown());
        QCOMPARE(actionsLeft(dialogs), 0);
    }

    // The same nesting, started from an OK button. The text is set by putObjToMsgTxt and the
    // button with its action by showMsgDlgOK, and the final result belongs to the question: mrYes,
    // not mrok.
    void anOkActionMayOpenAQuestion() {
        TestApp app;
        app.start();
        MessageDlgs& dialogs = MessageDlgs::instance();
        int yes = 0;
        dialogs.putObjToMsgTxt(u"Done"_s, Qt::AlignCenter);
        dialogs.showMsgDlgOK([&] { dialogs.showMessageDlgYesNo(u"Again?"_s, [&] { ++yes; }); });
        dialogs.BtnOKNo->click();
        QVERIFY(dialogs.MessageDlg->shown());
        QCOMPARE(dialogs.TextMsg->text(), u"Again?"_s);
        dialogs.BtnYes->click();
        QCOMPARE(yes, 1);
        QCOMPARE(Consts::mrResult, mrresult::mrYes);
        QVERIFY(!dialogs.MessageDlg->shown());
    }

    // A new message replaces the buttons of the one shown.
    void aQuestionReplacesAnOkDialog() {
        TestApp app;
        app.start();
        MessageDlgs& dialogs = MessageDlgs::instance();
        int ok = 0;
        int no = 0;
        dialogs.putObjToMsgTxt(u"first"_s, Qt::AlignCenter);
        dialogs.showMsgDlgOK([&] { ++ok; });
        // The OK and the "No" role share one button. If showing the question did not remove the
        // earlier action, this click would raise ok as well as no. The empty delegate stands for
        // "Yes" without an action.
        dialogs.showMessageDlgYesNo(u"second"_s, MessageDlgs::m_Delegate(), [&] { ++no; });
        dialogs.BtnOKNo->click();
        QCOMPARE(no, 1);
        QCOMPARE(ok, 0);
        QCOMPARE(Consts::mrResult, mrresult::mrNo);
    }

    // A duration of 0 means that no timer is started, so the message is still there after 600
    // simulated seconds. It stays until HideMessageDlg is called, and its text can be changed
    // meanwhile without opening it again.
    void untimedMessageStays() {
        TestApp app;
        app.start();
        MessageDlgs& dialogs = MessageDlgs::instance();
        // An OK dialog comes first so that its button would still be visible if the untimed
        // message failed to hide it.
        dialogs.showMessageDlgOK(u"old"_s, Qt::AlignCenter);
        dialogs.showMessageDlg(u"Loading stock"_s, 0);
        QVERIFY(dialogs.MessageDlg->shown());
        QVERIFY(!dialogs.BtnYes->shown() && !dialogs.BtnOKNo->shown() &&
                !dialogs.BtnCancel->shown());
        app.scheduler->advance(600);
        QVERIFY(dialogs.MessageDlg->shown());
        QCOMPARE(dialogs.TextMsg->text(), u"Loading stock"_s);
        dialogs.ChangeMessageText(u"Loading pictures"_s);
        QCOMPARE(dialogs.TextMsg->text(), u"Loading pictures"_s);
        dialogs.HideMessageDlg();
        QVERIFY(!dialogs.MessageDlg->shown());
    }

    // Starts from a question, the case with the most buttons, and expects ShowDlg to remove all
    // three and to set no timer.
    void showDlgStaysWithoutButtons() {
        TestApp app;
        app.start();
        MessageDlgs& dialogs = MessageDlgs::instance();
        dialogs.showMessageDlgYesNo(u"q"_s, {});
        dialogs.ShowDlg(u"Uploading"_s);
        QVERIFY(dialogs.MessageDlg->shown());
        QCOMPARE(dialogs.TextMsg->text(), u"Uploading"_s);
        QVERIFY(!dialogs.BtnYes->shown() && !dialogs.BtnOKNo->shown() &&
                !dialogs.BtnCancel->shown());
        app.scheduler->advance(60);
        QVERIFY(dialogs.MessageDlg->shown());
    }

    // Checks just before and just after the limit: at 1.9 seconds the message is still shown, at
    // 2.1 it is gone.
    void timedMessageHides() {
        TestApp app;
        app.start();
        MessageDlgs& dialogs = MessageDlgs::instance();
        dialogs.showMessageDlg(u"Saved"_s, 2);
        QCOMPARE(dialogs.TextMsg->alignment(), int(Qt::AlignCenter));
        app.scheduler->advance(1.9);
        QVERIFY(dialogs.MessageDlg->shown());
        app.scheduler->advance(0.2);
        QVERIFY(!dialogs.MessageDlg->shown());
    }

    // An earlier timer is not cancelled by a later message.
    void earlierTimerHidesALaterMessage() {
        // The first timer is due at 2 seconds and the second message appears at 1. At 1.9 the
        // second is visible, and at 2.1 the first timer has hidden it, well before its own time at
        // 3.
        TestApp app;
        app.start();
        MessageDlgs& dialogs = MessageDlgs::instance();
        dialogs.showMessageDlg(u"first"_s, 2);
        app.scheduler->advance(1);
        dialogs.showMessageDlg(u"second"_s, 2);
        app.scheduler->advance(0.9);
        QVERIFY(dialogs.MessageDlg->shown());
        QCOMPARE(dialogs.TextMsg->text(), u"second"_s);
        app.scheduler->advance(0.2);
        QVERIFY(!dialogs.MessageDlg->shown());
        // The second timer fires during this step, when the panel is already hidden, and must not
        // bring it back.
        app.scheduler->advance(2);
        QVERIFY(!dialogs.MessageDlg->shown());
    }

    // A dialog that waits for an answer is not hidden by the timer of a message it replaced.
    void aTimedMessagesTimerLeavesADialogThatReplacedIt_data() {
        QTest::addColumn<bool>("question");
        QTest::newRow("ok dialog") << false;
        QTest::newRow("question") << true;
    }

    // The message's timer is due at 5 seconds, but a dialog with buttons takes its place after 1.
    // At 11 seconds the dialog must still be open, since hiding it would take the answer away from
    // the user.
    void aTimedMessagesTimerLeavesADialogThatReplacedIt() {
        QFETCH(bool, question);
        TestApp app;
        app.start();
        MessageDlgs& dialogs = MessageDlgs::instance();
        dialogs.showMessageDlg(u"failed"_s, 5);
        app.scheduler->advance(1);
        if (question)
            dialogs.showMessageDlgYesNo(u"again?"_s, [] {});
        else
            dialogs.showMessageDlgOK(u"read me"_s);
        app.scheduler->advance(10);
        QVERIFY(dialogs.MessageDlg->shown());
        QVERIFY(dialogs.BtnOKNo->shown());
        // The protection ends with the dialog: a timed message that replaces it is hidden by its
        // own timer as usual.
        dialogs.showMessageDlg(u"timed again"_s, 2);
        app.scheduler->advance(2.1);
        QVERIFY(!dialogs.MessageDlg->shown());
    }

    // The OK dialog is shown first only to leave a left alignment behind. The debug message keeps
    // that alignment, whereas a timed message sets its own, centred one.
    void debugDialogKeepsTheAlignment() {
        TestApp app;
        app.start();
        MessageDlgs& dialogs = MessageDlgs::instance();
        dialogs.showMessageDlgOK(u"list"_s, middleLeft);
        dialogs.BtnOKNo->click();
        dialogs.showDebugDlg(u"debug"_s, 5);
        QVERIFY(dialogs.MessageDlg->shown());
        QCOMPARE(dialogs.TextMsg->text(), u"debug"_s);
        QCOMPARE(dialogs.TextMsg->alignment(), middleLeft);
        QVERIFY(!dialogs.BtnOKNo->shown());
        app.scheduler->advance(5.1);
        QVERIFY(!dialogs.MessageDlg->shown());
    }

    // The placeholder {0} is replaced wherever it occurs, so "{0} / {0}" with x gives "x / x". An
    // empty argument removes it, and a text without one is shown as it is.
    void formattedTexts_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("shown");
        QTest::newRow("timed") << u"timed"_s << u"Saved {0} items"_s << u"3"_s
                               << u"Saved 3 items"_s;
        QTest::newRow("ok") << u"ok"_s << u"{0} was deleted"_s << u"C0001"_s
                            << u"C0001 was deleted"_s;
        QTest::newRow("question") << u"question"_s << u"Delete invoice {0}?"_s << u"INV-1"_s
                                  << u"Delete invoice INV-1?"_s;
        QTest::newRow("twice") << u"timed"_s << u"{0} / {0}"_s << u"x"_s << u"x / x"_s;
        QTest::newRow("no placeholder") << u"ok"_s << u"Done"_s << u"x"_s << u"Done"_s;
        QTest::newRow("empty argument") << u"timed"_s << u"[{0}]"_s << QString() << u"[]"_s;
    }
    void formattedTexts() {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QString, argument);
        QFETCH(QString, shown);
        TestApp app;
        app.start();
        MessageDlgs& dialogs = MessageDlgs::instance();
        // The kind selects the overload under test. Each takes the argument as its second
        // parameter, directly after the text, and passes the rest on as the plain version would.
        if (kind == u"timed"_s)
            dialogs.showMessageDlg(text, argument, 2);
        else if (kind == u"ok"_s)
            dialogs.showMessageDlgOK(text, argument, Qt::AlignCenter);
        else
            dialogs.showMessageDlgYesNo(text, argument, [] {});
        QVERIFY(dialogs.MessageDlg->shown());
        QCOMPARE(dialogs.TextMsg->text(), shown);
    }

    // Both indicators follow the same rules, so one test serves both and the row decides which one
    // is shown and which must stay hidden.
    void indicatorsHideAfterThreeSeconds_data() {
        QTest::addColumn<bool>("loading");
        QTest::newRow("loading") << true;
        QTest::newRow("empty") << false;
    }
    void indicatorsHideAfterThreeSeconds() {
        QFETCH(bool, loading);
        TestApp app;
        app.start();
        MessageDlgs& dialogs = MessageDlgs::instance();
        // An untimed message stays open underneath, to prove that the indicator's timer hides the
        // indicator alone.
        dialogs.showMessageDlg(u"stays"_s, 0);
        Panel* indicator = loading ? dialogs.LoadingTextobj : dialogs.EmptyTextobj;
        Panel* other = loading ? dialogs.EmptyTextobj : dialogs.LoadingTextobj;
        QVERIFY(!indicator->shown());
        if (loading)
            dialogs.ShowLoadingText();
        else
            dialogs.ShowEmptyText();
        QVERIFY(indicator->shown());
        QVERIFY(!other->shown());
        // Together the two steps make 3.1 seconds, with the first check still inside the three
        // seconds and the second just past them.
        app.scheduler->advance(2.9);
        QVERIFY(indicator->shown());
        app.scheduler->advance(0.2);
        QVERIFY(!indicator->shown());
        // The message panel is not touched.
        QVERIFY(dialogs.MessageDlg->shown());
        QCOMPARE(dialogs.TextMsg->text(), u"stays"_s);
    }

    // A waiting task's answer does not end the loading of a blocking request still out.
    void loadingIndicatorWaitsForTheBlockingAnswer() {
        // Being declared first, the server is destroyed last, so it outlives the app that talks to
        // it.
        ScriptedServer server;
        TestApp app(&server);
        app.start();
        MessageDlgs& dialogs = MessageDlgs::instance();
        server.answer(u"getallstock"_s, u"{}"_s);
        // The stock answer is held back until release() is called, which guarantees that the other
        // request finishes while the blocking one is still waiting.
        server.hold(u"getallstock"_s);
        server.answer(u"getalladv"_s, u"{}"_s);
        dialogs.ShowLoadingText();
        // Set only inside the callback. If the callback never ran, the value would stay false and
        // the check after the blocking call would fail.
        bool shownAfterTheTask = false;
        // This callback runs while postBlocking below is waiting. It checks its own finished
        // request, notes whether the indicator survived that, and only then releases the stock
        // answer. Without the release the blocking call would have nothing to return.
        RequestFrame::Get().postThen(u"getalladv"_s, {}, &dialogs,
                                     [&](const FinishedRequest& request) {
                                         MessageDlgs::NoAnyError(request);
                                         shownAfterTheTask = dialogs.LoadingTextobj->shown();
                                         server.release(u"getallstock"_s);
                                     });
        const FinishedRequest stock = RequestFrame::Get().postBlocking(u"getallstock"_s, {});
        QVERIFY(shownAfterTheTask);
        QVERIFY(dialogs.LoadingTextobj->shown());
        // This call does more than check the answer: with no blocking request left, it is what
        // hides the indicator, so it has to come between the two checks of its visibility.
        QVERIFY(MessageDlgs::NoAnyError(stock));
        QVERIFY(!dialogs.LoadingTextobj->shown());
    }

    // The wording is left open, since it depends on the language table. The captions only have to
    // exist and differ, which fails if both were filled from the same entry or from none.
    void indicatorCaptionsComeFromTheLanguageTable() {
        TestApp app;
        app.start();
        MessageDlgs& dialogs = MessageDlgs::instance();
        QVERIFY(!dialogs.LoadingCaption->text().isEmpty());
        QVERIFY(!dialogs.EmptyCaption->text().isEmpty());
        QVERIFY(dialogs.LoadingCaption->text() != dialogs.EmptyCaption->text());
    }

    // The result check of every finished request.
    void noAnyErrorClassifies_data() {
        // In each row, message is the id of the text expected on screen: "00069" for a failed
        // connection or an error status, "00090" for a refused login, and empty when no message
        // may appear.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        QTest::newRow("HTTP 500") << u"answer"_s << 500 << QByteArray("oops") << false
                                  << u"00069"_s;
        QTest::newRow("HTTP 404") << u"answer"_s << 404 << QByteArray() << false << u"00069"_s;
        QTest::newRow("HTTP 400") << u"answer"_s << 400 << QByteArray("bad") << false << u"00069"_s;
        // The body alone would mean an authentication error, but the status is judged first, so
        // this row expects the connection text.
        QTest::newRow("error status wins over authentication")
            << u"answer"_s << 401 << QByteArray("Authentication error") << false << u"00069"_s;
        QTest::newRow("dropped connection")
            << u"drop"_s << 0 << QByteArray() << false << u"00069"_s;
        QTest::newRow("refused connection")
            << u"refused"_s << 0 << QByteArray() << false << u"00069"_s;
        QTest::newRow("authentication error")
            << u"answer"_s << 200 << QByteArray("Authentication error") << false << u"00090"_s;
        // The phrase is searched for anywhere in the answer, so it is also found inside JSON with
        // status 200. The search respects case, as the last row shows, and an empty answer with
        // status 200 counts as a success.
        QTest::newRow("answer containing authentication error")
            << u"answer"_s << 200 << QByteArray(R"({"message":"Authentication error: token"})")
            << false << u"00090"_s;
        QTest::newRow("success") << u"answer"_s << 200 << QByteArray(R"({"sale":[]})") << true
                                 << QString();
        QTest::newRow("empty answer") << u"answer"_s << 200 << QByteArray() << true << QString();
        QTest::newRow("other case is not the error")
            << u"answer"_s << 200 << QByteArray("authentication ERROR") << true << QString();
    }
    void noAnyErrorClassifies() {
        QFETCH(QString, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        QFETCH(QString, message);
        ScriptedServer server;
        TestApp app(&server);
        app.start();
        // The three branches prepare one request each: the server drops the connection, the
        // address leads to a closed port, or an answer with the row's status is scripted. In the
        // first two the status column is not used.
        if (kind == u"drop"_s)
            server.dropConnection(u"getallstock"_s);
        else if (kind == u"refused"_s)
            Consts::httpurl = refusingAddress();
        else
            server.answer(u"getallstock"_s, body, status);
        // Has to be registered before the request is sent. It keeps the expected warning out of
        // the log and also makes the test fail if the warning never comes.
        if (message == u"00069"_s)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^request failed: .+"_s));

        const FinishedRequest done = RequestFrame::Get().postBlocking(u"getallstock"_s, {});
        MessageDlgs& dialogs = MessageDlgs::instance();
        QCOMPARE(MessageDlgs::NoAnyError(done), ok);
        if (message.isEmpty()) {
            QVERIFY(!dialogs.MessageDlg->shown());
            return;
        }
        // The expected text is looked up by its id, which keeps the test independent of the
        // language. The check that it is not empty matters, as two empty texts would compare
        // equal.
        const QString text = TextImporter::GetLangTextbyId(message);
        QVERIFY(!text.isEmpty());
        QVERIFY(dialogs.MessageDlg->shown());
        QCOMPARE(dialogs.TextMsg->text(), text);
        QVERIFY(!dialogs.BtnYes->shown() && !dialogs.BtnOKNo->shown() &&
                !dialogs.BtnCancel->shown());
        // The error message is a timed one of five seconds without buttons, checked at 4.9 and at
        // 5.1.
        app.scheduler->advance(4.9);
        QVERIFY(dialogs.MessageDlg->shown());
        app.scheduler->advance(0.2);
        QVERIFY(!dialogs.MessageDlg->shown());
    }

    // A left-aligned dialog is shown and closed first, so that a centred error text can't simply
    // be the starting state.
    void connectionFailureIsCentred() {
        ScriptedServer server;
        TestApp app(&server);
        app.start();
        MessageDlgs& dialogs = MessageDlgs::instance();
        dialogs.showMessageDlgOK(u"list"_s, Qt::AlignLeft | Qt::AlignVCenter);
        dialogs.BtnOKNo->click();
        server.answer(u"getallstock"_s, u"oops"_s, 503);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^request failed: HTTP 503"_s));
        QVERIFY(!MessageDlgs::NoAnyError(RequestFrame::Get().postBlocking(u"getallstock"_s, {})));
        QCOMPARE(dialogs.TextMsg->alignment(), int(Qt::AlignCenter));
    }

    // The two answer-text routines give nothing when the check fails.
    void answerTextIsEmptyOnFailure_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("text");
        QTest::newRow("success") << 200 << u"[1]"_s << u"[1]"_s;
        QTest::newRow("HTTP 500") << 500 << u"oops"_s << QString();
        QTest::newRow("authentication") << 200 << u"Authentication error"_s << QString();
    }
    void answerTextIsEmptyOnFailure() {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, text);
        ScriptedServer server;
        TestApp app(&server);
        app.start();
        server.answer(u"invhistorycustomerapp"_s, body, status);
        // The condition looks at the status and not at the empty text: the authentication row also
        // ends empty, but its request succeeds with status 200, so no warning is expected there.
        if (status >= 400)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^request failed: .+"_s));
        QCOMPARE(MessageDlgs::answerText(RequestFrame::Get().request(
                     Routine::InvoiceHistoryFunctionScript, u"invhistorycustomerapp"_s, {})),
                 text);
    }
};

// The application object made here lasts for the whole run, while each test sets up and tears down
// its own TestApp.
QTEST_MAIN(MessageDlgsTest)
#include "tst_messagedlgs.moc"
