/*
 * Creates the plate's gradient layer with clipping already switched on.
 */
#include "overlay/gradient_view.h"

namespace rivurazi {

GradientView::GradientView() : layer_(GradientLayer::make()) {
    layer_->setMasksToBounds(true);
}

}  // namespace rivurazi
