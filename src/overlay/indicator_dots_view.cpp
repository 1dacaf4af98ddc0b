/*
 * Keeps one layer per dot under a clear parent layer. An update first brings the number of layers
 * in line with the dots, then restyles each layer by index. It leaves the cached dots alone; the
 * caller stores those.
 */
#include "overlay/indicator_dots_view.h"

#include <algorithm>

#include "platform/layer_transaction.h"

namespace rivurazi {

namespace {
constexpr double kGlowOpacity = 0.85;
constexpr double kGlowRadiusPerExtent = 0.9;
}  // namespace

IndicatorDotsView::IndicatorDotsView() : layer_(Layer::make()) {
    layer_->setBackgroundColor(Color::clear());
}

void IndicatorDotsView::updateLayers(const std::vector<IndicatorDot>& dots) {
    // Adding and removing layers belongs to the same unanimated change as the restyling, so no
    // dot fades in or out.
    LayerTransaction transaction(*layer_);
    transaction.setDisableActions(true);
    matchLayerCount(dots.size());
    for (std::size_t i = 0; i < dots.size(); ++i) style(*dotLayers_[i], dots[i]);
}

void IndicatorDotsView::matchLayerCount(std::size_t count) {
    while (dotLayers_.size() < count) {
        auto dotLayer = Layer::make();
        layer_->addSublayer(dotLayer);
        dotLayers_.push_back(std::move(dotLayer));
    }
    while (dotLayers_.size() > count) {
        // Detached first, since the parent layer would otherwise keep showing it after the vector
        // lets go.
        dotLayers_.back()->removeFromSuperlayer();
        dotLayers_.pop_back();
    }
}

void IndicatorDotsView::style(Layer& layer, const IndicatorDot& dot) {
    // The dot gives its centre, the layer wants its corner: a 4x4 dot centred at (50,12) starts at
    // (48,10).
    layer.setFrame(Rect({dot.center.x - dot.size.width / 2, dot.center.y - dot.size.height / 2}, dot.size));
    layer.setBackgroundColor(dot.color);
    layer.setCornerRadius(dot.cornerRadius);
    if (dot.glow) {
        layer.setShadowColor(dot.color);
        layer.setShadowOpacity(kGlowOpacity);
        layer.setShadowRadius(kGlowRadiusPerExtent * std::max(dot.size.width, dot.size.height));
        layer.setShadowOffset({0, 0});
    } else {
        // Layers are reused, so a glow left by an earlier dot has to be switched off.
        layer.setShadowOpacity(0);
    }
}

}  // namespace rivurazi
