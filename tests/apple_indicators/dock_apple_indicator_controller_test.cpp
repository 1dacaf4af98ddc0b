#include "apple_indicators/dock_apple_indicator_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/simulated/simulated_mac.h"

namespace rivurazi {
namespace {

// A Dock whose preference and process the test controls. A restart takes 0.5 s on the
// external lane and reads the preference afresh.
class FakeDockDriver : public DockAppleProcessIndicatorDriving {
  public:
    explicit FakeDockDriver(sim::SimulatedMac& mac) : mac_(mac) {}

    std::optional<bool> currentShowProcessIndicators() override { return readShowProcessIndicators(stored); }
    bool writeShowProcessIndicators(bool value) override {
        ++writes;
        if (synchronizeFails) return false;
        stored = Value(value);
        return true;
    }
    void restartDock() override {
        ++restarts;
        std::int32_t newPid = lastPid + 100;
        lastPid = newPid;
        pid.reset();
        mac_.timeline().schedule(sim::VirtualTimeline::kExternalLane, seconds(0.5),
                                 [this, newPid] { pid = newPid; });
    }
    // A "killall Dock" of someone else's: the Dock is away for `away`, then a new one runs.
    void restartedFromOutside(Duration away) {
        std::int32_t newPid = lastPid + 100;
        lastPid = newPid;
        pid.reset();
        mac_.timeline().schedule(sim::VirtualTimeline::kExternalLane, away, [this, newPid] { pid = newPid; });
    }
    std::optional<std::int32_t> dockProcessIdentifier() override { return pid; }
    bool waitForDockRelaunch(std::optional<std::int32_t> previous, Duration timeout) override {
        auto deadline = mac_.clock().now() + timeout;
        while (mac_.clock().now() < deadline) {
            if (pid && *pid > 0 && pid != previous) return true;
            mac_.clock().sleep(seconds(0.05));
        }
        return false;
    }

    std::optional<Value> stored = Value(true);
    std::optional<std::int32_t> pid = 500;
    std::int32_t lastPid = 500;
    bool synchronizeFails = false;
    int writes = 0;
    int restarts = 0;

  private:
    sim::SimulatedMac& mac_;
};

class AppleIndicatorTest : public ::testing::Test {
  protected:
    AppleIndicatorTest()
        : driver(std::make_shared<FakeDockDriver>(mac)),
          controller(std::make_shared<DockAppleIndicatorController>(
              mac.makeSerialQueue("app.rivurazi.Rivurazi.appleProcessIndicators"), driver, mac.mainLoop(),
              mac.clock(), [this](DockRefreshTrigger t) { notified.push_back(t); })) {
        controller->start([this](std::function<void()> launched) {
            dockLaunched = std::move(launched);
            return Subscription([] {});
        });
    }

