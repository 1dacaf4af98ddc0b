/*
 * Times a refresh of both Dock overlays on a simulated Mac. Building a Program loads the Dock
 * scenario, starts the two controllers and clears the accessibility counts; the timed loops then
 * call apply on both directly, without advancing simulated time.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/app_services.h"
#include "dock/dock_loggers.h"
#include "dock/dock_test_support.h"
#include "overlay/dock_background_controller.h"
#include "overlay/dock_indicator_controller.h"
#include "overlay/overlay_services.h"

namespace rivurazi {
namespace {

std::vector<std::string> apps(int count) {
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i) ids.push_back("com.example.app" + std::to_string(i));
    return ids;
}

struct Program {
    explicit Program(int appCount) {
        mac.load(test::laidOutScenario(apps(appCount)));
        // These callbacks capture this, so a Program must stay at its address while anything still
        // holds them.
        OverlayServices s{[this] { return services.settings(); },
                          [this] { return services.layoutService(); },
                          [this] { return services.coordinator(); },
                          {}};
        background = DockBackgroundController::make(mac, s, services.loggers());
        indicators = DockIndicatorController::make(mac, s, services.loggers());
        background->start();
        indicators->start();
        // Reset only after both starts, or their reads would be counted in axReadsPerRefresh.
        mac.accessibility().resetCounts();
    }
    // Declared first because services is built on it; destruction runs in reverse, releasing the
    // controllers before either.
    sim::SimulatedMac mac;
    AppServices services{mac};
    std::shared_ptr<DockBackgroundController> background;
    std::shared_ptr<DockIndicatorController> indicators;
};

// What the once-a-second keep-alive costs when nothing changed: a Dock read and a fingerprint each.
void BM_KeepAliveUnchanged(benchmark::State& state) {
    Program p(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        p.background->apply(DockRefreshTrigger::keepAlive);
        p.indicators->apply(DockRefreshTrigger::keepAlive);
    }
    // The total is divided by iterations, and an iteration refreshes both overlays: one read by
    // each would show as 2, not 1.
    state.counters["axReadsPerRefresh"] =
        benchmark::Counter(p.mac.accessibility().calls(sim::SimulatedAccessibility::kCopyAttribute),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KeepAliveUnchanged)->Arg(10)->Arg(40);

// Every burst tick (60 a second after each request) applies both overlays in full.
void BM_BurstTick(benchmark::State& state) {
    Program p(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        p.background->apply(DockRefreshTrigger::burstTimer);
        p.indicators->apply(DockRefreshTrigger::burstTimer);
    }
}
BENCHMARK(BM_BurstTick)->Arg(10)->Arg(40);

}  // namespace
}  // namespace rivurazi
