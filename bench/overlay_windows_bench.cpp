/*
 * Times single apply calls on the indicator and background windows, with no controller or Dock
 * read involved. The dots, fill and frames are built before the loops, so their construction stays
 * out of the figures.
 */
#include <benchmark/benchmark.h>

#include "backends/simulated/simulated_mac.h"
#include "overlay/background_window.h"
#include "overlay/indicator_window.h"

namespace rivurazi {
namespace {

// Dots stand 64 apart, starting at 30 plus shift: with shift 0.5, i = 2 lands at x = 158.5. The
// last field is true for even i.
std::vector<IndicatorDot> dots(int count, double shift) {
    std::vector<IndicatorDot> list;
    for (int i = 0; i < count; ++i)
        list.push_back({{30 + 64.0 * i + shift, 15}, {4, 4}, Color::srgb(1, 1, 1), 2, i % 2 == 0});
    return list;
}

// Every keep-alive and burst refresh hands the same dots again; this is the cost of finding that out.
void BM_IndicatorApplyUnchanged(benchmark::State& state) {
    sim::SimulatedMac mac;
    IndicatorWindow window(mac.windowServer());
    const auto list = dots(static_cast<int>(state.range(0)), 0);
    const Rect frame{200, -10, 2000, 90};
    // The first apply is made untimed, so each timed one repeats content the window already has.
    window.apply(list, frame);
    for (auto _ : state) window.apply(list, frame);
}
BENCHMARK(BM_IndicatorApplyUnchanged)->Arg(10)->Arg(40);

// The Dock's own animation moves every dot on each burst tick.
void BM_IndicatorApplyMoved(benchmark::State& state) {
    sim::SimulatedMac mac;
    IndicatorWindow window(mac.windowServer());
    const auto a = dots(static_cast<int>(state.range(0)), 0);
    const auto b = dots(static_cast<int>(state.range(0)), 0.5);
    const Rect frame{200, -10, 2000, 90};
    bool flip = false;
    // The flip happens before the choice, so a goes first, then b; successive calls differ by 0.5
    // in x while the frame stays put.
    for (auto _ : state) window.apply((flip = !flip) ? a : b, frame);
}
BENCHMARK(BM_IndicatorApplyMoved)->Arg(10)->Arg(40);

void BM_PlateApplyUnchanged(benchmark::State& state) {
    sim::SimulatedMac mac;
    BackgroundWindow plate(mac.windowServer());
    const Fill fill{Color::srgb(0, 0, 0, 0.8), Color::srgb(1, 1, 1, 0.8), 0.85, false, false};
    const Rect frame{220, 0, 1000, 70};
    plate.apply(fill, frame);
    for (auto _ : state) plate.apply(fill, frame);
}
BENCHMARK(BM_PlateApplyUnchanged);

}  // namespace
}  // namespace rivurazi
