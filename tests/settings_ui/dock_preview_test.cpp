// The miniature Dock, rendered offscreen: the size sets, the plate's stops and direction, and
// which tiles show a dot.
#include "settings_ui/dock_preview.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "support/ui_test_support.h"

namespace rivurazi::testing {
namespace {

using ui::DockPreview;

const Color kRed = Color::srgb(1, 0, 0);
const Color kBlue = Color::srgb(0, 0, 1);

// Red is the start colour and blue the end, so a sampled pixel tells which stop painted it.
Fill fill(bool sharp, double midpoint, bool alongDock) {
    return Fill{kRed, kBlue, midpoint, sharp, alongDock};
}

// The layout is worked out for the same box and input as the picture, so a point taken from it can
// be looked up in the image directly. This needs one image pixel per widget unit. A point is
// rounded to the nearest pixel and has to lie inside the image.
struct Rendered {
    QImage image;
    DockPreview::Layout layout;
    QColor at(QPointF p) const { return image.pixelColor(p.toPoint()); }
};

// The preview is never shown; grab() paints it offscreen. Only the width is set here. The height
// is the one the preview gives itself for the input, which the size test relies on.
Rendered render(const DockPreview::Input& input, int width = 400) {
    DockPreview preview(input);
    preview.resize(width, preview.height());
    return {preview.grab().toImage().convertToFormat(QImage::Format_ARGB32),
            DockPreview::layout(preview.box(), input)};
}

// Compares channel by channel and ignores alpha. With the tolerance of 6, a red of 249 passes for
// 255 and 248 does not.
bool near(const QColor& c, const QColor& expected, int tolerance = 6) {
    return std::abs(c.red() - expected.red()) <= tolerance &&
           std::abs(c.green() - expected.green()) <= tolerance &&
           std::abs(c.blue() - expected.blue()) <= tolerance;
}

TEST(DockPreview, SizeSetsWithMinimalWinning) {
    struct Case {
        const char* name;
        bool compact;
        bool minimal;
        int height;  // preview height and padding on both sides
        double dockWidth;
        double dockHeight;
        double gap;
        double tileSide;
    };
    // The last row sets both flags and expects minimal's numbers: if compact won, the preview
    // would be 88 high instead of 56.
    const Case cases[] = {
        {"full", false, false, 104 + 20, 332, 57, 6, 40},
        {"compact", true, false, 76 + 12, 300, 48, 4, 34},
        {"minimal", false, true, 50 + 6, 280, 36, 3, 28},
        {"minimal-and-compact", true, true, 50 + 6, 280, 36, 3, 28},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DockPreview::Input input{.fill = fill(true, 0.5, false),
                                 .indicatorColor = "#FF3B30",
                                 .showIndicators = true,
                                 .compact = c.compact,
                                 .minimal = c.minimal};
        const Rendered r = render(input);
        savePng(r.image, std::string("dock-preview-") + c.name);
        EXPECT_EQ(r.image.height(), c.height);
        const QRectF box(r.image.rect());
        EXPECT_DOUBLE_EQ(r.layout.dock.width(), c.dockWidth);
        EXPECT_DOUBLE_EQ(r.layout.dock.height(), c.dockHeight);
        EXPECT_DOUBLE_EQ(r.layout.dock.center().x(), box.center().x());
        // Taking the padding off once gives the lower edge of the padded area; what is left down
        // to the Dock's bottom edge is the gap.
        EXPECT_DOUBLE_EQ(r.image.height() - DockPreview::metrics(input).padding - r.layout.dock.bottom(),
                         c.gap);
        // A failed ASSERT leaves the test, so tiles[0] below is read only when it exists.
        ASSERT_EQ(r.layout.tiles.size(), 6u);
        EXPECT_DOUBLE_EQ(r.layout.tiles[0].width(), c.tileSide);
    }
}

// The picture in the README: the default built-in style with red dots at the three sizes.
TEST(DockPreview, PictureOfTheThreeSizes) {
    const Fill dotLine = styles::fillOf(styles::defaultBuiltIn());
    std::vector<QImage> sizes;
    // The first element spells out the pair type, from which the other two braces take theirs.
    for (auto [compact, minimal] : {std::pair{false, false}, {true, false}, {false, true}}) {
        sizes.push_back(render({.fill = dotLine,
                                .indicatorColor = "#FF3B30",
                                .showIndicators = true,
                                .compact = compact,
                                .minimal = minimal})
                            .image);
    }
    QImage sheet(400, sizes[0].height() + sizes[1].height() + sizes[2].height(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the sheet needs a ground before the pictures go on
    // it.
    sheet.fill(QColor(236, 236, 236));
    QPainter painter(&sheet);
    int y = 0;
    for (const QImage& image : sizes) {
        painter.drawImage(0, y, image);
        y += image.height();
    }
    painter.end();
    savePng(sheet, "dock-preview-sizes");
    EXPECT_EQ(y, 124 + 88 + 56);
}

TEST(DockPreview, SharpPlateHasAHardEdgeAtTheMidpointAndNoPlateWhenDisabled) {
    DockPreview::Input along{.fill = fill(true, 0.5, true)};
    Rendered r = render(along);
    const QRectF dock = r.layout.dock;
    const double y = dock.top() + 3;  // above the tiles
    // The samples stand 2 to each side of the centre, since pixels on the edge itself may hold a
    // mix of both colours.
    EXPECT_TRUE(near(r.at({dock.center().x() - 2, y}), Qt::red));
    EXPECT_TRUE(near(r.at({dock.center().x() + 2, y}), Qt::blue));

    // Across the Dock: the start colour on top.
    r = render({.fill = fill(true, 0.5, false)});
    // The row of tiles crosses the middle of the Dock, so these samples sit near its left end,
    // where the plate shows.
    EXPECT_TRUE(near(r.at({dock.left() + 8, dock.center().y() - 3}), Qt::red));
    EXPECT_TRUE(near(r.at({dock.left() + 8, dock.center().y() + 3}), Qt::blue));

    // A midpoint of 1 shows the start colour only.
    r = render({.fill = fill(true, 1, true)});
    // The Dock's rectangle and y still come from the first render. They hold because each render
    // here has the same width and size set.
    EXPECT_TRUE(near(r.at({dock.right() - 14, y}), Qt::red));

    r = render({.fill = fill(true, 0.5, true), .enabled = false});
    const QColor bare = r.at({dock.center().x() - 2, y});
    // Equal channels mean some grey, whatever its lightness, so neither stop colours the pixel.
    EXPECT_EQ(bare.red(), bare.blue());
    EXPECT_EQ(bare.red(), bare.green());
}

TEST(DockPreview, SoftPlatePutsTheHalfwayColourAtTheMidpoint) {
    const Rendered r = render({.fill = fill(false, 0.5, true)});
    const QRectF dock = r.layout.dock;
    // Halfway between 255 and 0 is 127.5, hence 128 for red and blue. The mix is of the sRGB
    // values as stored; mixing in linear light would give about 188 and fail.
    EXPECT_TRUE(near(r.at({dock.center().x(), dock.top() + 3}), QColor(128, 0, 128), 8));
}

TEST(DockPreview, DotsOnlyUnderTheFirstThirdAndFifthTilesAndTheRowNeverMoves) {
    DockPreview::Input input{.enabled = false, .indicatorColor = "#00FF00", .showIndicators = true};
    const Rendered shown = render(input);
    for (std::size_t i = 0; i < 6; ++i) {
        const bool green = near(shown.at(shown.layout.dots[i].center()), Qt::green, 40);
        // Indexes 0, 2 and 4 are the first, third and fifth tiles; the message counts from 1.
        EXPECT_EQ(green, i % 2 == 0) << "tile " << i + 1;
    }
    input.showIndicators = false;
    const Rendered hidden = render(input);
    EXPECT_EQ(hidden.layout.tiles, shown.layout.tiles);
    for (std::size_t i = 0; i < 6; ++i) {
        // The layout gives the dots' places even while they are hidden, so the same points can be
        // sampled again.
        EXPECT_FALSE(near(hidden.at(hidden.layout.dots[i].center()), Qt::green, 40));
        EXPECT_EQ(hidden.at(hidden.layout.tiles[i].center()), shown.at(shown.layout.tiles[i].center()));
    }

    input.showIndicators = true;
    input.indicatorColor = "not a colour";
    const Rendered fallback = render(input);
    EXPECT_TRUE(near(fallback.at(fallback.layout.dots[0].center()), Qt::white, 40));
}

// A new plate repaints the Dock alone over layers the preview keeps; what that leaves on screen
// is what drawing the window afresh gives, for each size set, with and without dots and plate,
// after the kept layers' inputs change and after the preview moves in its window.
TEST(DockPreview, ANewPlateOverTheKeptLayersShowsWhatAFreshDrawingShows) {
    struct Case {
        const char* name;
        DockPreview::Input input;
    };
    const Fill soft = fill(false, 0.3, true);
    const Fill across = fill(true, 0.6, false);
    const Case cases[] = {
        {"full with dots", {.fill = soft, .indicatorColor = "#FF3B30", .showIndicators = true}},
        {"compact, translucent dots",
         {.fill = soft, .indicatorColor = "#00FF0080", .showIndicators = true, .compact = true}},
        {"minimal", {.fill = soft, .minimal = true}},
        {"no plate yet", {.fill = soft, .enabled = false, .compact = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(470, 160);
        auto* preview = new DockPreview(c.input, &window);
        // The preview lies off the window's origin, so a repaint that took preview coordinates for
        // window coordinates would show up in the comparison.
        preview->setGeometry(13, 7, 437, preview->height());
        window.show();
        ASSERT_TRUE(waitFor([&] { return window.isVisible(); }));
        QCoreApplication::processEvents();

        // Starts from the preview's present input, so tile colours set in between survive and only
        // the plate differs. Events are processed before comparing, because the repaint is queued.
        const auto plate = [&](const Fill& next, bool enabled = true) {
            DockPreview::Input input = preview->input();
            input.fill = next;
            input.enabled = enabled;
            preview->setInput(input);
            QCoreApplication::processEvents();
            EXPECT_EQ(onScreen(window), drawnAfresh(window));
        };
        plate(across);
        plate(soft);
        DockPreview::Input other = preview->input();
        // Changes something other than the plate and lets it paint first, so that the next call
        // again replaces the plate alone, now over renewed layers.
        other.tileColors = {kRed, kBlue, kRed};
        preview->setInput(other);
        QCoreApplication::processEvents();
        plate(across);
        preview->move(21, 30);
        QCoreApplication::processEvents();
        plate(soft);
        // Last, the plate goes away altogether, and what it covered has to come back as in a fresh
        // drawing.
        plate(across, false);
    }
}

}  // namespace
}  // namespace rivurazi::testing
