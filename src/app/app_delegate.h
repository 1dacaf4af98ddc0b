#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/status_menu.h"
#include "build_config.h"
#include "platform/app_window.h"
#include "platform/signal.h"
#include "platform/status_item.h"
#include "platform/symbol_names.h"

namespace rivurazi {

class AppServices;
class DockBackgroundController;
class DockIndicatorController;

// The windows and panels the views provide. Without a view layer (the simulated program) they
// are empty: the windows are then never made and the tooltip pieces do nothing.
struct AppViews {
    std::function<std::shared_ptr<AppWindow>()> makeSettingsWindow;
    std::function<std::shared_ptr<AppWindow>()> makeAboutWindow;
    std::function<void()> openTooltipDebugWindow;
    std::function<void()> hideTooltipPanel;
};

inline constexpr const char* kTooltipDebugArgument = "-VynTooltipDebugShowAll";
inline constexpr const char* kStatusItemSymbol = symbols::kDockRectangle;
inline constexpr const char* kStatusItemDescription = build::kProductName;
inline constexpr const char* kAccessibilityPrivacyPane =
    "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility";

// The application delegate: owns the two overlay controllers, the status item and its menu, the
// settings and About windows; runs the launch sequence, the menu's commands, reopen and quit.
class AppDelegate : public std::enable_shared_from_this<AppDelegate> {
  public:
    static std::shared_ptr<AppDelegate> make(AppServices& services, AppViews views = {});

    void applicationDidFinishLaunching();
    bool applicationShouldHandleReopen(bool hasVisibleWindows);
    void applicationWillTerminate();

    // Menu commands.
    void toggleEnabled();
    void toggleIndicators();
    void grantAccess();
    void openSettings();
    void openAbout();
    void terminate();
    // Window delegate: only the settings window's closing matters.
    void windowWillClose(const AppWindow& window);

    DockBackgroundController& backgroundController() { return *backgroundController_; }
    DockIndicatorController& indicatorController() { return *indicatorController_; }
    const std::shared_ptr<AppWindow>& settingsWindow() const { return settingsWindow_; }

  private:
    AppDelegate(AppServices& services, AppViews views);
    StatusMenu::Commands menuCommands();
    void placeSettingsWindow(AppWindow& window, const Rect& visibleFrame);

    AppServices& services_;
    AppViews views_;
    std::shared_ptr<DockBackgroundController> backgroundController_;
    std::shared_ptr<DockIndicatorController> indicatorController_;
    std::shared_ptr<StatusItem> statusItem_;
    std::shared_ptr<AppWindow> settingsWindow_;
    std::shared_ptr<AppWindow> aboutWindow_;
    Subscription settingsObserver_;
    std::unique_ptr<StatusMenu> statusMenu_;
    std::shared_ptr<Menu> menu_;
};

}  // namespace rivurazi
