/*
 * Checks how DockGeometry turns the Dock's accessibility tree, preferences and the screens into a
 * layout: a plate, an orientation, and for the application tiles a frame, icon square, running
 * flag and bundle identifier. Tests load a scenario into a SimulatedMac, or keep its standard one,
 * override single attributes to bring about odd answers, and read through a DockGeometry built on
 * it. The later tests count and trace the reads, to show what is kept from one read to the next,
 * and compare the results with those of a fresh reader that has nothing kept.
 */
#include "dock/dock_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "dock/dock_test_support.h"
#include "overlay/overlay_controller_fixture.h"

namespace rivurazi {
namespace {

using sim::Scenario;
using test::appTile;
using test::otherTile;
using test::recordedScenario;

// A test that does not call load works on the standard simulated Mac. The one geometry object
// lives through the whole test, so whatever it keeps carries over from read to read, also across a
// second load.
class DockGeometryTest : public ::testing::Test {
  protected:
    void load(const Scenario& s) { mac.load(s); }
    sim::SimulatedMac mac;
    // Must stay below mac: members are made in the order of declaration, and this one takes its
    // sources from mac.
    DockGeometry geometry{DockGeometry::Sources::of(mac)};
};

// Compares with a tolerance because sides such as 40.32 and their halves have no exact binary
// value. One check per component lets a failure show which of the four is off.
void expectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << actual;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << actual;
    EXPECT_NEAR(actual.width, expected.width, 1e-9) << actual;
    EXPECT_NEAR(actual.height, expected.height, 1e-9) << actual;
}

// ---- plates ----

struct PlateCase {
    // The list's frame and the tiles go in; the expected plate and the expected number of layout
    // items come out. Tiles without a usable frame or of another subrole do not count among the
    // items.
    const char* name;
    Rect list;
    std::vector<Scenario::Tile> tiles;
    Rect plate;
    std::size_t items;
};

class PlateTest : public DockGeometryTest, public ::testing::WithParamInterface<PlateCase> {};

// Plates are compared exactly, which works because the expected numbers are whole points taken
// straight from the input or moved by one.
TEST_P(PlateTest, PlateSpansTheListAlongAndTheFirstTileAcross) {
    auto& c = GetParam();
    load(recordedScenario(c.list, c.tiles));
    auto layout = geometry.readLayout();
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->plate, c.plate);
    EXPECT_EQ(layout->items.size(), c.items);
}

