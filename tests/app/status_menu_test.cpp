/*
 * Checks the status menu from building it to running its commands. The fixture gives StatusMenu
 * callbacks that append their name to a list or report a flag of the fixture. Tests build a menu
 * for a bundle and a system version, then inspect its items. Check marks and the access item's
 * visibility are tested after willOpen, which reads the flags anew, so a test changes a flag first
 * and opens the menu again.
 */
#include "app/status_menu.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace rivurazi {
namespace {

struct ExpectedItem {
    const char* title;
    const char* action;
    const char* key;
    const char* symbol;
    bool hasTarget;
};

class StatusMenuTest : public ::testing::Test {
  protected:
    // The callbacks capture the fixture and read its flags when called, so a test can change a
    // flag after the menu has been built.
    StatusMenuTest()
        : menu({.openAbout = [this] { calls.push_back("openAbout"); },
                .toggleEnabled = [this] { calls.push_back("toggleEnabled"); },
                .toggleIndicators = [this] { calls.push_back("toggleIndicators"); },
                .grantAccess = [this] { calls.push_back("grantAccess"); },
                .openSettings = [this] { calls.push_back("openSettings"); },
                .terminate = [this] { calls.push_back("terminate"); },
                .enabled = [this] { return enabled; },
                .indicatorsEnabled = [this] { return indicators; },
                .isTrusted = [this] { return trusted; }}) {}

    // The built menu's item that sends `action`.
    static const MenuItem& item(const Menu& built, const std::string& action) {
        // The first item with this action wins. The result refers into the built menu, which must
        // outlive it.
        for (const auto& i : built.items)
            if (i->action == action) return *i;
        // ADD_FAILURE records the failure but does not leave the function, and there is no item to
        // return, so the throw ends the test.
        ADD_FAILURE() << "no item for " << action;
        throw std::runtime_error("no item for " + action);
    }

    bool enabled = true, indicators = false, trusted = false;
    std::vector<std::string> calls;
    StatusMenu menu;
};

TEST_F(StatusMenuTest, ItemsComeInOrderWithTitlesKeysSymbolsAndTargets) {
    // The version and build are joined with a dot: "2.3" and "45" give the title's 2.3.45.
    auto built = menu.build(BundleInfo{"app.rivurazi.Rivurazi", "2.3", "45"}, 26);
    const std::vector<ExpectedItem> expected = {
        {"About (v2.3.45)", "openAbout", "", "info.circle", true},
        {"", "", "", "", true},
        {"Show Vuvo Durarozozi", "toggleEnabled", "", "dock.rectangle", true},
        {"Show Custom Indicators", "toggleIndicators", "", "circle.fill", true},
        {"Grant Accessibility Access\u2026", "grantAccess", "", "hand.raised", true},
        {"Settings\u2026", "openSettings", ",", "gearshape", true},
        {"", "", "", "", true},
        {"Quit Rivurazi", "terminate:", "q", "power", false},
    };
    // An assertion rather than an expectation, because the loop below indexes the built items by
    // the expected count.
    ASSERT_EQ(built->items.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& item = *built->items[i];
        EXPECT_EQ(item.separator, i == 1 || i == 6) << i;
        EXPECT_EQ(item.title, expected[i].title) << i;
        EXPECT_EQ(item.action, expected[i].action) << i;
        EXPECT_EQ(item.keyEquivalent, expected[i].key) << i;
        EXPECT_EQ(item.symbolName, expected[i].symbol) << i;
        // Quit is the one item expected without a target; even the two separators report one.
        EXPECT_EQ(item.hasTarget, expected[i].hasTarget) << i;
        EXPECT_EQ(item.preferredImageVisibility, 0) << i;
    }
}

TEST_F(StatusMenuTest, MissingVersionsFallBackAndNewSystemsGetTheImageHint) {
    auto built = menu.build(BundleInfo{std::nullopt, "", ""}, 27);
    EXPECT_EQ(built->items[0]->title, "About (v1.0.1)");
    // System 27 sets the hint to 1 on real items and leaves separators at 0, while the test above
    // expects 0 throughout for system 26.
    for (auto& item : built->items) EXPECT_EQ(item->preferredImageVisibility, item->separator ? 0 : 1);
}

TEST_F(StatusMenuTest, OpeningTheMenuSetsChecksAndHidesAccessOnceTrusted) {
    auto built = menu.build(BundleInfo{}, 26);
    built->willOpen();
    EXPECT_EQ(item(*built, "toggleEnabled").state, MenuItem::State::on);
    EXPECT_EQ(item(*built, "toggleIndicators").state, MenuItem::State::off);
    EXPECT_FALSE(item(*built, "grantAccess").hidden);
    enabled = false;
    indicators = true;
    trusted = true;
    // The items keep their old state until the menu opens again: the flags alone change nothing in
    // the built menu.
    built->willOpen();
    EXPECT_EQ(item(*built, "toggleEnabled").state, MenuItem::State::off);
    EXPECT_EQ(item(*built, "toggleIndicators").state, MenuItem::State::on);
    EXPECT_TRUE(item(*built, "grantAccess").hidden);
}

TEST_F(StatusMenuTest, KeyEquivalentsAndItemsRunTheirCommands) {
    auto built = menu.build(BundleInfo{}, 26);
    EXPECT_TRUE(built->performKeyEquivalent(","));
    EXPECT_TRUE(built->performKeyEquivalent("q"));
    EXPECT_FALSE(built->performKeyEquivalent("x"));
    for (auto& item : built->items)
        if (item->perform) item->perform();
    // The first two entries come from the "," and "q" keys, and "x" adds none. The other six come
    // from the loop in menu order, where separators have nothing to perform.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"openSettings", "terminate", "openAbout", "toggleEnabled",
                                        "toggleIndicators", "grantAccess", "openSettings", "terminate"}));
}

}  // namespace
}  // namespace rivurazi
