#include "overlay/dock_indicator_controller.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "apple_indicators/dock_apple_indicator_controller.h"
#include "dock/dock_layout.h"
#include "dock/dock_layout_service.h"
#include "dock/dock_update_coordinator.h"
#include "settings/app_settings.h"

namespace rivurazi {

namespace {

constexpr const char* kDotLine =
    "layout bundle=%{public}s distance=%.*f orient=%{public}s icon=%{public}s plate=%{public}s "
    "ideal=(%.*f,%.*f) center=(%.*f,%.*f) clamped=%{bool,public}d";

// The spacing of the Dock's own indicators, and how far along towards the rim they sit.
constexpr double kAppleDistance = 3;
constexpr double kMaximumDistance = 12;
constexpr double kBottomRise = 0.14;
constexpr double kSideShare = 0.2;

// Locale-independent "%.1f": the desktop toolkit may switch the C locale to the user's.
std::string oneDecimal(double v) {
    char buf[400];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 1);
    if (ec != std::errc()) return "nan";
    return std::string(buf, end);
}

std::string rectText(const Rect& r) {
    return "(" + oneDecimal(r.minX()) + "," + oneDecimal(r.minY()) + "," + oneDecimal(r.width) + "x" +
           oneDecimal(r.height) + ")";
}

Size dotSize(IndicatorShape shape, bool bottom, double s, const Rect& item) {
    switch (shape) {
        case IndicatorShape::pill:
            return bottom ? Size{2.2 * s, 0.85 * s} : Size{0.85 * s, 2.2 * s};
        case IndicatorShape::bar: {
            const double thickness = std::max(0.45 * s, 2.0);
            return bottom ? Size{0.55 * item.width, thickness} : Size{thickness, 0.55 * item.height};
        }
        case IndicatorShape::circle:
            break;
    }
    return {s, s};
}

// Positions on the axis across the Dock: the dot on the plate's outer edge, touching the icon,
// and where the Dock's own indicators would be.
struct AcrossAxis {
    double rim;
    double near;
    double p3;
};

AcrossAxis acrossAxis(DockOrientation orientation, double h, const Rect& icon, const Rect& plate) {
    switch (orientation) {
        case DockOrientation::left: {
            const double rim = plate.minX() + h, near = icon.minX() - h;
            return {rim, near, near - kSideShare * std::max(near - rim, 0.0)};
        }
        case DockOrientation::right: {
            const double rim = plate.maxX() - h, near = icon.maxX() + h;
            return {rim, near, rim - kSideShare * std::max(rim - near, 0.0)};
        }
        case DockOrientation::bottom:
            break;
    }
    const double rim = plate.minY() + h, near = icon.minY() - h;
    return {rim, near, rim + kAppleDistance + kBottomRise * std::max(near - rim, 0.0)};
}

// Piecewise linear: icon at 0, the Dock's own spacing at 3, the rim at 12.
double idealPosition(const AcrossAxis& a, double t) {
    if (t <= 0) return a.near;
    if (t <= kAppleDistance) return a.near + (a.p3 - a.near) * t / kAppleDistance;
    if (t <= kMaximumDistance)
        return a.p3 + (a.rim - a.p3) * (t - kAppleDistance) / (kMaximumDistance - kAppleDistance);
    return a.rim;
}

Rect movedBy(const Rect& r, double dx, double dy) {
    return {r.x + dx, r.y + dy, r.width, r.height};
}

}  // namespace

std::shared_ptr<DockIndicatorController> DockIndicatorController::make(Platform& platform,
                                                                       OverlayServices services,
                                                                       const DockLoggers& loggers) {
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
    wiring_.connect(platform_, services_,
                    {weakly(self, &DockIndicatorController::apply),
                     weakly(self, &DockIndicatorController::settingsChanged),
                     weakly(self, &DockIndicatorController::dockInvalidated)});
    if (auto coordinator = OverlayServices::resolve(services_.coordinator)) coordinator->start();
    apply(DockRefreshTrigger::startup);
}

