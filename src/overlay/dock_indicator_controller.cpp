/*
 * Turns the Dock's layout into dots and hands them to a window that it shows or hides as a whole.
 * Each refresh runs through apply, which checks the settings, the trust flag, the layout and the
 * screens, then either hides the overlay or places the dots. The fingerprint of the last drawn
 * layout lets a keep-alive tick skip the drawing; hiding, a settings change and a Dock
 * invalidation drop it. Drawing and hiding both end in syncAppleIndicators, which reads the
 * window's presented flag and so has to run after that flag is set.
 */
#include "overlay/dock_indicator_controller.h"

#include <charconv>
#include <cstdint>

#include "apple_indicators/dock_apple_indicator_controller.h"
#include "dock/dock_layout.h"
#include "dock/dock_layout_service.h"
#include "dock/dock_update_coordinator.h"
#include "settings/app_settings.h"

namespace rivurazi {

namespace {

// Each %.*f takes two arguments, the precision and then the value: layoutDot passes 2 before the
// distance and 1 before each coordinate. Its argument order has to follow this text.
constexpr const char* kDotLine =
    "layout bundle=%{public}s distance=%.*f orient=%{public}s icon=%{public}s plate=%{public}s "
    "ideal=(%.*f,%.*f) center=(%.*f,%.*f) clamped=%{bool,public}d";

// Locale-independent "%.1f": the desktop toolkit may switch the C locale to the user's.
std::string oneDecimal(double v) {
    // The largest double has 309 digits before the point; with a sign, the point and one decimal
    // that makes 312 characters, so 400 are enough.
    char buf[400];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 1);
    if (ec != std::errc()) return "nan";
    return std::string(buf, end);
}

std::string rectText(const Rect& r) {
    return "(" + oneDecimal(r.minX()) + "," + oneDecimal(r.minY()) + "," + oneDecimal(r.width) + "x" +
           oneDecimal(r.height) + ")";
}

Rect movedBy(const Rect& r, double dx, double dy) {
    return {r.x + dx, r.y + dy, r.width, r.height};
}

}  // namespace

std::shared_ptr<DockIndicatorController> DockIndicatorController::make(Platform& platform,
                                                                       OverlayServices services,
                                                                       const DockLoggers& loggers) {
    // The constructor is private, so make_shared could not call it. A shared pointer has to own
    // the object because start and apply use shared_from_this.
    return std::shared_ptr<DockIndicatorController>(
        new DockIndicatorController(platform, std::move(services), loggers));
}

DockIndicatorController::DockIndicatorController(Platform& platform, OverlayServices services,
                                                 const DockLoggers& loggers)
    : platform_(platform),
      services_(std::move(services)),
      log_(loggers.indicators()),
      dotsLog_(loggers.dots()),
      window_(platform.windowServer()),
      isTrusted_(platform.accessibility().isProcessTrusted()) {}

void DockIndicatorController::start() {
    if (wiring_.isConnected()) return;
    log_.log("indicator controller start");
    auto self = shared_from_this();
    // Connected before the coordinator starts, so that a refresh requested during its start
    // already finds the handler.
    wiring_.connect(platform_, services_,
                    {weakly(self, &DockIndicatorController::apply),
                     weakly(self, &DockIndicatorController::settingsChanged),
                     weakly(self, &DockIndicatorController::dockInvalidated)});
    if (auto coordinator = OverlayServices::resolve(services_.coordinator)) coordinator->start();
    apply(DockRefreshTrigger::startup);
}

void DockIndicatorController::apply(DockRefreshTrigger trigger) {
    // Read again on every pass, since the user can grant or withdraw access while the program
    // runs. This replaces a value set through setIsTrusted.
    isTrusted_ = platform_.accessibility().isProcessTrusted();
    platform_.standardDefaults().synchronize();
    auto settings = OverlayServices::resolve(services_.settings);
    auto service = OverlayServices::resolve(services_.layoutService);
    if (!settings || !service) return hideOverlay();
    const double distance = settings->indicatorDistanceToIcon();

    if (!settings->indicatorsEnabled()) return hideLogging("layout hidden indicators off");
    if (!isTrusted_) return hideLogging("layout hidden no AX trust");
    auto& geometry = service->geometry();
    auto layout = geometry.readLayout();
    if (!layout) {
        // Logged only on the change from visible to hidden, so a Dock that stays unreadable does
        // not repeat the line on each refresh.
        if (lastWasVisible_) log_.log("layout hidden dock unreadable trigger=%{public}s", caseName(trigger));
        return hideOverlay();
    }
    if (platform_.screens().screens().empty()) return hideOverlay();

    auto fingerprint = service->makeFingerprint(*layout, *settings);
    // Only a keep-alive tick can be skipped; the other triggers redraw even when the fingerprint
    // is the same.
    if (trigger == DockRefreshTrigger::keepAlive && fingerprint == lastAppliedFingerprint_) {
        // Nothing moved, but a window that is no longer presented is drawn again.
        if (window_.overlayIsPresented()) return syncAppleIndicators();
        lastAppliedFingerprint_.reset();
    }

    auto plate = geometry.toWindowSpace(layout->plate);
    if (!plate) return hideOverlay();  // the screens went away since the check
    // A negative inset grows the frame: a 600x60 plate at (100,5) gives a 620x80 window at
    // (90,-5).
    const Rect frame = plate->insetBy(-kWindowOutset, -kWindowOutset);
    auto dots = placeDots(*layout, geometry, *settings, *plate, distance);

    // Remembered only after the plate was converted, so a pass that gave up earlier is not taken
    // for a drawn one.
    lastAppliedFingerprint_ = std::move(fingerprint);
    lastWasVisible_ = true;
    log_.log("layout applied trigger=%{public}s distance=%.*f dots=%{public}ld orient=%{public}s",
             caseName(trigger), 2, distance, static_cast<std::int64_t>(dots.size()),
             caseName(layout->orientation));
    window_.apply(dots, frame);

    syncAppleIndicators();
    // Once more on the next turn, when the window is surely on screen.
    if (window_.overlayIsPresented())
        platform_.mainLoop().post(weakly(shared_from_this(), &DockIndicatorController::syncAppleIndicators));
}

