#pragma once

#include <algorithm>
#include <optional>
#include <string_view>
#include <variant>

namespace rivurazi {

enum class SettingType { boolean, number, text, bytes };
std::string_view caseName(SettingType type);

// The span a number setting is held to wherever it is read, written or offered.
struct SettingRange {
    double min = 0;
    double max = 0;

    [[nodiscard]] constexpr double clamp(double v) const { return std::clamp(v, min, max); }
    [[nodiscard]] constexpr bool contains(double v) const { return min <= v && v <= max; }
    friend constexpr bool operator==(const SettingRange&, const SettingRange&) = default;
};

// One key of the application's domain: what it holds, what it reads as while nothing is stored
// (the value registered as its fallback), and for a number the range it is held to.
struct SettingRow {
    // Nothing registered, or the registered Boolean, number or text.
    using Default = std::variant<std::monostate, bool, double, std::string_view>;

    const char* key = "";
    SettingType type = SettingType::boolean;
    Default registered{};
    std::optional<SettingRange> range{};

    [[nodiscard]] constexpr bool boolDefault() const { return std::get<bool>(registered); }
    [[nodiscard]] constexpr double numberDefault() const { return std::get<double>(registered); }
    [[nodiscard]] constexpr std::string_view textDefault() const {
        return std::get<std::string_view>(registered);
    }
    [[nodiscard]] constexpr SettingRange numberRange() const { return range.value(); }

    // A default of the row's own type, and a range only on a number, around its default.
    [[nodiscard]] constexpr bool isConsistent() const {
        if (range && !(type == SettingType::number && range->min <= range->max)) return false;
        if (std::holds_alternative<bool>(registered)) return type == SettingType::boolean;
        if (std::holds_alternative<double>(registered))
            return type == SettingType::number && (!range || range->contains(numberDefault()));
        if (std::holds_alternative<std::string_view>(registered)) return type == SettingType::text;
        return true;
    }
};

}  // namespace rivurazi
