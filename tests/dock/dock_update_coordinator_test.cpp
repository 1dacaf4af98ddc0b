#include "dock/dock_update_coordinator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "app/app_services.h"
#include "dock/dock_layout_service.h"
#include "dock/dock_notifications.h"
#include "dock/dock_test_support.h"

namespace rivurazi {
namespace {

using T = DockRefreshTrigger;
constexpr double kEps = 1e-6;
constexpr double kFrame = DockUpdateCoordinator::burstInterval.count();
const std::vector<std::string> kListNotifications = {"AXMoved",         "AXResized",
                                                     "AXCreated",       "AXUIElementDestroyed",
                                                     "AXLayoutChanged", "AXSelectedChildrenChanged",
                                                     "AXValueChanged"};
constexpr const char* kRecoveryRefresh = "refresh requested trigger=recoveryTimer";

class DockUpdateCoordinatorTest : public ::testing::Test {
  protected:
    struct Dispatch {
        T trigger;
        double at;
    };

    void SetUp() override {
        if (getenv("ECHO_LOG")) mac.log().echoTo(&std::cerr);
        coordinator = services.coordinator();
        handler = coordinator->addHandler([this](T t) { dispatches.push_back({t, now()}); });
    }

    double now() { return mac.clock().now().time_since_epoch().count(); }
    void advanceTo(double t) { mac.advance(seconds(t - now())); }
    std::size_t count(T trigger) const {
        return static_cast<std::size_t>(std::count_if(
            dispatches.begin(), dispatches.end(), [&](const Dispatch& d) { return d.trigger == trigger; }));
    }
    // The time of the latest burst tick, or -1 before the first.
    double lastTick() const {
        for (auto it = dispatches.rbegin(); it != dispatches.rend(); ++it)
            if (it->trigger == T::burstTimer) return it->at;
        return -1;
    }
    // Runs the clock until a frame and a half passes without a burst tick (a minute at most);
    // the time of the burst's last tick.
    double runOutBurst() {
        for (int frames = 0; frames < 3600; ++frames) {
            const auto ticks = count(T::burstTimer);
            mac.advance(seconds(1.5 * kFrame));
            if (count(T::burstTimer) == ticks) break;
        }
        return lastTick();
    }
    // A burst lasts until a second after the request that started or last extended it: its last
    // tick comes in the frame before then.
    void expectBurstEndsAt(double end) {
        const double last = runOutBurst();
        EXPECT_LT(last, end + kEps) << "no burst tick after the end";
        EXPECT_GT(last, end - kFrame - kEps) << "ticks run up to the end";
    }
    // What the live observers watch on the running Dock's list.
    std::vector<std::string> watchedOnList() {
        return mac.accessibility().observedNotifications(mac.dock().listElement());
    }
    std::size_t logged(const std::string& line) { return mac.log().count("coordinator", line); }
    std::vector<std::string> lines() { return mac.log().lines("coordinator"); }
    std::size_t invalidations() {
        auto& posted = mac.center().posted();
        return static_cast<std::size_t>(
            std::count_if(posted.begin(), posted.end(),
                          [](const Notification& n) { return n.name == kDockAccessibilityNeedsRefresh; }));
    }
    // The first coordinator line with that format, or nothing.
    const LogRecord* record(const std::string& format) {
        for (auto& r : mac.log().records())
            if (r.category == "coordinator" && r.format == format) return &r;
        return nullptr;
    }

