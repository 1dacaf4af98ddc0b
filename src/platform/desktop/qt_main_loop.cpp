/*
 * Runs tasks on Qt's event loop, as queued calls or through single-shot timers. Repeating timers
 * are single-shot as well: after each tick the timer is armed again with the delay its schedule
 * gives.
 */
#include "platform/desktop/qt_main_loop.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <cmath>

#include "platform/desktop/repeating_timer_schedule.h"

namespace rivurazi::desktop {

namespace {

// Rounds up so that a timer is not set short: 1.2 ms becomes 2. Negative delays become 0, and the
// upper limit still fits an int.
int toMs(Duration d) {
    return static_cast<int>(std::clamp(std::ceil(d.count() * 1000.0), 0.0, 2.0e9));
}

QTimer* makeTimer(QObject* parent) {
    auto* timer = new QTimer(parent);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    return timer;
}

// Stopping first makes cancelling from inside the timer's own task safe.
void dispose(const QPointer<QTimer>& timer) {
    // The pointer clears itself when the timer is deleted, so cancelling after that does nothing.
    if (!timer) return;
    timer->stop();
    timer->deleteLater();
}

struct RepeatingTimer {
    RepeatingTimerSchedule schedule;
    MainLoop::Task tick;
    QPointer<QTimer> timer;
    bool cancelled = false;
};

}  // namespace

QtMainLoop::QtMainLoop(Clock& clock) : clock_(clock), context_(std::make_unique<QObject>()) {}

QtMainLoop::~QtMainLoop() = default;

void QtMainLoop::post(Task task) {
    QMetaObject::invokeMethod(context_.get(), std::move(task), Qt::QueuedConnection);
}

Subscription QtMainLoop::postDelayed(Duration delay, Task task) {
    QPointer<QTimer> timer = makeTimer(context_.get());
    QObject::connect(timer, &QTimer::timeout, timer, [timer, task = std::move(task)] {
        // Deletion waits for the event loop, so the task, which the connection owns, can still
        // run.
        timer->deleteLater();
        task();
    });
    timer->start(toMs(delay));
    return Subscription([timer] { dispose(timer); });
}

Subscription QtMainLoop::startRepeatingTimer(Duration interval, Task tick) {
    auto state = std::make_shared<RepeatingTimer>(
        RepeatingTimer{RepeatingTimerSchedule(clock_.now(), interval), std::move(tick), nullptr, false});
    state->timer = makeTimer(context_.get());
    // A strong pointer here would tie the state's life to the timer's connection; this way the
    // Subscription's cancel function is what keeps it.
    std::weak_ptr<RepeatingTimer> weak = state;
    QObject::connect(state->timer, &QTimer::timeout, state->timer, [weak, &clock = clock_] {
        auto s = weak.lock();
        if (!s || s->cancelled) return;
        s->schedule.advance(clock.now());
        s->tick();
        // The tick may have cancelled its own timer, so this is checked again. The clock is read
        // anew to count the time the tick took.
        if (!s->cancelled && s->timer) s->timer->start(s->schedule.delayMs(clock.now()));
    });
    state->timer->start(state->schedule.delayMs(clock_.now()));
    return Subscription([state] {
        state->cancelled = true;
        dispose(state->timer);
    });
}

void QtMainLoop::quit() {
    // Set first, so the request is recorded even when there is no application object.
    quitRequested_ = true;
    // Queued because quitting before the event loop runs would have no effect.
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
}

}  // namespace rivurazi::desktop
