/*
 * Tests, on a simulated Mac, how the keep-alive check decides that the Dock overlays need a
 * refresh. A check first compares a text key of the settings and answers true on a difference
 * without touching the Dock; otherwise it reads the Dock and compares a fingerprint of process,
 * plate, orientation, running apps and settings key. Both values are kept from one check to the
 * next, so the order and number of checks matter. Tests of later changes therefore first run true,
 * true, false to reach a settled state. Reads of the Dock are counted on the simulated
 * accessibility layer to show when they are skipped, repeated or shared inside a refresh.
 */
#include "dock/dock_layout_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/app_services.h"
#include "dock/dock_notifications.h"
#include "dock/dock_test_support.h"
#include "settings/app_settings.h"

namespace rivurazi {
namespace {

// Fields in order: enabled, indicators enabled, distance to icon, size, shape, colour, glow,
// selected style, and the draft's identifier or "-" when no draft is open.
constexpr const char* kDefaultKey = "1|1|3.00|4.00|circle|#FFFFFF|0|00000000-0000-0000-0000-00000000D002|-";

TEST(DockLayoutServicePlateKey, DoublesAndRoundsHalvesAwayFromZero) {
    struct Case {
        Rect rect;
        const char* key;
    };
    // Each coordinate is doubled, then rounded, so half points stay distinct: 10.25 becomes 20.5
    // and gives 21, -0.75 becomes -1.5 and gives -2. A small negative such as -0.2 must print as
    // "0", not "-0", or equal plates could get different keys.
    const std::vector<Case> cases = {
        {Rect(101, 49, 798, 66), "202,98,1596,132"},
        {Rect(10.25, -0.75, 0.2, 0.3), "21,-2,0,1"},
        {Rect(-0.2, 0.24, -0.25, 1e6), "0,0,-1,2000000"},
    };
    for (auto& c : cases) EXPECT_EQ(DockLayoutService::makePlateKey(c.rect), c.key) << c.rect;
    // Values no Dock reports still give distinct, well-formed texts.
    auto odd = DockLayoutService::makePlateKey(Rect(NAN, INFINITY, -INFINITY, 1e300));
    // The three non-finite values with their commas fill exactly 13 characters, so the fourth
    // value starts at index 13. Its "20" shows 2e300 written out in digits, not in exponent form.
    EXPECT_EQ(odd.substr(0, 13), "nan,inf,-inf,");
    EXPECT_EQ(odd.substr(13, 2), "20");
}

class DockLayoutServiceTest : public ::testing::Test {
  protected:
    // Declared first because members are built in order and the services take this object; it also
    // outlives them on destruction.
    sim::SimulatedMac mac;
    AppServices services{mac};
    std::shared_ptr<AppSettings> settings = services.settings();
    std::shared_ptr<DockLayoutService> service = services.layoutService();

