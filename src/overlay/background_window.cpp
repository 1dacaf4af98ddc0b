#include "overlay/background_window.h"

#include <algorithm>

#include "platform/window_configuration.h"
#include "platform/layer_transaction.h"
#include "settings/color_text.h"

namespace rivurazi {

namespace {

// The Dock's own rounding: 13 points on a 57-point-high plate.
constexpr double kCornerRadiusRatio = 13.0 / 57.0;

// A style written from outside may carry a line size beyond 0…1; its stops would be out of order.
double drawableMidpoint(double m) {
    return std::clamp(m, 0.0, 1.0);
}

}  // namespace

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

    LayerTransaction transaction(*layer);
    transaction.setDisableActions(true);

    // Setters skip a value equal to the current one, so an unchanged frame writes nothing.
    layer->setCornerRadius(std::min(frame.width, frame.height) * kCornerRadiusRatio);
    const Axis axis = gradientAxis(fill, frame);
    layer->setStartPoint(axis.start);
    layer->setEndPoint(axis.end);

    if (appliedFill_ == fill) return;
    setStops(*layer, fill);
    appliedFill_ = fill;
}

BackgroundWindow::Axis BackgroundWindow::gradientAxis(const Fill& fill, const Rect& frame) const {
    const bool horizontal = frame.width >= frame.height;
    if (horizontal) {
        // Along: left to right. Across: from the edge facing the screen down to the screen edge.
        return fill.alongDock ? Axis{{0, 0.5}, {1, 0.5}} : Axis{{0.5, 1}, {0.5, 0}};
    }
    if (fill.alongDock) return {{0.5, 1}, {0.5, 0}};
    // Across a side Dock the start colour faces the screen's interior.
    const bool dockOnLeft = frame.midX() < referenceScreen(frame).midX();
    return dockOnLeft ? Axis{{1, 0.5}, {0, 0.5}} : Axis{{0, 0.5}, {1, 0.5}};
}

Rect BackgroundWindow::referenceScreen(const Rect& frame) const {
    if (screenFrames_) {
        for (const Rect& screen : screenFrames_()) {
            if (screen.intersects(frame)) return screen;
        }
    }
    if (auto own = window_->screenFrame()) return *own;
    return frame;
}

void BackgroundWindow::setStops(GradientLayer& layer, const Fill& fill) {
    const double m = drawableMidpoint(fill.midpoint);
    if (fill.sharp) {
        layer.setColors({fill.start, fill.start, fill.end, fill.end});
        layer.setLocations({0, m, m, 1});
    } else {
        layer.setColors({fill.start, color_text::halfway(fill.start, fill.end), fill.end});
        layer.setLocations({0, m, 1});
    }
}

}  // namespace rivurazi
