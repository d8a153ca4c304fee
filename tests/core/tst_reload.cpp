/*
 * Runs a picture reload from its confirmation dialog to its end against a scripted server, then
 * checks the kind's cache folder, the dialog texts, the recorded progress and the screen-sleep
 * changes. ReloadCase sets up the application, the session and the recorders; a test then scripts
 * the count and package answers, confirms with Yes and advances the scheduler until reloading()
 * turns false. The answers have to be scripted before Yes is clicked, because the reload fetches
 * them while it runs. The cache root is a real folder that cases share, so ReloadCase wipes it
 * first.
 */
#include "ScriptedServer.h"
#include "TestApp.h"
#include "ZipMaker.h"
#include "content/PictureCache.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// A screen-sleep setting that remembers every value it was given.
class RecordingSleep : public ScreenSleep {
public:
    // The list stays with the caller; this object keeps only a pointer, so the list has to be
    // alive whenever setTimeout() is called.
    explicit RecordingSleep(QList<int>* seen) : m_seen(seen) {}
    int timeout() const override { return m_timeout; }
    // Repeated values are appended too. A test that expects exactly {Never, 30} therefore also
    // fails when sleep is switched off or restored twice.
    void setTimeout(int timeout) override {
        m_timeout = timeout;
        m_seen->append(timeout);
    }

private:
    // The tests expect this starting value as the last one recorded, so changing it means changing
    // their expected lists.
    int m_timeout = 30;
    QList<int>* m_seen;
};

QString countPath() {
    return u"/public/getnoofzipfiles.php"_s;
}

// The index counts from zero: kind "stock" with index 1 gives
// /public/tolv/Images/10001-stock1.zip. The parts "tolv" and "10001" have to agree with CoPath and
// CurrentVendor as ReloadCase sets them.
QString packagePath(const QString& kind, int index) {
    return u"/public/tolv/Images/10001-"_s + kind + QString::number(index) + u".zip"_s;
}

QString cacheFolder(const QString& kind) {
    return PictureCache::root() + u'/' + kind;
}

// Hidden files are listed so that a leftover can't go unnoticed, and sorting makes the result
// independent of directory order. A missing folder also gives an empty list, so this can't show
// that the folder exists.
QStringList cached(const QString& kind) {
    QStringList names = QDir(cacheFolder(kind)).entryList(QDir::Files | QDir::Hidden);
    names.sort();
    return names;
}

// Leaves a picture that no package contains, so its presence afterwards tells a kept folder from a
// replaced one. A failing QVERIFY marks the test as failed but returns only from this helper; the
// calling test goes on.
void putOldPicture(const QString& kind) {
    QDir().mkpath(cacheFolder(kind));
    QFile file(cacheFolder(kind) + u"/old.JPG"_s);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(jpegBytes(Qt::blue));
}

QString text(const char* id) {
    return TextImporter::GetLangTextbyId(QString::fromLatin1(id));
}

// One reload case: a fresh application, the vendor's session and a cache to replace.
struct ReloadCase {
    // Has to be declared before app, which takes its address on construction; members are
    // destroyed in reverse order, so the server also outlives the application.
    ScriptedServer server;
    TestApp app{&server};
    QList<int> sleeps;
    QStringList progress;

    ReloadCase() {
        // The tests compare whole folder contents, so files of an earlier case would break them.
        // The settings file lives under the same root and goes too.
        QDir(PictureCache::root()).removeRecursively();
        app.start();
        Platform::Get().setScreenSleep(std::make_unique<RecordingSleep>(&sleeps));
        Consts::CurrentVendor = u"10001"_s;
        Consts::CoPath = u"tolv/"_s;
        Consts::user_token = u"tok"_s;
        server.answer(u"sendnotice"_s, u"{\"status\":\"1\"}"_s);
        // Progress texts overwrite one another in the label, so each change is recorded as it
        // happens. The lambda captures this, which ties it to the case's address: a ReloadCase
        // must stay where it was built.
        QObject::connect(SolkMain::Get().m_MsgText, &Label::textChanged, &server,
                         [this] { progress.append(SolkMain::Get().m_MsgText->text()); });
    }

    // Confirms the reload of `kind` with Yes and lets it run to its end.
    bool reload(const QString& kind) {
        // Confirming only asks the question; the work begins with the click on Yes.
        SolkMain::Get().ReloadConfirm(kind);
        MessageDlgs::instance().BtnYes->click();
        return TestApp::waitUntil(
            [this] {
                // Every poll moves the scheduler on by 0.1, since the test drives its time by
                // hand. A false result means that the reload was still running when the limit ran
                // out.
                app.scheduler->advance(0.1);
                return !SolkMain::Get().reloading();
            },
            10000);
    }
};

} // namespace