    std::string key() { return DockLayoutService::makeSettingsKey(*settings); }
    int dockReads() { return mac.accessibility().calls(sim::SimulatedAccessibility::kCopyAttribute); }
    // Counts from the start of the test and is not cleared by resetCounts, so later expectations
    // are running totals.
    std::size_t logged(const char* line) { return mac.log().count("coordinator", line); }
    // Checks answers in order; each entry is one keep-alive check.
    void expectChecks(std::initializer_list<bool> answers) {
        int n = 0;
        for (bool expected : answers) EXPECT_EQ(service->keepAliveCheck(), expected) << "check " << ++n;
    }
};

TEST_F(DockLayoutServiceTest, SettingsKeyFollowsTheOverlaySettingsOnly) {
    EXPECT_EQ(key(), kDefaultKey);
    auto& d = mac.defaults();
    struct Case {
        const char* key;
        Value stored;
        const char* expected;
    };
    // The key holds the effective value, not the stored one: size 20 is limited to 14, distance -1
    // to 0, and 2.345 is written with two decimals as 2.35. Shape names are case sensitive, so
    // "Pill" falls back to circle, while a colour keeps the case it was stored in. The last two
    // settings leave the key at its default.
    const std::vector<Case> cases = {
        {keys::kIndicatorSize, 5, "1|1|3.00|5.00|circle|#FFFFFF|0|00000000-0000-0000-0000-00000000D002|-"},
        {keys::kIndicatorSize, 20, "1|1|3.00|14.00|circle|#FFFFFF|0|00000000-0000-0000-0000-00000000D002|-"},
        {keys::kIndicatorDistanceToIcon, -1,
         "1|1|0.00|4.00|circle|#FFFFFF|0|00000000-0000-0000-0000-00000000D002|-"},
        {keys::kIndicatorDistanceToIcon, 2.345,
         "1|1|2.35|4.00|circle|#FFFFFF|0|00000000-0000-0000-0000-00000000D002|-"},
        {keys::kIndicatorColorHex, "#ff0000",
         "1|1|3.00|4.00|circle|#ff0000|0|00000000-0000-0000-0000-00000000D002|-"},
        {keys::kIndicatorShape, "pill",
         "1|1|3.00|4.00|pill|#FFFFFF|0|00000000-0000-0000-0000-00000000D002|-"},
        {keys::kIndicatorShape, "Pill", kDefaultKey},
        {keys::kIndicatorGlow, true, "1|1|3.00|4.00|circle|#FFFFFF|1|00000000-0000-0000-0000-00000000D002|-"},
        {keys::kEnabled, false, "0|1|3.00|4.00|circle|#FFFFFF|0|00000000-0000-0000-0000-00000000D002|-"},
        {keys::kIndicatorsEnabled, false,
         "1|0|3.00|4.00|circle|#FFFFFF|0|00000000-0000-0000-0000-00000000D002|-"},
        {keys::kSelectedStyleID, styles::kDarkId,
         "1|1|3.00|4.00|circle|#FFFFFF|0|00000000-0000-0000-0000-00000000D001|-"},
        {keys::kHideAppleIndicators, true, kDefaultKey},
        {keys::kIndicatorPerAppColors, Value(bytesOf(R"({"com.apple.Safari":"#FF0000"})")), kDefaultKey},
    };
    for (auto& c : cases) {
        d.set(c.key, c.stored);
        EXPECT_EQ(key(), c.expected) << c.key << " = " << c.stored.typeName();
        // Puts the default back, so each case differs from the default key by its own setting
        // alone.
        d.remove(c.key);
    }
}

TEST_F(DockLayoutServiceTest, SettingsKeyCarriesTheDraftWhileTheEditorIsOpen) {
    DockStyle draft = styles::defaultBuiltIn();
    // An identifier unlike the selected style's shows that the draft fills only the last field and
    // the selected style keeps its own.
    draft.id = *Uuid::parse("12345678-9ABC-DEF0-1234-56789ABCDEF0");
    settings->setEditingDraft(draft);
    EXPECT_EQ(key(),
              "1|1|3.00|4.00|circle|#FFFFFF|0|00000000-0000-0000-0000-00000000D002|12345678-9ABC-DEF0-1234-"
              "56789ABCDEF0");
    settings->setEditingDraft(std::nullopt);
    EXPECT_EQ(key(), kDefaultKey);
}

TEST_F(DockLayoutServiceTest, FingerprintSortsRunningIdentifiersAndKeepsDuplicates) {
    DockLayout layout{Rect(101, 49, 798, 66), DockOrientation::left, {}};
    auto item = [](const char* id, bool running) {
        // An empty string stands for a tile without a bundle identifier. Such a tile is left out
        // of the list even when it is running.
        return DockItemGeometry{Rect(0, 0, 60, 66), Rect(5, 5, 40, 40), running,
                                *id ? std::optional<std::string>(id) : std::nullopt};
    };
    layout.items = {item("com.b", true), item("com.a", true), item("com.c", false), item("", true),
                    item("com.b", true)};
    auto fp = service->makeFingerprint(layout, *settings);
    EXPECT_EQ(fp.dockPID, *mac.dock().pid());
    EXPECT_EQ(fp.plateKey, "202,98,1596,132");
    EXPECT_EQ(fp.orientation, DockOrientation::left);
    // Sorting makes the list independent of tile order, and keeping both "com.b" entries lets a
    // second running tile with the same identifier count as a change.
    EXPECT_EQ(fp.runningBundleIDs, (std::vector<std::string>{"com.a", "com.b", "com.b"}));
    EXPECT_EQ(fp.settingsKey, kDefaultKey);

    // Item frames and icon squares are not part of it.
    auto moved = layout;
    moved.items[0].frame.x += 30;
    moved.items[0].iconFrame.y += 3;
    EXPECT_EQ(service->makeFingerprint(moved, *settings), fp);

    mac.dock().stop(false);
    // The process comes from the live Dock, not from the layout passed in, so the same layout
    // gives 0 once the Dock has stopped.
    EXPECT_EQ(service->makeFingerprint(layout, *settings).dockPID, 0);
}

TEST_F(DockLayoutServiceTest, FreshStartAnswersTrueTwiceThenFalse) {
    // The first true comes from having no settings key yet, the second from having no fingerprint
    // yet. Only the first is logged as a settings change.
    expectChecks({true, true, false, false});
    EXPECT_EQ(logged("keep-alive settings changed"), 1u);
    EXPECT_EQ(mac.defaults().synchronizeCount(), 4) << "every check synchronises the defaults first";
}

TEST_F(DockLayoutServiceTest, SettingsChangeAnswersWithoutReadingTheDock) {
    expectChecks({true, true, false});
    settings->setIndicatorSize(5);
    mac.accessibility().resetCounts();
    EXPECT_TRUE(service->keepAliveCheck());
    EXPECT_EQ(dockReads(), 0);
    EXPECT_EQ(logged("keep-alive settings changed"), 2u);
    // The fingerprint carries the settings key too, so the first check that reads the Dock after
    // the change still finds a difference. One settings change thus gives two true answers.
    expectChecks({true, false});
    EXPECT_EQ(logged("keep-alive settings changed"), 2u) << "the new key was noted";
}

TEST_F(DockLayoutServiceTest, BothOverlaysOffAnswersFalseAndKeepsTheKey) {
    expectChecks({true, true, false});
    settings->setEnabled(false);
    settings->setIndicatorsEnabled(false);
    mac.accessibility().resetCounts();
    expectChecks({false, false});
    EXPECT_EQ(dockReads(), 0);

    // Both on again as before: the kept key is no settings change, but the Dock's fingerprint
    // went, so the Dock is read and answers once.
    settings->setEnabled(true);
    settings->setIndicatorsEnabled(true);
    expectChecks({true, false});
    EXPECT_EQ(logged("keep-alive settings changed"), 1u);
    EXPECT_GT(dockReads(), 0);

    // With one overlay still on, this is an ordinary settings change: the key now starts "0|1" and
    // the usual two true answers follow.
    settings->setEnabled(false);
    expectChecks({true, true, false});
}

TEST_F(DockLayoutServiceTest, UnreadableDockAnswersTrueEveryTime) {
    expectChecks({true, true, false});
    // Taken before the stop, because a stopped Dock has no process to dereference.
    const auto pid = *mac.dock().pid();
    mac.dock().stop(false);
    expectChecks({true, true, true});

    // The same Dock back under the same process: what it had before is not remembered.
    mac.dock().setNextPid(pid);
    mac.dock().start(false);
    mac.advance(seconds(1));
    expectChecks({true, false});
}

TEST_F(DockLayoutServiceTest, NewDockPidAnswersTrueOnce) {
    expectChecks({true, true, false});
    mac.dock().setNextPid(612);
    mac.dock().restart();
    mac.advance(seconds(2));
    expectChecks({true, false});
    // The Dock noted is the new one: back under the same process, it is no change.
    mac.dock().setNextPid(612);
    mac.dock().restart();
    mac.advance(seconds(2));
    expectChecks({false});
}

TEST_F(DockLayoutServiceTest, LaunchChangesTheFingerprintOnceButAMovedTileDoesNot) {
    expectChecks({true, true, false});
    mac.workspace().launch("com.apple.Safari");
    mac.runUntilIdle();
    expectChecks({true, false});
    // Reordering tiles leaves the sorted list of running identifiers as it was, so the fingerprint
    // still matches.
    mac.dock().moveTile(0, 2);
    expectChecks({false});
    mac.workspace().terminate("com.apple.Safari");
    mac.runUntilIdle();
    expectChecks({true, false});
}

TEST_F(DockLayoutServiceTest, InvalidationClearsTheReaderAndFingerprintButNotTheKey) {
    expectChecks({true, true, false});
    auto elementsMade = [&] {
        return mac.accessibility().calls(sim::SimulatedAccessibility::kApplicationElement);
    };
    const int made = elementsMade();
    mac.notificationCenter().post(Notification{kDockAccessibilityNeedsRefresh, {}, {}});
    // The element is gone as soon as the post returns, with no event loop run in between, so a
    // check right after the notification cannot use the old one.
    EXPECT_FALSE(service->geometry().dockApp());
    // Nothing changed, yet the Dock is found afresh and answers once; the settings are no news.
    expectChecks({true, false});
    // Two checks make just one new element: the first finds the Dock again and the second reuses
    // it.
    EXPECT_EQ(elementsMade(), made + 1);
    EXPECT_EQ(logged("keep-alive settings changed"), 1u);
}

// Reads inside one refresh share one read of the Dock; nothing of it outlives the refresh, and a
// Dock that must be found afresh is read again at once.
TEST_F(DockLayoutServiceTest, ReadsOfOneRefreshShareOneReadThatNoneOutlives) {
    auto& ax = mac.accessibility();
    auto listReads = [&] { return ax.readsOf(mac.dock().listElement()); };
    // Measured instead of fixed, so the multiples below hold however many attributes one read
    // takes. The comma operator finishes the read before the count is taken.
    const int perRead = (service->readLayout(), listReads());
    // With zero reads, every multiple below would match without proving anything.
    ASSERT_GT(perRead, 0);

    ax.resetCounts();
    service->readLayout();
    service->readLayout();
    EXPECT_EQ(listReads(), 2 * perRead) << "outside a refresh every read is a read";

    ax.resetCounts();
    {
        // The refresh lasts as long as this object, so it is held in a named variable and ended by
        // the closing brace.
        auto refresh = service->beginRefresh();
        auto first = service->readLayout();
        auto second = service->readLayout();
        ASSERT_TRUE(first);
        EXPECT_EQ(first->items, second->items);
        EXPECT_EQ(listReads(), perRead);
    }
    mac.workspace().launch("com.apple.Safari");
    mac.runUntilIdle();
    {
        auto refresh = service->beginRefresh();
        auto layout = service->readLayout();
        // The counter was not reset between the blocks: one read from the first refresh plus one
        // here makes two, and the cleared cache below adds the third.
        EXPECT_EQ(listReads(), 2 * perRead) << "the next refresh reads again";
        auto running =
            std::count_if(layout->items.begin(), layout->items.end(), [](auto& i) { return i.isRunning; });
        EXPECT_EQ(running, 2) << "and sees what changed since";
        service->geometry().clearCache();
        service->readLayout();
        EXPECT_EQ(listReads(), 3 * perRead) << "a Dock to be found afresh is read afresh";
    }
}

// The keep-alive check reads what the fingerprint needs, not the icons; in the refresh it asks
// for, an unreadable Dock is not read a second time.
TEST_F(DockLayoutServiceTest, KeepAliveReadsNoIconsAndSharesItsReadWithItsRefresh) {
    auto& ax = mac.accessibility();
    // Settles the state first, so the counts below belong to a check that finds nothing changed.
    expectChecks({true, true, false});
    ax.resetCounts();
    EXPECT_FALSE(service->keepAliveCheck());
    for (std::size_t i = 0; i < mac.dock().tileCount(); ++i)
        EXPECT_EQ(ax.readsOf(mac.dock().imageElement(i)), 0) << i;
    EXPECT_EQ(ax.attributeReads(ax::kChildren), 2) << "the Dock's and the list's children only";

    // A failing position leaves the list reachable but its frame unknown, which is enough to make
    // the whole layout unreadable.
    mac.dock().overrideAttribute(mac.dock().listElement(), ax::kPosition,
                                 AttributeRead::failed(AccessibilityError::cannotComplete));
    ax.setTracing(true);
    {
        auto refresh = service->beginRefresh();
        EXPECT_TRUE(service->keepAliveCheck());
        // A failed read is shared like a successful one, so this call adds nothing to the trace.
        EXPECT_FALSE(service->readLayout());
    }
    // The read that builds on what was kept fails at the list, the full read its doubt falls back
    // to gives up there too, and the refresh's own read shares them.
    const std::vector<std::string> read = {
        "AXChildren @application Dock",
        "AXRole+AXPosition+AXSize+AXChildren @list",
        "AXChildren @application Dock",
        "AXRole+AXPosition+AXSize+AXChildren @list",
    };
    EXPECT_EQ(ax.trace(), read);
}

// What a refresh read and the overlays applied is not news to the next check; what changed
// after it is.
TEST_F(DockLayoutServiceTest, AChangeARefreshAppliedIsNoChangeAtTheNextCheck) {
    expectChecks({true, true, false});
    mac.workspace().launch("com.apple.Safari");
    mac.runUntilIdle();
    // Reading the layout also updates what the next check compares with. After the termination
    // below no such read happens, so that check answers true.
    ASSERT_TRUE(service->readLayout());
    expectChecks({false});

    mac.workspace().terminate("com.apple.Safari");
    mac.runUntilIdle();
    expectChecks({true, false});
}

}  // namespace
}  // namespace rivurazi
