/*
 * Takes one photo at a time with the default video input. A set m_done marks a photo in progress:
 * capture() stores it and starts the camera, shoot() triggers the capture once it is ready, and
 * finish() hands over the scaled image. Successful and failed photos both end in finish().
 */
#include "QtCamera.h"

#include "Log.h"

#include <QMediaDevices>

QtCamera::QtCamera(QObject* parent)
    : QObject(parent), m_camera(QMediaDevices::defaultVideoInput()) {
    m_session.setCamera(&m_camera);
    m_session.setImageCapture(&m_capture);
    m_capture.setFileFormat(QImageCapture::JPEG);
    connect(&m_capture, &QImageCapture::imageCaptured, this,
            [this](int, const QImage& photo) { finish(photo); });
    connect(&m_capture, &QImageCapture::errorOccurred, this,
            [this](int, QImageCapture::Error, const QString& text) {
                qCWarning(lcPictures).noquote() << "camera:" << text;
                finish({});
            });
    connect(&m_camera, &QCamera::errorOccurred, this, [this](QCamera::Error, const QString& text) {
        qCWarning(lcPictures).noquote() << "camera:" << text;
        finish({});
    });
    // A camera that was just started is not ready at once, so the pending photo is shot from here.
    // Readiness also changes when only the viewfinder runs, hence the check of m_done.
    connect(&m_capture, &QImageCapture::readyForCaptureChanged, this, [this](bool ready) {
        if (ready && m_done)
            shoot();
    });
}

QtCamera::~QtCamera() = default;

bool QtCamera::deviceHasCamera() {
    return !QMediaDevices::videoInputs().isEmpty();
}

bool QtCamera::available() const {
    return !m_done && !m_camera.cameraDevice().isNull();
}

void QtCamera::capture(int longestSide, std::function<void(const QImage&)> done) {
    if (m_done) {
        // Busy with a photo: this one is not taken.
        done({});
        return;
    }
    m_longestSide = longestSide;
    m_done = std::move(done);
    if (!m_camera.isActive())
        m_camera.start();
    if (m_capture.isReadyForCapture())
        shoot();
}

void QtCamera::shoot() {
    if (m_capture.capture() < 0)
        finish({});
}

void QtCamera::finish(const QImage& photo) {
    // Emptied before the callback runs, so done may start the next capture, and a second error for
    // the same photo finds nothing left to call.
    auto done = std::exchange(m_done, {});
    if (!m_viewfinder)
        m_camera.stop();
    if (!done)
        return;
    QImage scaled = photo;
    if (!scaled.isNull() && std::max(scaled.width(), scaled.height()) > m_longestSide)
        scaled = scaled.scaled(m_longestSide, m_longestSide, Qt::KeepAspectRatio,
                               Qt::SmoothTransformation);
    done(scaled);
}

void QtCamera::setViewfinder(QObject* videoOutput) {
    m_viewfinder = videoOutput != nullptr;
    m_session.setVideoOutput(videoOutput);
    // Closing the viewfinder during a photo leaves the camera running; finish() stops it
    // afterwards.
    if (m_viewfinder)
        m_camera.start();
    else if (!m_done)
        m_camera.stop();
}
