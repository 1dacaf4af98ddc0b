/*
 * Keeps a simulated Dock running in real time beside the program. A call that changes the model
 * goes through withChange, which first advances the virtual timeline to the real clock, then
 * publishes the result and wakes the Dock's thread. That thread sleeps until the timeline's next
 * due item, advances to it and publishes as well. Publishing posts a change signal to the main
 * loop when the new snapshot differs from the last one. One mutex guards the model and the
 * published snapshot, and methods ending in "Locked" expect it to be held.
 */
#include "backends/desktop/dock/dock_host.h"

#include <algorithm>

#include "backends/desktop/dock/dock_area.h"
#include "backends/simulated/scenario_loader.h"
#include "platform/accessibility_names.h"

namespace rivurazi::desktop {

DockHost::DockHost(MainLoop& mainLoop, LogSink& log) : mainLoop_(mainLoop), domain_(kPreferencesDomain, log) {
    // Runs under the lock: from `load` or from the Dock's own thread when it relaunches.
    dock_.setWillStart([this] { readPreferencesLocked(); });
    thread_ = std::thread([this] { run(); });
}

DockHost::~DockHost() {
    {
        // Set under the mutex because run() waits without a predicate: otherwise the flag and the
        // notification could fall between its test and its wait, and the join would never return.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void DockHost::load(const sim::Scenario& scenario, PreferenceWrite write) {
    withChange([&] {
        // One write of the file for all of them: a write per key replaces the whole file each time.
        ValueMap stored = domain_.values();
        ValueMap wanted;
        // With onlyMissing, keys A and B in the scenario and A already in the file leave only B in
        // `wanted`; with `all`, both are written and replace what the file had.
        for (const auto& [key, value] : scenario.dockPreferences)
            if (write == PreferenceWrite::all || !stored.count(key)) wanted.insert_or_assign(key, value);
        if (!wanted.empty()) {
            domain_.setValues(wanted);
            stored = domain_.values();
        }
        auto onDisk = scenario;
        onDisk.dockPreferences = std::move(stored);
        // The loader gets the running Dock's copy of the preferences, not the file's domain, so
        // loading fills that copy with the merged values.
        sim::ScenarioLoader(simulatedScreens_, simulatedAccessibility_, readAtStart_, simulatedWorkspace_,
                            dock_)
            .load(onDisk);
        // The loaded Dock starts from the whole screen; on this desktop it sits in the work area.
        if (desktopScreens_.empty()) return;
        // Forgotten so that placeDockLocked counts an unchanged work area as a move and lays the
        // loaded Dock out in it.
        dockArea_.reset();
        placeDockLocked();
    });
}

void DockHost::setScreens(std::vector<Screen> desktopScreens, std::vector<Screen> hints) {
    withChange([&] {
        desktopScreens_ = std::move(desktopScreens);
        screenHints_ = std::move(hints);
        placeDockLocked();
    });
}

void DockHost::placeDockLocked() {
    const auto area = DockArea::of(desktopScreens_);
    const bool moved = area != dockArea_ || !dock_.listFrame();
    dockArea_ = area;
    dock_.setArea(area);
    // A copy, since the next call may replace the list it is compared with.
    const auto framesBefore = simulatedScreens_.list();
    reportScreensLocked();
    const auto& now = simulatedScreens_.list();
    // Visible frames are left out of the comparison because they follow from the Dock's own list.
    // The size test comes first and keeps std::equal from reading past the end of the shorter old
    // list.
    const bool framesChanged =
        framesBefore.size() != now.size() ||
        !std::equal(now.begin(), now.end(), framesBefore.begin(),
                    [](const Screen& a, const Screen& b) { return a.frame == b.frame; });
    if (moved || framesChanged) {
        dock_.relayout();
        // The Dock's list decides the visible frame; told once it has settled.
        reportScreensLocked();
    }
}

void DockHost::reportScreensLocked() {
    if (desktopScreens_.empty() && simulatedScreens_.list().empty()) return;
    auto screens = DockArea::reported(desktopScreens_, screenHints_, dock_.listFrame());
    // An unchanged list ends here, so placeDockLocked can report twice without a needless
    // notification.
    if (screens == simulatedScreens_.list()) return;
    simulatedScreens_.setScreens(std::move(screens));
    simulatedWorkspace_.postPlain(workspace::kDidChangeScreenParameters);
}

void DockHost::clickTile(std::size_t index) {
    withChange([&] {
        // The index comes from a picture drawn earlier; by now the Dock may have ended or lost
        // tiles.
        if (!dock_.isRunning() || index >= dock_.tileCount()) return;
        const auto& tile = dock_.tile(index);
        if (tile.subrole != ax::kApplicationDockItem || !tile.bundleIdentifier) return;
        const std::string id = *tile.bundleIdentifier;  // quitting may remove the tile
        if (simulatedWorkspace_.isRunning(id)) {
            simulatedWorkspace_.terminate(id);
        } else {
            simulatedWorkspace_.launch(id);
        }
    });
}

void DockHost::restartDock() {
    withChange([&] {
        if (dock_.isRunning()) dock_.restart();
    });
}

void DockHost::setTrusted(bool trusted) {
    withChange([&] { simulatedAccessibility_.setTrusted(trusted); });
}

DockSnapshot DockHost::snapshot() const {
    return withLock([this] { return snapshotLocked(); });
}

DockSnapshot DockHost::snapshotLocked() const {
    DockSnapshot s;
    s.running = dock_.isRunning();
    s.pid = dock_.pid();
    s.listFrame = dock_.listFrame().value_or(Rect());
    s.showsProcessIndicators = dock_.showsProcessIndicators();
    if (!simulatedScreens_.list().empty()) s.primaryScreen = simulatedScreens_.list().front().frame;
    for (std::size_t i = 0; i < dock_.tileCount(); ++i) {
        const auto& t = dock_.tile(i);
        DockTileSnapshot tile{t.subrole,          t.bundleIdentifier,  t.name,      t.running,
                              dock_.tileFrame(i), dock_.imageFrame(i), std::nullopt};
        if (t.bundleIdentifier)
            if (const auto* app = simulatedWorkspace_.installed(*t.bundleIdentifier)) tile.icon = app->icon;
        s.tiles.push_back(std::move(tile));
    }
    return s;
}

void DockHost::readPreferencesLocked() {
    // Later writes to the file stay unseen by the running Dock until its next start copies them
    // here.
    readAtStart_.replaceAll(domain_.values());
}

void DockHost::catchUpLocked() {
    const TimePoint now(std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now() - origin_));
    // Virtual time is the real time since origin_: with the timeline at 2 s and 2.5 s elapsed, it
    // advances by 0.5 s. It is never moved backwards.
    if (now > timeline_.now()) timeline_.advance(now - timeline_.now());
}

void DockHost::afterChange() {
    {
        // withChange has released the mutex by now, so another thread may have changed the model
        // in between; the snapshot then covers both changes.
        std::lock_guard lock(mutex_);
        publishLocked();
    }
    // The change may have given the Dock work for later (a relaunch): its thread plans anew.
    wake_.notify_one();
}

void DockHost::publishLocked() {
    auto now = snapshotLocked();
    if (now == published_) return;
    published_ = std::move(now);
    std::weak_ptr<bool> alive = alive_;
    // Posted, not emitted here, because the mutex is held and a listener calling snapshot() would
    // lock it again. The task carries no state, so listeners read whatever is current when it
    // runs.
    mainLoop_.post([this, alive] {
        if (alive.lock()) changed_.emit();
    });
}

std::chrono::steady_clock::time_point DockHost::realTimeOf(TimePoint virtualTime) const {
    // Rounded up, so that waking finds the item due instead of waiting again for no time.
    return origin_ + realWait(virtualTime.time_since_epoch()) + std::chrono::microseconds(50);
}

void DockHost::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        catchUpLocked();
        publishLocked();
        if (auto next = timeline_.nextDueTime()) {
            // The wait gives up the mutex. Whether it ends by time, by notification or for no
            // reason, the loop catches up and looks for the next due item again.
            wake_.wait_until(lock, realTimeOf(*next));
        } else {
            wake_.wait(lock);
        }
    }
}

}  // namespace rivurazi::desktop
