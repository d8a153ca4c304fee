#pragma once

#include "core/Registry.h"

#include <QObject>

// The zoomable view of the picture being edited: one scale for both axes, kept between the
// scale it had when it was made and ten times that.
class UIZoomImage : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(UIZoomImage)
    Q_PROPERTY(double scale READ scale NOTIFY scaleChanged)
public:
    static constexpr double Step = 0.1;
    static constexpr double MostTimes = 10.0;

    UIZoomImage() = default;

    double scale() const { return m_scale; }
    double initialScale() const { return m_initialScale; }

    // Scale + increment × 0.1, within the limits.
    Q_INVOKABLE void zoom(double increment);
    // Two fingers moved apart (or together) by the difference of their distances, in pixels.
    Q_INVOKABLE void touchStep(double distance, double previousDistance);
    // The scale times `factor`, within the limits: a pinch's change since its last step.
    Q_INVOKABLE void pinchBy(double factor);
    // A wheel turn in notches (120 angle units each), up enlarging.
    Q_INVOKABLE void wheel(double notches);
    // Back to the initial scale, for a new picture.
    Q_INVOKABLE void reset();

signals:
    void scaleChanged();

private:
    void setScale(double scale);
    double m_initialScale = 1.0;
    double m_scale = 1.0;
};
