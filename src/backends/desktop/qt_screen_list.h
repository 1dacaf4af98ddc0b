#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/screens.h"

namespace rivurazi::desktop {

// The desktop's screens as the program sees them: window-server space, primary first, and
// told when they change. Main thread only.
class QtScreenList {
  public:
    // Calls `changed` after a screen was added or removed, or one moved or changed its size.
    explicit QtScreenList(std::function<void()> changed);
    QtScreenList(const QtScreenList&) = delete;
    QtScreenList& operator=(const QtScreenList&) = delete;

    // Where Qt cannot tell what the menu bar and the Dock leave free (as offscreen), a hint with
    // the same frame, at the same place in the list, gives the visible frame.
    [[nodiscard]] static std::vector<Screen> current(const std::vector<Screen>& visibleFrameHints = {});
    // The mouse in window-server space; nothing off the main thread.
    [[nodiscard]] static std::optional<Point> mouseLocation();
    // Puts the offscreen desktop's pointer at a window-server point; a real pointer is left alone.
    static void moveMouse(const Point& location);

  private:
    void watch();

    std::function<void()> changed_;
    std::unique_ptr<QObject> context_ = std::make_unique<QObject>();
};

}  // namespace rivurazi::desktop
