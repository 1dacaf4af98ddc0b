#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "backends/simulated/simulated_mac.h"
#include "dock/dock_layout_service.h"
#include "dock/dock_loggers.h"
#include "dock/dock_test_support.h"
#include "dock/dock_update_coordinator.h"
#include "overlay/overlay_services.h"
#include "settings/app_settings.h"

namespace rivurazi::test {

// A 1920 × 1120 screen under a recorded bottom Dock whose plate is (100, 1050, 1000, 70):
// "A" and "C" run, "B" does not, and a running tile that names no application comes last. Icons
// are the tiles' 40-point images.
inline sim::Scenario plateScenario() {
    auto tile = [](std::optional<std::string> id, double x, bool running) {
        auto t = appTile(id.value_or("none"), Rect(x, 1050, 60, 70), Rect(x + 10, 1055, 40, 40), running);
        if (!id) {
            t.bundleIdentifier.reset();
            t.url = "file:///Volumes/Gone/Thing.app/";
        }
        return t;
    };
    return recordedScenario(
        Rect(99, 1050, 1002, 70),
        {tile("A", 110, true), tile("B", 170, false), tile("C", 230, true),
         otherTile(ax::kSeparatorDockItem, Rect(290, 1050, 10, 70)), tile(std::nullopt, 300, true)},
        {1920, 1120});
}

// The simulated Mac with the program's services, made as the delegate makes them.
class OverlayControllerFixture : public ::testing::Test {
  protected:
    OverlayControllerFixture() { mac.load(plateScenario()); }

    OverlayServices overlayServices() {
        return {[this] { return services.settings(); }, [this] { return services.layoutService(); },
                [this] { return services.coordinator(); }, [this] { return appleIndicators; }};
    }

    std::vector<std::string> lines(const char* category) { return mac.log().lines(category); }
    std::uint64_t layerWrites() { return mac.windowServer().layerContext().writeCount(); }
    // What an outside writer does; the store hears of it only on a later turn.
    void writeOutside(const char* key, Value value) { mac.defaults().writeFromOtherProcess(key, value); }

    sim::SimulatedMac mac;
    AppServices services{mac};
    std::shared_ptr<DockAppleIndicatorController> appleIndicators;
};

}  // namespace rivurazi::test
