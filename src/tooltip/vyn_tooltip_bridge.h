#pragma once

#include <QPointer>
#include <memory>
#include <optional>
#include <string>

#include "platform/geometry.h"
#include "tooltip/vyn_tooltip_anchor_view.h"
#include "tooltip/vyn_tooltip_placement.h"

namespace rivurazi::ui {

class VynTooltipFloatingPanelController;

// One tooltip's link between its control's state, its anchor and the shared panel. Placement
// runs on a later main-loop turn, at most once per turn however many changes asked for it, and is
// skipped while the panel already shows this text for an anchor that moved by half a point or less.
class VynTooltipBridge : public std::enable_shared_from_this<VynTooltipBridge> {
  public:
    // What the control's tooltip state is now.
    struct State {
        bool show = false;
        std::string text;
        VynTooltipPlacement placement = VynTooltipPlacement::below;
        bool suppressed = false;
        bool hideWhileInteracting = true;
        bool isInteracting = false;
    };

    static std::shared_ptr<VynTooltipBridge> make(std::shared_ptr<VynTooltipFloatingPanelController> panel);

    // The anchor follows the control; its rectangle changes place the tooltip again while shown.
    void setAnchorView(VynTooltipAnchorView* anchor);

    void syncBridge(const State& state);
    void scheduleApply();
    void applyPlacement();
    // The control went away: forget what was placed and hide the panel.
    void dismiss();

    [[nodiscard]] VynTooltipFloatingPanelController& panel() const { return *panel_; }

  private:
    explicit VynTooltipBridge(std::shared_ptr<VynTooltipFloatingPanelController> panel);

    std::shared_ptr<VynTooltipFloatingPanelController> panel_;
    QPointer<VynTooltipAnchorView> anchorView_;
    bool shouldShow_ = false;
    bool suppressed_ = false;
    std::string tooltipText_;
    bool preferBelow_ = true;
    std::optional<Rect> lastAppliedAnchorRect_;  // absent: not placed since the last hide
    std::string lastAppliedText_;
    bool applyScheduled_ = false;
};

}  // namespace rivurazi::ui
