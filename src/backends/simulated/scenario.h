#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"
#include "platform/running_application.h"
#include "platform/screens.h"
#include "platform/value.h"

namespace rivurazi::sim {

// A description of the simulated Mac: screens, trust, the Dock's preferences, the Dock and the
// installed applications. Read from JSON (docs/scenario.md) by tests, benchmarks, the desktop
// program and bug reports.
struct Scenario {
    struct Tile {
        std::string subrole;
        std::optional<std::string> bundleIdentifier;
        std::string name;
        std::optional<std::string> url;
        std::optional<bool> running;
        std::optional<Rect> frame;
        std::optional<Rect> image;
    };
    struct Dock {
        bool running = true;
        std::optional<std::int32_t> pid;
        std::optional<Rect> listFrame;  // present: the tree is recorded
        std::vector<Tile> tiles;
        double relaunchDelay = 1.0;
        double listFillDelay = 0.5;
        bool restartNotifiesWorkspace = true;
    };
    struct App {
        std::string bundleIdentifier;
        std::string name;
        std::string path;
        ActivationPolicy activationPolicy = ActivationPolicy::regular;
        bool running = false;
        std::optional<AppIcon> icon;
    };
    struct Parsed;

    std::vector<Screen> screens;
    Point mouse;
    bool trusted = true;
    ValueMap dockPreferences;
    Dock dock;
    std::vector<App> apps;

    // A plain Mac: one 1440 × 900 screen, trusted, a bottom Dock of 48-point tiles with Finder
    // running, three more apps, a separator, a folder and the trash.
    static Scenario standard();
    // The whole document or a message naming the member and what is wrong with it.
    static Parsed parse(std::string_view json);
};

struct Scenario::Parsed {
    std::optional<Scenario> scenario;
    std::string error;
};

}  // namespace rivurazi::sim
