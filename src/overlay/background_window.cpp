/*
 * Moves a window to a given frame and paints a fill into its gradient layer. Each apply sets the
 * frame first, then works out the look from the fill, the size and the Dock side inferred from the
 * frame. The last painted fill is kept so that an unchanged one skips the colours.
 */
#include "overlay/background_window.h"

#include "platform/layer_transaction.h"
#include "platform/window_configuration.h"

namespace rivurazi {

BackgroundWindow::BackgroundWindow(WindowServer& server, ScreenFrames screenFrames)
    : window_(server.makeWindow(configuration())), screenFrames_(std::move(screenFrames)) {
    window_->setContentLayer(view_.layer());
}

WindowConfiguration BackgroundWindow::configuration() {
    return overlayWindowConfiguration(WindowLevel::dock(-1));
}

void BackgroundWindow::apply(const Fill& fill, const Rect& frame) {
    if (window_->frame() != frame) window_->setFrame(frame, true);

    auto content = window_->contentLayer();
    GradientLayer* layer = content ? content->asGradient() : nullptr;
    if (!layer) return;

    // With actions off the new values take effect at once instead of animating.
    LayerTransaction transaction(*layer);
    transaction.setDisableActions(true);

    // Setters skip a value equal to the current one, so an unchanged frame writes nothing.
    const PlateAppearance look = plateAppearance(fill, frame.size(), side(frame));
    layer->setCornerRadius(look.cornerRadius);
    layer->setStartPoint(look.startPoint);
    layer->setEndPoint(look.endPoint);

    if (appliedFill_ == fill) return;
    layer->setColors(look.colors);
    layer->setLocations(look.locations);
    appliedFill_ = fill;
}

DockOrientation BackgroundWindow::side(const Rect& frame) const {
    // 600 by 80 is a bottom Dock, and so is a square.
    if (frame.width >= frame.height) return DockOrientation::bottom;
    return frame.midX() < referenceScreen(frame).midX() ? DockOrientation::left : DockOrientation::right;
}

Rect BackgroundWindow::referenceScreen(const Rect& frame) const {
    if (screenFrames_) {
        for (const Rect& screen : screenFrames_()) {
            if (screen.intersects(frame)) return screen;
        }
    }
    if (auto own = window_->screenFrame()) return *own;
    // Judged against itself, a tall frame ties at the midpoint and counts as right.
    return frame;
}

}  // namespace rivurazi
