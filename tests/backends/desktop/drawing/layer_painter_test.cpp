#include "backends/desktop/drawing/layer_painter.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QtGlobal>
#include <cmath>
#include <limits>
#include <set>

#include "drawing_test_support.h"

namespace rivurazi::desktop {
namespace {

using testing::near;
using testing::pixelDown;
using testing::pixelUp;
using testing::renderLayer;

const Color kRed = Color::srgb(1, 0, 0);
const Color kBlue = Color::srgb(0, 0, 1);
const QColor kQRed(255, 0, 0);
const QColor kQBlue(0, 0, 255);
const QColor kNothing(0, 0, 0, 0);

std::shared_ptr<Layer> solid(const Rect& frame, const Color& color, double radius = 0) {
    auto layer = Layer::make();
    layer->setFrame(frame);
    layer->setBackgroundColor(color);
    layer->setCornerRadius(radius);
    return layer;
}

std::shared_ptr<Layer> root(double width, double height) {
    auto layer = Layer::make();
    layer->setFrame({0, 0, width, height});
    return layer;
}

// y-up frames at every depth, placed at the painter's origin for the window.
TEST(LayerPainterTest, FramesAreFlippedIntoThePainterSpaceAtEveryDepth) {
    auto top = root(100, 100);
    auto upper = solid({10, 60, 30, 30}, kRed);        // near the top of the window
    upper->addSublayer(solid({0, 0, 10, 10}, kBlue));  // bottom-left corner of `upper`
    top->addSublayer(upper);

    QImage image(140, 110, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    LayerPainter(painter).paint(*top, QRectF(20, 5, 100, 100));
    painter.end();

    // `upper` covers Qt rows 10…40 of the window, so 15…45 of the image.
    EXPECT_EQ(pixelDown(image, 20 + 35, 5 + 12), kQRed);
    EXPECT_EQ(pixelDown(image, 20 + 15, 5 + 35), kQBlue);
    EXPECT_EQ(pixelDown(image, 20 + 15, 5 + 25), kQRed);
    EXPECT_EQ(pixelDown(image, 20 + 35, 5 + 45), kNothing);
    EXPECT_EQ(pixelDown(image, 20 + 5, 5 + 12), kNothing);
}

TEST(LayerPainterTest, BackgroundAlphaIsKept) {
    auto top = root(20, 20);
    top->addSublayer(solid({0, 0, 20, 20}, Color::srgb(1, 0, 0, 0.5)));
    const QColor pixel = pixelDown(renderLayer(*top, {20, 20}), 10, 10);
    EXPECT_NEAR(pixel.alpha(), 128, 1);
    EXPECT_NEAR(pixel.red(), 255, 2);

    // A colour the painter has no components for draws nothing rather than black.
    top->sublayers()[0]->setBackgroundColor(Color::pattern());
    EXPECT_EQ(pixelDown(renderLayer(*top, {20, 20}), 10, 10), kNothing);
}

TEST(LayerPainterTest, CornersAreRoundedWithSoftEdgesAndTheRadiusIsAtMostHalfTheShortSide) {
    auto top = root(40, 40);
    top->addSublayer(solid({0, 0, 40, 40}, kRed, 10));
    QImage image = renderLayer(*top, {40, 40});
    EXPECT_EQ(pixelDown(image, 0.5, 0.5), kNothing);
    EXPECT_EQ(pixelDown(image, 39.5, 39.5), kNothing);
    EXPECT_EQ(pixelDown(image, 20, 0.5), kQRed);
    const int edge = pixelDown(image, 2.5, 2.5).alpha();  // the arc crosses this pixel
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);

    top->sublayers()[0]->setFrame({0, 10, 40, 20});
    top->sublayers()[0]->setCornerRadius(100);  // a pill, not an overshooting shape
    image = renderLayer(*top, {40, 40});
    EXPECT_EQ(pixelUp(image, 1.5, 20), kQRed);
    EXPECT_EQ(pixelUp(image, 20, 29.5), kQRed);
    EXPECT_EQ(pixelUp(image, 1, 29), kNothing);
}

std::shared_ptr<GradientLayer> gradient(const Rect& frame, std::vector<Color> colors,
                                        std::vector<double> locations = {}) {
    auto layer = GradientLayer::make();
    layer->setFrame(frame);
    layer->setColors(colors);
    layer->setLocations(locations);
    return layer;
}

struct DirectionCase {
    const char* name;
    Point start;
    Point end;
    // Where red, the start colour, is: points in y-up terms of a 100 × 100 layer.
    Point redAt;
    Point blueAt;
};

void PrintTo(const DirectionCase& c, std::ostream* os) {
    *os << c.name;
}

class GradientDirectionTest : public ::testing::TestWithParam<DirectionCase> {};

// The unit square is y-up: (0.5, 1) is the top edge, where a y-down painter has y = 0.
TEST_P(GradientDirectionTest, StartAndEndPointsAreReadYUp) {
    const auto& c = GetParam();
    auto top = root(100, 100);
    auto layer = gradient({0, 0, 100, 100}, {kRed, kBlue});
    layer->setStartPoint(c.start);
    layer->setEndPoint(c.end);
    top->addSublayer(layer);
    const QImage image = renderLayer(*top, {100, 100});
    EXPECT_TRUE(near(pixelUp(image, c.redAt.x, c.redAt.y), kQRed, 8))
        << pixelUp(image, c.redAt.x, c.redAt.y).name().toStdString();
    EXPECT_TRUE(near(pixelUp(image, c.blueAt.x, c.blueAt.y), kQBlue, 8));
}

INSTANTIATE_TEST_SUITE_P(
    Directions, GradientDirectionTest,
    ::testing::Values(DirectionCase{"leftToRight", {0, 0.5}, {1, 0.5}, {1, 50}, {99, 50}},
                      DirectionCase{"rightToLeft", {1, 0.5}, {0, 0.5}, {99, 50}, {1, 50}},
                      DirectionCase{"topToBottom", {0.5, 1}, {0.5, 0}, {50, 99}, {50, 1}},
                      DirectionCase{"bottomToTop", {0.5, 0}, {0.5, 1}, {50, 1}, {50, 99}},
                      DirectionCase{"diagonalUp", {0, 0}, {1, 1}, {1, 1}, {99, 99}}),
    [](const auto& info) { return std::string(info.param.name); });

// Red along a left-to-right gradient at each x of a 100-point layer.
std::vector<int> redAcross(const std::vector<Color>& colors, const std::vector<double>& locations) {
    auto top = root(100, 10);
    auto layer = gradient({0, 0, 100, 10}, colors, locations);
    layer->setStartPoint({0, 0.5});
    layer->setEndPoint({1, 0.5});
    top->addSublayer(layer);
    const QImage image = renderLayer(*top, {100, 10});
    std::vector<int> reds;
    for (int x = 0; x < 100; ++x) reds.push_back(pixelDown(image, x + 0.5, 5).red());
    return reds;
}

const Color kWhite = Color::white();
const Color kBlack = Color::black();

TEST(GradientStopsTest, WithoutLocationsTheColoursAreSpreadEvenly) {
    const auto reds = redAcross({kBlack, kWhite, kBlack}, {});
    EXPECT_NEAR(reds[50], 255, 6);
    EXPECT_NEAR(reds[25], 128, 8);
    EXPECT_NEAR(reds[0], 0, 6);
    EXPECT_NEAR(reds[99], 0, 6);
    // Locations that do not fit the colours cannot be meant; they are spread evenly too.
    EXPECT_EQ(redAcross({kBlack, kWhite, kBlack}, {0, 0.1}), reds);
}

TEST(GradientStopsTest, EqualLocationsMakeAHardEdge) {
    const auto reds = redAcross({kBlack, kBlack, kWhite, kWhite}, {0, 0.7, 0.7, 1});
    EXPECT_EQ(reds[0], 0);
    EXPECT_LE(reds[68], 2);
    EXPECT_GE(reds[71], 253);
    EXPECT_EQ(reds[99], 255);
    EXPECT_LE(std::set<int>(reds.begin(), reds.end()).size(), 3u);  // two bands and at most one edge
}

// A line size of 0 puts the edge at the far end: the start colour fills the whole plate.
TEST(GradientStopsTest, AHardEdgeAtTheEndLeavesOnlyTheStartColour) {
    for (int red : redAcross({kBlack, kBlack, kWhite, kWhite}, {0, 1, 1, 1})) EXPECT_EQ(red, 0);
    for (int red : redAcross({kBlack, kBlack, kWhite, kWhite}, {0, 0, 0, 1})) EXPECT_EQ(red, 255);
}

TEST(GradientStopsTest, LocationsOutOfOrderOrRangeStillDrawInOrder) {
    const auto reds = redAcross({kBlack, kWhite, kBlack}, {-0.5, 0.8, 0.2});
    // Kept in order: black from 0, white at 0.8, then black at once.
    EXPECT_LE(reds[0], 2);
    EXPECT_NEAR(reds[40], 128, 8);
    EXPECT_LE(reds[85], 2);
}

TEST(LayerPainterTest, AGradientIsRoundedOnlyWhenTheLayerMasksToItsBounds) {
    auto top = root(40, 40);
    auto layer = gradient({0, 0, 40, 40}, {kRed, kRed});
    layer->setCornerRadius(10);
    top->addSublayer(layer);
    EXPECT_EQ(pixelDown(renderLayer(*top, {40, 40}), 0.5, 0.5), kQRed);
    layer->setMasksToBounds(true);
    EXPECT_EQ(pixelDown(renderLayer(*top, {40, 40}), 0.5, 0.5), kNothing);
    EXPECT_EQ(pixelDown(renderLayer(*top, {40, 40}), 20, 20), kQRed);
}

TEST(LayerPainterTest, MaskingClipsSublayersToTheRoundedBoundsWithSoftEdges) {
    auto top = root(60, 60);
    auto parent = solid({10, 10, 40, 40}, Color::clear(), 10);
    parent->addSublayer(solid({-10, -10, 60, 60}, kBlue));  // overflows the parent on every side
    top->addSublayer(parent);

    QImage image = renderLayer(*top, {60, 60});
    EXPECT_EQ(pixelDown(image, 5, 30), kQBlue);  // unmasked, the overflow shows

    parent->setMasksToBounds(true);
    image = renderLayer(*top, {60, 60});
    testing::savePng(image, "masked_sublayers");
    EXPECT_EQ(pixelDown(image, 5, 30), kNothing);
    EXPECT_EQ(pixelDown(image, 10.5, 10.5), kNothing);  // outside the rounded corner
    EXPECT_EQ(pixelDown(image, 30, 30), kQBlue);
    EXPECT_EQ(pixelDown(image, 10.5, 30), kQBlue);
    const int arc = pixelDown(image, 12.5, 12.5).alpha();
    EXPECT_GT(arc, 0);
    EXPECT_LT(arc, 255);
}

// A layer casting a shadow of `color` with `opacity` and `radius` from a 10 × 10 square in the
// middle of a 80 × 80 space.
QImage shadowed(const Color& color, double opacity, double radius, Size offset = {0, 0}) {
    auto top = root(80, 80);
    auto dot = solid({35, 35, 10, 10}, kRed);
    dot->setShadowColor(color);
    dot->setShadowOpacity(opacity);
    dot->setShadowRadius(radius);
    dot->setShadowOffset(offset);
    top->addSublayer(dot);
    return renderLayer(*top, {80, 80});
}

TEST(LayerShadowTest, AShadowSpreadsTheColourSoftlyAroundTheLayer) {
    const QImage image = shadowed(kBlue, 1, 8);
    testing::savePng(image, "shadow");
    EXPECT_EQ(pixelUp(image, 40, 40), kQRed);  // the layer itself stays on top
    // Pixel centres 2.5 and 7.5 points above the layer.
    const QColor close = pixelUp(image, 40.5, 47.5);
    const QColor farther = pixelUp(image, 40.5, 52.5);
    EXPECT_EQ(close.blue(), 255);
    EXPECT_GT(close.alpha(), farther.alpha());
    EXPECT_GT(farther.alpha(), 0);
    EXPECT_EQ(pixelUp(image, 40, 75).alpha(), 0);
    // Round, not square: no direction reaches farther than another.
    EXPECT_NEAR(pixelUp(image, 47.5, 40.5).alpha(), close.alpha(), 2);
    EXPECT_NEAR(pixelUp(image, 32.5, 40.5).alpha(), close.alpha(), 2);
    EXPECT_NEAR(pixelUp(image, 40.5, 32.5).alpha(), close.alpha(), 2);
}

TEST(LayerShadowTest, OpacityScalesTheShadowAndZeroDrawsNone) {
    const int full = pixelUp(shadowed(kBlue, 1, 8), 40, 48).alpha();
    const int half = pixelUp(shadowed(kBlue, 0.5, 8), 40, 48).alpha();
    EXPECT_NEAR(half, full / 2.0, 2);
    EXPECT_NEAR(pixelUp(shadowed(kBlue.withAlpha(0.5), 1, 8), 40, 48).alpha(), half, 2);
    EXPECT_EQ(pixelUp(shadowed(kBlue, 0, 8), 40, 47).alpha(), 0);
}

// The offset is y-up like the frames: a positive height lifts the shadow.
TEST(LayerShadowTest, TheOffsetMovesTheShadowUpForPositiveHeights) {
    const QImage image = shadowed(kBlue, 1, 2, {6, 10});
    EXPECT_GT(pixelUp(image, 46, 52).alpha(), 200);  // up and to the right of the layer
    EXPECT_EQ(pixelUp(image, 40, 30).alpha(), 0);    // nothing below it
    EXPECT_EQ(pixelUp(image, 30, 40).alpha(), 0);    // nor to its left
}

// On a 2× device the layers land on the same points and the shadow keeps its size in points.
TEST(LayerPainterTest, ADevicePixelRatioOfTwoDrawsTheSamePicture) {
    auto top = root(80, 80);
    auto dot = solid({35, 35, 10, 10}, kRed, 5);
    dot->setShadowColor(kBlue);
    dot->setShadowOpacity(1);
    dot->setShadowRadius(8);
    dot->setShadowOffset({0, 0});
    top->addSublayer(dot);
    const QImage single = renderLayer(*top, {80, 80}, 1);
    const QImage twice = renderLayer(*top, {80, 80}, 2);
    ASSERT_EQ(twice.size(), QSize(160, 160));
    for (auto [x, y] : {std::pair{40.0, 40.0}, {40.0, 47.5}, {33.5, 40.0}, {40.0, 55.5}, {2.0, 2.0}}) {
        EXPECT_TRUE(near(pixelUp(single, x, y), pixelUp(twice, x, y), 12)) << x << ", " << y;
    }
}

// Counts Qt's warnings while it lives.
class QtWarningCount {
  public:
    QtWarningCount() { previous_ = qInstallMessageHandler(&QtWarningCount::handle); }
    ~QtWarningCount() { qInstallMessageHandler(previous_); }
    static int count() { return count_; }

