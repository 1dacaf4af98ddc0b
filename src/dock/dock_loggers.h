#pragma once

#include "platform/log.h"
#include "platform/platform.h"

namespace rivurazi {

// The program's four categorised loggers, with the bundle identifier as subsystem.
class DockLoggers {
  public:
    explicit DockLoggers(Platform& platform);

    const Logger& coordinator() const { return coordinator_; }
    const Logger& indicators() const { return indicators_; }
    const Logger& background() const { return background_; }
    const Logger& dots() const { return dots_; }

  private:
    Logger coordinator_;
    Logger indicators_;
    Logger background_;
    Logger dots_;
};

}  // namespace rivurazi
