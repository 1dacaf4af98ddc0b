#pragma once

#include <atomic>
#include <memory>

#include "platform/main_loop.h"

class QObject;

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
    Clock& clock_;
    std::unique_ptr<QObject> context_;  // owns the timers; queued work dies with it
    std::atomic<bool> quitRequested_{false};
};

}  // namespace rivurazi::desktop