    sim::SimulatedMac mac;
    std::shared_ptr<FakeDockDriver> driver;
    std::shared_ptr<DockAppleIndicatorController> controller;
    std::function<void()> dockLaunched;
    std::vector<DockRefreshTrigger> notified;
};

TEST_F(AppleIndicatorTest, HidesAfterDebounceRestartsDockAndNotifiesCoordinator) {
    controller->update(true, true);
    mac.advance(seconds(0.29));
    EXPECT_EQ(driver->writes, 0);
    mac.advance(seconds(0.02));
    EXPECT_EQ(driver->stored, Value(false));
    EXPECT_EQ(driver->restarts, 1);
    mac.advance(seconds(1));
    EXPECT_EQ(driver->pid, 600);
    EXPECT_EQ(notified, std::vector<DockRefreshTrigger>{DockRefreshTrigger::workspace});
}

TEST_F(AppleIndicatorTest, BurstOfUpdatesLeadsToOneStepWithTheLastValues) {
    for (int i = 0; i < 4; ++i) {
        controller->update(true, true);
        mac.advance(seconds(0.05));
    }
    controller->update(false, true);
    mac.advance(seconds(2));
    // Only the last values count: indicators stay on, written once as the first apply after launch.
    EXPECT_EQ(driver->writes, 1);
    EXPECT_EQ(driver->stored, Value(true));
    EXPECT_EQ(driver->restarts, 1);

    controller->update(false, true);  // same as written: nothing to do
    mac.advance(seconds(2));
    EXPECT_EQ(driver->writes, 1);
    EXPECT_EQ(driver->restarts, 1);
}

TEST_F(AppleIndicatorTest, FailedSynchronisationThreeTimesMeansNoRestartAndNoNotification) {
    driver->synchronizeFails = true;
    controller->update(true, true);
    mac.advance(seconds(2));
    EXPECT_EQ(driver->writes, 3);
    EXPECT_EQ(driver->restarts, 0);
    EXPECT_TRUE(notified.empty());
    EXPECT_EQ(driver->stored, Value(true));
}

TEST_F(AppleIndicatorTest, QuitWhileHiddenRestoresBeforeReturning) {
    controller->update(true, true);
    mac.advance(seconds(2));
    ASSERT_EQ(driver->stored, Value(false));
    controller->update(true, true);  // pending when quit comes: cancelled
    controller->prepareForQuit();
    EXPECT_TRUE(controller->isQuitting());
    EXPECT_EQ(driver->stored, Value(true));
    EXPECT_EQ(driver->restarts, 2);
    EXPECT_EQ(driver->pid, 700);
    mac.advance(seconds(2));
    EXPECT_EQ(driver->restarts, 2);
}

TEST_F(AppleIndicatorTest, QuitBeforeAnythingWasWrittenWritesTrueAndRestartsOnce) {
    controller->prepareForQuit();
    EXPECT_EQ(driver->writes, 1);
    EXPECT_EQ(driver->restarts, 1);
}

TEST_F(AppleIndicatorTest, DockLaunchAlwaysAppliesTheFirstTimeThenOnlyOnADifference) {
    dockLaunched();
    mac.advance(seconds(2));
    EXPECT_EQ(driver->writes, 1);
    EXPECT_EQ(driver->restarts, 1);
    dockLaunched();  // the Dock we restarted: nothing differs
    mac.advance(seconds(2));
    EXPECT_EQ(driver->restarts, 1);
    driver->stored = Value(false);  // the user changed it behind our back and relaunched
    dockLaunched();
    mac.advance(seconds(2));
    EXPECT_EQ(driver->writes, 1);  // lastWritten still matches the desired value: no write
}

TEST_F(AppleIndicatorTest, DotsGoneDuringOurOwnRestartDoNotRestartTheDockAgain) {
    controller->update(true, true);
    mac.advance(seconds(1));
    ASSERT_EQ(driver->restarts, 1);
    // The new Dock cannot be read yet, so the dots are hidden for a moment, then come back.
    controller->update(true, false);
    mac.advance(seconds(1));
    controller->update(true, true);
    mac.advance(seconds(5));
    EXPECT_EQ(driver->restarts, 1);
    EXPECT_EQ(driver->stored, Value(false));

    // Dots that stay away are a real change: the Dock's indicators return once it has settled.
    controller->update(true, false);
    mac.advance(seconds(0.5));
    EXPECT_EQ(driver->stored, Value(true));
    EXPECT_EQ(driver->restarts, 2);
    // And switching the setting off right after a restart is never held back.
    controller->update(true, true);
    mac.advance(seconds(1));
    ASSERT_EQ(driver->restarts, 3);
    controller->update(false, true);
    mac.advance(seconds(0.5));
    EXPECT_EQ(driver->stored, Value(true));
}

TEST_F(AppleIndicatorTest, DotsGoneWithADockRestartedFromOutsideChangeNothing) {
    controller->update(true, true);
    mac.advance(seconds(5));
    ASSERT_EQ(driver->restarts, 1);
    ASSERT_EQ(driver->writes, 1);

    struct Case {
        const char* name;
        Duration away;
    };
    // Away longer than the debounce, and back before the debounced step has even run.
    for (const Case& c : {Case{"away 4 s", seconds(4)}, Case{"back within the debounce", seconds(0.1)}}) {
        SCOPED_TRACE(c.name);
        driver->restartedFromOutside(c.away);
        controller->update(true, false);
        mac.advance(c.away + seconds(1));  // back, its list not read yet
        EXPECT_EQ(driver->restarts, 1);
        controller->update(true, true);
        mac.advance(seconds(5));
        EXPECT_EQ(driver->restarts, 1);
        EXPECT_EQ(driver->writes, 1);
        EXPECT_EQ(driver->stored, Value(false));
    }

    // Back without dots for longer than the settle interval is a real change.
    driver->restartedFromOutside(seconds(1));
    controller->update(true, false);
    mac.advance(seconds(3.5));
    EXPECT_EQ(driver->restarts, 1);
    mac.advance(seconds(1));
    EXPECT_EQ(driver->stored, Value(true));
    EXPECT_EQ(driver->restarts, 2);
}

TEST_F(AppleIndicatorTest, QuitWhileTheDockIsAwayRestoresAtOnce) {
    controller->update(true, true);
    mac.advance(seconds(5));
    driver->restartedFromOutside(seconds(60));
    controller->update(true, false);
    mac.advance(seconds(2));
    ASSERT_EQ(driver->stored, Value(false));
    controller->prepareForQuit();
    EXPECT_EQ(driver->stored, Value(true));
    EXPECT_EQ(driver->writes, 2);
}

TEST(ShowProcessIndicatorsText, ReadsBooleansNumbersAndTheKnownWords) {
    const std::vector<std::pair<std::optional<Value>, std::optional<bool>>> cases = {
        {std::nullopt, std::nullopt},
        {Value(true), true},
        {Value(false), false},
        {Value(0), false},
        {Value(2.5), true},
        {Value("YES"), true},
        {Value("True"), true},
        {Value("1"), true},
        {Value("no"), false},
        {Value("FALSE"), false},
        {Value("0"), false},
        {Value("off"), std::nullopt},
        {Value(" yes"), std::nullopt},
        {Value(bytesOf("1")), std::nullopt},
    };
    for (const auto& [stored, expected] : cases) EXPECT_EQ(readShowProcessIndicators(stored), expected);
}

}  // namespace
}  // namespace rivurazi
