#pragma once

#include <chrono>

namespace rivurazi {

using Duration = std::chrono::duration<double>;  // seconds
using TimePoint = std::chrono::time_point<std::chrono::steady_clock, Duration>;

inline constexpr Duration seconds(double s) {
    return Duration(s);
}

// A wait on a real clock, in its whole ticks. The clock counts nanoseconds in 64 bits (292
// years), so longer waits, and non-finite ones, are held to a year: the conversion never
// overflows and nothing waits a year without being woken first. Negative waits are none.
inline std::chrono::steady_clock::duration realWait(Duration d) {
    constexpr Duration kLongest = std::chrono::hours(24 * 365);
    if (!(d > Duration::zero())) return std::chrono::steady_clock::duration::zero();
    if (!(d < kLongest)) d = kLongest;
    return std::chrono::ceil<std::chrono::steady_clock::duration>(d);
}

// The only source of time for the program. Monotonic.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual TimePoint now() const = 0;
    // Blocks the calling thread. Only the Apple indicator queue sleeps; the main thread never does.
    virtual void sleep(Duration d) = 0;
};

}  // namespace rivurazi
