#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "dock/accessibility_reader.h"
#include "dock/dock_refresh_trigger.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "platform/signal.h"

namespace rivurazi {

class DockLayoutService;

// Turns every sign of a Dock or settings change into refresh requests for the registered
// handlers: an accessibility observer on the Dock's list, workspace notifications, a keep-alive
// poll, a one-second burst after each request and a recovery poll after the Dock restarted.
class DockUpdateCoordinator : public std::enable_shared_from_this<DockUpdateCoordinator> {
  public:
    using Handler = std::function<void(DockRefreshTrigger)>;
    using LayoutServiceProvider = std::function<std::shared_ptr<DockLayoutService>()>;

    static constexpr Duration burstInterval{1.0 / 60.0};
    static constexpr Duration burstDuration{1.0};
    static constexpr Duration recoveryInterval{0.25};
    static constexpr Duration recoveryDuration{10.0};
    static constexpr Duration keepAliveInterval{1.0};

    static std::shared_ptr<DockUpdateCoordinator> make(Platform& platform, Logger log,
                                                       LayoutServiceProvider layoutService);

    // Every request and burst tick reaches the handler until the returned handle is dropped.
    // Handlers hold their owners weakly.
    [[nodiscard]] Subscription addHandler(Handler handler);

    // Runs once: workspace observers, keep-alive timer, observer, a first `startup` refresh.
    void start();
    void requestRefresh(DockRefreshTrigger trigger);
    // The Dock process went away or came back.
    void dockProcessChanged(DockRefreshTrigger trigger);

  private:
    DockUpdateCoordinator(Platform& platform, Logger log, LayoutServiceProvider layoutService);

    void dispatch(DockRefreshTrigger trigger);
    // One read of the Dock for everything this refresh does; nothing when there is no service.
    Subscription beginRefresh();
    void burstTick();
    void installWorkspaceObservers();
    void workspaceNotification(const Notification& notification);
    void startKeepAliveTimer();
    void keepAliveTick();
    void checkDockPID();
    void beginRecovery();
    void recoveryTick();
    void endRecovery();
    bool dockListHasItems();
    void attachObserver(DockRefreshTrigger trigger);
    void postInvalidation();
    std::optional<ProcessId> runningDockPID() const;
    TimePoint now() const { return platform_.clock().now(); }

    Platform& platform_;
    Logger log_;
    LayoutServiceProvider layoutService_;
    AccessibilityReader reader_;

    // A handler added or removed while requests are dispatched takes effect safely.
    Signal<DockRefreshTrigger> handlers_;
    Subscription burstTimer_;
    std::optional<TimePoint> burstUntil_;
    std::shared_ptr<AccessibilityObserver> observer_;
    std::optional<ProcessId> observedDockPID_;
    std::vector<Subscription> workspaceObservers_;
    Subscription recoveryTimer_;
    std::optional<TimePoint> recoveryUntil_;
    Subscription keepAliveTimer_;
    std::optional<ProcessId> lastKnownDockPID_;
    bool isRunning_ = false;
};

}  // namespace rivurazi
