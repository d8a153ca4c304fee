/*
 * Takes one vendor through its life on the real screens, against a running server and a local mail
 * sink: registration, first sign-in, a password change and a recovery by mail. The slots run in
 * the order they are declared and lean on each other. initTestCase works out the number the new
 * vendor will get, registration creates the vendor with first-pw, the setup page changes that to
 * page-pw, and the recovery replaces it with second-pw. The mail counter and the vendor number are
 * shared by the slots, so moving, skipping or inserting one affects those after it.
 */
#include "ScreenDriver.h"
#include "content/PictureCache.h"
#include "core/AppConfig.h"
#include "core/MainProgram.h"
#include "core/MessageDlgs.h"
#include "core/SolkMain.h"
#include "setup/PageSelecter.h"
#include "setup/RegisterForm.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

// The SMTP sink of tests/support: every mail the server sends lands in a folder.
class MailSink {
public:
    // Asks the sink to end and kills it if it is still running after five seconds. m_process is
    // declared after m_folder and so destroyed before it, which means the process is gone before
    // its folder is deleted.
    ~MailSink() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(5000))
                m_process.kill();
        }
    }
    // Succeeds only once the sink has printed the port it listens on, since port() has nothing to
    // hand to the server before that. Gives false if Python does not start, exits early or names
    // no port within 15 seconds.
    bool start() {
        // The sink's errors go straight to the test's own output, which leaves standard output
        // free for reading the port.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(
            u"/usr/bin/python3"_s,
            {QStringLiteral(SOLK_SOURCE_DIR "/../tests/support/smtp_sink.py"), m_folder.path()});
        if (!m_process.waitForStarted(5000))
            return false;
        const QRegularExpression listening(u"port (\\d+)"_s);
        QByteArray output;
        QElapsedTimer timer;
        timer.start();
        // The text is collected over all reads, as the word and its number may arrive in different
        // chunks. A process that has ended stops the loop at once instead of using up the time.
        while (timer.elapsed() < 15000 && m_process.state() == QProcess::Running) {
            m_process.waitForReadyRead(200);
            output += m_process.readAllStandardOutput();
            const auto match = listening.match(QString::fromUtf8(output));
            if (match.hasMatch()) {
                m_port = match.captured(1).toInt();
                return true;
            }
        }
        return false;
    }
    int port() const { return m_port; }

    // The six-digit code of the `n`-th mail (from 1) and its recipient, once it has arrived.
    bool code(int n, QString& code, QString& to) {
        // The mail's number is padded to four digits, so the second mail is looked for as
        // 0002.json.
        const QString path = m_folder.filePath(u"%1.json"_s.arg(n, 4, 10, QLatin1Char('0')));
        // qWaitFor keeps the event loop running, so the app can go on handling its own requests
        // while the mail is awaited.
        if (!QTest::qWaitFor([&] { return QFile::exists(path); }, 20000))
            return false;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QJsonObject mail = QJsonDocument::fromJson(file.readAll()).object();
        to = mail.value(u"to"_s).toArray().first().toString();
        // The word boundaries demand exactly six digits standing alone: 123456 matches, while
        // 1234567 gives nothing. The recipient is already filled in by then, even if no code is
        // found and the result is false.
        const auto found =
            QRegularExpression(u"\\b(\\d{6})\\b"_s).match(mail.value(u"body"_s).toString());
        code = found.captured(1);
        return found.hasMatch();
    }

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    int m_port = 0;
};

// Posts an empty form and gives back the answer without surrounding blanks, keeping the event loop
// running for up to ten seconds. A timeout only leaves a warning here; the caller has to check
// that the text is usable.
QString answerOf(const QString& address) {
    QNetworkAccessManager network;
    QNetworkRequest request{QUrl(address)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/x-www-form-urlencoded"_s);
    QNetworkReply* reply = network.post(request, QByteArray());
    if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000))
        qWarning("getmaxvendor did not answer");
    const QString answer = QString::fromUtf8(reply->readAll()).trimmed();
    delete reply;
    return answer;
}

} // namespace

// A new vendor registers on the login screen with the code from the mail, signs in as ADMIN to
// his seed advertisement and logo, changes his password on the setup page, and later sets a new
// one through the recovery mail.
class RegistrationEndToEndTest : public QObject {
    Q_OBJECT
    MailSink mail;
    ScreenDriver screens;
    // Mails taken so far. nextCode raises it before waiting, so each mail the server sends must be
    // fetched through nextCode; one left out would make the next call read an older mail.
    int mails = 0;
    // Worked out in initTestCase before anything registers, then compared with what the app and
    // the server really use.
    QString vendor;