  private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString&) {
        if (type != QtDebugMsg && type != QtInfoMsg) ++count_;
    }
    static inline int count_ = 0;
    QtMessageHandler previous_;
};

// Layer values the program would not make still paint sensibly, without complaint from Qt.
TEST(LayerPainterTest, EmptyHugeAndNonFiniteLayersPaintWithoutHarm) {
    const QtWarningCount warnings;
    const int before = QtWarningCount::count();
    auto top = root(60, 60);

    // Far too large for an image of its own: still clipped to its rounded bounds.
    auto huge = solid({-100000, -100000, 200030, 200030}, Color::clear(), 90000);
    huge->setMasksToBounds(true);
    huge->addSublayer(solid({0, 0, 200030, 200030}, kBlue));
    top->addSublayer(huge);

    auto empty = solid({10, 10, 0, 0}, kRed, 4);  // a masked, rounded layer without area
    empty->setMasksToBounds(true);
    empty->addSublayer(solid({0, 0, 10, 10}, kBlue));
    top->addSublayer(empty);

    auto glowing = solid({40, 40, 10, 10}, kRed);
    glowing->setShadowOpacity(1);
    glowing->setShadowRadius(std::numeric_limits<double>::infinity());
    top->addSublayer(glowing);

    const QImage image = renderLayer(*top, {60, 60});
    EXPECT_EQ(QtWarningCount::count(), before);
    EXPECT_EQ(pixelUp(image, 15, 15), kQBlue);  // the huge layer, behind the others
    EXPECT_EQ(pixelUp(image, 45, 45), kQRed);   // the glowing one, without a shadow
    EXPECT_EQ(pixelUp(image, 52, 45), kQBlue);
}

}  // namespace
}  // namespace rivurazi::desktop
