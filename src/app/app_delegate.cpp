/*
 * Drives the program from launch to quit. Construction makes the two overlay controllers and the
 * menu's commands; the launch step then handles the login item, shows the status item with its
 * menu and starts the controllers. Settings and platform are reached through the shared services,
 * which must outlive the delegate. Callbacks from the menu, the settings signal and the main loop
 * hold the delegate weakly and leave it alone once it is gone. The settings and About windows are
 * made on first opening and then kept.
 */
#include "app/app_delegate.h"

#include <algorithm>

#include "app/app_services.h"
#include "app/launch_at_login.h"
#include "app/settings_content_size.h"
#include "app/updater.h"
#include "apple_indicators/dock_apple_indicator_controller.h"
#include "apple_indicators/real_dock_apple_process_indicator_driver.h"
#include "dock/dock_loggers.h"
#include "overlay/dock_background_controller.h"
#include "overlay/dock_indicator_controller.h"
#include "settings/app_settings.h"

namespace rivurazi {

std::shared_ptr<AppDelegate> AppDelegate::make(AppServices& services, AppViews views) {
    // The constructor is private, so std::make_shared cannot reach it.
    std::shared_ptr<AppDelegate> delegate(new AppDelegate(services, std::move(views)));
    // The menu's commands hold the delegate weakly, so they are made once it is shared.
    delegate->statusMenu_ = std::make_unique<StatusMenu>(delegate->menuCommands());
    return delegate;
}

AppDelegate::AppDelegate(AppServices& services, AppViews views)
    : services_(services), views_(std::move(views)) {
    // Handed over as functions, so a service is fetched at the moment a controller asks for it.
    // They capture the services by reference.
    OverlayServices overlay{
        [&services] { return services.settings(); },
        [&services] { return services.layoutService(); },
        [&services] { return services.coordinator(); },
        [&services] { return services.appleIndicatorController(); },
    };
    auto& platform = services.platform();
    backgroundController_ = DockBackgroundController::make(platform, overlay, services.loggers());
    indicatorController_ = DockIndicatorController::make(platform, overlay, services.loggers());
}

StatusMenu::Commands AppDelegate::menuCommands() {
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    // Turns a member function into a callback that locks the delegate for the length of the call
    // and does nothing when it is gone.
    auto command = [weak](void (AppDelegate::*method)()) {
        return [weak, method] {
            if (auto self = weak.lock()) ((*self).*method)();
        };
    };
    // The reading counterpart of command: a delegate that is gone reads as false.
    auto query = [weak](auto read) {
        return [weak, read]() -> bool {
            auto self = weak.lock();
            return self && read(*self);
        };
    };
    return {
        .openAbout = command(&AppDelegate::openAbout),
        .toggleEnabled = command(&AppDelegate::toggleEnabled),
        .toggleIndicators = command(&AppDelegate::toggleIndicators),
        .grantAccess = command(&AppDelegate::grantAccess),
        .openSettings = command(&AppDelegate::openSettings),
        .terminate = command(&AppDelegate::terminate),
        .enabled = query([](AppDelegate& d) { return d.services_.settings()->enabled(); }),
        .indicatorsEnabled =
            query([](AppDelegate& d) { return d.services_.settings()->indicatorsEnabled(); }),
        .isTrusted = query([](AppDelegate& d) { return d.backgroundController_->isTrusted(); }),
    };
}

void AppDelegate::applicationDidFinishLaunching() {
    auto& platform = services_.platform();
    services_.loggers().coordinator().log("app finished launching");

    const auto& args = platform.arguments();
    if (std::find(args.begin(), args.end(), kTooltipDebugArgument) != args.end()) {
        std::weak_ptr<AppDelegate> weak = weak_from_this();
        platform.mainLoop().post([weak] {
            auto self = weak.lock();
            if (self && self->views_.openTooltipDebugWindow) self->views_.openTooltipDebugWindow();
        });
    }

    // The result is dropped; the call is here because the first one constructs the updater.
    services_.updater();
    // Order matters on a first launch: this step must find the default-item flag still unset, or a
    // registration that had just failed would be tried again at once.
    services_.launchAtLogin().reRegisterAfterRename();
    services_.launchAtLogin().registerDefaultLoginItem();

    statusItem_ = platform.statusBar().makeStatusItem(StatusBar::kSquareLength);
    if (statusItem_->hasButton()) statusItem_->setButtonImage(kStatusItemSymbol, kStatusItemDescription);

    // First use of the store: defaults, migration and observers happen here.
    auto settings = services_.settings();
    statusItem_->setVisible(settings->showMenuBarIcon());

    // The store signals before it writes, so the new value is read on a later turn.
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    settingsObserver_ = settings->changeSignal().connect([weak, &platform] {
        platform.mainLoop().post([weak] {
            auto self = weak.lock();
            if (!self || !self->statusItem_) return;
            self->statusItem_->setVisible(self->services_.settings()->showMenuBarIcon());
        });
    });

    menu_ = statusMenu_->build(platform.mainBundle(), platform.systemMajorVersion());
    statusItem_->setMenu(menu_);

    // The background controller's flag stands for both; each controller gets the result of its own
    // prompting call.
    if (!backgroundController_->isTrusted()) {
        backgroundController_->setIsTrusted(platform.accessibility().isProcessTrustedPrompting());
        indicatorController_->setIsTrusted(platform.accessibility().isProcessTrustedPrompting());
    }

    backgroundController_->start();
    indicatorController_->start();
    services_.appleIndicatorController()->start(dockLaunchObserver(platform.workspace()));
}

bool AppDelegate::applicationShouldHandleReopen(bool) {
    openSettings();
    return true;
}

void AppDelegate::applicationWillTerminate() {
    services_.appleIndicatorController()->prepareForQuit();
}

void AppDelegate::toggleEnabled() {
    auto settings = services_.settings();
    settings->setEnabled(!settings->enabled());
}

void AppDelegate::toggleIndicators() {
    auto settings = services_.settings();
    settings->setIndicatorsEnabled(!settings->indicatorsEnabled());
}

// Repeats the launch check for both controllers and opens the privacy pane whatever the answer; a
// pane address that does not parse is skipped.
void AppDelegate::grantAccess() {
    auto& platform = services_.platform();
    backgroundController_->setIsTrusted(platform.accessibility().isProcessTrustedPrompting());
    indicatorController_->setIsTrusted(platform.accessibility().isProcessTrustedPrompting());
    if (auto url = Url::fromText(kAccessibilityPrivacyPane)) platform.workspace().openURL(*url);
}

// Centres the window and fixes its size. The position is worked out from the frame size, not the
// content size: a 440 x 508 frame on a visible area of 1440 x 900 at the origin lands at x = 720 -
// 220 = 500 and y = 450 - 254 = 196.
void AppDelegate::placeSettingsWindow(AppWindow& window, const Rect& visibleFrame) {
    window.setContentSize(kSettingsContentSize);
    auto size = window.frameSizeForContentSize(kSettingsContentSize);
    window.setFrame(Rect(visibleFrame.midX() - size.width / 2, visibleFrame.midY() - size.height / 2,
                         size.width, size.height),
                    false);
    // Equal minimum and maximum sizes keep the user from resizing the window.
    window.setMinSize(size);
    window.setMaxSize(size);
}

void AppDelegate::openSettings() {
    auto& platform = services_.platform();
    auto screens = platform.screens().screens();
    if (!settingsWindow_) {
        // Leaving here, before the policy change below, keeps a program without a settings window
        // from becoming a regular application.
        if (!views_.makeSettingsWindow) return;
        settingsWindow_ = views_.makeSettingsWindow();
        if (!settingsWindow_) return;
        if (!screens.empty()) placeSettingsWindow(*settingsWindow_, screens.front().visibleFrame);
    }
    // Undone by windowWillClose, which puts the policy back to accessory.
    platform.application().setActivationPolicy(ActivationPolicy::regular);

    // The screen under the mouse, else the main one.
    std::optional<Screen> screen;
    auto mouse = platform.screens().mouseLocation();
    for (const auto& s : screens) {
        if (s.frame.contains(mouse)) {
            screen = s;
            break;
        }
    }
    // With no screens at all the window is still shown, but not placed.
    if (!screen && !screens.empty()) screen = screens.front();
    if (screen) placeSettingsWindow(*settingsWindow_, screen->visibleFrame);

    platform.application().activate(true);
    settingsWindow_->makeKeyAndOrderFront();

    // Placed once more when the window is on screen, as its frame may have been adjusted.
    if (screen) {
        std::weak_ptr<AppDelegate> weak = weak_from_this();
        std::weak_ptr<AppWindow> window = settingsWindow_;
        // The visible frame is copied because the local screen is gone when this runs; the window
        // is held weakly too, so the pending call does not keep it alive.
        platform.mainLoop().post([weak, window, frame = screen->visibleFrame] {
            auto self = weak.lock();
            auto w = window.lock();
            if (self && w) self->placeSettingsWindow(*w, frame);
        });
    }
}

void AppDelegate::openAbout() {
    if (!aboutWindow_) {
        if (!views_.makeAboutWindow) return;
        aboutWindow_ = views_.makeAboutWindow();
        if (!aboutWindow_) return;
        // Centred only when made; later calls leave its position alone.
        aboutWindow_->center();
    }
    services_.platform().application().activate(true);
    aboutWindow_->makeKeyAndOrderFront();
}

void AppDelegate::terminate() {
    services_.platform().application().terminate();
}

void AppDelegate::windowWillClose(const AppWindow& window) {
    // Identity is compared, so closing the About window leaves the tooltip panel and the
    // activation policy as they are.
    if (&window != settingsWindow_.get()) return;
    if (views_.hideTooltipPanel) views_.hideTooltipPanel();
    services_.platform().application().setActivationPolicy(ActivationPolicy::accessory);
}

}  // namespace rivurazi
