#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/signal.h"

namespace rivurazi {

// Handlers registered under a name, for the notification centres. Safe to use from any thread;
// handlers are called by the poster without the lock held, so they may observe, post or cancel.
template <typename Handler>
class NamedObservers {
  public:
    [[nodiscard]] Subscription add(const std::string& name, Handler handler) {
        std::lock_guard lock(state_->mutex);
        auto id = state_->nextId++;
        state_->entries.emplace(id, Entry{name, std::make_shared<Handler>(std::move(handler))});
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto s = weak.lock()) {
                std::lock_guard lock(s->mutex);
                s->entries.erase(id);
            }
        });
    }

    // The handlers of `name` as they are now.
    std::vector<std::shared_ptr<Handler>> handlersFor(const std::string& name) const {
        std::vector<std::shared_ptr<Handler>> out;
        std::lock_guard lock(state_->mutex);
        for (auto& [id, e] : state_->entries)
            if (e.name == name) out.push_back(e.handler);
        return out;
    }

    template <typename... Args>
    void call(const std::string& name, const Args&... args) const {
        for (auto& h : handlersFor(name)) (*h)(args...);
    }

    std::size_t count(const std::string& name) const { return handlersFor(name).size(); }

  private:
    struct Entry {
        std::string name;
        std::shared_ptr<Handler> handler;
    };
    struct State {
        std::mutex mutex;
        std::map<std::uint64_t, Entry> entries;
        std::uint64_t nextId = 0;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace rivurazi
