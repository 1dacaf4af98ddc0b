/*
 * Carries out the controller's requests on the platform: the setting goes through the Dock's
 * preferences domain, and a restart kills the process and leaves the relaunch to the system. The
 * Dock is found by bundle identifier, and a relaunch is recognised by polling until that lookup
 * gives a new process identifier. Launch notifications take a separate path, through the installer
 * at the end.
 */
#include "apple_indicators/real_dock_apple_process_indicator_driver.h"

namespace rivurazi {

namespace {
constexpr Duration kRelaunchPollInterval = seconds(0.05);
}

std::optional<bool> RealDockAppleProcessIndicatorDriver::currentShowProcessIndicators() {
    return readShowProcessIndicators(preferences_.copyValue(kShowProcessIndicatorsKey));
}

bool RealDockAppleProcessIndicatorDriver::writeShowProcessIndicators(bool value) {
    preferences_.setValue(kShowProcessIndicatorsKey, Value(value));
    return preferences_.synchronize();
}

void RealDockAppleProcessIndicatorDriver::restartDock() {
    // A failed launch is of no consequence: the wait and the read-back tell what happened.
    (void)runner_.run("/usr/bin/killall", {"Dock"});
}

std::optional<std::int32_t> RealDockAppleProcessIndicatorDriver::dockProcessIdentifier() {
    auto docks = workspace_.runningApplications(kDockBundleIdentifier);
    if (docks.empty()) return std::nullopt;
    return docks.front()->processIdentifier();
}

bool RealDockAppleProcessIndicatorDriver::isNewDock(std::optional<std::int32_t> pid,
                                                    std::optional<std::int32_t> previous) const {
    // With previous 400, 400 is still the old Dock and 512 a new one. Without a previous
    // identifier, any positive one counts.
    return pid && *pid > 0 && (!previous || *pid != *previous);
}

bool RealDockAppleProcessIndicatorDriver::waitForDockRelaunch(std::optional<std::int32_t> previousPID,
                                                              Duration timeout) {
    auto deadline = clock_.now() + timeout;
    while (clock_.now() < deadline) {
        if (isNewDock(dockProcessIdentifier(), previousPID)) return true;
        clock_.sleep(kRelaunchPollInterval);
    }
    // One last look catches a Dock that appeared during the final sleep, and gives a zero timeout
    // one check.
    return isNewDock(dockProcessIdentifier(), previousPID);
}

DockAppleIndicatorController::DockLaunchObserverInstaller dockLaunchObserver(Workspace& workspace) {
    // The workspace is captured by reference and must outlive the returned installer.
    return [&workspace](std::function<void()> dockLaunched) {
        return workspace.notificationCenter().addObserver(
            workspace::kDidLaunchApplication, [dockLaunched](const Notification& n) {
                auto it = n.userInfo.find(workspace::kApplicationKey);
                if (it == n.userInfo.end()) return;
                // The pointer form of any_cast gives null for another type instead of throwing, so
                // an unexpected payload is ignored.
                auto app = std::any_cast<RunningApplicationRef>(&it->second);
                if (!app || !*app || (*app)->bundleIdentifier() != kDockBundleIdentifier) return;
                dockLaunched();
            });
    };
}

}  // namespace rivurazi
