#include "overlay/indicator_dot.h"

#include <string>

#include "settings/color_text.h"

namespace rivurazi {

namespace {

// A colour with no sRGB form compares as empty text rather than as black.
std::string comparableText(const Color& color) {
    auto srgb = color.toSRGB();
    return srgb ? color_text::format(*srgb) : std::string();
}

}  // namespace

bool operator==(const IndicatorDot& a, const IndicatorDot& b) {
    if (a.center != b.center || a.size != b.size || a.cornerRadius != b.cornerRadius || a.glow != b.glow)
        return false;
    // Identical colours give identical text; formatting is only needed to forgive tiny differences.
    return a.color == b.color || comparableText(a.color) == comparableText(b.color);
}

std::ostream& operator<<(std::ostream& os, const IndicatorDot& dot) {
    return os << "IndicatorDot{center=" << dot.center << " size=" << dot.size.width << "x" << dot.size.height
              << " color=" << dot.color << " cornerRadius=" << dot.cornerRadius << " glow=" << dot.glow
              << "}";
}

}  // namespace rivurazi
