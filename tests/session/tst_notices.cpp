/*
 * Runs the polling for notices against a scripted server and checks what a salesman's device does
 * with the answers. Constructing a SignedIn scripts the answers, signs S01 in and uses up the
 * first poll. The tests then feed notice JSON through poll() and look at the message dialog, the
 * stored settings, the picture files or the request counts. Timed work moves on when a test
 * advances the scheduler, so five minutes pass at once. Dialogs, settings and the current salesman
 * are shared by the whole process, so the setup hides the dialog and empties the picture cache
 * first.
 */
#include "SignInFixture.h"
#include "content/PictureCache.h"
#include "core/AppConfig.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "core/SaleDSMgr.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

QString text(const char* id) {
    return TextImporter::GetLangTextbyId(QString::fromLatin1(id));
}

// The kind travels in invno and the target in number: reloadNotice(7, "promote", "ALL") gives
// number "ALL" and invno "promote". One arg() call fills in both texts, so a placeholder inside
// the first could not be replaced by the second.
QString reloadNotice(int id, const QString& kind, const QString& number) {
    return uR"({"id":%1,"msg":"Reload","number":"%2","customerid":"","customername":"","invno":"%3"})"_s
        .arg(id)
        .arg(number, kind);
}

QString invoiceNotice(int id, const QString& customer, const QString& name, const QString& invno) {
    return uR"({"id":%1,"msg":"Invoice Sent","number":"","customerid":"%2","customername":"%3","invno":"%4"})"_s
        .arg(id)
        .arg(customer, name, invno);
}

// An empty list gives {"notice":[]}, a poll with nothing to tell.
QString answerOf(const QStringList& notices) {
    return uR"({"notice":[)"_s + notices.join(u',') + u"]}"_s;
}

QString stockFolder() {
    return PictureCache::root() + u"/stock"_s;
}

// Opening a file for writing does not create missing folders, so the path is made first.
void touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

// A salesman signed in against the scripted server, the first poll answered.
struct SignedIn {
    // Declared before app, which is built with its address and so must be destroyed first.
    ScriptedServer server;
    TestApp app{&server};
    // Total of getnotice requests expected so far; it starts at 1 for the poll that the sign-in
    // itself sends.
    int polls = 1;

    SignedIn() {
        const QString salesman = u"S01"_s;
        QDir(PictureCache::root()).removeRecursively();
        scriptVendor(server, salesman);
        server.answer(u"getnotice"_s, answerOf({}));
        server.answer(u"getallstock"_s, uR"({"stock":[{"partno":"A1","image":"","price":10}]})"_s);
        server.answer(u"deletenotice"_s, u"{\"status\":\"1\"}"_s);
        server.answer(u"inputdatacount"_s, u"0:0"_s);
        server.answer(u"/public/getnoofzipfiles.php"_s, u"0"_s);
        app.start();
        typeLogin(u"TOLV"_s, salesman, u"pw"_s);
        MainProgram::Get().btnLogin->click();
        QVERIFY(server.waitFor(u"getnotice"_s));
        TestApp::settle();
        // Clears what the sign-in may have left on screen, so that a dialog seen later comes from
        // a notice.
        MessageDlgs::instance().HideMessageDlg();
    }

    // Polls now with `answer`.
    void poll(const QString& answer) {
        server.answer(u"getnotice"_s, answer);
        SaleDSMgr::Get().HttpGetNotices();
        // The number is the total since the server was made, not the count of new requests, so the
        // first call of poll() waits for 2. A poll sent by another route would put the counter out
        // of step.
        QVERIFY(server.waitFor(u"getnotice"_s, ++polls));
        TestApp::settle();
    }

    // Lets the reloads that the notices started run out.
    bool reloadsEnd() {
        // Moves the scheduler on by 0.1 before each look, so the timed steps of a reload can go on
        // during the wait.
        return TestApp::waitUntil([this] {
            app.scheduler->advance(0.1);
            return !SolkMain::Get().reloading();
        });
    }

