#pragma once

#include <QImage>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/window_server.h"

namespace rivurazi::desktop {

// One picture of the primary screen as a person would see it: the desktop background and every
// visible window of the window server, stacked by level.
class ScreenCapture {
  public:
    [[nodiscard]] static QImage primaryScreen(const WindowServer& server);
    // Writes a PNG, making missing folders on the way; the error says why not.
    static std::optional<std::string> writePng(const QImage& image, const std::filesystem::path& path);
};

}  // namespace rivurazi::desktop
