/*
 * Answers a user's update check with a window: the controller tells its delegate, if it has one,
 * and then calls showWindow() on the framework object. Controllers hold a plain reference to that
 * object, so it must outlive them.
 */
#include "backends/desktop/desktop_software_update.h"

namespace rivurazi::desktop {

namespace {

class Controller : public StandardUpdaterController {
  public:
    Controller(DesktopSoftwareUpdate& framework, UpdateUserDriverDelegate* delegate)
        : framework_(framework), delegate_(delegate) {}

    void checkForUpdates() override {
        if (delegate_) delegate_->willHandleShowingUpdate();
        framework_.showWindow();
    }

  private:
    DesktopSoftwareUpdate& framework_;
    UpdateUserDriverDelegate* delegate_;
};

}  // namespace

std::unique_ptr<StandardUpdaterController> DesktopSoftwareUpdate::makeStandardUpdaterController(
    bool startingUpdater, UpdateUserDriverDelegate* userDriverDelegate) {
    if (startingUpdater) {
        Logger(log_, bundle_.identifier.value_or(""), kLogCategory)
            .log("updater started for version %{public}s (%{public}s); this build has no update feed",
                 bundle_.shortVersion, bundle_.version);
    }
    return std::make_unique<Controller>(*this, userDriverDelegate);
}

void DesktopSoftwareUpdate::showWindow() {
    if (!window_) window_ = std::make_unique<NoUpdateFeedWindow>(bundle_.shortVersion, bundle_.version);
    window_->show();
    // show() alone does not reorder a window that is already visible, so these two calls bring it
    // to the front on a repeated check.
    window_->raise();
    window_->activateWindow();
}

}  // namespace rivurazi::desktop
