#pragma once

#include <functional>
#include <optional>

#include "backends/desktop/dock/dock_host.h"
#include "platform/clock.h"
#include "platform/main_loop.h"
#include "platform/signal.h"

namespace rivurazi::desktop {

// Takes a capture when it is due, unless the Dock is restarting just then: a picture without the
// Dock shows nothing of what the program draws. It then waits until the Dock is back and has had
// a moment to be read again (the program's overlays follow it), but never longer than `patience`.
class SettledCapture {
  public:
    static constexpr Duration kSettle = seconds(1.0);
    static constexpr Duration kPatience = seconds(10.0);
    static constexpr Duration kRecheck = seconds(0.1);

    SettledCapture(DockHost& dock, MainLoop& mainLoop, Clock& clock, Duration due,
                   std::function<void()> take);
    SettledCapture(const SettledCapture&) = delete;
    SettledCapture& operator=(const SettledCapture&) = delete;

    [[nodiscard]] bool taken() const { return taken_; }

  private:
    void dockChanged();
    void check();
    // Also notes a new Dock process.
    bool settled();

    DockHost& dock_;
    MainLoop& mainLoop_;
    Clock& clock_;
    std::function<void()> take_;
    std::optional<ProcessId> pid_;
    TimePoint lastStart_;
    TimePoint due_;
    bool taken_ = false;
    Subscription changed_;
    Subscription timer_;
};

}  // namespace rivurazi::desktop
