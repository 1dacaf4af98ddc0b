// The Background tab with many custom styles: opening it (made, laid out and drawn once) and
// taking one change of the selection (the tab re-rendered and its box drawn again).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include "app/app_services.h"
#include "backends/simulated/simulated_mac.h"
#include "settings/app_settings.h"
#include "settings_ui/background_tab.h"

namespace rivurazi::ui {
namespace {

// Each style gets its own random id, which selection goes by; otherwise only the name differs,
// counting from 1.
std::vector<DockStyle> styles(int count) {
    std::vector<DockStyle> list;
    for (int i = 0; i < count; ++i)
        list.push_back(DockStyle{Uuid::random(), "Style " + std::to_string(i + 1), "#2A4D8F", "#F5C542", 0.25,
                                 true, false, 0.9});
    return list;
}

struct Program {
    explicit Program(int count) {
        services.settings()->setCustomStyles(styles(count));
        // Work set off by storing the styles runs here, before any timing starts.
        mac.runUntilIdle();
    }
    // The tab's context: no tooltips, no editor sheet.
    BackgroundSettingsTab::Services tab() { return {*services.settings(), services.mainLoop(), nullptr, {}}; }

    sim::SimulatedMac mac;
    AppServices services{mac};
};

void BM_OpenBackgroundTab(benchmark::State& state) {
    Program program(static_cast<int>(state.range(0)));
    // The tab is a local of the loop body, so its destruction is timed along with its opening.
    for (auto _ : state) {
        BackgroundSettingsTab tab(program.tab());
        tab.resize(440, 480);
        tab.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(tab.grab().toImage());
    }
}
BENCHMARK(BM_OpenBackgroundTab)->Arg(6)->Arg(100)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_SelectionChange(benchmark::State& state) {
    Program program(static_cast<int>(state.range(0)));
    BackgroundSettingsTab tab(program.tab());
    tab.resize(440, 480);
    tab.show();
    QCoreApplication::processEvents();
    // Found once, outside the loop; only this widget is grabbed below, not the whole tab.
    QWidget& grid = *tab.findChild<QWidget*>(QString::fromLatin1(background_names::kStyleGrid));
    const auto custom = program.services.settings()->customStyles();
    std::size_t i = 0;
    for (auto _ : state) {
        // Wraps around the list: with 6 styles the indexes go 0 to 5, then 0 again, so each step
        // selects a different style from the last.
        program.services.settings()->selectStyle(custom[i++ % custom.size()].id);
        // The simulated main loop runs before Qt's events, so updates it posts to Qt are handled
        // before the grab.
        program.mac.runUntilIdle();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(grid.grab().toImage());
    }
}
BENCHMARK(BM_SelectionChange)->Arg(6)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rivurazi::ui

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform plugin when constructed; a value
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Built before the benchmark flags are read: it takes Qt's own options out of argv, and
    // widgets cannot exist without it.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
