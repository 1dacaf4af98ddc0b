#pragma once

#include <algorithm>
#include <cstdint>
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

// A synchronous, single-threaded event. A slot disconnected during an emission is not called
// later in it (its owner may be gone); a slot connected during an emission waits for the next.
// Destroying the signal disconnects every slot, also for an emission still running.
template <typename... Args>
class Signal {
  public:
    using Slot = std::function<void(Args...)>;

    Signal() : state_(std::make_shared<State>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() {
        for (auto& e : state_->entries) e->removed = true;
    }

    [[nodiscard]] Subscription connect(Slot slot) {
        auto id = ++state_->nextId;
        state_->entries.push_back(std::make_shared<Entry>(Entry{id, std::move(slot), false}));
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto s = weak.lock()) s->disconnect(id);
        });
    }

    void emit(Args... args) const {
        // The state, not `this`: a slot may destroy the signal's owner.
        auto state = state_;
        EmissionScope scope(*state);
        const auto count = state->entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            auto entry = state->entries[i];  // kept alive while it runs, even if it disconnects itself
            if (!entry->removed && entry->slot) entry->slot(args...);
        }
    }

    std::size_t slotCount() const {
        return static_cast<std::size_t>(std::count_if(state_->entries.begin(), state_->entries.end(),
                                                      [](const auto& e) { return !e->removed; }));
    }

  private:
    struct Entry {
        std::uint64_t id;
        Slot slot;
        bool removed;
    };
    struct State {
        // Entries are only marked while an emission runs, so its indices stay valid; the last
        // emission to finish sweeps them.
        std::vector<std::shared_ptr<Entry>> entries;
        std::uint64_t nextId = 0;
        int emitting = 0;

        void disconnect(std::uint64_t id) {
            for (auto& e : entries)
                if (e->id == id) e->removed = true;
            sweep();
        }
        void sweep() {
            if (emitting == 0) std::erase_if(entries, [](const auto& e) { return e->removed; });
        }
    };
    struct EmissionScope {
        explicit EmissionScope(State& s) : state(s) { ++state.emitting; }
        ~EmissionScope() {
            --state.emitting;
            state.sweep();
        }
        EmissionScope(const EmissionScope&) = delete;
        EmissionScope& operator=(const EmissionScope&) = delete;
        State& state;
    };
    std::shared_ptr<State> state_;
};

}  // namespace rivurazi
