#pragma once

#include <QImage>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/window.h"

namespace rivurazi::desktop {

// One picture of the primary screen as a person would see it: the desktop background and every
// visible window given, stacked by level.
class ScreenCapture {
  public:
    [[nodiscard]] static QImage primaryScreen(const std::vector<std::shared_ptr<Window>>& windows);
    // Writes a PNG, making missing folders on the way; the error says why not.
    static std::optional<std::string> writePng(const QImage& image, const std::filesystem::path& path);
};

}  // namespace rivurazi::desktop
