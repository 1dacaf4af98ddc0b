#pragma once

#include <chrono>

namespace rivurazi {

using Duration = std::chrono::duration<double>;  // seconds
using TimePoint = std::chrono::time_point<std::chrono::steady_clock, Duration>;

inline constexpr Duration seconds(double s) {
    return Duration(s);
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
