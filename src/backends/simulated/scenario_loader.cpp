/*
 * Applies a parsed scenario to the simulated screens, accessibility service, Dock preferences,
 * workspace and Dock. Applications are installed and launched before the Dock is configured,
 * because building a tile asks the workspace for the application's path, name and running state.
 * The call counts are cleared last, since the setup itself goes through the parts that count.
 */
#include "backends/simulated/scenario_loader.h"

namespace rivurazi::sim {

namespace {

SimulatedDockTile dockTileOf(const Scenario::Tile& t, const SimulatedWorkspace& workspace) {
    SimulatedDockTile tile;
    tile.subrole = t.subrole;
    tile.bundleIdentifier = t.bundleIdentifier;
    tile.name = t.name;
    tile.frame = t.frame;
    tile.image = t.image;
    // A url in the scenario wins; the installed path is used only when the tile gives none.
    if (t.url) {
        tile.url = Url::fromText(*t.url);
    } else if (t.bundleIdentifier) {
        if (auto app = workspace.installed(*t.bundleIdentifier); app && !app->path.empty())
            tile.url = Url::fileUrl(app->path, true);
    }
    // An explicit value wins over the workspace: a tile with running set to false stays so even if
    // its application was launched. A tile with neither value nor bundle identifier is not
    // running.
    tile.running = t.running.value_or(t.bundleIdentifier && workspace.isRunning(*t.bundleIdentifier));
    if (tile.name.empty() && t.bundleIdentifier)
        if (auto app = workspace.installed(*t.bundleIdentifier)) tile.name = app->name;
    return tile;
}

}  // namespace

void ScenarioLoader::load(const Scenario& scenario) {
    screens_.setScreens(scenario.screens);
    screens_.setMouseLocation(scenario.mouse);
    accessibility_.setTrusted(scenario.trusted);
    dockPreferences_.replaceAll(scenario.dockPreferences);

    // Stays off until the tiles are configured, so it must be switched back on after both steps.
    dock_.setFollowsApplications(false);
    installApplications(scenario);
    configureDock(scenario);
    dock_.setFollowsApplications(true);

    workspace_.resetCounts();
    dockPreferences_.resetCounts();
    screens_.resetCounts();
    accessibility_.resetCounts();
}

void ScenarioLoader::installApplications(const Scenario& scenario) {
    workspace_.reset();
    workspace_.install(InstalledApp{kDockBundleIdentifier, "Dock", "/System/Library/CoreServices/Dock.app",
                                    ActivationPolicy::prohibited, AppIcon{}});
    // Without an icon an application gets a mid-grey one with the start of its name, so "Mail"
    // shows "M".
    for (auto& a : scenario.apps)
        workspace_.install(
            InstalledApp{a.bundleIdentifier, a.name, a.path, a.activationPolicy,
                         a.icon.value_or(AppIcon{Color::srgb(0.5, 0.5, 0.5), a.name.substr(0, 1)})});
    // A tile may point at a bundle that the application list lacks. It is installed at the url's
    // file path unless the workspace already has a bundle there.
    for (auto& t : scenario.dock.tiles) {
        if (!t.url || !t.bundleIdentifier) continue;
        auto url = Url::fromText(*t.url);
        auto path = url ? url->filePath() : std::nullopt;
        if (path && !workspace_.bundleAt(*url)) workspace_.installBundle(*path, t.bundleIdentifier);
    }
    for (auto& a : scenario.apps)
        if (a.running) workspace_.launch(a.bundleIdentifier, false);
    // The isRunning check keeps an application launched above, or named by two tiles, from being
    // launched again.
    for (auto& t : scenario.dock.tiles)
        if (t.running.value_or(false) && t.bundleIdentifier && !workspace_.isRunning(*t.bundleIdentifier))
            workspace_.launch(*t.bundleIdentifier, false);
}

void ScenarioLoader::configureDock(const Scenario& scenario) {
    std::vector<SimulatedDockTile> tiles;
    for (auto& t : scenario.dock.tiles) tiles.push_back(dockTileOf(t, workspace_));
    dock_.setRelaunchDelay(seconds(scenario.dock.relaunchDelay));
    dock_.setListFillDelay(seconds(scenario.dock.listFillDelay));
    dock_.setRestartNotifiesWorkspace(scenario.dock.restartNotifiesWorkspace);
    dock_.configure(std::move(tiles), scenario.dock.listFrame, scenario.dock.running, scenario.dock.pid);
}

}  // namespace rivurazi::sim
