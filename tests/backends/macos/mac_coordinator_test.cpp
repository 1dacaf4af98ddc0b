#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dock/dock_update_coordinator.h"
#include "mac_adapters_fixture.h"
#include "platform/accessibility_names.h"

namespace rivurazi::macos::test {
namespace {

// What happens to the Dock while the coordinator runs, done the same way to any Mac.
using Script = std::function<void(sim::SimulatedMac&)>;

struct CoordinatorCase {
    const char* name;
    Script script;
};

void startCoordinator(AppServices& services, std::vector<DockRefreshTrigger>& seen, Subscription& handler) {
    handler = services.coordinator()->addHandler([&seen](DockRefreshTrigger t) { seen.push_back(t); });
    services.coordinator()->start();
}

const CoordinatorCase kCoordinatorCases[] = {
    {"quietDock", [](sim::SimulatedMac& m) { m.advance(seconds(3)); }},
    {"applicationLaunchesAndQuits",
     [](sim::SimulatedMac& m) {
         m.advance(seconds(1));
         m.workspace().launch("com.example.Editor");
         m.advance(seconds(2));
         m.workspace().terminate("com.example.Editor");
         m.advance(seconds(2));
     }},
    {"dockRestarts",
     [](sim::SimulatedMac& m) {
         m.advance(seconds(1));
         m.dock().restart();
         m.advance(seconds(12));
     }},
    {"dockMovesToTheLeft",
     [](sim::SimulatedMac& m) {
         m.advance(seconds(1));
         m.dock().setOrientation("left");
         m.advance(seconds(2));
     }},
    {"dockGoneForGood",
     [](sim::SimulatedMac& m) {
         m.advance(seconds(1));
         m.dock().stop();
         m.advance(seconds(12));
     }},
    {"trustGrantedLater",
     [](sim::SimulatedMac& m) {
         m.accessibility().setTrusted(false);
         m.advance(seconds(1));
         m.accessibility().setTrusted(true);
         m.dock().restart();
         m.advance(seconds(12));
     }},
};

class MacCoordinatorTest : public MacAdaptersTest, public ::testing::WithParamInterface<CoordinatorCase> {};

// The coordinator over the Accessibility adapter (observer, run-loop source, trust check, element
// reads) logs exactly what it logs over the simulated ports, and dispatches the same triggers.
TEST_P(MacCoordinatorTest, FollowsTheDockAsOverTheSimulatedPorts) {
    sim::SimulatedMac twin;
    AppServices overSimulated(twin);
    std::vector<DockRefreshTrigger> expected;
    Subscription twinHandler;
    startCoordinator(overSimulated, expected, twinHandler);
    GetParam().script(twin);

    std::vector<DockRefreshTrigger> seen;
    Subscription handler;
    startCoordinator(program(), seen, handler);
    GetParam().script(mac);

    ASSERT_FALSE(twin.log().lines("coordinator").empty());
    EXPECT_EQ(mac.log().lines("coordinator"), twin.log().lines("coordinator"));
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(mac.accessibility().observedNotifications(mac.dock().listElement()),
              twin.accessibility().observedNotifications(twin.dock().listElement()));
}

INSTANTIATE_TEST_SUITE_P(Scripts, MacCoordinatorTest, ::testing::ValuesIn(kCoordinatorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The seven notifications are registered on the Dock's list, and an AXObserver callback reaches
// the coordinator as an axObserver request.
TEST_F(MacAdaptersTest, ObserverCallbacksArriveAsAxObserverRequests) {
    std::vector<DockRefreshTrigger> seen;
    Subscription handler;
    startCoordinator(program(), seen, handler);
    mac.advance(seconds(2));
    EXPECT_EQ(
        mac.accessibility().observedNotifications(mac.dock().listElement()),
        (std::vector<std::string>{ax::kMoved, ax::kResized, ax::kCreated, ax::kElementDestroyed,
                                  ax::kLayoutChanged, ax::kSelectedChildrenChanged, ax::kValueChanged}));
    EXPECT_EQ(mac.log().count("coordinator", "AX observer attached pid=" + std::to_string(*mac.dock().pid())),
              1u);
    EXPECT_GT(session.calls("CFRunLoopAddSource"), 0);
    auto requested = [&] { return mac.log().count("coordinator", "refresh requested trigger=axObserver"); };
    auto before = requested();
    seen.clear();
    mac.workspace().launch("com.example.Editor", false);
    mac.advance(seconds(0.1));
    // A request inside a running burst is served by the burst's next tick, so only the log
    // names the trigger then; a refresh follows either way.
    EXPECT_GT(requested(), before);
    EXPECT_FALSE(seen.empty());
}

// The observer's source leaves the main run loop when the observer goes: ending the program
// leaves no source on the loop and no observer alive (the fixture's books check both).
TEST_F(MacAdaptersTest, EndingTheProgramTakesTheObserverOffTheRunLoop) {
    std::vector<DockRefreshTrigger> seen;
    Subscription handler;
    startCoordinator(program(), seen, handler);
    mac.advance(seconds(1));
    handler.reset();
    endProgram();
    EXPECT_EQ(session.calls("CFRunLoopRemoveSource"), session.calls("CFRunLoopAddSource"));
    EXPECT_EQ(mac.accessibility().liveObserverCount(), 0u);
}

}  // namespace
}  // namespace rivurazi::macos::test
