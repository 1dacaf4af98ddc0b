/*
 * Works out where the Dock's plate, application tiles and icon squares are, from the accessibility
 * tree and the Dock's preferences. `readLayout` finds the Dock's element, then tries `readKept`,
 * which refreshes just the changeable values of a remembered layout, and falls back on `readFull`,
 * which walks the list again. A full read is remembered in `kept_` when its answers left no doubt,
 * so that a passing failure is not carried into later reads. Coordinates stay in accessibility
 * space until `toWindowSpace` flips them.
 */
#include "dock/dock_geometry.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/accessibility_names.h"

namespace rivurazi {

namespace {

// Lower bound for the size preference: a stored 10 is used as 16.
constexpr double kMinimumTileSize = 16;
constexpr double kDefaultTileSize = 48;
// Side of the icon square as a share of the tile: a tile size of 48 gives 40.32.
constexpr double kIconShare = 0.84;
// An image at least this share of the tile's width is taken for the whole tile, not for the icon
// in it.
constexpr double kWholeTileRatio = 0.88;
// An image that does fix the icon's place may enlarge the square by this factor, up to the image's
// own shorter side.
constexpr double kImageGrowth = 1.05;
constexpr double kMinimumImageSide = 8;
// Points by which an image may lie outside its tile and still belong to it.
constexpr double kImageSlack = 2;

// What one round trip asks of an element, in this order.
constexpr std::array<std::string_view, 4> kListCandidateAttributes = {ax::kRole, ax::kPosition, ax::kSize,
                                                                      ax::kChildren};
// The last one only for the icon square; a read without icons leaves it out.
constexpr std::array<std::string_view, 6> kTileAttributes = {
    ax::kSubrole, ax::kPosition, ax::kSize, ax::kIsApplicationRunning, ax::kUrl, ax::kChildren};
// Where each answer of a tile's round trip stands.
namespace at {
// The order must match `kTileAttributes`. `children` must also stay last, because `readFull` uses
// it as the length of the shorter request.
enum : std::size_t { subrole, position, size, running, url, children };
}
// What of an application tile can change while the list keeps its elements.
constexpr std::array<std::string_view, 3> kMovingTileAttributes = {ax::kPosition, ax::kSize,
                                                                   ax::kIsApplicationRunning};
namespace moving {
// The order must match `kMovingTileAttributes`.
enum : std::size_t { position, size, running };
}
constexpr std::array<std::string_view, 3> kImageCandidateAttributes = {ax::kRole, ax::kPosition, ax::kSize};

// An answer the element gave, present or not; anything else (a failed call, an element that
// no longer answers) leaves the read in doubt.
bool isSettled(const AttributeRead& read) {
    // An attribute the element does not have is a definite answer. If it counted as doubt, a
    // single tile without a URL would stop the layout from being remembered.
    return read.succeeded() || read.error == AccessibilityError::attributeUnsupported ||
           read.error == AccessibilityError::noValue;
}

bool allSettled(std::span<const AttributeRead> reads) {
    return std::all_of(reads.begin(), reads.end(), isSettled);
}

bool isUsable(const std::optional<Rect>& r) {
    return r && r->width >= 1 && r->height >= 1;
}

// The whole text must be a decimal number: no white space, no hexadecimal, nothing after it.
std::optional<double> parseDecimal(const std::string& text) {
    std::string_view s(text);
    // from_chars does not accept a leading plus, so it is taken off here. A minus is looked for
    // only when there was no plus, which makes "+-5" fail.
    bool plus = s.starts_with('+');
    if (plus) s.remove_prefix(1);
    auto digits = !plus && s.starts_with('-') ? s.substr(1) : s;
    // Requiring a digit or a point first rules out "inf" and "nan", which from_chars would accept.
    if (digits.empty() ||
        !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.'))
        return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // The end must be reached as well: "48" passes, "48px" does not.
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
    // An element is tied to one process, so a restarted Dock with a new process identifier needs a
    // new element.
    if (dockApp_ && (*dockApp_)->processIdentifier() != app->processIdentifier()) axDock_.reset();
    // Covers an application object that reports its end although the identifier still matches.
    if (dockApp_ && (*dockApp_)->isTerminated()) axDock_.reset();
    dockApp_ = app;
    if (!axDock_) axDock_ = sources_.accessibility.applicationElement(app->processIdentifier());
    return axDock_;
}

// The list gives the plate's length, less one point at either end, and the tile gives its
// thickness. A list at (100, 832) of 800 × 68 and a tile at (110, 836) of 48 × 60 give a plate at
// (101, 836) of 798 × 60. A square list is treated as horizontal.
Rect DockGeometry::plateOf(const Rect& list, const Rect& tile) const {
    if (list.height > list.width) return Rect(tile.minX(), list.minY() + 1, tile.width, list.height - 2);
    return Rect(list.minX() + 1, tile.minY(), list.width - 2, tile.height);
}

// Reads the tile size on first use and holds it for one layout read. Each read makes a new one, so
// a changed preference is noticed by the next read that needs it.
class DockGeometry::TileSizeOnce {
  public:
    explicit TileSizeOnce(const DockGeometry& geometry) : geometry_(geometry) {}
    // It is one preference of the Dock, not one per tile.
    double get() {
        if (!value_) value_ = geometry_.tileSize();
        return *value_;
    }

  private:
    const DockGeometry& geometry_;
    std::optional<double> value_;
};

// The first child whose role is a list, with its frame and children from the same round trip.
std::optional<DockGeometry::ListRead> DockGeometry::readList(
    const AccessibilityElementList& dockChildren) const {
    // Also covers the children before the list: one whose role could not be read may have been the
    // list itself.
    bool clean = true;
    for (auto& child : dockChildren) {
        auto values = reader_.read(child, kListCandidateAttributes);
        clean = clean && allSettled(values);
        if (AccessibilityReader::textOf(values[0]) != ax::kListRole) continue;
        return ListRead{child, AccessibilityReader::frameOf(values[1], values[2]),
                        AccessibilityReader::childrenOf(values[3]), clean};
    }
    return std::nullopt;
}

std::optional<DockLayout> DockGeometry::readLayout(Detail detail) {
    auto dock = dockElement();
    if (!dock) return std::nullopt;
    if (kept_ && sources_.accessibility.sameElement(kept_->dock, *dock)) {
        if (auto layout = readKept(*kept_, detail)) return layout;
    }
    // `readKept` may have updated some icons before it gave up, so the remembered layout is
    // dropped before the full read.
    kept_.reset();
    return readFull(*dock, detail);
}

// Reads the list and each of its children, builds the layout from the usable application tiles and
// prepares what `readKept` needs. A doubtful answer still yields a layout, but one that is not
// remembered. Without a usable list frame or at least one usable application tile there is no
// layout.
std::optional<DockLayout> DockGeometry::readFull(const AccessibilityElement& dock, Detail detail) {
    auto dockChildrenRead = sources_.accessibility.copyAttributeValue(dock, ax::kChildren);
    auto dockChildren = AccessibilityReader::childrenOf(dockChildrenRead);
    auto list = readList(dockChildren);
    if (!list || !isUsable(list->frame)) return std::nullopt;
    bool clean = dockChildrenRead.succeeded() && list->clean;

    // Each application tile's answers, read once: the reference tile and the items use the same.
    struct TileRead {
        AccessibilityElement element;
        std::vector<AttributeRead> values;
        std::optional<Rect> frame;
        // Position in the list's children, which leads back to the matching entry of `kept.tiles`.
        std::size_t child;
    };
    const std::span<const std::string_view> attributes =
        detail == Detail::full ? std::span(kTileAttributes) : std::span(kTileAttributes).first(at::children);
    std::vector<TileRead> tiles;
    Kept kept{dock, dockChildren, list->element, list->children, {}};
    // One entry for each child, applications or not, so that the index of a child is also the
    // index of its entry.
    kept.tiles.resize(list->children.size());
    for (std::size_t i = 0; i < list->children.size(); ++i) {
        auto& child = list->children[i];
        auto values = reader_.read(child, attributes);
        clean = clean && allSettled(values);
        if (AccessibilityReader::textOf(values[at::subrole]) != ax::kApplicationDockItem) continue;
        kept.tiles[i].isApplication = true;
        auto frame = AccessibilityReader::frameOf(values[at::position], values[at::size]);
        tiles.push_back({child, std::move(values), frame, i});
    }

    // The plate's thickness comes from the first application tile with a usable frame.
    auto reference = std::find_if(tiles.begin(), tiles.end(), [](auto& t) { return isUsable(t.frame); });
    if (reference == tiles.end()) return std::nullopt;

    DockLayout layout;
    layout.plate = plateOf(*list->frame, *reference->frame);
    layout.orientation = resolveOrientation(*list->frame, layout.plate);
    TileSizeOnce tileSize(*this);
    for (auto& tile : tiles) {
        auto& keep = kept.tiles[tile.child];
        // Stored before the frame is checked: a tile without a usable frame now may have one in a
        // later `readKept`, which does not ask for the URL again.
        keep.bundleIdentifier = bundleIdentifierOf(tile.values[at::url]);
        if (!isUsable(tile.frame)) continue;
        DockItemGeometry item;
        item.frame = *tile.frame;
        if (detail == Detail::full) {
            auto icon = iconFrameAmong(AccessibilityReader::childrenOf(tile.values[at::children]), item.frame,
                                       tileSize);
            item.iconFrame = icon.square;
            // A doubtful icon is used for this layout but not recorded, so the next full-detail
            // `readKept` looks for it again.
            if (icon.clean) {
                keep.iconFor = item.frame;
                keep.icon = icon.square;
            }
        }
        // An unreadable running state counts as not running.
        item.isRunning = AccessibilityReader::booleanOf(tile.values[at::running]).value_or(false);
        item.bundleIdentifier = keep.bundleIdentifier;
        layout.items.push_back(std::move(item));
    }
    // Any unsettled answer from the Dock, the list or a tile prevents this, and the next call
    // reads everything again.
    if (clean) kept_ = std::move(kept);
    return layout;
}

// Reuses the elements, tile kinds and bundle identifiers of an earlier read and asks again for
// frames and running states. Any doubt returns nothing, which sends `readLayout` to the full read.
// Icons found on the way are written back into `kept`.
std::optional<DockLayout> DockGeometry::readKept(Kept& kept, Detail detail) {
    auto& ax = sources_.accessibility;
    // The application's children, then the list: the same elements, or nothing is taken as kept.
    auto dockChildren = ax.copyAttributeValue(kept.dock, ax::kChildren);
    if (!dockChildren.succeeded() ||
        !ax.sameElements(AccessibilityReader::childrenOf(dockChildren), kept.dockChildren))
        return std::nullopt;
    auto listValues = reader_.read(kept.list, kListCandidateAttributes);
    // Stricter than `allSettled`: here a missing value is not enough, since the list had a usable
    // frame when it was remembered.
    if (!std::all_of(listValues.begin(), listValues.end(), [](auto& v) { return v.succeeded(); }) ||
        AccessibilityReader::textOf(listValues[0]) != ax::kListRole)
        return std::nullopt;
    auto listFrame = AccessibilityReader::frameOf(listValues[1], listValues[2]);
    const auto children = AccessibilityReader::childrenOf(listValues[3]);
    if (!isUsable(listFrame) || !ax.sameElements(children, kept.children)) return std::nullopt;

    struct Moving {
        std::size_t child;
        std::optional<Rect> frame;
        bool isRunning;
    };
    std::vector<Moving> tiles;
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Indexing `kept.tiles` with a position in the fresh list relies on the element comparison
        // above having matched.
        if (!kept.tiles[i].isApplication) continue;
        auto values = reader_.read(children[i], kMovingTileAttributes);
        // Gives up before any part of `kept` has been changed.
        if (!allSettled(values)) return std::nullopt;
        tiles.push_back({i, AccessibilityReader::frameOf(values[moving::position], values[moving::size]),
                         AccessibilityReader::booleanOf(values[moving::running]).value_or(false)});
    }
    auto reference = std::find_if(tiles.begin(), tiles.end(), [](auto& t) { return isUsable(t.frame); });
    if (reference == tiles.end()) return std::nullopt;

    DockLayout layout;
    layout.plate = plateOf(*listFrame, *reference->frame);
    layout.orientation = resolveOrientation(*listFrame, layout.plate);
    TileSizeOnce tileSize(*this);
    for (auto& tile : tiles) {
        if (!isUsable(tile.frame)) continue;
        auto& keep = kept.tiles[tile.child];
        DockItemGeometry item;
        item.frame = *tile.frame;
        // The icon is found again only when its tile moved or changed size.
        if (detail == Detail::full && keep.iconFor != item.frame) {
            auto tileChildren = ax.copyAttributeValue(children[tile.child], ax::kChildren);
            if (!isSettled(tileChildren)) return std::nullopt;
            auto icon = iconFrameAmong(AccessibilityReader::childrenOf(tileChildren), item.frame, tileSize);
            if (!icon.clean) return std::nullopt;
            // The frame is recorded together with its icon, as it decides whether a later read may
            // reuse that icon. A tile that slides from x 100 to x 150 is searched once, then
            // reused while it stays there.
            keep.iconFor = item.frame;
            keep.icon = icon.square;
        }
        if (detail == Detail::full) item.iconFrame = keep.icon;
        item.isRunning = tile.isRunning;
        item.bundleIdentifier = keep.bundleIdentifier;
        layout.items.push_back(std::move(item));
    }
    return layout;
}

// The preference wins when it holds one of the three known words; otherwise the shape and place of
// the Dock decide. A list of 60 × 700 whose plate has its middle at x 30, on a screen 1440 wide
// starting at 0, is left of 720 and so gives `left`.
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
    // Without a screen the plate is compared with its own middle, which is not less than itself,
    // so a vertical Dock comes out as `right`.
    double screenMid = screens.empty() ? plate.midX() : screens.front().frame.midX();
    return plate.midX() < screenMid ? DockOrientation::left : DockOrientation::right;
}

// The preference may be a number or decimal text. Text that does not parse in full gives the
// default of 48, while a negative or tiny number is raised to 16.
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

// Searches afresh on each call and leaves the remembered icons alone.
Rect DockGeometry::findIconFrame(const AccessibilityElement& tile, const Rect& item) const {
    TileSizeOnce tileSize(*this);
    return iconFrameAmong(reader_.children(tile), item, tileSize).square;
}

// Picks the smallest image that is big enough and touches the slightly grown tile, then places a
// square around its middle. Without a fitting image the square is centred on the tile. `clean`
// tells the caller whether each child answered, so that a guess made in doubt is not remembered.
DockGeometry::Icon DockGeometry::iconFrameAmong(const AccessibilityElementList& tileChildren,
                                                const Rect& item, TileSizeOnce& tileSize) const {
    // A negative inset enlarges the rectangle on all sides.
    const Rect grown = item.insetBy(-kImageSlack, -kImageSlack);
    std::optional<Rect> candidate;
    bool clean = true;
    for (auto& child : tileChildren) {
        auto values = reader_.read(child, kImageCandidateAttributes);
        clean = clean && allSettled(values);
        if (AccessibilityReader::textOf(values[0]) != ax::kImageRole) continue;
        auto f = AccessibilityReader::frameOf(values[1], values[2]);
        if (!f || f->width < kMinimumImageSide || f->height < kMinimumImageSide || !f->intersects(grown))
            continue;
        // On equal areas the earlier image stays.
        if (!candidate || f->width * f->height < candidate->width * candidate->height) candidate = f;
    }
    // The tile size caps the square when the tile itself is larger: a tile of 80 × 80 with a tile
    // size of 48 still gives 40.32.
    double side = std::min(std::min(item.width, item.height) * kIconShare, tileSize.get() * kIconShare);
    Rect centre = item;
    // In a tile 48 wide, an image of 42 × 42 has the ratio 0.875 and is used: the side becomes the
    // smaller of 42.336 and 42. An image 43 wide has about 0.896 and is passed over. The lower
    // bound of 1 keeps the division defined for an empty tile.
    if (candidate && candidate->width / std::max(item.width, 1.0) < kWholeTileRatio) {
        centre = *candidate;
        side = std::min(side * kImageGrowth, std::min(candidate->width, candidate->height));
    }
    return {Rect(centre.midX() - side / 2, centre.midY() - side / 2, side, side), clean};
}

std::optional<std::string> DockGeometry::bundleIdentifier(const AccessibilityElement& tile) const {
    return bundleIdentifierOf(sources_.accessibility.copyAttributeValue(tile, ax::kUrl));
}

// The location may come as a URL value or as text to be parsed. The identifier is that of the
// bundle the workspace finds there; if any step fails there is none.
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

// Flips y about the height of the first screen. On a screen 900 high, a rectangle at y 836 with
// height 60 ends at 896 and moves to y 4. Applying the same flip again gives 836 back.
std::optional<Rect> DockGeometry::toWindowSpace(const Rect& rect) const {
    auto screens = sources_.screens.screens();
    if (screens.empty()) return std::nullopt;
    double height = screens.front().frame.height;
    return Rect(rect.minX(), height - rect.maxY(), rect.width, rect.height);
}

}  // namespace rivurazi
