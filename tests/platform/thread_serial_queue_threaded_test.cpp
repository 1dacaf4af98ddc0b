#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

#include "platform/steady_clock.h"
#include "platform/thread_serial_queue.h"

namespace rivurazi {
namespace {

constexpr auto kPatience = std::chrono::seconds(10);

// Records events from any thread; tests wait for a count with a bounded wait.
class EventLog {
  public:
    void add(std::string event) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
        changed_.notify_all();
    }
    bool waitForCount(std::size_t n) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kPatience, [&] { return events_.size() >= n; });
    }
    std::vector<std::string> events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }

  private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> events_;
};

TEST(ThreadSerialQueueTest, RunsItemsInSubmissionOrderOnItsOwnThread) {
    ThreadSerialQueue queue("order");
    std::vector<int> seen;  // touched only on the queue; sync publishes it
    bool allOnQueue = true;
    for (int i = 0; i < 500; ++i) {
        queue.async([&, i] {
            allOnQueue = allOnQueue && queue.isCurrent();
            seen.push_back(i);
        });
    }
    queue.sync([] {});
    EXPECT_FALSE(queue.isCurrent());
    EXPECT_TRUE(allOnQueue);
    ASSERT_EQ(seen.size(), 500u);
    for (int i = 0; i < 500; ++i) ASSERT_EQ(seen[i], i);
}

TEST(ThreadSerialQueueTest, SyncRunsAfterEverythingQueuedAndWaitsForIt) {
    ThreadSerialQueue queue;
    std::vector<std::string> order;
    std::promise<void> gate;
    // The first item holds the queue until everything else is queued.
    queue.async([&, opened = gate.get_future().share()] {
        opened.wait();
        order.push_back("first");
    });
    queue.async([&] { order.push_back("second"); });
    std::thread releaser([&] { gate.set_value(); });
    queue.sync([&] { order.push_back("sync"); });
    releaser.join();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "sync"}));
}

TEST(ThreadSerialQueueTest, SyncFromTheQueueItselfRunsInline) {
    ThreadSerialQueue queue;
    EventLog log;
    queue.async([&] {
        queue.sync([&] { log.add("inner"); });
        log.add("outer");
    });
    ASSERT_TRUE(log.waitForCount(2));
    EXPECT_EQ(log.events(), (std::vector<std::string>{"inner", "outer"}));
}

TEST(ThreadSerialQueueTest, DelayedItemDoesNotHoldUpLaterImmediateItems) {
    ThreadSerialQueue queue;
    EventLog log;
    auto delayed = queue.asyncAfter(seconds(0.3), [&] { log.add("delayed"); });
    queue.async([&] { log.add("immediate"); });
    ASSERT_TRUE(log.waitForCount(2));
    EXPECT_EQ(log.events(), (std::vector<std::string>{"immediate", "delayed"}));
}

TEST(ThreadSerialQueueTest, ResetHandleCancelsADelayedItem) {
    ThreadSerialQueue queue;
    EventLog log;
    auto cancelled = queue.asyncAfter(seconds(0.05), [&] { log.add("cancelled"); });
    {
        auto dropped = queue.asyncAfter(seconds(0.05), [&] { log.add("dropped"); });
    }
    cancelled.reset();
    auto kept = queue.asyncAfter(seconds(0.05), [&] { log.add("kept"); });
    auto sentinel = queue.asyncAfter(seconds(0.15), [&] { log.add("sentinel"); });
    ASSERT_TRUE(log.waitForCount(2));
    queue.sync([] {});
    EXPECT_EQ(log.events(), (std::vector<std::string>{"kept", "sentinel"}));
}

TEST(ThreadSerialQueueTest, CancellingTheItemTheWorkerWaitsForFromAnotherThreadIsSafe) {
    // At quit the main thread drops the pending debounce item while the worker waits for its due
    // time; the worker must not touch the dropped entry when it wakes.
    ThreadSerialQueue queue;
    std::atomic<int> ran{0};
    for (int i = 0; i < 300; ++i) {
        auto pending = queue.asyncAfter(seconds(60), [&] { ++ran; });
        queue.sync([] {});  // the worker goes back to waiting for `pending`
        pending.reset();
        queue.sync([] {});  // and is woken while it waits
    }
    EXPECT_EQ(ran.load(), 0);
}

TEST(ThreadSerialQueueTest, EndlessDelaysAreWaitedWithoutOverflow) {
    // Delays come from files (a scenario's Dock delays); a clock's ticks must not overflow.
    ThreadSerialQueue queue;
    EventLog log;
    auto huge = queue.asyncAfter(seconds(1e300), [&] { log.add("huge"); });
    auto endless =
        queue.asyncAfter(seconds(std::numeric_limits<double>::infinity()), [&] { log.add("endless"); });
    auto nan = queue.asyncAfter(seconds(std::numeric_limits<double>::quiet_NaN()), [&] { log.add("nan"); });
    queue.async([&] { log.add("now"); });
    ASSERT_TRUE(log.waitForCount(2));
    queue.sync([] {});
    EXPECT_EQ(log.events(), (std::vector<std::string>{"nan", "now"})) << "no wait is no wait";
}

TEST(ThreadSerialQueueTest, HandleOutlivingTheQueueIsHarmless) {
    Subscription handle;
    {
        ThreadSerialQueue queue;
        handle = queue.asyncAfter(seconds(60), [] { FAIL() << "dropped with the queue"; });
    }
    handle.reset();
}

TEST(ThreadSerialQueueTest, DestructionRunsDueItemsAndDropsPendingDelayedOnes) {
    std::atomic<int> ran{0};
    std::atomic<bool> lateRan{false};
    {
        ThreadSerialQueue queue;
        for (int i = 0; i < 100; ++i) queue.async([&] { ++ran; });
        queue.asyncAfter(seconds(60), [&] { lateRan = true; }).release();
    }
    EXPECT_EQ(ran.load(), 100);
    EXPECT_FALSE(lateRan.load());
}

TEST(ThreadSerialQueueTest, LastOwnerReleasedInsideAnItemDoesNotDeadlock) {
    auto queue = std::make_shared<ThreadSerialQueue>();
    std::weak_ptr<ThreadSerialQueue> weak = queue;
    queue->async([owner = queue] {});
    queue.reset();
    // Nothing can signal from after the destructor, so poll (bounded) for the last reference.
    auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!weak.expired() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    EXPECT_TRUE(weak.expired());
}

TEST(SteadyClockTest, IsMonotonicAndSleepLetsTimePass) {
    SteadyClock clock;
    auto before = clock.now();
    clock.sleep(seconds(0.01));
    clock.sleep(seconds(-1));  // a negative sleep returns at once
    EXPECT_GE((clock.now() - before).count(), 0.01);
}

}  // namespace
}  // namespace rivurazi
