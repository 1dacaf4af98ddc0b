#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dock/dock_layout_fingerprint.h"
#include "dock/dock_loggers.h"
#include "dock/dock_orientation.h"
#include "dock/dock_refresh_trigger.h"
#include "overlay/dot_placement.h"
#include "overlay/indicator_dot.h"
#include "overlay/indicator_window.h"
#include "overlay/overlay_services.h"
#include "overlay/overlay_wiring.h"
#include "platform/geometry.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "settings/dock_style.h"

namespace rivurazi {

class DockGeometry;
struct DockLayout;

// Draws one dot next to the icon of every running application in the Dock, and tells the Apple
// indicator controller whether they are on screen so that the Dock's own indicators are hidden
// only while ours show.
class DockIndicatorController : public std::enable_shared_from_this<DockIndicatorController> {
  public:
    using DotRequest = rivurazi::DotRequest;

    // The window reaches this far beyond the plate on every side, so dots on the rim fit.
    static constexpr double kWindowOutset = 10;

    // Reads the trust flag and makes the window; touches no service.
    static std::shared_ptr<DockIndicatorController> make(Platform& platform, OverlayServices services,
                                                         const DockLoggers& loggers);
    DockIndicatorController(const DockIndicatorController&) = delete;
    DockIndicatorController& operator=(const DockIndicatorController&) = delete;

    // Hooks into the coordinator, the store and the invalidation notification, starts the
    // coordinator and applies once. Later calls do nothing.
    void start();
    void apply(DockRefreshTrigger trigger);
    // Hides the dots and forgets what was drawn.
    void hideOverlay();
    // Tells the Apple indicator controller whether our dots are on screen.
    void syncAppleIndicators();

    // Where one dot goes (`placeDot`): white, no glow. Writes one debug line to `dotsLog`.
    static IndicatorDot layoutDot(const DotRequest& request, const Logger& dotsLog);

    // The result of the last trust check; the delegate may overwrite it with its own.
    [[nodiscard]] bool isTrusted() const { return isTrusted_; }
    void setIsTrusted(bool trusted) { isTrusted_ = trusted; }

    [[nodiscard]] IndicatorWindow& window() { return window_; }
    [[nodiscard]] const std::optional<DockLayoutFingerprint>& lastAppliedFingerprint() const {
        return lastAppliedFingerprint_;
    }

  private:
    DockIndicatorController(Platform& platform, OverlayServices services, const DockLoggers& loggers);

    void hideLogging(std::string_view line);
    // `plateFrame` in window-server space; the dots come out in the window's local space.
    std::vector<IndicatorDot> placeDots(const DockLayout& layout, DockGeometry& geometry,
                                        AppSettings& settings, const Rect& plateFrame, double distance) const;
    void settingsChanged();
    void dockInvalidated();

    Platform& platform_;
    OverlayServices services_;
    Logger log_;
    Logger dotsLog_;
    IndicatorWindow window_;
    OverlayWiring wiring_;
    std::optional<DockLayoutFingerprint> lastAppliedFingerprint_;
    bool lastWasVisible_ = false;
    bool isTrusted_;
};

}  // namespace rivurazi
