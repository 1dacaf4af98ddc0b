#include <gtest/gtest.h>

#include "app/app_delegate.h"
#include "app/app_services.h"
#include "backends/desktop/shell/qt_app_window.h"
#include "backends/simulated/simulated_mac.h"
#include "shell_ui/shell_program.h"
#include "support/ui_test_support.h"
#include "tooltip/vyn_tooltip_debug_window_controller.h"
#include "tooltip/vyn_tooltip_floating_panel_controller.h"

namespace rivurazi {
namespace {

// The delegate's tooltip hooks reach the views' own controllers, each made once, on first use:
// the debug argument opens the one debug window, and every closing of the settings window hides
// the one panel.
TEST(ViewWiringTest, TooltipHooksReachTheControllersTheViewsMakeOnce) {
    sim::SimulatedMac mac(sim::SimulatedMac::Options{{}, {"rivurazi", kTooltipDebugArgument}, 26});
    ui::ShellProgram program(mac, [] { return std::make_unique<desktop::QtAppWindow>(); });
    ui::VynTooltipDebugWindowController& debug = program.views().tooltipDebugWindow();
    const auto debugWindow = [] {
        return testing::topLevelNamed(ui::VynTooltipDebugWindowController::kWindowName);
    };
    EXPECT_EQ(debugWindow(), nullptr);

    program.delegate()->applicationDidFinishLaunching();
    mac.runUntilIdle();
    ASSERT_NE(debugWindow(), nullptr);
    EXPECT_TRUE(debugWindow()->isVisible());
    EXPECT_EQ(&program.views().tooltipDebugWindow(), &debug);

    const auto panel = program.views().tooltipPanel();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        program.delegate()->openSettings();
        auto window = std::dynamic_pointer_cast<widgets::WindowHost>(program.delegate()->settingsWindow());
        ASSERT_TRUE(window);
        window->close();
        EXPECT_FALSE(panel->isVisible());
    }
    EXPECT_EQ(program.views().tooltipPanel(), panel);
    debugWindow()->close();
}

// Without views the delegate's hooks are empty: the debug argument and a closing window do nothing.
TEST(ViewWiringTest, WithoutViewsTheTooltipHooksDoNothing) {
    sim::SimulatedMac mac(sim::SimulatedMac::Options{{}, {"rivurazi", kTooltipDebugArgument}, 26});
    AppServices services(mac);
    auto delegate = AppDelegate::make(services);
    delegate->applicationDidFinishLaunching();
    mac.runUntilIdle();
    delegate->openSettings();
    EXPECT_EQ(delegate->settingsWindow(), nullptr);
}

}  // namespace
}  // namespace rivurazi
