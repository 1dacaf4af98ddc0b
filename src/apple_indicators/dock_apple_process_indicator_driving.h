#pragma once

#include <cstdint>
#include <optional>

#include "platform/clock.h"
#include "platform/value.h"

namespace rivurazi {

// Every Dock preference and Dock process operation the Apple indicator controller needs.
class DockAppleProcessIndicatorDriving {
  public:
    virtual ~DockAppleProcessIndicatorDriving() = default;

    // The Dock's `show-process-indicators`, or nothing when absent or unreadable.
    virtual std::optional<bool> currentShowProcessIndicators() = 0;
    // Stores the value and synchronises; true when the synchronisation succeeded.
    virtual bool writeShowProcessIndicators(bool value) = 0;
    // Ends the Dock process so that the system starts it again.
    virtual void restartDock() = 0;
    virtual std::optional<std::int32_t> dockProcessIdentifier() = 0;
    // Waits until a Dock process other than `previousPID` runs.
    virtual bool waitForDockRelaunch(std::optional<std::int32_t> previousPID, Duration timeout) = 0;
};

// How a stored `show-process-indicators` value reads: Booleans and numbers as such; the texts
// "1"/"true"/"yes" and "0"/"false"/"no" in any case; anything else is unreadable.
std::optional<bool> readShowProcessIndicators(const std::optional<Value>& stored);

}  // namespace rivurazi
