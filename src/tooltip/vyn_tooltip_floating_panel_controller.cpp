#include "tooltip/vyn_tooltip_floating_panel_controller.h"

#include <algorithm>
#include <cmath>

#include "tooltip/vyn_tooltip_anchor_view.h"
#include "tooltip/vyn_tooltip_bubble.h"
#include "tooltip/vyn_tooltip_geometry.h"
#include "tooltip/vyn_tooltip_screen_space.h"

namespace rivurazi::ui {

namespace {

// A tooltip window is never managed by the window manager (no frame, focus, task bar or
// switcher entry, on every workspace); with input transparency the pointer goes through it.
constexpr Qt::WindowFlags kPanelFlags = Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                                        Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint |
                                        Qt::WindowStaysOnTopHint;

WindowLevel levelOf(const QWidget* window) {
    if (window && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        return WindowLevel::of(WindowLevelKey::floating);
    return WindowLevel::normal();
}

QRect wholePixels(const QRectF& r) {
    return {static_cast<int>(std::lround(r.x())), static_cast<int>(std::lround(r.y())),
            static_cast<int>(std::ceil(r.width())), static_cast<int>(std::ceil(r.height()))};
}

}  // namespace

VynTooltipFloatingPanelController::VynTooltipFloatingPanelController(MainLoop& mainLoop,
                                                                     const ScreenList& screens)
    : mainLoop_(mainLoop), screens_(screens) {}

VynTooltipFloatingPanelController::~VynTooltipFloatingPanelController() = default;

bool VynTooltipFloatingPanelController::isVisible() const {
    return panel_ && panel_->isVisible();
}

const std::string& VynTooltipFloatingPanelController::text() const {
    static const std::string none;
    return bubble_ && isVisible() ? bubble_->text() : none;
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
    hostWindow_ = window;
    ensurePanel(window);

    const Size bubble = measureBubble(text);
    const Size panelSize{bubble.width + 2 * tooltip_geometry::kShadowRoom,
                         bubble.height + 2 * tooltip_geometry::kShadowRoom};
    bubble_->setContent(text, panelSize);

    const Rect visible = tooltip_geometry::screenVisibleFrame(
        screens_.screens(), tooltip_screen_space::windowFrame(*window), anchorRect);
    frame_ = tooltip_geometry::panelFrame(anchorRect, bubble, visible, preferBelow);
    panel_->setGeometry(wholePixels(tooltip_screen_space::toQt(frame_)));
    bubble_->setGeometry(0, 0, bubble_->width(), bubble_->height());
    updateLevel();
    if (!panel_->isVisible()) panel_->show();
    panel_->repaint();
}

void VynTooltipFloatingPanelController::hide() {
    if (panel_) panel_->hide();
    hostWindow_ = nullptr;
}

void VynTooltipFloatingPanelController::ensurePanel(QWidget* hostWindow) {
    if (panel_) return;
    panel_ = std::make_unique<QWidget>(nullptr, kPanelFlags);
    panel_->setObjectName(QStringLiteral("VynTooltipPanel"));
    panel_->setAttribute(Qt::WA_TranslucentBackground);
    panel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    panel_->setAttribute(Qt::WA_ShowWithoutActivating);
    panel_->setAttribute(Qt::WA_X11DoNotAcceptFocus);
    panel_->setFocusPolicy(Qt::NoFocus);
    bubble_ = new VynTooltipBubble({}, {32, 32}, panel_.get());
    hostWindow_ = hostWindow;
    updateLevel();
}

void VynTooltipFloatingPanelController::updateLevel() {
    const int above = levelOf(hostWindow_).number() + 1;
    const WindowLevel floating = WindowLevel::of(WindowLevelKey::floating);
    level_ = above > floating.number() ? WindowLevel::of(WindowLevelKey::floating, above - floating.number())
                                       : floating;
}

}  // namespace rivurazi::ui
