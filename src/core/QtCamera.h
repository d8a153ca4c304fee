#pragma once

#include "Platform.h"

#include <QCamera>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QObject>

// The device camera through Qt Multimedia: photos are captured to memory and scaled down to
// the longest side asked for; a viewfinder can be attached while the camera view is shown.
class QtCamera : public QObject, public Camera {
    Q_OBJECT
public:
    explicit QtCamera(QObject* parent = nullptr);
    ~QtCamera() override;

    // Whether the device has a camera at all.
    static bool deviceHasCamera();

    bool available() const override;
    void capture(int longestSide, std::function<void(const QImage&)> done) override;
    // Shows the camera's picture in a QML VideoOutput (or stops showing it with null).
    void setViewfinder(QObject* videoOutput);

private:
    void finish(const QImage& photo);
    void shoot();
    QCamera m_camera;
    QImageCapture m_capture;
    QMediaCaptureSession m_session;
    int m_longestSide = 0;
    bool m_viewfinder = false;
    std::function<void(const QImage&)> m_done;
};
