#pragma once

#include <memory>
#include <optional>

#include "backends/desktop/dock/dock_drawing.h"
#include "backends/desktop/dock/dock_host.h"
#include "backends/desktop/drawing/qt_layer_window.h"
#include "backends/desktop/drawing/qt_window_server.h"
#include "platform/signal.h"

namespace rivurazi::desktop {

// The simulated Dock's window at the Dock's level, drawn from the Dock's model. It is on screen
// while a Dock process runs: "killall Dock" takes it away and the relaunched process brings it
// back. Clicking an application's tile launches or quits it. Main thread only.
class DockWindow {
  public:
    DockWindow(DockHost& host, QtWindowServer& server);
    DockWindow(const DockWindow&) = delete;
    DockWindow& operator=(const DockWindow&) = delete;

    [[nodiscard]] QtLayerWindow& window() const { return *window_; }
    [[nodiscard]] const DockDrawing& drawing() const { return *drawing_; }
    // Re-reads the Dock's model now; otherwise that happens whenever the Dock announces a change.
    void refresh();

    static WindowConfiguration configuration();

  private:
    DockHost& host_;
    std::shared_ptr<DockDrawing> drawing_ = std::make_shared<DockDrawing>();
    std::shared_ptr<QtLayerWindow> window_;
    std::optional<ProcessId> shownPid_;
    Subscription changed_;
};

}  // namespace rivurazi::desktop
