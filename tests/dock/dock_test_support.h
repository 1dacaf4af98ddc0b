/*
 * Builds simulated Mac scenarios for Dock tests in two flavours: one replays a recorded tile tree
 * at a given list frame, the other takes only identifiers and sets no tile frames. Both start from
 * the standard scenario, clear its apps and add one per application tile, so that Dock and
 * installed apps agree.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backends/simulated/simulated_mac.h"
#include "platform/accessibility_names.h"

namespace rivurazi::test {

inline sim::Scenario::Tile appTile(std::string id, std::optional<Rect> frame = std::nullopt,
                                   std::optional<Rect> image = std::nullopt,
                                   std::optional<bool> running = std::nullopt) {
    sim::Scenario::Tile t;
    t.subrole = ax::kApplicationDockItem;
    t.bundleIdentifier = id;
    t.name = id;
    t.url = "file:///Applications/" + id + ".app/";
    t.frame = frame;
    t.image = image;
    t.running = running;
    return t;
}

inline sim::Scenario::Tile otherTile(const char* subrole, std::optional<Rect> frame = std::nullopt) {
    sim::Scenario::Tile t;
    t.subrole = subrole;
    t.name = subrole;
    t.frame = frame;
    return t;
}

// A Mac whose Dock is the given recorded tree, on one screen of the given size.
inline sim::Scenario recordedScenario(Rect list, std::vector<sim::Scenario::Tile> tiles,
                                      Size screen = {1440, 900}) {
    auto s = sim::Scenario::standard();
    s.screens = {Screen{Rect(0, 0, screen.width, screen.height), Rect(0, 0, screen.width, screen.height)}};
    s.dockPreferences = {};
    s.dock.listFrame = list;
    s.dock.tiles = std::move(tiles);
    s.apps.clear();
    // Walks the scenario's copy, as the parameter was moved from above. Tiles without a bundle
    // identifier add no app; the others are added as not running, even where the tile's own flag
    // says true.
    for (auto& t : s.dock.tiles)
        if (t.bundleIdentifier)
            s.apps.push_back({*t.bundleIdentifier, *t.bundleIdentifier,
                              "/Applications/" + *t.bundleIdentifier + ".app", ActivationPolicy::regular,
                              false, std::nullopt});
    return s;
}

// A Mac whose Dock lays itself out from the given application identifiers.
inline sim::Scenario laidOutScenario(std::vector<std::string> ids, bool running = true) {
    auto s = sim::Scenario::standard();
    s.dock.tiles.clear();
    s.apps.clear();
    for (auto& id : ids) {
        s.apps.push_back(
            {id, id, "/Applications/" + id + ".app", ActivationPolicy::regular, running, std::nullopt});
        sim::Scenario::Tile t;
        t.subrole = ax::kApplicationDockItem;
        t.bundleIdentifier = id;
        s.dock.tiles.push_back(t);
    }
    s.dock.tiles.push_back(otherTile(ax::kSeparatorDockItem));
    s.dock.tiles.push_back(otherTile(ax::kTrashDockItem));
    return s;
}

}  // namespace rivurazi::test
