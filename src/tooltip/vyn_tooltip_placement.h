#pragma once

#include <string_view>

namespace rivurazi::ui {

// The side a tooltip prefers. Only `above` asks for the bubble above the control; the others all
// place it below (there is no sideways placement).
enum class VynTooltipPlacement { above, below, leading, trailing };

std::string_view caseName(VynTooltipPlacement placement);

}  // namespace rivurazi::ui
