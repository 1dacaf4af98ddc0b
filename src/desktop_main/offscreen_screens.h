#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/screens.h"

namespace rivurazi::desktop {

// Qt's offscreen platform set up with a scenario's screens: a configuration file with the
// screen list, in Qt's coordinates (y down, the primary screen at the origin).
class OffscreenScreens {
  public:
    // Without screens the offscreen desktop still needs one to draw on.
    static std::vector<Screen> orDefault(const std::vector<Screen>& screens);
    static std::string configJson(const std::vector<Screen>& screens);
    // Writes the configuration to a new temporary file; nothing when that failed.
    static std::optional<std::filesystem::path> writeConfig(const std::vector<Screen>& screens,
                                                            std::string* error = nullptr);
    // The QT_QPA_PLATFORM value that uses it.
    static std::string platformArgument(const std::filesystem::path& config);
};

}  // namespace rivurazi::desktop
