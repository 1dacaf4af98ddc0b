/*
 * Supplies the starting state of the simulated desktop, from a built-in table or from a scenario
 * file. The built-in one takes the standard scenario and replaces its apps and Dock tiles. A file
 * is read under a size limit, parsed, and then checked for Dock preferences that fit a defaults
 * file; a failure at any of these steps returns an error naming the file.
 */
#include "desktop_main/desktop_scenario.h"

#include "backends/desktop/defaults/defaults_codec.h"
#include "backends/desktop/defaults/defaults_file.h"
#include "backends/desktop/defaults/regular_file.h"
#include "platform/accessibility_names.h"

namespace rivurazi::desktop {

namespace {

constexpr std::size_t kLargestScenario = 16 * 1024 * 1024;

struct AppSpec {
    const char* id;
    const char* name;
    const char* path;
    const char* glyph;
    // Packed as 0xRRGGBB and unpacked by colorOf.
    int rgb;
    bool running;
};

// Each byte is scaled to the range 0 to 1: 0x2F8CEB splits into 47, 140 and 235, which gives about
// 0.184, 0.549 and 0.922.
Color colorOf(int rgb) {
    return Color::srgb(((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

// The order here is also the order of the app tiles in the Dock, where each app gets a tile
// whether it runs or not.
constexpr AppSpec kApps[] = {
    {"com.apple.finder", "Finder", "/System/Library/CoreServices/Finder.app", "F", 0x2F8CEB, true},
    {"com.apple.Safari", "Safari", "/Applications/Safari.app", "S", 0x1C7CD6, true},
    {"com.apple.mail", "Mail", "/System/Applications/Mail.app", "M", 0x3D9BF5, false},
    {"com.apple.MobileSMS", "Messages", "/System/Applications/Messages.app", "Ms", 0x34C759, false},
    {"com.apple.Maps", "Maps", "/System/Applications/Maps.app", "Mp", 0x5AB55E, false},
    {"com.apple.Photos", "Photos", "/System/Applications/Photos.app", "P", 0xF2A33A, false},
    {"com.apple.iCal", "Calendar", "/System/Applications/Calendar.app", "31", 0xE5483F, false},
    {"com.apple.Notes", "Notes", "/System/Applications/Notes.app", "N", 0xF5C51C, true},
    {"com.apple.Music", "Music", "/System/Applications/Music.app", "\u266B", 0xFA3C5A, false},
    {"com.apple.Terminal", "Terminal", "/System/Applications/Utilities/Terminal.app", ">_", 0x3A3A3C, true},
};

}  // namespace

sim::Scenario DesktopScenario::builtIn() {
    sim::Scenario s = sim::Scenario::standard();
    // Only the apps and tiles are emptied; the other settings of the standard scenario stay.
    s.apps.clear();
    s.dock.tiles.clear();
    for (const auto& a : kApps) {
        s.apps.push_back(
            {a.id, a.name, a.path, ActivationPolicy::regular, a.running, AppIcon{colorOf(a.rgb), a.glyph}});
        sim::Scenario::Tile tile;
        tile.subrole = ax::kApplicationDockItem;
        tile.bundleIdentifier = a.id;
        tile.name = a.name;
        s.dock.tiles.push_back(tile);
    }
    s.dock.tiles.push_back({ax::kSeparatorDockItem, {}, "", {}, {}, {}, {}});
    s.dock.tiles.push_back(
        {ax::kFolderDockItem, {}, "Downloads", "file:///Users/user/Downloads/", {}, {}, {}});
    s.dock.tiles.push_back({ax::kTrashDockItem, {}, "Trash", {}, {}, {}, {}});
    return s;
}

sim::Scenario::Parsed DesktopScenario::readFile(const std::filesystem::path& path) {
    const std::string where = "scenario file " + path.string();
    auto file = RegularFile::read(path, kLargestScenario);
    if (!file.bytes) {
        // For these two failures the message starts with "cannot read "; for others the reader's
        // own error text follows the file name directly.
        const bool system =
            file.failure == RegularFile::Failure::system || file.failure == RegularFile::Failure::missing;
        return {std::nullopt, (system ? "cannot read " : "") + where + ": " + file.error};
    }
    auto parsed = sim::Scenario::parse(*file.bytes);
    if (!parsed.scenario) {
        parsed.error = where + ": " + parsed.error;
    } else if (DefaultsCodec::encode(parsed.scenario->dockPreferences).size() > DefaultsFile::kLargestFile) {
        // They go into the Dock's defaults file, which is never written past its limit.
        parsed = {std::nullopt, where + ": dockPreferences: larger than " +
                                    RegularFile::sizeText(DefaultsFile::kLargestFile) +
                                    " as a defaults file"};
    }
    return parsed;
}

}  // namespace rivurazi::desktop
