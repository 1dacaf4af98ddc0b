/*
 * Keeps a repeating timer's next fire time on a fixed grid.
 */
#include "backends/desktop/repeating_timer_schedule.h"

#include <algorithm>
#include <cmath>

namespace rivurazi::desktop {

namespace {

constexpr Duration kShortestInterval = seconds(0.001);

}

RepeatingTimerSchedule::RepeatingTimerSchedule(TimePoint start, Duration interval)
    : start_(start), interval_(std::max(interval, kShortestInterval)), next_(start + interval_) {}

void RepeatingTimerSchedule::advance(TimePoint now) {
    next_ += interval_;
    if (next_ > now) return;
    // With start 0, interval 1 and a tick run at 3.5, slots is 4, so 2 and 3 are skipped.
    auto slots = std::floor((now - start_) / interval_) + 1;
    next_ = start_ + interval_ * slots;
    // Rounding may leave the product at or before now.
    if (next_ <= now) next_ += interval_;
}

int RepeatingTimerSchedule::delayMs(TimePoint now) const {
    auto ms = std::ceil((next_ - now).count() * 1000.0);
    // The cap fits a 32-bit int.
    return static_cast<int>(std::clamp(ms, 0.0, 2.0e9));
}

}  // namespace rivurazi::desktop
