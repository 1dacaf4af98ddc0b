#include "settings/color_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace rivurazi::color_text {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads a run of hexadecimal digits; nothing for an empty run or any other character.
std::optional<std::uint32_t> hexNumber(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::uint32_t n = 0;
    for (char c : digits) {
        int d = hexDigit(c);
        if (d < 0) return std::nullopt;
        n = n * 16 + static_cast<std::uint32_t>(d);
    }
    return n;
}

// The six characters as an unsigned number: a sign is allowed in front, but "-" only for zero,
// as an unsigned integer reader does.
std::optional<std::uint32_t> readSix(std::string_view six) {
    if (six.front() == '+') return hexNumber(six.substr(1));
    if (six.front() == '-') {
        auto n = hexNumber(six.substr(1));
        if (!n || *n != 0) return std::nullopt;
        return 0;
    }
    return hexNumber(six);
}

// Components beyond 0…1 (or not numbers) would print as more than two digits, so they are pinned
// to the byte range: the text must always read back as a colour.
int channel(double component) {
    double v = std::round(component * 255);
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, 0.0, 255.0));
}

}  // namespace

std::optional<Color> parse(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6) return std::nullopt;
    auto n = readSix(text);
    if (!n) return std::nullopt;
    return Color::srgb(((*n >> 16) & 0xFF) / 255.0, ((*n >> 8) & 0xFF) / 255.0, (*n & 0xFF) / 255.0, 1);
}

std::string format(const Color& color) {
    Color c = color.toSRGB().value_or(Color::black());
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", channel(c.red), channel(c.green), channel(c.blue));
    return buf;
}

Color halfway(const Color& a, const Color& b) {
    Color ca = a.toSRGB().value_or(a);
    auto cb = b.toSRGB();
    if (ca.kind != Color::Kind::rgb || !cb) return ca;
    auto mix = [](double x, double y) { return x + (y - x) * 0.5; };
    return Color::srgb(mix(ca.red, cb->red), mix(ca.green, cb->green), mix(ca.blue, cb->blue),
                       mix(ca.alpha, cb->alpha));
}

}  // namespace rivurazi::color_text
