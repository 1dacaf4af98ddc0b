/*
 * Turns workspace notifications, accessibility events from the Dock's list and a periodic check
 * into calls to the connected handlers. Requests pass through requestRefresh(), which dispatches
 * the first at once and leaves those that follow to a repeating burst timer. When the Dock process
 * starts, ends or changes, cached elements are invalidated and a recovery timer attaches a new
 * observer on each tick until the list has application tiles or the time runs out. Callbacks hold
 * weak pointers to the coordinator, so a shared_ptr must own it, as make() ensures.
 */
#include "dock/dock_update_coordinator.h"

#include <array>
#include <string>

#include "dock/dock_layout_service.h"
#include "dock/dock_notifications.h"
#include "platform/accessibility_names.h"

namespace rivurazi {

namespace {

constexpr std::array<const char*, 4> kWorkspaceNotifications = {
    workspace::kDidLaunchApplication,
    workspace::kDidTerminateApplication,
    workspace::kActiveSpaceDidChange,
    workspace::kDidChangeScreenParameters,
};

constexpr std::array<const char*, 7> kListNotifications = {
    ax::kMoved,         ax::kResized,
    ax::kCreated,       ax::kElementDestroyed,
    ax::kLayoutChanged, ax::kSelectedChildrenChanged,
    ax::kValueChanged,
};

// Null when the notification carries no application or a value of another type; the pointer form
// of any_cast returns null where the reference form would throw.
RunningApplicationRef applicationOf(const Notification& n) {
    auto it = n.userInfo.find(workspace::kApplicationKey);
    if (it == n.userInfo.end()) return nullptr;
    if (auto app = std::any_cast<RunningApplicationRef>(&it->second)) return *app;
    return nullptr;
}

}  // namespace

std::shared_ptr<DockUpdateCoordinator> DockUpdateCoordinator::make(Platform& platform, Logger log,
                                                                   LayoutServiceProvider layoutService) {
    return std::shared_ptr<DockUpdateCoordinator>(
        new DockUpdateCoordinator(platform, std::move(log), std::move(layoutService)));
}

DockUpdateCoordinator::DockUpdateCoordinator(Platform& platform, Logger log,
                                             LayoutServiceProvider layoutService)
    : platform_(platform),
      log_(std::move(log)),
      layoutService_(std::move(layoutService)),
      reader_(platform.accessibility()) {}

Subscription DockUpdateCoordinator::addHandler(Handler handler) {
    return handlers_.connect(std::move(handler));
}

// A second call does nothing. The startup request also begins a burst, so the handlers keep being
// called for a while after the first dispatch.
void DockUpdateCoordinator::start() {
    if (isRunning_) return;
    isRunning_ = true;
    log_.log("coordinator start");
    installWorkspaceObservers();
    startKeepAliveTimer();
    attachObserver(DockRefreshTrigger::startup);
    requestRefresh(DockRefreshTrigger::startup);
}

void DockUpdateCoordinator::requestRefresh(DockRefreshTrigger trigger) {
    // Keep-alive requests can come on every tick while the Dock cannot be read, so they stay out
    // of the log.
    if (trigger != DockRefreshTrigger::keepAlive)
        log_.log("refresh requested trigger=%{public}s", caseName(trigger));
    auto t = now();
    // Taken before the timer may be started below; taken afterwards, it would be true for the
    // first request too, which would then not dispatch at once.
    const bool bursting = burstTimer_.active();
    if (burstUntil_ && *burstUntil_ > t) {
        burstUntil_ = t + burstDuration;
    } else {
        burstUntil_ = t + burstDuration;
        // The timer can still be active after the deadline, when the tick that would end the burst
        // has not run yet. The new deadline then simply carries that burst on.
        if (!burstTimer_.active()) {
            std::weak_ptr<DockUpdateCoordinator> weak = weak_from_this();
            burstTimer_ = platform_.mainLoop().startRepeatingTimer(burstInterval, [weak] {
                if (auto self = weak.lock()) self->burstTick();
            });
        }
    }
    // While a burst runs, its next tick reads the Dock within a frame anyway: the request shares
    // that read instead of dispatching one of its own, so a drag at any rate dispatches once a
    // frame. The first request of a burst dispatches at once and starts the ticks.
    if (bursting) return;
    dispatch(trigger);
}

// Without a service the handle is empty and the handlers still run, but no read is shared.
Subscription DockUpdateCoordinator::beginRefresh() {
    auto service = layoutService_ ? layoutService_() : nullptr;
    return service ? service->beginRefresh() : Subscription();
}

void DockUpdateCoordinator::dispatch(DockRefreshTrigger trigger) {
    // Held until emit() returns, so the handlers called there share one read of the Dock.
    auto refresh = beginRefresh();
    handlers_.emit(trigger);
}

void DockUpdateCoordinator::burstTick() {
    // The deadline is tested before dispatching, so the tick that ends a burst calls no handler.
    if (burstUntil_ && now() >= *burstUntil_) {
        burstTimer_.reset();
        burstUntil_.reset();
        return;
    }
    // Goes straight to dispatch(): requestRefresh() would move the deadline at each tick and the
    // burst would never end.
    dispatch(DockRefreshTrigger::burstTimer);
}

void DockUpdateCoordinator::installWorkspaceObservers() {
    if (!workspaceObservers_.empty()) return;
    std::weak_ptr<DockUpdateCoordinator> weak = weak_from_this();
    for (auto name : kWorkspaceNotifications) {
        workspaceObservers_.push_back(
            platform_.workspace().notificationCenter().addObserver(name, [weak](const Notification& n) {
                if (auto self = weak.lock()) self->workspaceNotification(n);
            }));
    }
}

void DockUpdateCoordinator::workspaceNotification(const Notification& n) {
    auto app = applicationOf(n);
    auto id = app ? app->bundleIdentifier() : std::nullopt;
    // Notifications without an application, such as a change of space, and those about other
    // applications need just a refresh. Only the Dock's own launch or end starts a recovery.
    if (!id || *id != kDockBundleIdentifier) {
        requestRefresh(DockRefreshTrigger::workspace);
        return;
    }
    if (n.name == workspace::kDidLaunchApplication) {
        log_.log("NSWorkspace dock launched pid=%{public}d", app->processIdentifier());
        dockProcessChanged(DockRefreshTrigger::workspace);
    } else if (n.name == workspace::kDidTerminateApplication) {
        log_.log("NSWorkspace dock terminated pid=%{public}d", app->processIdentifier());
        postInvalidation();
        beginRecovery();
    }
}

void DockUpdateCoordinator::dockProcessChanged(DockRefreshTrigger trigger) {
    log_.log("dock process change trigger=%{public}s", caseName(trigger));
    postInvalidation();
    beginRecovery();
}

// The layout service answers this by clearing its cached Dock element and its last fingerprint.
void DockUpdateCoordinator::postInvalidation() {
    platform_.notificationCenter().post(Notification{kDockAccessibilityNeedsRefresh, {}, {}});
}

void DockUpdateCoordinator::beginRecovery() {
    // A recovery already under way just gets a later deadline, so two reports of the same Dock
    // restart do not start two timers.
    if (recoveryTimer_.active()) {
        recoveryUntil_ = now() + recoveryDuration;
        log_.log("recovery poll extended");
        return;
    }
    log_.log("recovery poll begin");
    recoveryUntil_ = now() + recoveryDuration;
    std::weak_ptr<DockUpdateCoordinator> weak = weak_from_this();
    recoveryTimer_ = platform_.mainLoop().startRepeatingTimer(recoveryInterval, [weak] {
        if (auto self = weak.lock()) self->recoveryTick();
    });
    // The first attempt runs now, not one interval later. The timer has to be stored before this
    // call, because a successful tick ends the recovery by resetting recoveryTimer_.
    recoveryTick();
}

void DockUpdateCoordinator::recoveryTick() {
    // Invalidation comes first, so that the refresh requested below does not read through an
    // element of the old Dock process.
    postInvalidation();
    attachObserver(DockRefreshTrigger::recoveryTimer);
    requestRefresh(DockRefreshTrigger::recoveryTimer);
    // Success is tested before the deadline, so a Dock that comes back on the last tick still
    // counts as recovered.
    if (dockListHasItems()) {
        log_.log("recovery poll success — dock list has items");
        endRecovery();
    } else if (recoveryUntil_ && now() >= *recoveryUntil_) {
        log_.log("recovery poll timeout");
        recoveryTimer_.reset();
        recoveryUntil_.reset();
    }
}

void DockUpdateCoordinator::endRecovery() {
    recoveryTimer_.reset();
    recoveryUntil_.reset();
    // Moves the burst deadline again, so ticks go on for a full burstDuration after the tiles were
    // found.
    requestRefresh(DockRefreshTrigger::recoveryTimer);
}

std::optional<ProcessId> DockUpdateCoordinator::runningDockPID() const {
    auto docks = platform_.workspace().runningApplications(kDockBundleIdentifier);
    if (docks.empty()) return std::nullopt;
    return docks.front()->processIdentifier();
}

// Asks for at least one application tile, not just for a list: a list that is empty or holds only
// other kinds of item counts as not ready, and recovery goes on. Any failure along the way also
// gives false.
bool DockUpdateCoordinator::dockListHasItems() {
    auto& ax = platform_.accessibility();
    if (!ax.isProcessTrusted()) return false;
    auto pid = runningDockPID();
    if (!pid) return false;
    auto list = reader_.firstChildWithRole(ax.applicationElement(*pid), ax::kListRole);
    if (!list) return false;
    auto read = ax.copyAttributeValue(*list, ax::kChildren);
    if (!read.succeeded() || !read.value || !read.value->elements()) return false;
    for (auto& child : *read.value->elements())
        if (reader_.text(child, ax::kSubrole) == ax::kApplicationDockItem) return true;
    return false;
}

void DockUpdateCoordinator::attachObserver(DockRefreshTrigger trigger) {
    // The old observer goes before any check, so every early return below leaves no observer and
    // no observed process.
    if (observer_) observer_->detachFromMainLoop();
    observer_.reset();
    observedDockPID_.reset();

    auto& ax = platform_.accessibility();
    if (!ax.isProcessTrusted()) {
        log_.log("AX observer skip — not trusted trigger=%{public}s", caseName(trigger));
        return;
    }
    auto pid = runningDockPID();
    if (!pid) {
        log_.log("AX observer skip — dock not running trigger=%{public}s", caseName(trigger));
        return;
    }
    std::weak_ptr<DockUpdateCoordinator> weak = weak_from_this();
    auto& mainLoop = platform_.mainLoop();
    auto created = ax.createObserver(*pid, [weak, &mainLoop](const AccessibilityElement&, const std::string&,
                                                             const std::weak_ptr<void>& context) {
        if (context.expired()) return;
        // The refresh is posted to the main loop and not run inside the observer's callback. The
        // loop is captured by reference, so it must outlive the observer.
        mainLoop.post([weak] {
            if (auto self = weak.lock()) self->requestRefresh(DockRefreshTrigger::axObserver);
        });
    });
    if (created.error != AccessibilityError::success || !created.observer) {
        log_.log("AX observer create failed pid=%{public}d", *pid);
        return;
    }
    auto list = reader_.firstChildWithRole(ax.applicationElement(*pid), ax::kListRole);
    // Returning here drops the new observer unattached; during a recovery the next tick tries
    // again.
    if (!list) {
        log_.log("AX observer skip — dock list nil pid=%{public}d", *pid);
        return;
    }
    observer_ = std::move(created.observer);
    observedDockPID_ = pid;
    std::weak_ptr<void> context = weak_from_this();
    // Results are ignored on purpose: a notification that cannot be added does not keep the others
    // from being added.
    for (auto name : kListNotifications) (void)observer_->addNotification(*list, name, context);
    observer_->attachToMainLoop();
    log_.log("AX observer attached pid=%{public}d", *pid);
}

void DockUpdateCoordinator::startKeepAliveTimer() {
    if (keepAliveTimer_.active()) return;
    std::weak_ptr<DockUpdateCoordinator> weak = weak_from_this();
    keepAliveTimer_ = platform_.mainLoop().startRepeatingTimer(keepAliveInterval, [weak] {
        if (auto self = weak.lock()) self->keepAliveTick();
    });
}

void DockUpdateCoordinator::keepAliveTick() {
    // Comes before the check, so a changed Dock process has its cached elements dropped before the
    // layout is read. It also runs when there is no service.
    checkDockPID();
    auto service = layoutService_ ? layoutService_() : nullptr;
    if (!service) return;
    // The check and the refresh it may ask for share one read of the Dock.
    auto refresh = service->beginRefresh();
    if (service->keepAliveCheck()) requestRefresh(DockRefreshTrigger::keepAlive);
}

void DockUpdateCoordinator::checkDockPID() {
    auto pid = runningDockPID();
    // With no process on record the current one is just noted, without a recovery. From 500 to
    // 812, or from 500 to none, is a change and starts one; after the latter the record is empty,
    // and the next process seen is again just noted.
    if (!lastKnownDockPID_) {
        lastKnownDockPID_ = pid;
        return;
    }
    if (pid && *pid == *lastKnownDockPID_) return;
    log_.log("dock PID %d -> %{public}d", *lastKnownDockPID_, pid.value_or(0));
    if (pid) {
        dockProcessChanged(DockRefreshTrigger::dockPIDChange);
    } else {
        postInvalidation();
        beginRecovery();
    }
    lastKnownDockPID_ = pid;
}

}  // namespace rivurazi