    int reloadsAsked() const { return server.count(u"/public/getnoofzipfiles.php"_s); }
};

} // namespace

class NoticesTest : public QObject {
    Q_OBJECT
private slots:
    // The same reload notice twice in one answer, and again in the next poll, acts once; a
    // reload notice alone shows no list.
    void aReloadNoticeActsOncePerSalesman() {
        const QString notice = reloadNotice(7, u"promote"_s, u"ALL"_s);
        SignedIn s;
        s.poll(answerOf({notice, notice}));
        QCOMPARE(MessageDlgs::instance().TextMsg->text(), u"("_s + text("00199") + u")"_s +
                                                              text("00110") + text("00203") +
                                                              u"\n ==== Starting ===="_s);
        QVERIFY(!SaleDSMgr::Get().ShowNotice);
        QVERIFY(s.reloadsEnd());
        QCOMPARE(s.reloadsAsked(), 1);
        // The mark is kept under salesman, kind and id, which is why the same notice passes once
        // for S01 and once more for S02 below.
        QCOMPARE(AppConfig::integer(u"Reload-S01-promote-7"_s, 0), 1);
        QCOMPARE(s.server.count(u"sendnotice"_s), 0);

        s.poll(answerOf({notice}));
        QVERIFY(s.reloadsEnd());
        QCOMPARE(s.reloadsAsked(), 1);

        // Another salesman on this device has not acted on it yet.
        Consts::CurrentSaleNo = u"S02"_s;
        s.poll(answerOf({notice}));
        QVERIFY(s.reloadsEnd());
        QCOMPARE(s.reloadsAsked(), 2);
        QCOMPARE(AppConfig::integer(u"Reload-S02-promote-7"_s, 0), 1);
    }

    void invoiceNoticesAreListedByCustomer_data() {
        QTest::addColumn<QStringList>("notices");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one invoice")
            << QStringList{invoiceNotice(1, u"0000101"_s, u"X"_s, u"A1"_s)} << u"\n\nX\nA1,"_s;
        // Invoices are grouped under one customer heading, each number followed by a comma: A1 and
        // A2 share the heading X, then Y starts on a new line with B1.
        QTest::newRow("two customers")
            << QStringList{invoiceNotice(1, u"0000101"_s, u"X"_s, u"A1"_s),
                           invoiceNotice(2, u"0000101"_s, u"X"_s, u"A2"_s),
                           invoiceNotice(3, u"0000102"_s, u"Y"_s, u"B1"_s)}
            << u"\n\nX\nA1,A2,\nY\nB1,"_s;
        // The reload texts come first and the invoice block follows; the notice with the message
        // "Other" adds nothing to the list.
        QTest::newRow("with a reload")
            << QStringList{reloadNotice(4, u"stock"_s, u"Z.JPG"_s),
                           invoiceNotice(5, u"0000101"_s, u"X"_s, u"A1"_s),
                           uR"({"id":6,"msg":"Other","invno":"Q1"})"_s}
            << text("00110") + text("00203") + u"\n\nX\nA1,"_s;
    }
    void invoiceNoticesAreListedByCustomer() {
        QFETCH(QStringList, notices);
        QFETCH(QString, shown);
        SignedIn s;
        s.poll(answerOf(notices));
        MessageDlgs& dialogs = MessageDlgs::instance();
        QVERIFY(dialogs.MessageDlg->shown());
        QVERIFY(dialogs.ScrollArea->shown());
        QCOMPARE(dialogs.ScrollMsg->text(), shown);
        QCOMPARE(dialogs.ScrollMsg->alignment(), int(Qt::AlignVCenter | Qt::AlignLeft));
        // Set while a list waits for its OK; a reload notice alone leaves it false.
        QVERIFY(SaleDSMgr::Get().ShowNotice);
    }

