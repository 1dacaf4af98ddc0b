/*
 * Places and shows the single tooltip window. show() measures the bubble, finds the visible part
 * of the anchor's screen, lets panelFrame() choose the position and converts that to Qt pixels.
 * The window and its bubble are made once and reused, so a call for another control replaces the
 * tooltip on show. The main loop and the screen list are held by reference and must outlive the
 * controller.
 */
#include "tooltip/vyn_tooltip_floating_panel_controller.h"

#include "tooltip/vyn_tooltip_anchor_view.h"
#include "tooltip/vyn_tooltip_bubble.h"
#include "tooltip/vyn_tooltip_geometry.h"
#include "tooltip/vyn_tooltip_screen_space.h"

namespace rivurazi::ui {

namespace {

// A tooltip window is never managed by the window manager (no frame, focus, task bar or
// switcher entry, on every workspace); with input transparency the pointer goes through it.
// Staying on top keeps it above the window of the control it describes.
constexpr Qt::WindowFlags kPanelFlags = Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                                        Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint |
                                        Qt::WindowStaysOnTopHint;

}  // namespace

VynTooltipFloatingPanelController::VynTooltipFloatingPanelController(MainLoop& mainLoop,
                                                                     const ScreenList& screens)
    : mainLoop_(mainLoop), screens_(screens) {}

VynTooltipFloatingPanelController::~VynTooltipFloatingPanelController() = default;

bool VynTooltipFloatingPanelController::isVisible() const {
    return panel_ && panel_->isVisible();
}

void VynTooltipFloatingPanelController::show(const std::string& text, const VynTooltipAnchorView& anchor,
                                             bool preferBelow) {
    QWidget* window = anchor.window();
    if (text.empty() || !window) {
        hide();
        return;
    }
    const Rect anchorRect = anchor.screenRect();
    if (anchorRect.isEmpty()) {
        hide();
        return;
    }
    ensurePanel();

    const Size bubble = measureBubble(text);
    // panelFrame() works out the same size from the bubble. The two must agree, or the bubble
    // would be cut off or leave a gap.
    const Size panelSize{bubble.width + 2 * tooltip_geometry::kShadowRoom,
                         bubble.height + 2 * tooltip_geometry::kShadowRoom};
    bubble_->setContent(text, panelSize);

    // The screen holding the anchor's centre wins; the window's frame decides only when no screen
    // holds it.
    const Rect visible = tooltip_geometry::screenVisibleFrame(
        screens_.screens(), tooltip_screen_space::windowFrame(*window), anchorRect);
    // In these coordinates y grows upwards. With room below, a bubble of 117 by 27 under a control
    // whose lower edge is at 500 gives a panel 59 high at 449, so the bubble's top is at 492, 8
    // points under the control.
    const Rect frame = tooltip_geometry::panelFrame(anchorRect, bubble, visible, preferBelow);
    panel_->setGeometry(tooltip_screen_space::toQtPixels(frame));
    bubble_->setGeometry(0, 0, bubble_->width(), bubble_->height());
    // Shown only after it has its text and place, so it does not flash up where the last tooltip
    // was.
    if (!panel_->isVisible()) panel_->show();
    panel_->repaint();
}

void VynTooltipFloatingPanelController::hide() {
    if (panel_) panel_->hide();
}

void VynTooltipFloatingPanelController::ensurePanel() {
    if (panel_) return;
    panel_ = std::make_unique<QWidget>(nullptr, kPanelFlags);
    panel_->setObjectName(QLatin1String(kPanelName));
    // Set before the first show, as translucency has to be known when the native window is
    // created.
    panel_->setAttribute(Qt::WA_TranslucentBackground);
    panel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    panel_->setAttribute(Qt::WA_ShowWithoutActivating);
    panel_->setAttribute(Qt::WA_X11DoNotAcceptFocus);
    panel_->setFocusPolicy(Qt::NoFocus);
    // The panel is the parent and deletes the bubble, so bubble_ is valid just as long as panel_.
    bubble_ = new VynTooltipBubble({}, {32, 32}, panel_.get());
    bubble_->setObjectName(QLatin1String(kBubbleName));
}

}  // namespace rivurazi::ui
