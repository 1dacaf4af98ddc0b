#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <memory>

#include "backends/simulated/simulated_mac.h"
#include "tooltip/vyn_tooltip_floating_panel_controller.h"
#include "tooltip/vyn_tooltip_modifier.h"
#include "tooltip/vyn_tooltip_screen_space.h"

namespace rivurazi::testing {

// The shared panel on the simulated Mac's main loop and screens, and a shown host window with two
// buttons. The simulated primary screen is Qt's, so window-server frames mean the same to both.
class TooltipTest : public ::testing::Test {
  protected:
    TooltipTest() {
        const Rect primary =
            ui::tooltip_screen_space::fromQt(QRectF(QGuiApplication::primaryScreen()->geometry()));
        mac.screens().setScreens(
            {Screen{primary, Rect(primary.x, primary.y, primary.width, primary.height - 25)}});
        host->setWindowTitle(QStringLiteral("Host"));
        host->setGeometry(100, 100, 400, 300);
        first->setGeometry(20, 20, 120, 30);
        second->setGeometry(20, 80, 120, 30);
        host->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    }

    ui::VynTooltipModifier* attach(QWidget& control, ui::VynTooltipModifier::Configuration configuration) {
        return ui::VynTooltipModifier::attach(control, panel, std::move(configuration));
    }
    static void enter(QWidget& w) {
        QEnterEvent event(QPointF(5, 5), w.mapTo(w.window(), QPointF(5, 5)), w.mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(&w, &event);
    }
    static void leave(QWidget& w) {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(&w, &event);
    }
    // Rests the pointer on `w` long enough for its tooltip and lets the placement run.
    void hoverToShow(QWidget& w) {
        enter(w);
        mac.advance(seconds(0.6));
    }
    [[nodiscard]] bool panelShown() const { return panel->isVisible(); }
    [[nodiscard]] Rect anchorRect(const QWidget& w) const { return ui::tooltip_screen_space::widgetRect(w); }

    sim::SimulatedMac mac;
    std::shared_ptr<ui::VynTooltipFloatingPanelController> panel =
        std::make_shared<ui::VynTooltipFloatingPanelController>(mac.mainLoop(), mac.screens());
    std::unique_ptr<QWidget> host = std::make_unique<QWidget>();
    QPushButton* first = new QPushButton(QStringLiteral("First"), host.get());
    QPushButton* second = new QPushButton(QStringLiteral("Second"), host.get());
};

}  // namespace rivurazi::testing
