/*
 * Renders the symbols at several sizes and colours and judges the pixels, since there are no
 * reference pictures to compare with. coverageOf() counts inked and solid pixels and checks their
 * colour; the tests use it, or counts of their own, to tell a sharp symbol from an empty, smeared
 * or wrongly coloured one. Symbols are also compared with each other and with the placeholder for
 * unknown names. The list of names below drives most of this, so a symbol added there is covered
 * without further code. The last test also writes sheets for people to look at.
 */
#include "widgets/symbol_icons.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <set>
#include <string>

#include "support/ui_test_support.h"

namespace rivurazi::widgets {
namespace {

using testing::savePng;
using testing::saveZoomedPng;

// Every symbol the menus, the settings window, the tooltips and the About view show.
const std::vector<std::string_view> kProgramSymbols = {
    "dock.rectangle",
    "info.circle",
    "circle.fill",
    "hand.raised",
    "gearshape",
    "power",
    "paintpalette",
    "smallcircle.filled.circle",
    "menubar.rectangle",
    "arrow.triangle.2.circlepath",
    "circle.slash",
    "plus",
    "pencil",
    "trash",
    "eye.slash",
    "arrow.left.and.line.vertical.and.arrow.right",
    "capsule.fill",
    "rectangle.fill",
    "sparkles",
    "swatchpalette",
    "arrow.up.and.down",
    "arrow.left.and.right",
    "macwindow.on.rectangle",
    "plus.circle.fill",
    "app",
    "globe",
};

// An image without ink leaves onlyTint true, so that flag means something only together with a
// check on covered.
struct Coverage {
    int covered = 0;  // pixels with any ink
    int solid = 0;    // pixels fully inked
    bool onlyTint = true;
};

Coverage coverageOf(const QImage& image, const QColor& tint) {
    Coverage c;
    // This format stores colours not multiplied by their alpha, so a half-covered edge pixel can
    // be compared with the tint directly.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QColor px = argb.pixelColor(x, y);
            if (px.alpha() == 0) continue;
            ++c.covered;
            // A few levels below 255 still count as solid, which leaves room for rounding when the
            // shape is rasterised.
            if (px.alpha() >= 250) ++c.solid;
            // Premultiplication rounds faint edge pixels; their colour is allowed to wander.
            if (px.alpha() >= 64 &&
                (std::abs(px.red() - tint.red()) > 8 || std::abs(px.green() - tint.green()) > 8 ||
                 std::abs(px.blue() - tint.blue()) > 8))
                c.onlyTint = false;
        }
    }
    return c;
}

TEST(SymbolIconsTest, EverySymbolOfTheProgramIsDrawnSharpAndInTheGivenColourAtMenuSizes) {
    // The whole list is compared, order included, so a symbol added to the program must be added
    // above in the same place.
    EXPECT_EQ(SymbolIcons::knownNames(), kProgramSymbols);
    // One tint is nearly black and the other orange, so a symbol that ignored the tint and used a
    // fixed colour would fail with at least one of them.
    for (const QColor& tint : {QColor(20, 20, 24), QColor(230, 90, 20)}) {
        for (int side : {16, 22, 32}) {
            for (auto name : kProgramSymbols) {
                SCOPED_TRACE(std::string(name) + " at " + std::to_string(side));
                ASSERT_TRUE(SymbolIcons::isKnown(name));
                const QPixmap pixmap = SymbolIcons::pixmap(name, side, tint);
                ASSERT_EQ(pixmap.size(), QSize(side, side));
                const Coverage c = coverageOf(pixmap.toImage(), tint);
                // Ink, but not a filled square; some of it solid, as a stroke between pixels never
                // is (diagonal strokes are never wholly solid, so the share is modest).
                EXPECT_GT(c.covered, side * side / 12);
                // With integer division, a symbol at 16 must ink between 22 and 229 of its 256
                // pixels.
                EXPECT_LT(c.covered, side * side * 9 / 10);
                EXPECT_GT(c.solid, c.covered / 8);
                EXPECT_TRUE(c.onlyTint);
            }
        }
    }
}

