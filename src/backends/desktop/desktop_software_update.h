#pragma once

#include <memory>

#include "backends/desktop/no_update_feed_window.h"
#include "platform/bundle_info.h"
#include "platform/log.h"
#include "platform/software_update.h"

namespace rivurazi::desktop {

// The update framework's stand-in on this desktop: it has no feed and uses no network. Starting
// the updater is logged; a user-initiated check opens a window that says so. Main thread only.
class DesktopSoftwareUpdate : public SoftwareUpdateFramework {
  public:
    static constexpr const char* kLogCategory = "update";

    DesktopSoftwareUpdate(BundleInfo bundle, LogSink& log) : bundle_(std::move(bundle)), log_(log) {}

    std::unique_ptr<StandardUpdaterController> makeStandardUpdaterController(
        bool startingUpdater, UpdateUserDriverDelegate* userDriverDelegate) override;

    // Made by the first check and kept, so another check brings the same window forward.
    [[nodiscard]] NoUpdateFeedWindow* window() const { return window_.get(); }
    void showWindow();

  private:
    BundleInfo bundle_;
    LogSink& log_;
    std::unique_ptr<NoUpdateFeedWindow> window_;
};

}  // namespace rivurazi::desktop
