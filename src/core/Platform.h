#pragma once

#include "Registry.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

// Whether the device has a network connection.
class Reachability {
public:
    virtual ~Reachability() = default;
    virtual bool online() const = 0;
};

// The device's protected credential store.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    // Empty when nothing is stored or the store cannot be reached.
    virtual QString read(const QString& key) = 0;
    // An empty value removes the entry. False when the store refused it.
    virtual bool write(const QString& key, const QString& value) = 0;
};

// The device's web browser.
class Browser {
public:
    virtual ~Browser() = default;
    virtual void open(const QUrl& address) = 0;
};

// Takes photos: the device camera, or a stand-in that reads a picture file.
class Camera {
public:
    virtual ~Camera() = default;
    // Whether a photo can be taken now.
    virtual bool available() const = 0;
    // Takes a photo of at most `longestSide` pixels on its longer side; `done` runs later on
    // the calling thread with the photo, or with a null image when none was taken.
    virtual void capture(int longestSide, std::function<void(const QImage&)> done) = 0;
};

// A camera whose photo is a picture file; for tests and machines without a camera.
class FileCamera : public Camera {
public:
    explicit FileCamera(QString path = {}) : m_path(std::move(path)) {}
    void setPath(const QString& path) { m_path = path; }
    bool available() const override;
    void capture(int longestSide, std::function<void(const QImage&)> done) override;

private:
    QString m_path;
};

// The device's screen-sleep setting: the time without input after which the screen sleeps.
class ScreenSleep {
public:
    static constexpr int Never = -1;
    static constexpr int SystemDefault = 0;
    virtual ~ScreenSleep() = default;
    virtual int timeout() const = 0;
    virtual void setTimeout(int timeout) = 0;
};

// The platform's keep-awake facility (a window flag on Android); on the desktop it only keeps
// the value.
class SystemScreenSleep : public ScreenSleep {
public:
    int timeout() const override { return m_timeout; }
    void setTimeout(int timeout) override;

private:
    int m_timeout = SystemDefault;
};

// What the application uses of the device; tests swap the parts.
class Platform : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(Platform)
public:
    Platform();
    ~Platform() override;

    Reachability& reachability() { return *m_reachability; }
    CredentialStore& credentials() { return *m_credentials; }
    Browser& browser() { return *m_browser; }
    Camera& camera() { return *m_camera; }
    ScreenSleep& screenSleep() { return *m_screenSleep; }

    void setReachability(std::unique_ptr<Reachability> reachability);
    void setCredentials(std::unique_ptr<CredentialStore> credentials);
    void setBrowser(std::unique_ptr<Browser> browser);
    void setCamera(std::unique_ptr<Camera> camera);
    void setScreenSleep(std::unique_ptr<ScreenSleep> screenSleep);

    // Ends the application; tests replace it.
    std::function<void()> endApplication;

private:
    std::unique_ptr<Reachability> m_reachability;
    std::unique_ptr<CredentialStore> m_credentials;
    std::unique_ptr<Browser> m_browser;
    std::unique_ptr<Camera> m_camera;
    std::unique_ptr<ScreenSleep> m_screenSleep;
};

// A reachability that says what it is told.
class FixedReachability : public Reachability {
public:
    explicit FixedReachability(bool online) : m_online(online) {}
    bool online() const override { return m_online; }
    void setOnline(bool online) { m_online = online; }

private:
    bool m_online;
};
