#pragma once

#include <memory>

#include "dock/dock_refresh_trigger.h"
#include "platform/platform.h"

namespace rivurazi {

class AppSettings;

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

    // Forwards to the update coordinator once there is one.
    void requestRefresh(DockRefreshTrigger trigger);
    void setRefreshTarget(std::weak_ptr<DockRefreshRequesting> target) { refreshTarget_ = std::move(target); }

  private:
    Platform& platform_;
    std::shared_ptr<AppSettings> settings_;
    std::weak_ptr<DockRefreshRequesting> refreshTarget_;
};

}  // namespace rivurazi