    sim::SimulatedMac mac;
    AppServices services{mac};
    std::shared_ptr<DockUpdateCoordinator> coordinator;
    Subscription handler;
    std::vector<Dispatch> dispatches;
};

TEST_F(DockUpdateCoordinatorTest, StartRunsOnce) {
    coordinator->start();
    coordinator->start();
    EXPECT_EQ(logged("coordinator start"), 1u);
    EXPECT_EQ(count(T::startup), 1u);
    for (auto name : {workspace::kDidLaunchApplication, workspace::kDidTerminateApplication,
                      workspace::kActiveSpaceDidChange, workspace::kDidChangeScreenParameters})
        EXPECT_EQ(mac.workspace().center().observerCount(name), 1u) << name;
    EXPECT_EQ(mac.accessibility().liveObserverCount(), 1u);
    EXPECT_EQ(watchedOnList(), kListNotifications);
    auto expectedStart = std::vector<std::string>{
        "coordinator start", "AX observer attached pid=" + std::to_string(*mac.dock().pid()),
        "refresh requested trigger=startup"};
    EXPECT_EQ(lines(), expectedStart);
    mac.advance(seconds(5));
    EXPECT_EQ(mac.simulatedMainLoop().activeTimerCount(), 1u) << "only the keep-alive timer is left";
}

// The request that starts a burst dispatches at once; later ones extend the burst and are served
// by its next tick, within a frame.
TEST_F(DockUpdateCoordinatorTest, TheFirstRequestDispatchesAtOnceAndLaterOnesShareTheBurstsTicks) {
    // Request times, and where the burst must have ended.
    const std::vector<std::vector<double>> schedules = {{0}, {0, 0.3, 0.6}, {0, 0.5}, {0, 0.99, 1.5}};
    for (auto& schedule : schedules) {
        dispatches.clear();
        double base = now() + 10;
        for (double offset : schedule) {
            advanceTo(base + offset);
            coordinator->requestRefresh(T::settingsChange);
        }
        const double end = base + schedule.back() + 1;
        expectBurstEndsAt(end);
        EXPECT_EQ(count(T::settingsChange), 1u);
        EXPECT_NEAR(dispatches.front().at, base, kEps);
        for (double offset : schedule) {
            const double at = base + offset;
            EXPECT_TRUE(std::any_of(
                dispatches.begin(), dispatches.end(),
                [&](const Dispatch& d) { return d.at >= at - kEps && d.at <= at + kFrame + kEps; }))
                << "a dispatch within a frame of the request at " << offset;
        }
        const double expectedTicks = (end - base) * 60;
        EXPECT_NEAR(static_cast<double>(count(T::burstTimer)), expectedTicks, 1.5);
        EXPECT_EQ(mac.simulatedMainLoop().activeTimerCount(), 0u) << "one burst timer, gone at the end";
    }
}

// A handler hears dispatches while its handle lives; one added by a handler hears from the next
// dispatch on, and one whose handle another handler drops is not called in that dispatch.
TEST_F(DockUpdateCoordinatorTest, HandlersLiveAsLongAsTheirHandles) {
    std::vector<std::string> heard;
    Subscription late, dropped;
    auto adder = coordinator->addHandler([&](T) {
        heard.push_back("adder");
        if (!late.active()) late = coordinator->addHandler([&](T) { heard.push_back("late"); });
        dropped.reset();
    });
    dropped = coordinator->addHandler([&](T) { heard.push_back("dropped"); });

    coordinator->requestRefresh(T::manual);
    EXPECT_EQ(heard, std::vector<std::string>{"adder"});

    heard.clear();
    mac.advance(seconds(1.5 * kFrame));  // the burst's next tick
    EXPECT_EQ(heard, (std::vector<std::string>{"adder", "late"}));

    heard.clear();
    adder.reset();
    late.reset();
    mac.advance(seconds(2));
    coordinator->requestRefresh(T::manual);
    mac.advance(seconds(2));  // the burst ticks too
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(dispatches.empty()) << "the fixture's handler still hears";
}

// Requests made while a burst runs are each logged and each extend the burst, but dispatch no
// more than the burst's ticks do: once a frame, however fast they come.
TEST_F(DockUpdateCoordinatorTest, RequestsDuringABurstShareItsTicks) {
    mac.advance(seconds(1.5));
    for (auto t : {T::axObserver, T::settingsChange, T::axObserver})
        mac.simulatedMainLoop().post([this, t] { coordinator->requestRefresh(t); });
    mac.runUntilIdle();
    ASSERT_EQ(dispatches.size(), 1u);
    EXPECT_EQ(dispatches[0].trigger, T::axObserver);
    EXPECT_EQ(lines(), (std::vector<std::string>{"refresh requested trigger=axObserver",
                                                 "refresh requested trigger=settingsChange",
                                                 "refresh requested trigger=axObserver"}));

    // A slider dragged at 120 value changes a second for half a second.
    dispatches.clear();
    const double start = now();
    for (int i = 1; i <= 60; ++i) {
        advanceTo(start + i / 120.0);
        coordinator->requestRefresh(T::settingsChange);
    }
    EXPECT_EQ(count(T::settingsChange), 0u) << "each shares the tick of its frame";
    EXPECT_NEAR(static_cast<double>(count(T::burstTimer)), 30, 1);
    for (std::size_t i = 1; i < dispatches.size(); ++i)
        EXPECT_GT(dispatches[i].at - dispatches[i - 1].at, kFrame - kEps);
    EXPECT_EQ(logged("refresh requested trigger=settingsChange"), 61u) << "every request is still logged";
    expectBurstEndsAt(start + 60 / 120.0 + 1);
}

TEST_F(DockUpdateCoordinatorTest, KeepAliveRequestsAreNotLoggedButStillBurst) {
    coordinator->requestRefresh(T::keepAlive);
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(count(T::keepAlive), 1u);
    expectBurstEndsAt(now() + 1);
}

// Four notifications delivered during the start's burst: each request is logged and extends the
// burst, whose ticks serve them.
TEST_F(DockUpdateCoordinatorTest, WorkspaceNotificationsAboutOtherAppsRequestWorkspaceRefreshes) {
    coordinator->start();
    mac.advance(seconds(0.5));
    dispatches.clear();
    mac.workspace().launch("com.apple.Safari");
    mac.workspace().postPlain(workspace::kActiveSpaceDidChange);
    mac.workspace().postPlain(workspace::kDidChangeScreenParameters);
    mac.workspace().terminate("com.apple.finder");
    mac.runUntilIdle();
    EXPECT_EQ(logged("refresh requested trigger=workspace"), 4u);
    EXPECT_EQ(count(T::workspace), 0u);
    // The keep-alive ticks of the running coordinator may extend it further.
    const double extended = now() + 1;
    EXPECT_GT(runOutBurst(), extended - kFrame - kEps) << "each request extends the burst";
    EXPECT_EQ(logged("recovery poll begin"), 0u);
}

TEST_F(DockUpdateCoordinatorTest, AccessibilityNotificationDuringABurstIsServedByItsNextTickAndExtendsIt) {
    coordinator->start();
    mac.advance(seconds(0.5));
    dispatches.clear();
    // A quiet launch makes the Dock flip the tile's running flag and post one notification on its list.
    mac.workspace().launch("com.apple.Safari", false);
    mac.runUntilIdle();
    EXPECT_EQ(count(T::axObserver), 0u);
    const double end = now() + 1;
    EXPECT_EQ(logged("refresh requested trigger=axObserver"), 1u);
    mac.advance(seconds(1.5 * kFrame));
    EXPECT_EQ(count(T::burstTimer), 1u);
    EXPECT_GT(runOutBurst(), end - kFrame - kEps) << "the request extends the burst";
}

TEST_F(DockUpdateCoordinatorTest, DockRestartIsRecoveredOnceTheNewListHasAnAppTile) {
    coordinator->start();
    advanceTo(5.37);
    const auto oldPid = *mac.dock().pid();
    mac.dock().setListFillDelay(seconds(0.6));
    mac.dock().restart();  // back at 6.37, list filled at 6.97
    mac.runUntilIdle();
    EXPECT_EQ(logged("NSWorkspace dock terminated pid=" + std::to_string(oldPid)), 1u);
    EXPECT_EQ(logged("recovery poll begin"), 1u);
    EXPECT_GE(logged("AX observer skip — dock not running trigger=recoveryTimer"), 1u);

    advanceTo(6.96);
    const auto newPid = *mac.dock().pid();
    EXPECT_EQ(logged("NSWorkspace dock launched pid=" + std::to_string(newPid)), 1u);
    EXPECT_EQ(logged("dock process change trigger=workspace"), 1u);
    EXPECT_GE(logged("recovery poll extended"), 2u) << "keep-alive tick and launch notification";
    EXPECT_EQ(logged("recovery poll success — dock list has items"), 0u);

    // Only a poll still running logs the success, at its tick at 7.12.
    advanceTo(7.22);
    EXPECT_EQ(logged("recovery poll success — dock list has items"), 1u);
    EXPECT_EQ(mac.accessibility().liveObserverCount(), 1u);
    EXPECT_EQ(watchedOnList(), kListNotifications) << "the observer is on the new Dock's list";
    EXPECT_EQ(lines().back(), kRecoveryRefresh) << "a final refresh after success";
    const auto polls = logged(kRecoveryRefresh);
    advanceTo(9);
    EXPECT_EQ(logged(kRecoveryRefresh), polls) << "the poll stopped";
    EXPECT_EQ(logged("recovery poll timeout"), 0u);
}

TEST_F(DockUpdateCoordinatorTest, DockThatNeverReturnsTimesOutTenSecondsAfterTheLastExtension) {
    coordinator->start();
    advanceTo(3.9);
    mac.dock().stop(true);
    mac.runUntilIdle();  // recovery begins at 3.9; the keep-alive tick at 4 extends it to 14
    const auto ticksBefore = logged(kRecoveryRefresh);
    advanceTo(4.01);
    EXPECT_EQ(logged("recovery poll extended"), 1u);
    ASSERT_TRUE(record("dock PID %d -> %{public}d"));
    advanceTo(13.99);
    EXPECT_EQ(logged("recovery poll timeout"), 0u);
    advanceTo(14.3);
    EXPECT_EQ(logged("recovery poll timeout"), 1u);
    const auto ticks = logged(kRecoveryRefresh) - (ticksBefore - 1);
    EXPECT_EQ(ticks, 42u) << "3.9 + 0.25 k up to the first tick at or after 14";
    EXPECT_EQ(logged("AX observer skip — dock not running trigger=recoveryTimer"), ticks);
    advanceTo(20);
    EXPECT_EQ(logged("recovery poll timeout"), 1u);
    EXPECT_EQ(logged(kRecoveryRefresh) - (ticksBefore - 1), ticks) << "the poll stopped at the timeout";
}

TEST_F(DockUpdateCoordinatorTest, CheckDockPidReportsChangesAndDisappearancesOnce) {
    auto s = sim::Scenario::standard();
    s.dock.pid = 500;
    s.dock.restartNotifiesWorkspace = false;
    mac.load(s);
    coordinator->start();
    advanceTo(1.5);  // first keep-alive tick stored 500 silently
    EXPECT_FALSE(record("dock PID %d -> %{public}d"));

    mac.dock().setNextPid(612);
    mac.dock().setRelaunchDelay(seconds(0.1));
    mac.dock().restart();  // silently: no workspace notification
    advanceTo(2.5);
    auto r = record("dock PID %d -> %{public}d");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->rendered, "dock PID <private> -> 612");
    EXPECT_EQ(r->args, (std::vector<LogArg>{std::int64_t(500), std::int64_t(612)}));
    EXPECT_EQ(logged("dock process change trigger=dockPIDChange"), 1u);

