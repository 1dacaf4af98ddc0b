#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/app_services.h"
#include "backends/macos/mac_accessibility.h"
#include "backends/macos/mac_darwin_notification_center.h"
#include "backends/macos/mac_distributed_notification_center.h"
#include "backends/macos/mac_preferences_domain.h"
#include "backends/macos/mac_user_defaults.h"
#include "backends/simulated/simulated_mac.h"
#include "cf_double.h"

namespace rivurazi::macos::test {

// The simulated Mac with the C-interface adapters in place of the ports they implement: the
// accessibility service, the Dock's preferences, the user defaults and the distributed and
// Darwin centres go through the adapters, the double and back into the simulated Mac.
class MacAdaptersPlatform : public Platform {
  public:
    explicit MacAdaptersPlatform(sim::SimulatedMac& mac)
        : mac_(mac),
          defaults_(mac.mainBundle().identifier.value_or(""), mac.notificationCenter(), mac.mainLoop()),
          distributed_(mac.mainLoop()) {}

    MainLoop& mainLoop() override { return mac_.mainLoop(); }
    Clock& clock() override { return mac_.clock(); }
    std::shared_ptr<SerialQueue> makeSerialQueue(const std::string& label) override {
        return mac_.makeSerialQueue(label);
    }
    UserDefaults& standardDefaults() override { return defaults_; }
    NotificationCenter& notificationCenter() override { return mac_.notificationCenter(); }
    NotificationCenter& distributedNotificationCenter() override { return distributed_; }
    DarwinNotificationCenter& darwinNotificationCenter() override { return darwin_; }
    LogSink& logSink() override { return mac_.logSink(); }
    const BundleInfo& mainBundle() const override { return mac_.mainBundle(); }
    const std::vector<std::string>& arguments() const override { return mac_.arguments(); }
    StatusBar& statusBar() override { return mac_.statusBar(); }
    Application& application() override { return mac_.application(); }
    LoginItemService& loginItemService() override { return mac_.loginItemService(); }
    SoftwareUpdateFramework& softwareUpdateFramework() override { return mac_.softwareUpdateFramework(); }
    int systemMajorVersion() const override { return mac_.systemMajorVersion(); }
    WindowServer& windowServer() override { return mac_.windowServer(); }
    Accessibility& accessibility() override { return accessibility_; }
    Workspace& workspace() override { return mac_.workspace(); }
    PreferencesDomain& dockPreferences() override { return dockPreferences_; }
    ScreenList& screens() override { return mac_.screens(); }
    ProcessRunner& processRunner() override { return mac_.processRunner(); }

    MacUserDefaults& macDefaults() { return defaults_; }

  private:
    sim::SimulatedMac& mac_;
    MacAccessibility accessibility_;
    MacPreferencesDomain dockPreferences_{kDockBundleIdentifier};
    MacUserDefaults defaults_;
    MacDistributedNotificationCenter distributed_;
    MacDarwinNotificationCenter darwin_;
};

// A simulated Mac seen through the adapters. Whatever a test made on them is ended before the
// double's books are checked: every reference handed out must have been released exactly once.
class MacAdaptersTest : public ::testing::Test {
  protected:
    void TearDown() override {
        endProgram();
        auto report = session.report();
        EXPECT_TRUE(report.clean()) << report.describe();
    }
    AppServices& program() {
        if (!services) services.emplace(*platform);
        return *services;
    }
    // The program's objects and the adapters go; the Mac stays.
    void endProgram() {
        services.reset();
        platform.reset();
    }

    sim::SimulatedMac mac;
    cfdouble::Session session{mac};
    std::optional<MacAdaptersPlatform> platform{std::in_place, mac};
    std::optional<AppServices> services;
};

}  // namespace rivurazi::macos::test
