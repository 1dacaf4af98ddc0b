/*
 * Tracks where a control sits on screen by filtering the events of the control and of its
 * top-level window. Moves, resizes and shows lead to notifyIfChanged(), which compares the present
 * rectangle with the last one reported before it calls the handler. watchWindow() moves the
 * window's filter when the control turns up under another window.
 */
#include "tooltip/vyn_tooltip_anchor_view.h"

#include <QEvent>

#include "tooltip/vyn_tooltip_geometry.h"
#include "tooltip/vyn_tooltip_screen_space.h"

namespace rivurazi::ui {

VynTooltipAnchorView::VynTooltipAnchorView(QWidget& control) : QObject(&control), control_(&control) {
    control.installEventFilter(this);
    watchWindow();
}

VynTooltipAnchorView::~VynTooltipAnchorView() {
    dismantle();
}

QWidget* VynTooltipAnchorView::window() const {
    if (!control_ || !control_->isVisible()) return nullptr;
    return control_->window();
}

Rect VynTooltipAnchorView::screenRect() const {
    if (!window()) return {};
    return tooltip_screen_space::widgetRect(*control_);
}

void VynTooltipAnchorView::notifyIfChanged() {
    // A hidden control reports nothing and keeps its last rectangle, so showing it again in the
    // same place calls no handler.
    if (!window()) return;
    const Rect rect = screenRect();
    if (!tooltip_geometry::rectChanged(lastNotifiedRect_, rect)) return;
    // Stored before the handler runs, so a nested call compares with the new rectangle.
    lastNotifiedRect_ = rect;
    if (rectChangeHandler_) rectChangeHandler_();
}

void VynTooltipAnchorView::dismantle() {
    // When the control is its own window, both share the one filter from the constructor, and
    // removing it here would stop the control's events too.
    if (watchedWindow_ && watchedWindow_ != control_) watchedWindow_->removeEventFilter(this);
    watchedWindow_ = nullptr;
    rectChangeHandler_ = nullptr;
}

void VynTooltipAnchorView::watchWindow() {
    QWidget* window = control_ ? control_->window() : nullptr;
    if (window == watchedWindow_) return;
    if (watchedWindow_ && watchedWindow_ != control_) watchedWindow_->removeEventFilter(this);
    watchedWindow_ = window;
    if (window && window != control_) window->installEventFilter(this);
}

bool VynTooltipAnchorView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ParentChange:
            // Moved into another window: follow that one instead.
            if (watched == control_) {
                watchWindow();
                notifyIfChanged();
            }
            break;
        case QEvent::Show:
            // An ancestor may have been put into another window since (a page into the settings
            // window): only the control's own reparenting says so, so look again as it shows.
            if (watched == control_) watchWindow();
            notifyIfChanged();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            notifyIfChanged();
            break;
        default:
            break;
    }
    // False lets the event go on to its receiver; this filter only observes.
    return false;
}

}  // namespace rivurazi::ui
