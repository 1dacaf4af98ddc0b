#pragma once

#include <algorithm>
#include <array>
#include <string_view>

#include "settings/dock_style.h"
#include "settings/setting_keys.h"
#include "settings/setting_row.h"

// Every setting of the application's domain, once: the store registers and reads these defaults,
// clamps to these ranges, and the views and the dot placement take their ranges from here.
// The backups of undecodable values and the legacy keys are not settings and have no row.
namespace rivurazi::setting_rows {

inline constexpr SettingRow kEnabled{.key = keys::kEnabled, .type = SettingType::boolean, .registered = true};
inline constexpr SettingRow kShowMenuBarIcon{
    .key = keys::kShowMenuBarIcon, .type = SettingType::boolean, .registered = true};
inline constexpr SettingRow kIndicatorsEnabled{
    .key = keys::kIndicatorsEnabled, .type = SettingType::boolean, .registered = true};
inline constexpr SettingRow kIndicatorColorHex{
    .key = keys::kIndicatorColorHex, .type = SettingType::text, .registered = std::string_view("#FFFFFF")};
inline constexpr SettingRow kIndicatorSize{.key = keys::kIndicatorSize,
                                           .type = SettingType::number,
                                           .registered = 4.0,
                                           .range = SettingRange{2, 14}};
// 0 touches the icon, the maximum rests the dot on the Dock's outer rim.
inline constexpr SettingRow kIndicatorDistanceToIcon{.key = keys::kIndicatorDistanceToIcon,
                                                     .type = SettingType::number,
                                                     .registered = 3.0,
                                                     .range = SettingRange{0, 12}};
inline constexpr SettingRow kIndicatorShape{
    .key = keys::kIndicatorShape, .type = SettingType::text, .registered = caseName(IndicatorShape::circle)};
// The same default as the shape it names.
inline constexpr IndicatorShape kIndicatorShapeDefault =
    *indicatorShapeFromText(kIndicatorShape.textDefault());
inline constexpr SettingRow kIndicatorGlow{
    .key = keys::kIndicatorGlow, .type = SettingType::boolean, .registered = false};
inline constexpr SettingRow kHideAppleIndicators{
    .key = keys::kHideAppleIndicators, .type = SettingType::boolean, .registered = false};
// Written by the style migration at the first start instead of registered.
inline constexpr SettingRow kSelectedStyleID{.key = keys::kSelectedStyleID, .type = SettingType::text};
inline constexpr SettingRow kCustomStyles{.key = keys::kCustomStyles, .type = SettingType::bytes};
inline constexpr SettingRow kIndicatorPerAppColors{.key = keys::kIndicatorPerAppColors,
                                                   .type = SettingType::bytes};
// Written by the login item's first-launch steps, straight into the domain.
inline constexpr SettingRow kDidSetDefaultLoginItem{.key = keys::kDidSetDefaultLoginItem,
                                                    .type = SettingType::boolean};
inline constexpr SettingRow kDidReRegisterAfterRename{.key = keys::kDidReRegisterAfterRename,
                                                      .type = SettingType::boolean};

inline constexpr std::array kAll{
    kEnabled,
    kShowMenuBarIcon,
    kIndicatorsEnabled,
    kIndicatorColorHex,
    kIndicatorSize,
    kIndicatorDistanceToIcon,
    kIndicatorShape,
    kIndicatorGlow,
    kHideAppleIndicators,
    kSelectedStyleID,
    kCustomStyles,
    kIndicatorPerAppColors,
    kDidSetDefaultLoginItem,
    kDidReRegisterAfterRename,
};

static_assert(std::ranges::all_of(kAll, [](const SettingRow& row) { return row.isConsistent(); }),
              "a default or range that does not fit its setting");

}  // namespace rivurazi::setting_rows
