#pragma once

#include <memory>

#include "platform/application.h"
#include "platform/software_update.h"

namespace rivurazi {

// Owns the update framework's controller, started at once; forwards user-initiated checks.
class Updater : public UpdateUserDriverDelegate {
  public:
    Updater(SoftwareUpdateFramework& framework, Application& application);

    void checkForUpdates();

    bool supportsGentleScheduledUpdateReminders() const override { return true; }
    void willHandleShowingUpdate() override;

  private:
    Application& application_;
    std::unique_ptr<StandardUpdaterController> controller_;
};

}  // namespace rivurazi
