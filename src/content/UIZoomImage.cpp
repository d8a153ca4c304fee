/*
 * Holds the picture's scale and emits scaleChanged when it really changes; every way of zooming
 * goes through setScale, which keeps the limits.
 */
#include "UIZoomImage.h"

#include "core/Log.h"

#include <algorithm>

void UIZoomImage::setScale(double scale) {
    const double clamped = std::clamp(scale, m_initialScale, m_initialScale * MostTimes);
    if (qFuzzyCompare(clamped, m_scale))
        return;
    m_scale = clamped;
    emit scaleChanged();
}

void UIZoomImage::zoom(double increment) {
    qCDebug(lcUi).noquote() << "increment : " << increment;
    setScale(m_scale + increment * Step);
}

void UIZoomImage::touchStep(double distance, double previousDistance) {
    // Fingers going from 100 to 150 pixels apart give 0.5, which zoom turns into +0.05.
    zoom((distance - previousDistance) * 0.01);
}

void UIZoomImage::pinchBy(double factor) {
    if (factor > 0)
        setScale(m_scale * factor);
}

void UIZoomImage::wheel(double notches) {
    setScale(m_scale + notches * Step);
}

void UIZoomImage::reset() {
    setScale(m_initialScale);
}
