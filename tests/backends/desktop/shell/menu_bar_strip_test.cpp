/*
 * Tests a menu bar strip that holds status items at the top of the primary screen. Items are made
 * through the status bar, and the strip is then asked for their rectangles and menus by item id.
 * Drawing is judged by pixels, taken from a grab of the widget, from a composite with simulated
 * windows, or from painting straight into an image. The item rectangles are in the strip's own
 * coordinates, so they serve both for clicks and for picking pixels.
 */
#include "backends/desktop/shell/menu_bar_strip.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <algorithm>

#include "backends/desktop/drawing/qt_screen_space.h"
#include "backends/desktop/drawing/window_compositor.h"
#include "backends/desktop/shell/menu_bar_status_bar.h"
#include "backends/desktop/shell/menu_bar_status_item.h"
#include "backends/desktop/shell/model_menu.h"
#include "backends/simulated/simulated_window_server.h"
#include "support/ui_test_support.h"
#include "widgets/contrast.h"

namespace rivurazi::desktop {
namespace {

using testing::savePng;
using testing::saveZoomedPng;
using testing::waitFor;

// Pixels of `image` inside `area` that are dark enough to be the symbol's ink.
int inkIn(const QImage& image, const QRect& area) {
    int ink = 0;
    // Converted first so that pixel reads plain, not premultiplied, colours. The loops include
    // bottom() and right() because a QRect's last row and column lie inside it.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(argb.pixel(x, y)) < 110) ++ink;
    return ink;
}

// Offers a status bar and a one-item menu model; tests that need a menu attach the model to their
// item themselves.
class MenuBarStripTest : public ::testing::Test {
  protected:
    MenuBarStripTest() {
        auto settings = std::make_shared<MenuItem>();
        settings->title = "Settings\u2026";
        settings->perform = [] {};
        model->items = {settings};
        // Called when a menu is about to open, so menuUpdates counts openings and stays 0 when a
        // click misses.
        model->needsUpdate = [this] { ++menuUpdates; };
    }
    void TearDown() override {
        // A popup grabs the mouse and keyboard, so one left open by a failed test would disturb
        // the next.
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }

    MenuBarStrip& strip() { return bar.strip(); }
    QWidget& surface() { return strip().widget(); }
    // The cast is unchecked and holds only for items made by this fixture's bar; it is needed to
    // reach the id that the strip looks items up by.
    MenuBarStatusItem& item(const std::shared_ptr<StatusItem>& i) {
        return static_cast<MenuBarStatusItem&>(*i);
    }
    QRect primary() const { return QGuiApplication::primaryScreen()->geometry(); }

