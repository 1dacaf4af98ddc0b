/*
 * Runs posted tasks and timers on Qt's main-thread event loop. A post queues its task under the
 * inbox lock and then writes a byte to a pipe; the socket notifier sees it and runOne takes one
 * task. Timers are children of context_, and their subscriptions cancel them through guarded
 * pointers.
 */
#include "backends/desktop/qt_main_loop.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cmath>

#include "backends/desktop/repeating_timer_schedule.h"

namespace rivurazi::desktop {

namespace {

int toMs(Duration d) {
    // Rounds up so that a timer is not set shorter than asked: 0.0105 s becomes 11 ms. Negative
    // delays become 0, and the upper bound keeps the value within an int.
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
    // The pointer is null once the timer has been deleted, so cancelling after it fired or after
    // the loop is gone does nothing.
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

QtMainLoop::Inbox::~Inbox() {
    if (wakeRead >= 0) ::close(wakeRead);
    if (wakeWrite >= 0) ::close(wakeWrite);
}

// A full pipe already means "wake up", so only a missing pipe is a failure.
bool QtMainLoop::Inbox::wake() const {
    if (wakeWrite < 0) return false;
    const char byte = 1;
    return ::write(wakeWrite, &byte, 1) == 1 || errno == EAGAIN;
}

std::optional<MainLoop::Task> QtMainLoop::Inbox::take(bool& more) {
    char sink[256];
    // The pipe is emptied before the queue is looked at: a post arriving in between leaves a new
    // byte and wakes the loop again. The other way round, its byte could be swallowed and its task
    // left waiting.
    while (wakeRead >= 0 && ::read(wakeRead, sink, sizeof sink) > 0) {
    }
    std::lock_guard lock(mutex);
    if (tasks.empty()) return std::nullopt;
    auto task = std::move(tasks.front());
    tasks.pop_front();
    more = !tasks.empty();
    return task;
}

QtMainLoop::QtMainLoop(Clock& clock) : clock_(clock), context_(std::make_unique<QObject>()) {
    int fds[2];
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return;  // posts then wake through Qt's queue
    inbox_.wakeRead = fds[0];
    inbox_.wakeWrite = fds[1];
    wakeNotifier_ = new QSocketNotifier(inbox_.wakeRead, QSocketNotifier::Read, context_.get());
    QObject::connect(wakeNotifier_, &QSocketNotifier::activated, context_.get(), [this] { runOne(); });
}

QtMainLoop::~QtMainLoop() {
    // Deletes the notifier and timers while the pipe they rely on is still open and the members
    // are intact.
    context_.reset();
}

void QtMainLoop::wake() {
    if (!inbox_.wake())
        QMetaObject::invokeMethod(
            context_.get(), [this] { runOne(); }, Qt::QueuedConnection);
}

// One task per wake-up, re-armed while more wait: a task that spins a nested event loop
// (a modal dialog) still lets the others run, and what a task posts runs on a later turn.
void QtMainLoop::runOne() {
    bool more = false;
    auto task = inbox_.take(more);
    if (!task) return;
    if (more) wake();
    (*task)();
}

void QtMainLoop::post(Task task) {
    {
        std::lock_guard lock(inbox_.mutex);
        inbox_.tasks.push_back(std::move(task));
    }
    wake();
}

Subscription QtMainLoop::postDelayed(Duration delay, Task task) {
    QPointer<QTimer> timer = makeTimer(context_.get());
    QObject::connect(timer, &QTimer::timeout, timer, [timer, task = std::move(task)] {
        // Deferred, because the lambda now running belongs to the timer's connection.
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
    std::weak_ptr<RepeatingTimer> weak = state;
    QObject::connect(state->timer, &QTimer::timeout, state->timer, [weak, &clock = clock_] {
        // The lock keeps the state alive through the tick, even if the tick lets go of its
        // subscription.
        auto s = weak.lock();
        if (!s || s->cancelled) return;
        s->schedule.advance(clock.now());
        s->tick();
        // Checked again because the tick may have cancelled itself. Restarting only now, with a
        // fresh clock reading, lets the time the tick took count towards the next delay.
        if (!s->cancelled && s->timer) s->timer->start(s->schedule.delayMs(clock.now()));
    });
    state->timer->start(state->schedule.delayMs(clock_.now()));
    return Subscription([state] {
        state->cancelled = true;
        dispose(state->timer);
    });
}

void QtMainLoop::quit() {
    quitRequested_ = true;
    // The flag is set even without an application; the queued call takes effect once the loop
    // runs.
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
}

}  // namespace rivurazi::desktop
