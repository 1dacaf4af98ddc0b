#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/color.h"

namespace rivurazi::color_text {

// "#RRGGBB" (the "#" optional, either case) → opaque sRGB colour; anything else → nothing.
std::optional<Color> parse(std::string_view text);
// Colour → "#RRGGBB", upper case, halves rounded away from zero, alpha ignored; black for a
// colour without sRGB components.
std::string format(const Color& color);
// The half-way mix of a and b in sRGB.
Color halfway(const Color& a, const Color& b);

}  // namespace rivurazi::color_text
