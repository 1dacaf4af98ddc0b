#include "backends/desktop/desktop_application.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "backends/desktop/desktop_test_support.h"
#include "backends/desktop/qt_main_loop.h"
#include "backends/desktop/shell/activation_policy_windows.h"
#include "platform/steady_clock.h"

namespace rivurazi::desktop {
namespace {

using testing::waitFor;

class DesktopApplicationTest : public ::testing::Test {
  protected:
    SteadyClock clock_;
    QtMainLoop loop_{clock_};
    DesktopApplication app_{loop_};
};

// Terminating runs the program's will-terminate handling once, on a later turn, then ends the loop.
TEST_F(DesktopApplicationTest, TerminateRunsTheHandlerOnceThenEndsTheLoop) {
    std::vector<std::string> order;
    app_.setTerminateHandler([&] { order.push_back(loop_.quitRequested() ? "after quit" : "handler"); });
    app_.terminate();
    app_.terminate();
    EXPECT_TRUE(app_.isTerminating());
    EXPECT_TRUE(order.empty());
    ASSERT_TRUE(waitFor([&] { return loop_.quitRequested(); }));
    EXPECT_EQ(order, std::vector<std::string>{"handler"});
}

// An accessory keeps the program's own windows out of the task bar; other windows, such as the
// borderless overlays, are never touched.
TEST_F(DesktopApplicationTest, PolicyDecidesWhetherTheProgramsWindowsGetATaskBarEntry) {
    EXPECT_EQ(app_.activationPolicy(), ActivationPolicy::accessory);
    QWidget settings;
    settings.setWindowTitle("Settings");
    ActivationPolicyWindows::mark(settings);
    settings.show();
    QWidget overlay(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    overlay.show();

    app_.setActivationPolicy(ActivationPolicy::regular);
    EXPECT_EQ(app_.activationPolicy(), ActivationPolicy::regular);
    EXPECT_EQ(settings.windowType(), Qt::Window);
    EXPECT_TRUE(settings.isVisible());
    app_.activate(true);
    app_.setActivationPolicy(ActivationPolicy::accessory);
    EXPECT_EQ(settings.windowType(), Qt::Tool);
    EXPECT_TRUE(settings.isVisible());
    EXPECT_EQ(overlay.windowType(), Qt::Tool);
    EXPECT_TRUE(overlay.windowFlags().testFlag(Qt::FramelessWindowHint));
}

}  // namespace
}  // namespace rivurazi::desktop
