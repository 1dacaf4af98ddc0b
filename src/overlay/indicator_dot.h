#pragma once

#include <ostream>

#include "platform/color.h"
#include "platform/geometry.h"

namespace rivurazi {

// One indicator dot, in the indicator window's local space (origin bottom-left, y up).
struct IndicatorDot {
    Point center;
    Size size;
    Color color = Color::white();  // fill, and the glow's colour
    double cornerRadius = 0;
    bool glow = false;

    // Colours count as equal when they give the same colour text, so a change below 8-bit
    // precision does not redraw.
    friend bool operator==(const IndicatorDot& a, const IndicatorDot& b);
};

std::ostream& operator<<(std::ostream& os, const IndicatorDot& dot);

}  // namespace rivurazi
