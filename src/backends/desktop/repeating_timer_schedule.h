#pragma once

#include "platform/clock.h"

namespace rivurazi::desktop {

// Fire times of a repeating timer on the grid start + k·interval, so that millisecond timer
// rounding never stretches the average interval (1/60 s stays 60 ticks a second). A tick that
// comes late skips the slots it missed instead of firing a catch-up burst.
class RepeatingTimerSchedule {
  public:
    RepeatingTimerSchedule(TimePoint start, Duration interval);

    TimePoint next() const { return next_; }
    Duration interval() const { return interval_; }
    // The tick for `next()` has run at `now`.
    void advance(TimePoint now);
    // Whole milliseconds to wait from `now`, never firing before `next()`.
    int delayMs(TimePoint now) const;

  private:
    TimePoint start_;
    Duration interval_;
    TimePoint next_;
};

}  // namespace rivurazi::desktop
