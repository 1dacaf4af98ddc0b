#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "apple_indicators/dock_apple_process_indicator_driving.h"
#include "dock/dock_refresh_trigger.h"
#include "platform/main_loop.h"
#include "platform/signal.h"

namespace rivurazi {

// Hides the Dock's own process indicators while our dots are on screen and the user asks for it,
// and puts them back otherwise and at quit. All decisions and driver calls run on `queue`.
class DockAppleIndicatorController : public std::enable_shared_from_this<DockAppleIndicatorController> {
  public:
    // Called on the main queue after the Dock was restarted with the wanted value in place.
    using DockProcessChanged = std::function<void(DockRefreshTrigger)>;
    // Installs an observer of application launches that calls back when the Dock launched.
    using DockLaunchObserverInstaller = std::function<Subscription(std::function<void()> dockLaunched)>;

    struct Config {
        Duration debounceInterval = seconds(0.3);
        Duration dockRelaunchTimeout = seconds(10.0);
        int maxApplyAttempts = 3;
        // After a restart, ours or anyone's, the dots are gone until the new Dock can be read
        // again. A step that would bring the Dock's indicators back only for that reason waits
        // while the Dock is away and this long after it is back.
        Duration restartSettleInterval = seconds(3.0);
        // How often a held step looks whether the Dock is back.
        Duration dockAwayPollInterval = seconds(0.25);
    };

    DockAppleIndicatorController(std::shared_ptr<SerialQueue> queue,
                                 std::shared_ptr<DockAppleProcessIndicatorDriving> driver, MainLoop& mainLoop,
                                 Clock& clock, DockProcessChanged dockProcessChanged, Config config);
    DockAppleIndicatorController(std::shared_ptr<SerialQueue> queue,
                                 std::shared_ptr<DockAppleProcessIndicatorDriving> driver, MainLoop& mainLoop,
                                 Clock& clock, DockProcessChanged dockProcessChanged)
        : DockAppleIndicatorController(std::move(queue), std::move(driver), mainLoop, clock,
                                       std::move(dockProcessChanged), Config{}) {}

    // Main thread, once at launch.
    void start(const DockLaunchObserverInstaller& observeLaunches);
    // Any thread; never blocks.
    void update(bool hidePreference, bool customIndicatorsDrawn);
    // Main thread; returns once the Dock's indicators are back on (or the attempts are used up).
    void prepareForQuit();
    bool isQuitting() const { return isQuitting_.load(); }

    // Posting thread of the workspace notification; hops to the queue.
    void dockLaunched();

    SerialQueue& queue() { return *queue_; }

  private:
    bool desiredValue() const;
    void debouncedStep();
    void dockLaunchedStep();
    void applyRoutine(bool value);
    bool deferWhileDockSettles();
    void noteDockProcess(std::int32_t pid, TimePoint now);
    void scheduleStep(Duration delay);

    std::shared_ptr<SerialQueue> queue_;
    std::shared_ptr<DockAppleProcessIndicatorDriving> driver_;
    MainLoop& mainLoop_;
    Clock& clock_;
    DockProcessChanged dockProcessChanged_;
    Config config_;

    Subscription workspaceObserver_;  // main thread
    std::atomic<bool> isQuitting_{false};
    // Owned by the queue:
    Subscription debounceWorkItem_;
    bool hideApplePreference_ = false;
    bool customIndicatorsDrawn_ = false;
    std::optional<bool> lastWrittenShowProcessIndicators_;
    bool handledFirstDockRelaunchAfterLaunch_ = false;
    std::optional<TimePoint> settleUntil_;
    // The Dock process last seen here; another one means the Dock was restarted.
    std::optional<std::int32_t> knownDockPID_;
};

}  // namespace rivurazi