    // The seed pictures as the device cache keeps them, below the company's cache folder.
    QStringList seedCopies() const {
        // Each path starts with a slash because it is appended directly to PictureCache::root().
        // For vendor 000124 the first one is /promote/000124-00001.JPG.
        return {u"/promote/"_s + vendor + u"-00001.JPG"_s, u"/logo/LOGO0108.JPG"_s};
    }
    // Taps a control that a panel's page may have scrolled out of sight.
    void tapInPage(const char* name) {
        // Climbs from the control to the nearest scrolling ancestor and moves that to its very
        // end, not to the control itself, so it suits controls near the bottom of a page. A
        // control without such an ancestor is tapped where it is.
        QQuickItem* target = screens.item(name);
        QVERIFY(target);
        QQuickItem* page = target->parentItem();
        while (page && !page->inherits("QQuickFlickable"))
            page = page->parentItem();
        if (page) {
            // The furthest scroll position: content 1400 high in a page of 800 gives 600, and
            // content shorter than the page gives 0 instead of a negative offset.
            const qreal most =
                std::max(0.0, page->property("contentHeight").toReal() - page->height());
            page->setProperty("contentY", most);
            QVERIFY(screens.drawn());
        }
        screens.tap(target);
    }
    // Lets the message in front of the screen go: a timed one runs out, an OK dialog is closed.
    void messageGone() {
        // Also passes when no message is up, so the tests call it wherever one may be in the way.
        // The scheduler is moved on after the tap as well, which covers both kinds of message with
        // the same steps.
        if (screens.shown("MessageDlg") && screens.shown("BtnOKNo"))
            screens.tap("BtnOKNo");
        screens.app->scheduler->advance(3);
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("MessageDlg"); }, 5000));
    }
    // Takes the next mail in order of arrival and checks its recipient. The file can be there
    // before the app has its answer, so the app's message is awaited too and then cleared for the
    // taps that follow.
    void nextCode(QString& code, const QString& address) {
        QString to;
        QVERIFY(mail.code(++mails, code, to));
        QCOMPARE(to, address);
        // The mail's answer is in once its message shows.
        QVERIFY(QTest::qWaitFor([] { return TestApp::messageShows("00129"); }, 10000));
        messageGone();
    }
    // Only enters the code. Registration and recovery share this field but end differently, so
    // each caller waits for its own outcome.
    void typeCode(const QString& code) {
        screens.type("TxVerifyConfirm", code);
        screens.tap("BtnVerifyConfirm");
    }
    // Works only from the login screen and with a password that is accepted, as it waits for the
    // main screen to replace the login screen. The salesman is typed in small letters, while the
    // app is later expected to hold ADMIN.
    void signInAsAdmin(const QString& password) {
        screens.type("LoginVendortext", u"newshop"_s);
        screens.type("LoginSaletext", u"admin"_s);
        screens.type("LoginPwdtext", password);
        screens.tap("btnLogin");
        QVERIFY(QTest::qWaitFor(
            [&] { return screens.shown("mainScreen") && !screens.shown("loginScreen"); }, 20000));
    }

