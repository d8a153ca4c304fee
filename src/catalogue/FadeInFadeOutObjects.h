#pragma once

#include "core/Registry.h"
#include "core/Scheduler.h"

#include <QObject>

// Fades a picture in and out in steps of 0.01 every 0.02 seconds: in for the "PromoteTime"
// setting's seconds (2 when unset), then out, idle again once the fade-out length has passed.
// The screen shows the picture at `opacity`.
class FadeInFadeOutObjects : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(FadeInFadeOutObjects)
    Q_PROPERTY(double opacity READ opacity NOTIFY opacityChanged)
    Q_PROPERTY(bool isIdle READ idle NOTIFY idleChanged)
public:
    static constexpr double Step = 0.01;
    static constexpr double StepSeconds = 0.02;
    static constexpr double DefaultFadeIn = 2;

    FadeInFadeOutObjects() = default;
    ~FadeInFadeOutObjects() override {
        m_steps.cancel();
        m_end.cancel();
    }

    double mFadeInlength = DefaultFadeIn;
    double mFadeOutlength = 5;
    bool mFadeInOut = true;

    // Starts a cycle on the picture the screen shows.
    void Init();
    void FadeInOut() { fadeIn(); }
    double opacity() const { return m_opacity; }
    bool idle() const { return m_idle; }
    // Ends any cycle at once, idle and invisible.
    void stop();

    static double fadeInSeconds();

signals:
    void opacityChanged();
    void idleChanged();

private:
    void fadeIn();
    void fadeOut();
    void setOpacity(double opacity);
    void setIdle(bool idle);

    double m_opacity = 0;
    bool m_idle = true;
    Scheduler::Handle m_steps;
    Scheduler::Handle m_end;
};
