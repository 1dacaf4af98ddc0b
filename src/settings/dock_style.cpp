/*
 * Holds the built-in styles and turns styles into drawable fills, comparisons by look, and stored
 * JSON and back. Encoding and decoding share one set of member names, so renaming one makes lists
 * stored earlier unreadable. Decoding passes each array element through typed readers, and one
 * missing or mistyped member rejects the whole list.
 */
#include "settings/dock_style.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "settings/color_text.h"

namespace rivurazi {

namespace styles {

namespace {

// Member names of the stored style objects.
constexpr const char* kId = "id";
constexpr const char* kName = "name";
constexpr const char* kDockHex = "dockHex";
constexpr const char* kLineHex = "lineHex";
constexpr const char* kLineSize = "lineSize";
constexpr const char* kSoftEdge = "softEdge";
constexpr const char* kAlongDock = "alongDock";
constexpr const char* kOpacity = "opacity";

constexpr double kSameTolerance = 0.005;

// The parsed id is dereferenced unchecked, so `id` must be text that Uuid::parse accepts.
DockStyle makeBuiltIn(const char* id, const char* name, const char* lineHex, double lineSize) {
    return DockStyle{*Uuid::parse(id), name, "#000000", lineHex, lineSize, false, false, 1.0};
}

bool isFinite(const DockStyle& s) {
    return std::isfinite(s.lineSize) && std::isfinite(s.opacity);
}

// No separate line shows: it is too thin or has the dock's own colour. Colours are compared as
// text, so "#ffffff" and "#FFFFFF" differ.
bool isPlain(const DockStyle& s) {
    return s.lineSize < kSameTolerance || s.dockHex == s.lineHex;
}

// The bound is strict: 0.300 and 0.304 match, 0.30 and 0.31 do not.
bool near(double a, double b) {
    return std::abs(a - b) < kSameTolerance;
}

// The pointer refers into `object` and is valid only while that lives unchanged.
const std::string* text(const nlohmann::json& object, const char* member) {
    auto it = object.find(member);
    if (it == object.end() || !it->is_string()) return nullptr;
    return &it->get_ref<const std::string&>();
}

std::optional<double> number(const nlohmann::json& object, const char* member) {
    auto it = object.find(member);
    if (it == object.end() || !it->is_number()) return std::nullopt;
    double v = it->get<double>();
    // Out-of-range literals such as 1e999 come back as infinity; they are not numbers we can use.
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<bool> boolean(const nlohmann::json& object, const char* member) {
    auto it = object.find(member);
    if (it == object.end() || !it->is_boolean()) return std::nullopt;
    return it->get<bool>();
}

std::optional<DockStyle> decodeOne(const nlohmann::json& object) {
    if (!object.is_object()) return std::nullopt;
    auto idText = text(object, kId);
    auto id = idText ? Uuid::parse(*idText) : std::nullopt;
    auto name = text(object, kName);
    auto dockHex = text(object, kDockHex);
    auto lineHex = text(object, kLineHex);
    auto lineSize = number(object, kLineSize);
    auto softEdge = boolean(object, kSoftEdge);
    auto alongDock = boolean(object, kAlongDock);
    auto opacity = number(object, kOpacity);
    if (!id || !name || !dockHex || !lineHex || !lineSize || !softEdge || !alongDock || !opacity)
        return std::nullopt;
    return DockStyle{*id, *name, *dockHex, *lineHex, *lineSize, *softEdge, *alongDock, *opacity};
}

}  // namespace

const std::vector<DockStyle>& builtIn() {
    static const std::vector<DockStyle> kBuiltIn = {
        makeBuiltIn(kDarkId, "Dark", "#000000", 0),
        makeBuiltIn(kDotLineId, "Dot line", "#FFFFFF", 0.3),
    };
    return kBuiltIn;
}

const DockStyle& defaultBuiltIn() {
    // Relies on the order of the list in builtIn().
    return builtIn()[1];
}

bool isBuiltIn(const Uuid& id) {
    for (auto& s : builtIn())
        if (s.id == id) return true;
    return false;
}

Fill fillOf(const DockStyle& style) {
    Fill fill;
    // Text that does not parse becomes black, still at the style's opacity.
    fill.start = color_text::parse(style.dockHex).value_or(Color::black()).withAlpha(style.opacity);
    fill.end = color_text::parse(style.lineHex).value_or(Color::black()).withAlpha(style.opacity);
    // A size of 0.3 gives a midpoint of 0.7, and 0 gives 1.
    fill.midpoint = 1 - style.lineSize;
    fill.sharp = !style.softEdge;
    fill.alongDock = style.alongDock;
    return fill;
}

bool looksTheSame(const DockStyle& a, const DockStyle& b) {
    // Id and name never count. When both are plain, line colour, size, edge and direction are
    // skipped too: sizes 0 and 0.004 with different line colours match.
    if (isPlain(a) && isPlain(b)) return a.dockHex == b.dockHex && near(a.opacity, b.opacity);
    return a.dockHex == b.dockHex && a.lineHex == b.lineHex && near(a.lineSize, b.lineSize) &&
           a.softEdge == b.softEdge && a.alongDock == b.alongDock && near(a.opacity, b.opacity);
}

std::optional<std::string> encode(const std::vector<DockStyle>& list) {
    // ordered_json keeps the members in field order, so the stored text is stable and readable.
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (auto& s : list) {
        // JSON has no infinity or NaN: the library would write null, which decodeOne rejects,
        // making the whole list unreadable.
        if (!isFinite(s)) return std::nullopt;
        // Each inner pair starts with a string, so the library builds an object, not an array of
        // arrays.
        array.push_back({{kId, s.id.text()},
                         {kName, s.name},
                         {kDockHex, s.dockHex},
                         {kLineHex, s.lineHex},
                         {kLineSize, s.lineSize},
                         {kSoftEdge, s.softEdge},
                         {kAlongDock, s.alongDock},
                         {kOpacity, s.opacity}});
    }
    // Invalid UTF-8 in a text is replaced instead of throwing.
    return array.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<std::vector<DockStyle>> decode(const Bytes& bytes) {
    auto json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false);
    // Malformed bytes give a discarded value, which is not an array either; an empty array passes
    // and yields an empty list.
    if (!json.is_array()) return std::nullopt;
    std::vector<DockStyle> out;
    out.reserve(json.size());
    for (auto& element : json) {
        auto style = decodeOne(element);
        if (!style) return std::nullopt;
        out.push_back(std::move(*style));
    }
    return out;
}

}  // namespace styles
}  // namespace rivurazi