void DockIndicatorController::apply(DockRefreshTrigger trigger) {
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
        if (lastWasVisible_) log_.log("layout hidden dock unreadable trigger=%{public}s", caseName(trigger));
        return hideOverlay();
    }
    if (platform_.screens().screens().empty()) return hideOverlay();

    auto fingerprint = service->makeFingerprint(*layout, *settings);
    if (trigger == DockRefreshTrigger::keepAlive && fingerprint == lastAppliedFingerprint_) {
        // Nothing moved, but a window that is no longer presented is drawn again.
        if (window_.overlayIsPresented()) return syncAppleIndicators();
        lastAppliedFingerprint_.reset();
    }

    auto plate = geometry.toWindowSpace(layout->plate);
    if (!plate) return hideOverlay();  // the screens went away since the check
    const Rect frame = plate->insetBy(-kWindowOutset, -kWindowOutset);
    auto dots = placeDots(*layout, geometry, *settings, *plate, distance);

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
    const Rect plate = movedBy(plateFrame, dx, dy);

    std::vector<IndicatorDot> dots;
    for (const auto& item : layout.items) {
        if (!item.isRunning) continue;
        auto itemFrame = geometry.toWindowSpace(item.frame);
        auto iconFrame = geometry.toWindowSpace(item.iconFrame);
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
    const bool bottom = r.orientation == DockOrientation::bottom;
    IndicatorDot dot;
    dot.size = dotSize(r.shape, bottom, r.size, r.itemFrame);
    // Half the extent across the Dock: the rounding, and how far the centre keeps from an edge.
    const double h = bottom ? dot.size.height / 2 : dot.size.width / 2;
    dot.cornerRadius = h;

    const AcrossAxis axis = acrossAxis(r.orientation, h, r.iconFrame, r.plateFrame);
    const double p = idealPosition(axis, r.distance);
    // Between the icon and the rim, whichever way round they are.
    const double c = std::min(std::max(axis.near, axis.rim), std::max(p, std::min(axis.near, axis.rim)));
    auto at = [&](double v) { return bottom ? Point{r.iconFrame.midX(), v} : Point{v, r.iconFrame.midY()}; };
    dot.center = at(c);

    const Point ideal = at(p);
    dotsLog.debug(kDotLine, r.bundleIdentifier.value_or("?"), 2, r.distance, caseName(r.orientation),
                  rectText(r.iconFrame), rectText(r.plateFrame), 1, ideal.x, 1, ideal.y, 1, dot.center.x, 1,
                  dot.center.y, c != p);
    return dot;
}

void DockIndicatorController::hideLogging(std::string_view line) {
    if (lastWasVisible_) log_.log(line);
    hideOverlay();
}

void DockIndicatorController::hideOverlay() {
    lastWasVisible_ = false;
    lastAppliedFingerprint_.reset();
    window_.setOverlayIsPresented(false);
    if (window_.isVisible()) window_.orderOut();
    syncAppleIndicators();
}

void DockIndicatorController::syncAppleIndicators() {
    auto apple = OverlayServices::resolve(services_.appleIndicators);
    auto settings = OverlayServices::resolve(services_.settings);
    if (!apple || !settings) return;
    const bool hidePreference = settings->hideAppleIndicators();
    const bool drawn =
        isTrusted_ && !apple->isQuitting() && settings->indicatorsEnabled() && window_.overlayIsPresented();
    apple->update(hidePreference, drawn);
}

void DockIndicatorController::settingsChanged() {
    lastAppliedFingerprint_.reset();
    if (auto coordinator = OverlayServices::resolve(services_.coordinator))
        coordinator->requestRefresh(DockRefreshTrigger::settingsChange);
}

void DockIndicatorController::dockInvalidated() {
    if (auto service = OverlayServices::resolve(services_.layoutService)) {
        service->geometry().clearCache();
        service->clearLastKeepAliveFingerprint();
    }
    lastAppliedFingerprint_.reset();
    apply(DockRefreshTrigger::dockInvalidate);
}

}  // namespace rivurazi
