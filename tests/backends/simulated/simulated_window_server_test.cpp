/*
 * Checks how the simulated window server makes, lists, stacks and resizes windows, and how window
 * levels compare and print. Each server test builds a server of its own, makes windows from
 * configurations and reads the effects back. Ordering a window front or out changes the stacking
 * order and the window's own records, while a frame change reaches the content layer and the layer
 * context's write counters.
 */
#include "backends/simulated/simulated_window_server.h"

#include <gtest/gtest.h>

namespace rivurazi::sim {
namespace {

WindowConfiguration at(WindowLevel level, Rect content = {}) {
    WindowConfiguration c;
    c.level = level;
    c.contentRect = content;
    return c;
}

TEST(SimulatedWindowServer, NewWindowsStartOrderedOutAtTheirContentRectAndKeepTheirConfiguration) {
    SimulatedWindowServer server;
    auto c = at(WindowLevel::dock(1), {10, 20, 30, 40});
    c.ignoresMouseEvents = true;
    auto window = server.makeWindow(c);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->frame(), Rect(10, 20, 30, 40));
    EXPECT_EQ(window->configuration(), c);
    ASSERT_NE(window->contentLayer(), nullptr);
    // The layer uses the window's own coordinates: the 30 by 40 size carries over, but the origin
    // 10, 20 becomes 0, 0.
    EXPECT_EQ(window->contentLayer()->frame(), Rect(0, 0, 30, 40));
    EXPECT_EQ(window->contentLayer()->context().get(), &server.layerContext());
}

TEST(SimulatedWindowServer, ListsOnlyWindowsThatAreStillOwned) {
    SimulatedWindowServer server;
    auto first = server.makeWindow(at(WindowLevel::normal()));
    auto second = server.makeWindow(at(WindowLevel::normal()));
    // Dropping the caller's pointer is enough to take the window off the list, so the server must
    // not keep windows alive by itself.
    first.reset();
    auto windows = server.windows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows.front(), second);
}

// Compositing relies on this order: by level, and within a level the last ordered front on top.
TEST(SimulatedWindowServer, StacksVisibleWindowsByLevelThenByOrderFront) {
    SimulatedWindowServer server;
    auto above = server.makeWindow(at(WindowLevel::dock(1)));
    auto dockA = server.makeWindow(at(WindowLevel::dock()));
    auto below = server.makeWindow(at(WindowLevel::dock(-1)));
    // Without an offset this has to equal dock(), otherwise dockA and dockB would not tie and
    // their order would come from the level.
    auto dockB = server.makeWindow(at(WindowLevel::of(WindowLevelKey::dock)));
    auto hidden = server.makeWindow(at(WindowLevel::normal()));
    // Fronting above first and below third shows that levels outrank the call order. At the shared
    // level dockB comes before dockA, so dockA ends on top. The window named hidden is never
    // ordered front and must not appear in the stack.
    for (auto& w : {above, dockB, below, dockA}) w->orderFrontRegardless();

    auto stack = server.stackingOrder();
    std::vector<std::shared_ptr<Window>> order(stack.begin(), stack.end());
    EXPECT_EQ(order, (std::vector<std::shared_ptr<Window>>{below, dockB, dockA, above}));

    // A window that is already visible moves to the top of its level when ordered front again,
    // which swaps the two dock windows.
    dockB->orderFrontRegardless();
    above->orderOut();
    stack = server.stackingOrder();
    order.assign(stack.begin(), stack.end());
    EXPECT_EQ(order, (std::vector<std::shared_ptr<Window>>{below, dockA, dockB}));
}

TEST(SimulatedWindowServer, RecordsFrameWritesAndOrdering) {
    SimulatedWindowServer server;
    // The cast is unchecked and relies on this server making RecordingWindow objects.
    auto window = std::static_pointer_cast<RecordingWindow>(server.makeWindow(at(WindowLevel::normal())));
    window->setFrame({0, 0, 100, 50}, true);
    window->setFrame({5, 5, 100, 50}, false);
    window->orderFrontRegardless();
    window->orderOut();
    // The window is already out, yet the call still counts: the record holds calls, not changes of
    // visibility.
    window->orderOut();
    EXPECT_EQ(window->frameWrites(),
              (std::vector<RecordingWindow::FrameWrite>{{{0, 0, 100, 50}, true}, {{5, 5, 100, 50}, false}}));
    EXPECT_EQ(window->orderFrontCount(), 1);
    EXPECT_EQ(window->orderOutCount(), 2);
    EXPECT_FALSE(window->isVisible());
}

// The content layer follows the window's size, unanimated, and a move alone does not touch it.
TEST(SimulatedWindowServer, ContentLayerFollowsTheWindowSizeWithoutAnimation) {
    SimulatedWindowServer server;
    auto window = server.makeWindow(at(WindowLevel::normal()));
    auto gradient = GradientLayer::make();
    window->setContentLayer(gradient);
    EXPECT_EQ(window->contentLayer(), gradient);
    // Making the window and installing the gradient may already have written to layers, so the
    // resize is measured from here.
    const auto base = server.layerContext().writeCount();

    window->setFrame({0, 0, 200, 80}, true);
    EXPECT_EQ(gradient->frame(), Rect(0, 0, 200, 80));
    // Only the origin changes, so the count must stay at the single write of the resize above.
    window->setFrame({40, 10, 200, 80}, true);
    EXPECT_EQ(server.layerContext().writeCount() - base, 1u);
    EXPECT_EQ(server.layerContext().animatedWriteCount(), 0u);
}

TEST(WindowLevel, ComparesByNumberAndNamesItsOffset) {
    EXPECT_LT(WindowLevel::dock(-1), WindowLevel::dock());
    EXPECT_LT(WindowLevel::dock(), WindowLevel::dock(1));
    EXPECT_LT(WindowLevel::normal(), WindowLevel::of(WindowLevelKey::floating));
    EXPECT_LT(WindowLevel::of(WindowLevelKey::desktop), WindowLevel::normal());
    // Equality looks at the resulting number alone, so floating with offset 17 and dock with
    // offset 0 are the same level.
    EXPECT_EQ(WindowLevel::of(WindowLevelKey::floating, 17), WindowLevel::dock());
    std::ostringstream text;
    text << WindowLevel::dock(-1) << " " << WindowLevel::dock(1) << " " << WindowLevel::normal();
    EXPECT_EQ(text.str(), "dock-1 dock+1 normal");
}

}  // namespace
}  // namespace rivurazi::sim
