/*
 * Keeps lists of timed and per-frame actions and runs them when the clock of a subclass says so.
 * Adding an action calls scheduled(), which lets the real-time subclass re-arm its Qt timer; a
 * tick then runs the due actions, then the frame actions. The manual subclass moves its own clock
 * instead. A handle and its list entry share one flag, so cancelling only clears the flag and the
 * entry is dropped on a later run.
 */
#include "Scheduler.h"

#include <QTimer>
#include <algorithm>
#include <limits>

namespace {
Scheduler* current = nullptr;
}

void Scheduler::Handle::cancel() {
    if (m_alive)
        *m_alive = false;
}

bool Scheduler::Handle::active() const {
    return m_alive && *m_alive;
}

Scheduler& Scheduler::instance() {
    // install() must have run before the first call; Q_ASSERT checks this in debug builds.
    Q_ASSERT(current);
    return *current;
}

void Scheduler::install(Scheduler* scheduler) {
    current = scheduler;
}

Scheduler::Handle Scheduler::after(double seconds, Action action) {
    Handle handle;
    handle.m_alive = std::make_shared<bool>(true);
    m_timed.append({now() + std::max(0.0, seconds), 0, std::move(action), handle.m_alive});
    scheduled();
    return handle;
}

Scheduler::Handle Scheduler::every(double seconds, Action action) {
    Handle handle;
    handle.m_alive = std::make_shared<bool>(true);
    // An interval of 0 marks a one-time action, so a repeating one gets at least a millisecond.
    const double interval = std::max(0.001, seconds);
    m_timed.append({now() + interval, interval, std::move(action), handle.m_alive});
    scheduled();
    return handle;
}

Scheduler::Handle Scheduler::onFrame(FrameAction action) {
    Handle handle;
    handle.m_alive = std::make_shared<bool>(true);
    m_frames.append({std::move(action), handle.m_alive});
    scheduled();
    return handle;
}

double Scheduler::nextDue() const {
    double due = std::numeric_limits<double>::infinity();
    for (const auto& timed : m_timed) {
        if (*timed.alive)
            due = std::min(due, timed.due);
    }
    return due;
}

void Scheduler::runDue(double time) {
    for (;;) {
        m_timed.removeIf([](const Timed& timed) { return !*timed.alive; });
        auto next = std::min_element(m_timed.begin(), m_timed.end(),
                                     [](const Timed& a, const Timed& b) { return a.due < b.due; });
        if (next == m_timed.end() || next->due > time)
            return;
        // Work on a copy: the action may add timed actions, which can move the list's storage and
        // invalidate `next`.
        Timed timed = *next;
        if (timed.interval > 0) {
            // Moved on by the interval, not from the current time, so missed turns are caught up:
            // due at 1 with interval 1, a run at 3.5 calls it for 1, 2 and 3 and leaves 4.
            next->due += timed.interval;
        } else {
            *next->alive = false;
        }
        timed.action();
    }
}

void Scheduler::runFrame(double dt) {
    m_frames.removeIf([](const Frame& frame) { return !*frame.alive; });
    // Iterates over a copy, since a frame action may register another; the new one starts with the
    // next frame.
    const auto frames = m_frames;
    for (const auto& frame : frames) {
        if (*frame.alive)
            frame.action(dt);
    }
}

AppScheduler::AppScheduler() : m_timer(new QTimer(this)) {
    m_clock.start();
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &AppScheduler::tick);
}

double AppScheduler::now() const {
    return static_cast<double>(m_clock.nsecsElapsed()) / 1e9;
}

void AppScheduler::scheduled() {
    // Frame actions need the frame rate; otherwise sleep until the next due action.
    const double wait = m_frames.isEmpty() ? nextDue() - now() : 0.016;
    if (wait == std::numeric_limits<double>::infinity()) {
        m_timer->stop();
        return;
    }
    const int ms = static_cast<int>(std::clamp(wait * 1000.0, 1.0, 16.0 * 60 * 1000));
    if (!m_timer->isActive() || m_timer->remainingTime() > ms)
        m_timer->start(ms);
}

void AppScheduler::tick() {
    const double time = now();
    runDue(time);
    runFrame(time - m_lastFrame);
    m_lastFrame = time;
    // Without the stop, scheduled() would keep the running timer whenever its remaining time is
    // shorter than the new wait.
    m_timer->stop();
    scheduled();
}

void ManualScheduler::frame(double dt) {
    m_now += dt;
    runDue(m_now);
    runFrame(dt);
}

void ManualScheduler::advance(double seconds, double frameLength) {
    const double end = m_now + seconds;
    while (m_now < end) {
        // The last step lands exactly on the end, so an action due then runs.
        const double step = std::min(frameLength, end - m_now);
        const double next = end - m_now - step < 1e-9 ? end : m_now + step;
        const double due = nextDue();
        if (due < next && due > m_now) {
            // Stops at the due time itself, so the action reads its own due time from now().
            m_now = due;
            runDue(m_now);
            continue;
        }
        const double dt = next - m_now;
        m_now = next;
        runDue(m_now);
        runFrame(dt);
    }
}