// Along the Dock the plate is the list less one point at each end, and across it takes the
// reference tile's place and size. For the horizontal list at x 100, 800 wide, that gives x 101
// and width 798, with y 1002 and height 66 from the tile. The vertical one swaps the axes: y 200
// and height 600 become 201 and 598, while x 2 and width 66 come from the tile. Equal sides count
// as horizontal.
INSTANTIATE_TEST_SUITE_P(Examples, PlateTest,
                         ::testing::Values(PlateCase{"horizontal",
                                                     Rect(100, 1000, 800, 70),
                                                     {appTile("a", Rect(110, 1002, 60, 66))},
                                                     Rect(101, 1002, 798, 66),
                                                     1},
                                           PlateCase{"vertical",
                                                     Rect(0, 200, 70, 600),
                                                     {appTile("a", Rect(2, 210, 66, 60))},
                                                     Rect(2, 201, 66, 598),
                                                     1},
                                           PlateCase{"square list is horizontal",
                                                     Rect(0, 0, 100, 100),
                                                     {appTile("a", Rect(10, 2, 60, 66))},
                                                     Rect(1, 2, 98, 66),
                                                     1},
                                           PlateCase{"first tile without frame is passed over",
                                                     Rect(100, 1000, 800, 70),
                                                     {appTile("a"), appTile("b", Rect(200, 1003, 50, 60))},
                                                     Rect(101, 1003, 798, 60),
                                                     1},
                                           PlateCase{"tile thinner than a point is no reference",
                                                     Rect(100, 1000, 800, 70),
                                                     {appTile("a", Rect(110, 1000, 0.5, 66)),
                                                      appTile("b", Rect(200, 1003, 50, 60))},
                                                     Rect(101, 1003, 798, 60),
                                                     1},
                                           PlateCase{
                                               "other subroles are ignored",
                                               Rect(100, 1000, 800, 70),
                                               {otherTile(ax::kFolderDockItem, Rect(100, 990, 80, 80)),
                                                appTile("a", Rect(200, 1003, 50, 60)),
                                                otherTile(ax::kSeparatorDockItem, Rect(260, 1003, 12, 60)),
                                                otherTile(ax::kTrashDockItem, Rect(280, 1003, 50, 60))},
                                               Rect(101, 1003, 798, 60),
                                               1}),
                         [](auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter's name, and the names must differ within the suite.
                             // "square list is horizontal" becomes "square_list_is_horizontal".
                             // The cast matters because isalnum is undefined for negative char
                             // values.
                             std::string n = info.param.name;
                             for (auto& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST_F(DockGeometryTest, UnreadableDocksGiveNoLayout) {
    struct Case {
        const char* name;
        Rect list;
        std::vector<Scenario::Tile> tiles;
    };
    // In the first two cases the tile is readable, so the list's 0.5-point side must be what rules
    // the layout out. In the last two the list is sound and there is no application tile with a
    // frame to serve as the reference.
    const std::vector<Case> cases = {
        {"list shorter than a point", Rect(100, 1000, 800, 0.5), {appTile("a", Rect(110, 1000, 60, 66))}},
        {"list narrower than a point", Rect(100, 1000, 0.5, 70), {appTile("a", Rect(110, 1000, 60, 66))}},
        {"no application tile",
         Rect(100, 1000, 800, 70),
         {otherTile(ax::kTrashDockItem, Rect(110, 1002, 60, 66))}},
        {"no readable application tile", Rect(100, 1000, 800, 70), {appTile("a")}},
    };
    for (auto& c : cases) {
        load(recordedScenario(c.list, c.tiles));
        EXPECT_FALSE(geometry.readLayout()) << c.name;
    }
}

TEST_F(DockGeometryTest, NoListOrNoTrustOrNoDockGivesNoLayout) {
    // The same Dock must first give a layout, or the failures below would prove nothing about
    // their causes.
    load(recordedScenario(Rect(100, 1000, 800, 70), {appTile("a", Rect(110, 1002, 60, 66))}));
    ASSERT_TRUE(geometry.readLayout());

    mac.dock().overrideAttribute(mac.dock().listElement(), ax::kRole, AttributeRead::of("AXGroup"));
    EXPECT_FALSE(geometry.readLayout()) << "no child with role AXList";
    // Overriding with nullopt takes the override away and lets the simulated Dock answer for
    // itself again. Each cause is undone before the next one, so that every check has a single
    // reason to fail.
    mac.dock().overrideAttribute(mac.dock().listElement(), ax::kRole, std::nullopt);

    mac.accessibility().setTrusted(false);
    EXPECT_FALSE(geometry.readLayout()) << "untrusted";
    mac.accessibility().setTrusted(true);

    // Taken while the Dock still runs, so that the next Dock can be given the same number.
    const auto pid = *mac.dock().pid();
    mac.dock().stop(false);
    EXPECT_FALSE(geometry.readLayout()) << "Dock not running";
    EXPECT_FALSE(geometry.dockApp());

    // Nothing of the ended Dock is kept: back under the same process, its element is made again.
    auto& ax = mac.accessibility();
    // With the process number unchanged, a new number cannot be what causes a new element. One
    // more creation than before therefore shows that the reads made while no Dock ran had dropped
    // the old one.
    const int made = ax.calls(sim::SimulatedAccessibility::kApplicationElement);
    mac.dock().setNextPid(pid);
    mac.dock().start(false);
    // Gives the new Dock time to have its list filled; a list without tiles would give no layout.
    mac.advance(seconds(2));
    EXPECT_TRUE(geometry.readLayout());
    EXPECT_EQ(ax.calls(sim::SimulatedAccessibility::kApplicationElement), made + 1);
}

TEST_F(DockGeometryTest, FaultyValuesCountAsMissing) {
    // Both tiles are running in the scenario. A running flag that reads false further down
    // therefore comes from the override and not from the tile's own state.
    load(recordedScenario(Rect(100, 1000, 800, 70),
                          {appTile("a", Rect(110, 1002, 60, 66), std::nullopt, true),
                           appTile("b", Rect(180, 1002, 60, 66), std::nullopt, true)}));
    auto& dock = mac.dock();

    // A fault in one tile costs that tile alone. The infinite width takes tile 1 out of the items,
    // while the layout and tile 0 remain.
    dock.overrideAttribute(dock.tileElement(1), ax::kSize,
                           AttributeRead::of(PackedValue::ofSize({INFINITY, 66})));
    auto layout = geometry.readLayout();
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->items.size(), 1u) << "a tile with a non-finite size is left out";

    dock.overrideAttribute(dock.tileElement(0), ax::kIsApplicationRunning, AttributeRead::of(1.0));
    EXPECT_TRUE(geometry.readLayout()->items[0].isRunning) << "a number reads as a Boolean";
    dock.overrideAttribute(dock.tileElement(0), ax::kIsApplicationRunning, AttributeRead::of("1"));
    EXPECT_FALSE(geometry.readLayout()->items[0].isRunning) << "a text is the wrong type";
    // A failed read of the running flag counts as not running and leaves the item in the layout,
    // unlike a failed frame, which would remove the item.
    dock.overrideAttribute(dock.tileElement(0), ax::kIsApplicationRunning,
                           AttributeRead::failed(AccessibilityError::cannotComplete));
    EXPECT_FALSE(geometry.readLayout()->items[0].isRunning);

    // The list's frame is needed for the plate, so a fault here costs the whole layout and not
    // just one item.
    dock.overrideAttribute(dock.listElement(), ax::kPosition,
                           AttributeRead::of(PackedValue::ofPoint({NAN, 1000})));
    EXPECT_FALSE(geometry.readLayout()) << "a non-finite list position";
    // Both numbers are finite and would make a good point; it is the kind of the packed value that
    // is refused.
    dock.overrideAttribute(dock.listElement(), ax::kPosition,
                           AttributeRead::of(PackedValue::ofSize({100, 1000})));
    EXPECT_FALSE(geometry.readLayout()) << "a packed size where a point belongs";
    // The position is put right first, so that the children's type is the only thing wrong in the
    // last check.
    dock.overrideAttribute(dock.listElement(), ax::kPosition, std::nullopt);
    dock.overrideAttribute(dock.applicationElement(), ax::kChildren, AttributeRead::of("children"));
    EXPECT_FALSE(geometry.readLayout()) << "children of the wrong type";
}

// ---- orientation ----

TEST_F(DockGeometryTest, OrientationPreferenceWinsOverGeometry) {
    struct Case {
        std::optional<Value> preference;
        Rect list;
        Rect plate;
        DockOrientation expected;
    };
    const Rect horizontal(100, 826, 800, 70), vertical(0, 100, 70, 600);
    // Only the exact texts "left", "right" and "bottom" settle the matter. "top", the number 1 and
    // "Left" fall back to the shapes: a list at least as wide as high gives bottom, otherwise the
    // plate's middle decides the side. On the standard 1440-point screen the middle is 720, so 40
    // gives left and 1400 gives right. In the last two vertical cases with right, the list itself
    // still lies at x 0, which shows that the plate is what counts.
    const std::vector<Case> cases = {
        {Value("left"), horizontal, Rect(101, 828, 798, 66), DockOrientation::left},
        {Value("right"), horizontal, Rect(101, 828, 798, 66), DockOrientation::right},
        {Value("bottom"), vertical, Rect(20, 101, 40, 598), DockOrientation::bottom},
        {Value("top"), horizontal, Rect(101, 828, 798, 66), DockOrientation::bottom},
        {Value(1), vertical, Rect(20, 101, 40, 598), DockOrientation::left},
        {std::nullopt, Rect(0, 0, 100, 100), Rect(1, 2, 98, 66), DockOrientation::bottom},
        {std::nullopt, vertical, Rect(20, 101, 40, 598), DockOrientation::left},      // plate mid x 40
        {std::nullopt, vertical, Rect(1380, 101, 40, 598), DockOrientation::right},   // plate mid x 1400
        {Value("Left"), vertical, Rect(1380, 101, 40, 598), DockOrientation::right},  // exact text only
    };
    for (auto& c : cases) {
        // A case without a preference passes nullopt, which clears what the case before it had
        // set.
        mac.dockPreferences().setValue("orientation", c.preference);
        EXPECT_EQ(geometry.resolveOrientation(c.list, c.plate), c.expected)
            << (c.preference ? c.preference->typeName() : "none") << " list " << c.list << " plate "
            << c.plate;
    }
}

TEST_F(DockGeometryTest, VerticalDockWithoutScreensIsRight) {
    // The list and plate used here give left on the standard screen. Without a screen there is no
    // middle to compare with, and right is the answer whatever the plate's position.
    mac.screens().setScreens({});
    mac.dockPreferences().setValue("orientation", std::nullopt);
    EXPECT_EQ(geometry.resolveOrientation(Rect(0, 100, 70, 600), Rect(20, 101, 40, 598)),
              DockOrientation::right);
}

// ---- tile size ----

TEST_F(DockGeometryTest, TileSizeReadsNumbersAndWholeDecimalTexts) {
    struct Case {
        std::optional<Value> preference;
        double expected;
    };
    // Texts count when the whole of them is a decimal number: "6.4e1" gives 64, while a space at
    // either end, hexadecimal or trailing letters give the default of 48. Booleans and NaN also
    // give 48. Numbers that are too small are raised to 16 and not replaced by the default, so 10
    // and "-3" both end as 16. Fractions such as 72.5 are kept.
    const std::vector<Case> cases = {
        {Value(10), 16},     {Value("64"), 64},  {Value(" 64"), 48},   {Value("64 "), 48},
        {Value("abc"), 48},  {std::nullopt, 48}, {Value(72.5), 72.5},  {Value(true), 48},
        {Value("0x40"), 48}, {Value("nan"), 48}, {Value("6.4e1"), 64}, {Value("-3"), 16},
        {Value(""), 48},     {Value(NAN), 48},
    };
    for (auto& c : cases) {
        mac.dockPreferences().setValue("tilesize", c.preference);
        EXPECT_EQ(geometry.tileSize(), c.expected) << (c.preference ? c.preference->typeName() : "none");
    }
}

// ---- icon squares ----

TEST_F(DockGeometryTest, IconSquareFollowsTheSmallestQualifyingImage) {
    // Tile 0 is the item under test; the images of tiles 1… are handed to it as its children.
    const Rect item(100, 100, 60, 60);
    struct Case {
        const char* name;
        std::vector<Rect> images;
        Rect expected;
    };
    // The fallback square has a side of 48 × 0.84 = 40.32 and sits on the item's centre at 130,
    // 130, hence 130 - 20.16. An image qualifies if it is clearly narrower than the tile (58 of 60
    // points is too wide), is more than seven points wide, and touches the item grown by 2 points.
    // The item ends at x 160, so an image starting at 161 lies within the margin and one at 163
    // does not.
    const std::vector<Case> cases = {
        {"no image", {}, Rect(130 - 20.16, 130 - 20.16, 40.32, 40.32)},
        {"small image", {Rect(110, 110, 40, 40)}, Rect(110, 110, 40, 40)},
        {"image as wide as the tile", {Rect(101, 105, 58, 50)}, Rect(130 - 20.16, 130 - 20.16, 40.32, 40.32)},
        {"smaller of two", {Rect(110, 110, 40, 40), Rect(115, 112, 30, 30)}, Rect(115, 112, 30, 30)},
        {"first of two equal", {Rect(110, 110, 30, 30), Rect(120, 120, 30, 30)}, Rect(110, 110, 30, 30)},
        {"seven points wide", {Rect(110, 110, 7, 40)}, Rect(130 - 20.16, 130 - 20.16, 40.32, 40.32)},
        {"outside the grown item", {Rect(163, 110, 30, 30)}, Rect(130 - 20.16, 130 - 20.16, 40.32, 40.32)},
        {"inside the 2-point margin", {Rect(161, 110, 30, 30)}, Rect(161, 110, 30, 30)},
    };
    for (auto& c : cases) {
        std::vector<Scenario::Tile> tiles = {appTile("item", item)};
        // These tiles exist to own real image elements with the wanted frames. Their own 1-point
        // frames play no part, as findIconFrame is called for the item alone.
        for (std::size_t i = 0; i < c.images.size(); ++i)
            tiles.push_back(appTile("holder" + std::to_string(i), Rect(0, 0, 1, 1), c.images[i]));
        auto s = recordedScenario(Rect(0, 0, 900, 200), tiles);
        // Sets the size on which the expected 40.32 rests, so that the cases do not depend on the
        // scenario's own preferences.
        s.dockPreferences = {{"tilesize", Value(48)}};
        load(s);
        AccessibilityElementList children;
        // The index is one higher because tile 0 is the item itself. Without images the list stays
        // empty, and the override then gives the item no children at all.
        for (std::size_t i = 0; i < c.images.size(); ++i) children.push_back(mac.dock().imageElement(i + 1));
        mac.dock().overrideAttribute(mac.dock().tileElement(0), ax::kChildren, AttributeRead::of(children));
        SCOPED_TRACE(c.name);
        expectRectNear(geometry.findIconFrame(mac.dock().tileElement(0), item), c.expected);
    }
}

TEST_F(DockGeometryTest, IconSquareIsCappedByTheTileSize) {
    auto s = recordedScenario(Rect(0, 0, 900, 200), {appTile("item", Rect(100, 100, 100, 100))});
    // The tile is 100 points wide, but the square follows the much smaller tile size: 20 × 0.84 =
    // 16.8, centred on 150, so it starts at 150 - 8.4. The smaller of the two sizes has to win, or
    // the square would outgrow the icon.
    s.dockPreferences = {{"tilesize", Value(20)}};
    load(s);
    auto icon = geometry.findIconFrame(mac.dock().tileElement(0), Rect(100, 100, 100, 100));
    expectRectNear(icon, Rect(150 - 8.4, 150 - 8.4, 16.8, 16.8));
}

// ---- bundle identifiers ----

TEST_F(DockGeometryTest, BundleIdentifierComesFromTheTilesUrl) {
    load(recordedScenario(Rect(100, 1000, 800, 70), {appTile("com.example.A", Rect(110, 1002, 60, 66))}));
    // This bundle can be found but has no identifier, which keeps that case apart from the one
    // where nothing is installed at the URL.
    mac.workspace().installBundle("/Applications/Anonymous.app", std::nullopt);
    auto tile = mac.dock().tileElement(0);
    struct Case {
        const char* name;
        std::optional<AttributeRead> url;
        std::optional<std::string> expected;
    };
    // In the url column, nullopt means no override, so the first case reads the tile's own URL. A
    // URL may come as a URL value or as text. Every other failure gives no identifier: text that
    // does not parse, a path without a bundle, another scheme, a failed read or a value of the
    // wrong type.
    const std::vector<Case> cases = {
        {"URL value", std::nullopt, "com.example.A"},
        {"text holding the URL", AttributeRead::of("file:///Applications/com.example.A.app/"),
         "com.example.A"},
        {"text that is no URL", AttributeRead::of("not a url"), std::nullopt},
        {"no bundle there", AttributeRead::of(*Url::fromText("file:///Applications/Missing.app/")),
         std::nullopt},
        {"bundle without identifier",
         AttributeRead::of(*Url::fromText("file:///Applications/Anonymous.app/")), std::nullopt},
        {"not a file URL", AttributeRead::of(*Url::fromText("https://example.com/A.app/")), std::nullopt},
        {"read fails", AttributeRead::failed(AccessibilityError::attributeUnsupported), std::nullopt},
        {"wrong type", AttributeRead::of(true), std::nullopt},
    };
    for (auto& c : cases) {
        mac.dock().overrideAttribute(tile, ax::kUrl, c.url);
        EXPECT_EQ(geometry.bundleIdentifier(tile), c.expected) << c.name;
    }
}

TEST_F(DockGeometryTest, TileWithoutUrlStaysInItems) {
    auto tile = appTile("a", Rect(110, 1002, 60, 66), std::nullopt, true);
    // An application tile is recognised by its subrole, so lacking a URL costs it the identifier
    // only. Its frame and running flag are still read, and callers must be ready for an item
    // without an identifier.
    tile.url.reset();
    tile.bundleIdentifier.reset();
    load(recordedScenario(Rect(100, 1000, 800, 70), {tile}));
    auto layout = geometry.readLayout();
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->items.size(), 1u);
    EXPECT_FALSE(layout->items[0].bundleIdentifier);
    EXPECT_TRUE(layout->items[0].isRunning);
}

// ---- window space ----

TEST_F(DockGeometryTest, ToWindowSpaceFlipsByThePrimaryScreensHeight) {
    // The second screen has another height, so using the wrong one would show: 1080 would give 12
    // where 49 is expected.
    mac.screens().setScreens({Screen{Rect(0, 0, 1728, 1117), Rect(0, 0, 1728, 1117)},
                              Screen{Rect(1728, 0, 1920, 1080), Rect(1728, 0, 1920, 1080)}});
    // The new y is the primary screen's height less the rectangle's y and height: 1117 - 1002 - 66
    // = 49, and 1117 - 0 - 20 = 1097. The x and the size stay the same. Without a screen there is
    // no height to flip by, and the result is empty.
    EXPECT_EQ(geometry.toWindowSpace(Rect(101, 1002, 798, 66)), Rect(101, 49, 798, 66));
    EXPECT_EQ(geometry.toWindowSpace(Rect(0, 0, 10, 20)), Rect(0, 1097, 10, 20));
    mac.screens().setScreens({});
    EXPECT_FALSE(geometry.toWindowSpace(Rect(101, 1002, 798, 66)));
}

// ---- reads ----

// Every attribute of one element comes in one round trip; the tile's answers serve both the
// reference tile and the item. A read without icons leaves out the tile's children and images.
TEST_F(DockGeometryTest, ReadsEachElementsAttributesInOneRoundTrip) {
    load(recordedScenario(Rect(100, 1000, 800, 70),
                          {appTile("S", Rect(110, 1002, 60, 66), Rect(115, 1010, 50, 50)),
                           otherTile(ax::kSeparatorDockItem, Rect(170, 1002, 12, 66))}));
    auto& ax = mac.accessibility();
    ax.setTracing(true);
    // Makes the next read start from nothing, so that the trace includes the making of the
    // application element.
    geometry.clearCache();
    auto full = geometry.readLayout();
    ASSERT_TRUE(full);
    // The order is part of the check: the Dock's children lead to the list, the list's children to
    // the tiles, and the images come after all the tiles. The separator is asked for the same
    // attributes as an application tile because its subrole is not known until it answers. Its
    // image is not read.
    const std::vector<std::string> expected = {
        "applicationElement",
        "AXChildren @application Dock",
        "AXRole+AXPosition+AXSize+AXChildren @list",
        "AXSubrole+AXPosition+AXSize+AXIsApplicationRunning+AXURL+AXChildren @tile S",
        "AXSubrole+AXPosition+AXSize+AXIsApplicationRunning+AXURL+AXChildren @tile AXSeparatorDockItem",
        "AXRole+AXPosition+AXSize @image S",
    };
    EXPECT_EQ(ax.trace(), expected);
    EXPECT_EQ(ax.totalCalls(), 6) << "one round trip per element";
    // The four positions are those of the list, the two tiles and the one image.
    EXPECT_EQ(ax.attributeReads(ax::kPosition), 4) << "batched attributes are still counted";
    EXPECT_EQ(ax.readsOf(mac.dock().tileElement(0)), 6);
    EXPECT_EQ(ax.readsOf(mac.dock().imageElement(0)), 3);
    EXPECT_EQ(mac.dockPreferences().reads("orientation"), 1);
    EXPECT_EQ(mac.dockPreferences().reads("tilesize"), 1);
    EXPECT_EQ(mac.workspace().lookupCount(), 1);
    // The separator's bundle is not looked up; the single lookup is for tile S.
    EXPECT_EQ(mac.workspace().bundleLookupCount(), 1);

    geometry.clearCache();
    ax.clearTrace();
    auto lean = geometry.readLayout(DockGeometry::Detail::withoutIcons);
    ASSERT_TRUE(lean);
    EXPECT_EQ(ax.trace(),
              (std::vector<std::string>{
                  "applicationElement",
                  "AXChildren @application Dock",
                  "AXRole+AXPosition+AXSize+AXChildren @list",
                  "AXSubrole+AXPosition+AXSize+AXIsApplicationRunning+AXURL @tile S",
                  "AXSubrole+AXPosition+AXSize+AXIsApplicationRunning+AXURL @tile AXSeparatorDockItem",
              }));
    // The preference counts are not reset between the two reads, so a total of one means that the
    // lean read asked for no tile size.
    EXPECT_EQ(mac.dockPreferences().reads("tilesize"), 1) << "no icon square, no tile size";
    EXPECT_EQ(lean->plate, full->plate);
    EXPECT_EQ(lean->orientation, full->orientation);
    ASSERT_EQ(lean->items.size(), 1u);
    EXPECT_EQ(lean->items[0].frame, full->items[0].frame);
    EXPECT_EQ(lean->items[0].isRunning, full->items[0].isRunning);
    EXPECT_EQ(lean->items[0].bundleIdentifier, full->items[0].bundleIdentifier);
}

// While the list's children are the same elements, a read asks the Dock only for what moves: the
// application's and the list's children, the list's frame, and each application tile's frame and
// running flag. Subroles, URLs and their bundles, the tile size and the icon squares are kept;
// an icon square is found again, with the tile size read once, only for a tile that moved.
TEST_F(DockGeometryTest, ReadsBuildOnWhatTheListsSameElementsKeep) {
    load(recordedScenario(Rect(100, 1000, 800, 70),
                          {appTile("S", Rect(110, 1002, 60, 66), Rect(115, 1010, 50, 50), true),
                           appTile("T", Rect(170, 1002, 60, 66), Rect(175, 1010, 50, 50)),
                           otherTile(ax::kSeparatorDockItem, Rect(230, 1002, 12, 66))}));
    auto& ax = mac.accessibility();
    auto full = geometry.readLayout();
    ASSERT_TRUE(full);
    // The first read has filled what is kept. Setting the counts back here makes the numbers below
    // belong to the second read alone.
    ax.resetCounts();
    mac.dockPreferences().resetCounts();
    mac.workspace().resetCounts();
    ax.setTracing(true);

    EXPECT_EQ(geometry.readLayout(), full);
    // The separator is missing from this list: its subrole is kept, so it is known not to be an
    // application tile and has nothing to ask for. The application element is not made again
    // either.
    const std::vector<std::string> moving = {
        "AXChildren @application Dock",
        "AXRole+AXPosition+AXSize+AXChildren @list",
        "AXPosition+AXSize+AXIsApplicationRunning @tile S",
        "AXPosition+AXSize+AXIsApplicationRunning @tile T",
    };
    EXPECT_EQ(ax.trace(), moving);
    EXPECT_EQ(ax.attributeReads(ax::kSubrole) + ax.attributeReads(ax::kUrl), 0);
    EXPECT_EQ(mac.dockPreferences().reads("tilesize"), 0);
    EXPECT_EQ(mac.dockPreferences().reads("orientation"), 1) << "it can change without the list changing";
    EXPECT_EQ(mac.workspace().lookupCount(), 1) << "the Dock process, to know it is the same";
    EXPECT_EQ(mac.workspace().bundleLookupCount(), 0);

    // Tile T moves in place (a new frame, its image with it): only its icon is found again.
    ax.clearTrace();
    mac.dock().overrideAttribute(mac.dock().tileElement(1), ax::kPosition,
                                 AttributeRead::of(PackedValue::ofPoint({180, 1002})));
    // The image moves by the same 10 points as its tile, as it would in a real Dock. The reader
    // does not ask for it until it sees the tile's new frame.
    mac.dock().overrideAttribute(mac.dock().imageElement(1), ax::kPosition,
                                 AttributeRead::of(PackedValue::ofPoint({185, 1010})));
    auto moved = geometry.readLayout();
    // The icon reads come at the end because the moving values of all tiles are read first. Tile S
    // has kept its frame, so neither its children nor its image appear.
    auto expectedTrace = moving;
    expectedTrace.push_back("AXChildren @tile T");
    expectedTrace.push_back("AXRole+AXPosition+AXSize @image T");
    EXPECT_EQ(ax.trace(), expectedTrace);
    EXPECT_EQ(mac.dockPreferences().reads("tilesize"), 1);
    // This has to follow the trace and count checks, since the fresh reader reads through the same
    // simulated Mac and would add to both.
    EXPECT_EQ(moved, DockGeometry(DockGeometry::Sources::of(mac)).readLayout()) << "as a read from scratch";
}

// What was kept gives way to a full read at any doubt: a read that fails, another Dock process,
// a cleared cache, a list whose children changed.
TEST_F(DockGeometryTest, AnyDoubtDropsWhatWasKept) {
    auto& ax = mac.accessibility();
    auto& dock = mac.dock();
    // Subroles are read in a full read and left out when the reader builds on what it kept, so
    // their count tells the two kinds apart: zero means that the kept data was used.
    auto fullReadCount = [&] { return ax.attributeReads(ax::kSubrole); };
    ASSERT_TRUE(geometry.readLayout());
    ax.resetCounts();
    ASSERT_TRUE(geometry.readLayout());
    ASSERT_EQ(fullReadCount(), 0) << "the second read builds on the first";

    // One way to make the kept data doubtful, and how to end it. The undo is empty where the
    // change leaves a Dock that reads well, such as one with its tiles in another order.
    struct Doubt {
        const char* name;
        std::function<void()> make;
        std::function<void()> undo;
    };
    const std::vector<Doubt> doubts = {
        {"a tile's read fails",
         [&] {
             dock.overrideAttribute(dock.tileElement(0), ax::kIsApplicationRunning,
                                    AttributeRead::failed(AccessibilityError::cannotComplete));
         },
         [&] { dock.overrideAttribute(dock.tileElement(0), ax::kIsApplicationRunning, std::nullopt); }},
        {"the list's children change", [&] { dock.moveTile(0, 1); }, [] {}},
        {"a cleared cache", [&] { geometry.clearCache(); }, [] {}},
        {"another Dock process",
         [&] {
             // Without a delay the new Dock has its tiles as soon as it runs. The two seconds
             // after the restart then cover the relaunch itself.
             dock.setListFillDelay(seconds(0));
             dock.restart();
             mac.advance(seconds(2));
         },
         [] {}},
    };
    for (auto& d : doubts) {
        SCOPED_TRACE(d.name);
        d.make();
        ax.resetCounts();
        const auto layout = geometry.readLayout();
        // Checked before the comparison below, because the fresh reader there reads subroles too
        // and would raise the same count.
        EXPECT_GT(fullReadCount(), 0) << "read in full";
        EXPECT_EQ(layout, DockGeometry(DockGeometry::Sources::of(mac)).readLayout());
        // After the undo one read may still be a full one, as it has to fill the kept data again.
        // The counts are set back after it, and the next read must then ask for no subrole.
        d.undo();
        (void)geometry.readLayout();
        ax.resetCounts();
        (void)geometry.readLayout();
        EXPECT_EQ(fullReadCount(), 0) << "kept again once the doubt is gone";
    }
}

// ---- what is kept equals a read from scratch ----

struct KeptCase {
    // The scenario is given as a function, so it is built when its test runs and not while the
    // parameters are being registered.
    const char* name;
    std::function<Scenario()> scenario;
};

class KeptReadTest : public DockGeometryTest, public ::testing::WithParamInterface<KeptCase> {
  protected:
    // The kept reader and one made afresh must agree, with and without icons.
    void expectSameAsFromScratch(const char* step) {
        SCOPED_TRACE(step);
        // The read without icons comes first on purpose: the full read after it must still supply
        // the icon squares, even though the kept data was last used without them. A new fresh
        // reader for each detail makes sure that it has nothing to build on.
        for (auto detail : {DockGeometry::Detail::withoutIcons, DockGeometry::Detail::full}) {
            DockGeometry fresh(DockGeometry::Sources::of(mac));
            EXPECT_EQ(geometry.readLayout(detail), fresh.readLayout(detail));
        }
    }
    // Gives the index among all tiles, other subroles included, as tileElement expects it. A tile
    // without a frame is passed over: in the recorded Dock whose first tile is frameless, the
    // answer is 1.
    std::optional<std::size_t> firstApplicationTile() {
        for (std::size_t i = 0; i < mac.dock().tileCount(); ++i)
            if (mac.dock().tile(i).subrole == ax::kApplicationDockItem && mac.dock().tileFrame(i)) return i;
        return std::nullopt;
    }
    std::optional<std::string> idOf(std::size_t index) { return mac.dock().tile(index).bundleIdentifier; }
};

// The suite's Docks, each changed the ways a Dock changes: in place (a running flag, a tile that
// moves with its image, the tile size, the side), and by its children (a move, a tile added and
// removed) and its process (a restart).
TEST_P(KeptReadTest, EveryReadIsWhatAReadFromScratchGives) {
    load(GetParam().scenario());
    mac.advance(seconds(1));
    auto& dock = mac.dock();
    expectSameAsFromScratch("first read");
    expectSameAsFromScratch("nothing changed");
    mac.accessibility().resetCounts();
    (void)geometry.readLayout();
    // Guards the whole test. A reader that kept nothing would also agree with a fresh one at every
    // step, so this shows that the comparisons do exercise the kept data.
    ASSERT_EQ(mac.accessibility().attributeReads(ax::kSubrole), 0) << "later reads build on what was kept";

    auto tile = firstApplicationTile();
    ASSERT_TRUE(tile);
    // A tile may have no identifier, and then there is no application to end or launch; the
    // remaining steps still run.
    if (auto id = idOf(*tile)) {
        mac.workspace().terminate(*id);
        mac.advance(seconds(0.1));
        expectSameAsFromScratch("a running flag goes off in place");
        mac.workspace().launch(*id);
        mac.advance(seconds(0.1));
        expectSameAsFromScratch("and on again");
    }

    // Read before the overrides, since the new values are reckoned from it: 7 points to the right,
    // 3 up and 4 narrower. The image gets the same shift, so it stays with its tile.
    const Rect frame = *dock.tileFrame(*tile);
    dock.overrideAttribute(dock.tileElement(*tile), ax::kPosition,
                           AttributeRead::of(PackedValue::ofPoint({frame.x + 7, frame.y - 3})));
    dock.overrideAttribute(dock.tileElement(*tile), ax::kSize,
                           AttributeRead::of(PackedValue::ofSize({frame.width - 4, frame.height})));
    // Recorded tiles may have no image; the fallback square must then follow the tile's new frame.
    if (auto image = dock.imageFrame(*tile))
        dock.overrideAttribute(dock.imageElement(*tile), ax::kPosition,
                               AttributeRead::of(PackedValue::ofPoint({image->x + 7, image->y - 3})));
    expectSameAsFromScratch("a tile moves and shrinks in place, its image with it");
    // The overrides go before the steps below. Otherwise the tile would stay at a fixed place
    // while the tile size and the side change around it.
    dock.overrideAttribute(dock.tileElement(*tile), ax::kPosition, std::nullopt);
    dock.overrideAttribute(dock.tileElement(*tile), ax::kSize, std::nullopt);
    dock.overrideAttribute(dock.imageElement(*tile), ax::kPosition, std::nullopt);
    expectSameAsFromScratch("and back");

    // Changes the preference and the laid-out frames together, so a kept tile size or icon square
    // would show up as a difference.
    dock.setTileSize(64);
    expectSameAsFromScratch("a new tile size");
    dock.setOrientation("left");
    expectSameAsFromScratch("the Dock moves to the left");
    dock.setOrientation("bottom");
    expectSameAsFromScratch("and back to the bottom");
    dock.moveTile(0, 1);
    expectSameAsFromScratch("two tiles swap");
    // Launching an application that has no tile adds one, and ending it takes the tile away. Both
    // change the list's children, which has to bring about a full read.
    mac.workspace().installBundle("/Applications/New.app", "com.example.new");
    mac.workspace().launch("com.example.new");
    mac.advance(seconds(0.1));
    expectSameAsFromScratch("a launched application's tile comes");
    mac.workspace().terminate("com.example.new");
    mac.advance(seconds(0.1));
    expectSameAsFromScratch("and goes");
    dock.removeTile(0);
    expectSameAsFromScratch("a tile is removed");
    dock.setListFillDelay(seconds(0));
    dock.restart();
    mac.advance(seconds(2));
    expectSameAsFromScratch("a new Dock process");
    // The check before this one filled the kept data from the new process; this one reads on top
    // of it.
    expectSameAsFromScratch("and nothing changed since");
}

INSTANTIATE_TEST_SUITE_P(
    Docks, KeptReadTest,
    ::testing::Values(KeptCase{"standard", [] { return Scenario::standard(); }},
                      KeptCase{"twenty_laid_out_tiles",
                               [] {
                                   std::vector<std::string> ids;
                                   for (int i = 0; i < 20; ++i)
                                       ids.push_back("com.example.app" + std::to_string(i));
                                   auto s = test::laidOutScenario(ids);
                                   // Puts the folder just before the last tile, so that a tile the
                                   // layout ignores stands among the list's children. The list
                                   // must not be empty for end() - 1 to be valid.
                                   s.dock.tiles.insert(s.dock.tiles.end() - 1,
                                                       otherTile(ax::kFolderDockItem));
                                   return s;
                               }},
                      KeptCase{"left_dock",
                               [] {
                                   auto s = Scenario::standard();
                                   // Replaces an orientation the scenario may already hold, which
                                   // a plain insert would leave as it was.
                                   s.dockPreferences.insert_or_assign("orientation", Value("left"));
                                   return s;
                               }},
                      KeptCase{"recorded_plate", [] { return test::plateScenario(); }},
                      KeptCase{"recorded_with_a_frameless_tile",
                               [] {
                                   // The first application tile has no frame, so the reference
                                   // tile is the second one. The steps that swap and remove tiles
                                   // then move the frameless tile about as well.
                                   return recordedScenario(
                                       Rect(100, 1000, 800, 70),
                                       {appTile("a"),
                                        appTile("b", Rect(200, 1003, 50, 60), Rect(205, 1008, 40, 40), true),
                                        otherTile(ax::kTrashDockItem, Rect(280, 1003, 50, 60))});
                               }}),
    [](auto& info) { return std::string(info.param.name); });

// The size comes in the same round trip as the position, but a failed position still gives up
// whatever the size says; a call that fails as a whole fails every attribute.
TEST_F(DockGeometryTest, AFailedPositionGivesUpWhateverTheSizeSays) {
    load(recordedScenario(Rect(100, 1000, 800, 70), {appTile("S", Rect(110, 1002, 60, 66))}));
    mac.dock().overrideAttribute(mac.dock().listElement(), ax::kPosition,
                                 AttributeRead::failed(AccessibilityError::cannotComplete));
    mac.accessibility().setTracing(true);
    EXPECT_FALSE(geometry.readLayout());
    // The size and children came in the same answer and were good, yet no tile is asked for
    // anything once the list's position has failed.
    EXPECT_EQ(mac.accessibility().trace().back(), "AXRole+AXPosition+AXSize+AXChildren @list")
        << "nothing is read after the list";

    mac.dock().overrideAttribute(mac.dock().listElement(), ax::kPosition, std::nullopt);
    mac.dock().overrideAttribute(mac.dock().tileElement(0), ax::kPosition,
                                 AttributeRead::failed(AccessibilityError::cannotComplete));
    EXPECT_FALSE(geometry.readLayout()) << "no tile with a frame: no reference tile";

    mac.dock().overrideAttribute(mac.dock().tileElement(0), ax::kPosition, std::nullopt);
    ASSERT_TRUE(geometry.readLayout());
    const std::string_view attributes[] = {ax::kRole, ax::kSubrole};
    mac.accessibility().setTrusted(false);
    // Asks the simulated accessibility directly. A call that fails as a whole must still return
    // one answer per attribute asked for, each with the error, so that callers can match them by
    // position.
    auto answers = mac.accessibility().copyAttributeValues(mac.dock().listElement(), attributes);
    ASSERT_EQ(answers.size(), 2u);
    for (auto& a : answers) EXPECT_EQ(a.error, AccessibilityError::notTrusted);
}

// ---- cache ----

TEST_F(DockGeometryTest, ElementIsReusedForTheSamePidAndRemadeForANewOne) {
    auto& ax = mac.accessibility();
    ASSERT_TRUE(geometry.readLayout());
    ASSERT_TRUE(geometry.readLayout());
    EXPECT_EQ(ax.calls(sim::SimulatedAccessibility::kApplicationElement), 1);
    // Held on to across the restart, so that reads going to the ended Dock's element can still be
    // counted.
    const auto first = mac.dock().applicationElement();

    mac.dock().setListFillDelay(seconds(0));
    mac.dock().restart();
    mac.advance(seconds(2));
    ASSERT_TRUE(geometry.readLayout());
    EXPECT_EQ(ax.calls(sim::SimulatedAccessibility::kApplicationElement), 2);
    // The reads go to the new Dock's element, none to the ended one's.
    const int readsOfFirst = ax.readsOf(first);
    // Counted after the new Dock's first read, so that the next read alone decides whether the
    // counts move.
    const int readsOfNew = ax.readsOf(mac.dock().applicationElement());
    ASSERT_TRUE(geometry.readLayout());
    EXPECT_EQ(ax.readsOf(first), readsOfFirst);
    EXPECT_GT(ax.readsOf(mac.dock().applicationElement()), readsOfNew);
    EXPECT_EQ((*geometry.dockApp())->processIdentifier(), *mac.dock().pid());

    geometry.clearCache();
    ASSERT_TRUE(geometry.readLayout());
    // The process is the same as for the second element, so it is clearing the cache that makes
    // the third.
    EXPECT_EQ(ax.calls(sim::SimulatedAccessibility::kApplicationElement), 3);
}

TEST_F(DockGeometryTest, ElementOfAnEndedProcessStopsAnswering) {
    ASSERT_TRUE(geometry.readLayout());
    const auto old = mac.dock().applicationElement();
    mac.dock().restart();
    EXPECT_FALSE(mac.accessibility().copyAttributeValue(old, ax::kChildren).succeeded());
    EXPECT_FALSE(geometry.readLayout()) << "no Dock while it restarts";
    // After 1.1 s the new Dock runs but has no tiles yet, which must count as no layout and not as
    // an empty one. Half a second later the list is filled. A caller that reads once after a
    // restart can therefore come too early.
    mac.advance(seconds(1.1));
    EXPECT_FALSE(geometry.readLayout()) << "the new Dock's list is still empty";
    mac.advance(seconds(0.5));
    auto layout = geometry.readLayout();
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->items.size(), 4u);
    EXPECT_FALSE(mac.accessibility().copyAttributeValue(old, ax::kChildren).succeeded());
}

