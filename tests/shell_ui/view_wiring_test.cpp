#include <gtest/gtest.h>

#include "app/app_delegate.h"
#include "app/app_services.h"
#include "shell_ui/shell_views.h"
#include "backends/desktop/shell/qt_app_window.h"
#include "backends/simulated/simulated_mac.h"

namespace rivurazi {
namespace {

struct CountingPanel final : TooltipPanelControlling {
    void hide() override { ++hides; }
    int hides = 0;
};

struct CountingDebugWindow final : TooltipDebugWindowControlling {
    void show() override { ++shows; }
    int shows = 0;
};

// The delegate's tooltip hooks reach the composition root's controllers, each made once, on
// first use, by the factory the views' wiring installed.
TEST(ViewWiringTest, TooltipHooksReachTheControllersTheCompositionRootMakesOnce) {
    sim::SimulatedMac mac(sim::SimulatedMac::Options{{}, {"rivurazi", kTooltipDebugArgument}, 26});
    AppServices services(mac);
    auto panel = std::make_shared<CountingPanel>();
    auto debug = std::make_shared<CountingDebugWindow>();
    int panelsMade = 0;
    int debugWindowsMade = 0;
    std::weak_ptr<AppDelegate> weak;
    auto delegate = AppDelegate::make(
        services, ui::makeShellViews(
                      services, mac.mainBundle(), [] { return std::make_unique<desktop::QtAppWindow>(); },
                      [&weak](const AppWindow& window) {
                          if (auto d = weak.lock()) d->windowWillClose(window);
                      }));
    // After the views' wiring, which installs the real ones.
    services.setTooltipPanelFactory([&] {
        ++panelsMade;
        return panel;
    });
    services.setTooltipDebugWindowFactory([&] {
        ++debugWindowsMade;
        return debug;
    });
    weak = delegate;
    EXPECT_EQ(panelsMade + debugWindowsMade, 0);

    delegate->applicationDidFinishLaunching();
    mac.runUntilIdle();
    EXPECT_EQ(debug->shows, 1);
    EXPECT_EQ(debugWindowsMade, 1);

    for (int round = 1; round <= 2; ++round) {
        delegate->openSettings();
        auto window = std::dynamic_pointer_cast<widgets::WindowHost>(delegate->settingsWindow());
        ASSERT_TRUE(window);
        window->close();
        EXPECT_EQ(panel->hides, round);
    }
    EXPECT_EQ(panelsMade, 1);
    EXPECT_EQ(services.tooltipPanelController(), panel);
}

TEST(ViewWiringTest, WithoutFactoriesTheControllersAreStandInsThatDoNothing) {
    sim::SimulatedMac mac;
    AppServices services(mac);
    auto panel = services.tooltipPanelController();
    auto debug = services.tooltipDebugWindowController();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(debug);
    panel->hide();
    debug->show();
    EXPECT_EQ(services.tooltipPanelController(), panel);
    EXPECT_EQ(services.tooltipDebugWindowController(), debug);
}

}  // namespace
}  // namespace rivurazi
