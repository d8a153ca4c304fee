/*
 * Checks how pictures travel between the server, the device cache and the screen, using a scripted
 * server that can answer, fail, drop or hold a request. Most tests ask ResManager or its image
 * provider for a picture and then look at three things: the picture returned, the requests the
 * server counted and the file in the cache. The Fixture empties the cache folders first, so that a
 * request count says whether the cache was used. A message handler, installed around every test,
 * collects the picture store's log for the cases where a failure shows nowhere else.
 */
#include "TestApp.h"
#include "content/PictureCache.h"
#include "content/ResManager.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "i18n/TextImporter.h"
#include "ui/Controls.h"

#include <QBuffer>
#include <QImageReader>
#include <QMutex>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickAsyncImageProvider>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrlQuery>
#include <QtTest>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The double slash belongs to the address the server is asked for. Paths are compared as text, so
// it must not be tidied away.
const QString Pictures = u"/public/tolv//Images/"_s;

// One flat colour is enough, because the tests tell these pictures apart by size. The format names
// the encoding of the bytes, independently of any file name.
QByteArray encoded(const QSize& size, const char* format) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(0x2a, 0x7f, 0x62));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

QString cacheFile(const QString& relative) {
    return PictureCache::root() + u'/' + relative;
}

// Looks the message up by its id, so the tests do not depend on the wording.
QString text(const char* id) {
    return TextImporter::GetLangTextbyId(QString::fromLatin1(id));
}

