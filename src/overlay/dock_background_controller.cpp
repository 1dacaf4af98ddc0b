/*
 * Decides on each refresh whether the plate is shown, where and in which style. Refreshes,
 * settings changes and Dock invalidations arrive through the wiring, and a pass through apply ends
 * in show or hide. The fingerprint and frame of the last drawing let keep-alive refreshes skip
 * work; hiding, a settings change or an invalidation forgets both, so the next pass that can show
 * the plate draws it in full.
 */
#include "overlay/dock_background_controller.h"

#include <vector>

#include "dock/dock_layout.h"
#include "dock/dock_layout_service.h"
#include "dock/dock_update_coordinator.h"
#include "settings/app_settings.h"
#include "settings/dock_style.h"

namespace rivurazi {

namespace {

std::vector<Rect> screenFrames(const ScreenList& screens) {
    std::vector<Rect> frames;
    for (const auto& screen : screens.screens()) frames.push_back(screen.frame);
    return frames;
}

}  // namespace

std::shared_ptr<DockBackgroundController> DockBackgroundController::make(Platform& platform,
                                                                         OverlayServices services,
                                                                         const DockLoggers& loggers) {
    // The constructor is private, so make_shared cannot reach it.
    return std::shared_ptr<DockBackgroundController>(
        new DockBackgroundController(platform, std::move(services), loggers));
}

// The window gets a callback rather than a list, so each side test sees the screens of that
// moment. The platform is held by reference and must outlive the controller.
DockBackgroundController::DockBackgroundController(Platform& platform, OverlayServices services,
                                                   const DockLoggers& loggers)
    : platform_(platform),
      services_(std::move(services)),
      log_(loggers.background()),
      window_(platform.windowServer(), [screens = &platform.screens()] { return screenFrames(*screens); }),
      isTrusted_(platform.accessibility().isProcessTrusted()) {}

void DockBackgroundController::start() {
    if (wiring_.isConnected()) return;
    log_.log("background controller start");
    auto self = shared_from_this();
    // Connected before the coordinator starts, so that its first refresh already finds the
    // handler.
    wiring_.connect(platform_, services_,
                    {weakly(self, &DockBackgroundController::apply),
                     weakly(self, &DockBackgroundController::settingsChanged),
                     weakly(self, &DockBackgroundController::dockInvalidated)});
    if (auto coordinator = OverlayServices::resolve(services_.coordinator)) coordinator->start();
    apply(DockRefreshTrigger::startup);
}

void DockBackgroundController::apply(DockRefreshTrigger trigger) {
    // Read anew on each pass, which replaces whatever setIsTrusted stored before.
    isTrusted_ = platform_.accessibility().isProcessTrusted();
    platform_.standardDefaults().synchronize();
    auto settings = OverlayServices::resolve(services_.settings);
    auto service = OverlayServices::resolve(services_.layoutService);
    // Tested in this order so that nothing reads the Dock while the plate is off.
    if (!settings || !service || !settings->enabled() || !isTrusted_) return hide(trigger);
    auto layout = service->readLayout();
    if (!layout || platform_.screens().screens().empty()) return hide(trigger);
    if (!show(trigger, *layout, *service, *settings)) hide(trigger);
}

bool DockBackgroundController::show(DockRefreshTrigger trigger, const DockLayout& layout,
                                    DockLayoutService& service, AppSettings& settings) {
    auto fingerprint = service.makeFingerprint(layout, settings);
    const bool keepAlive = trigger == DockRefreshTrigger::keepAlive;
    // Other triggers draw even when the fingerprint is equal. After a hide there is none to match,
    // so the next poll can bring the plate back.
    if (keepAlive && fingerprint == lastAppliedFingerprint_) return true;

    auto frame = service.geometry().toWindowSpace(layout.plate);
    if (!frame) return false;  // the screens went away since the check
    // A new running set alone does not move the plate. A new settings key may mean a new style
    // (written from outside and caught only by the keep-alive poll), so that one draws.
    if (keepAlive && lastFrame_ == frame && lastAppliedFingerprint_ &&
        lastAppliedFingerprint_->settingsKey == fingerprint.settingsKey) {
        // Stored although nothing is drawn, so the next poll with the same state returns at the
        // first test.
        lastAppliedFingerprint_ = std::move(fingerprint);
        return true;
    }

    lastAppliedFingerprint_ = std::move(fingerprint);
    lastFrame_ = frame;
    log_.log("layout applied trigger=%{public}s", caseName(trigger));
    // A style open in the editor shows live on the Dock.
    const auto& draft = settings.editingDraft();
    window_.apply(styles::fillOf(draft ? *draft : settings.selectedStyle()), *frame);
    // Ordered in only after the frame and look are set, so the plate does not appear with its old
    // ones.
    if (!window_.isVisible()) window_.orderFrontRegardless();
    return true;
}

void DockBackgroundController::hide(DockRefreshTrigger trigger) {
    // Repeated hides log nothing: a Dock unreadable for ten polls leaves one line, from the pass
    // that took the plate away.
    const bool visible = window_.isVisible();
    if (visible) log_.log("layout hidden trigger=%{public}s", caseName(trigger));
    forgetApplied();
    if (visible) window_.orderOut();
}

void DockBackgroundController::forgetApplied() {
    lastAppliedFingerprint_.reset();
    lastFrame_.reset();
}

void DockBackgroundController::settingsChanged() {
    // Forgotten before the request, so a keep-alive pass that comes first draws too instead of
    // skipping.
    forgetApplied();
    // The coordinator's handler applies, with the burst that follows every request.
    if (auto coordinator = OverlayServices::resolve(services_.coordinator))
        coordinator->requestRefresh(DockRefreshTrigger::settingsChange);
}

void DockBackgroundController::dockInvalidated() {
    if (auto service = OverlayServices::resolve(services_.layoutService)) {
        // Both are cleared before apply, which would otherwise measure the new Dock with what was
        // remembered of the old one. This draws directly and needs no coordinator.
        service->geometry().clearCache();
        service->clearLastKeepAliveFingerprint();
    }
    forgetApplied();
    apply(DockRefreshTrigger::dockInvalidate);
}

}  // namespace rivurazi
