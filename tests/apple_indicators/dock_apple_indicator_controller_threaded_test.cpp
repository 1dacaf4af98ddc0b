// The Apple indicator controller on a real worker thread, for the sanitised run: the main thread
// updates and quits while the queue writes preferences and restarts the Dock.
#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>

#include "apple_indicators/dock_apple_indicator_controller.h"
#include "platform/steady_clock.h"
#include "platform/thread_serial_queue.h"

namespace rivurazi {
namespace {

// A main loop that other threads may post to; the test thread drains it.
class ThreadSafeMainLoop : public MainLoop {
  public:
    void post(Task task) override {
        {
            // The lock ends before the notify, so a woken runUntil does not block on a mutex still
            // held here.
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
        }
        cv_.notify_all();
    }
    // The delay is ignored: the task runs as soon as the loop is drained, and the empty
    // subscription cannot cancel it.
    Subscription postDelayed(Duration, Task task) override {
        post(std::move(task));
        return {};
    }
    Subscription startRepeatingTimer(Duration, Task) override { return {}; }
    void quit() override {}

    // Runs posted work until `done` holds; false if it did not within a generous bound.
    template <typename Pred>
    bool runUntil(Pred done) {
        // One deadline covers the whole call. It is tested only while waiting on an empty queue,
        // so a running task is not cut short.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::unique_lock lock(mutex_);
        // The condition is evaluated with the loop's mutex held. It may take the driver's mutex,
        // as value() and looks() do, but must not post to this loop, which would lock the same
        // mutex twice.
        while (!done()) {
            if (tasks_.empty()) {
                // On a timeout the condition gets one last look, since it may have become true
                // without a wake.
                if (cv_.wait_until(lock, deadline) == std::cv_status::timeout) return done();
                // A wake may come from notifyAll with no task queued, so the condition is tested
                // again before anything is popped.
                continue;
            }
            auto task = std::move(tasks_.front());
            tasks_.pop_front();
            // Tasks run unlocked so that they can post more work and other threads are not held
            // up.
            lock.unlock();
            task();
            lock.lock();
        }
        return true;
    }
    void notifyAll() { cv_.notify_all(); }
    // Lent to the driver so that its wake cannot fall between runUntil's test of the condition and
    // its wait.
    std::mutex& mutex() { return mutex_; }

  private:
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<Task> tasks_;
};

// A Dock driver whose state is guarded by its own mutex, as the worker and the test thread both
// use it. Lock order matters: runUntil holds the loop's mutex while its condition takes this one,
// so no method here may take the loop's mutex while holding its own.
class LockedDriver : public DockAppleProcessIndicatorDriving {
  public:
    explicit LockedDriver(ThreadSafeMainLoop& loop) : loop_(loop) {}
    std::optional<bool> currentShowProcessIndicators() override {
        std::lock_guard lock(mutex_);
        return value_;
    }
    bool writeShowProcessIndicators(bool v) override {
        std::lock_guard lock(mutex_);
        value_ = v;
        ++writes_;
        return true;
    }
    void restartDock() override {
        {
            std::lock_guard lock(mutex_);
            // The new pid is one higher, 500 to 501; with no Dock the count starts from 500 again,
            // giving 501.
            pid_ = pid_.value_or(500) + 1;
            ++restarts_;
        }
        // Reached only after the driver's mutex is released. Taking both at once in this order
        // could deadlock with runUntil.
        std::lock_guard wake(loop_.mutex());
        loop_.notifyAll();
    }
    std::optional<std::int32_t> dockProcessIdentifier() override {
        std::optional<std::int32_t> pid;
        {
            std::lock_guard lock(mutex_);
            pid = pid_;
            // Counting each look lets a test see that the queue is polling, and the wake below
            // makes runUntil test the new count.
            ++looks_;
        }
        std::lock_guard wake(loop_.mutex());
        loop_.notifyAll();
        return pid;
    }
    int looks() {
        std::lock_guard lock(mutex_);
        return looks_;
    }
    // Reports success at once, so a restart costs these tests no real waiting time.
    bool waitForDockRelaunch(std::optional<std::int32_t>, Duration) override { return true; }

