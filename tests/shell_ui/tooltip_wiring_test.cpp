// The tooltip pieces as the program wires them: one shared panel and one debug window in the
// views' wiring, reached through the delegate's hooks.
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QPushButton>

#include "app/app_delegate.h"
#include "backends/desktop/shell/qt_app_window.h"
#include "backends/simulated/simulated_mac.h"
#include "shell_ui/shell_program.h"
#include "support/tooltip_panel_window.h"
#include "support/ui_test_support.h"
#include "tooltip/vyn_tooltip_debug_window_controller.h"
#include "tooltip/vyn_tooltip_floating_panel_controller.h"
#include "tooltip/vyn_tooltip_modifier.h"

namespace rivurazi::testing {
namespace {

struct Launched {
    explicit Launched(std::vector<std::string> args)
        : mac({sim::SimulatedMac::defaultBundle(), std::move(args)}),
          program(mac, [] { return std::make_unique<desktop::QtAppWindow>(); }) {
        // Launching may queue work on the simulated main loop, so it is run until idle before a
        // test looks at any window.
        program.delegate()->applicationDidFinishLaunching();
        mac.runUntilIdle();
    }
    static QWidget* debugWindow() { return topLevelNamed(ui::VynTooltipDebugWindowController::kWindowName); }

    // The program is built on the Mac, so the Mac is declared first and destroyed last.
    sim::SimulatedMac mac;
    ui::ShellProgram program;
};

TEST(TooltipWiring, TheDebugArgumentOpensTheCatalogWindowAfterLaunch) {
    {
        // The inner scope ends this program before the next one starts. The lookup covers the
        // whole process, so a window left over here would be found by the second launch's check.
        Launched with({"rivurazi", "-VynTooltipDebugShowAll"});
        QWidget* window = Launched::debugWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Vyn Tooltip Debug"));
        window->close();
    }
    // Hidden windows are listed too, so null means the window is gone, not merely closed.
    EXPECT_EQ(Launched::debugWindow(), nullptr);

    Launched without({"rivurazi"});
    EXPECT_EQ(Launched::debugWindow(), nullptr);
}

TEST(TooltipWiring, OnePanelForTheProcessAndClosingTheSettingsHidesIt) {
    Launched app({"rivurazi"});
    auto panel = app.program.views().tooltipPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(app.program.views().tooltipPanel(), panel);

    app.program.delegate()->openSettings();
    app.mac.runUntilIdle();
    auto& settings = dynamic_cast<widgets::WindowHost&>(*app.program.delegate()->settingsWindow());
    auto* control = new QPushButton(QStringLiteral("Probe"), &settings.contentView());
    // A child added to a parent that is already shown stays hidden until it is shown itself.
    control->show();
    ui::VynTooltipModifier::attach(*control, panel, {.text = "Probe tooltip."});
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), control->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(control, &enter);
    // Simulated time, so nothing really waits; it has to outlast the tooltip's hover delay.
    app.mac.advance(seconds(0.6));
    ASSERT_TRUE(panel->isVisible());
    // Placed for the control on the settings window: centred under it.
    const Rect anchor = ui::tooltip_screen_space::widgetRect(*control);
    EXPECT_NEAR(tooltip_panel::frame().midX(), anchor.midX(), 1);
    // In window-server space y grows upwards, so a panel below the control has its middle under
    // the control's minY.
    EXPECT_LT(tooltip_panel::frame().midY(), anchor.minY());
    EXPECT_EQ(tooltip_panel::text(), "Probe tooltip.");

    // No leave event is sent and the main loop is not run before the check, so closing must hide
    // the panel at once.
    settings.close();
    EXPECT_FALSE(panel->isVisible());
}

}  // namespace
}  // namespace rivurazi::testing
