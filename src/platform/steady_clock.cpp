/*
 * Clock on the standard steady clock; sleeping for zero or less returns at once.
 */
#include "platform/steady_clock.h"

#include <thread>

namespace rivurazi {

TimePoint SteadyClock::now() const {
    return TimePoint(std::chrono::steady_clock::now());
}

void SteadyClock::sleep(Duration d) {
    if (d > Duration::zero()) std::this_thread::sleep_for(realWait(d));
}

}  // namespace rivurazi
