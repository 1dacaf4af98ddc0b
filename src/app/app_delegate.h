#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/signal.h"
#include "platform/status_item.h"

namespace rivurazi {

class AppServices;

// The launch steps whose owners live elsewhere. An empty hook means that piece is not part of
// this build yet and the step does nothing; the order of the steps is fixed here.
struct LaunchHooks {
    std::function<void()> openTooltipDebugWindow;          // step 2, scheduled on the main queue
    std::function<void()> makeUpdater;                     // step 3
    std::function<void()> reRegisterLoginItemAfterRename;  // step 4a
    std::function<void()> registerDefaultLoginItem;        // step 4b
    std::function<void(StatusItem&)> buildMenu;            // step 8
    std::function<void()> askForTrustIfMissing;            // step 9
    std::function<void()> startControllers;                // step 10
    std::function<void()> prepareForQuit;                  // applicationWillTerminate
    std::function<void()> openSettings;                    // reopen
};

inline constexpr const char* kTooltipDebugArgument = "-VynTooltipDebugShowAll";
inline constexpr const char* kStatusItemSymbol = "dock.rectangle";
inline constexpr const char* kStatusItemDescription = "Rivurazi";

// The application delegate: the launch sequence, reopen and quit.
class AppDelegate : public std::enable_shared_from_this<AppDelegate> {
  public:
    AppDelegate(AppServices& services, LaunchHooks hooks);

    void applicationDidFinishLaunching();
    bool applicationShouldHandleReopen(bool hasVisibleWindows);
    void applicationWillTerminate();

    const std::shared_ptr<StatusItem>& statusItem() const { return statusItem_; }
    // The names of the launch steps as they ran, for tests of the order.
    const std::vector<std::string>& launchTrace() const { return trace_; }

  private:
    void step(const char* name, const std::function<void()>& hook);

    AppServices& services_;
    LaunchHooks hooks_;
    std::shared_ptr<StatusItem> statusItem_;
    Subscription settingsObserver_;
    std::vector<std::string> trace_;
};

}  // namespace rivurazi
