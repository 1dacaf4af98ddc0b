#pragma once

#include <memory>

#include "dock/dock_refresh_trigger.h"
#include "platform/platform.h"

namespace rivurazi {

class AppSettings;
class LaunchAtLogin;
class Updater;
class DockAppleIndicatorController;
class DockLayoutService;
class DockLoggers;
class DockUpdateCoordinator;

// The composition root: the process-wide single instances, each made on first use and kept to
// the end. Tests build a fresh one per test.
class AppServices {
  public:
    explicit AppServices(Platform& platform);
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    Platform& platform() { return platform_; }

    // The settings store; the first call registers defaults, migrates and installs observers.
    std::shared_ptr<AppSettings> settings();

    // The program's categorised loggers.
    const DockLoggers& loggers();
    // The layout service with the one Dock reader; touches the settings store only when it
    // first needs it.
    std::shared_ptr<DockLayoutService> layoutService();
    // The update coordinator; made on first use, started by the overlay controllers.
    std::shared_ptr<DockUpdateCoordinator> coordinator();

    // Hides and restores the Dock's own indicators on its serial queue; its driver works on the
    // platform's Dock preferences, workspace and process runner.
    std::shared_ptr<DockAppleIndicatorController> appleIndicatorController();

    // The update-check object; making it starts the update framework's updater.
    Updater& updater();
    LaunchAtLogin& launchAtLogin();

    // Goes to the update coordinator, made if need be.
    void requestRefresh(DockRefreshTrigger trigger);

    // What the views read besides the services above. Timed view behaviour runs on this main
    // loop, so view tests run on the simulated Mac's virtual time.
    Workspace& workspace() { return platform_.workspace(); }
    MainLoop& mainLoop() { return platform_.mainLoop(); }

  private:
    Platform& platform_;
    std::unique_ptr<DockLoggers> loggers_;
    std::shared_ptr<AppSettings> settings_;
    std::shared_ptr<DockLayoutService> layoutService_;
    std::shared_ptr<DockUpdateCoordinator> coordinator_;
    std::unique_ptr<Updater> updater_;
    std::unique_ptr<LaunchAtLogin> launchAtLogin_;
    std::shared_ptr<DockAppleIndicatorController> appleIndicatorController_;
};

}  // namespace rivurazi
