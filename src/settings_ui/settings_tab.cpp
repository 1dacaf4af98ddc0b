/*
 * Keeps each tab's raw name, label and symbol together in one switch; the lookups below each read
 * a single field of it, so a new tab needs one new case here and an entry in kSettingsTabs.
 */
#include "settings_ui/settings_tab.h"

#include "platform/symbol_names.h"

namespace rivurazi::ui {

namespace {

struct TabText {
    std::string_view raw;
    std::string_view title;
    std::string_view symbol;
};

constexpr TabText textOf(SettingsTab tab) {
    switch (tab) {
        case SettingsTab::general:
            return {"general", "General", symbols::kGearshape};
        case SettingsTab::background:
            return {"background", "Background", symbols::kPaintPalette};
        case SettingsTab::dots:
            return {"dots", "Dots", symbols::kSmallCircleFilledCircle};
    }
    // Reached only by a value outside the enum; all three texts are then empty views.
    return {};
}

}  // namespace

std::string_view caseName(SettingsTab tab) {
    return textOf(tab).raw;
}

// Compares whole texts and is case-sensitive: "dots" gives the dots tab, "Dots" gives nullopt.
std::optional<SettingsTab> settingsTabFromRawValue(std::string_view raw) {
    for (SettingsTab tab : kSettingsTabs)
        if (textOf(tab).raw == raw) return tab;
    return std::nullopt;
}

std::string_view settingsTabTitle(SettingsTab tab) {
    return textOf(tab).title;
}

std::string_view settingsTabSymbol(SettingsTab tab) {
    return textOf(tab).symbol;
}

}  // namespace rivurazi::ui
