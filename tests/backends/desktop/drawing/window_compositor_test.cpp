#include "backends/desktop/drawing/window_compositor.h"

#include <gtest/gtest.h>

#include "backends/simulated/simulated_window_server.h"
#include "drawing_test_support.h"

namespace rivurazi::desktop {
namespace {

using testing::pixelDown;
using Stack = std::vector<const Window*>;

const Rect kScreen{0, 0, 400, 300};
const QColor kWallpaper(40, 80, 120);

class WindowCompositorTest : public ::testing::Test {
  protected:
    WindowCompositorTest() { compositor.setWallpaper(testing::flatImage({40, 30}, kWallpaper)); }

    // A shown, borderless window filled with `color` by its content layer.
    std::shared_ptr<Window> window(WindowLevel level, const Rect& frame, const Color& color) {
        WindowConfiguration c;
        c.style = WindowStyle::borderless;
        c.level = level;
        c.opaque = false;
        c.backgroundColor = Color::clear();
        c.contentRect = frame;
        auto w = server.makeWindow(c);
        w->contentLayer()->setBackgroundColor(color);
        w->orderFrontRegardless();
        return w;
    }

    sim::SimulatedWindowServer server;
    WindowCompositor compositor{kScreen};
};

// The image is y-down from the top of the screen; windows are y-up from its bottom.
TEST_F(WindowCompositorTest, WindowServerFramesLandFlippedInTheImage) {
    auto w = window(WindowLevel::normal(), {10, 0, 100, 50}, Color::srgb(1, 0, 0));
    const QImage image = compositor.composite(Stack{w.get()});
    ASSERT_EQ(image.size(), QSize(400, 300));
    EXPECT_EQ(pixelDown(image, 10.5, 299.5), QColor(255, 0, 0));
    EXPECT_EQ(pixelDown(image, 109.5, 250.5), QColor(255, 0, 0));
    EXPECT_EQ(pixelDown(image, 10.5, 249.5), kWallpaper);
    EXPECT_EQ(pixelDown(image, 9.5, 299.5), kWallpaper);
    EXPECT_EQ(compositor.toImage({10, 0, 100, 50}), QRectF(10, 250, 100, 50));

    // A screen that does not start at the origin shifts everything with it.
    WindowCompositor second({400, 100, 400, 300});
    EXPECT_EQ(second.toImage({410, 100, 100, 50}), QRectF(10, 250, 100, 50));
}

// Three overlapping bands: the plate below the Dock, the Dock, the dots above it.
TEST_F(WindowCompositorTest, LevelsDecideTheStackingWhateverTheOrderGiven) {
    auto dots = window(WindowLevel::dock(+1), {100, 0, 40, 100}, Color::srgb(1, 0, 0));
    auto dock = window(WindowLevel::dock(), {50, 0, 100, 60}, Color::srgb(0.5, 0.5, 0.5));
    auto plate = window(WindowLevel::dock(-1), {0, 0, 200, 80}, Color::srgb(0, 0, 0));
    const QImage image = compositor.composite(server.windows());
    testing::savePng(image, "compositor_levels");

    auto at = [&](double x, double yUp) { return testing::pixelUp(image, x, yUp); };
    EXPECT_EQ(at(120, 30), QColor(255, 0, 0));     // all three: the dots win
    EXPECT_EQ(at(70, 30), QColor(128, 128, 128));  // Dock over plate
    EXPECT_EQ(at(20, 30), QColor(0, 0, 0));        // the plate alone
    EXPECT_EQ(at(120, 90), QColor(255, 0, 0));     // dots above the Dock's top
    EXPECT_EQ(at(170, 90), kWallpaper);
}

TEST_F(WindowCompositorTest, EqualLevelsStackInTheOrderGivenAndHiddenWindowsAreLeftOut) {
    auto first = window(WindowLevel::normal(), {0, 0, 100, 100}, Color::srgb(1, 0, 0));
    auto second = window(WindowLevel::normal(), {50, 0, 100, 100}, Color::srgb(0, 0, 1));
    EXPECT_EQ(testing::pixelUp(compositor.composite(Stack{first.get(), second.get()}), 75, 50),
              QColor(0, 0, 255));
    EXPECT_EQ(testing::pixelUp(compositor.composite(Stack{second.get(), first.get()}), 75, 50),
              QColor(255, 0, 0));

    second->orderOut();
    EXPECT_EQ(testing::pixelUp(compositor.composite(Stack{first.get(), second.get(), nullptr}), 125, 50),
              kWallpaper);
}

// A window's own background shows behind its layers; an opaque one never lets the desktop through.
TEST_F(WindowCompositorTest, WindowBackgroundsAndLayerAlphaShowWhatIsBehind) {
    auto veil = window(WindowLevel::normal(), {0, 0, 100, 100}, Color::srgb(1, 1, 1, 0.5));
    QColor seen = testing::pixelUp(compositor.composite(Stack{veil.get()}), 50, 50);
    EXPECT_TRUE(testing::near(seen, QColor((255 + 40) / 2, (255 + 80) / 2, (255 + 120) / 2), 2));

    WindowConfiguration c;
    c.contentRect = {0, 0, 100, 100};
    c.opaque = true;
    c.backgroundColor = Color::srgb(0, 1, 0, 0.2);
    auto document = server.makeWindow(c);
    document->orderFrontRegardless();
    EXPECT_EQ(testing::pixelUp(compositor.composite(Stack{document.get()}), 50, 50), QColor(0, 255, 0));
}

TEST_F(WindowCompositorTest, TheBuiltInWallpaperCoversTheScreenAndAGivenOneIsScaledToFill) {
    WindowCompositor plain(kScreen);
    const QImage desktop = plain.composite(Stack{});
    testing::savePng(desktop, "compositor_wallpaper");
    EXPECT_EQ(pixelDown(desktop, 0.5, 0.5).alpha(), 255);
    EXPECT_EQ(pixelDown(desktop, 399.5, 299.5).alpha(), 255);
    EXPECT_NE(pixelDown(desktop, 0.5, 0.5), pixelDown(desktop, 399.5, 299.5));

    // A square wallpaper on a wide screen: its middle band fills the screen, the rest is cropped.
    QImage square = testing::flatImage({100, 100}, Qt::red);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (y < 12 || y >= 88) square.setPixelColor(x, y, Qt::blue);
        }
    }
    plain.setWallpaper(square);
    const QImage cropped = plain.composite(Stack{});
    EXPECT_EQ(pixelDown(cropped, 200, 1), QColor(255, 0, 0));
    EXPECT_EQ(pixelDown(cropped, 200, 298), QColor(255, 0, 0));
}

TEST_F(WindowCompositorTest, ATwoTimesImageHasTwiceThePixelsForTheSamePicture) {
    auto w = window(WindowLevel::normal(), {10, 0, 100, 50}, Color::srgb(1, 0, 0));
    WindowCompositor retina(kScreen, 2);
    retina.setWallpaper(testing::flatImage({40, 30}, kWallpaper));
    const QImage image = retina.composite(Stack{w.get()});
    EXPECT_EQ(image.size(), QSize(800, 600));
    EXPECT_EQ(image.pixelColor(20, 599), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(19, 599), kWallpaper);
    EXPECT_EQ(image.pixelColor(20, 499), kWallpaper);
}

}  // namespace
}  // namespace rivurazi::desktop