    MenuBarStatusBar bar;
    std::shared_ptr<Menu> model = std::make_shared<Menu>();
    int menuUpdates = 0;
};

TEST_F(MenuBarStripTest, AStatusItemSitsAtTheRightEndOfAStripAcrossTheTopOfThePrimaryScreen) {
    EXPECT_FALSE(surface().isVisible());  // nothing to hold yet

    auto status = bar.makeStatusItem(StatusBar::kSquareLength);
    ASSERT_TRUE(status->hasButton());
    EXPECT_TRUE(status->isVisible());
    status->setButtonImage("dock.rectangle", "Rivurazi");

    ASSERT_TRUE(surface().isVisible());
    EXPECT_EQ(surface().geometry(),
              QRect(primary().topLeft(), QSize(primary().width(), MenuBarStrip::kHeight)));
    const auto rect = strip().itemRect(item(status).id());
    ASSERT_TRUE(rect);
    // A square item is as wide as the strip is high, so its left edge is the strip's width less
    // the end margin and one strip height.
    EXPECT_EQ(*rect, QRect(primary().width() - MenuBarStrip::kEndMargin - MenuBarStrip::kHeight, 0,
                           MenuBarStrip::kHeight, MenuBarStrip::kHeight));

    // A second item goes to the left of the first.
    auto second = bar.makeStatusItem(30);
    const auto secondRect = strip().itemRect(item(second).id());
    ASSERT_TRUE(secondRect);
    // The extra 1 is there because QRect::right() is the last column inside the rectangle. With a
    // first item at 700 and a spacing of 4, the second would end at 695, leaving columns 696 to
    // 699 free.
    EXPECT_EQ(secondRect->right(), rect->left() - MenuBarStrip::kItemSpacing - 1);
    EXPECT_EQ(secondRect->width(), 30);
    // Letting go of the item is enough to take it off the strip; there is no separate remove call.
    second.reset();
    EXPECT_FALSE(strip().itemRect(2));

    const QImage drawn = surface().grab().toImage();
    EXPECT_GT(inkIn(drawn, *rect), 20);
    // The area ends one column short of the item and includes the place of the released second
    // item, which must leave no ink behind.
    EXPECT_EQ(inkIn(drawn, QRect(0, 0, rect->left(), MenuBarStrip::kHeight)), 0);
}

TEST_F(MenuBarStripTest, AHiddenItemIsNeitherDrawnNorClickable) {
    auto status = bar.makeStatusItem(StatusBar::kSquareLength);
    status->setButtonImage("dock.rectangle", "Rivurazi");
    status->setMenu(model);
    // Read while the item is visible, since a hidden one has no rectangle. It is kept for the
    // click below and to check that the item returns to the same place.
    const QRect shown = *strip().itemRect(item(status).id());

    status->setVisible(false);
    EXPECT_FALSE(status->isVisible());
    EXPECT_FALSE(strip().itemRect(item(status).id()));
    EXPECT_FALSE(strip().openItemMenu(item(status).id()));
    // With nothing visible on it the strip itself goes away.
    EXPECT_FALSE(surface().isVisible());
    // Sent straight to the widget, at the spot where the item used to be, although the strip is
    // hidden.
    QTest::mouseClick(&surface(), Qt::LeftButton, {}, shown.center());
    EXPECT_EQ(menuUpdates, 0);
    // Hiding keeps the item's menu object, so it can still be asked whether it is open.
    EXPECT_FALSE(strip().itemMenu(item(status).id())->isOpen());

    status->setVisible(true);
    EXPECT_TRUE(surface().isVisible());
    EXPECT_EQ(strip().itemRect(item(status).id()), shown);
    EXPECT_GT(inkIn(surface().grab().toImage(), shown), 20);
}

TEST_F(MenuBarStripTest, ClickingTheItemOpensItsMenuBelowIt) {
    auto status = bar.makeStatusItem(StatusBar::kSquareLength);
    status->setButtonImage("dock.rectangle", "Rivurazi");
    status->setMenu(model);
    const QRect rect = *strip().itemRect(item(status).id());

    // Beside the item nothing happens.
    QTest::mouseClick(&surface(), Qt::LeftButton, {}, QPoint(rect.left() - 20, rect.center().y()));
    EXPECT_EQ(menuUpdates, 0);

    QTest::mouseClick(&surface(), Qt::LeftButton, {}, rect.center());
    ModelMenu* menu = strip().itemMenu(item(status).id());
    ASSERT_TRUE(waitFor([&] { return menu->isOpen(); }));
    // One click asks the model to update exactly once.
    EXPECT_EQ(menuUpdates, 1);
    ASSERT_EQ(menu->menu().actions().size(), 1);
    EXPECT_EQ(menu->menu().actions().at(0)->text(), QStringLiteral("Settings\u2026"));
    const QRect placed = menu->menu().geometry();
    // Both sides are in global coordinates. bottomLeft() is still the item's last row, so the menu
    // may start at that row or lower.
    EXPECT_GE(placed.top(), surface().mapToGlobal(rect.bottomLeft()).y());
    // Only the left edge is bounded, by the item's right end: near the right edge of the screen a
    // menu may have to shift left to fit.
    EXPECT_LE(placed.left(), surface().mapToGlobal(rect.topRight()).x());

    // While open the item is highlighted; the highlight goes with the menu.
    const QImage open = surface().grab().toImage();
    menu->menu().close();
    ASSERT_TRUE(waitFor([&] { return !menu->isOpen(); }));
    const QImage closed = surface().grab().toImage();
    EXPECT_NE(open.copy(rect), closed.copy(rect));
    // Everything to the left of the item must be identical in both grabs, so the highlight stays
    // within the item.
    EXPECT_EQ(open.copy(0, 0, rect.left(), rect.height()), closed.copy(0, 0, rect.left(), rect.height()));
}

// The strip in a composite of the screen: above normal windows, below a screen saver, drawn
// with its item, as a person would see the top of the screen.
TEST_F(MenuBarStripTest, CompositesAtTheMainMenuLevel) {
    auto status = bar.makeStatusItem(StatusBar::kSquareLength);
    status->setButtonImage("dock.rectangle", "Rivurazi");
    // The simulated server's coordinates run upwards, so the top of the screen is maxY() and the
    // strip hangs below it.
    const Rect screen = QtScreenSpace::current().toWindowServer(QRectF(primary()));

    sim::SimulatedWindowServer server;
    auto window = [&](WindowLevel level, const Rect& frame, const Color& color) {
        WindowConfiguration c;
        c.level = level;
        c.contentRect = frame;
        c.backgroundColor = color;
        auto w = server.makeWindow(c);
        w->orderFrontRegardless();
        return w;
    };
    // A document window reaching up under the strip, on the left half.
    auto document =
        window(WindowLevel::normal(), Rect(40, screen.height - 200, 360, 200), Color::srgb(1, 1, 1));
    const std::shared_ptr<Window> stripWindow = bar.stripWindow();
    EXPECT_EQ(stripWindow->configuration().level, WindowLevel::of(WindowLevelKey::mainMenu));
    // The y value is the strip's lower edge: on a screen from 0 to 600 with a strip 24 high it
    // would be 576.
    EXPECT_EQ(stripWindow->frame(),
              Rect(screen.x, screen.maxY() - MenuBarStrip::kHeight, screen.width, MenuBarStrip::kHeight));

    WindowCompositor compositor(screen);
    // The strip is passed first on purpose. Among equal levels the later window covers the earlier
    // one, so only its higher level can put the strip on top here.
    const QImage image = compositor.composite(std::vector<std::shared_ptr<Window>>{stripWindow, document});
    savePng(image, "menu_bar_strip_composite");
    const QRect itemArea = *strip().itemRect(item(status).id());
    saveZoomedPng(image, QRect(itemArea.left() - 40, 0, itemArea.width() + 48, MenuBarStrip::kHeight + 8), 8,
                  "menu_bar_strip_item_zoomed");

    // Over the white window the strip's grey shows, not the window's white.
    const QColor overDocument = image.pixelColor(100, MenuBarStrip::kHeight / 2);
    EXPECT_LT(overDocument.red(), 245);
    // The tolerance leaves room for a little of the white window to tint the bar.
    EXPECT_NEAR(overDocument.red(), MenuBarStrip::barColor().red(), 12);
    // Five rows below the strip the document shows again, so the strip covers no more than its own
    // height.
    EXPECT_EQ(image.pixelColor(100, MenuBarStrip::kHeight + 5), QColor(Qt::white));
    EXPECT_GT(inkIn(image, itemArea), 20);

    // A window above the main menu's level covers the strip.
    auto saver = window(WindowLevel::of(WindowLevelKey::screenSaver), screen, Color::srgb(0, 0, 0));
    const QImage covered =
        compositor.composite(std::vector<std::shared_ptr<Window>>{stripWindow, document, saver});
    EXPECT_EQ(covered.pixelColor(100, MenuBarStrip::kHeight / 2), QColor(Qt::black));
    EXPECT_EQ(covered.pixelColor(itemArea.center()), QColor(Qt::black));

    status->setVisible(false);
    // Hiding the last visible item hides the strip, and the window handed to the compositor has to
    // report that too.
    EXPECT_FALSE(stripWindow->isVisible());
}

// Drawn in the desktop's palette, light or dark, the symbol stands out on the bar by 4.5 : 1.
TEST_F(MenuBarStripTest, FollowsTheLightAndTheDarkPalette) {
    auto status = bar.makeStatusItem(StatusBar::kSquareLength);
    status->setButtonImage("dock.rectangle", "Rivurazi");
    // The palette belongs to the whole application, so it is saved here and restored at the end
    // for the tests that follow.
    const QPalette before = QGuiApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::Window, QColor(36, 36, 38));
    dark.setColor(QPalette::WindowText, QColor(235, 235, 240));
    for (const auto& [name, palette] : {std::pair{"light", before}, std::pair{"dark", dark}}) {
        QGuiApplication::setPalette(palette);
        QImage image(surface().width(), MenuBarStrip::kHeight, QImage::Format_ARGB32_Premultiplied);
        image.fill(palette.color(QPalette::Window));  // a desktop of the same appearance under it
        {
            // The inner scope ends the painter before the image is saved and read.
            QPainter p(&image);
            strip().paint(p, QRectF(image.rect()));
        }
        savePng(image, std::string("menu_bar_strip_") + name);
        const QRect itemArea = *strip().itemRect(item(status).id());
        // Taken near the left end, far from the item, so it is the plain bar colour with no symbol
        // in it.
        const QColor barShown = image.pixelColor(40, MenuBarStrip::kHeight / 2);
        // Equal colours have a contrast of 1, the lowest there is. The best pixel counts, because
        // the smoothed edges of the symbol blend into the bar and would drag an average down.
        double best = 1;
        for (int y = itemArea.top(); y <= itemArea.bottom(); ++y)
            for (int x = itemArea.left(); x <= itemArea.right(); ++x)
                best = std::max(best, widgets::contrastRatio(image.pixelColor(x, y), barShown));
        EXPECT_GE(best, 4.5) << name;
        // Ties the bar itself to the palette: a bar that stayed light would pass the contrast
        // check with dark ink but fail here in the dark round.
        EXPECT_NEAR(widgets::relativeLuminance(barShown),
                    widgets::relativeLuminance(palette.color(QPalette::Window)), 0.05)
            << name;
    }
    QGuiApplication::setPalette(before);
}

}  // namespace
}  // namespace rivurazi::desktop
