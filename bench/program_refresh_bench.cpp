// The whole program's cost on a Dock of 20 application tiles plus a separator, a folder and the
// trash: one burst second (60 ticks, both overlays) and one unchanged keep-alive refresh.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "app/app_services.h"
#include "dock/dock_test_support.h"
#include "dock/dock_update_coordinator.h"
#include "overlay/dock_background_controller.h"
#include "overlay/dock_indicator_controller.h"
#include "platform/accessibility_names.h"

namespace rivurazi {
namespace {

sim::Scenario twentyAppDock() {
    std::vector<std::string> ids;
    for (int i = 0; i < 20; ++i) ids.push_back("com.example.app" + std::to_string(i));
    auto s = test::laidOutScenario(ids);
    s.dock.tiles.insert(s.dock.tiles.end() - 1, test::otherTile(ax::kFolderDockItem));
    return s;
}

struct Program {
    Program() {
        mac.load(twentyAppDock());
        delegate = AppDelegate::make(services);
        delegate->applicationDidFinishLaunching();
        mac.advance(seconds(10));  // launch burst and the first Dock restart are over
        mac.accessibility().resetCounts();
    }
    std::uint64_t layerWrites() { return mac.windowServer().layerContext().writeCount(); }

    sim::SimulatedMac mac;
    AppServices services{mac};
    std::shared_ptr<AppDelegate> delegate;
};

// Runs `step` once per iteration and reports the accessibility calls and layer writes it made.
template <typename Step>
void measure(benchmark::State& state, Program& p, Step step) {
    std::uint64_t writes = 0;
    std::int64_t calls = 0;
    for (auto _ : state) {
        auto w0 = p.layerWrites();
        auto c0 = p.mac.accessibility().totalCalls();
        step();
        writes += p.layerWrites() - w0;
        calls += p.mac.accessibility().totalCalls() - c0;
    }
    state.counters["ax_calls"] =
        benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kAvgIterations);
    state.counters["layer_writes"] =
        benchmark::Counter(static_cast<double>(writes), benchmark::Counter::kAvgIterations);
}

// One request and the second of burst ticks after it.
void BM_BurstSecond(benchmark::State& state) {
    Program p;
    measure(state, p, [&] {
        p.services.coordinator()->requestRefresh(DockRefreshTrigger::manual);
        p.mac.advance(seconds(1.0));
    });
}
BENCHMARK(BM_BurstSecond)->Unit(benchmark::kMillisecond);

// One keep-alive tick on an unchanged Dock, with everything it sets off.
void BM_KeepAliveSecond(benchmark::State& state) {
    Program p;
    measure(state, p, [&] { p.mac.advance(seconds(1.0)); });
}
BENCHMARK(BM_KeepAliveSecond)->Unit(benchmark::kMicrosecond);

// One `keepAlive` refresh of both overlays on an unchanged Dock: a read each, no window work.
void BM_KeepAliveRefresh(benchmark::State& state) {
    Program p;
    measure(state, p, [&] {
        p.delegate->backgroundController().apply(DockRefreshTrigger::keepAlive);
        p.delegate->indicatorController().apply(DockRefreshTrigger::keepAlive);
    });
}
BENCHMARK(BM_KeepAliveRefresh)->Unit(benchmark::kMicrosecond);

// The simulated Dock's own price of one attribute read, to take out of the figures above.
void BM_SimulatedAttributeRead(benchmark::State& state) {
    Program p;
    auto docks = p.mac.workspace().runningApplications(kDockBundleIdentifier);
    auto element = p.mac.accessibility().applicationElement(docks.front()->processIdentifier());
    for (auto _ : state)
        benchmark::DoNotOptimize(p.mac.accessibility().copyAttributeValue(element, ax::kChildren));
}
BENCHMARK(BM_SimulatedAttributeRead);

}  // namespace
}  // namespace rivurazi
