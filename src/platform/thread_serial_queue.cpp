#include "platform/thread_serial_queue.h"

#include <condition_variable>
#include <cstdint>
#include <future>
#include <map>
#include <mutex>

namespace rivurazi {

namespace {

using SteadyTime = std::chrono::steady_clock::time_point;

struct Key {
    SteadyTime due;
    std::uint64_t seq;
    friend auto operator<=>(const Key&, const Key&) = default;
};

}  // namespace

struct ThreadSerialQueue::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::map<Key, Task> items;
    std::uint64_t nextSeq = 0;
    bool stopping = false;

    Key enqueue(SteadyTime due, Task task) {
        std::lock_guard lock(mutex);
        Key key{due, nextSeq++};
        items.emplace(key, std::move(task));
        wake.notify_one();
        return key;
    }

    void cancel(const Key& key) {
        std::lock_guard lock(mutex);
        // The worker may be waiting for exactly this item: let it look again.
        if (items.erase(key)) wake.notify_one();
    }

    // Waits for the next due item; empty once stopping and nothing due is left.
    Task next() {
        std::unique_lock lock(mutex);
        for (;;) {
            auto now = std::chrono::steady_clock::now();
            if (!items.empty() && items.begin()->first.due <= now) {
                auto task = std::move(items.begin()->second);
                items.erase(items.begin());
                return task;
            }
            if (stopping) return nullptr;
            if (items.empty()) {
                wake.wait(lock);
            } else {
                // A copy: the wait reads its deadline again on waking, and another thread may
                // have cancelled the item (freeing its key) meanwhile.
                const SteadyTime due = items.begin()->first.due;
                wake.wait_until(lock, due);
            }
        }
    }
};

namespace {

// Which queue's item the current thread is running, if any.
thread_local const void* tlsCurrentQueue = nullptr;

}  // namespace

ThreadSerialQueue::ThreadSerialQueue(std::string label)
    : label_(std::move(label)), state_(std::make_shared<State>()) {
    worker_ = std::thread([state = state_] {
        tlsCurrentQueue = state.get();
        while (auto task = state->next()) task();
    });
}

ThreadSerialQueue::~ThreadSerialQueue() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
        state_->wake.notify_one();
    }
    // The last owner may be one of the queue's own items; the worker keeps the state alive.
    if (isCurrent()) {
        worker_.detach();
    } else {
        worker_.join();
    }
}

void ThreadSerialQueue::async(Task task) {
    state_->enqueue(std::chrono::steady_clock::now(), std::move(task));
}

Subscription ThreadSerialQueue::asyncAfter(Duration delay, Task task) {
    auto due = std::chrono::steady_clock::now() + realWait(delay);
    auto key = state_->enqueue(due, std::move(task));
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, key] {
        if (auto state = weak.lock()) state->cancel(key);
    });
}

void ThreadSerialQueue::sync(Task task) {
    if (isCurrent()) {
        task();
        return;
    }
    std::promise<void> done;
    auto finished = done.get_future();
    async([&task, &done] {
        task();
        done.set_value();
    });
    finished.wait();
}

bool ThreadSerialQueue::isCurrent() const {
    return tlsCurrentQueue == state_.get();
}

}  // namespace rivurazi
