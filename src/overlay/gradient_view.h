#pragma once

#include <memory>

#include "platform/layer.h"

namespace rivurazi {

// The plate's content: one gradient layer draws every kind of fill, clipped to its rounded
// bounds.
class GradientView {
  public:
    GradientView();

    [[nodiscard]] const std::shared_ptr<GradientLayer>& layer() const { return layer_; }

  private:
    std::shared_ptr<GradientLayer> layer_;
};

}  // namespace rivurazi
