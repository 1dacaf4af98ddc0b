/*
 * Declares the platform object that owns the desktop's services by value and hands them out by
 * reference. The references it returns are therefore good only while the object lives, and several
 * services hold references or pointers to their neighbours, which fixes the order of the members.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/desktop_darwin_notification_center.h"
#include "platform/desktop/desktop_log_sink.h"
#include "platform/desktop/desktop_notification_center.h"
#include "platform/desktop/file_user_defaults.h"
#include "platform/desktop/qt_main_loop.h"
#include "platform/desktop/tray_status_bar.h"
#include "platform/platform.h"
#include "platform/steady_clock.h"

namespace rivurazi::desktop {

// The platform on this desktop, with Qt. Make it on the main thread after the QApplication.
class DesktopPlatform : public Platform {
  public:
    struct Options {
        BundleInfo bundle = defaultBundle();
        DesktopLogSink::Options log;
    };
    DesktopPlatform();
    explicit DesktopPlatform(Options options);
    // A copy's main loop and distributed centre would still refer to the members of the original.
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    MainLoop& mainLoop() override { return mainLoop_; }
    Clock& clock() override { return clock_; }
    std::shared_ptr<SerialQueue> makeSerialQueue(const std::string& label) override;
    UserDefaults& standardDefaults() override { return defaults_; }
    NotificationCenter& notificationCenter() override { return center_; }
    NotificationCenter& distributedNotificationCenter() override { return distributed_; }
    DarwinNotificationCenter& darwinNotificationCenter() override { return darwin_; }
    LogSink& logSink() override { return log_; }
    const BundleInfo& mainBundle() const override { return options_.bundle; }
    const std::vector<std::string>& arguments() const override { return arguments_; }
    StatusBar& statusBar() override { return statusBar_; }

    // The same objects as `mainLoop()` and `standardDefaults()`, under their concrete types.
    QtMainLoop& qtMainLoop() { return mainLoop_; }
    FileUserDefaults& fileDefaults() { return defaults_; }

    // Static because `Options` uses it as a default value before there is a platform.
    static BundleInfo defaultBundle();

  private:
    // Members are built from the top down and destroyed from the bottom up, so one that uses
    // another stands below it: `mainLoop_` takes `clock_`, and `distributed_` takes `mainLoop_`.
    Options options_;
    std::vector<std::string> arguments_;
    SteadyClock clock_;
    QtMainLoop mainLoop_{clock_};
    DesktopLogSink log_;
    DesktopNotificationCenter center_;
    DesktopNotificationCenter distributed_{&mainLoop_};
    DesktopDarwinNotificationCenter darwin_;
    FileUserDefaults defaults_;
    TrayStatusBar statusBar_;
};

}  // namespace rivurazi::desktop
