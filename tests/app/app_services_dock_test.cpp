#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "app/app_services.h"
#include "backends/simulated/simulated_mac.h"
#include "dock/dock_layout_service.h"
#include "dock/dock_update_coordinator.h"
#include "settings/app_settings.h"

namespace rivurazi {
namespace {

TEST(AppServicesDockTest, ServicesAreMadeOnceAndOnFirstUse) {
    sim::SimulatedMac mac;
    AppServices services(mac);
    auto service = services.layoutService();
    EXPECT_EQ(services.layoutService(), service);
    EXPECT_EQ(services.coordinator(), services.coordinator());
    EXPECT_TRUE(mac.defaults().registered().empty()) << "making the Dock services does not make the store";
}

TEST(AppServicesDockTest, OutsideDefaultsChangesRequestRefreshesFromTheCoordinator) {
    sim::SimulatedMac mac;
    AppServices services(mac);
    std::vector<DockRefreshTrigger> seen;
    auto handler = services.coordinator()->addHandler([&](DockRefreshTrigger t) { seen.push_back(t); });
    auto settings = services.settings();
    mac.runUntilIdle();
    seen.clear();

    mac.defaults().set(keys::kIndicatorSize, 6.0);  // as another writer of the domain would
    mac.runUntilIdle();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), DockRefreshTrigger::defaultsNotification);
    EXPECT_EQ(mac.log().count("coordinator", "refresh requested trigger=defaultsNotification"), 1u);
}

// Hiding the Dock's own indicators is decided on a refresh, so storing the choice asks for one.
TEST(AppServicesDockTest, StoringHideAppleIndicatorsRequestsASettingsRefreshAfterStoring) {
    sim::SimulatedMac mac;
    AppServices services(mac);
    std::vector<std::pair<DockRefreshTrigger, bool>> seen;
    auto settings = services.settings();
    auto handler = services.coordinator()->addHandler(
        [&](DockRefreshTrigger t) { seen.emplace_back(t, settings->hideAppleIndicators()); });
    mac.runUntilIdle();
    seen.clear();

    // The store's own write is not heard again as a change of the defaults: one request, made
    // after the value is stored, so its dispatch sees it.
    settings->setHideAppleIndicators(true);
    EXPECT_EQ(seen,
              (std::vector<std::pair<DockRefreshTrigger, bool>>{{DockRefreshTrigger::settingsChange, true}}));
    EXPECT_EQ(mac.log().lines("coordinator"),
              (std::vector<std::string>{"refresh requested trigger=settingsChange"}));
}

}  // namespace
}  // namespace rivurazi
