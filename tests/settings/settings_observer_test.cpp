#include "settings/settings_observer.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "settings/app_settings.h"
#include "settings_fixture.h"

namespace rivurazi::testing {
namespace {

class SettingsObserverTest : public SettingsFixture {
  protected:
    void SetUp() override { makeStore(); }
    // What the views care about: how often they were told, and what they then read.
    std::vector<double> sizesSeen;
    std::optional<SettingsObserver> observer;
    void observe() {
        observer.emplace(*store, mac.mainLoop(), [this] { sizesSeen.push_back(store->indicatorSize()); });
    }
};

// A slider drag writes several times in one turn, and every write is announced twice (before
// storing, then as the defaults' change): the view hears once, later, and reads the last value.
TEST_F(SettingsObserverTest, FoldsOneTurnOfWritesIntoOneLaterCallAfterStoring) {
    observe();
    store->setIndicatorSize(5);
    store->setIndicatorSize(6);
    store->setIndicatorSize(7);
    EXPECT_TRUE(sizesSeen.empty());

    mac.runUntilIdle();
    EXPECT_EQ(sizesSeen, std::vector<double>{7});

    // Quiet turns bring nothing; the next turn's writes bring one more call.
    mac.advance(std::chrono::seconds(1));
    EXPECT_EQ(sizesSeen.size(), 1u);
    store->setIndicatorSize(8);
    mac.runUntilIdle();
    EXPECT_EQ(sizesSeen, (std::vector<double>{7, 8}));
}

// Changes from outside and the in-memory draft are announcements like any other.
TEST_F(SettingsObserverTest, OutsideChangesAndTheDraftAreFoldedToo) {
    observe();
    mac.defaults().writeFromOtherProcess(keys::kIndicatorSize, 9.0);
    mac.runUntilIdle();
    EXPECT_EQ(sizesSeen, std::vector<double>{9});

    store->setEditingDraft(styles::builtIn()[0]);
    store->setEditingDraft(std::nullopt);
    mac.runUntilIdle();
    EXPECT_EQ(sizesSeen.size(), 2u);
}

// A call that writes a setting itself is told about that write on a later turn, not inside.
TEST_F(SettingsObserverTest, WriteFromTheCallIsAnnouncedOnALaterTurn) {
    int calls = 0;
    observer.emplace(*store, mac.mainLoop(), [&] {
        if (++calls == 1) store->setIndicatorGlow(true);
    });
    store->setEnabled(false);
    mac.runUntilIdle();
    EXPECT_EQ(calls, 2);
}

// A view that goes away takes its pending call with it, whether it goes before the turn or
// while the store announces.
TEST_F(SettingsObserverTest, DestroyedObserverCallsNothing) {
    observe();
    store->setIndicatorSize(5);
    observer.reset();
    mac.runUntilIdle();
    store->setIndicatorSize(6);
    mac.runUntilIdle();
    EXPECT_TRUE(sizesSeen.empty());

    // Destroyed by another slot of the same announcement, before its own slot runs.
    auto closer = store->changeSignal().connect([this] { observer.reset(); });
    observe();
    store->setIndicatorSize(7);
    mac.runUntilIdle();
    EXPECT_TRUE(sizesSeen.empty());
    EXPECT_FALSE(observer.has_value());
}

// The call may destroy its own observer (a sheet closing itself).
TEST_F(SettingsObserverTest, CallMayDestroyItsObserver) {
    int calls = 0;
    observer.emplace(*store, mac.mainLoop(), [&] {
        ++calls;
        observer.reset();
    });
    store->setEnabled(false);
    mac.runUntilIdle();
    store->setEnabled(true);
    mac.runUntilIdle();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace rivurazi::testing
