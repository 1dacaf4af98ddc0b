/*
 * Mirrors the host's snapshot in a layer window: a refresh hands the snapshot to the drawing, then
 * moves, shows or hides the window to match. The constructor connects to the change signal and
 * also refreshes once, since the signal tells only of later changes. Clicks go the other way, from
 * the drawing to the host.
 */
#include "backends/desktop/dock/dock_window.h"

#include <QWidget>

namespace rivurazi::desktop {

WindowConfiguration DockWindow::configuration() {
    // Like the overlays, except that the Dock takes clicks.
    auto c = overlayWindowConfiguration(WindowLevel::dock());
    c.ignoresMouseEvents = false;
    return c;
}

DockWindow::DockWindow(DockHost& host, QtWindowServer& server) : host_(host) {
    // The desktop's window server makes only layer windows.
    window_ = std::static_pointer_cast<QtLayerWindow>(server.makeWindow(configuration()));
    window_->setDrawing(drawing_);
    drawing_->setTileClicked([&host](std::size_t index) { host.clickTile(index); });
    changed_ = host_.changed().connect([this] { refresh(); });
    refresh();
}

void DockWindow::refresh() {
    auto snapshot = host_.snapshot();
    const bool shown = snapshot.running && !snapshot.listFrame.isEmpty();
    const auto pid = snapshot.pid;
    const Rect frame = snapshot.windowFrame();
    drawing_->setSnapshot(std::move(snapshot));
    if (!shown) {
        window_->orderOut();
        shownPid_.reset();
        return;
    }
    window_->setFrame(frame, true);
    // A different pid on a visible window means the Dock was relaunched between two refreshes, so
    // the window gets a new title and comes to the front again.
    if (!window_->isVisible() || shownPid_ != pid) {
        window_->widget().setWindowTitle(QString("Dock (pid %1)").arg(pid.value_or(0)));
        window_->orderFrontRegardless();
        shownPid_ = pid;
    }
    window_->setNeedsDisplay();
}

}  // namespace rivurazi::desktop
