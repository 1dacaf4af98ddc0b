// The tooltip pieces as the program wires them: one shared panel and one debug window in the
// composition root, reached through the delegate's hooks.
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QPushButton>

#include "app/app_delegate.h"
#include "app/app_services.h"
#include "shell_ui/shell_views.h"
#include "backends/desktop/shell/qt_app_window.h"
#include "backends/simulated/simulated_mac.h"
#include "settings_ui/tooltip_panel.h"
#include "tooltip/vyn_tooltip_debug_window_controller.h"
#include "tooltip/vyn_tooltip_floating_panel_controller.h"
#include "tooltip/vyn_tooltip_modifier.h"
#include "support/ui_test_support.h"

namespace rivurazi::testing {
namespace {

struct Launched {
    explicit Launched(std::vector<std::string> args)
        : mac({sim::SimulatedMac::defaultBundle(), std::move(args)}) {
        std::weak_ptr<AppDelegate>& weak = weakDelegate;
        delegate = AppDelegate::make(
            services, ui::makeShellViews(
                          services, mac.mainBundle(), [] { return std::make_unique<desktop::QtAppWindow>(); },
                          [&weak](const AppWindow& window) {
                              if (auto d = weak.lock()) d->windowWillClose(window);
                          }));
        weakDelegate = delegate;
        delegate->applicationDidFinishLaunching();
        mac.runUntilIdle();
    }
    ui::VynTooltipDebugWindowController& debugWindow() {
        return dynamic_cast<ui::VynTooltipDebugWindowController&>(*services.tooltipDebugWindowController());
    }

    sim::SimulatedMac mac;
    AppServices services{mac};
    std::weak_ptr<AppDelegate> weakDelegate;
    std::shared_ptr<AppDelegate> delegate;
};

TEST(TooltipWiring, TheDebugArgumentOpensTheCatalogWindowAfterLaunch) {
    Launched with({"rivurazi", "-VynTooltipDebugShowAll"});
    QWidget* window = with.debugWindow().window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Vyn Tooltip Debug"));
    window->close();

    Launched without({"rivurazi"});
    EXPECT_EQ(without.debugWindow().window(), nullptr);
}

TEST(TooltipWiring, OnePanelForTheProcessAndClosingTheSettingsHidesIt) {
    Launched app({"rivurazi"});
    auto panel = ui::tooltipPanel(app.services);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ui::tooltipPanel(app.services), panel);

    app.delegate->openSettings();
    app.mac.runUntilIdle();
    auto& settings = dynamic_cast<widgets::WindowHost&>(*app.delegate->settingsWindow());
    auto* control = new QPushButton(QStringLiteral("Probe"), &settings.contentView());
    control->show();
    ui::VynTooltipModifier::attach(*control, panel, {.text = "Probe tooltip."});
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), control->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(control, &enter);
    app.mac.advance(seconds(0.6));
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->hostWindow(), control->window());

    settings.close();
    EXPECT_FALSE(panel->isVisible());
}

}  // namespace
}  // namespace rivurazi::testing
