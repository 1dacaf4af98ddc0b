#pragma once

#include <memory>
#include <vector>

#include "overlay/indicator_dot.h"
#include "overlay/indicator_dots_view.h"
#include "platform/window.h"
#include "platform/window_server.h"

namespace rivurazi {

// The click-through window one level above the Dock that shows the indicator dots.
class IndicatorWindow {
  public:
    explicit IndicatorWindow(WindowServer& server);
    IndicatorWindow(const IndicatorWindow&) = delete;
    IndicatorWindow& operator=(const IndicatorWindow&) = delete;

    static WindowConfiguration configuration();

    // Shows `dots` in a window at `frame` (window-server space); an unchanged list touches no
    // layer.
    void apply(const std::vector<IndicatorDot>& dots, const Rect& frame);

    // True from the first apply until the controller hides the dots: whether they are on screen.
    [[nodiscard]] bool overlayIsPresented() const { return overlayIsPresented_; }
    void setOverlayIsPresented(bool presented) { overlayIsPresented_ = presented; }

    [[nodiscard]] Rect frame() const { return window_->frame(); }
    [[nodiscard]] bool isVisible() const { return window_->isVisible(); }
    void orderFrontRegardless() { window_->orderFrontRegardless(); }
    void orderOut() { window_->orderOut(); }

    [[nodiscard]] Window& window() { return *window_; }

  private:
    IndicatorDotsView dotsView_;
    bool overlayIsPresented_ = false;
    std::shared_ptr<Window> window_;
};

}  // namespace rivurazi
