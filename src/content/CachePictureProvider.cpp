#include "CachePictureProvider.h"

#include "PictureCache.h"
#include "ResManager.h"
#include "core/Consts.h"
#include "core/Log.h"
#include "core/RequestFrame.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>
#include <QThreadPool>
#include <QThreadStorage>

using namespace Qt::Literals::StringLiterals;

class CachePictureResponse;

// Where a response's picture goes. Cleared when the response is deleted, so a late picture is
// dropped instead of reaching a deleted object.
class ResponseSlot {
public:
    explicit ResponseSlot(CachePictureResponse* response) : m_response(response) {}
    // Hands the picture to the response on the response's own thread.
    void deliver(const QImage& picture);
    void forget() {
        QMutexLocker lock(&m_mutex);
        m_response = nullptr;
    }

private:
    QMutex m_mutex;
    CachePictureResponse* m_response;
};

class CachePictureResponse : public QQuickImageResponse {
public:
    CachePictureResponse() : m_slot(std::make_shared<ResponseSlot>(this)) {}
    ~CachePictureResponse() override { m_slot->forget(); }

    std::shared_ptr<ResponseSlot> slot() const { return m_slot; }

    QQuickTextureFactory* textureFactory() const override {
        return QQuickTextureFactory::textureFactoryForImage(m_picture);
    }

    void finish(const QImage& picture) {
        if (m_finished)
            return;
        m_finished = true;
        m_picture = picture;
        emit finished();
    }

private:
    std::shared_ptr<ResponseSlot> m_slot;
    QImage m_picture;
    bool m_finished = false;
};

void ResponseSlot::deliver(const QImage& picture) {
    QMutexLocker lock(&m_mutex);
    if (CachePictureResponse* response = m_response)
        QMetaObject::invokeMethod(
            response, [response, picture] { response->finish(picture); }, Qt::QueuedConnection);
}

namespace {

// One network access manager per worker thread, deleted when the thread ends.
QNetworkAccessManager& workerNetwork() {
    static QThreadStorage<QNetworkAccessManager*> perThread;
    if (!perThread.hasLocalData()) {
        auto* network = new QNetworkAccessManager;
        network->setTransferTimeout(RequestFrame::TimeoutSeconds * 1000);
        network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        perThread.setLocalData(network);
    }
    return *perThread.localData();
}

// A null picture when the transfer fails or its bytes are no picture.
QImage download(const QUrl& address) {
    std::unique_ptr<QNetworkReply> reply(workerNetwork().get(QNetworkRequest(address)));
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // The application waits for its workers when it ends: do not keep it waiting.
        if (QCoreApplication* application = QCoreApplication::instance())
            QObject::connect(application, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
        loop.exec();
        if (!reply->isFinished())
            reply->abort();
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status >= 400) {
        qCWarning(lcPictures).noquote()
            << "download failed:" << address.toString() << status << reply->errorString();
        return {};
    }
    const QImage picture = QImage::fromData(reply->readAll());
    if (picture.isNull())
        qCWarning(lcPictures).noquote() << "download is no picture:" << address.toString();
    return picture;
}

} // namespace

// One asked-for picture, with what the worker needs copied from the session on the UI thread.
struct PictureJob {
    QString folder;
    QString name;
    QSize size;
    QString root;
    QString base;
    QString coPath;
    std::shared_ptr<ResponseSlot> slot;
};

// The downloads under way, by cache entry; later asks for the same picture wait for them.
class PictureDownloads {
public:
    void serve(const PictureJob& job);

private:
    struct Waiter {
        std::shared_ptr<ResponseSlot> slot;
        QSize size;
    };
    enum class Step { Joined, FromFile, Download };
    Step joinOrStart(const QString& key, const QString& path, const Waiter& waiter,
                     bool fileUsable);

    QMutex m_mutex;
    QHash<QString, QList<Waiter>> m_waiting;
};

PictureDownloads::Step PictureDownloads::joinOrStart(const QString& key, const QString& path,
                                                     const Waiter& waiter, bool fileUsable) {
    // The file is written before its download leaves the map, so under the lock a picture is
    // either in the map or on disk.
    QMutexLocker lock(&m_mutex);
    const auto running = m_waiting.find(key);
    if (running != m_waiting.end()) {
        running->append(waiter);
        return Step::Joined;
    }
    if (fileUsable && !path.isEmpty() && QFileInfo(path).isFile())
        return Step::FromFile;
    m_waiting.insert(key, {waiter});
    return Step::Download;
}

void PictureDownloads::serve(const PictureJob& job) {
    const Waiter self{job.slot, job.size};
    // Two companies' pictures of one name are two entries.
    const QString key = job.coPath + job.folder + job.name;
    const QString path = PictureCache::filePath(job.root, job.folder, job.name);
    Step step = joinOrStart(key, path, self, true);
    if (step == Step::FromFile) {
        const QImage cached = PictureCache::load(path);
        if (!cached.isNull()) {
            job.slot->deliver(PictureCache::fitInto(cached, job.size));
            return;
        }
        qCWarning(lcPictures).noquote() << "unreadable cache file, fetching again:" << path;
        step = joinOrStart(key, path, self, false);
    }
    if (step == Step::Joined)
        return;

    QImage picture =
        download(PictureCache::downloadAddress(job.base, job.coPath, job.folder, job.name));
    if (!picture.isNull() && !PictureCache::formatFor(job.name).isEmpty() &&
        !PictureCache::save(path, picture))
        qCWarning(lcPictures).noquote() << "could not cache" << key;
    if (picture.isNull())
        picture = PictureCache::placeholder();

    QList<Waiter> waiters;
    {
        QMutexLocker lock(&m_mutex);
        waiters = m_waiting.take(key);
    }
    for (const Waiter& waiter : waiters)
        waiter.slot->deliver(PictureCache::fitInto(picture, waiter.size));
}

CachePictureProvider::CachePictureProvider() : m_downloads(std::make_shared<PictureDownloads>()) {}

CachePictureProvider::~CachePictureProvider() = default;

QQuickImageResponse* CachePictureProvider::requestImageResponse(const QString& address,
                                                                const QSize& requestedSize) {
    auto* response = new CachePictureResponse;
    // "?company=..." only tells the screens' picture memory the companies apart; the session's
    // company path decides where the picture is looked for.
    const QString id = address.left(address.indexOf(u'?'));
    PictureJob job;
    const qsizetype slash = id.indexOf(u'/');
    job.folder = id.left(slash + 1);
    job.name = PictureCache::lookupName(QUrl::fromPercentEncoding(id.mid(slash + 1).toUtf8()));
    job.size = requestedSize;
    job.slot = response->slot();

    QCoreApplication* application = QCoreApplication::instance();
    if (slash < 0 || !PictureCache::isKind(job.folder) || !ResManager::namesPicture(job.name) ||
        !application) {
        job.slot->deliver(PictureCache::fitInto(PictureCache::placeholder(), requestedSize));
        return response;
    }
    // The session values belong to the UI thread: copy them there, then go to a worker.
    auto start = [downloads = m_downloads, job]() mutable {
        job.root = PictureCache::root();
        job.base = Consts::httpImgurl;
        job.coPath = Consts::CoPath;
        QThreadPool::globalInstance()->start([downloads, job] { downloads->serve(job); });
    };
    if (QThread::currentThread() == application->thread())
        start();
    else
        QMetaObject::invokeMethod(application, std::move(start), Qt::QueuedConnection);
    return response;
}