std::vector<IndicatorDot> DockIndicatorController::placeDots(const DockLayout& layout, DockGeometry& geometry,
                                                             AppSettings& settings, const Rect& plateFrame,
                                                             double distance) const {
    const IndicatorShape shape = settings.indicatorShape();
    const double size = settings.indicatorSize();
    const bool glow = settings.indicatorGlow();
    // Window-local: the window's origin lies the outset below and left of the plate's.
    const double dx = kWindowOutset - plateFrame.minX(), dy = kWindowOutset - plateFrame.minY();
    // For a plate at (100,5), dx is -90 and dy is 5, which puts the plate at (10,10) in the
    // window. The item and icon frames move by the same amounts.
    const Rect plate = movedBy(plateFrame, dx, dy);

    std::vector<IndicatorDot> dots;
    for (const auto& item : layout.items) {
        if (!item.isRunning) continue;
        // Both frames matter: a bar takes its length from the item frame, while the icon frame
        // decides where the dot is centred.
        auto itemFrame = geometry.toWindowSpace(item.frame);
        auto iconFrame = geometry.toWindowSpace(item.iconFrame);
        // An item whose frames cannot be converted gets no dot; the others keep theirs.
        if (!itemFrame || !iconFrame) continue;
        DotRequest request{layout.orientation,
                           shape,
                           item.bundleIdentifier,
                           movedBy(*itemFrame, dx, dy),
                           movedBy(*iconFrame, dx, dy),
                           plate,
                           size,
                           distance};
        IndicatorDot dot = layoutDot(request, dotsLog_);
        dot.color = settings.indicatorColorFor(item.bundleIdentifier);
        dot.glow = glow;
        dots.push_back(dot);
    }
    return dots;
}

IndicatorDot DockIndicatorController::layoutDot(const DotRequest& r, const Logger& dotsLog) {
    // A circle of size 4 on a bottom Dock, with the plate's lower edge at y 0 and the icon's at 6,
    // must stay between 2 and 4. A distance of 3 asks for 5.28, so the centre is held at 4 and the
    // line reports both values.
    const DotPlacement placed = placeDot(r);
    const Point& c = placed.dot.center;
    dotsLog.debug(kDotLine, r.bundleIdentifier.value_or("?"), 2, r.distance, caseName(r.orientation),
                  rectText(r.iconFrame), rectText(r.plateFrame), 1, placed.ideal.x, 1, placed.ideal.y, 1, c.x,
                  1, c.y, placed.clamped);
    return placed.dot;
}

void DockIndicatorController::hideLogging(std::string_view line) {
    // Has to come before hideOverlay, which clears the flag tested here.
    if (lastWasVisible_) log_.log(line);
    hideOverlay();
}

void DockIndicatorController::hideOverlay() {
    lastWasVisible_ = false;
    lastAppliedFingerprint_.reset();
    // Cleared before the sync below, which would otherwise still count the dots as drawn.
    window_.setOverlayIsPresented(false);
    if (window_.isVisible()) window_.orderOut();
    syncAppleIndicators();
}

void DockIndicatorController::syncAppleIndicators() {
    auto apple = OverlayServices::resolve(services_.appleIndicators);
    auto settings = OverlayServices::resolve(services_.settings);
    if (!apple || !settings) return;
    const bool hidePreference = settings->hideAppleIndicators();
    // The presented flag alone is not enough: trust, the setting or the quitting state may have
    // changed since the last apply, as when the posted second sync runs.
    const bool drawn =
        isTrusted_ && !apple->isQuitting() && settings->indicatorsEnabled() && window_.overlayIsPresented();
    apple->update(hidePreference, drawn);
}

void DockIndicatorController::settingsChanged() {
    // Dropped here too, so that the next keep-alive tick redraws even if there is no coordinator
    // to ask. With one, the request goes through it rather than straight to apply.
    lastAppliedFingerprint_.reset();
    if (auto coordinator = OverlayServices::resolve(services_.coordinator))
        coordinator->requestRefresh(DockRefreshTrigger::settingsChange);
}

void DockIndicatorController::dockInvalidated() {
    if (auto service = OverlayServices::resolve(services_.layoutService)) {
        // The caches go first, because the apply below reads the layout through this same
        // geometry.
        service->geometry().clearCache();
        service->clearLastKeepAliveFingerprint();
    }
    lastAppliedFingerprint_.reset();
    apply(DockRefreshTrigger::dockInvalidate);
}

}  // namespace rivurazi
