#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backends/desktop/qt_platform.h"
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

namespace rivurazi::macos {

// The platform on a Mac: the real Dock through the Accessibility and CFPreferences adapters, the
// workspace, windows and application through AppKit, the login item through SMAppService, and
// Qt for the main loop, the status item, the menus and the views. Make it on the main thread
// after the QApplication.
class MacPlatform : public desktop::QtPlatform {
  public:
    MacPlatform();
    ~MacPlatform() override;
    MacPlatform(const MacPlatform&) = delete;
    MacPlatform& operator=(const MacPlatform&) = delete;

    UserDefaults& standardDefaults() override { return defaults_; }
    NotificationCenter& distributedNotificationCenter() override { return distributed_; }
    DarwinNotificationCenter& darwinNotificationCenter() override { return darwin_; }
    Application& application() override { return application_; }
    LoginItemService& loginItemService() override { return loginItems_; }
    int systemMajorVersion() const override { return systemMajorVersion_; }
    WindowServer& windowServer() override { return windowServer_; }
    Accessibility& accessibility() override { return accessibility_; }
    Workspace& workspace() override { return workspace_; }
    PreferencesDomain& dockPreferences() override { return dockPreferences_; }
    ScreenList& screens() override { return *screens_; }
    ProcessRunner& processRunner() override { return processRunner_; }

    MacApplication& macApplication() { return application_; }

  private:
    explicit MacPlatform(BundleInfo bundle);

    int systemMajorVersion_;
    MacDistributedNotificationCenter distributed_{mainLoop()};
    MacDarwinNotificationCenter darwin_;
    MacUserDefaults defaults_;
    MacApplication application_{mainLoop()};
    MacLoginItemService loginItems_;
    MacWindowServer windowServer_;
    MacAccessibility accessibility_;
    MacWorkspace workspace_;
    MacPreferencesDomain dockPreferences_{kDockBundleIdentifier};
    std::unique_ptr<ScreenList> screens_;
    PosixProcessRunner processRunner_;
};

}  // namespace rivurazi::macos
