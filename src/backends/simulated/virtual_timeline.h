#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "platform/clock.h"

namespace rivurazi::sim {

// One virtual timeline for every simulated thread of execution. Work is tagged with a lane:
// the main thread, each serial queue, and "other processes" (the Dock, the window server).
// Advancing the timeline runs every due item in time order; nothing ever sleeps for real.
class VirtualTimeline {
  public:
    using Lane = int;
    static constexpr Lane kMainLane = 0;
    static constexpr Lane kExternalLane = 1;

    TimePoint now() const { return now_; }
    Lane newLane() { return nextLane_++; }

    // Schedules `task` on `lane` at now + delay. The returned flag cancels it when set.
    std::shared_ptr<bool> schedule(Lane lane, Duration delay, std::function<void()> task);

    // Runs everything due up to now + d, then sets now to that time.
    void advance(Duration d);
    // Runs everything due now, including work that due work posts for now.
    void runUntilIdle() { advance(Duration(0)); }
    // Runs every item of `lane` that is already due, in order (a serial queue's sync hop).
    void drainLane(Lane lane);
    // A blocking sleep on `lane`: time passes and other lanes run, this one does not.
    void sleepOn(Lane lane, Duration d);

    Lane currentLane() const { return current_; }
    // When the earliest item not cancelled is due; nothing when none waits.
    std::optional<TimePoint> nextDueTime() const;

    // Marks a lane as blocked (its thread waits in a sync call); blocked lanes do not run.
    void setBlocked(Lane lane, bool blocked);

  private:
    struct Key {
        TimePoint time;
        std::uint64_t seq;
        friend auto operator<=>(const Key&, const Key&) = default;
    };
    struct Item {
        Lane lane;
        std::function<void()> task;
        std::shared_ptr<bool> cancelled;
    };
    void runUntil(TimePoint target);
    bool runnable(Lane lane) const;
    void runItem(std::map<Key, Item>::iterator it);

    TimePoint now_{};
    std::uint64_t seq_ = 0;
    Lane nextLane_ = 2;
    Lane current_ = kMainLane;
    std::map<Key, Item> items_;
    std::multiset<Lane> busy_;  // lanes with an item running (possibly nested via sleep)
    std::multiset<Lane> blocked_;
};

}  // namespace rivurazi::sim
