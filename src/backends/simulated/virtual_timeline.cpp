/*
 * Replaces threads and real time with a map of tasks ordered by due time and sequence number.
 * Running an item moves the clock to its due time and makes its lane current. A task that sleeps
 * re-enters runUntil, where the busy set holds back its own lane. Nothing here locks.
 */
#include "backends/simulated/virtual_timeline.h"

namespace rivurazi::sim {

std::shared_ptr<bool> VirtualTimeline::schedule(Lane lane, Duration delay, std::function<void()> task) {
    auto cancelled = std::make_shared<bool>(false);
    if (delay < Duration(0)) delay = Duration(0);
    // The sequence number keeps tasks due at the same time in scheduling order and makes each key
    // unique.
    items_.emplace(Key{now_ + delay, seq_++}, Item{lane, std::move(task), cancelled});
    return cancelled;
}

bool VirtualTimeline::runnable(Lane lane) const {
    // A lane whose item is running (or sleeping) is serial: nothing else of it runs meanwhile.
    return busy_.count(lane) == 0 && blocked_.count(lane) == 0;
}

void VirtualTimeline::runItem(std::map<Key, Item>::iterator it) {
    // Taken out of the map before it runs, so a nested run cannot find it again.
    Item item = std::move(it->second);
    // An item held back by its lane may be overdue; the clock must not go back.
    if (it->first.time > now_) now_ = it->first.time;
    items_.erase(it);
    if (*item.cancelled) return;
    Lane previous = current_;
    current_ = item.lane;
    busy_.insert(item.lane);
    item.task();
    // Erasing by iterator removes one entry; erasing by value would also drop those of nested
    // runs.
    busy_.erase(busy_.find(item.lane));
    current_ = previous;
}

void VirtualTimeline::runUntil(TimePoint target) {
    for (;;) {
        // Starts again from the front, since the last task may have changed the map.
        auto it = items_.begin();
        while (it != items_.end() && it->first.time <= target && !runnable(it->second.lane)) ++it;
        if (it == items_.end() || it->first.time > target) break;
        runItem(it);
    }
    if (target > now_) now_ = target;
}

void VirtualTimeline::advance(Duration d) {
    runUntil(now_ + d);
}

// Ignores busy_ and blocked_, so a blocked lane still drains here.
void VirtualTimeline::drainLane(Lane lane) {
    for (;;) {
        auto it = items_.begin();
        while (it != items_.end() && it->first.time <= now_ && it->second.lane != lane) ++it;
        if (it == items_.end() || it->first.time > now_) return;
        Item item = std::move(it->second);
        items_.erase(it);
        if (*item.cancelled) continue;
        Lane previous = current_;
        current_ = lane;
        item.task();
        current_ = previous;
    }
}

void VirtualTimeline::sleepOn(Lane lane, Duration d) {
    busy_.insert(lane);
    Lane previous = current_;
    runUntil(now_ + d);
    current_ = previous;
    busy_.erase(busy_.find(lane));
}

void VirtualTimeline::setBlocked(Lane lane, bool blocked) {
    if (blocked) {
        blocked_.insert(lane);
    } else if (auto it = blocked_.find(lane); it != blocked_.end()) {
        blocked_.erase(it);
    }
}

std::optional<TimePoint> VirtualTimeline::nextDueTime() const {
    for (auto& [key, item] : items_)
        if (!*item.cancelled) return key.time;
    return std::nullopt;
}

}  // namespace rivurazi::sim
