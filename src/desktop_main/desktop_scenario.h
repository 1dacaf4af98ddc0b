#pragma once

#include <filesystem>

#include "backends/simulated/scenario.h"

namespace rivurazi::desktop {

// The simulated Mac the desktop program starts on.
class DesktopScenario {
  public:
    // A believable bottom Dock on one 1440 × 900 screen: ten applications, four of them running,
    // a separator, the Downloads folder and the trash.
    static sim::Scenario builtIn();
    // A scenario document (docs/scenario.md); the error names the file and what is wrong.
    static sim::Scenario::Parsed readFile(const std::filesystem::path& path);
};

}  // namespace rivurazi::desktop
