#include "dock/dock_geometry.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/accessibility_names.h"

namespace rivurazi {

namespace {

constexpr double kMinimumTileSize = 16;
constexpr double kDefaultTileSize = 48;
constexpr double kIconShare = 0.84;
constexpr double kWholeTileRatio = 0.88;
constexpr double kImageGrowth = 1.05;
constexpr double kMinimumImageSide = 8;
constexpr double kImageSlack = 2;

// What one round trip asks of an element, in this order.
constexpr std::array<std::string_view, 4> kListCandidateAttributes = {ax::kRole, ax::kPosition, ax::kSize,
                                                                      ax::kChildren};
// The last one only for the icon square; a read without icons leaves it out.
constexpr std::array<std::string_view, 6> kTileAttributes = {
    ax::kSubrole, ax::kPosition, ax::kSize, ax::kIsApplicationRunning, ax::kUrl, ax::kChildren};
// Where each answer of a tile's round trip stands.
namespace at {
enum : std::size_t { subrole, position, size, running, url, children };
}
constexpr std::array<std::string_view, 3> kImageCandidateAttributes = {ax::kRole, ax::kPosition, ax::kSize};

bool isUsable(const std::optional<Rect>& r) {
    return r && r->width >= 1 && r->height >= 1;
}

// The whole text must be a decimal number: no white space, no hexadecimal, nothing after it.
std::optional<double> parseDecimal(const std::string& text) {
    std::string_view s(text);
    bool plus = s.starts_with('+');
    if (plus) s.remove_prefix(1);
    auto digits = !plus && s.starts_with('-') ? s.substr(1) : s;
    if (digits.empty() ||
        !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.'))
        return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

}  // namespace

DockGeometry::Sources DockGeometry::Sources::of(Platform& platform) {
    return Sources{platform.accessibility(), platform.workspace(), platform.dockPreferences(),
                   platform.screens()};
}

DockGeometry::DockGeometry(Sources sources) : sources_(sources), reader_(sources.accessibility) {}

std::optional<AccessibilityElement> DockGeometry::dockElement() {
    auto apps = sources_.workspace.runningApplications(kDockBundleIdentifier);
    if (apps.empty()) {
        clearCache();
        return std::nullopt;
    }
    auto& app = apps.front();
    if (dockApp_ && (*dockApp_)->processIdentifier() != app->processIdentifier()) axDock_.reset();
    if (dockApp_ && (*dockApp_)->isTerminated()) axDock_.reset();
    dockApp_ = app;
    if (!axDock_) axDock_ = sources_.accessibility.applicationElement(app->processIdentifier());
    return axDock_;
}

Rect DockGeometry::plateOf(const Rect& list, const Rect& tile) const {
    if (list.height > list.width) return Rect(tile.minX(), list.minY() + 1, tile.width, list.height - 2);
    return Rect(list.minX() + 1, tile.minY(), list.width - 2, tile.height);
}

// The first child whose role is a list, with its frame and children from the same round trip.
std::optional<DockGeometry::ListRead> DockGeometry::readList(const AccessibilityElement& dock) const {
    for (auto& child : reader_.children(dock)) {
        auto values = reader_.read(child, kListCandidateAttributes);
        if (AccessibilityReader::textOf(values[0]) != ax::kListRole) continue;
        return ListRead{AccessibilityReader::frameOf(values[1], values[2]),
                        AccessibilityReader::childrenOf(values[3])};
    }
    return std::nullopt;
}

std::optional<DockLayout> DockGeometry::readLayout(Detail detail) {
    auto dock = dockElement();
    if (!dock) return std::nullopt;
    auto list = readList(*dock);
    if (!list || !isUsable(list->frame)) return std::nullopt;

    // Each application tile's answers, read once: the reference tile and the items use the same.
    struct TileRead {
        AccessibilityElement element;
        std::vector<AttributeRead> values;
        std::optional<Rect> frame;
    };
    const std::span<const std::string_view> attributes =
        detail == Detail::full ? std::span(kTileAttributes) : std::span(kTileAttributes).first(at::children);
    std::vector<TileRead> tiles;
    for (auto& child : list->children) {
        auto values = reader_.read(child, attributes);
        if (AccessibilityReader::textOf(values[at::subrole]) != ax::kApplicationDockItem) continue;
        auto frame = AccessibilityReader::frameOf(values[at::position], values[at::size]);
        tiles.push_back({child, std::move(values), frame});
    }

    auto reference = std::find_if(tiles.begin(), tiles.end(), [](auto& t) { return isUsable(t.frame); });
    if (reference == tiles.end()) return std::nullopt;

    DockLayout layout;
    layout.plate = plateOf(*list->frame, *reference->frame);
    layout.orientation = resolveOrientation(*list->frame, layout.plate);
    for (auto& tile : tiles) {
        if (!isUsable(tile.frame)) continue;
        DockItemGeometry item;
        item.frame = *tile.frame;
        if (detail == Detail::full)
            item.iconFrame =
                iconFrameAmong(AccessibilityReader::childrenOf(tile.values[at::children]), item.frame);
        item.isRunning = AccessibilityReader::booleanOf(tile.values[at::running]).value_or(false);
        item.bundleIdentifier = bundleIdentifierOf(tile.values[at::url]);
        layout.items.push_back(std::move(item));
    }
    return layout;
}

DockOrientation DockGeometry::resolveOrientation(const Rect& listFrame, const Rect& plate) const {
    if (auto pref = sources_.dockPreferences.copyValue("orientation")) {
        if (auto text = pref->asString()) {
            if (*text == "left") return DockOrientation::left;
            if (*text == "right") return DockOrientation::right;
            if (*text == "bottom") return DockOrientation::bottom;
        }
    }
    if (listFrame.width >= listFrame.height) return DockOrientation::bottom;
    auto screens = sources_.screens.screens();
    double screenMid = screens.empty() ? plate.midX() : screens.front().frame.midX();
    return plate.midX() < screenMid ? DockOrientation::left : DockOrientation::right;
}

double DockGeometry::tileSize() const {
    std::optional<double> size;
    if (auto pref = sources_.dockPreferences.copyValue("tilesize")) {
        if (auto n = pref->asNumber()) {
            size = *n;
        } else if (auto text = pref->asString()) {
            size = parseDecimal(*text);
        }
    }
    // A non-finite size would make every icon square meaningless.
    if (!size || !std::isfinite(*size)) return kDefaultTileSize;
    return std::max(*size, kMinimumTileSize);
}

Rect DockGeometry::findIconFrame(const AccessibilityElement& tile, const Rect& item) const {
    return iconFrameAmong(reader_.children(tile), item);
}

Rect DockGeometry::iconFrameAmong(const AccessibilityElementList& tileChildren, const Rect& item) const {
    const Rect grown = item.insetBy(-kImageSlack, -kImageSlack);
    std::optional<Rect> candidate;
    for (auto& child : tileChildren) {
        auto values = reader_.read(child, kImageCandidateAttributes);
        if (AccessibilityReader::textOf(values[0]) != ax::kImageRole) continue;
        auto f = AccessibilityReader::frameOf(values[1], values[2]);
        if (!f || f->width < kMinimumImageSide || f->height < kMinimumImageSide || !f->intersects(grown))
            continue;
        if (!candidate || f->width * f->height < candidate->width * candidate->height) candidate = f;
    }
    double side = std::min(std::min(item.width, item.height) * kIconShare, tileSize() * kIconShare);
    Rect centre = item;
    if (candidate && candidate->width / std::max(item.width, 1.0) < kWholeTileRatio) {
        centre = *candidate;
        side = std::min(side * kImageGrowth, std::min(candidate->width, candidate->height));
    }
    return Rect(centre.midX() - side / 2, centre.midY() - side / 2, side, side);
}

std::optional<std::string> DockGeometry::bundleIdentifier(const AccessibilityElement& tile) const {
    return bundleIdentifierOf(sources_.accessibility.copyAttributeValue(tile, ax::kUrl));
}

std::optional<std::string> DockGeometry::bundleIdentifierOf(const AttributeRead& read) const {
    if (!read.succeeded() || !read.value) return std::nullopt;
    std::optional<Url> url;
    if (auto u = read.value->url()) {
        url = *u;
    } else if (auto text = read.value->text()) {
        url = Url::fromText(*text);
    }
    if (!url) return std::nullopt;
    auto bundle = sources_.workspace.bundleAt(*url);
    if (!bundle) return std::nullopt;
    return bundle->identifier;
}

std::optional<Rect> DockGeometry::toWindowSpace(const Rect& rect) const {
    auto screens = sources_.screens.screens();
    if (screens.empty()) return std::nullopt;
    double height = screens.front().frame.height;
    return Rect(rect.minX(), height - rect.maxY(), rect.width, rect.height);
}

}  // namespace rivurazi
