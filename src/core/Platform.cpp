/*
 * Supplies the device services that Platform hands out: network state, stored credentials, web
 * browser, camera and screen sleep. Platform's constructor fills each slot with one of the
 * implementations here, and the setters swap a slot for another object. The credential store turns
 * asynchronous keychain jobs into plain calls by running an event loop until the job ends, so
 * events are still handled while a read or write waits.
 */
#include "Platform.h"

#include "Log.h"
#include "QtCamera.h"
#include "RequestFrame.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkInformation>
#include <QTimer>
#include <qt6keychain/keychain.h>
#ifdef Q_OS_ANDROID
#include <QJniObject>
#endif

using namespace Qt::Literals::StringLiterals;

namespace {

// Without a reachability backend the device counts as online; requests never wait on it.
class SystemReachability : public Reachability {
public:
    SystemReachability() {
        // The backend is shared by the whole process, so it is loaded only if nothing has done so
        // yet.
        if (!QNetworkInformation::instance())
            QNetworkInformation::loadDefaultBackend();
    }
    bool online() const override {
        const QNetworkInformation* information = QNetworkInformation::instance();
        if (!information)
            return true;
        const auto state = information->reachability();
        // Only a definite Disconnected counts as offline; an unknown state or a merely local
        // network still answers true.
        return state != QNetworkInformation::Reachability::Disconnected;
    }
};

const QString keychainService = u"Solk"_s;

class KeychainStore : public CredentialStore {
public:
    QString read(const QString& key) override {
        QKeychain::ReadPasswordJob job(keychainService);
        // The job lives on the stack and is read after run() returns, so it must not delete itself
        // on finishing.
        job.setAutoDelete(false);
        job.setKey(key);
        run(job);
        if (job.error() == QKeychain::NoError)
            return job.textData();
        // A missing entry is an ordinary empty answer; other errors read as empty too, but are
        // logged.
        if (job.error() != QKeychain::EntryNotFound)
            qCWarning(lcSession).noquote() << "credential store:" << job.errorString();
        return {};
    }

    bool write(const QString& key, const QString& value) override {
        if (value.isEmpty()) {
            QKeychain::DeletePasswordJob job(keychainService);
            job.setAutoDelete(false);
            job.setKey(key);
            run(job);
            // Deleting an entry that is not there counts as success, so clearing a key twice
            // returns true both times.
            return job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound;
        }
        QKeychain::WritePasswordJob job(keychainService);
        job.setAutoDelete(false);
        job.setKey(key);
        job.setTextData(value);
        run(job);
        if (job.error() != QKeychain::NoError) {
            qCWarning(lcSession).noquote() << "credential store:" << job.errorString();
            return false;
        }
        return true;
    }

private:
    static void run(QKeychain::Job& job) {
        QEventLoop loop;
        // Notices a job that finishes inside start(): quit() has no effect on a loop that is not
        // running yet, and entering it afterwards would wait forever.
        bool finished = false;
        QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
            finished = true;
            loop.quit();
        });
        job.start();
        if (!finished)
            RequestFrame::runBlocking(loop);
    }
};

class SystemBrowser : public Browser {
public:
    void open(const QUrl& address) override { QDesktopServices::openUrl(address); }
};

} // namespace

namespace {

// The device camera where there is one, else the picture file named by SOLK_CAMERA_FILE.
std::unique_ptr<Camera> defaultCamera() {
    // A path in the variable wins even where there is a camera; with neither, FileCamera gets an
    // empty path and is not available.
    if (qEnvironmentVariableIsEmpty("SOLK_CAMERA_FILE") && QtCamera::deviceHasCamera())
        return std::make_unique<QtCamera>();
    return std::make_unique<FileCamera>(qEnvironmentVariable("SOLK_CAMERA_FILE"));
}

} // namespace

Platform::Platform()
    : endApplication([] { QCoreApplication::exit(0); }),
      m_reachability(std::make_unique<SystemReachability>()),
      m_credentials(std::make_unique<KeychainStore>()),
      m_browser(std::make_unique<SystemBrowser>()), m_camera(defaultCamera()),
      m_screenSleep(std::make_unique<SystemScreenSleep>()) {}

Platform::~Platform() = default;

// Destroys the previous object, so references taken earlier from reachability() are dead; the
// other setters behave alike. Null is not allowed, as the accessors dereference the pointer.
void Platform::setReachability(std::unique_ptr<Reachability> reachability) {
    m_reachability = std::move(reachability);
}

void Platform::setCredentials(std::unique_ptr<CredentialStore> credentials) {
    m_credentials = std::move(credentials);
}

void Platform::setBrowser(std::unique_ptr<Browser> browser) {
    m_browser = std::move(browser);
}

void Platform::setCamera(std::unique_ptr<Camera> camera) {
    m_camera = std::move(camera);
}

void Platform::setScreenSleep(std::unique_ptr<ScreenSleep> screenSleep) {
    m_screenSleep = std::move(screenSleep);
}

void SystemScreenSleep::setTimeout(int timeout) {
    m_timeout = timeout;
#ifdef Q_OS_ANDROID
    // WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON, set on the activity's window.
    const bool awake = timeout == Never;
    // Window flags may only be changed on Android's UI thread. The value is captured by copy, as
    // this method may return before the lambda runs.
    QNativeInterface::QAndroidApplication::runOnAndroidMainThread([awake] {
        constexpr jint keepScreenOn = 0x80;
        QJniObject activity = QNativeInterface::QAndroidApplication::context();
        QJniObject window = activity.callObjectMethod("getWindow", "()Landroid/view/Window;");
        if (window.isValid())
            window.callMethod<void>(awake ? "addFlags" : "clearFlags", "(I)V", keepScreenOn);
    });
#endif
}

bool FileCamera::available() const {
    return !m_path.isEmpty() && QFileInfo(m_path).isReadable();
}

void FileCamera::capture(int longestSide, std::function<void(const QImage&)> done) {
    QImage photo(m_path);
    // Only shrinks: for a longest side of 1000, 4000x3000 becomes 1000x750 and 800x600 stays as it
    // is.
    if (!photo.isNull() && std::max(photo.width(), photo.height()) > longestSide)
        photo =
            photo.scaled(longestSide, longestSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Goes through the event loop so that done never runs inside capture(); the lambda holds its
    // own photo and callback and does not need the camera any more.
    QTimer::singleShot(0, [photo, done = std::move(done)] { done(photo); });
}