    // OK on the list acknowledges the notices once; OK on a later dialog sends nothing.
    void acknowledgingTheListDeletesOnce() {
        SignedIn s;
        s.poll(answerOf({invoiceNotice(1, u"0000101"_s, u"X"_s, u"A1"_s)}));
        MessageDlgs& dialogs = MessageDlgs::instance();
        dialogs.BtnOKNo->click();
        QVERIFY(s.server.waitFor(u"deletenotice"_s));
        QCOMPARE(s.server.requestsFor(u"deletenotice"_s).first().names(),
                 (QStringList{u"msg"_s, u"sale"_s, u"vendor"_s, u"api_token"_s}));
        QCOMPARE(s.server.requestsFor(u"deletenotice"_s).first().value(u"sale"_s), u"S01"_s);
        QVERIFY(!SaleDSMgr::Get().ShowNotice);

        // This dialog uses the same OK button as the list, but ShowNotice is already false, so the
        // click must not acknowledge again.
        dialogs.showMessageDlgOK(text("00072"));
        dialogs.BtnOKNo->click();
        // One more full round trip gives a stray deletenotice time to arrive before the count is
        // checked.
        s.poll(answerOf({}));
        QCOMPARE(s.server.count(u"deletenotice"_s), 1);
    }

    // Stock notices drop cached pictures: a range, one name, never outside the stock folder;
    // "ALL" asks the salesman to reload from the setup page.
    void stockNoticesDropCachedPictures() {
        SignedIn s;
        for (const char* name : {"A.JPG", "B.JPG", "C.JPG", "D.JPG", "E.JPG"})
            touch(stockFolder() + u'/' + QLatin1String(name));
        touch(PictureCache::root() + u"/band/A.JPG"_s);
        touch(PictureCache::root() + u"/F.JPG"_s);

        // The range takes both of its ends, so A, B and C go, E goes by name and only D is left.
        // The last two names climb out of the stock folder with "../" and must leave their files
        // alone.
        s.poll(answerOf({reloadNotice(1, u"stock"_s, u"A.JPG...C.JPG"_s),
                         reloadNotice(2, u"stock"_s, u"E.JPG"_s),
                         reloadNotice(3, u"stock"_s, u"../F.JPG"_s),
                         reloadNotice(4, u"stock"_s, u"../band/A.JPG"_s)}));
        QStringList left = QDir(stockFolder()).entryList(QDir::Files);
        QCOMPARE(left, QStringList{u"D.JPG"_s});
        QVERIFY(QFile::exists(PictureCache::root() + u"/band/A.JPG"_s));
        QVERIFY(QFile::exists(PictureCache::root() + u"/F.JPG"_s));
        QCOMPARE(s.reloadsAsked(), 0);

        s.poll(answerOf({reloadNotice(5, u"stock"_s, u"ALL"_s)}));
        QVERIFY(TestApp::messageShows("00204"));
        QVERIFY(MessageDlgs::instance().BtnOKNo->shown());
        QCOMPARE(s.reloadsAsked(), 0);
    }

    // Polls every five minutes while signed in, and none after logout.
    void pollsEveryFiveMinutesWhileSignedIn() {
        SignedIn s;
        // 299 stays just short of the 300 second interval, so only the sign-in's own poll is
        // counted; 3 more seconds cross it.
        s.app.scheduler->advance(299);
        TestApp::settle();
        QCOMPARE(s.server.count(u"getnotice"_s), 1);
        s.app.scheduler->advance(3);
        QVERIFY(s.server.waitFor(u"getnotice"_s, 2));
        const auto poll = s.server.requestsFor(u"getnotice"_s).last();
        QCOMPARE(poll.names(), (QStringList{u"msg"_s, u"sale"_s, u"vendor"_s, u"api_token"_s}));
        QCOMPARE(poll.value(u"msg"_s), u"Reload"_s);

        SolkMain::Get().onbtnLogoutClick();
        // 700 seconds would hold two more polls if the timer had outlived the logout.
        s.app.scheduler->advance(700);
        TestApp::settle();
        QCOMPARE(s.server.count(u"getnotice"_s), 2);
    }
};

QTEST_MAIN(NoticesTest)
#include "tst_notices.moc"
