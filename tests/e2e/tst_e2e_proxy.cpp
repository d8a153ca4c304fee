/*
 * Runs the application over HTTPS through nginx proxies that stand before one server and differ in
 * the certificate they show. The certificates are made first, then the server, the proxies and the
 * trust in the test's CA, and the screens start last because they need all of these. The screens
 * stay on the proxy with the good certificate, while the refusal test points single requests at
 * the others. A refusal can therefore come from the certificate alone.
 */
#include "ScreenDriver.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "core/RequestFrame.h"

#include <QFile>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QtTest>
#include <map>

using namespace Qt::Literals::StringLiterals;

namespace {

// A test CA and the server certificates made with it (or without it) by openssl.
class Certificates {
public:
    // The CA comes first because signed_ needs its key and certificate, and the chain stops at the
    // first failure. Each bad certificate is wrong in one way: selfsigned has the right names but
    // no CA behind it, expired has the right names and CA, and wronghost is in date but names
    // another host.
    bool make() {
        return run({u"req"_s, u"-x509"_s, u"-newkey"_s, u"rsa:2048"_s, u"-nodes"_s, u"-keyout"_s,
                    path(u"ca.key"_s), u"-out"_s, path(u"ca.pem"_s), u"-days"_s, u"2"_s, u"-subj"_s,
                    u"/CN=Solk Test CA"_s}) &&
               signed_(u"good"_s, u"IP:127.0.0.1,DNS:localhost"_s, u"2"_s) &&
               signed_(u"expired"_s, u"IP:127.0.0.1,DNS:localhost"_s, u"-1"_s) &&
               signed_(u"wronghost"_s, u"DNS:elsewhere.example"_s, u"2"_s) &&
               run({u"req"_s, u"-x509"_s, u"-newkey"_s, u"rsa:2048"_s, u"-nodes"_s, u"-keyout"_s,
                    path(u"selfsigned.key"_s), u"-out"_s, path(u"selfsigned.pem"_s), u"-days"_s,
                    u"2"_s, u"-subj"_s, u"/CN=127.0.0.1"_s, u"-addext"_s,
                    u"subjectAltName=IP:127.0.0.1,DNS:localhost"_s});
    }
    QString path(const QString& name) const { return m_folder.filePath(name); }

private:
    // A certificate for `names` signed by the CA, valid for `days` (a negative count has
    // expired already).
    bool signed_(const QString& name, const QString& names, const QString& days) {
        // The names go into an extension file because the signing step takes them from there, not
        // from the request.
        QFile extensions(path(name + u".ext"_s));
        if (!extensions.open(QIODevice::WriteOnly) ||
            extensions.write("subjectAltName=" + names.toUtf8() + '\n') <= 0)
            return false;
        // Closing writes out the buffered text, so openssl finds it when it reads the file.
        extensions.close();
        // First a key and a signing request are made, then the CA turns the request into a
        // certificate.
        return run({u"req"_s, u"-newkey"_s, u"rsa:2048"_s, u"-nodes"_s, u"-keyout"_s,
                    path(name + u".key"_s), u"-out"_s, path(name + u".csr"_s), u"-subj"_s,
                    u"/CN=Solk Test Server"_s}) &&
               run({u"x509"_s, u"-req"_s, u"-in"_s, path(name + u".csr"_s), u"-CA"_s,
                    path(u"ca.pem"_s), u"-CAkey"_s, path(u"ca.key"_s), u"-CAcreateserial"_s,
                    u"-out"_s, path(name + u".pem"_s), u"-days"_s, days, u"-extfile"_s,
                    extensions.fileName()});
    }
    static bool run(const QStringList& args) {
        QProcess openssl;
        openssl.start(u"openssl"_s, args);
        // Covers openssl failing to start, running over 30 seconds and ending with an error. The
        // log shows the arguments and its own message.
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
            qWarning().noquote() << "openssl" << args.join(u' ') << openssl.readAllStandardError();
            return false;
        }
        return true;
    }

    // The keys and certificates are deleted together with this object.
    QTemporaryDir m_folder;
};

} // namespace

// The application against solk-server behind the nginx site of deploy/, over HTTPS, trusting
// the test's own CA; and refusing a server whose certificate fails.
class EndToEndProxy : public QObject {
    Q_OBJECT

    Certificates certificates;
    ServerProcess server;
    // Kept under the certificate's name, such as "good" or "expired", by which the tests look them
    // up.
    std::map<QString, std::unique_ptr<NginxProxy>> proxies;
    ScreenDriver screens;

