#pragma once

#include <mutex>
#include <type_traits>

namespace rivurazi::desktop {

// The one lock around the simulated Dock's side of the machine (its process, accessibility tree,
// workspace, preferences and screens), taken by every call that reaches it from the program's
// threads or from the Dock's own.
class DockGate {
  public:
    virtual ~DockGate() = default;

    // Runs `f` under the lock.
    template <typename F>
    auto withLock(F&& f) const {
        std::lock_guard lock(gateMutex());
        return f();
    }

    // Runs `f` under the lock with the Dock's clock brought up to now, then lets the Dock see what
    // changed: it may have work to do (a relaunch, a tile to add) and a new picture to show.
    template <typename F>
    auto withChange(F&& f) {
        std::unique_lock lock(gateMutex());
        catchUpLocked();
        if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
            f();
            lock.unlock();
            afterChange();
        } else {
            auto result = f();
            lock.unlock();
            afterChange();
            return result;
        }
    }

  protected:
    virtual std::mutex& gateMutex() const = 0;
    virtual void catchUpLocked() = 0;
    // Called without the lock.
    virtual void afterChange() = 0;
};

}  // namespace rivurazi::desktop
