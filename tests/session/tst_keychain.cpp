/*
 * Checks that a remembered password goes to the platform's credential store and not to the
 * settings file, and that it can be forgotten again. Each test resets the Registry after building
 * TestApp, and a second reset and start within the same process plays the restart.
 */
#include "SignInFixture.h"
#include "core/AppConfig.h"
#include "core/Consts.h"
#include "core/Registry.h"

#include <QFile>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// The remembered password in the device's real credential store (a Secret Service on the
// session bus, started by the test command).
class KeychainTest : public QObject {
    Q_OBJECT
private slots:
    void storeWritesReadsAndForgets() {
        TestApp app;
        Registry::instance().reset();
        CredentialStore& store = Platform::Get().credentials();
        QVERIFY2(store.write(u"SaveLoginPwd"_s, u"s3cret-ü"_s),
                 "no Secret Service on the session bus");
        QCOMPARE(store.read(u"SaveLoginPwd"_s), u"s3cret-ü"_s);
        // Writing an empty string is how an entry is forgotten.
        QVERIFY(store.write(u"SaveLoginPwd"_s, QString()));
        QVERIFY(store.read(u"SaveLoginPwd"_s).isEmpty());
        // Forgetting what is not stored is fine too.
        QVERIFY(store.write(u"SaveLoginPwd"_s, QString()));
    }

    void rememberedLoginSurvivesARestart() {
        ScriptedServer server;
        scriptVendor(server);
        TestApp app(&server);
        Registry::instance().reset(); // the real store instead of the stand-in
        Platform::Get().endApplication = [] {};
        Consts::resetToDefaults();
        app.start();
        typeLogin(u"TOLV"_s, u"ADMIN"_s, u"pw-in-keyring"_s);
        MainProgram::Get().SaveLoginPwd->toggle();
        MainProgram::Get().btnLogin->click();
        QVERIFY(Consts::isLogined);
        // Read as raw bytes, so the password is found under whatever key it might have been saved.
        QFile settings(AppConfig::settingsFile());
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QVERIFY(!settings.readAll().contains("pw-in-keyring"));

        Registry::instance().reset();
        Platform::Get().endApplication = [] {};
        app.start();
        QCOMPARE(MainProgram::Get().LoginPwdtext->text(), u"pw-in-keyring"_s);

        // This switches remembering off only if the restart restored it as on; the login that
        // follows must then erase the stored password.
        MainProgram::Get().SaveLoginPwd->toggle();
        MainProgram::Get().btnLogin->click();
        QVERIFY(Platform::Get().credentials().read(u"SaveLoginPwd"_s).isEmpty());
    }
};

QTEST_MAIN(KeychainTest)
#include "tst_keychain.moc"
