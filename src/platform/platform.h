#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/accessibility.h"
#include "platform/application.h"
#include "platform/bundle_info.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/login_item_service.h"
#include "platform/main_loop.h"
#include "platform/notification_center.h"
#include "platform/preferences_domain.h"
#include "platform/process_runner.h"
#include "platform/screens.h"
#include "platform/software_update.h"
#include "platform/status_item.h"
#include "platform/user_defaults.h"
#include "platform/window_server.h"
#include "platform/workspace.h"

namespace rivurazi {

// Everything the program asks of the operating system. One implementation simulates a Mac for
// tests; the other runs on this desktop with Qt.
class Platform {
  public:
    virtual ~Platform() = default;

    virtual MainLoop& mainLoop() = 0;
    virtual Clock& clock() = 0;
    virtual std::shared_ptr<SerialQueue> makeSerialQueue(const std::string& label) = 0;

    // The application's standard user-defaults domain.
    virtual UserDefaults& standardDefaults() = 0;
    virtual NotificationCenter& notificationCenter() = 0;
    virtual NotificationCenter& distributedNotificationCenter() = 0;
    virtual DarwinNotificationCenter& darwinNotificationCenter() = 0;

    virtual LogSink& logSink() = 0;
    virtual const BundleInfo& mainBundle() const = 0;
    virtual const std::vector<std::string>& arguments() const = 0;

    virtual StatusBar& statusBar() = 0;

    // Application shell.
    virtual Application& application() = 0;
    virtual LoginItemService& loginItemService() = 0;
    virtual SoftwareUpdateFramework& softwareUpdateFramework() = 0;
    // The operating system's major version (decides a few presentation details).
    virtual int systemMajorVersion() const = 0;

    // Windows and the layer trees they draw.
    virtual WindowServer& windowServer() = 0;

    // Dock observation: the accessibility service, the workspace, the Dock's preferences, screens.
    virtual Accessibility& accessibility() = 0;
    virtual Workspace& workspace() = 0;
    virtual PreferencesDomain& dockPreferences() = 0;
    virtual ScreenList& screens() = 0;
    // Runs programs such as "/usr/bin/killall"; may be called from any thread.
    virtual ProcessRunner& processRunner() = 0;
};

}  // namespace rivurazi
