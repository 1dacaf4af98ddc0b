#include "app/updater.h"

namespace rivurazi {

Updater::Updater(SoftwareUpdateFramework& framework, Application& application)
    : application_(application), controller_(framework.makeStandardUpdaterController(true, this)) {}

void Updater::checkForUpdates() {
    if (controller_) controller_->checkForUpdates();
}

// An agent app has no Dock icon, so the update window would otherwise open behind others.
void Updater::willHandleShowingUpdate() {
    application_.activate(true);
}

}  // namespace rivurazi
