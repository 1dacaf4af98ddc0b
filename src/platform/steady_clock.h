#pragma once

#include "platform/clock.h"

namespace rivurazi {

// The real monotonic clock. Sleeping blocks the calling thread.
class SteadyClock : public Clock {
  public:
    TimePoint now() const override;
    void sleep(Duration d) override;
};

}  // namespace rivurazi
