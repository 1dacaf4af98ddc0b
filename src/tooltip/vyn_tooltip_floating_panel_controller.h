#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "platform/geometry.h"
#include "platform/main_loop.h"
#include "platform/screens.h"

namespace rivurazi::ui {

class VynTooltipAnchorView;
class VynTooltipBubble;

// The one panel every tooltip of the process shares, made by the views' wiring. The panel is a
// frameless, translucent tool window kept above the other windows, that clicks go through, that
// never takes focus or activates the program and stays out of task bars and window switchers; it
// is made on the first show and afterwards only shown and hidden. Tooltips reach the main loop
// through it.
class VynTooltipFloatingPanelController {
  public:
    // The panel's window and the bubble in it.
    static constexpr const char* kPanelName = "VynTooltipPanel";
    static constexpr const char* kBubbleName = "vynTooltipBubble";

    VynTooltipFloatingPanelController(MainLoop& mainLoop, const ScreenList& screens);
    ~VynTooltipFloatingPanelController();
    VynTooltipFloatingPanelController(const VynTooltipFloatingPanelController&) = delete;
    VynTooltipFloatingPanelController& operator=(const VynTooltipFloatingPanelController&) = delete;

    // Shows `text` in a bubble next to the anchor's control (below it unless `preferBelow` is
    // false), kept inside the visible frame of its screen. Hides instead for an empty text or an
    // anchor that is not on screen.
    void show(const std::string& text, const VynTooltipAnchorView& anchor, bool preferBelow);
    // Orders the panel out.
    void hide();

    [[nodiscard]] MainLoop& mainLoop() const { return mainLoop_; }
    [[nodiscard]] bool isVisible() const;

  private:
    void ensurePanel();

    MainLoop& mainLoop_;
    const ScreenList& screens_;
    std::unique_ptr<QWidget> panel_;
    VynTooltipBubble* bubble_ = nullptr;
};

}  // namespace rivurazi::ui
