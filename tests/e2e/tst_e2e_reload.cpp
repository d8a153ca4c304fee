/*
 * Checks that a picture reload clears the device's cache folder and fills it again from the
 * server, first when the user confirms it and then when a notice from another salesman asks for
 * it. The cache is deleted before the screens start, so what is found later was fetched in this
 * run. Both tests use the ADMIN session opened in initTestCase, and the waits for a reload move
 * the app's scheduler on themselves.
 */
#include "ScreenDriver.h"
#include "content/PictureCache.h"
#include "core/AppConfig.h"
#include "core/Common.h"
#include "core/MessageDlgs.h"
#include "core/RequestFrame.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Looks the message up in the current language, so the comparisons below depend on its id and not
// on its wording.
QString text(const char* id) {
    return TextImporter::GetLangTextbyId(QString::fromLatin1(id));
}

// Gives bare file names. A folder that does not exist yet gives an empty list, just like an empty
// one, and the notice test relies on that.
QStringList cached(const QString& kind) {
    return QDir(PictureCache::root() + u'/' + kind).entryList(QDir::Files);
}

// Any picture under `node` that has finished loading.
bool pictureReady(QQuickItem* node) {
    if (!node)
        return false;
    // Status 1 is Image.Ready. The address must also name A0001, so a placeholder or another
    // product's picture does not count. A null node is allowed because the item may not be shown
    // yet when the wait asks for it.
    if (node->inherits("QQuickImage") && node->property("status").toInt() == 1 &&
        node->property("source").toUrl().toString().contains(u"A0001"_s))
        return true;
    for (QQuickItem* child : node->childItems()) {
        if (pictureReady(child))
            return true;
    }
    return false;
}

} // namespace

// Signed in as ADMIN on the demo server: a reload from the catalogue's refresh button, and a
// reload that another salesman's device asks for through a notice.
class EndToEndReload : public QObject {
    Q_OBJECT

    ScreenDriver screens;

    // Returns true at once if no reload is running, so callers first make sure that one has begun;
    // otherwise the wait would prove nothing.
    bool reloadEnds() {
        return QTest::qWaitFor(
            [&] {
                screens.app->scheduler->advance(0.1);
                return !SolkMain::Get().reloading();
            },
            60000);
    }

private slots:
    void initTestCase() {
        QDir(PictureCache::root()).removeRecursively();
        QVERIFY2(screens.start(), "the screens or solk-server did not start");
        screens.signIn(u"ADMIN"_s);
        QVERIFY(QTest::qWaitFor([&] { return screens.shownIn("m_INLineWithPic", "item-A0001"); },
                                15000));
    }

