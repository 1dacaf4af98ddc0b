/*
 * Gives each placement its name as text; a value outside the enumerators, such as one cast from an
 * integer, gives "below".
 */
#include "tooltip/vyn_tooltip_placement.h"

namespace rivurazi::ui {

std::string_view caseName(VynTooltipPlacement placement) {
    switch (placement) {
        case VynTooltipPlacement::above:
            return "above";
        case VynTooltipPlacement::below:
            return "below";
        case VynTooltipPlacement::leading:
            return "leading";
        case VynTooltipPlacement::trailing:
            return "trailing";
    }
    return "below";
}

}  // namespace rivurazi::ui