    int restarts() {
        std::lock_guard lock(mutex_);
        return restarts_;
    }
    std::optional<bool> value() { return currentShowProcessIndicators(); }
    // The Dock ended by someone else, with no new one yet.
    void dockGone() {
        std::lock_guard lock(mutex_);
        pid_.reset();
    }

  private:
    ThreadSafeMainLoop& loop_;
    std::mutex mutex_;
    std::optional<bool> value_ = true;
    std::optional<std::int32_t> pid_ = 500;
    int writes_ = 0;
    int restarts_ = 0;
    int looks_ = 0;
};

TEST(AppleIndicatorThreaded, UpdatesFromTheMainThreadAndQuitRestoreAreRaceFree) {
    ThreadSafeMainLoop loop;
    SteadyClock clock;
    auto driver = std::make_shared<LockedDriver>(loop);
    // A plain int, so the callback must run on the test thread, in tasks that runUntil drains.
    int notifications = 0;
    DockAppleIndicatorController::Config config;
    config.debounceInterval = seconds(0.001);
    auto controller = std::make_shared<DockAppleIndicatorController>(
        std::make_shared<ThreadSerialQueue>("app.rivurazi.Rivurazi.appleProcessIndicators"), driver, loop,
        clock, [&](DockRefreshTrigger) { ++notifications; }, config);

    // The last round, i = 49, asks for false; the update after the loop asks for true, so the
    // final request is to hide.
    for (int i = 0; i < 50; ++i) controller->update(i % 2 == 0, true);
    controller->update(true, true);
    ASSERT_TRUE(loop.runUntil([&] { return driver->value() == false && notifications >= 1; }));
    EXPECT_FALSE(controller->isQuitting());

    controller->update(true, true);
    controller->prepareForQuit();
    EXPECT_TRUE(controller->isQuitting());
    // Checked without draining the loop: the restore must be finished when prepareForQuit returns.
    EXPECT_EQ(driver->value(), true);
    ASSERT_TRUE(loop.runUntil([&] { return notifications >= 2; }));
}

// While the Dock is away the queue keeps looking for it on its own; a quit from the main thread
// cancels that and restores at once.
TEST(AppleIndicatorThreaded, QuitWhileTheQueueWaitsForTheDockIsRaceFree) {
    ThreadSafeMainLoop loop;
    SteadyClock clock;
    auto driver = std::make_shared<LockedDriver>(loop);
    int notifications = 0;
    DockAppleIndicatorController::Config config;
    config.debounceInterval = seconds(0.001);
    config.dockAwayPollInterval = seconds(0.001);
    auto controller = std::make_shared<DockAppleIndicatorController>(
        std::make_shared<ThreadSerialQueue>("app.rivurazi.Rivurazi.appleProcessIndicators"), driver, loop,
        clock, [&](DockRefreshTrigger) { ++notifications; }, config);
    controller->update(true, true);
    // Lets the first hide and its notification finish, so the Dock that goes away next is one
    // already restarted once.
    ASSERT_TRUE(loop.runUntil([&] { return driver->value() == false && notifications >= 1; }));

    driver->dockGone();
    // The baseline is taken after the Dock has gone, so the five further looks awaited below all
    // happen while it is away.
    const int looked = driver->looks();
    for (int i = 0; i < 20; ++i) controller->update(true, false);
    ASSERT_TRUE(loop.runUntil([&] { return driver->looks() >= looked + 5; }));
    // The updates asked for the dots to be gone, yet with no Dock running nothing is written and
    // no second restart happens.
    EXPECT_EQ(driver->value(), false);
    EXPECT_EQ(driver->restarts(), 1);
    controller->prepareForQuit();
    EXPECT_EQ(driver->value(), true);
    EXPECT_EQ(driver->restarts(), 2);
}

}  // namespace
}  // namespace rivurazi
