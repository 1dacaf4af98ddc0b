#pragma once

#include <memory>
#include <string>
#include <thread>

#include "platform/main_loop.h"

namespace rivurazi {

// A serial queue backed by one worker thread. Items run one at a time, ordered by when they
// become due and then by submission. Destroying the queue runs the items already due, drops
// delayed items that are not, and joins the worker.
class ThreadSerialQueue : public SerialQueue {
  public:
    explicit ThreadSerialQueue(std::string label = {});
    ~ThreadSerialQueue() override;
    ThreadSerialQueue(const ThreadSerialQueue&) = delete;
    ThreadSerialQueue& operator=(const ThreadSerialQueue&) = delete;

    void async(Task task) override;
    [[nodiscard]] Subscription asyncAfter(Duration delay, Task task) override;
    // Called from the queue's own thread this runs `task` at once: waiting would deadlock.
    void sync(Task task) override;
    bool isCurrent() const override;

    const std::string& label() const { return label_; }

  private:
    struct State;
    std::string label_;
    std::shared_ptr<State> state_;
    std::thread worker_;
};

}  // namespace rivurazi