// A straight edge drawn off the pixel grid smears over two half-inked rows.
TEST(SymbolIconsTest, StraightEdgesFallOnWholePixels) {
    for (int side : {16, 22, 32}) {
        SCOPED_TRACE(side);
        const QImage image = SymbolIcons::pixmap("dock.rectangle", side, Qt::black)
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        // Solid pixels are counted over a whole row and need not touch. The best row must reach 9
        // at size 16, 13 at 22 and 19 at 32, which a horizontal edge lying across two pixel rows
        // could not do.
        int longestSolidRow = 0;
        for (int y = 0; y < image.height(); ++y) {
            int solid = 0;
            for (int x = 0; x < image.width(); ++x) solid += image.pixelColor(x, y).alpha() >= 250 ? 1 : 0;
            longestSolidRow = std::max(longestSolidRow, solid);
        }
        EXPECT_GE(longestSolidRow, side * 6 / 10);
    }
}

TEST(SymbolIconsTest, SymbolsDifferFromEachOtherAndUnknownNamesGetAVisiblePlaceholder) {
    // Two symbols with the same picture collapse into one entry, and the set then ends up smaller
    // than the list of names.
    std::set<QByteArray> drawn;
    for (auto name : kProgramSymbols) {
        const QImage image = SymbolIcons::pixmap(name, 22, Qt::black).toImage();
        // QByteArray copies the pixels here, so the entry stays valid after the image is gone at
        // the end of the loop body.
        drawn.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    EXPECT_EQ(drawn.size(), kProgramSymbols.size());

    EXPECT_FALSE(SymbolIcons::isKnown("no.such.symbol"));
    const QImage placeholder = SymbolIcons::pixmap("no.such.symbol", 22, Qt::black).toImage();
    // Integer division makes the limit 48, so at least 49 of the 484 pixels must be inked for the
    // placeholder to count as visible.
    EXPECT_GT(coverageOf(placeholder, Qt::black).covered, 22 * 22 / 10);
    EXPECT_EQ(drawn.count(QByteArray(reinterpret_cast<const char*>(placeholder.constBits()),
                                     placeholder.sizeInBytes())),
              0u);
    EXPECT_EQ(SymbolIcons::pixmap("", 16, Qt::black).toImage(),
              SymbolIcons::pixmap("another.unknown", 16, Qt::black).toImage());
}

TEST(SymbolIconsTest, IconsPaintAtTheAskedSizeAndDensityWithTheColourOfTheirMode) {
    // The checks below expect the first colour for the normal mode, the second for the active mode
    // and the third for the On state. The fourth is left at its default.
    const SymbolIcons::Colors colors{QColor(0, 0, 0), QColor(255, 255, 255), QColor(0, 122, 255), {}};
    const QIcon icon = SymbolIcons::icon("gearshape", colors);
    // Returns the first fully opaque pixel in reading order, as edge pixels would give a blended
    // alpha. If there is none it returns an invalid colour, which is what the check of the
    // disabled mode looks for.
    auto inkOf = [](const QPixmap& p) {
        const QImage image = p.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).alpha() == 255) return image.pixelColor(x, y);
        return QColor();
    };
    EXPECT_EQ(icon.pixmap(QSize(22, 22)).size(), QSize(22, 22));
    // The size asked for is in logical units while size() counts device pixels, so 16 at a ratio
    // of 2 gives 32.
    const QPixmap dense = icon.pixmap(QSize(16, 16), 2.0);
    EXPECT_EQ(dense.size(), QSize(32, 32));
    EXPECT_EQ(dense.devicePixelRatio(), 2.0);

    EXPECT_EQ(inkOf(icon.pixmap(QSize(22, 22), QIcon::Normal, QIcon::Off)), QColor(0, 0, 0));
    EXPECT_EQ(inkOf(icon.pixmap(QSize(22, 22), QIcon::Active, QIcon::Off)), QColor(255, 255, 255));
    EXPECT_EQ(inkOf(icon.pixmap(QSize(22, 22), QIcon::Normal, QIcon::On)), QColor(0, 122, 255));
    // Disabled is faint: nothing of it is fully inked.
    EXPECT_FALSE(inkOf(icon.pixmap(QSize(22, 22), QIcon::Disabled, QIcon::Off)).isValid());
}