    // Sets up the driver's application, engine and window by hand, because the addresses must be
    // those of the proxy. They are put into the environment before resetToDefaults and start, so
    // that both run with them in place. Returns false if the QML gives no window or the window
    // does not appear.
    bool startScreens(const QString& base) {
        screens.app = std::make_unique<TestApp>(nullptr, u"en"_s);
        qputenv("SOLK_API_URL", (base + u"api/"_s).toUtf8());
        qputenv("SOLK_PICTURE_URL", (base + u"public/"_s).toUtf8());
        Consts::resetToDefaults();
        screens.app->start();
        screens.engine = std::make_unique<QQmlApplicationEngine>();
        AppStart::prepareEngine(*screens.engine);
        screens.engine->load(QUrl(u"qrc:/Solk/ui/qml/Main.qml"_s));
        // A QML file that fails to load shows itself as an empty list, on which first() must not
        // be called.
        if (screens.engine->rootObjects().isEmpty())
            return false;
        screens.window = qobject_cast<QQuickWindow*>(screens.engine->rootObjects().first());
        if (!screens.window || !QTest::qWaitForWindowExposed(screens.window))
            return false;
        screens.window->requestActivate();
        return true;
    }

private slots:
    void initTestCase() {
        QVERIFY2(certificates.make(), "openssl could not make the test certificates");
        QVERIFY2(server.start(), "solk-server did not start");
        // Host and port without the scheme, the form handed to nginx as its upstream.
        const QString upstream = QUrl(server.baseAddress()).authority();
        for (const QString& name : {u"good"_s, u"selfsigned"_s, u"expired"_s, u"wronghost"_s}) {
            auto proxy = std::make_unique<NginxProxy>();
            QVERIFY2(proxy->start(upstream, certificates.path(name + u".pem"_s),
                                  certificates.path(name + u".key"_s)),
                     qPrintable(u"nginx did not start with the %1 certificate"_s.arg(name)));
            proxies[name] = std::move(proxy);
        }
        // The test's CA is trusted here only, in this process's TLS configuration.
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // Gives false if no certificate could be read from the file, which would otherwise surface
        // later as refused connections.
        QVERIFY(tls.addCaCertificates(certificates.path(u"ca.pem"_s)));
        // Must come before the screens start, so that their connections take up this default.
        QSslConfiguration::setDefaultConfiguration(tls);
        QVERIFY2(startScreens(proxies[u"good"_s]->baseAddress()), "the screens did not start");
    }

    void salesmanWorksThroughTheProxy() {
        // Makes sure the session really uses the proxy and not the server's plain address.
        QVERIFY(Consts::httpurl.startsWith(u"https://"_s));
        screens.signIn(u"ADMIN"_s);
        QVERIFY(Consts::isLogined);
        QVERIFY(QTest::qWaitFor([&] { return screens.shownIn("m_INLineWithPic", "item-A0001"); },
                                20000));
        QCOMPARE(screens.item("m_LoginUserText")->property("text").toString(), u"ADMIN"_s);
    }

    // Bodies over the server's own limit stop at the proxy.
    void proxyRefusesAnOversizedForm() {
        // The form is sent through the plain network object, to an address written out here. 3 *
        // 512 * 1024 is 1,572,864 bytes, or 1.5 MiB, before the field names are added.
        QNetworkRequest request(QUrl(proxies[u"good"_s]->baseAddress() + u"api/getuserid"_s));
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          u"application/x-www-form-urlencoded"_s);
        QNetworkReply* reply = RequestFrame::Get().network().post(
            request, "name=" + QByteArray(3 * 512 * 1024, 'A') + "&appno=1");
        const FinishedRequest done = RequestFrame::waitBlocking(reply);
        // 413 is the HTTP status for a body that is too large.
        QCOMPARE(done.status, 413);
        QVERIFY(done.failed());
    }

    // The second column is a part of the TLS error text that names the cause, compared without
    // regard to case.
    void refusesABadCertificate_data() {
        QTest::addColumn<QString>("certificate");
        QTest::addColumn<QString>("reason");
        QTest::newRow("self-signed") << u"selfsigned"_s << u"self-signed"_s;
        QTest::newRow("expired") << u"expired"_s << u"expired"_s;
        QTest::newRow("wrong host") << u"wronghost"_s << u"host name"_s;
    }
    void refusesABadCertificate() {
        QFETCH(QString, certificate);
        QFETCH(QString, reason);
        const QString address = proxies[certificate]->baseAddress() + u"api/"_s;
        // The address is put back right after the request, before any check. A failed check
        // returns at once and would leave the later rows on the bad address.
        const QString before = Consts::httpurl;
        Consts::httpurl = address;
        const FinishedRequest refused = RequestFrame::Get().postBlocking(
            u"getuserid"_s, {{u"name"_s, u"TOLV"_s}, {u"appno"_s, u"1"_s}});
        Consts::httpurl = before;

        QVERIFY(refused.failed());
        QVERIFY(refused.certificateRefused);
        // Nothing from the refused server may reach the caller, not even a partial answer.
        QVERIFY(refused.answer.isEmpty());
        QVERIFY2(refused.errorText.contains(reason, Qt::CaseInsensitive),
                 qPrintable(refused.errorText));
        // NoAnyError returns false for a failed request and shows the message, which is hidden
        // again so the next row starts without it.
        QVERIFY(!MessageDlgs::NoAnyError(refused));
        QVERIFY(TestApp::messageShows("00780"));
        MessageDlgs::instance().MessageDlg->hide();

        // The same request through the trusted proxy is answered.
        const FinishedRequest trusted = RequestFrame::Get().postBlocking(
            u"getuserid"_s, {{u"name"_s, u"TOLV"_s}, {u"appno"_s, u"1"_s}});
        // Shows that the request itself is sound, so the refusal above was due to the certificate.
        QVERIFY2(!trusted.failed(), qPrintable(trusted.errorText));
        QVERIFY(trusted.answer.contains(u"10001"_s));
    }

    void cleanupTestCase() {
        // The screens stop before the proxies they talk to are taken away.
        screens.stop();
        proxies.clear();
    }
};

QTEST_MAIN(EndToEndProxy)
#include "tst_e2e_proxy.moc"
