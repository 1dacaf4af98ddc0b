#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace rivurazi {

// RAII handle for anything that must be undone when its owner goes: a subscription, an observer
// registration, a timer. Destroying or resetting it cancels what it stands for.
class Subscription {
  public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& o) noexcept : cancel_(std::exchange(o.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            reset();
            cancel_ = std::exchange(o.cancel_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset() {
        if (auto c = std::exchange(cancel_, nullptr)) c();
    }
    bool active() const { return static_cast<bool>(cancel_); }
    // Lets what it stands for live on with no handle (a fire-and-forget delayed post).
    void release() { cancel_ = nullptr; }

  private:
    std::function<void()> cancel_;
};

// A synchronous, single-threaded event. Slots connected or disconnected during emission take
// effect for the next emission.
template <typename... Args>
class Signal {
  public:
    using Slot = std::function<void(Args...)>;

    Signal() : state_(std::make_shared<State>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Subscription connect(Slot slot) {
        auto id = ++state_->nextId;
        state_->slots.push_back({id, std::make_shared<Slot>(std::move(slot))});
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto s = weak.lock()) std::erase_if(s->slots, [id](const Entry& e) { return e.id == id; });
        });
    }

    void emit(Args... args) const {
        auto snapshot = state_->slots;
        for (auto& e : snapshot) (*e.slot)(args...);
    }

    std::size_t slotCount() const { return state_->slots.size(); }

  private:
    struct Entry {
        std::uint64_t id;
        std::shared_ptr<Slot> slot;
    };
    struct State {
        std::vector<Entry> slots;
        std::uint64_t nextId = 0;
    };
    std::shared_ptr<State> state_;
};

}  // namespace rivurazi
