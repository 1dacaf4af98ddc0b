// The cost model: what the whole program asks of the Dock on the simulated Mac, and what that
// would cost on the real platform at one published figure per round trip. For 10, 20, 40 and 80
// application tiles (plus a separator, a folder and the trash) it prints one read, one burst tick
// (round trips, attributes and the lookups outside the accessibility service), one burst second,
// one idle second, a typical minute and slider drags, then one JSON line per tile count.
// docs/performance.md explains the model.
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

// What a step asked of the Dock and of the system around it.
struct Cost {
    long roundTrips = 0;
    long attributes = 0;
    // Dock preferences, running-application lists and bundles.
    long lookups = 0;
};

// The program after launch, once the launch burst and the first Dock restart are over.
struct Program {
    explicit Program(int tiles) {
        mac.load(dockOf(tiles));
        delegate = AppDelegate::make(services);
        delegate->applicationDidFinishLaunching();
        mac.advance(seconds(10.5));
    }
    Cost now() {
        return {mac.accessibility().totalCalls(), mac.accessibility().totalAttributeReads(),
                long(mac.dockPreferences().totalReads()) + mac.workspace().lookupCount() +
                    mac.workspace().bundleLookupCount()};
    }
    // What was asked while `step` ran.
    Cost count(const std::function<void()>& step) {
        const Cost before = now();
        step();
        const Cost after = now();
        return {after.roundTrips - before.roundTrips, after.attributes - before.attributes,
                after.lookups - before.lookups};
    }
    long roundTrips(const std::function<void()>& step) { return count(step).roundTrips; }
    void advance(double s) { mac.advance(seconds(s)); }
    // A slider dragged for one second, `rate` settings writes a second, each on its own turn.
    void drag(int rate) {
        auto settings = services.settings();
        for (int i = 0; i < rate; ++i) {
            settings->setIndicatorSize(4 + 0.05 * (i + 1));
            advance(1.0 / rate);
        }
    }

    sim::SimulatedMac mac;
    AppServices services{mac};
    std::shared_ptr<AppDelegate> delegate;
};

struct Figures {
    int tiles = 0;
    long read = 0, burstSecond = 0, idleSecond = 0, typicalMinute = 0, dragSecond = 0, dragWindow = 0,
         drag120Second = 0;
    Cost tick;
};

Figures measure(int tiles) {
    Figures f;
    f.tiles = tiles;
    {
        // A read on its own, from scratch, as after the Dock was found afresh.
        Program p(tiles);
        auto& geometry = p.services.layoutService()->geometry();
        f.read = p.roundTrips([&] {
            geometry.clearCache();
            (void)geometry.readLayout();
        });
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
        f.burstSecond = p.roundTrips([&] {
            p.services.coordinator()->requestRefresh(DockRefreshTrigger::manual);
            p.advance(1.0);
        });
    }
    {
        Program p(tiles);
        f.idleSecond = p.roundTrips([&] { p.advance(1.0); });
    }
    {
        // Three launches, a Space switch and one settings change, spread over the minute.
        Program p(tiles);
        f.typicalMinute = p.roundTrips([&] {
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
        // A second of drag at 60 writes a second: its own second, then everything it causes up to
        // the end of its burst.
        Program p(tiles);
        // A burst runs while its ticks come, one a frame.
        double lastTick = -1;
        auto ticks = p.services.coordinator()->addHandler([&](DockRefreshTrigger trigger) {
            if (trigger == DockRefreshTrigger::burstTimer)
                lastTick = p.mac.clock().now().time_since_epoch().count();
        });
        auto bursting = [&] {
            return p.mac.clock().now().time_since_epoch().count() - lastTick < kFrameSeconds * 1.5;
        };
        f.dragSecond = p.roundTrips([&] { p.drag(60); });
        f.dragWindow = f.dragSecond;
        for (;;) {
            f.dragWindow += p.roundTrips([&] {
                while (bursting()) p.advance(kFrameSeconds);
            });
            // A keep-alive check after the burst may still find something the drag changed; a
            // quiet second is the idle cost, not the drag's.
            const long quiet = p.roundTrips([&] { p.advance(1.0); });
            if (!bursting()) break;
            f.dragWindow += quiet;
        }
    }
    {
        // A fast mouse: 120 value changes a second.
        Program p(tiles);
        f.drag120Second = p.roundTrips([&] { p.drag(120); });
    }
    return f;
}

void printRow(const char* what, long trips, double period, const char* periodName) {
    const double cost = double(trips) * kRoundTripSeconds;
    std::printf("  %-26s %9ld   %9.1f ms   %7.1f %% of %s\n", what, trips, cost * 1e3, 100 * cost / period,
                periodName);
}

}  // namespace
}  // namespace rivurazi

int main() {
    using namespace rivurazi;
    std::vector<Figures> all;
    for (int tiles : {10, 20, 40, 80}) all.push_back(measure(tiles));
    for (const auto& f : all) {
        std::printf("%d application tiles            round trips   at 54 us       share of the main thread\n",
                    f.tiles);
        printRow("one read", f.read, kFrameSeconds, "a frame");
        printRow("one burst tick", f.tick.roundTrips, kFrameSeconds, "a frame");
        // Whether a batch costs on the platform one round trip or what its attributes cost singly,
        // only a Mac can tell: both prices are shown.
        const double perAttribute = double(f.tick.attributes) * kRoundTripSeconds;
        std::printf("  %-26s %9ld attributes (%.1f ms, %.1f %% of a frame, if each costs a round trip),\n",
                    "", f.tick.attributes, perAttribute * 1e3, 100 * perAttribute / kFrameSeconds);
        std::printf("  %-26s %9ld lookups outside accessibility\n", "", f.tick.lookups);
        printRow("one burst second", f.burstSecond, 1, "the second");
        printRow("one idle second", f.idleSecond, 1, "the second");
        printRow("a typical minute", f.typicalMinute, 60, "the minute");
        printRow("a drag's second, 60 Hz", f.dragSecond, 1, "the second");
        printRow("a drag's window, 60 Hz", f.dragWindow, 1, "the second");
        printRow("a drag's second, 120 Hz", f.drag120Second, 1, "the second");
        std::printf("\n");
    }
    for (const auto& f : all)
        std::printf(
            "{\"tiles\":%d,\"read\":%ld,\"tick\":%ld,\"tick_attributes\":%ld,\"tick_lookups\":%ld,"
            "\"burst_second\":%ld,\"idle_second\":%ld,\"typical_minute\":%ld,\"drag_second\":%ld,"
            "\"drag_window\":%ld,\"drag120_second\":%ld}\n",
            f.tiles, f.read, f.tick.roundTrips, f.tick.attributes, f.tick.lookups, f.burstSecond,
            f.idleSecond, f.typicalMinute, f.dragSecond, f.dragWindow, f.drag120Second);
    return 0;
}
