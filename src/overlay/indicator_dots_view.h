#pragma once

#include <memory>
#include <vector>

#include "overlay/indicator_dot.h"
#include "platform/layer.h"

namespace rivurazi {

// Draws each dot as one rounded layer, optionally glowing, and keeps the layers from one update
// to the next: layers are matched to dots by position.
class IndicatorDotsView {
  public:
    IndicatorDotsView();

    void updateLayers(const std::vector<IndicatorDot>& dots);

    [[nodiscard]] const std::shared_ptr<Layer>& layer() const { return layer_; }
    [[nodiscard]] const std::vector<IndicatorDot>& cachedDots() const { return cachedDots_; }
    void setCachedDots(std::vector<IndicatorDot> dots) { cachedDots_ = std::move(dots); }

  private:
    void matchLayerCount(std::size_t count);
    static void style(Layer& layer, const IndicatorDot& dot);

    std::shared_ptr<Layer> layer_;
    std::vector<std::shared_ptr<Layer>> dotLayers_;
    std::vector<IndicatorDot> cachedDots_;
};

}  // namespace rivurazi
