#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backends/desktop/desktop_log_sink.h"
#include "backends/desktop/desktop_notification_center.h"
#include "backends/desktop/desktop_software_update.h"
#include "backends/desktop/qt_main_loop.h"
#include "backends/macos/mac_accessibility.h"
#include "backends/macos/mac_application.h"
#include "backends/macos/mac_darwin_notification_center.h"
#include "backends/macos/mac_distributed_notification_center.h"
#include "backends/macos/mac_login_item_service.h"
#include "backends/macos/mac_preferences_domain.h"
#include "backends/macos/mac_user_defaults.h"
#include "backends/macos/mac_window_server.h"
#include "backends/macos/mac_workspace.h"
#include "backends/macos/posix_process_runner.h"
#include "platform/platform.h"
#include "platform/steady_clock.h"

namespace rivurazi::macos {

// The platform on a Mac: the real Dock through the Accessibility and CFPreferences adapters, the
// workspace, windows and application through AppKit, the login item through SMAppService, and
// Qt for the main loop, the status item, the menus and the views. Make it on the main thread
// after the QApplication.
class MacPlatform : public Platform {
  public:
    MacPlatform();
    ~MacPlatform() override;
    MacPlatform(const MacPlatform&) = delete;
    MacPlatform& operator=(const MacPlatform&) = delete;

    MainLoop& mainLoop() override { return mainLoop_; }
    Clock& clock() override { return clock_; }
    std::shared_ptr<SerialQueue> makeSerialQueue(const std::string& label) override;
    UserDefaults& standardDefaults() override { return defaults_; }
    NotificationCenter& notificationCenter() override { return center_; }
    NotificationCenter& distributedNotificationCenter() override { return distributed_; }
    DarwinNotificationCenter& darwinNotificationCenter() override { return darwin_; }
    LogSink& logSink() override { return log_; }
    const BundleInfo& mainBundle() const override { return bundle_; }
    const std::vector<std::string>& arguments() const override { return arguments_; }
    StatusBar& statusBar() override { return *statusBar_; }
    Application& application() override { return application_; }
    LoginItemService& loginItemService() override { return loginItems_; }
    SoftwareUpdateFramework& softwareUpdateFramework() override { return updates_; }
    int systemMajorVersion() const override { return systemMajorVersion_; }
    WindowServer& windowServer() override { return windowServer_; }
    Accessibility& accessibility() override { return accessibility_; }
    Workspace& workspace() override { return workspace_; }
    PreferencesDomain& dockPreferences() override { return dockPreferences_; }
    ScreenList& screens() override { return *screens_; }
    ProcessRunner& processRunner() override { return processRunner_; }

    MacApplication& macApplication() { return application_; }

  private:
    BundleInfo bundle_;
    int systemMajorVersion_;
    std::vector<std::string> arguments_;
    SteadyClock clock_;
    desktop::QtMainLoop mainLoop_{clock_};
    desktop::DesktopLogSink log_;
    desktop::DesktopNotificationCenter center_;
    MacDistributedNotificationCenter distributed_{mainLoop_};
    MacDarwinNotificationCenter darwin_;
    MacUserDefaults defaults_;
    std::unique_ptr<StatusBar> statusBar_;
    MacApplication application_{mainLoop_};
    MacLoginItemService loginItems_;
    desktop::DesktopSoftwareUpdate updates_;
    MacWindowServer windowServer_;
    MacAccessibility accessibility_;
    MacWorkspace workspace_;
    MacPreferencesDomain dockPreferences_{kDockBundleIdentifier};
    std::unique_ptr<ScreenList> screens_;
    PosixProcessRunner processRunner_;
};

}  // namespace rivurazi::macos