private slots:
    // The order matters: the sink's port is known only after it has started, and the variables
    // must be set before screens.start() so that a server launched there inherits them.
    void initTestCase() {
        QVERIFY(mail.start());
        qputenv("SOLK_SMTP_HOST", "127.0.0.1");
        qputenv("SOLK_SMTP_PORT", QByteArray::number(mail.port()));
        QVERIFY(screens.start());
        // The number the server gives the next vendor.
        const QString highest = answerOf(screens.server.baseAddress() + u"api/getmaxvendor"_s);
        bool number = false;
        const qlonglong last = highest.toLongLong(&number);
        // Without this check an answer that is no number would count as 0, and the tests would go
        // on to expect vendor 000001.
        QVERIFY2(number, qPrintable(highest));
        // The next number keeps the width of the highest one, but has at least six digits: 010001
        // leads to 010002, and a seven-digit number stays seven digits wide.
        vendor =
            QString::number(last + 1).rightJustified(std::max<qsizetype>(6, highest.size()), u'0');
    }
    void cleanupTestCase() {
        screens.stop();
        qunsetenv("SOLK_SMTP_HOST");
        qunsetenv("SOLK_SMTP_PORT");
    }

    // An earlier mail's code is refused once a new mail went out; the new one registers.
    void registersWithTheMailedCode() {
        screens.tap("btnRegister");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("panelRegister"); }, 10000));
        screens.type("TxRegUserName", u"newshop"_s);
        // Typed with capitals, while both mails are expected at the address in small letters, so
        // the test covers that conversion too.
        screens.type("TxRegEmail", u"Owner@NewShop.example"_s);
        screens.type("TxPasswordSetup", u"first-pw"_s);
        screens.type("TxPasswordConfirm", u"first-pw"_s);
        QVERIFY(RegisterForm::Get().TogEnglish->isOn());
        tapInPage("TogAgree");
        QVERIFY(RegisterForm::Get().TogAgree->isOn());
        tapInPage("SendRegisterLetter");
        QString earlier;
        nextCode(earlier, u"owner@newshop.example"_s);
        QVERIFY(screens.shown("PnlShowVerify"));

        // Leaving the code panel and sending the letter again produces a second mail, which is
        // what makes the first code out of date.
        screens.tap("BtnVerifyQuit");
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("PnlShowVerify"); }, 5000));
        tapInPage("SendRegisterLetter");
        QString latest;
        nextCode(latest, u"owner@newshop.example"_s);

        // The two codes may happen to be equal. The earlier one would then be accepted, so the
        // refusal is tested only when they differ.
        if (earlier != latest) {
            typeCode(earlier);
            QVERIFY(QTest::qWaitFor([] { return TestApp::messageShows("00123"); }, 10000));
            // A refused code must leave the panel open, because the right code is typed into it
            // next without asking for another mail.
            QVERIFY(screens.shown("PnlShowVerify"));
            QVERIFY(MainProgram::Get().panelRegister->shown());
            messageGone();
        }
        typeCode(latest);
        QVERIFY(QTest::qWaitFor([&] { return !MainProgram::Get().panelRegister->shown(); }, 20000));
        QCOMPARE(Consts::CurrentVendor, vendor);
        // Registering sets the vendor but does not sign anyone in, so there is no token until the
        // next slot uses the login screen.
        QVERIFY(Consts::user_token.isEmpty());
        // The server keeps each vendor's pictures in a folder of its own: vendor 000124 has its
        // advertisement at v000124/Images/promote/000124-00001.JPG.
        const QDir pictures(screens.server.pictureRoot() + u"/v"_s + vendor + u"/Images"_s);
        QVERIFY(pictures.exists(u"promote/"_s + vendor + u"-00001.JPG"_s));
        QVERIFY(pictures.exists(u"logo/LOGO0108.JPG"_s));
        // The uploads left their full-size copies in the device cache; without them the
        // pictures shown next can only come from the server.
        for (const QString& copy : seedCopies()) {
            QVERIFY2(QFile::exists(PictureCache::root() + copy), qPrintable(copy));
            QVERIFY(QFile::remove(PictureCache::root() + copy));
        }
        messageGone();
    }

    void adminSeesTheSeedPictures() {
        signInAsAdmin(u"first-pw"_s);
        QCOMPARE(Consts::CurrentVendor, vendor);
        QCOMPARE(Consts::CurrentSaleNo, u"ADMIN"_s);
        QCOMPARE(Consts::CurrentLogoName, u"LOGO0108.JPG"_s);
        QCOMPARE(Consts::CoPath, u"v"_s + vendor + u"/"_s);
        // The advertisement records are read only after this flag is set; before that the list may
        // still be empty, and first() needs an entry.
        QVERIFY(QTest::qWaitFor([] { return Consts::isPromoteloadFinished; }, 20000));
        QCOMPARE(Consts::AdvRec.size(), 1);
        QCOMPARE(Consts::AdvRec.first().ImageName, vendor + u"-00001.JPG"_s);

        // Both pictures come from the server and are drawn.
        QVERIFY(QTest::qWaitFor(
            [&] {
                // The item is looked up again at each poll and may not exist yet. Status 1 is
                // Image.Ready, and the source is checked as well because some other picture could
                // be ready in the same place.
                QQuickItem* logo = screens.item("LogoImage");
                return logo && logo->property("status").toInt() == 1 &&
                       logo->property("source").toString().contains(u"LOGO0108.JPG"_s);
            },
            20000));
        QVERIFY(QTest::qWaitFor(
            [&] {
                // Each poll also moves the scheduler on by half a step, so that work waiting on it
                // can bring up the banner.
                screens.app->scheduler->advance(0.5);
                QQuickItem* banner = screens.item("mPromoteImage");
                return banner && banner->isVisible() && banner->property("status").toInt() == 1 &&
                       banner->property("source").toString().contains(vendor + u"-00001.JPG"_s);
            },
            20000));
        // Downloaded, not the placeholder: only a downloaded picture is cached.
        for (const QString& copy : seedCopies())
            QVERIFY2(QFile::exists(PictureCache::root() + copy), qPrintable(copy));
        // A new vendor has no stock yet, which the catalogue says.
        messageGone();
        SolkMain::Get().onbtnLogoutClick();
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("loginScreen"); }, 15000));
        // Signing in had pointed the path at the new vendor's folder; after the logout it has to
        // be back at the configured company.
        QCOMPARE(Consts::CoPath, AppConfig::companyPath());
    }

    // The new ADMIN changes his own password on the second setup page.
    void changesThePasswordOnTheSetupPage() {
        // A message left over from the last logout would cover the login fields, and one that
        // comes with the sign-in would cover the menu, so both are cleared.
        messageGone();
        signInAsAdmin(u"first-pw"_s);
        messageGone();
        screens.openMenu();
        screens.tap("m_MenuSetup");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("panelSetup"); }, 15000));
        QVERIFY(screens.drawn());
        screens.tap(ScreenDriver::buttonIn(screens.item("m_btnPage2")));
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("m_Page2"); }, 15000));
        screens.app->scheduler->frame();
        // Waits until ADMIN is the chosen salesman, since he is the one whose password is meant to
        // change.
        QVERIFY(QTest::qWaitFor(
            [&] { return PageSelecter::Get().SalemanDp->currentText() == u"ADMIN"_s; }, 15000));
        screens.type("InputNewPwd", u"page-pw"_s);
        screens.type("InputConfirmPwd", u"page-pw"_s);
        tapInPage("m_OK");
        QVERIFY(QTest::qWaitFor([] { return TestApp::messageShows("00147"); }, 20000));
        screens.tap("BtnOKNo");
        screens.tap("panelSetupBack");
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("panelSetup"); }, 15000));
        SolkMain::Get().onbtnLogoutClick();
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("loginScreen"); }, 15000));
        messageGone();
        // The message alone shows only what the page reports; a fresh sign-in shows that the
        // server now takes the new password.
        signInAsAdmin(u"page-pw"_s);
        QVERIFY(Consts::isLogined);
        SolkMain::Get().onbtnLogoutClick();
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("loginScreen"); }, 15000));
    }

    void recoversThePasswordByMail() {
        messageGone();
        screens.tap("btnForgetPwd");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("panelForgetPwd"); }, 10000));
        screens.type("TxGetPwdUserName", u"newshop"_s);
        screens.type("TxGetPwdEmail", u"owner@newshop.example"_s);
        screens.type("TxGetPwdPasswordSetup", u"second-pw"_s);
        screens.type("TxGetPwdPasswordConfirm", u"second-pw"_s);
        tapInPage("SendForgetPwdLetter");
        QString code;
        nextCode(code, u"owner@newshop.example"_s);
        typeCode(code);
        QVERIFY(QTest::qWaitFor([] { return TestApp::messageShows("00147"); }, 10000));
        screens.tap("BtnOKNo");
        QVERIFY(!MainProgram::Get().panelForgetPwd->shown());

        // The old password no longer signs in; the new one does.
        messageGone();
        // Typed by hand because signInAsAdmin waits for the main screen, which a refused password
        // must not reach. The page-pw tried here comes from the slot before.
        screens.type("LoginVendortext", u"newshop"_s);
        screens.type("LoginSaletext", u"admin"_s);
        screens.type("LoginPwdtext", u"page-pw"_s);
        screens.tap("btnLogin");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("MessageDlg"); }, 15000));
        QVERIFY(!Consts::isLogined);
        messageGone();
        signInAsAdmin(u"second-pw"_s);
        QVERIFY(Consts::isLogined);
        QCOMPARE(Consts::CurrentVendor, vendor);
    }
};

QTEST_MAIN(RegistrationEndToEndTest)
#include "tst_e2e_register.moc"
