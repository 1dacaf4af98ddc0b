// The tooltip catalog and the window that shows it: one window, fresh content on every call,
// every entry drawn with the real bubble.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <cmath>
#include <set>

#include "build_config.h"
#include "support/ui_test_support.h"
#include "tooltip/vyn_tooltip_bubble.h"
#include "tooltip/vyn_tooltip_catalog.h"
#include "tooltip/vyn_tooltip_debug_window_controller.h"
#include "tooltip/vyn_tooltip_texts.h"

namespace rivurazi::testing {
namespace {

using ui::VynTooltipCatalog;
using ui::VynTooltipDebugWindowController;

// The catalog view's object name, by which the tests find it inside the window.
constexpr const char* kCatalog = ui::VynTooltipDebugCatalogView::kObjectName;

// Searches the top-level widgets afresh on each call, so a caller sees the state of the moment;
// null means no window of that name was found.
QWidget* debugWindow() {
    return topLevelNamed(VynTooltipDebugWindowController::kWindowName);
}

// The set drops repeated names, so 25 entries with two sharing a name would leave 24 elements and
// fail. The checks at positions 0, 2, 10 and 24 pin the order.
TEST(VynTooltipCatalog, HoldsTwentyFiveDistinctEntriesInOrder) {
    const auto& entries = VynTooltipCatalog::entries();
    ASSERT_EQ(entries.size(), 25u);
    std::set<std::string> elements;
    for (const auto& e : entries) {
        EXPECT_FALSE(e.text.empty()) << e.element;
        elements.insert(e.element);
    }
    EXPECT_EQ(elements.size(), 25u);
    EXPECT_EQ(entries.front().element, "General — Show in menu bar");
    // Built from the configured host, so the expected sentence follows the build's website instead
    // of repeating it.
    EXPECT_EQ(entries[2].text, std::string("Look for a new version on ") + build::kWebsiteHost + ".");
    EXPECT_EQ(entries[10].text, tooltips::kDotDistance);
    EXPECT_EQ(entries.back().element, "About — Website button");
    EXPECT_EQ(entries.back().text, "Open the website in your browser.");
}

TEST(VynTooltipDebugWindow, OneWindowBroughtForwardWithFreshContentAndShownAgainAfterClosing) {
    VynTooltipDebugWindowController controller;
    EXPECT_EQ(debugWindow(), nullptr);
    controller.presentCatalogWindow();
    QWidget* window = debugWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Vyn Tooltip Debug"));
    EXPECT_EQ(window->size(), QSize(420, 720));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));

    // A QPointer turns null by itself when its widget is destroyed. The second call must therefore
    // delete the old catalog view, not just hide it, while the window around it stays the same
    // object.
    QPointer<QWidget> firstContent = &named<ui::VynTooltipDebugCatalogView>(*window, kCatalog);
    controller.presentCatalogWindow();
    EXPECT_EQ(debugWindow(), window);
    EXPECT_TRUE(firstContent.isNull());
    EXPECT_EQ(named<ui::VynTooltipDebugCatalogView>(*window, kCatalog).parentWidget(), window);

    // The raw pointer is used again after this, so closing must leave the window alive and hidden.
    window->close();
    EXPECT_FALSE(window->isVisible());
    controller.presentCatalogWindow();
    EXPECT_EQ(debugWindow(), window);
    EXPECT_TRUE(window->isVisible());
}

TEST(VynTooltipDebugWindow, ShowsEveryEntryWithItsBubbleAtTheFloatingSize) {
    VynTooltipDebugWindowController controller;
    controller.presentCatalogWindow();
    ASSERT_NE(debugWindow(), nullptr);
    QWidget& window = *debugWindow();
    const auto bubbles = childrenOfType<ui::VynTooltipBubble>(window);
    ASSERT_EQ(bubbles.size(), 25u);
    const auto& entries = VynTooltipCatalog::entries();
    // Pairs by index, so the bubbles have to come out of the widget tree in catalog order.
    for (std::size_t i = 0; i < 25; ++i) {
        const auto& entry = entries[i];
        EXPECT_EQ(bubbles[i]->text(), entry.text);
        const Size size = ui::measureBubble(entry.text);
        // Whole pixels first, then 16 on each side for the shadow: a bubble of 117 × 26.5 becomes
        // 149 × 59.
        EXPECT_EQ(bubbles[i]->size(), QSize(static_cast<int>(std::ceil(size.width)) + 32,
                                            static_cast<int>(std::ceil(size.height)) + 32));
        EXPECT_NE(findByText<QLabel>(window, QString::fromStdString(entry.element)), nullptr)
            << entry.element;
    }
    // Lets pending layout and paint events run before the picture is taken.
    QApplication::processEvents();
    savePng(window.grab().toImage(), "tooltip-debug-window");
}

}  // namespace
}  // namespace rivurazi::testing
