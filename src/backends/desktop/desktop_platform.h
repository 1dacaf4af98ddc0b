#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backends/desktop/defaults/file_user_defaults.h"
#include "backends/desktop/desktop_application.h"
#include "backends/desktop/desktop_darwin_notification_center.h"
#include "backends/desktop/desktop_log_sink.h"
#include "backends/desktop/desktop_notification_center.h"
#include "backends/desktop/dock/dock_host.h"
#include "backends/desktop/dock/dock_window.h"
#include "backends/desktop/drawing/qt_window_server.h"
#include "backends/desktop/qt_platform.h"
#include "backends/desktop/qt_screen_list.h"
#include "backends/desktop/shell/privacy_pane.h"
#include "backends/desktop/shell/tray_status_bar.h"
#include "backends/desktop/shell/trust_prompt.h"
#include "backends/desktop/xdg_login_item_service.h"
#include "backends/simulated/scenario.h"

namespace rivurazi::desktop {

// The platform on this desktop, with Qt, over a simulated Dock that runs as its own process
// (thread) and shows itself as a window at the Dock's level. Make it on the main thread after
// the QApplication; it starts with Scenario::standard() until `loadScenario`.
class DesktopPlatform : public QtPlatform {
  public:
    static constexpr int kSystemMajorVersion = 26;
    static constexpr const char* kDesktopLogCategory = "desktop";
    static constexpr const char* kNoCompositorLine =
        "no compositing manager runs on this X11 display: the plate, the dots and the Dock need one to be "
        "translucent and show on black without it (start one, for example xcompmgr)";

    struct Options {
        BundleInfo bundle = defaultBundle();
        DesktopLogSink::Options log;
        // The program the login item starts; empty: this process's own executable.
        std::string programPath;
    };
    DesktopPlatform();
    explicit DesktopPlatform(Options options);
    ~DesktopPlatform() override;
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    UserDefaults& standardDefaults() override { return defaults_; }
    NotificationCenter& distributedNotificationCenter() override { return distributed_; }
    DarwinNotificationCenter& darwinNotificationCenter() override { return darwin_; }

    Application& application() override { return application_; }
    LoginItemService& loginItemService() override { return loginItems_; }
    int systemMajorVersion() const override { return kSystemMajorVersion; }

    WindowServer& windowServer() override { return windowServer_; }

    Accessibility& accessibility() override { return dock_.accessibility(); }
    Workspace& workspace() override { return dock_.workspace(); }
    PreferencesDomain& dockPreferences() override { return dock_.dockPreferences(); }
    ScreenList& screens() override { return dock_.screens(); }
    ProcessRunner& processRunner() override { return dock_.processRunner(); }

    // Sets up the simulated Mac from a scenario. Its screens only tell the visible frames where
    // Qt cannot; the screens are Qt's. The mouse goes where the scenario puts it, if it can.
    void loadScenario(const sim::Scenario& scenario, DockHost::PreferenceWrite write);

    DesktopApplication& desktopApplication() { return application_; }
    DockHost& dockHost() { return dock_; }
    DockWindow& dockWindow() { return *dockWindow_; }
    PrivacyPane& privacyPane() { return privacyPane_; }
    TrustPrompt& trustPrompt() { return trustPrompt_; }
    // Every visible window of the screen, ours and the Dock's and the menu-bar strip's.
    [[nodiscard]] std::vector<std::shared_ptr<Window>> screenWindows() const;

    static BundleInfo defaultBundle();

  private:
    void screensChanged();
    void warnWithoutCompositor();
    bool openUrl(const Url& url);

    DesktopNotificationCenter distributed_{&mainLoop()};
    DesktopDarwinNotificationCenter darwin_;
    FileUserDefaults defaults_;
    DesktopApplication application_{mainLoop()};
    XdgLoginItemService loginItems_;
    QtWindowServer windowServer_;
    DockHost dock_;
    std::vector<Screen> visibleFrameHints_;
    PrivacyPane privacyPane_;
    TrustPrompt trustPrompt_;
    std::unique_ptr<DockWindow> dockWindow_;
    std::unique_ptr<QtScreenList> screenList_;
};

}  // namespace rivurazi::desktop
