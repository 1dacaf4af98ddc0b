#include "dock/dock_geometry.h"

#include <algorithm>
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

std::optional<DockLayout> DockGeometry::readLayout() {
    auto dock = dockElement();
    if (!dock) return std::nullopt;
    auto list = reader_.firstChildWithRole(*dock, ax::kListRole);
    if (!list) return std::nullopt;
    auto listFrame = reader_.frame(*list);
    if (!isUsable(listFrame)) return std::nullopt;

    AccessibilityElementList tiles;
    for (auto& child : reader_.children(*list))
        if (reader_.text(child, ax::kSubrole) == ax::kApplicationDockItem) tiles.push_back(child);

    std::optional<Rect> reference;
    for (auto& tile : tiles) {
        auto f = reader_.frame(tile);
        if (isUsable(f)) {
            reference = f;
            break;
        }
    }
    if (!reference) return std::nullopt;

    DockLayout layout;
    layout.plate = plateOf(*listFrame, *reference);
    layout.orientation = resolveOrientation(*listFrame, layout.plate);
    for (auto& tile : tiles) {
        auto f = reader_.frame(tile);
        if (!isUsable(f)) continue;
        DockItemGeometry item;
        item.frame = *f;
        item.iconFrame = findIconFrame(tile, *f);
        item.isRunning = reader_.boolean(tile, ax::kIsApplicationRunning).value_or(false);
        item.bundleIdentifier = bundleIdentifier(tile);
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
    const Rect grown = item.insetBy(-kImageSlack, -kImageSlack);
    std::optional<Rect> candidate;
    for (auto& child : reader_.children(tile)) {
        if (reader_.text(child, ax::kRole) != ax::kImageRole) continue;
        auto f = reader_.frame(child);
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
    auto read = sources_.accessibility.copyAttributeValue(tile, ax::kUrl);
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
