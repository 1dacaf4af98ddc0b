/*
 * Checks how marked windows change their Qt type with the application's activation policy: tool
 * windows while it is an accessory, ordinary windows once it is regular. One test takes a visible,
 * a hidden and an unmarked window through both changes and compares type, title bar hints,
 * visibility and geometry after them.
 */
#include "backends/desktop/shell/activation_policy_windows.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "support/ui_test_support.h"

namespace rivurazi::desktop {
namespace {

// The policy is set through static calls and outlives a test, so it is put back to accessory both
// before and after each one.
class ActivationPolicyWindowsTest : public ::testing::Test {
  protected:
    void SetUp() override { ActivationPolicyWindows::apply(ActivationPolicy::accessory); }
    void TearDown() override { ActivationPolicyWindows::apply(ActivationPolicy::accessory); }

    static constexpr Qt::WindowFlags kTitledClosable =
        Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
};

TEST_F(ActivationPolicyWindowsTest, AnAgentsWindowsStayOffTheTaskBarUntilItIsARegularApplication) {
    EXPECT_EQ(ActivationPolicyWindows::current(), ActivationPolicy::accessory);
    QWidget settings(nullptr, Qt::Window | kTitledClosable);
    // Marking applies the current policy at once: under accessory the window turns into a tool
    // window before it is first shown.
    ActivationPolicyWindows::mark(settings);
    EXPECT_TRUE(ActivationPolicyWindows::isMarked(settings));
    EXPECT_EQ(settings.windowType(), Qt::Tool);
    EXPECT_EQ(settings.windowFlags() & kTitledClosable, kTitledClosable);

    const QRect place(120, 90, 300, 200);
    settings.setGeometry(place);
    settings.show();
    // Never marked, so it has to stay an ordinary window through both policy changes.
    QWidget unrelated;
    unrelated.show();

    // Qt hides a widget when its window flags change, so a visible window has to be shown again,
    // in the same place.
    ActivationPolicyWindows::apply(ActivationPolicy::regular);
    EXPECT_EQ(ActivationPolicyWindows::current(), ActivationPolicy::regular);
    EXPECT_EQ(settings.windowType(), Qt::Window);
    EXPECT_EQ(settings.windowFlags() & kTitledClosable, kTitledClosable);
    // Changing the type does not close the window or move it.
    EXPECT_TRUE(settings.isVisible());
    EXPECT_EQ(settings.geometry(), place);
    EXPECT_EQ(unrelated.windowType(), Qt::Window);
    EXPECT_FALSE(ActivationPolicyWindows::isMarked(unrelated));

    // A window made while the program is regular starts as an ordinary one.
    QWidget about(nullptr, Qt::Window | kTitledClosable);
    ActivationPolicyWindows::mark(about);
    EXPECT_EQ(about.windowType(), Qt::Window);
    EXPECT_FALSE(about.isVisible());
    const QRect aboutPlace(500, 200, 320, 360);
    about.setGeometry(aboutPlace);
    about.show();
    // Shown once and then hidden, so the next change meets a window that has been on screen but
    // must not reappear.
    about.hide();

    ActivationPolicyWindows::apply(ActivationPolicy::accessory);
    EXPECT_EQ(settings.windowType(), Qt::Tool);
    EXPECT_EQ(about.windowType(), Qt::Tool);
    EXPECT_TRUE(settings.isVisible());
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(settings.geometry(), place);
    // A hidden window keeps the place it will show at.
    EXPECT_EQ(about.geometry(), aboutPlace);
    EXPECT_EQ(unrelated.windowType(), Qt::Window);
}

}  // namespace
}  // namespace rivurazi::desktop
