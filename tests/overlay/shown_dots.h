#pragma once

#include <vector>

#include "overlay/indicator_dot.h"
#include "platform/window.h"

namespace rivurazi::test {

// The dots as the window server holds them: one per sublayer of the window's content layer,
// read back from the layer's frame, colour, corner radius and shadow.
inline std::vector<IndicatorDot> shownDots(const Window& window) {
    std::vector<IndicatorDot> dots;
    const auto content = window.contentLayer();
    if (!content) return dots;
    for (const auto& layer : content->sublayers()) {
        const Rect& frame = layer->frame();
        dots.push_back({{frame.midX(), frame.midY()},
                        frame.size(),
                        layer->backgroundColor().value_or(Color::clear()),
                        layer->cornerRadius(),
                        layer->shadowOpacity() > 0});
    }
    return dots;
}

}  // namespace rivurazi::test
