/*
 * Checks the simulated Mac's virtual time: posts, delayed posts, repeating timers and serial
 * queues run as a test advances the clock, runs until idle or blocks in a sync call, so order and
 * times are exact. The timeline tests share a fixture whose callbacks append to a trace that is
 * compared afterwards. A separate test checks that the notification center's list of posts stays
 * bounded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/simulated/simulated_mac.h"

namespace rivurazi::sim {
namespace {

class TimelineTest : public ::testing::Test {
  protected:
    SimulatedMac mac;
    std::vector<std::string> trace;
    // Virtual time in seconds; the tests count on a new SimulatedMac starting at 0.
    double at() { return mac.clock().now().time_since_epoch().count(); }
};

TEST_F(TimelineTest, PostsRunOnALaterTurnInOrderAndDelayedPostsCancel) {
    mac.mainLoop().post([&] { trace.push_back("a"); });
    mac.mainLoop().post([&] {
        trace.push_back("b");
        mac.mainLoop().post([&] { trace.push_back("c"); });
    });
    // The returned handle owns the pending post, so resetting it before the time is up cancels the
    // callback.
    auto cancelled = mac.mainLoop().postDelayed(seconds(0.5), [&] { trace.push_back("never"); });
    auto kept = mac.mainLoop().postDelayed(seconds(0.5), [&] { trace.push_back("late"); });
    EXPECT_TRUE(trace.empty());
    cancelled.reset();
    // Idle covers c, which is posted while b runs, but does not move time on to the post due at
    // 0.5 s.
    mac.runUntilIdle();
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "c"}));
    mac.advance(seconds(0.5));
    EXPECT_EQ(trace.back(), "late");
    EXPECT_EQ(trace.size(), 4u);
}

TEST_F(TimelineTest, RepeatingTimerKeepsItsGridAndStopsWithItsHandle) {
    std::vector<double> ticks;
    auto timer = mac.mainLoop().startRepeatingTimer(seconds(0.25), [&] { ticks.push_back(at()); });
    // The first tick comes one full interval in, and the one due exactly at the end of the advance
    // still runs, which makes four.
    mac.advance(seconds(1.0));
    EXPECT_EQ(ticks, (std::vector<double>{0.25, 0.5, 0.75, 1.0}));
    timer.reset();
    mac.advance(seconds(1.0));
    EXPECT_EQ(ticks.size(), 4u);
    EXPECT_EQ(mac.simulatedMainLoop().activeTimerCount(), 0u);
}

TEST_F(TimelineTest, SerialQueueSyncRunsAfterQueuedWorkAndSleepLetsOtherLanesRun) {
    auto queue = mac.makeSerialQueue("q");
    queue->async([&] { trace.push_back("queued"); });
    // While the queue sleeps, work of another process (the external lane) still happens, but the
    // blocked main thread does not.
    mac.timeline().schedule(VirtualTimeline::kExternalLane, seconds(0.1),
                            [&] { trace.push_back("external"); });
    // Without release the handle would die at the end of this statement and take the post with it.
    mac.mainLoop().postDelayed(seconds(0.1), [&] { trace.push_back("main"); }).release();
    queue->sync([&] {
        EXPECT_TRUE(queue->isCurrent());
        trace.push_back("sync");
        mac.clock().sleep(seconds(0.2));
        trace.push_back("woke");
    });
    EXPECT_EQ(trace, (std::vector<std::string>{"queued", "sync", "external", "woke"}));
    EXPECT_DOUBLE_EQ(at(), 0.2);
    // The main post was due at 0.1 s and the clock stands at 0.2 s, so it runs without a further
    // advance.
    mac.runUntilIdle();
    EXPECT_EQ(trace.back(), "main");
}

TEST_F(TimelineTest, CancelledQueueWorkItemNeverRuns) {
    auto queue = mac.makeSerialQueue("q");
    auto item = queue->asyncAfter(seconds(0.3), [&] { trace.push_back("debounced"); });
    mac.advance(seconds(0.2));
    // At 0.2 s the item still has 0.1 s to wait; the next advance passes its due time and must
    // find nothing to run.
    item.reset();
    mac.advance(seconds(1));
    EXPECT_TRUE(trace.empty());
}

}  // namespace
}  // namespace rivurazi::sim

namespace rivurazi::sim {
namespace {

TEST(SimulatedNotificationCenter, KeepsOnlyRecentPostsOnALongRun) {
    SimulatedNotificationCenter center;
    for (int i = 0; i < 10000; ++i) center.post(Notification{"n" + std::to_string(i), {}, {}});
    EXPECT_LE(center.posted().size(), SimulatedNotificationCenter::kPostedKept);
    // Trimming must spare the newest post, which stays at the back.
    EXPECT_EQ(center.posted().back().name, "n9999");
}

}  // namespace
}  // namespace rivurazi::sim
