// The cost model: how many accessibility round trips the whole program makes on the simulated
// Dock, and what they would cost on the real platform at one published figure per round trip.
// For 10, 20 and 40 application tiles (plus a separator, a folder and the trash) it prints one
// read, one burst tick, one burst second, one idle second, a typical minute and one second of
// slider drag, then one JSON line per tile count. docs/performance.md explains the model.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "app/app_services.h"
#include "dock/dock_layout_service.h"
#include "dock/dock_test_support.h"
#include "dock/dock_update_coordinator.h"
#include "platform/accessibility_names.h"
#include "platform/workspace.h"
#include "settings/app_settings.h"

namespace rivurazi {
namespace {

// One accessibility round trip on current hardware (a published measurement).
constexpr double kRoundTripSeconds = 54e-6;
constexpr double kFrameSeconds = 1.0 / 60.0;
// Tiles that the typical minute launches; they start out not running.
constexpr int kLaunched = 3;

std::string appId(int i) {
    return "com.example.app" + std::to_string(i);
}

sim::Scenario dockOf(int tiles) {
    std::vector<std::string> ids;
    for (int i = 0; i < tiles; ++i) ids.push_back(appId(i));
    auto s = test::laidOutScenario(ids);
    for (int i = 0; i < kLaunched && i < tiles; ++i) s.apps[std::size_t(i)].running = false;
    s.dock.tiles.insert(s.dock.tiles.end() - 1, test::otherTile(ax::kFolderDockItem));
    return s;
}

// The program after launch, once the launch burst and the first Dock restart are over.
struct Program {
    explicit Program(int tiles) {
        mac.load(dockOf(tiles));
        delegate = AppDelegate::make(services);
        delegate->applicationDidFinishLaunching();
        mac.advance(seconds(10.5));
    }
    long roundTrips() { return mac.accessibility().totalCalls(); }
    // Round trips made while `step` runs.
    long count(const std::function<void()>& step) {
        const long before = roundTrips();
        step();
        return roundTrips() - before;
    }
    void advance(double s) { mac.advance(seconds(s)); }

    sim::SimulatedMac mac;
    AppServices services{mac};
    std::shared_ptr<AppDelegate> delegate;
};

struct Figures {
    int tiles = 0;
    long read = 0, tick = 0, burstSecond = 0, idleSecond = 0, typicalMinute = 0, dragSecond = 0;
};

Figures measure(int tiles) {
    Figures f;
    f.tiles = tiles;
    {
        Program p(tiles);
        f.read = p.count([&] { (void)p.services.layoutService()->geometry().readLayout(); });
    }
    {
        // A tick in the middle of a burst, away from the keep-alive tick.
        Program p(tiles);
        p.services.coordinator()->requestRefresh(DockRefreshTrigger::manual);
        p.advance(0.2);
        f.tick = p.count([&] { p.advance(DockUpdateCoordinator::burstInterval.count()); });
    }
    {
        Program p(tiles);
        f.burstSecond = p.count([&] {
            p.services.coordinator()->requestRefresh(DockRefreshTrigger::manual);
            p.advance(1.0);
        });
    }
    {
        Program p(tiles);
        f.idleSecond = p.count([&] { p.advance(1.0); });
    }
    {
        // Three launches, a Space switch and one settings change, spread over the minute.
        Program p(tiles);
        f.typicalMinute = p.count([&] {
            p.advance(5);
            p.mac.workspace().launch(appId(0));
            p.advance(10);
            p.mac.workspace().launch(appId(1));
            p.advance(10);
            p.mac.workspace().postPlain(workspace::kActiveSpaceDidChange);
            p.advance(10);
            p.services.settings()->setIndicatorSize(5);
            p.advance(10);
            p.mac.workspace().launch(appId(2));
            p.advance(15);
        });
    }
    {
        // A slider dragged for one second: a settings write every frame.
        Program p(tiles);
        auto settings = p.services.settings();
        f.dragSecond = p.count([&] {
            for (int i = 0; i < 60; ++i) {
                settings->setIndicatorSize(4 + 0.1 * (i + 1));
                p.advance(kFrameSeconds);
            }
        });
    }
    return f;
}

void printRow(const char* what, long trips, double period, const char* periodName) {
    const double cost = double(trips) * kRoundTripSeconds;
    std::printf("  %-22s %9ld   %9.1f ms   %7.1f %% of %s\n", what, trips, cost * 1e3, 100 * cost / period,
                periodName);
}

}  // namespace
}  // namespace rivurazi

int main() {
    using namespace rivurazi;
    std::vector<Figures> all;
    for (int tiles : {10, 20, 40}) all.push_back(measure(tiles));
    for (const auto& f : all) {
        std::printf("%d application tiles        round trips   at 54 us       share of the main thread\n",
                    f.tiles);
        printRow("one read", f.read, kFrameSeconds, "a frame");
        printRow("one burst tick", f.tick, kFrameSeconds, "a frame");
        printRow("one burst second", f.burstSecond, 1, "the second");
        printRow("one idle second", f.idleSecond, 1, "the second");
        printRow("a typical minute", f.typicalMinute, 60, "the minute");
        printRow("one second of drag", f.dragSecond, 1, "the second");
        std::printf("\n");
    }
    for (const auto& f : all)
        std::printf(
            "{\"tiles\":%d,\"read\":%ld,\"tick\":%ld,\"burst_second\":%ld,\"idle_second\":%ld,"
            "\"typical_minute\":%ld,\"drag_second\":%ld}\n",
            f.tiles, f.read, f.tick, f.burstSecond, f.idleSecond, f.typicalMinute, f.dragSecond);
    return 0;
}
