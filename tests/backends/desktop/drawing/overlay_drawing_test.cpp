// What the two overlay windows put on screen, painted by the desktop backend.
#include <gtest/gtest.h>

#include <set>

#include "backends/desktop/drawing/window_compositor.h"
#include "backends/simulated/simulated_window_server.h"
#include "drawing_test_support.h"
#include "overlay/background_window.h"
#include "overlay/indicator_window.h"
#include "platform/layer_transaction.h"

namespace rivurazi::desktop {
namespace {

using testing::pixelUp;
using testing::renderWindow;

const Rect kScreen{0, 0, 1440, 900};
const Rect kBottomPlate{220, 0, 1000, 70};
const Color kBlack = Color::black();
const Color kWhite = Color::white();
const Color kRed = Color::srgb(1, 0, 0);  // "#FF0000"

// The built-in "Dot line": black with a white line of 0.3, hard edge, across the Dock.
Fill dotLine(bool alongDock = false) {
    return Fill{kBlack, kWhite, 0.7, true, alongDock};
}

class OverlayDrawingTest : public ::testing::Test {
  protected:
    sim::SimulatedWindowServer server;
    BackgroundWindow plate{server, [] { return std::vector<Rect>{kScreen}; }};
    IndicatorWindow dots{server};
};

// The plate's colour at a point of its own, y-up space.
int grey(const QImage& image, double x, double yUp) {
    return pixelUp(image, x, yUp).red();
}

TEST_F(OverlayDrawingTest, DotLineOnABottomDockIsBlackFacingTheScreenWithTheWhiteLineAtTheEdge) {
    plate.apply(dotLine(), kBottomPlate);
    const QImage image = renderWindow(plate.window());
    testing::saveZoomedPng(image, QRect(0, 0, 120, 70), 4, "dot_line_corner_zoomed");

    // The line takes the bottom 0.3 of the 70 points, that is 21 points at the screen edge.
    for (double y : {0.5, 10.5, 20.5}) EXPECT_EQ(grey(image, 500, y), 255) << y;
    for (double y : {21.5, 35.0, 69.5}) EXPECT_EQ(grey(image, 500, y), 0) << y;
    EXPECT_EQ(pixelUp(image, 500, 35).alpha(), 255);

    // Rounded by 70 × 13/57 ≈ 16 points: the very corners are empty.
    for (auto [x, y] : {std::pair{0.5, 0.5}, {0.5, 69.5}, {999.5, 0.5}, {999.5, 69.5}, {2.5, 2.5}})
        EXPECT_EQ(pixelUp(image, x, y).alpha(), 0) << x << ", " << y;
    EXPECT_EQ(pixelUp(image, 0.5, 35).alpha(), 255);
    EXPECT_EQ(pixelUp(image, 500, 0.5).alpha(), 255);
}

struct PlateCase {
    const char* name;
    Rect frame;
    bool alongDock;
    Point white;  // in the plate's own y-up space
    Point black;
};

void PrintTo(const PlateCase& c, std::ostream* os) {
    *os << c.name;
}

class PlateDirectionTest : public OverlayDrawingTest, public ::testing::WithParamInterface<PlateCase> {};

// The start colour faces the screen's interior, the line is at the screen edge (across) or the
// far end (along).
TEST_P(PlateDirectionTest, TheLineLandsWhereTheFillSays) {
    const auto& c = GetParam();
    plate.apply(dotLine(c.alongDock), c.frame);
    const QImage image = renderWindow(plate.window());
    EXPECT_EQ(grey(image, c.white.x, c.white.y), 255);
    EXPECT_EQ(grey(image, c.black.x, c.black.y), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Docks, PlateDirectionTest,
    ::testing::Values(PlateCase{"bottomAlong", kBottomPlate, true, {850, 35}, {500, 35}},
                      PlateCase{"leftAcross", {0, 100, 64, 700}, false, {10, 350}, {40, 350}},
                      PlateCase{"rightAcross", {1376, 100, 64, 700}, false, {54, 350}, {24, 350}},
                      PlateCase{"leftAlong", {0, 100, 64, 700}, true, {32, 100}, {32, 400}}),
    [](const auto& info) { return std::string(info.param.name); });

// A soft edge blends: the colour climbs steadily from black through grey to white.
TEST_F(OverlayDrawingTest, ASoftFillShadesThroughIntermediateGreys) {
    plate.apply(Fill{kBlack, kWhite, 0.7, false, false}, kBottomPlate);
    const QImage soft = renderWindow(plate.window());
    plate.apply(dotLine(), kBottomPlate);
    const QImage sharp = renderWindow(plate.window());

    std::vector<int> column;
    for (int y = 0; y < 70; ++y) column.push_back(grey(soft, 500, 69.5 - y));  // top to bottom
    EXPECT_TRUE(std::is_sorted(column.begin(), column.end()));
    EXPECT_NEAR(grey(soft, 500, 21), 128, 6);  // the half-way colour at the midpoint
    EXPECT_GT(std::set<int>(column.begin(), column.end()).size(), 40u);

    std::set<int> sharpLevels;
    for (int y = 0; y < 70; ++y) sharpLevels.insert(grey(sharp, 500, y + 0.5));
    EXPECT_LE(sharpLevels.size(), 3u);
}

std::vector<IndicatorDot> threeDots(bool glow) {
    std::vector<IndicatorDot> list;
    for (double x : {100.0, 300.0, 500.0}) list.push_back({{x, 8}, {6, 6}, kRed, 3, glow});
    return list;
}

const Rect kDotsFrame{220, 0, 1000, 20};

TEST_F(OverlayDrawingTest, DotsShowTheirColourAtTheirCentresAndNothingBetween) {
    dots.apply(threeDots(false), kDotsFrame);
    const QImage image = renderWindow(dots.window());
    testing::saveZoomedPng(image, QRect(80, 0, 240, 20), 6, "dots_zoomed");
    for (double x : {100.0, 300.0, 500.0}) {
        EXPECT_EQ(pixelUp(image, x, 8), QColor(255, 0, 0)) << x;
        EXPECT_EQ(pixelUp(image, x + 1.5, 8.5), QColor(255, 0, 0)) << x;  // still inside
        EXPECT_EQ(pixelUp(image, x + 5.5, 8).alpha(), 0) << x;            // beyond the edge
    }
    EXPECT_EQ(pixelUp(image, 200, 8).alpha(), 0);
    EXPECT_EQ(pixelUp(image, 400, 8).alpha(), 0);
    EXPECT_EQ(pixelUp(image, 100, 15.5).alpha(), 0);
}

TEST_F(OverlayDrawingTest, GlowTintsThePixelsAroundEachDot) {
    dots.apply(threeDots(true), kDotsFrame);
    const QImage image = renderWindow(dots.window());
    testing::saveZoomedPng(image, QRect(80, 0, 240, 20), 6, "glowing_dots_zoomed");
    for (double x : {100.0, 300.0, 500.0}) {
        EXPECT_EQ(pixelUp(image, x, 8), QColor(255, 0, 0));
        for (auto [dx, dy] : {std::pair{5.5, 0.0}, {-5.5, 0.0}, {0.0, 5.5}, {0.0, -5.5}}) {
            const QColor around = pixelUp(image, x + dx, 8 + dy);
            EXPECT_GT(around.alpha(), 20) << x << " " << dx << " " << dy;
            EXPECT_EQ(around.red(), 255);
            EXPECT_EQ(around.green(), 0);
        }
    }
    // The glow fades out well before the next dot.
    EXPECT_EQ(pixelUp(image, 200, 8).alpha(), 0);
}

// A stand-in for the Dock between the plate and the dots: a light veil over the plate and a
// row of icons.
std::shared_ptr<Window> dockStandIn(WindowServer& server, const Rect& frame) {
    WindowConfiguration c;
    c.style = WindowStyle::borderless;
    c.level = WindowLevel::dock();
    c.opaque = false;
    c.backgroundColor = Color::clear();
    c.contentRect = frame;
    auto dock = server.makeWindow(c);
    auto content = dock->contentLayer();
    LayerTransaction transaction(*content);
    transaction.setDisableActions(true);
    auto veil = Layer::make();
    veil->setFrame({0, 0, frame.width, frame.height});
    veil->setBackgroundColor(Color::srgb(1, 1, 1, 0.2));
    veil->setCornerRadius(16);
    content->addSublayer(veil);
    const std::vector<Color> icons{Color::srgb(0.25, 0.55, 0.95), Color::srgb(0.35, 0.8, 0.45),
                                   Color::srgb(0.95, 0.6, 0.2), Color::srgb(0.6, 0.4, 0.9)};
    for (int i = 0; i < 16; ++i) {
        auto icon = Layer::make();
        icon->setFrame({14 + i * 61.5, 12, 52, 52});
        icon->setBackgroundColor(icons[i % icons.size()]);
        icon->setCornerRadius(12);
        content->addSublayer(icon);
    }
    dock->orderFrontRegardless();
    return dock;
}

// The whole picture: plate below the Dock, dots above it. The Dock's veil shows which is which:
// it lightens the plate under it, and would tint the dots if they were under it too.
TEST_F(OverlayDrawingTest, TheDockSitsAboveThePlateAndBelowTheDots) {
    std::vector<IndicatorDot> dotList;
    for (int i = 0; i < 16; i += 3) dotList.push_back({{14 + i * 61.5 + 26, 6}, {6, 6}, kRed, 3, true});
    dots.apply(dotList, kDotsFrame);  // made, and ordered in, before the others
    plate.apply(dotLine(), kBottomPlate);
    plate.orderFrontRegardless();
    auto dock = dockStandIn(server, kBottomPlate);

    WindowCompositor compositor(kScreen);
    const QImage scene = compositor.composite(server.windows());
    testing::savePng(scene, "overlay_scene");
    testing::saveZoomedPng(scene, QRect(200, 800, 480, 100), 3, "overlay_scene_dock_zoomed");

    compositor.setWallpaper(testing::flatImage({16, 10}, QColor(90, 90, 90)));
    const QImage flat = compositor.composite(server.windows());
    auto at = [&](double x, double yUp) { return pixelUp(flat, kBottomPlate.x + x, yUp); };
    EXPECT_EQ(at(2.5, 67.5).red(), 90);                             // the wallpaper beyond the corner
    EXPECT_TRUE(testing::near(at(40, 68), QColor(51, 51, 51), 2));  // black plate under the veil
    EXPECT_EQ(at(70, 15), QColor(255, 255, 255));                   // white line between two icons
    EXPECT_EQ(at(40, 6), QColor(255, 0, 0));                        // a dot, untinted
    EXPECT_NE(at(40, 30), at(40, 68));                              // an icon hides the plate
}

}  // namespace
}  // namespace rivurazi::desktop
