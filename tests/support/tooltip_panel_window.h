#pragma once

#include <QWidget>
#include <string>

#include "platform/geometry.h"
#include "support/ui_test_support.h"
#include "tooltip/vyn_tooltip_bubble.h"
#include "tooltip/vyn_tooltip_floating_panel_controller.h"
#include "tooltip/vyn_tooltip_screen_space.h"

// The shared tooltip panel as the window system lists it: its window, the text its bubble shows
// and where it stands.
namespace rivurazi::testing::tooltip_panel {

// Null until the first show.
inline QWidget* window() {
    return topLevelNamed(ui::VynTooltipFloatingPanelController::kPanelName);
}

// What the bubble shows while the panel is visible; empty otherwise.
inline std::string text() {
    QWidget* panel = window();
    if (panel == nullptr || !panel->isVisible()) return {};
    return named<ui::VynTooltipBubble>(*panel, ui::VynTooltipFloatingPanelController::kBubbleName).text();
}

// The panel's window in window-server space (whole pixels, as the window system has it).
inline Rect frame() {
    QWidget* panel = window();
    return panel ? ui::tooltip_screen_space::fromQt(QRectF(panel->geometry())) : Rect();
}

}  // namespace rivurazi::testing::tooltip_panel
