#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/color.h"
#include "platform/uuid.h"
#include "platform/value.h"

namespace rivurazi {

// A background style of the plate.
struct DockStyle {
    Uuid id;
    std::string name;
    std::string dockHex;
    std::string lineHex;
    double lineSize = 0;
    bool softEdge = false;
    bool alongDock = false;
    double opacity = 1;

    friend bool operator==(const DockStyle&, const DockStyle&) = default;
};

// The drawable form of a style.
struct Fill {
    Color start;
    Color end;
    double midpoint = 1;
    bool sharp = true;
    bool alongDock = false;

    friend bool operator==(const Fill&, const Fill&) = default;
};

enum class IndicatorShape { circle, pill, bar };

constexpr std::string_view caseName(IndicatorShape shape) {
    switch (shape) {
        case IndicatorShape::pill:
            return "pill";
        case IndicatorShape::bar:
            return "bar";
        case IndicatorShape::circle:
            break;
    }
    return "circle";
}

// Accepts exactly "circle", "pill" and "bar".
constexpr std::optional<IndicatorShape> indicatorShapeFromText(std::string_view text) {
    for (auto shape : {IndicatorShape::circle, IndicatorShape::pill, IndicatorShape::bar})
        if (caseName(shape) == text) return shape;
    return std::nullopt;
}

namespace styles {

inline constexpr const char* kDarkId = "00000000-0000-0000-0000-00000000D001";
inline constexpr const char* kDotLineId = "00000000-0000-0000-0000-00000000D002";

const std::vector<DockStyle>& builtIn();
const DockStyle& defaultBuiltIn();  // "Dot line"
bool isBuiltIn(const Uuid& id);

Fill fillOf(const DockStyle& style);
bool looksTheSame(const DockStyle& a, const DockStyle& b);

// Compact JSON with exactly the style members; nothing when a number is not finite.
std::optional<std::string> encode(const std::vector<DockStyle>& list);
// Nothing when the bytes are not such an array (one bad element spoils the whole list).
std::optional<std::vector<DockStyle>> decode(const Bytes& bytes);

}  // namespace styles
}  // namespace rivurazi
