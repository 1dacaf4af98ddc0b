#pragma once

#include <memory>

namespace rivurazi {

// What the update framework asks of the program's side.
class UpdateUserDriverDelegate {
  public:
    virtual ~UpdateUserDriverDelegate() = default;
    virtual bool supportsGentleScheduledUpdateReminders() const = 0;
    // The framework is about to show an update window.
    virtual void willHandleShowingUpdate() = 0;
};

class StandardUpdaterController {
  public:
    virtual ~StandardUpdaterController() = default;
    virtual void checkForUpdates() = 0;  // user-initiated
};

// The software-update framework: its schedule, windows and feed are its own.
class SoftwareUpdateFramework {
  public:
    virtual ~SoftwareUpdateFramework() = default;
    virtual std::unique_ptr<StandardUpdaterController> makeStandardUpdaterController(
        bool startingUpdater, UpdateUserDriverDelegate* userDriverDelegate) = 0;
};

}  // namespace rivurazi
