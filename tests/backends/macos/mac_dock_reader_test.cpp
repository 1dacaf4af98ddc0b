#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "dock/dock_geometry.h"
#include "dock/dock_layout_service.h"
#include "dock/dock_test_support.h"
#include "mac_adapters_fixture.h"

namespace rivurazi::macos::test {
namespace {

using rivurazi::test::appTile;
using rivurazi::test::otherTile;
using rivurazi::test::recordedScenario;

struct ReaderCase {
    const char* name;
    std::function<sim::Scenario()> scenario;
};

const ReaderCase kReaderCases[] = {
    {"standardBottomDock", [] { return sim::Scenario::standard(); }},
    {"leftDockByPreference",
     [] {
         auto s = sim::Scenario::standard();
         s.dockPreferences.insert_or_assign("orientation", Value("left"));
         s.dockPreferences.insert_or_assign("tilesize", Value("64"));
         return s;
     }},
    {"recordedTreeWithImagesAndTextUrl",
     [] {
         auto tile = appTile("com.example.Mail", Rect(110, 1002, 60, 66), Rect(120, 1010, 40, 40), true);
         tile.url = "file:///Applications/com.example.Mail.app/";
         return recordedScenario(Rect(100, 1000, 800, 70),
                                 {tile, otherTile(ax::kSeparatorDockItem, Rect(175, 1002, 10, 66)),
                                  appTile("com.example.Notes", Rect(190, 1002, 60, 66))},
                                 {1440, 1117});
     }},
    {"dockNotRunning",
     [] {
         auto s = sim::Scenario::standard();
         s.dock.running = false;
         return s;
     }},
    {"notTrusted",
     [] {
         auto s = sim::Scenario::standard();
         s.trusted = false;
         return s;
     }},
};

class MacDockReaderTest : public MacAdaptersTest, public ::testing::WithParamInterface<ReaderCase> {};

// The reader gives the same layout over the Accessibility and CFPreferences adapters as over the
// simulated ports, reading the same Mac at the same moment; every reference is released.
TEST_P(MacDockReaderTest, ReadsTheSameLayoutAsOverTheSimulatedPorts) {
    mac.load(GetParam().scenario());
    mac.advance(seconds(2));
    DockGeometry overSimulated(DockGeometry::Sources::of(mac));
    DockGeometry overAdapters(DockGeometry::Sources::of(*platform));
    for (auto detail : {DockGeometry::Detail::full, DockGeometry::Detail::withoutIcons}) {
        const auto expected = overSimulated.readLayout(detail);
        const auto read = overAdapters.readLayout(detail);
        EXPECT_EQ(read, expected);
        // Read again: the cached Dock element is reused, and still answers.
        EXPECT_EQ(overAdapters.readLayout(detail), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, MacDockReaderTest, ::testing::ValuesIn(kReaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MacAdaptersTest, ReadsTheRestartedDockThroughANewApplicationElement) {
    DockGeometry reader(DockGeometry::Sources::of(*platform));
    ASSERT_TRUE(reader.readLayout());
    auto elementsMade = [&] {
        return mac.accessibility().calls(sim::SimulatedAccessibility::kApplicationElement);
    };
    const int made = elementsMade();
    mac.dock().restart();
    mac.advance(seconds(3));
    ASSERT_TRUE(reader.readLayout());
    EXPECT_EQ(elementsMade(), made + 1);
    // The old element's reference went with the cache entry; none of it is left at the end.
}

// The keep-alive check answers the same over the adapters as over the simulated ports, through a
// quiet second, an application launch and a Dock restart.
TEST_F(MacAdaptersTest, LayoutServiceKeepAliveAnswersAsOverTheSimulatedPorts) {
    sim::SimulatedMac twin;
    AppServices overSimulated(twin);
    auto answers = [](sim::SimulatedMac& m, AppServices& services) {
        std::vector<bool> out;
        auto service = services.layoutService();
        auto step = [&](auto change) {
            change(m);
            m.advance(seconds(1.5));
            out.push_back(service->keepAliveCheck());
            out.push_back(service->keepAliveCheck());
        };
        step([](sim::SimulatedMac&) {});
        step([](sim::SimulatedMac& mm) { mm.workspace().launch("com.example.Editor"); });
        step([](sim::SimulatedMac& mm) { mm.dock().restart(); });
        return out;
    };
    const auto expected = answers(twin, overSimulated);
    EXPECT_EQ(answers(mac, program()), expected);
    EXPECT_NE(std::count(expected.begin(), expected.end(), true), 0);
}

}  // namespace
}  // namespace rivurazi::macos::test
