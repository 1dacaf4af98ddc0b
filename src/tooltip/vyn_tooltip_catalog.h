#pragma once

#include <string>
#include <vector>

namespace rivurazi::ui {

// Every tooltip of the program beside a label naming its control, for reviewing them at once.
// The texts are the controls' own constants.
struct VynTooltipCatalog {
    struct Entry {
        std::string element;  // the control, unique in the list
        std::string text;
    };
    // In the order of the settings tabs, the style editor, the per-app colours and the About window.
    [[nodiscard]] static const std::vector<Entry>& entries();
};

}  // namespace rivurazi::ui