// What a user sees: a sheet of every symbol at 16 and 32 points on a light and on a dark window,
// each in its own square. Every square holds ink that stands out from the background, and none
// looks like the placeholder an unknown name gets. The sheets are written out to be looked at.
TEST(SymbolIconsTest, OnLightAndDarkSheetsEverySymbolInksItsSquareAndIsNotThePlaceholder) {
    struct Theme {
        const char* name;
        QColor background;
        QColor ink;
    };
    const Theme themes[] = {{"light", QColor(246, 246, 246), QColor(30, 30, 34)},
                            {"dark", QColor(40, 40, 44), QColor(235, 235, 240)}};
    std::vector<std::string_view> names = kProgramSymbols;
    // The unknown name takes the last column, so the placeholder is drawn by the same steps and on
    // the same background as the symbols. The comparison loop further down stops one short of it.
    names.push_back("no.such.symbol");
    // A cell of 40 leaves a margin of 12 around a 16 symbol and 4 around a 32 one. The third
    // symbol, at index 2, thus starts at x = 92 in the upper row and x = 84 in the lower.
    const int cell = 40;
    for (const Theme& theme : themes) {
        QImage sheet(cell * static_cast<int>(names.size()), cell * 2, QImage::Format_ARGB32);
        sheet.fill(theme.background);
        QPainter p(&sheet);
        const int sides[] = {16, 32};
        for (int row = 0; row < 2; ++row) {
            const int side = sides[row];
            for (std::size_t i = 0; i < names.size(); ++i) {
                const QPoint at(static_cast<int>(i) * cell + (cell - side) / 2,
                                row * cell + (cell - side) / 2);
                p.drawPixmap(at, SymbolIcons::pixmap(names[i], side, theme.ink));
            }
        }
        // Painting has to be finished before the sheet is saved and cut into squares.
        p.end();
        savePng(sheet, std::string("symbol_icons_") + theme.name);
        // The 27 columns do not divide evenly: the first picture takes 13 of them, 520 pixels
        // wide, and the second the other 14. Both show the upper row only.
        const int half = cell * static_cast<int>(names.size() / 2);
        saveZoomedPng(sheet, QRect(0, 0, half, cell), 4, std::string("symbol_icons_16pt_a_") + theme.name);
        saveZoomedPng(sheet, QRect(half, 0, sheet.width() - half, cell), 4,
                      std::string("symbol_icons_16pt_b_") + theme.name);

        for (int row = 0; row < 2; ++row) {
            // Fetched anew for each row, because the placeholder has a different size in each.
            const QImage placeholder =
                sheet.copy(static_cast<int>(names.size() - 1) * cell, row * cell, cell, cell);
            for (std::size_t i = 0; i + 1 < names.size(); ++i) {
                SCOPED_TRACE(std::string(names[i]) + " at " + std::to_string(sides[row]) + " on " +
                             theme.name);
                const QImage square = sheet.copy(static_cast<int>(i) * cell, row * cell, cell, cell);
                int inked = 0;
                for (int y = 0; y < cell; ++y)
                    for (int x = 0; x < cell; ++x) {
                        // Lightness is enough to tell ink from background in both themes. On the
                        // light sheet the background is 246 and the ink 32, so pixels darker than
                        // about 139 count.
                        const QColor px = square.pixelColor(x, y);
                        // Closer to the ink than to the background.
                        if (std::abs(px.lightness() - theme.ink.lightness()) <
                            std::abs(px.lightness() - theme.background.lightness()))
                            ++inked;
                    }
                // The limit is 21 pixels for the small symbols and 85 for the large ones.
                EXPECT_GE(inked, sides[row] * sides[row] / 12);
                EXPECT_NE(square, placeholder);
            }
        }
    }
}

}  // namespace
}  // namespace rivurazi::widgets
