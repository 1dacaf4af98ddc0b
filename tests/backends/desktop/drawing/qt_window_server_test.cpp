/*
 * Checks the server's two lists, the windows in the order made and the visible ones from back to
 * front, then that a window works without its server and that real windows composite to the same
 * image as simulated ones. The tests hold the windows by shared pointer and the server does not
 * keep them alive, so a window leaves its lists when the last owner drops it.
 */
#include "backends/desktop/drawing/qt_window_server.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "backends/desktop/drawing/window_compositor.h"
#include "backends/simulated/simulated_window_server.h"
#include "drawing_test_support.h"
#include "overlay/background_window.h"
#include "overlay/indicator_window.h"

namespace rivurazi::desktop {
namespace {

// The caller must keep the result, or the window is gone at once. The 50 by 50 frame is not empty,
// so ordering in really shows the widget.
std::shared_ptr<Window> windowAt(WindowServer& server, WindowLevel level) {
    WindowConfiguration c;
    c.style = WindowStyle::borderless;
    c.level = level;
    c.contentRect = {0, 0, 50, 50};
    return server.makeWindow(c);
}

std::vector<int> levels(const std::vector<std::shared_ptr<QtLayerWindow>>& stack) {
    std::vector<int> numbers;
    for (const auto& w : stack) numbers.push_back(w->configuration().level.number());
    return numbers;
}

TEST(QtWindowServerTest, VisibleWindowsStackByLevelThenByTheLastOrderFront) {
    QtWindowServer server;
    auto dots = windowAt(server, WindowLevel::dock(+1));
    auto plate = windowAt(server, WindowLevel::dock(-1));
    auto floating = windowAt(server, WindowLevel::of(WindowLevelKey::floating));
    auto dock = windowAt(server, WindowLevel::dock());
    auto document = windowAt(server, WindowLevel::normal());
    auto otherDocument = windowAt(server, WindowLevel::normal());
    auto desktop = windowAt(server, WindowLevel::of(WindowLevelKey::desktop));
    // Ordered in neither by level nor as made: otherDocument comes before document although it was
    // made after it, so their places at level 0 can come only from the order-front calls.
    for (auto& w : {dots, otherDocument, plate, floating, document, dock, desktop}) w->orderFrontRegardless();

    auto stack = server.stackingOrder();
    // Levels compare by number: the Dock's band is above floating panels, as on the platform.
    EXPECT_EQ(levels(stack),
              (std::vector<int>{WindowLevel::of(WindowLevelKey::desktop).number(), 0, 0, 3, 19, 20, 21}));
    EXPECT_EQ(stack[1], otherDocument);
    EXPECT_EQ(stack[2], document);

    // Swaps the two windows at level 0 and must not lift this one past the higher levels, so dots
    // stays last.
    otherDocument->orderFrontRegardless();  // back to the front of its own level only
    stack = server.stackingOrder();
    EXPECT_EQ(stack[1], document);
    EXPECT_EQ(stack[2], otherDocument);
    EXPECT_EQ(stack.back(), dots);

    dock->orderOut();
    EXPECT_EQ(server.stackingOrder().size(), 6u);
}

TEST(QtWindowServerTest, WindowsAreListedInTheOrderMadeUntilTheirOwnersLetGo) {
    QtWindowServer server;
    auto first = windowAt(server, WindowLevel::normal());
    auto second = windowAt(server, WindowLevel::dock());
    {
        auto passing = windowAt(server, WindowLevel::dock());
        EXPECT_EQ(server.windows().size(), 3u);
    }
    EXPECT_EQ(server.windows(), (std::vector<std::shared_ptr<Window>>{first, second}));
}

// The program keeps its windows for as long as it runs; the server may still go first.
TEST(QtWindowServerTest, AWindowOutlivingItsServerStillOrdersInAndOut) {
    std::shared_ptr<Window> window;
    {
        // The server dies at the closing brace while the window lives on, so ordering in and out
        // afterwards must not depend on it.
        QtWindowServer server;
        window = windowAt(server, WindowLevel::dock());
    }
    window->orderFrontRegardless();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(static_cast<QtLayerWindow&>(*window).widget().isVisible());
    window->orderOut();
    EXPECT_FALSE(window->isVisible());
}

// The real windows draw what the recording ones describe: the same overlays give the same image.
TEST(QtWindowServerTest, RealWindowsCompositeLikeTheSimulatedOnes) {
    const Rect screen{0, 0, 800, 200};
    // Takes the base type, so both servers run the very same calls. The image is composed before
    // returning, because the overlays are locals and go away with this call.
    auto draw = [&](WindowServer& server) {
        BackgroundWindow plate(server, [&] { return std::vector<Rect>{screen}; });
        IndicatorWindow dots(server);
        plate.apply(Fill{Color::black(), Color::white(), 0.7, true, false}, {100, 0, 600, 60});
        plate.orderFrontRegardless();
        dots.apply({{{50, 5}, {6, 6}, Color::srgb(1, 0, 0), 3, true},
                    {{550, 5}, {6, 6}, Color::srgb(1, 0, 0), 3, true}},
                   {100, 0, 600, 12});
        return WindowCompositor(screen).composite(server.windows());
    };
    QtWindowServer real;
    sim::SimulatedWindowServer simulated;
    const QImage fromReal = draw(real);
    testing::savePng(fromReal, "real_windows_composite");
    // Compared pixel for pixel, with no tolerance.
    EXPECT_EQ(fromReal, draw(simulated));
    // The first dot's centre, 50 along a frame that starts at x 100. The white line is 0.3 × 60 =
    // 18 points high there, so red at y 5 shows that the dots lie above the plate.
    EXPECT_EQ(testing::pixelUp(fromReal, 150, 5), QColor(255, 0, 0));
}

}  // namespace
}  // namespace rivurazi::desktop
