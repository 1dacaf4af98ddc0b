/*
 * Runs a main loop against the real Qt event loop, and checks a timer schedule by pure arithmetic.
 * The loop tests queue work, then let the event loop turn with waitFor until a condition holds;
 * where something must not happen, a later sentinel task marks the moment by which it would have
 * shown. The schedule tests need no event loop: they feed made-up tick times to advance and
 * compare the next due slot.
 */
#include "backends/desktop/qt_main_loop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <thread>

#include "backends/desktop/desktop_test_support.h"
#include "backends/desktop/repeating_timer_schedule.h"
#include "platform/steady_clock.h"

namespace rivurazi::desktop {
namespace {

using testing::waitFor;

class QtMainLoopTest : public ::testing::Test {
  protected:
    SteadyClock clock_;
    // Built from clock_, so it must stay declared after it: members are initialized in declaration
    // order.
    QtMainLoop loop_{clock_};
};

TEST_F(QtMainLoopTest, PostsRunLaterAndInOrderFromAnyThread) {
    std::vector<int> order;
    loop_.post([&] { order.push_back(1); });
    loop_.post([&] {
        order.push_back(2);
        loop_.post([&] { order.push_back(4); });  // a post from a task waits for a later turn
    });
    loop_.post([&] { order.push_back(3); });
    // Posting only queues a task; none runs until waitFor lets the event loop turn.
    EXPECT_TRUE(order.empty());
    ASSERT_TRUE(waitFor([&] { return order.size() == 4; }));
    // 4 comes last because 3 was already queued when the second task posted it.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));

    bool fromWorker = false;
    // The join ends the worker before the wait begins, so the task runs without the thread that
    // posted it.
    std::thread([&] { loop_.post([&] { fromWorker = QThread::currentThread() == qApp->thread(); }); }).join();
    ASSERT_TRUE(waitFor([&] { return fromWorker; }));
}

TEST_F(QtMainLoopTest, ATaskSpinningANestedLoopLetsTheOthersRunOnceEach) {
    std::vector<int> order;
    loop_.post([&] {
        order.push_back(1);
        // The condition wants exactly three entries. If 4 also ran before the next check, the size
        // would jump from 2 to 4 and the nested wait would fail.
        EXPECT_TRUE(waitFor([&] { return order.size() == 3; }));  // like a modal dialog inside a task
    });
    loop_.post([&] { order.push_back(2); });
    loop_.post([&] { order.push_back(3); });
    loop_.post([&] { order.push_back(4); });
    ASSERT_TRUE(waitFor([&] { return order.size() == 4; }));
    // A task left in the queue twice would run again before this later post and show up as an
    // extra entry in order.
    bool sentinel = false;
    loop_.post([&] { sentinel = true; });
    ASSERT_TRUE(waitFor([&] { return sentinel; }));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(QtMainLoopTest, ResettingOrDroppingTheHandleCancelsADelayedPost) {
    std::vector<std::string> ran;
    auto cancelled = loop_.postDelayed(seconds(0.01), [&] { ran.push_back("cancelled"); });
    {
        auto dropped = loop_.postDelayed(seconds(0.01), [&] { ran.push_back("dropped"); });
    }
    cancelled.reset();
    // release gives up the handle without cancelling, so the task still runs although the
    // temporary is destroyed at the end of the statement.
    loop_.postDelayed(seconds(0.01), [&] { ran.push_back("released"); }).release();
    // Due 40 ms after the others, so a cancelled task that was still alive would have recorded
    // itself first.
    auto sentinel = loop_.postDelayed(seconds(0.05), [&] { ran.push_back("sentinel"); });
    ASSERT_TRUE(waitFor([&] { return !ran.empty() && ran.back() == "sentinel"; }));
    EXPECT_EQ(ran, (std::vector<std::string>{"released", "sentinel"}));
}

TEST_F(QtMainLoopTest, DelayedPostMayCancelItselfWhileRunning) {
    int runs = 0;
    Subscription handle;
    handle = loop_.postDelayed(seconds(0), [&] {
        ++runs;
        // The handle is dropped while its own callback is still on the stack, so the loop must
        // cope with losing the subscription in mid-call.
        handle.reset();
    });
    ASSERT_TRUE(waitFor([&] { return runs == 1; }));
    EXPECT_FALSE(handle.active());
}

TEST_F(QtMainLoopTest, RepeatingTimerTicksUntilItsHandleGoes) {
    int ticks = 0;
    auto timer = loop_.startRepeatingTimer(seconds(1.0 / 60), [&] { ++ticks; });
    ASSERT_TRUE(waitFor([&] { return ticks >= 5; }));
    timer.reset();
    int atReset = ticks;
    bool sentinel = false;
    auto later = loop_.postDelayed(seconds(0.1), [&] { sentinel = true; });  // six intervals
    ASSERT_TRUE(waitFor([&] { return sentinel; }));
    EXPECT_EQ(ticks, atReset);
}

TEST_F(QtMainLoopTest, RepeatingTimerStoppedFromItsOwnTickDoesNotFireAgain) {
    int ticks = 0;
    Subscription timer;
    timer = loop_.startRepeatingTimer(seconds(0.005), [&] {
        // Three ticks take about 15 ms; the 200 ms wait below leaves time for dozens more if the
        // reset did not stop the timer.
        if (++ticks == 3) timer.reset();
    });
    bool sentinel = false;
    auto later = loop_.postDelayed(seconds(0.2), [&] { sentinel = true; });
    ASSERT_TRUE(waitFor([&] { return sentinel; }));
    EXPECT_EQ(ticks, 3);
}

TEST_F(QtMainLoopTest, QuitEndsTheApplicationsEventLoop) {
    loop_.post([&] { loop_.quit(); });
    bool stuck = false;
    QTimer::singleShot(testing::kPatienceMs, [&] {
        stuck = true;
        QCoreApplication::exit(1);
    });
    // An exit code of 0 shows that quit ended the loop, since the fallback timer ends it with 1.
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(stuck);
    EXPECT_TRUE(loop_.quitRequested());
}

TEST(RepeatingTimerScheduleTest, StaysOnTheGridSoIntervalsDoNotDrift) {
    const Duration interval = seconds(1.0 / 60);
    RepeatingTimerSchedule schedule(TimePoint(seconds(100)), interval);
    // Ticks delivered a little late or early (timer rounding) still advance one slot at a time.
    const double jitter[] = {0.0004, -0.0004, 0.0009, 0.0, 0.0003};
    for (int k = 1; k <= 600; ++k) {
        auto due = schedule.next();
        EXPECT_NEAR((due - TimePoint(seconds(100))).count(), k * interval.count(), 1e-9);
        // The early ticks matter most: at k = 1 the tick comes 0.4 ms before its slot, and the
        // schedule must still move on to slot 2 instead of offering slot 1 again.
        schedule.advance(due + seconds(jitter[k % 5]));
    }
}

TEST(RepeatingTimerScheduleTest, LateTickSkipsMissedSlotsAndNeverFiresEarly) {
    const TimePoint start(seconds(0));
    struct Case {
        double interval;
        double tickAt;  // when the first tick actually ran
        double expectNext;
    };
    const Case cases[] = {
        {0.25, 0.25, 0.5},   // on time
        {0.25, 0.9, 1.0},    // missed 0.5 and 0.75
        {0.25, 1.0, 1.25},   // late by exactly three slots
        {1.0, 1.0004, 2.0},  // slightly late
    };
    for (const auto& c : cases) {
        RepeatingTimerSchedule schedule(start, seconds(c.interval));
        // With an interval of 0.25, a tick at exactly 1.0 uses up the slot at 1.0, so the next one
        // is 1.25.
        schedule.advance(start + seconds(c.tickAt));
        EXPECT_NEAR((schedule.next() - start).count(), c.expectNext, 1e-9) << c.interval << " " << c.tickAt;
        EXPECT_GE(schedule.delayMs(start + seconds(c.tickAt)), 0);
    }
    RepeatingTimerSchedule schedule(start, seconds(1.0 / 60));
    EXPECT_EQ(schedule.delayMs(start), 17);  // rounded up, so never early
    // The first slot, at 1/60 s, is long past by then; the delay stops at 0 and does not go
    // negative.
    EXPECT_EQ(schedule.delayMs(start + seconds(1)), 0);
}

}  // namespace
}  // namespace rivurazi::desktop
