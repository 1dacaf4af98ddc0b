#include "settings/settings_observer.h"

#include <utility>

#include "settings/app_settings.h"

namespace rivurazi {

SettingsObserver::SettingsObserver(AppSettings& settings, MainLoop& mainLoop, std::function<void()> onChange)
    : state_(std::make_shared<State>(State{std::move(onChange), false})) {
    std::weak_ptr<State> weak = state_;
    MainLoop* loop = &mainLoop;
    subscription_ = settings.changeSignal().connect([weak, loop] {
        auto state = weak.lock();
        if (!state || state->pending) return;
        state->pending = true;
        loop->post([weak] {
            auto state = weak.lock();
            if (!state) return;
            // Cleared first: a write made by the call itself is announced for another turn.
            state->pending = false;
            if (state->onChange) state->onChange();
        });
    });
}

}  // namespace rivurazi
