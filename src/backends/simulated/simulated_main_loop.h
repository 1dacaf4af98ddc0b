/*
 * Adapts the platform's clock, main loop and serial queue interfaces to one shared
 * VirtualTimeline, so that queued work runs when the timeline is advanced or drained. The classes
 * hold plain references, so the timeline must outlive them. A queue takes a fresh lane when built
 * and compares it with the timeline's current lane to tell whether its own work is running.
 */
#pragma once

#include <memory>

#include "backends/simulated/virtual_timeline.h"
#include "platform/clock.h"
#include "platform/main_loop.h"

namespace rivurazi::sim {

class SimulatedClock : public Clock {
  public:
    explicit SimulatedClock(VirtualTimeline& timeline) : timeline_(timeline) {}
    TimePoint now() const override { return timeline_.now(); }
    // Time passes on the virtual timeline; other lanes run meanwhile, the sleeping one does not.
    void sleep(Duration d) override { timeline_.sleepOn(timeline_.currentLane(), d); }

  private:
    VirtualTimeline& timeline_;
};

class SimulatedMainLoop : public MainLoop {
  public:
    explicit SimulatedMainLoop(VirtualTimeline& timeline) : timeline_(timeline) {}

    void post(Task task) override;
    Subscription postDelayed(Duration delay, Task task) override;
    Subscription startRepeatingTimer(Duration interval, Task tick) override;
    void quit() override { quitRequested_ = true; }

    bool quitRequested() const { return quitRequested_; }
    std::size_t activeTimerCount() const { return *activeTimers_; }

  private:
    VirtualTimeline& timeline_;
    bool quitRequested_ = false;
    // Shared ownership lets code that keeps a copy of this pointer adjust the count even after the
    // loop is destroyed.
    std::shared_ptr<std::size_t> activeTimers_ = std::make_shared<std::size_t>(0);
};

class SimulatedSerialQueue : public SerialQueue {
  public:
    explicit SimulatedSerialQueue(VirtualTimeline& timeline)
        : timeline_(timeline), lane_(timeline.newLane()) {}

    // A zero delay still goes through the timeline, so the task never runs inside this call.
    void async(Task task) override { timeline_.schedule(lane_, Duration(0), std::move(task)); }
    Subscription asyncAfter(Duration delay, Task task) override;
    void sync(Task task) override;
    bool isCurrent() const override { return timeline_.currentLane() == lane_; }

  private:
    VirtualTimeline& timeline_;
    VirtualTimeline::Lane lane_;
};

}  // namespace rivurazi::sim
