/*
 * Turns setting changes, Dock launches and quitting into steps on one serial queue, which alone
 * touches the fields that decide what happens. Each step compares the wanted value with the last
 * one written; on a difference applyRoutine writes it, restarts the Dock and reads the value back.
 * Delayed steps share one slot, debounceWorkItem_. Queued tasks hold weak references, so they do
 * nothing once the controller is gone; prepareForQuit instead waits on the queue.
 */
#include "apple_indicators/dock_apple_indicator_controller.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace rivurazi {

std::optional<bool> readShowProcessIndicators(const std::optional<Value>& stored) {
    if (!stored) return std::nullopt;
    if (auto b = stored->asBool()) return *b;
    if (auto n = stored->asNumber()) return *n != 0;
    if (auto s = stored->asString()) {
        std::string lower = *s;
        // std::tolower is undefined for negative arguments, which a plain char above 127 can be,
        // hence the unsigned char parameter.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (lower == "1" || lower == "true" || lower == "yes") return true;
        if (lower == "0" || lower == "false" || lower == "no") return false;
    }
    return std::nullopt;
}

DockAppleIndicatorController::DockAppleIndicatorController(
    std::shared_ptr<SerialQueue> queue, std::shared_ptr<DockAppleProcessIndicatorDriving> driver,
    MainLoop& mainLoop, Clock& clock, DockProcessChanged dockProcessChanged, Config config)
    : queue_(std::move(queue)),
      driver_(std::move(driver)),
      mainLoop_(mainLoop),
      clock_(clock),
      dockProcessChanged_(std::move(dockProcessChanged)),
      config_(config) {
    // At least one attempt is made even when the configuration says zero or less; otherwise
    // applyRoutine would skip its loop and quitting would restore nothing.
    config_.maxApplyAttempts = std::max(1, config_.maxApplyAttempts);
}

void DockAppleIndicatorController::start(const DockLaunchObserverInstaller& observeLaunches) {
    if (workspaceObserver_.active() || !observeLaunches) return;
    // weak_from_this() is empty unless a shared_ptr already owns the controller; launches reported
    // through such a pointer would be dropped.
    std::weak_ptr<DockAppleIndicatorController> weak = weak_from_this();
    workspaceObserver_ = observeLaunches([weak] {
        if (auto self = weak.lock()) self->dockLaunched();
    });
}

void DockAppleIndicatorController::dockLaunched() {
    std::weak_ptr<DockAppleIndicatorController> weak = weak_from_this();
    queue_->async([weak] {
        if (auto self = weak.lock()) self->dockLaunchedStep();
    });
}

bool DockAppleIndicatorController::desiredValue() const {
    return !(customIndicatorsDrawn_ && hideApplePreference_ && !isQuitting_.load());
}

void DockAppleIndicatorController::update(bool hidePreference, bool customIndicatorsDrawn) {
    std::weak_ptr<DockAppleIndicatorController> weak = weak_from_this();
    queue_->async([weak, hidePreference, customIndicatorsDrawn] {
        auto self = weak.lock();
        if (!self) return;
        self->hideApplePreference_ = hidePreference;
        self->customIndicatorsDrawn_ = customIndicatorsDrawn;
        // Each call starts the delay anew: with the default 0.3 s, updates at 0 s and 0.2 s lead
        // to one step at about 0.5 s, using the values of the second.
        self->scheduleStep(self->config_.debounceInterval);
    });
}

// A restart, ours or the user's, hides the dots until the new Dock's list can be read, which
// takes longer than the debounce. Bringing the Dock's indicators back for that alone would
// restart the Dock again, and again after that: such a step waits while the Dock is away, and is
// looked at once more when the Dock has settled.
bool DockAppleIndicatorController::deferWhileDockSettles() {
    if (isQuitting_.load()) return false;
    // An unset last value does not equal false, so nothing is held back before the first write.
    bool onlyBecauseDotsAreGone =
        hideApplePreference_ && !customIndicatorsDrawn_ && lastWrittenShowProcessIndicators_ == false;
    if (!onlyBecauseDotsAreGone) return false;
    auto now = clock_.now();
    auto pid = driver_->dockProcessIdentifier();
    if (!pid) {
        scheduleStep(config_.dockAwayPollInterval);
        return true;
    }
    // Has to come before the check below, so that a Dock first seen in this very step starts its
    // settling time instead of passing at once.
    noteDockProcess(*pid, now);
    // With the default 3 s, a Dock first seen at 10 s settles until 13 s: a step at 11 s is put
    // off by 2 s and the one at 13 s goes through, unless the dots are back and nothing needs
    // changing.
    if (!settleUntil_ || now >= *settleUntil_) return false;
    scheduleStep(*settleUntil_ - now);
    return true;
}

