/*
 * Checks when launching registers the login item, and that the switch calls the service only on a
 * change. Each test wires LaunchAtLogin to a recording service and to the defaults and log of a
 * simulated Mac. The launch steps run in a fixed order, reRegisterAfterRename and then
 * registerDefaultLoginItem. What they did is read back from the service's counters and from two
 * flags in the defaults, which outlive a LaunchAtLogin object.
 */
#include "app/launch_at_login.h"

#include <gtest/gtest.h>

#include "backends/simulated/recording_login_item_service.h"
#include "backends/simulated/simulated_mac.h"

namespace rivurazi {
namespace {

using Status = LoginItemService::Status;

struct LaunchCase {
    const char* name;
    std::optional<bool> didSetDefault;
    std::optional<bool> didReRegister;
    Status status;
    int expectedRegisterCalls;
};

TEST(LaunchAtLogin, LaunchStepsFollowTheInstallationState) {
    const std::vector<LaunchCase> cases = {
        {"first launch ever", std::nullopt, std::nullopt, Status::notRegistered, 1},
        {"earlier install, lost registration", true, std::nullopt, Status::notRegistered, 1},
        {"earlier install, still registered", true, std::nullopt, Status::enabled, 0},
        {"user switched it off", true, true, Status::notRegistered, 0},
        {"later launch", true, true, Status::enabled, 0},
    };
    for (const auto& c : cases) {
        sim::SimulatedMac mac;
        sim::RecordingLoginItemService service;
        service.setStatus(c.status);
        // An empty optional leaves the key absent instead of storing false, so the first row
        // starts with neither key.
        if (c.didSetDefault) mac.defaults().set(keys::kDidSetDefaultLoginItem, *c.didSetDefault);
        if (c.didReRegister) mac.defaults().set(keys::kDidReRegisterAfterRename, *c.didReRegister);
        LaunchAtLogin login(service, mac.defaults(), mac.log());
        login.reRegisterAfterRename();
        login.registerDefaultLoginItem();
        // In the first row both steps find their flag missing, yet together they may register only
        // once.
        EXPECT_EQ(service.registerCalls, c.expectedRegisterCalls) << c.name;
        EXPECT_EQ(mac.defaults().storedObject(keys::kDidSetDefaultLoginItem), Value(true)) << c.name;
        EXPECT_EQ(mac.defaults().storedObject(keys::kDidReRegisterAfterRename), Value(true)) << c.name;
    }
}

TEST(LaunchAtLogin, SwitchCallsTheServiceOnlyWhenTheStatusDiffers) {
    sim::SimulatedMac mac;
    sim::RecordingLoginItemService service;
    LaunchAtLogin login(service, mac.defaults(), mac.log());
    login.setEnabled(false);
    EXPECT_EQ(service.unregisterCalls, 0);
    login.setEnabled(true);
    // The first call left the service enabled, so this one must not raise registerCalls to 2.
    login.setEnabled(true);
    EXPECT_EQ(service.registerCalls, 1);
    EXPECT_TRUE(login.isEnabled());
    login.setEnabled(false);
    EXPECT_EQ(service.unregisterCalls, 1);
    EXPECT_FALSE(login.isEnabled());
}

TEST(LaunchAtLogin, FailedRegistrationLogsOnePlainLineAndIsNotRetried) {
    sim::SimulatedMac mac;
    sim::RecordingLoginItemService service;
    service.failWith = "Operation not permitted";
    {
        LaunchAtLogin login(service, mac.defaults(), mac.log());
        login.reRegisterAfterRename();
        login.registerDefaultLoginItem();
    }
    ASSERT_EQ(mac.log().plainLines(),
              std::vector<std::string>{"LaunchAtLogin toggle mislukt: Operation not permitted"});
    EXPECT_TRUE(mac.log().records().empty());
    // A second object on the same defaults plays the next launch. The service would still fail,
    // and a retry would make registerCalls 2.
    LaunchAtLogin nextLaunch(service, mac.defaults(), mac.log());
    nextLaunch.reRegisterAfterRename();
    nextLaunch.registerDefaultLoginItem();
    EXPECT_EQ(service.registerCalls, 1);
}

}  // namespace
}  // namespace rivurazi
