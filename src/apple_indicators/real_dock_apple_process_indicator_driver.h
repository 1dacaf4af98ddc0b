#pragma once

#include "apple_indicators/dock_apple_indicator_controller.h"
#include "apple_indicators/dock_apple_process_indicator_driving.h"
#include "platform/clock.h"
#include "platform/preferences_domain.h"
#include "platform/process_runner.h"
#include "platform/workspace.h"

namespace rivurazi {

inline constexpr const char* kShowProcessIndicatorsKey = "show-process-indicators";

// The driver on the platform: the Dock's preferences domain, the workspace and "killall Dock".
class RealDockAppleProcessIndicatorDriver : public DockAppleProcessIndicatorDriving {
  public:
    RealDockAppleProcessIndicatorDriver(PreferencesDomain& dockPreferences, Workspace& workspace,
                                        ProcessRunner& processRunner, Clock& clock)
        : preferences_(dockPreferences), workspace_(workspace), runner_(processRunner), clock_(clock) {}

    std::optional<bool> currentShowProcessIndicators() override;
    bool writeShowProcessIndicators(bool value) override;
    void restartDock() override;
    std::optional<std::int32_t> dockProcessIdentifier() override;
    bool waitForDockRelaunch(std::optional<std::int32_t> previousPID, Duration timeout) override;

  private:
    bool isNewDock(std::optional<std::int32_t> pid, std::optional<std::int32_t> previous) const;

    PreferencesDomain& preferences_;
    Workspace& workspace_;
    ProcessRunner& runner_;
    Clock& clock_;
};

// Observes the workspace's launches and calls back for the Dock's, on the posting thread.
DockAppleIndicatorController::DockLaunchObserverInstaller dockLaunchObserver(Workspace& workspace);

}  // namespace rivurazi
