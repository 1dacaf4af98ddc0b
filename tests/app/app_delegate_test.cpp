#include "app/app_delegate.h"

#include <gtest/gtest.h>

#include "app/app_services.h"
#include "platform/simulated/simulated_mac.h"
#include "settings/app_settings.h"

namespace rivurazi {
namespace {

// The status item carries its symbol and follows `showMenuBarIcon`, at launch and, since the
// store announces before it writes, on a later main-loop turn after each change.
TEST(AppDelegate, StatusItemFollowsShowMenuBarIcon) {
    sim::SimulatedMac mac;
    mac.defaults().set(keys::kShowMenuBarIcon, false);
    AppServices services(mac);
    auto delegate = std::make_shared<AppDelegate>(services, LaunchHooks{});
    delegate->applicationDidFinishLaunching();

    ASSERT_EQ(mac.recordingStatusBar().items().size(), 1u);
    auto& item = *mac.recordingStatusBar().items()[0];
    EXPECT_EQ(item.length(), StatusBar::kSquareLength);
    EXPECT_EQ(item.symbol(), "dock.rectangle");
    EXPECT_EQ(item.accessibilityDescription(), "Rivurazi");
    EXPECT_FALSE(item.isVisible());

    services.settings()->setShowMenuBarIcon(true);
    EXPECT_FALSE(item.isVisible());
    mac.runUntilIdle();
    EXPECT_TRUE(item.isVisible());

    services.settings()->setShowMenuBarIcon(false);
    mac.runUntilIdle();
    EXPECT_FALSE(item.isVisible());
}

TEST(AppDelegate, StatusItemWithoutButtonGetsNoImage) {
    sim::SimulatedMac mac;
    mac.recordingStatusBar().setItemsHaveButtons(false);
    AppServices services(mac);
    auto delegate = std::make_shared<AppDelegate>(services, LaunchHooks{});
    delegate->applicationDidFinishLaunching();
    auto& item = *mac.recordingStatusBar().items().at(0);
    EXPECT_EQ(item.symbol(), "");
    EXPECT_TRUE(item.isVisible());
}

}  // namespace
}  // namespace rivurazi