// HTTP header names are not case-sensitive. The first match counts, and a missing header gives an
// empty string.
QString header(const ScriptedServer::Request& request, const QString& name) {
    for (const auto& [key, value] : request.headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

struct FormPart {
    QString disposition;
    QByteArray body;
};

// The parts of a multipart/form-data body, in order.
QList<FormPart> formParts(const ScriptedServer::Request& request) {
    // The boundary may stand in quotes or not: boundary="abc" and boundary=abc both give abc.
    const QRegularExpressionMatch boundary =
        QRegularExpression(u"boundary=\"?([^\";]+)\"?"_s).match(header(request, u"Content-Type"_s));
    if (!boundary.hasMatch())
        return {};
    const QByteArray delimiter = "--" + boundary.captured(1).toLatin1();
    QList<FormPart> parts;
    // At the top of the loop, at points to the first dash of a delimiter. Two dashes right after
    // the delimiter mark the end of the body, and a part without a following delimiter is dropped.
    qsizetype at = request.body.indexOf(delimiter);
    while (at >= 0) {
        const qsizetype start = at + delimiter.size();
        if (request.body.mid(start, 2) == "--")
            break;
        const qsizetype next = request.body.indexOf(QByteArray("\r\n" + delimiter), start);
        if (next < 0)
            break;
        // Both the line break after the delimiter and the one before the next delimiter are left
        // out, so the part is exactly its headers and its body. The 2 in the offsets is the length
        // of "\r\n".
        const QByteArray part = request.body.mid(start + 2, next - start - 2);
        const qsizetype headersEnd = part.indexOf("\r\n\r\n");
        FormPart parsed;
        for (const QByteArray& line : part.left(headersEnd).split('\n')) {
            // Splitting at the line feed leaves a carriage return, which trimmed() removes. 20 is
            // the length of "content-disposition:".
            if (line.trimmed().toLower().startsWith("content-disposition:"))
                parsed.disposition = QString::fromUtf8(line.mid(20).trimmed());
        }
        parsed.body = part.mid(headersEnd + 4);
        parts.append(parsed);
        // Skips the line break so that at points to the delimiter itself again.
        at = next + 2;
    }
    return parts;
}

// Collects the picture store's log; everything else goes on to the test's own output.
QMutex logMutex;
// Guarded by logMutex, because a message handler runs in whichever thread logs the message.
QStringList pictureLog;
// The handler that was active before the test. recordLog() passes other messages to it and
// cleanup() puts it back.
QtMessageHandler previousHandler = nullptr;

// Only messages of the category "solk.pictures" are kept, and these do not appear in the test's
// output. The lock is not held while another message is passed on.
void recordLog(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (context.category && qstrcmp(context.category, "solk.pictures") == 0) {
        QMutexLocker lock(&logMutex);
        pictureLog.append(message);
        return;
    }
    previousHandler(type, context, message);
}

// A part of a line is enough for a match. The lock is held for the whole search, since another
// thread may append meanwhile.
bool logged(const QString& part) {
    QMutexLocker lock(&logMutex);
    for (const QString& line : std::as_const(pictureLog)) {
        if (line.contains(part))
            return true;
    }
    return false;
}

// The server is declared before the app that keeps its address, so it is built first and destroyed
// last.
struct Fixture {
    ScriptedServer server;
    TestApp app{&server};

    Fixture() {
        // The cache lies on the disk and outlives a test. A picture left by an earlier test would
        // be served without a request and upset the counts.
        for (const QString& kind : {u"stock"_s, u"band"_s, u"logo"_s, u"promote"_s, u"companies"_s})
            QDir(cacheFile(kind)).removeRecursively();
        app.start();
        Consts::CurrentVendor = u"10001"_s;
        Consts::user_token = u"tok-1"_s;
    }
};

using Responses = std::vector<std::unique_ptr<QQuickImageResponse>>;

// The cast relies on createImageProvider() really making an asynchronous provider. The caller owns
// the result here, whereas an engine takes over the provider it is given.
std::unique_ptr<QQuickAsyncImageProvider> provider() {
    return std::unique_ptr<QQuickAsyncImageProvider>(
        static_cast<QQuickAsyncImageProvider*>(ResManager::createImageProvider()));
}

// Waits until the counter equals the number of responses. A counter used for a second batch has to
// be set back to 0 first, or the sum would be wrong.
bool allFinished(const Responses& responses, const std::shared_ptr<int>& done) {
    return TestApp::waitUntil([&] { return *done == int(responses.size()); });
}

// Starts all requests without waiting for any of them. Each response adds one to the shared
// counter when it finishes, and the lambda's own copy of the pointer keeps that counter alive.
Responses ask(QQuickAsyncImageProvider& pictures, const QString& id, const QSize& size, int times,
              const std::shared_ptr<int>& done) {
    Responses responses;
    for (int i = 0; i < times; ++i) {
        responses.emplace_back(pictures.requestImageResponse(id, size));
        QObject::connect(responses.back().get(), &QQuickImageResponse::finished,
                         [done] { ++*done; });
    }
    return responses;
}

// textureFactory() hands over ownership, hence the unique_ptr. Without a factory the result is a
// null picture, whose size matches none of the expected ones.
QImage served(const QQuickImageResponse& response) {
    std::unique_ptr<QQuickTextureFactory> factory(response.textureFactory());
    return factory ? factory->image() : QImage();
}

} // namespace

class ResManagerTest : public QObject {
    Q_OBJECT
private slots:
    void deleteAddressKeepsEachNameOneValue() {
        // Unescaped, "&" would begin another query field, "#" would begin the fragment, and "+"
        // may be read as a space. Each has to reach the server as part of the file name.
        const QUrl address = PictureCache::deleteAddress(u"http://pictures.example/public/"_s,
                                                         u"tolv/"_s, u"stock"_s, u"A&B#1+2.JPG"_s);
        const QUrlQuery query(address);
        QCOMPARE(query.queryItemValue(u"path"_s, QUrl::FullyDecoded), u"tolv//Images/stock"_s);
        QCOMPARE(query.queryItemValue(u"file"_s, QUrl::FullyDecoded), u"A&B#1+2.JPG"_s);
        QVERIFY(address.fragment().isEmpty());
    }

    void init() {
        {
            // QtTest calls init() before every test function and data row. Clearing the list here
            // keeps logged() from finding lines of an earlier test, and the inner block releases
            // the lock before the handler changes.
            QMutexLocker lock(&logMutex);
            pictureLog.clear();
        }
        previousHandler = qInstallMessageHandler(recordLog);
    }
    // Called after every test, also after a failed one, so recordLog() does not stay installed.
    void cleanup() { qInstallMessageHandler(previousHandler); }

    void nameWithSlashIsFetchedOnceAndCachedWithUnderscore() {
        Fixture f;
        // The name asked for is "10001-A/1.JPG". Its slash becomes an underscore both in the
        // address and in the cache file, as it would otherwise name a folder "10001-A".
        const QString path = Pictures + u"stock/10001-A_1.JPG"_s;
        f.server.answer(path, encoded({40, 30}, "JPG"));
        ResManager& store = ResManager::Get();

        const QImage first = store.SelectWeborLocalImage(u"stock/"_s, u"10001-A/1.JPG"_s);
        QCOMPARE(first.size(), QSize(40, 30));
        QVERIFY(!ResManager::isPlaceholder(first));
        QCOMPARE(f.server.requests.size(), 1);
        QCOMPARE(f.server.requests.first().method, u"GET"_s);
        QCOMPARE(f.server.requests.first().path, path);
        QVERIFY(QFileInfo(cacheFile(u"stock/10001-A_1.JPG"_s)).isFile());
        QVERIFY(!QFileInfo::exists(cacheFile(u"stock/10001-A"_s)));
        QVERIFY(store.cacheFileExists(u"stock/"_s, u"10001-A/1.JPG"_s));

        // From the cache: nothing is sent.
        const QImage again = store.SelectWeborTextureImage(u"stock/"_s, u"10001-A/1.JPG"_s);
        QCOMPARE(again.size(), QSize(40, 30));
        QCOMPARE(f.server.requests.size(), 1);

        // The second delete finds no file and returns false, so the result tells whether something
        // was removed. The name with the slash leads to the same file as before.
        QVERIFY(store.deleteCacheFile(u"stock/"_s, u"10001-A/1.JPG"_s));
        QVERIFY(!store.cacheFileExists(u"stock/"_s, u"10001-A/1.JPG"_s));
        QVERIFY(!store.deleteCacheFile(u"stock/"_s, u"10001-A/1.JPG"_s));
    }

    void failedDownloadIsPlaceholderAndNeverCached_data() {
        QTest::addColumn<QString>("failure");
        // Nothing is scripted for this row, so the server has no answer for the path. The other
        // two rows set up their failure in the test.
        QTest::newRow("missing") << u"404"_s;
        QTest::newRow("connection dropped") << u"drop"_s;
        QTest::newRow("not a picture") << u"html"_s;
    }
    void failedDownloadIsPlaceholderAndNeverCached() {
        QFETCH(QString, failure);
        Fixture f;
        const QString path = Pictures + u"band/B0009.JPG"_s;
        if (failure == u"drop"_s)
            f.server.dropConnection(path);
        else if (failure == u"html"_s)
            f.server.answer(path, u"<html>gone</html>"_s);
        ResManager& store = ResManager::Get();

        // The network layer resends a GET once when the connection drops, so each ask is
        // counted as "more requests than before".
        int sent = 0;
        // The second round shows that a failure is not remembered: the server has to be asked
        // again, and again nothing may be written to the cache.
        for (int ask = 1; ask <= 2; ++ask) {
            const QImage shown = store.SelectWeborLocalImage(u"band/"_s, u"B0009.JPG"_s);
            QVERIFY(ResManager::isPlaceholder(shown));
            QCOMPARE(shown.size(), ResManager::placeholder().size());
            QVERIFY(f.server.count(path) > sent);
            sent = f.server.count(path);
            QVERIFY(!QFileInfo::exists(cacheFile(u"band/B0009.JPG"_s)));
        }
        // The picture returned does not say what went wrong, so the log has to name the file.
        QVERIFY(logged(u"B0009.JPG"_s));
        // Nor is the placeholder cached when handed over directly.
        store.saveCacheImage(u"band/"_s, ResManager::placeholder(), u"B0009.JPG"_s);
        QVERIFY(!QFileInfo::exists(cacheFile(u"band/B0009.JPG"_s)));
    }

    void noPictureNameAsksNobody_data() {
        QTest::addColumn<QString>("name");
        // A picture name consists of the vendor code, a dash and the name proper. With nothing
        // after the dash there is no picture to ask for.
        QTest::newRow("vendor code alone") << u"10001-"_s;
        QTest::newRow("empty") << QString();
    }
    void noPictureNameAsksNobody() {
        QFETCH(QString, name);
        Fixture f;
        ResManager& store = ResManager::Get();
        QVERIFY(ResManager::isPlaceholder(store.SelectWeborLocalImage(u"stock/"_s, name)));
        QVERIFY(ResManager::isPlaceholder(store.SelectWeborTextureImage(u"stock/"_s, name)));
        TestApp::settle();
        QCOMPARE(f.server.requests.size(), 0);
    }

    void cacheFormatFollowsTheExtension_data() {
        QTest::addColumn<QString>("name");
        // The format expected in the cache file. An empty one means that pictures with this
        // extension are shown but not cached.
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("JPG") << u"L1.JPG"_s << QByteArray("jpeg");
        QTest::newRow("jpeg") << u"L2.jpeg"_s << QByteArray("jpeg");
        QTest::newRow("Png") << u"L3.Png"_s << QByteArray("png");
        QTest::newRow("gif") << u"L4.gif"_s << QByteArray();
        QTest::newRow("none") << u"L5"_s << QByteArray();
    }
    void cacheFormatFollowsTheExtension() {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        Fixture f;
        // The server's bytes are PNG whatever the name says.
        f.server.answer(Pictures + u"logo/"_s + name, encoded({24, 24}, "PNG"));
        ResManager& store = ResManager::Get();

        QCOMPARE(store.SelectWeborLocalImage(u"logo/"_s, name).size(), QSize(24, 24));
        const QString file = cacheFile(u"logo/"_s + name);
        if (format.isEmpty()) {
            QVERIFY(!QFileInfo::exists(file));
            // With nothing in the cache, a second ask has to go to the server again, which makes
            // two requests.
            store.SelectWeborLocalImage(u"logo/"_s, name);
            QCOMPARE(f.server.requests.size(), 2);
            return;
        }
        QImageReader reader(file);
        // The reader has to go by the bytes here. The point is that the cache encoded the picture
        // anew to match its name and did not just store the server's PNG under it.
        reader.setDecideFormatFromContent(true);
        QCOMPARE(reader.format(), format);
        QCOMPARE(store.loadImagebyName(u"logo/"_s, name).size(), QSize(24, 24));
    }

    void uploadSendsTheScaledPictureAndCachesTheFullOne_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        // The largest size that may be sent. The picture is fitted into it with its proportions
        // kept, and the column "sent" holds the result.
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QString>("pathField");
        QTest::addColumn<QSize>("sent");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("sentColour");
        const QColor amber(0xf2, 0xa9, 0x00);
        // The height decides: 160 / 500 = 0.32 is smaller than 430 / 1000 = 0.43, so 1000 × 500
        // becomes 320 × 160.
        QTest::newRow("brand") << u"band"_s << u"B0001.JPG"_s << QSize(1000, 500) << QSize(430, 160)
                               << u"tolv/Images/band/B0001.JPG"_s << QSize(320, 160) << amber
                               << amber;
        // 1200 × 900 is reduced by 800 / 1200 to 800 × 600. The path field keeps the slash of the
        // name, unlike the address used for a download.
        QTest::newRow("stock, name as given")
            << u"stock"_s << u"10001-A/1.JPG"_s << QSize(1200, 900) << QSize(800, 800)
            << u"tolv/Images/stock/10001-A/1.JPG"_s << QSize(800, 600) << amber << amber;
        // JPEG has no transparency: a transparent logo goes up on white.
        QTest::newRow("small transparent logo not enlarged")
            << u"logo"_s << u"LOGO0109.JPG"_s << QSize(120, 90) << QSize(300, 300)
            << u"tolv/Images/logo/LOGO0109.JPG"_s << QSize(120, 90) << QColor(Qt::transparent)
            << QColor(Qt::white);
    }
    void uploadSendsTheScaledPictureAndCachesTheFullOne() {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(QSize, box);
        QFETCH(QString, pathField);
        QFETCH(QSize, sent);
        QFETCH(QColor, fill);
        QFETCH(QColor, sentColour);
        Fixture f;
        f.server.answer(u"/public/uploadImage.php"_s, u"ok"_s);
        QImage picture(size, QImage::Format_ARGB32);
        picture.fill(fill);

        ResManager::Get().saveImagetoUrl(picture, folder, name, box.width(), box.height());

        // Counted directly after the call, so saveImagetoUrl() may return only when the request
        // has reached the server.
        QCOMPARE(f.server.requests.size(), 1);
        const auto upload = f.server.requests.first();
        QCOMPARE(upload.method, u"POST"_s);
        QCOMPARE(upload.path, u"/public/uploadImage.php"_s);
        QCOMPARE(header(upload, u"Authorization"_s), u"Bearer tok-1"_s);
        // The value has to follow the part's name after a single blank line, so this part may
        // carry no further header.
        QVERIFY(upload.body.contains(
            QByteArray("name=\"path\"\r\n\r\n" + pathField.toUtf8() + "\r\n")));
        const QList<FormPart> parts = formParts(upload);
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts[0].disposition, u"form-data; name=\"path\""_s);
        QCOMPARE(QString::fromUtf8(parts[0].body), pathField);
        QCOMPARE(parts[1].disposition, u"form-data; name=\"source\"; filename=\"%1\""_s.arg(name));
        QImage uploaded;
        // Naming the format makes the load fail if the bytes are anything but JPEG, whatever the
        // file name claims.
        QVERIFY(uploaded.loadFromData(parts[1].body, "JPEG"));
        QCOMPARE(uploaded.size(), sent);
        // JPEG is lossy, so each colour channel may be off by up to 6. The centre is far from any
        // edge.
        const QColor centre = uploaded.pixelColor(sent.width() / 2, sent.height() / 2);
        for (const auto& [got, want] : {std::pair{centre.red(), sentColour.red()},
                                        {centre.green(), sentColour.green()},
                                        {centre.blue(), sentColour.blue()}})
            QVERIFY2(qAbs(got - want) <= 6, qPrintable(centre.name()));

        // The cache keeps the picture at its full size, not the reduced one that was sent. Here
        // the name is used as given, slash included.
        QImageReader cached(cacheFile(folder + u'/' + name));
        QCOMPARE(cached.size(), size);
        QVERIFY(MessageDlgs::instance().MessageDlg->shown());
        QCOMPARE(MessageDlgs::instance().TextMsg->text(), text("00148"));
        // The message closes by itself between 1.4 and 1.6 seconds. The test moves the scheduler's
        // time forward itself instead of waiting.
        f.app.scheduler->advance(1.4);
        QVERIFY(MessageDlgs::instance().MessageDlg->shown());
        f.app.scheduler->advance(0.2);
        QVERIFY(!MessageDlgs::instance().MessageDlg->shown());
    }

    void failedUploadIsOnlyLoggedAndKeepsTheCacheCopy() {
        Fixture f;
        // The server does answer, but with status 500, so the upload has to be judged by the
        // status and not by the arrival of a reply.
        f.server.answer(u"/public/uploadImage.php"_s, u"disk full"_s, 500);
        QImage picture(600, 300, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);

        ResManager::Get().saveImagetoUrl(picture, u"promote"_s, u"10001-00002.JPG"_s, 1080, 384);

        QCOMPARE(f.server.count(u"/public/uploadImage.php"_s), 1);
        QVERIFY(!MessageDlgs::instance().MessageDlg->shown());
        QVERIFY(logged(u"HTTP 500"_s));
        // The copy in the cache does not depend on the upload and keeps its own 600 × 300.
        QCOMPARE(QImageReader(cacheFile(u"promote/10001-00002.JPG"_s)).size(), QSize(600, 300));
    }

    void deleteRunsInTheBackground_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("outcome");
        // The outcome is looked up in the log as it stands, so the spelling here has to stay the
        // same as in the logged text.
        QTest::newRow("deleted") << 200 << u"Image Deleteed !"_s;
        QTest::newRow("refused") << 403 << u"HTTP 403"_s;
    }
    void deleteRunsInTheBackground() {
        QFETCH(int, status);
        QFETCH(QString, outcome);
        Fixture f;
        const QString command = u"/public/deleteoneimage.php/"_s;
        f.server.answer(command, u"done"_s, status);
        // Holding the answer makes the order certain: if HttpDeleteImage() waited for the reply,
        // it could not return before release() below.
        f.server.hold(command);

        ResManager::Get().HttpDeleteImage(u"band"_s, u"B0001.JPG"_s);
        QVERIFY(f.server.waitFor(command));
        // Returned while the server still holds the answer.
        QVERIFY(!logged(outcome));

        const auto request = f.server.requestsFor(command).first();
        QCOMPARE(request.method, u"GET"_s);
        QCOMPARE(request.names(), (QStringList{u"path"_s, u"file"_s}));
        QCOMPARE(request.value(u"path"_s), u"tolv//Images/band"_s);
        QCOMPARE(request.value(u"file"_s), u"B0001.JPG"_s);
        QCOMPARE(header(request, u"Authorization"_s), u"Bearer tok-1"_s);

        f.server.release(command);
        QVERIFY(TestApp::waitUntil([&] { return logged(outcome); }));
        // In the refused row the success line must be absent as well, not just the error present.
        QCOMPARE(logged(u"Image Deleteed !"_s), status == 200);
    }

    void emptyAdvertisementListKeepsTheOldRows() {
        Fixture f;
        f.server.answer(u"getalladv"_s, uR"({"promote":[]})"_s);
        AdvInfo old;
        old.ImageName = u"10001-00001.JPG"_s;
        old.Number = u"A0001"_s;
        // Rows from an earlier download. An empty answer must not clear them, so the old
        // advertisements remain available.
        Consts::AdvRec = {old};

        ResManager::Get().DowloadPromoteData();

        QCOMPARE(f.server.count(u"getalladv"_s), 1);
        QCOMPARE(Consts::AdvRec.size(), 1);
        QCOMPARE(Consts::AdvRec.first().ImageName, u"10001-00001.JPG"_s);
        // The flag stays false because an empty list does not count as a finished download. The
        // user sees a message made of two texts.
        QVERIFY(!Consts::isPromoteloadFinished);
        QVERIFY(MessageDlgs::instance().MessageDlg->shown());
        QCOMPARE(MessageDlgs::instance().TextMsg->text(), text("00014") + u" "_s + text("00070"));
    }

    void providerSharesOneDownloadAmongConcurrentAsks() {
        Fixture f;
        const QString path = Pictures + u"stock/10001-A_2.JPG"_s;
        f.server.answer(path, encoded({200, 100}, "JPG"));
        // With the answer held back, all twelve asks arrive while the first download is still
        // running, which is the case to be tested.
        f.server.hold(path);
        auto pictures = provider();
        auto done = std::make_shared<int>(0);

        // As Picture::showCached names it: the "/" of the name percent-encoded.
        const QString id = u"stock/10001-A%2F2.JPG"_s;
        Responses responses = ask(*pictures, id, {64, 64}, 12, done);
        QVERIFY(f.server.waitFor(path));
        // Leaves time for a second request to go out, if there were one, before the single answer
        // is released.
        TestApp::settle(100);
        QCOMPARE(*done, 0);
        f.server.release(path);
        QVERIFY(allFinished(responses, done));

        QCOMPARE(f.server.count(path), 1);
        // 200 × 100 fitted into 64 × 64 gives 64 × 32. The file in the cache stays at 200 × 100,
        // so the reduction is made for each response.
        for (const auto& response : responses)
            QCOMPARE(served(*response).size(), QSize(64, 32));
        QCOMPARE(QImageReader(cacheFile(u"stock/10001-A_2.JPG"_s)).size(), QSize(200, 100));

        // Later asks come from the cache, at the size each asks for.
        *done = 0;
        Responses later = ask(*pictures, id, {}, 1, done);
        QVERIFY(allFinished(later, done));
        QCOMPARE(served(*later.front()).size(), QSize(200, 100));
        QCOMPARE(f.server.requests.size(), 1);
    }

    void screenShowsTheDownloadedPicture() {
        Fixture f;
        const QString path = Pictures + u"promote/10001_00001.JPG"_s;
        f.server.answer(path, encoded({108, 38}, "JPG"));
        Picture control;
        control.showCached(u"promote/"_s, u"10001/00001.JPG"_s);
        QQmlEngine engine;
        // The engine takes ownership of the provider. The name "cache" has to match the one in the
        // address that source() returns.
        engine.addImageProvider(u"cache"_s, ResManager::createImageProvider());
        QQmlComponent component(&engine);
        // The address is handed in through a string property, and the image's source is bound to
        // it.
        component.setData("import QtQuick\nImage { property string shown; source: shown }",
                          QUrl(u"qrc:/Shown.qml"_s));
        std::unique_ptr<QObject> image(
            component.createWithInitialProperties({{u"shown"_s, control.source()}}));
        QVERIFY2(image, qPrintable(component.errorString()));

        const auto status = [&] { return image->property("status").toInt(); };
        // The numbers are those of Image.status: 1 is ready and 3 is error. Waiting for either
        // ends the wait at once on an error, and the next line then reports it.
        QVERIFY(TestApp::waitUntil([&] { return status() == 1 || status() == 3; }));
        QCOMPARE(status(), 1); // Image.Ready
        QCOMPARE(image->property("sourceSize").toSize(), QSize(108, 38));
        QCOMPARE(f.server.count(path), 1);
        QVERIFY(QFileInfo(cacheFile(u"promote/10001_00001.JPG"_s)).isFile());
    }

    // Two companies' pictures of one name stay two pictures, in the device cache and on the
    // screen; TOLV's stay where they always were.
    void companiesKeepTheirOwnPictures() {
        Fixture f;
        const QString name = u"LOGO0108.JPG"_s;
        const QString tolv = u"/public/tolv//Images/logo/"_s + name;
        const QString other = u"/public/v000042//Images/logo/"_s + name;
        f.server.answer(tolv, encoded({30, 30}, "JPG"));
        f.server.answer(other, encoded({40, 20}, "JPG"));
        // One engine serves all three rounds. Qt Quick keeps loaded pictures by address, so two
        // companies sharing an address would show each other's logo here.
        QQmlEngine engine;
        engine.addImageProvider(u"cache"_s, ResManager::createImageProvider());
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nImage { property string shown; source: shown }",
                          QUrl(u"qrc:/Shown.qml"_s));
        // Selects the company first, because the control builds its address from the company set
        // at that moment. An image that cannot be made or loaded gives an invalid size, which
        // fails the comparison.
        const auto shown = [&](const QString& company) {
            Consts::CoPath = company;
            Picture control;
            control.showCached(u"logo/"_s, name);
            std::unique_ptr<QObject> image(
                component.createWithInitialProperties({{u"shown"_s, control.source()}}));
            if (!image ||
                !TestApp::waitUntil([&] { return image->property("status").toInt() == 1; }))
                return QSize();
            return image->property("sourceSize").toSize();
        };
        QCOMPARE(shown(u"tolv/"_s), QSize(30, 30));
        QCOMPARE(shown(u"v000042/"_s), QSize(40, 20));
        // Back at the first company, its own picture has to appear again, without another download
        // as the counts below show.
        QCOMPARE(shown(u"tolv/"_s), QSize(30, 30));
        QCOMPARE(f.server.count(tolv), 1);
        QCOMPARE(f.server.count(other), 1);

        const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        // TOLV's logo lies directly under the data folder, the other company's under "companies"
        // and its own path, so the equal names do not collide.
        QCOMPARE(QImageReader(data + u"/logo/"_s + name).size(), QSize(30, 30));
        QCOMPARE(QImageReader(data + u"/companies/v000042/logo/"_s + name).size(), QSize(40, 20));
    }

    void providerServesThePlaceholderForAFailedDownload_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("failure");
        // False where the id itself already rules out a picture: the folder is not a known kind,
        // or nothing follows the vendor code.
        QTest::addColumn<bool>("asksServer");
        QTest::newRow("connection dropped") << u"band/B0007.JPG"_s << u"drop"_s << true;
        QTest::newRow("missing") << u"band/B0007.JPG"_s << u"404"_s << true;
        QTest::newRow("unknown kind") << u"other/B0007.JPG"_s << u"404"_s << false;
        // A stock item whose picture name is empty is named after its vendor alone.
        QTest::newRow("no picture name") << u"stock/10001-"_s << u"404"_s << false;
    }
    void providerServesThePlaceholderForAFailedDownload() {
        QFETCH(QString, id);
        QFETCH(QString, failure);
        QFETCH(bool, asksServer);
        Fixture f;
        if (failure == u"drop"_s)
            f.server.dropConnection(Pictures + id);
        // The same provider serves both rounds, so a failure remembered inside it would show in
        // the second.
        auto pictures = provider();

        qsizetype sent = 0;
        for (int round = 1; round <= 2; ++round) {
            auto done = std::make_shared<int>(0);
            Responses responses = ask(*pictures, id, {}, 1, done);
            QVERIFY(allFinished(responses, done));
            const QImage shown = served(*responses.front());
            QVERIFY(ResManager::isPlaceholder(shown));
            QCOMPARE(shown.size(), QSize(256, 256));
            // Not cached, so the next ask tries the server again.
            QVERIFY(!QFileInfo::exists(cacheFile(id)));
            // Compares with "more than before" instead of an exact number, since a dropped
            // connection can lead to a resend within one ask.
            QCOMPARE(f.server.requests.size() > sent, asksServer);
            sent = f.server.requests.size();
        }
    }
};

// The Qt Quick images and the controls need a GUI application, which this macro creates.
QTEST_MAIN(ResManagerTest)
#include "tst_resmanager.moc"
