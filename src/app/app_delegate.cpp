#include "app/app_delegate.h"

#include <algorithm>

#include "app/app_services.h"
#include "platform/log_categories.h"
#include "settings/app_settings.h"

namespace rivurazi {

AppDelegate::AppDelegate(AppServices& services, LaunchHooks hooks)
    : services_(services), hooks_(std::move(hooks)) {}

void AppDelegate::step(const char* name, const std::function<void()>& hook) {
    if (!hook) return;
    trace_.push_back(name);
    hook();
}

void AppDelegate::applicationDidFinishLaunching() {
    auto& platform = services_.platform();
    Logger coordinatorLog(platform.logSink(), platform.mainBundle().identifier.value_or(""),
                          logcat::kCoordinator);
    coordinatorLog.log("app finished launching");
    trace_.push_back("log");

    const auto& args = platform.arguments();
    if (hooks_.openTooltipDebugWindow &&
        std::find(args.begin(), args.end(), kTooltipDebugArgument) != args.end()) {
        trace_.push_back("scheduleTooltipDebugWindow");
        std::weak_ptr<AppDelegate> weak = weak_from_this();
        platform.mainLoop().post([weak] {
            if (auto self = weak.lock()) self->hooks_.openTooltipDebugWindow();
        });
    }

    step("makeUpdater", hooks_.makeUpdater);
    step("reRegisterLoginItemAfterRename", hooks_.reRegisterLoginItemAfterRename);
    step("registerDefaultLoginItem", hooks_.registerDefaultLoginItem);

    statusItem_ = platform.statusBar().makeStatusItem(StatusBar::kSquareLength);
    if (statusItem_->hasButton()) statusItem_->setButtonImage(kStatusItemSymbol, kStatusItemDescription);
    trace_.push_back("makeStatusItem");

    // First use of the store: defaults, migration and observers happen here.
    auto settings = services_.settings();
    statusItem_->setVisible(settings->showMenuBarIcon());
    trace_.push_back("bindStatusItemVisibility");

    // The store signals before it writes, so the new value is read on a later turn.
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    settingsObserver_ = settings->changeSignal().connect([weak, &platform] {
        platform.mainLoop().post([weak] {
            auto self = weak.lock();
            if (!self || !self->statusItem_) return;
            self->statusItem_->setVisible(self->services_.settings()->showMenuBarIcon());
        });
    });

    if (hooks_.buildMenu) {
        trace_.push_back("buildMenu");
        hooks_.buildMenu(*statusItem_);
    }
    step("askForTrustIfMissing", hooks_.askForTrustIfMissing);
    step("startControllers", hooks_.startControllers);
}

bool AppDelegate::applicationShouldHandleReopen(bool) {
    if (hooks_.openSettings) hooks_.openSettings();
    return true;
}

void AppDelegate::applicationWillTerminate() {
    if (hooks_.prepareForQuit) hooks_.prepareForQuit();
}

}  // namespace rivurazi
