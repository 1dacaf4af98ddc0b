/*
 * Turns Qt events on a control and its child widgets into one tooltip state and hands that state
 * to the bridge. An enter starts a delayed task that sets show_; leave, hide, press and
 * suppression drop the task and clear show_. Changes go out through syncBridge() as a full
 * snapshot, while hiding the control or destroying a modifier that is showing dismisses the bubble
 * directly. Whatever clears show_ has to drop the pending task too, or the task could bring the
 * bubble back.
 */
#include "tooltip/vyn_tooltip_modifier.h"

#include <QChildEvent>
#include <QEvent>
#include <QMouseEvent>

#include "tooltip/vyn_tooltip_anchor_view.h"
#include "tooltip/vyn_tooltip_floating_panel_controller.h"

namespace rivurazi::ui {

VynTooltipModifier* VynTooltipModifier::attach(QWidget& control,
                                               std::shared_ptr<VynTooltipFloatingPanelController> panel,
                                               Configuration configuration) {
    // Checked before the old tooltip is touched: with an empty text or a null panel, a modifier
    // already on the control stays as it is. Otherwise the old one is deleted before the new one
    // is built, so two never filter the same control.
    if (configuration.text.empty() || !panel) return nullptr;
    if (auto* existing = of(control)) delete existing;
    return new VynTooltipModifier(control, std::move(panel), std::move(configuration));
}

VynTooltipModifier* VynTooltipModifier::of(const QWidget& control) {
    // The project builds without moc, so the lookup goes by C++ type, not Qt's.
    for (QObject* child : control.children()) {
        if (auto* modifier = dynamic_cast<VynTooltipModifier*>(child)) return modifier;
    }
    return nullptr;
}

VynTooltipModifier::VynTooltipModifier(QWidget& control,
                                       std::shared_ptr<VynTooltipFloatingPanelController> panel,
                                       Configuration configuration)
    : QObject(&control),
      control_(&control),
      configuration_(std::move(configuration)),
      bridge_(VynTooltipBridge::make(std::move(panel))),
      anchor_(new VynTooltipAnchorView(control)) {
    bridge_->setAnchorView(anchor_);
    // Enter and leave arrive at the control itself; a press may land on any of its children.
    control.setAttribute(Qt::WA_Hover);
    watch(control);
}

VynTooltipModifier::~VynTooltipModifier() {
    hoverTask_.reset();
    // A tooltip that goes while shown takes its bubble with it.
    if (show_) bridge_->dismiss();
}

// Walks down the child widgets present now; later ones come in through ChildAdded, which reaches
// the filter from nested widgets as well. Installing the same filter twice on an object leaves it
// there once.
void VynTooltipModifier::watch(QObject& object) {
    object.installEventFilter(this);
    for (QObject* child : object.children()) {
        if (child->isWidgetType()) watch(*child);
    }
}

bool VynTooltipModifier::eventFilter(QObject* watched, QEvent* event) {
    const bool onControl = watched == control_;
    switch (event->type()) {
        case QEvent::Enter:
            if (onControl) hover(true);
            break;
        case QEvent::Leave:
            if (onControl) hover(false);
            break;
        case QEvent::Hide:
            if (onControl) {
                hoverTask_.reset();
                show_ = false;
                bridge_->dismiss();
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // Both flags change before the single sync, so the bridge gets the press and the
            // hiding as one state. Further presses do nothing until a release clears
            // isInteracting_.
            if (configuration_.hideWhileInteracting && !isInteracting_) {
                isInteracting_ = true;
                show_ = false;
                hoverTask_.reset();
                syncBridge();
            }
            break;
        case QEvent::MouseButtonRelease:
            // The press has already cleared show_, so the release lifts the block without showing
            // anything; a new Enter has to start the hover again.
            if (configuration_.hideWhileInteracting && isInteracting_) setInteracting(false);
            break;
        case QEvent::ChildAdded: {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType()) watch(*child);
            break;
        }
        default:
            break;
    }
    // False lets the event go on to its widget, so clicks still reach the control.
    return false;
}

bool VynTooltipModifier::blocked() const {
    return configuration_.suppressed || (configuration_.hideWhileInteracting && isInteracting_);
}

void VynTooltipModifier::hover(bool entered) {
    hoverTask_.reset();
    if (!entered || blocked()) {
        setShow(false);
        return;
    }
    // The modifier can be deleted during the delay, so the task holds a guarded pointer instead of
    // a bare `this`.
    QPointer<VynTooltipModifier> self(this);
    hoverTask_ = bridge_->panel().mainLoop().postDelayed(seconds(kHoverDelaySeconds), [self] {
        if (!self) return;
        self->hoverTask_.release();
        if (!self->blocked()) self->setShow(true);
    });
}

void VynTooltipModifier::setSuppressed(bool suppressed) {
    if (configuration_.suppressed == suppressed) return;
    configuration_.suppressed = suppressed;
    // Suppression ends the hover: lifting it later waits for the pointer to come back.
    if (suppressed) {
        // Set directly, not through setShow(), so that the sync below carries both changes at
        // once.
        hoverTask_.reset();
        show_ = false;
    }
    syncBridge();
}

void VynTooltipModifier::setShow(bool show) {
    if (show_ == show) return;
    show_ = show;
    syncBridge();
}

void VynTooltipModifier::setInteracting(bool interacting) {
    if (isInteracting_ == interacting) return;
    isInteracting_ = interacting;
    syncBridge();
}

void VynTooltipModifier::syncBridge() {
    bridge_->syncBridge({.show = show_,
                         .text = configuration_.text,
                         .placement = configuration_.placement,
                         .suppressed = configuration_.suppressed,
                         .hideWhileInteracting = configuration_.hideWhileInteracting,
                         .isInteracting = isInteracting_});
}

}  // namespace rivurazi::ui
