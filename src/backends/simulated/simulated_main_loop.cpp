#include "backends/simulated/simulated_main_loop.h"

namespace rivurazi::sim {

void SimulatedMainLoop::post(Task task) {
    timeline_.schedule(VirtualTimeline::kMainLane, Duration(0), std::move(task));
}

Subscription SimulatedMainLoop::postDelayed(Duration delay, Task task) {
    auto cancelled = timeline_.schedule(VirtualTimeline::kMainLane, delay, std::move(task));
    return Subscription([cancelled] { *cancelled = true; });
}

Subscription SimulatedMainLoop::startRepeatingTimer(Duration interval, Task tick) {
    struct TimerState {
        bool cancelled = false;
        std::shared_ptr<bool> pending;
    };
    auto state = std::make_shared<TimerState>();
    auto shared = std::make_shared<Task>(std::move(tick));
    auto timeline = &timeline_;
    // Fire times stay on the grid start + k·interval, as a run-loop timer's do.
    auto fire = std::make_shared<std::function<void()>>();
    std::weak_ptr<TimerState> weakState = state;
    *fire = [weakState, shared, timeline, interval, fireWeak = std::weak_ptr(fire)] {
        auto s = weakState.lock();
        if (!s || s->cancelled) return;
        if (auto f = fireWeak.lock())
            s->pending = timeline->schedule(VirtualTimeline::kMainLane, interval, *f);
        (*shared)();
    };
    state->pending = timeline_.schedule(VirtualTimeline::kMainLane, interval, *fire);
    ++*activeTimers_;
    auto counter = activeTimers_;
    // The closure keeps `fire` alive for as long as the timer is.
    return Subscription([state, fire, counter] {
        state->cancelled = true;
        if (state->pending) *state->pending = true;
        --*counter;
    });
}

Subscription SimulatedSerialQueue::asyncAfter(Duration delay, Task task) {
    auto cancelled = timeline_.schedule(lane_, delay, std::move(task));
    return Subscription([cancelled] { *cancelled = true; });
}

void SimulatedSerialQueue::sync(Task task) {
    if (isCurrent()) {
        task();  // a real queue would deadlock; the simulation just runs it
        return;
    }
    auto caller = timeline_.currentLane();
    timeline_.setBlocked(caller, true);
    // Everything already queued runs first, then the task, as the queue: its sleeps let
    // other (non-blocked) lanes progress while the caller waits.
    timeline_.schedule(lane_, Duration(0), std::move(task));
    timeline_.drainLane(lane_);
    timeline_.setBlocked(caller, false);
}

}  // namespace rivurazi::sim
