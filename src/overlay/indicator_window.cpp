/*
 * Shows the window, moves it and passes the dots to its view, skipping each step that would change
 * nothing.
 */
#include "overlay/indicator_window.h"

#include "platform/window_configuration.h"

namespace rivurazi {

IndicatorWindow::IndicatorWindow(WindowServer& server) : window_(server.makeWindow(configuration())) {
    window_->setContentLayer(dotsView_.layer());
}

WindowConfiguration IndicatorWindow::configuration() {
    return overlayWindowConfiguration(WindowLevel::dock(+1));
}

void IndicatorWindow::apply(const std::vector<IndicatorDot>& dots, const Rect& frame) {
    overlayIsPresented_ = true;
    if (!window_->isVisible()) window_->orderFrontRegardless();
    if (window_->frame() != frame) window_->setFrame(frame, true);
    // Compared only after the window is shown and placed, so unchanged dots still follow a moved
    // plate or reappear after a hide.
    if (dots == dotsView_.cachedDots()) return;
    dotsView_.setCachedDots(dots);
    dotsView_.updateLayers(dots);
}

}  // namespace rivurazi
