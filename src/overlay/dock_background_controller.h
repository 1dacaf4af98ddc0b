#pragma once

#include <memory>
#include <optional>

#include "dock/dock_layout_fingerprint.h"
#include "dock/dock_loggers.h"
#include "dock/dock_refresh_trigger.h"
#include "overlay/background_window.h"
#include "overlay/overlay_services.h"
#include "overlay/overlay_wiring.h"
#include "platform/geometry.h"
#include "platform/log.h"
#include "platform/platform.h"

namespace rivurazi {

struct DockLayout;

// Keeps the plate window in step with the Dock: shown over the Dock's tile row in the chosen
// style while the background is on, trusted and the Dock readable, hidden otherwise.
class DockBackgroundController : public std::enable_shared_from_this<DockBackgroundController> {
  public:
    // Reads the trust flag and makes the window; touches no service.
    static std::shared_ptr<DockBackgroundController> make(Platform& platform, OverlayServices services,
                                                          const DockLoggers& loggers);
    DockBackgroundController(const DockBackgroundController&) = delete;
    DockBackgroundController& operator=(const DockBackgroundController&) = delete;

    // Hooks into the coordinator, the store and the invalidation notification, starts the
    // coordinator and applies once. Later calls do nothing.
    void start();
    void apply(DockRefreshTrigger trigger);

    // The result of the last trust check; the delegate may overwrite it with its own.
    [[nodiscard]] bool isTrusted() const { return isTrusted_; }
    void setIsTrusted(bool trusted) { isTrusted_ = trusted; }

    [[nodiscard]] BackgroundWindow& window() { return window_; }
    [[nodiscard]] const std::optional<DockLayoutFingerprint>& lastAppliedFingerprint() const {
        return lastAppliedFingerprint_;
    }

  private:
    DockBackgroundController(Platform& platform, OverlayServices services, const DockLoggers& loggers);

    bool show(DockRefreshTrigger trigger, const DockLayout& layout, DockLayoutService& service,
              AppSettings& settings);
    void hide(DockRefreshTrigger trigger);
    void forgetApplied();
    void settingsChanged();
    void dockInvalidated();

    Platform& platform_;
    OverlayServices services_;
    Logger log_;
    BackgroundWindow window_;
    OverlayWiring wiring_;
    std::optional<DockLayoutFingerprint> lastAppliedFingerprint_;
    std::optional<Rect> lastFrame_;
    bool isTrusted_;
};

}  // namespace rivurazi
