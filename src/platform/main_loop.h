#pragma once

#include <functional>

#include "platform/clock.h"
#include "platform/signal.h"

namespace rivurazi {

// The main thread's run loop. Work posted here runs on a later turn, in order.
class MainLoop {
  public:
    using Task = std::function<void()>;
    virtual ~MainLoop() = default;

    // Runs `task` on a later turn of the loop (never inside this call).
    virtual void post(Task task) = 0;
    // Runs `task` once after `delay`; destroying the handle (or `reset()`) cancels it.
    [[nodiscard]] virtual Subscription postDelayed(Duration delay, Task task) = 0;
    // A repeating timer: first fire one interval from now. The handle owns it.
    [[nodiscard]] virtual Subscription startRepeatingTimer(Duration interval, Task tick) = 0;
    // Ends the loop; the program then runs its terminate path.
    virtual void quit() = 0;
};

// A serial work queue: items run one at a time, in order, off the main thread.
class SerialQueue {
  public:
    using Task = std::function<void()>;
    virtual ~SerialQueue() = default;

    virtual void async(Task task) = 0;
    // Runs after `delay` unless the handle was reset (a cancelled work item).
    [[nodiscard]] virtual Subscription asyncAfter(Duration delay, Task task) = 0;
    // Runs `task` on the queue after everything already queued, and waits for it.
    virtual void sync(Task task) = 0;
    // True on the queue's own thread (while one of its items runs).
    virtual bool isCurrent() const = 0;
};

}  // namespace rivurazi
