#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/main_loop.h"

class QObject;
class QSocketNotifier;

namespace rivurazi::desktop {

// The main loop on Qt's event loop of the main thread. `post` may be called from any thread;
// timers and delayed posts are made and cancelled on the main thread.
class QtMainLoop : public MainLoop {
  public:
    explicit QtMainLoop(Clock& clock);
    ~QtMainLoop() override;
    QtMainLoop(const QtMainLoop&) = delete;
    QtMainLoop& operator=(const QtMainLoop&) = delete;

    void post(Task task) override;
    [[nodiscard]] Subscription postDelayed(Duration delay, Task task) override;
    [[nodiscard]] Subscription startRepeatingTimer(Duration interval, Task tick) override;
    // Asks the application's event loop to return; it does once the loop runs.
    void quit() override;

    bool quitRequested() const { return quitRequested_; }

  private:
    // Posted tasks wait here behind our own lock, and a byte on a pipe wakes the main thread:
    // nothing crosses threads inside Qt, where race checkers cannot see the hand-over.
    struct Inbox {
        std::mutex mutex;
        std::deque<Task> tasks;
        int wakeRead = -1;
        int wakeWrite = -1;
        ~Inbox();
        bool wake() const;
        std::optional<Task> take(bool& more);
    };
    void wake();
    void runOne();

    Clock& clock_;
    Inbox inbox_;
    std::unique_ptr<QObject> context_;  // owns the timers and the wake notifier
    QSocketNotifier* wakeNotifier_ = nullptr;
    std::atomic<bool> quitRequested_{false};
};

}  // namespace rivurazi::desktop
