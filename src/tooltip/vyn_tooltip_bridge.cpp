/*
 * Turns a tooltip's state and its anchor's movements into show and hide calls on the shared panel.
 * syncBridge() stores the wanted state and asks for a placement; applyPlacement() runs later on
 * the main loop and uses the state as it is by then. Posted tasks and the anchor's handler hold
 * weak pointers, so neither keeps the bridge alive.
 */
#include "tooltip/vyn_tooltip_bridge.h"

#include "tooltip/vyn_tooltip_floating_panel_controller.h"
#include "tooltip/vyn_tooltip_geometry.h"

namespace rivurazi::ui {

std::shared_ptr<VynTooltipBridge> VynTooltipBridge::make(
    std::shared_ptr<VynTooltipFloatingPanelController> panel) {
    // The constructor is private, which rules out std::make_shared. A shared_ptr has to own the
    // bridge before weak_from_this() gives a usable pointer.
    return std::shared_ptr<VynTooltipBridge>(new VynTooltipBridge(std::move(panel)));
}

VynTooltipBridge::VynTooltipBridge(std::shared_ptr<VynTooltipFloatingPanelController> panel)
    : panel_(std::move(panel)) {}

void VynTooltipBridge::setAnchorView(VynTooltipAnchorView* anchor) {
    anchorView_ = anchor;
    if (!anchor) return;
    std::weak_ptr<VynTooltipBridge> weak = weak_from_this();
    anchor->setRectChangeHandler([weak] {
        auto self = weak.lock();
        if (self && self->shouldShow_ && !self->suppressed_) self->scheduleApply();
    });
}

void VynTooltipBridge::syncBridge(const State& state) {
    shouldShow_ = state.show;
    tooltipText_ = state.text;
    preferBelow_ = state.placement != VynTooltipPlacement::above;
    suppressed_ = state.suppressed || (state.hideWhileInteracting && state.isInteracting);
    if (!state.show) {
        lastAppliedAnchorRect_.reset();
        lastAppliedText_.clear();
    }
    scheduleApply();
}

void VynTooltipBridge::scheduleApply() {
    if (applyScheduled_) return;
    applyScheduled_ = true;
    std::weak_ptr<VynTooltipBridge> weak = weak_from_this();
    panel_->mainLoop().post([weak] {
        auto self = weak.lock();
        if (!self) return;
        // Cleared before placing, so that a change made during applyPlacement() can ask for
        // another turn.
        self->applyScheduled_ = false;
        self->applyPlacement();
    });
}

void VynTooltipBridge::applyPlacement() {
    VynTooltipAnchorView* anchor = anchorView_;
    if (!shouldShow_ || suppressed_ || !anchor) {
        panel_->hide();
        return;
    }
    const Rect rect = anchor->screenRect();
    if (rect.isEmpty()) return;
    // The rectangle is not stored when this returns early, so small drifts add up: after moves of
    // 0.3 and 0.3 the anchor is 0.6 off and is placed again.
    if (panel_->isVisible() && lastAppliedText_ == tooltipText_ &&
        !tooltip_geometry::rectChanged(lastAppliedAnchorRect_, rect))
        return;
    panel_->show(tooltipText_, *anchor, preferBelow_);
    lastAppliedAnchorRect_ = rect;
    lastAppliedText_ = tooltipText_;
}

void VynTooltipBridge::dismiss() {
    shouldShow_ = false;
    lastAppliedAnchorRect_.reset();
    lastAppliedText_.clear();
    // Hides at once; a placement already posted finds shouldShow_ false and just hides again.
    panel_->hide();
}

}  // namespace rivurazi::ui
