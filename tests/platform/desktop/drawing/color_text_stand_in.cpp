// Stand-in for the settings code, which this branch does not have yet; unused once it is here.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "settings/color_text.h"

namespace rivurazi::color_text {

// Takes exactly six hex digits of either case after at most one '#', and gives nullopt for
// anything else. "#1A2b3C" becomes 26/255, 43/255 and 60/255.
std::optional<Color> parse(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6) return std::nullopt;
    unsigned v = 0;
    for (char ch : text) {
        int d = (ch >= '0' && ch <= '9')   ? ch - '0'
                : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
                : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
                                           : -1;
        if (d < 0) return std::nullopt;
        v = v * 16 + static_cast<unsigned>(d);
    }
    return Color::srgb(((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0);
}

// Drops alpha, clamps each channel to 0…1 and rounds to the nearest byte, so text read by parse
// comes back as the same digits in upper case. A colour with no sRGB form is written as black.
std::string format(const Color& color) {
    auto c = color.toSRGB().value_or(Color::black());
    auto byte = [](double x) { return static_cast<int>(std::lround(std::clamp(x, 0.0, 1.0) * 255)); };
    // Seven characters and the terminating zero.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(c.red), byte(c.green), byte(c.blue));
    return buf;
}

// Averages each channel, alpha included. If either colour has no sRGB form there is no mean, and
// the first is returned, converted where possible.
Color halfway(const Color& a, const Color& b) {
    auto x = a.toSRGB();
    auto y = b.toSRGB();
    if (!x || !y) return x.value_or(a);
    return Color::srgb((x->red + y->red) / 2, (x->green + y->green) / 2, (x->blue + y->blue) / 2,
                       (x->alpha + y->alpha) / 2);
}

}  // namespace rivurazi::color_text