class ReloadTest : public QObject {
    Q_OBJECT
private slots:
    // The rows sit on both sides of each step. Any positive count needs at least one package, and
    // a further one comes only with a full 2000: 3999 still gives 1, 4000 gives 2, 6000 gives 3.
    // Zero and negative counts give none.
    void packageCountFollowsTheCount_data() {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<int>("packages");
        for (const auto& [count, packages] : QList<std::pair<qint64, int>>{{-3, 0},
                                                                           {0, 0},
                                                                           {1, 1},
                                                                           {1999, 1},
                                                                           {2000, 1},
                                                                           {2001, 1},
                                                                           {3999, 1},
                                                                           {4000, 2},
                                                                           {4001, 2},
                                                                           {6000, 3}})
            QTest::addRow("%lld", count) << count << packages;
    }
    void packageCountFollowsTheCount() {
        QFETCH(qint64, count);
        QFETCH(int, packages);
        QCOMPARE(SolkMain::packageCount(count), packages);
    }

    // The caption is a text id whose text the dialog shows in brackets before its question. The
    // logo row has no caption and expects no notice to others.
    void replacesTheKindsCacheFromEveryPackage_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("tellsOthers");
        QTest::newRow("stock") << u"stock"_s << u"00198"_s << true;
        QTest::newRow("promote") << u"promote"_s << u"00199"_s << true;
        QTest::newRow("band") << u"band"_s << u"00200"_s << true;
        QTest::newRow("logo") << u"logo"_s << QString() << false;
    }
    void replacesTheKindsCacheFromEveryPackage() {
        QFETCH(QString, kind);
        QFETCH(QString, caption);
        QFETCH(bool, tellsOthers);
        ReloadCase c;
        putOldPicture(kind);
        // 4000 makes two packages, so indexes 0 and 1 are answered, and index 2 must not be
        // requested.
        c.server.answer(countPath(), u"4000"_s);
        c.server.answer(packagePath(kind, 0), zipBytes({{u"P1.JPG"_s, jpegBytes()},
                                                        {u"P2.JPG"_s, jpegBytes(Qt::green)}}));
        c.server.answer(packagePath(kind, 1), zipBytes({{u"P3.JPG"_s, jpegBytes()}}));
        const QString shown =
            caption.isEmpty() ? QString() : u"("_s + text(qPrintable(caption)) + u")"_s;

        // The steps of reload() are written out here because the dialog text is compared both
        // before the click and straight after it, before the scheduler moves.
        SolkMain::Get().ReloadConfirm(kind);
        QCOMPARE(MessageDlgs::instance().TextMsg->text(), shown + text("00111"));
        MessageDlgs::instance().BtnYes->click();
        QCOMPARE(MessageDlgs::instance().TextMsg->text(),
                 shown + text("00110") + text("00203") + u"\n ==== START ===="_s);
        QVERIFY(TestApp::waitUntil([&] {
            c.app.scheduler->advance(0.1);
            return !SolkMain::Get().reloading();
        }));

        // The absence of old.JPG shows that the folder was replaced and not merely added to.
        QCOMPARE(cached(kind), (QStringList{u"P1.JPG"_s, u"P2.JPG"_s, u"P3.JPG"_s}));
        const auto count = c.server.requestsFor(countPath());
        QCOMPARE(count.size(), 1);
        QCOMPARE(c.server.count(packagePath(kind, 0)), 1);
        QCOMPARE(c.server.count(packagePath(kind, 1)), 1);
        QCOMPARE(c.server.count(packagePath(kind, 2)), 0);
        QVERIFY(c.progress.contains(u"10001-"_s + kind + u"0.zip\n Downloading... 100%"_s));
        QVERIFY(c.progress.contains(u"10001-"_s + kind + u"1.zip\n Downloading... 100%"_s));
        QVERIFY(c.progress.contains(u"Unzip... 10001-"_s + kind + u"1.zip"_s));
        QCOMPARE(MessageDlgs::instance().TextMsg->text(), u"==== Finished ===="_s);
        // One pair for two packages: sleep is held off across the whole reload, not per package.
        QCOMPARE(c.sleeps, (QList<int>{ScreenSleep::Never, 30}));
        const auto notices = c.server.requestsFor(u"sendnotice"_s);
        QCOMPARE(notices.size(), tellsOthers ? 1 : 0);
        if (tellsOthers) {
            // Compares the order of the fields as well as their names; the kind travels in invno.
            QCOMPARE(notices.first().names(),
                     (QStringList{u"msg"_s, u"invno"_s, u"custid"_s, u"vendor"_s, u"api_token"_s}));
            QCOMPARE(notices.first().value(u"invno"_s), kind);
        }
        // Nothing is left beside the cache folder but the packages and the settings.
        QStringList rest = QDir(PictureCache::root())
                               .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        rest.removeAll(u"solk.ini"_s); // the settings
        rest.sort();
        // Digits sort before letters, so the packages come ahead of the folder. A working folder
        // left behind would make the lists differ.
        QCOMPARE(rest, (QStringList{u"10001-"_s + kind + u"0.zip"_s,
                                    u"10001-"_s + kind + u"1.zip"_s, kind}));
    }

    // Package 0 arrives intact and package 1 fails. P1.JPG must not show up in the cache, so no
    // picture may be swapped in until every package has arrived.
    void aFailedPackageKeepsTheOldPictures() {
        ReloadCase c;
        putOldPicture(u"stock"_s);
        c.server.answer(countPath(), u"4000"_s);
        c.server.answer(packagePath(u"stock"_s, 0), zipBytes({{u"P1.JPG"_s, jpegBytes()}}));
        c.server.answer(packagePath(u"stock"_s, 1), QByteArray("gone"), 500);
        QVERIFY(c.reload(u"stock"_s));
        QCOMPARE(cached(u"stock"_s), QStringList{u"old.JPG"_s});
        QCOMPARE(MessageDlgs::instance().TextMsg->text(), u"==== Download Error ===="_s);
        // Only the start is compared, as the text after the line break may vary. The double space
        // belongs to the expected text.
        QVERIFY(SolkMain::Get().m_MsgText->text().startsWith(
            u"10001-stock1.zip\n Download  Error..... \n"_s));
        QCOMPARE(c.sleeps, (QList<int>{ScreenSleep::Never, 30}));
    }

    // One entry that points out of the folder rejects the whole package, its good P1.JPG included.
    // A count of 2 means a single package.
    void aRefusedPackageKeepsTheOldPictures() {
        ReloadCase c;
        putOldPicture(u"stock"_s);
        c.server.answer(countPath(), u"2"_s);
        c.server.answer(packagePath(u"stock"_s, 0),
                        zipBytes({{u"P1.JPG"_s, jpegBytes()}, {u"../evil.JPG"_s, jpegBytes()}}));
        QVERIFY(c.reload(u"stock"_s));
        QCOMPARE(cached(u"stock"_s), QStringList{u"old.JPG"_s});
        // This is where the entry would land if it were unpacked in the kind's folder:
        // root/stock/../evil.JPG is root/evil.JPG.
        QVERIFY(!QFile::exists(PictureCache::root() + u"/evil.JPG"_s));
        QVERIFY(TestApp::messageShows("00760"));
        QCOMPARE(c.sleeps, (QList<int>{ScreenSleep::Never, 30}));
    }

    // None of these answers may be taken for a count of zero, which is valid and empties the
    // folder.
    void anUnusableCountKeepsTheOldPictures_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::newRow("not found") << QByteArray("no") << 404;
        QTest::newRow("empty") << QByteArray() << 200;
        QTest::newRow("not a number") << QByteArray("<html>") << 200;
    }
    void anUnusableCountKeepsTheOldPictures() {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        ReloadCase c;
        putOldPicture(u"band"_s);
        c.server.answer(countPath(), answer, status);
        QVERIFY(c.reload(u"band"_s));
        QCOMPARE(cached(u"band"_s), QStringList{u"old.JPG"_s});
        QVERIFY(TestApp::messageShows("00761"));
        QCOMPARE(c.sleeps, (QList<int>{ScreenSleep::Never, 30}));
    }

    // A second reload started while the first runs keeps to its own kind, and the screen
    // sleeps again only when both are done.
    void overlappingReloadsKeepTheirKinds() {
        ReloadCase c;
        c.server.answer(countPath(), u"2"_s);
        c.server.answer(packagePath(u"band"_s, 0), zipBytes({{u"B1.JPG"_s, jpegBytes()}}));
        c.server.answer(packagePath(u"promote"_s, 0), zipBytes({{u"P1.JPG"_s, jpegBytes()}}));
        SolkMain::Get().ReloadConfirm(u"band"_s);
        MessageDlgs::instance().BtnYes->click();
        // Gets the band reload going before promote is confirmed through the same dialog and
        // button. A kind kept in one shared place would be overwritten at that point.
        c.app.scheduler->advance(0.2);
        // Waits for both reloads, as reloading() has to stay true while either runs; band's cache
        // is therefore checked without a wait of its own.
        QVERIFY(c.reload(u"promote"_s));
        QCOMPARE(cached(u"band"_s), QStringList{u"B1.JPG"_s});
        QCOMPARE(cached(u"promote"_s), QStringList{u"P1.JPG"_s});
        QCOMPARE(c.sleeps, (QList<int>{ScreenSleep::Never, 30}));
    }

    void aCountOfNoneEmptiesTheFolder() {
        ReloadCase c;
        putOldPicture(u"promote"_s);
        c.server.answer(countPath(), u"0"_s);
        QVERIFY(c.reload(u"promote"_s));
        // Checked separately because cached() is empty for a missing folder as well.
        QVERIFY(QDir(cacheFolder(u"promote"_s)).exists());
        QCOMPARE(cached(u"promote"_s), QStringList());
        QCOMPARE(c.server.count(packagePath(u"promote"_s, 0)), 0);
        QCOMPARE(MessageDlgs::instance().TextMsg->text(), u"==== Finished ===="_s);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its generated moc code has to be included
// here, after the class.
QTEST_MAIN(ReloadTest)
#include "tst_reload.moc"