TEST_F(DockGeometryTest, LaidOutDockSitsOnThePrimaryScreensEdge) {
    // The standard Mac: 1440 × 900, bottom, tile size 48, four apps, separator, folder, trash.
    auto layout = geometry.readLayout();
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->orientation, DockOrientation::bottom);
    ASSERT_EQ(layout->items.size(), 4u);
    EXPECT_EQ(layout->items[0].bundleIdentifier, "com.apple.finder");
    EXPECT_TRUE(layout->items[0].isRunning);
    EXPECT_FALSE(layout->items[1].isRunning);
    EXPECT_DOUBLE_EQ(layout->plate.maxY(), 900 - 4 - 2);
    EXPECT_DOUBLE_EQ(layout->plate.midX(), 720);
    // The 50-point image is narrower than 0.88 of the 60-point tile: 40.32 × 1.05, centred on it.
    const double side = 40.32 * 1.05, imageMidY = 828 + 8 + 25;
    // The image is 50 points wide and passes as an icon because 0.88 × 60 is 52.8. Its square is
    // brought down to 40.32 × 1.05 = 42.336, around the image's middle at 828 + 8 + 25 = 861.
    // Without a usable image the side would be 40.32 and the middle the tile's own.
    expectRectNear(layout->items[0].iconFrame,
                   Rect(layout->items[0].frame.midX() - side / 2, imageMidY - side / 2, side, side));

    // No scenario is loaded between the sides, so the same reader has to follow the Dock as it
    // turns. At either side the plate is higher than wide and centred on half the screen's height,
    // 900 / 2 = 450.
    for (auto [side, orientation] :
         {std::pair{"left", DockOrientation::left}, {"right", DockOrientation::right}}) {
        mac.dock().setOrientation(side);
        auto l = geometry.readLayout();
        ASSERT_TRUE(l);
        EXPECT_EQ(l->orientation, orientation);
        EXPECT_GT(l->plate.height, l->plate.width);
        EXPECT_DOUBLE_EQ(l->plate.midY(), 450);
    }
    // Goes back to the bottom first, so that the width checked below is the tile's size along the
    // Dock.
    mac.dock().setOrientation("bottom");
    mac.dock().setTileSize(64);
    auto big = geometry.readLayout();
    ASSERT_TRUE(big);
    // Tile frames grow in step with the tile size: 48 gave 60 points, so 64 gives 80. The icon
    // square follows with 64 × 0.84 × 1.05 = 56.448, which shows that the kept squares were not
    // reused.
    EXPECT_DOUBLE_EQ(big->items[0].frame.width, 80);
    EXPECT_DOUBLE_EQ(big->items[0].iconFrame.width, 64 * 0.84 * 1.05);
}

}  // namespace
}  // namespace rivurazi
