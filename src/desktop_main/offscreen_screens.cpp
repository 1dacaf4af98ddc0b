/*
 * Describes a scenario's screens to Qt's offscreen platform. `configJson` converts the frames to
 * Qt coordinates and builds the JSON text, `writeConfig` stores that text in a fresh temporary
 * file, and `platformArgument` turns the file's path into the platform value. The file stays on
 * disk after a successful write, so removing it is up to the caller.
 */
#include "desktop_main/offscreen_screens.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

namespace rivurazi::desktop {

namespace {

int whole(double v) {
    return static_cast<int>(std::lround(v));
}

}  // namespace

std::vector<Screen> OffscreenScreens::orDefault(const std::vector<Screen>& screens) {
    if (!screens.empty()) return screens;
    return {Screen{Rect(0, 0, 1440, 900), Rect(0, 0, 1440, 900)}};
}

std::string OffscreenScreens::configJson(const std::vector<Screen>& screens) {
    const auto list = orDefault(screens);
    // The first screen counts as the primary one, and the other positions are relative to it.
    // `orDefault` guarantees that there is a first.
    const Rect& primary = list.front().frame;
    nlohmann::json out;
    out["synchronousWindowSystemEvents"] = false;
    out["windowFrameMargins"] = false;
    out["screens"] = nlohmann::json::array();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // With a primary screen of height 900 at y 0, a screen of height 1080 standing on top of
        // it has maxY 1980 and gets y 900 - 1980 = -1080.
        const Rect& f = list[i].frame;
        // Window-server y grows up from the primary screen's bottom; Qt's grows down from its top.
        out["screens"].push_back({{"name", "Screen " + std::to_string(i + 1)},
                                  {"x", whole(f.x - primary.x)},
                                  {"y", whole(primary.maxY() - f.maxY())},
                                  {"width", std::max(1, whole(f.width))},
                                  {"height", std::max(1, whole(f.height))},
                                  {"logicalDpi", 96},
                                  {"logicalBaseDpi", 96},
                                  {"dpr", 1}});
    }
    return out.dump(2);
}

std::optional<std::filesystem::path> OffscreenScreens::writeConfig(const std::vector<Screen>& screens,
                                                                   std::string* error) {
    std::error_code ec;
    auto dir = std::filesystem::temp_directory_path(ec);
    if (ec) dir = "/tmp";
    std::string path = (dir / "rivurazi-offscreen-XXXXXX").string();
    // mkstemp replaces the X characters in place, so `path` holds the real file name from here on.
    int fd = ::mkstemp(path.data());
    if (fd < 0) {
        if (error) *error = path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    const auto text = configJson(screens);
    // A short write counts as a failure, since Qt could not parse half a document.
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    if (!ok) {
        if (error) *error = "cannot write " + path;
        std::filesystem::remove(path, ec);
        return std::nullopt;
    }
    return std::filesystem::path(path);
}

std::string OffscreenScreens::platformArgument(const std::filesystem::path& config) {
    return "offscreen:configfile=" + config.string();
}

}  // namespace rivurazi::desktop