    advanceTo(4.5);  // recovered through the keep-alive tick alone
    EXPECT_EQ(logged("recovery poll success — dock list has items"), 1u);
    EXPECT_EQ(watchedOnList(), kListNotifications) << "observed on the list of 612";

    mac.log().clear();
    auto before = invalidations();
    mac.dock().stop(false);
    advanceTo(5.5);
    r = record("dock PID %d -> %{public}d");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->args, (std::vector<LogArg>{std::int64_t(612), std::int64_t(0)})) << "612 was stored";
    EXPECT_EQ(r->rendered, "dock PID <private> -> 0");
    EXPECT_GT(invalidations(), before);
    EXPECT_EQ(logged("recovery poll begin"), 1u);

    // Nothing stored while no Dock runs, so the returning one is stored silently.
    mac.log().clear();
    mac.dock().setNextPid(700);
    mac.dock().start(false);
    advanceTo(6.5);
    EXPECT_FALSE(record("dock PID %d -> %{public}d")) << "the returning id is stored silently";

    mac.dock().setNextPid(800);
    mac.dock().restart();
    advanceTo(7.5);
    r = record("dock PID %d -> %{public}d");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->args, (std::vector<LogArg>{std::int64_t(700), std::int64_t(800)})) << "700 was stored";
}

