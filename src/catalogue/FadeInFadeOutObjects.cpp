/*
 * Runs one picture's opacity through a timed cycle with two scheduler handles: one repeats the
 * small opacity steps, the other ends the phase. Init starts the cycle and the end of the fade-in
 * starts the fade-out, and each phase cancels both handles first so that two sets of steps never
 * run together.
 */
#include "FadeInFadeOutObjects.h"

#include "core/AppConfig.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

double FadeInFadeOutObjects::fadeInSeconds() {
    return AppConfig::integer(u"PromoteTime"_s, static_cast<int>(DefaultFadeIn));
}

void FadeInFadeOutObjects::Init() {
    mFadeInlength = fadeInSeconds();
    setIdle(false);
    if (mFadeInOut)
        fadeIn();
    else
        fadeOut();
}

void FadeInFadeOutObjects::stop() {
    m_steps.cancel();
    m_end.cancel();
    setOpacity(0);
    setIdle(true);
}

// The first step is taken at once; steps of whole hundredths keep the opacity exact.
void FadeInFadeOutObjects::fadeIn() {
    m_steps.cancel();
    m_end.cancel();
    setOpacity(0);
    auto raise = [this] {
        if (m_opacity < 1)
            setOpacity(std::min(1.0, std::round((m_opacity + Step) * 100) / 100));
    };
    raise();
    Scheduler& scheduler = Scheduler::instance();
    m_steps = scheduler.every(StepSeconds, raise);
    // The phase ends by its length, not by the opacity: with a length of 1 second about 50 steps
    // fit, so the fade-out starts near 0.5.
    m_end = scheduler.after(mFadeInlength, [this] {
        m_steps.cancel();
        if (mFadeInOut)
            fadeOut();
    });
}

void FadeInFadeOutObjects::fadeOut() {
    m_steps.cancel();
    m_end.cancel();
    auto lower = [this] {
        if (m_opacity > 0)
            setOpacity(std::max(0.0, std::round((m_opacity - Step) * 100) / 100));
    };
    lower();
    Scheduler& scheduler = Scheduler::instance();
    m_steps = scheduler.every(StepSeconds, lower);
    // From full opacity the 100 steps take about 2 seconds; with the default length of 5 the
    // picture stays invisible for the rest before it turns idle.
    m_end = scheduler.after(mFadeOutlength, [this] {
        m_steps.cancel();
        setIdle(true);
    });
}

void FadeInFadeOutObjects::setOpacity(double opacity) {
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    emit opacityChanged();
}

void FadeInFadeOutObjects::setIdle(bool idle) {
    if (idle == m_idle)
        return;
    m_idle = idle;
    emit idleChanged();
}