    void refreshReloadsTheStockPictures() {
        // An empty file the server knows nothing about. Only a reload that clears the folder gets
        // rid of it; one that merely overwrites pictures would leave it there.
        const QString stale = PictureCache::root() + u"/stock/stale.JPG"_s;
        QDir().mkpath(QFileInfo(stale).absolutePath());
        QFile file(stale);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        // A message still up from the sign-in has to go first, as the question after the refresh
        // is recognised by its Yes button and its text in the same dialog.
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("MessageDlg"); }, 20000));
        screens.tap("m_StockRefresh");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("BtnYes"); }, 15000));
        QCOMPARE(MessageDlgs::instance().TextMsg->text(),
                 u"("_s + text("00198") + u")"_s + text("00111"));
        screens.tap("BtnYes");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("reloadProgress"); }, 15000));
        QVERIFY(reloadEnds());
        QCOMPARE(MessageDlgs::instance().TextMsg->text(), u"==== Finished ===="_s);
        QVERIFY(!screens.shown("reloadProgress"));

        const QStringList pictures = cached(u"stock"_s);
        QVERIFY(!pictures.contains(u"stale.JPG"_s));
        QVERIFY(pictures.contains(u"10001-A0001.JPG"_s));
        QVERIFY2(pictures.size() > 250, qPrintable(QString::number(pictures.size())));
        // Each file has to decode as a picture: an error page saved under a .JPG name would load
        // as a null QImage.
        for (const QString& name : pictures)
            QVERIFY2(!QImage(PictureCache::root() + u"/stock/"_s + name).isNull(),
                     qPrintable(name));

        // The catalogue shows them again.
        screens.app->scheduler->advance(4);
        screens.tap("m_StockHome");
        QVERIFY(QTest::qWaitFor(
            [&] { return pictureReady(screens.shownIn("m_INLineWithPic", "item-A0001")); }, 15000));
    }

    // S01 reloads the brand pictures on his device; this device follows at its next poll.
    void anotherSalesmansReloadArrivesAsANotice() {
        // Signs S01 in by a direct request and not through the login screen, so the app itself
        // stays signed in as ADMIN and can receive the notice like any other device.
        const FinishedRequest login = RequestFrame::Get().postBlocking(
            u"custlogin"_s, {{u"auth_name"_s, u"TOLV"_s},
                             {u"custid"_s, u"0000000"_s},
                             {u"auth_sale"_s, u"S01"_s},
                             {u"auth_password"_s, Common::LockPass(u"solk2026"_s)},
                             {u"vendor"_s, u"10001"_s}});
        QVERIFY(!login.failed());
        // An answer that is not JSON ends as an empty token here, which the next check catches.
        const QString token = QJsonDocument::fromJson(login.answer.toUtf8())
                                  .object()
                                  .value(u"api_token"_s)
                                  .toString();
        QVERIFY(!token.isEmpty());
        // The notice names the kind of picture in invno, with the same word as the cache folder,
        // and carries S01's token so that it comes from him.
        const FinishedRequest sent =
            RequestFrame::Get().postBlocking(u"sendnotice"_s, {{u"msg"_s, u"Reload"_s},
                                                               {u"invno"_s, u"band"_s},
                                                               {u"custid"_s, u"0000000"_s},
                                                               {u"vendor"_s, u"10001"_s},
                                                               {u"api_token"_s, token}});
        QVERIFY(!sent.failed());
        // Nothing has fetched brand pictures so far, so the eight files counted later must come
        // from this reload.
        QVERIFY(cached(u"band"_s).isEmpty());

        QVERIFY(QTest::qWaitFor(
            [&] {
                // Moves the scheduler on at each poll so that the app's next check for notices
                // comes due.
                screens.app->scheduler->advance(1);
                return SolkMain::Get().reloading();
            },
            60000));
        // Compares only the start of the message, as more text may follow. The 2 stands for the
        // brackets: a text of 12 characters means the first 14 are compared.
        QCOMPARE(MessageDlgs::instance().TextMsg->text().left(text("00200").size() + 2),
                 u"("_s + text("00200") + u")"_s);
        QVERIFY(reloadEnds());
        QCOMPARE(MessageDlgs::instance().TextMsg->text(), u"==== Finished ===="_s);
        QStringList brands = cached(u"band"_s);
        brands.sort();
        QCOMPARE(brands.size(), 8);
        QCOMPARE(brands.first(), u"10001-B001.JPG"_s);
        // Reads the settings file afresh and expects exactly one entry for this user and kind, so
        // the finished reload was noted once. allKeys() returns a list of its own, which outlives
        // the temporary QSettings.
        const QStringList done = [] {
            QStringList keys;
            for (const QString& key :
                 QSettings(AppConfig::settingsFile(), QSettings::IniFormat).allKeys())
                if (key.startsWith(u"Reload-ADMIN-band-"_s))
                    keys.append(key);
            return keys;
        }();
        QCOMPARE(done.size(), 1);
    }

    void cleanupTestCase() { screens.stop(); }
};

QTEST_MAIN(EndToEndReload)
#include "tst_e2e_reload.moc"