TEST_F(DockUpdateCoordinatorTest, UntrustedStartSkipsTheObserverButKeepsRefreshing) {
    mac.accessibility().setTrusted(false);
    coordinator->start();
    EXPECT_EQ(logged("AX observer skip — not trusted trigger=startup"), 1u);
    EXPECT_EQ(mac.accessibility().liveObserverCount(), 0u);
    EXPECT_EQ(count(T::startup), 1u);
    mac.advance(seconds(3.5));
    // An unreadable Dock keeps the keep-alive check answering true, and each answer extends the
    // burst, so it never lapses.
    EXPECT_GT(lastTick(), now() - kFrame - kEps) << "still ticking";
    EXPECT_GT(static_cast<double>(count(T::burstTimer)), 3.4 * 60);
}

TEST_F(DockUpdateCoordinatorTest, ObserverFailuresLeaveItDetached) {
    mac.accessibility().setObserverCreationFails(true);
    coordinator->start();
    EXPECT_EQ(logged("AX observer create failed pid=" + std::to_string(*mac.dock().pid())), 1u);
    EXPECT_EQ(mac.accessibility().liveObserverCount(), 0u);

    mac.accessibility().setObserverCreationFails(false);
    mac.dock().overrideAttribute(mac.dock().listElement(), "AXRole", AttributeRead::of("AXGroup"));
    coordinator->dockProcessChanged(T::workspace);
    EXPECT_EQ(logged("AX observer skip — dock list nil pid=" + std::to_string(*mac.dock().pid())), 1u);
    EXPECT_EQ(mac.accessibility().liveObserverCount(), 0u) << "the new observer is discarded";
}

TEST_F(DockUpdateCoordinatorTest, CallbacksDoNothingOnceTheCoordinatorIsGone) {
    sim::SimulatedMac other;
    {
        AppServices shortLived(other);
        shortLived.coordinator()->start();
        other.advance(seconds(0.5));
    }
    other.workspace().launch("com.apple.Safari");
    other.dock().restart();
    other.advance(seconds(15));
    EXPECT_EQ(other.simulatedMainLoop().activeTimerCount(), 0u);
}

}  // namespace
}  // namespace rivurazi