// A Dock process not seen before has just come back: it settles from now.
void DockAppleIndicatorController::noteDockProcess(std::int32_t pid, TimePoint now) {
    if (pid == knownDockPID_) return;
    knownDockPID_ = pid;
    auto until = now + config_.restartSettleInterval;
    // The end of settling only moves later, never earlier.
    if (!settleUntil_ || *settleUntil_ < until) settleUntil_ = until;
}

void DockAppleIndicatorController::scheduleStep(Duration delay) {
    std::weak_ptr<DockAppleIndicatorController> weak = weak_from_this();
    debounceWorkItem_ = queue_->asyncAfter(delay, [weak] {
        if (auto s = weak.lock()) s->debouncedStep();
    });
}

void DockAppleIndicatorController::debouncedStep() {
    if (deferWhileDockSettles()) return;
    bool desired = desiredValue();
    // Compares with the last write, not with the Dock's stored value. Before the first write the
    // two always differ, so the first step that gets here writes and restarts the Dock even if the
    // value was already right.
    if (lastWrittenShowProcessIndicators_ != desired) applyRoutine(desired);
}

void DockAppleIndicatorController::dockLaunchedStep() {
    bool first = !handledFirstDockRelaunchAfterLaunch_;
    handledFirstDockRelaunchAfterLaunch_ = true;
    if (deferWhileDockSettles()) return;
    bool desired = desiredValue();
    // The first launch runs the routine even without a difference, which checks the stored value.
    // Later launches need a difference, so the launch caused by our own restart does not lead to
    // another restart.
    if (first || lastWrittenShowProcessIndicators_ != desired) applyRoutine(desired);
}

void DockAppleIndicatorController::prepareForQuit() {
    // Set before the hop, so steps already queued ahead of it want true and no longer wait for the
    // Dock to settle.
    isQuitting_.store(true);
    // The pending step is cancelled inside the hop, so only the queue ever touches it.
    queue_->sync([this] {
        debounceWorkItem_.reset();
        customIndicatorsDrawn_ = false;
        applyRoutine(true);
    });
}

// Blocks the queue while it works: with the defaults, three attempts can each wait up to 10 s for
// the Dock. If no attempt succeeds it returns without notifying.
void DockAppleIndicatorController::applyRoutine(bool value) {
    for (int attempt = 1; attempt <= config_.maxApplyAttempts; ++attempt) {
        bool needsWrite = lastWrittenShowProcessIndicators_ != value;
        if (needsWrite) {
            // A failed write uses up an attempt but leaves the Dock running and the last value
            // unchanged, so the next attempt writes again.
            if (!driver_->writeShowProcessIndicators(value)) continue;
            lastWrittenShowProcessIndicators_ = value;
        }
        auto current = driver_->currentShowProcessIndicators();
        // After a successful write, later attempts only restart the Dock if the stored value
        // differs; an absent or unreadable value counts as different.
        if (needsWrite || current != value) {
            // Read before the restart, because the wait recognises the new Dock by its differing
            // identifier.
            auto previous = driver_->dockProcessIdentifier();
            driver_->restartDock();
            driver_->waitForDockRelaunch(previous, config_.dockRelaunchTimeout);
            settleUntil_ = clock_.now() + config_.restartSettleInterval;
            // Noting the new process here keeps noteDockProcess from taking our own restart for
            // another one.
            knownDockPID_ = driver_->dockProcessIdentifier();
        }
        if (driver_->currentShowProcessIndicators() == value) {
            // The callback is copied so that the posted task does not need the controller to be
            // alive.
            auto notify = dockProcessChanged_;
            mainLoop_.post([notify] {
                if (notify) notify(DockRefreshTrigger::workspace);
            });
            return;
        }
    }
}

}  // namespace rivurazi
