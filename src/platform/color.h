#pragma once

#include <optional>
#include <ostream>

namespace rivurazi {

// A platform colour. Components are sRGB in 0…1 for `rgb` colours. A `pattern` colour has no
// sRGB components and cannot be converted, as on the platform.
struct Color {
    enum class Kind { rgb, pattern };

    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;
    Kind kind = Kind::rgb;

    static Color srgb(double r, double g, double b, double a = 1) { return {r, g, b, a, Kind::rgb}; }
    static Color black() { return srgb(0, 0, 0); }
    static Color white() { return srgb(1, 1, 1); }
    static Color clear() { return srgb(0, 0, 0, 0); }
    static Color pattern() { return {0, 0, 0, 1, Kind::pattern}; }

    std::optional<Color> toSRGB() const {
        if (kind != Kind::rgb) return std::nullopt;
        return *this;
    }
    Color withAlpha(double a) const {
        Color c = *this;
        c.alpha = a;
        return c;
    }

    friend bool operator==(const Color&, const Color&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "rgba(" << c.red << ", " << c.green << ", " << c.blue << ", " << c.alpha << ")";
}

}  // namespace rivurazi
