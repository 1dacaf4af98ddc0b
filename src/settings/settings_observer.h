#pragma once

#include <functional>
#include <memory>

#include "platform/main_loop.h"
#include "platform/signal.h"

namespace rivurazi {

class AppSettings;

// What a view uses to follow the settings. The store announces a change before it stores the
// value, often several times in one turn (a slider drag); this folds every announcement of a turn
// into one call on a later turn, when the values are stored. Destroying it cancels what is
// pending.
class SettingsObserver {
  public:
    SettingsObserver(AppSettings& settings, MainLoop& mainLoop, std::function<void()> onChange);
    SettingsObserver(const std::shared_ptr<AppSettings>& settings, MainLoop& mainLoop,
                     std::function<void()> onChange)
        : SettingsObserver(*settings, mainLoop, std::move(onChange)) {}
    SettingsObserver(const SettingsObserver&) = delete;
    SettingsObserver& operator=(const SettingsObserver&) = delete;
    ~SettingsObserver() = default;

  private:
    struct State {
        std::function<void()> onChange;
        bool pending = false;
    };
    // Posted work holds the state weakly, so it does nothing once this is gone.
    std::shared_ptr<State> state_;
    Subscription subscription_;
};

}  // namespace rivurazi
