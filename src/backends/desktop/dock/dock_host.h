#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "backends/desktop/defaults/file_preferences_domain.h"
#include "backends/desktop/dock/dock_gate.h"
#include "backends/desktop/dock/dock_snapshot.h"
#include "backends/desktop/dock/locked_dock_services.h"
#include "backends/simulated/scenario.h"
#include "backends/simulated/simulated_dock.h"
#include "backends/simulated/simulated_process_runner.h"
#include "backends/simulated/virtual_timeline.h"
#include "platform/main_loop.h"
#include "platform/signal.h"

namespace rivurazi::desktop {

// The simulated Dock as a process of its own on this desktop. Its model runs on its own thread,
// which advances the Dock's timeline in real time, so that it relaunches after "killall Dock"
// while the main thread waits. Its preferences live in the "com.apple.dock" defaults file; each
// new Dock process reads them afresh. Every view the program gets takes one lock; what the Dock
// tells the program arrives on the main loop. Outlives everything the program holds of it.
class DockHost : private DockGate {
  public:
    static constexpr const char* kPreferencesDomain = "com.apple.dock";

    // How a scenario's Dock preferences enter the Dock's domain at load.
    enum class PreferenceWrite { all, onlyMissing };

    DockHost(MainLoop& mainLoop, LogSink& log);
    ~DockHost() override;
    DockHost(const DockHost&) = delete;
    DockHost& operator=(const DockHost&) = delete;

    // Replaces applications, trust, screens and the Dock with those of `scenario`.
    void load(const sim::Scenario& scenario, PreferenceWrite write);
    // The desktop's screens, their visible frames being its work areas; `hints` give the visible
    // frames where it tells none. The Dock sits at the edge of the primary work area and lays
    // itself out again; the program hears of a change of the screens it is told (DockArea).
    void setScreens(std::vector<Screen> desktopScreens, std::vector<Screen> hints = {});
    // Clicking a tile: launches its application, or quits it while it runs.
    void clickTile(std::size_t index);
    // What "killall Dock" does, from outside the program: the Dock ends and a new process, which
    // reads the Dock's domain afresh, starts after the relaunch delay. Nothing while none runs.
    void restartDock();
    // What the user's choice in the system's privacy settings does.
    void setTrusted(bool trusted);

    LockedAccessibility& accessibility() { return accessibility_; }
    LockedWorkspace& workspace() { return workspace_; }
    PreferencesDomain& dockPreferences() { return preferences_; }
    LockedScreens& screens() { return screens_; }
    ProcessRunner& processRunner() { return processRunner_; }

    [[nodiscard]] DockSnapshot snapshot() const;
    // Fires on the main loop after the snapshot changed.
    Signal<>& changed() { return changed_; }

  private:
    std::mutex& gateMutex() const override { return mutex_; }
    void catchUpLocked() override;
    void afterChange() override;

    void run();
    void publishLocked();
    DockSnapshot snapshotLocked() const;
    void readPreferencesLocked();
    void placeDockLocked();
    void reportScreensLocked();
    [[nodiscard]] std::chrono::steady_clock::time_point realTimeOf(TimePoint virtualTime) const;

    MainLoop& mainLoop_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    const std::chrono::steady_clock::time_point origin_ = std::chrono::steady_clock::now();

    sim::VirtualTimeline timeline_;
    sim::SimulatedAccessibility simulatedAccessibility_{mainLoop_};
    sim::SimulatedWorkspace simulatedWorkspace_{mainLoop_};
    sim::SimulatedPreferencesDomain readAtStart_;  // what the running Dock process read
    sim::SimulatedScreens simulatedScreens_;
    sim::SimulatedDock dock_{timeline_, simulatedAccessibility_, simulatedWorkspace_, readAtStart_,
                             simulatedScreens_};
    sim::SimulatedProcessRunner simulatedRunner_{dock_};
    FilePreferencesDomain domain_;

    LockedAccessibility accessibility_{*this, simulatedAccessibility_};
    LockedWorkspace workspace_{*this, simulatedWorkspace_};
    LockedPreferencesDomain preferences_{*this, domain_};
    LockedScreens screens_{*this, simulatedScreens_};
    LockedProcessRunner processRunner_{*this, simulatedRunner_};

    std::vector<Screen> desktopScreens_;
    std::vector<Screen> screenHints_;
    std::optional<Rect> dockArea_;
    DockSnapshot published_;
    Signal<> changed_;
    // Main-loop tasks check it, so none runs after the host is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::thread thread_;  // last: starts once everything above exists
};

}  // namespace rivurazi::desktop
