#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "dock/dock_orientation.h"
#include "overlay/gradient_view.h"
#include "overlay/plate_appearance.h"
#include "platform/geometry.h"
#include "platform/window.h"
#include "platform/window_server.h"
#include "settings/dock_style.h"

namespace rivurazi {

// The click-through plate one level below the Dock. It knows nothing of the Dock: it is given a
// frame and a fill, tells the Dock's side from the frame and the screens, and writes only what of
// the plate's appearance changed.
class BackgroundWindow {
  public:
    // The frames of the screens, primary first; used to tell a left Dock from a right one.
    using ScreenFrames = std::function<std::vector<Rect>()>;

    explicit BackgroundWindow(WindowServer& server, ScreenFrames screenFrames = {});
    BackgroundWindow(const BackgroundWindow&) = delete;
    BackgroundWindow& operator=(const BackgroundWindow&) = delete;

    static WindowConfiguration configuration();

    // `frame` is in window-server space.
    void apply(const Fill& fill, const Rect& frame);

    [[nodiscard]] Rect frame() const { return window_->frame(); }
    [[nodiscard]] bool isVisible() const { return window_->isVisible(); }
    void orderFrontRegardless() { window_->orderFrontRegardless(); }
    void orderOut() { window_->orderOut(); }

    [[nodiscard]] Window& window() { return *window_; }
    [[nodiscard]] const GradientView& contentView() const { return view_; }

  private:
    // The shape decides between bottom and side; a side Dock is judged against its screen.
    DockOrientation side(const Rect& frame) const;
    Rect referenceScreen(const Rect& frame) const;

    std::shared_ptr<Window> window_;
    GradientView view_;
    ScreenFrames screenFrames_;
    std::optional<Fill> appliedFill_;
};

}  // namespace rivurazi
