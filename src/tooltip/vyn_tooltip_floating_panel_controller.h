#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>

#include "platform/geometry.h"
#include "platform/main_loop.h"
#include "platform/screens.h"
#include "platform/window_level.h"

namespace rivurazi::ui {

class VynTooltipAnchorView;
class VynTooltipBubble;

// The one panel every tooltip of the process shares, made by the views' wiring. The panel is a
// frameless, translucent tool window that clicks go through, that never takes focus or activates
// the program and stays out of task bars and window switchers; it is made on the first show and
// afterwards only shown and hidden. Tooltips reach the main loop through it.
class VynTooltipFloatingPanelController {
  public:
    VynTooltipFloatingPanelController(MainLoop& mainLoop, const ScreenList& screens);
    ~VynTooltipFloatingPanelController();
    VynTooltipFloatingPanelController(const VynTooltipFloatingPanelController&) = delete;
    VynTooltipFloatingPanelController& operator=(const VynTooltipFloatingPanelController&) = delete;

    // Shows `text` in a bubble next to the anchor's control (below it unless `preferBelow` is
    // false), kept inside the visible frame of its screen. Hides instead for an empty text or an
    // anchor that is not on screen.
    void show(const std::string& text, const VynTooltipAnchorView& anchor, bool preferBelow);
    // Orders the panel out and forgets the host window.
    void hide();
    // Makes the panel, once, above `hostWindow`.
    void ensurePanel(QWidget* hostWindow);

    [[nodiscard]] MainLoop& mainLoop() const { return mainLoop_; }
    // Absent until the first show.
    [[nodiscard]] QWidget* panel() const { return panel_.get(); }
    [[nodiscard]] bool isVisible() const;
    // What the panel shows and where (window-server space), while it is visible.
    [[nodiscard]] const std::string& text() const;
    [[nodiscard]] Rect frame() const { return frame_; }
    // One above the host window, and at least the floating level.
    [[nodiscard]] WindowLevel level() const { return level_; }
    [[nodiscard]] QWidget* hostWindow() const { return hostWindow_; }

  private:
    void updateLevel();

    MainLoop& mainLoop_;
    const ScreenList& screens_;
    std::unique_ptr<QWidget> panel_;
    VynTooltipBubble* bubble_ = nullptr;
    QPointer<QWidget> hostWindow_;
    Rect frame_;
    WindowLevel level_ = WindowLevel::of(WindowLevelKey::floating);
};

}  // namespace rivurazi::ui
