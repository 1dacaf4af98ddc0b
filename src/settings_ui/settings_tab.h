#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace rivurazi::ui {

// The settings window's tabs, in the order the window shows them. The raw value is the case name.
enum class SettingsTab { general, background, dots };

inline constexpr std::array<SettingsTab, 3> kSettingsTabs = {SettingsTab::general, SettingsTab::background,
                                                             SettingsTab::dots};

[[nodiscard]] std::string_view caseName(SettingsTab tab);
// Exactly the three case names; nothing else names a tab.
[[nodiscard]] std::optional<SettingsTab> settingsTabFromRawValue(std::string_view raw);
// The tab's label, which is also the window's title while the tab is selected.
[[nodiscard]] std::string_view settingsTabTitle(SettingsTab tab);
[[nodiscard]] std::string_view settingsTabSymbol(SettingsTab tab);

}  // namespace rivurazi::ui
