#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backends/desktop/desktop_log_sink.h"
#include "backends/desktop/desktop_notification_center.h"
#include "backends/desktop/desktop_software_update.h"
#include "backends/desktop/qt_main_loop.h"
#include "platform/platform.h"
#include "platform/steady_clock.h"

namespace rivurazi::desktop {

// What every platform that runs on Qt holds alike, on this desktop and on a Mac: the bundle and
// the process's arguments, a steady clock with Qt's main loop over it, the log, the in-process
// notification centre, the status bar, the update stand-in, and serial queues on threads of
// their own. The system's own half is the subclass's. Make it on the main thread after the
// QApplication.
class QtPlatform : public Platform {
  public:
    ~QtPlatform() override;
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

    MainLoop& mainLoop() final { return mainLoop_; }
    Clock& clock() final { return clock_; }
    std::shared_ptr<SerialQueue> makeSerialQueue(const std::string& label) final;
    NotificationCenter& notificationCenter() final { return center_; }
    LogSink& logSink() final { return log_; }
    const BundleInfo& mainBundle() const final { return bundle_; }
    const std::vector<std::string>& arguments() const final { return arguments_; }
    StatusBar& statusBar() final { return *statusBar_; }
    SoftwareUpdateFramework& softwareUpdateFramework() final { return updates_; }

  protected:
    QtPlatform(BundleInfo bundle, std::string logSubsystem, DesktopLogSink::Options logOptions,
               std::unique_ptr<StatusBar> statusBar);

    // The status bar from a const member, as the subclass made it.
    StatusBar* ownStatusBar() const { return statusBar_.get(); }

  private:
    BundleInfo bundle_;
    std::vector<std::string> arguments_;
    SteadyClock clock_;
    QtMainLoop mainLoop_{clock_};
    DesktopLogSink log_;
    DesktopNotificationCenter center_;
    std::unique_ptr<StatusBar> statusBar_;
    DesktopSoftwareUpdate updates_;
};

}  // namespace rivurazi::desktop
