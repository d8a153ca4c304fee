#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <functional>
#include <memory>

// The one source of time: nothing else reads the clock or sleeps.
class Scheduler : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void()>;
    using FrameAction = std::function<void(double dt)>;

    // A handle that stops a repeating or pending action when cancelled.
    class Handle {
    public:
        Handle() = default;
        void cancel();
        bool active() const;

    private:
        friend class Scheduler;
        std::shared_ptr<bool> m_alive;
    };

    static Scheduler& instance();
    // Installs the scheduler used from now on (the registry owns it).
    static void install(Scheduler* scheduler);

    // Seconds since the scheduler started.
    virtual double now() const = 0;
    // The local date and time.
    virtual QDateTime currentDateTime() const = 0;
    Handle after(double seconds, Action action);
    Handle every(double seconds, Action action);
    Handle onFrame(FrameAction action);

protected:
    struct Timed {
        double due;
        double interval; // 0: once
        Action action;
        std::shared_ptr<bool> alive;
    };
    struct Frame {
        FrameAction action;
        std::shared_ptr<bool> alive;
    };
    virtual void scheduled() {}
    // Runs every timed action due at `time`, in due order.
    void runDue(double time);
    void runFrame(double dt);
    double nextDue() const;

    QList<Timed> m_timed;
    QList<Frame> m_frames;
};

// Real time, driven by a Qt timer.
class QTimer;

class AppScheduler : public Scheduler {
    Q_OBJECT
public:
    AppScheduler();
    double now() const override;
    QDateTime currentDateTime() const override { return QDateTime::currentDateTime(); }

protected:
    void scheduled() override;

private:
    void tick();
    QElapsedTimer m_clock;
    double m_lastFrame = 0;
    QTimer* m_timer;
};

// Test time: nothing happens until advance() is called.
class ManualScheduler : public Scheduler {
    Q_OBJECT
public:
    double now() const override { return m_now; }
    QDateTime currentDateTime() const override { return m_start.addMSecs(qRound64(m_now * 1000)); }
    void setStart(const QDateTime& start) { m_start = start; }
    // Moves time forward, running timed actions at their due times and one frame per `frame`.
    void advance(double seconds, double frame = 1.0 / 30);
    // One frame of `dt` seconds.
    void frame(double dt = 1.0 / 30);

private:
    double m_now = 0;
    QDateTime m_start = QDateTime(QDate(2026, 3, 5), QTime(9, 30));
};
