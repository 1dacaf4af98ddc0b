// The per-app colours sheet with many overrides: opening it, and the main thread's cost of one
// change, from the write through the redraw to the sheet drawn again. Targets at 10,000 entries:
// opening under 0.3 s, a change under 16 ms (one frame).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <cstdio>
#include <memory>

#include "app/app_services.h"
#include "backends/desktop/shell/qt_app_window.h"
#include "backends/simulated/simulated_mac.h"
#include "settings/app_settings.h"
#include "settings_ui/per_app_colors_editor_row.h"
#include "settings_ui/per_app_colors_list.h"
#include "settings_ui/per_app_indicator_colors_editor.h"
#include "shell_ui/shell_program.h"
#include "widgets/color_well.h"

namespace rivurazi::ui {
namespace {

// A control of the sheet by its object name.
template <typename W>
W& control(const QWidget& sheet, const char* name) {
    return *dynamic_cast<W*>(sheet.findChild<QWidget*>(QString::fromLatin1(name)));
}

// The row at the top of the list as scrolled.
PerAppColorsEditorRow* topRow(const QWidget& sheet) {
    const QWidget* viewport =
        control<PerAppColorsList>(sheet, PerAppIndicatorColorsEditor::kListName).viewport();
    PerAppColorsEditorRow* top = nullptr;
    for (auto* child : viewport->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        auto* row = dynamic_cast<PerAppColorsEditorRow*>(child);
        if (row && row->isVisibleTo(viewport) && row->geometry().intersects(viewport->rect()) &&
            (!top || row->y() < top->y()))
            top = row;
    }
    return top;
}

std::string idOf(int i) {
    char text[40];
    std::snprintf(text, sizeof text, "com.example.app%05d", i);
    return text;
}

// The program's views on the simulated Mac, with `count` overrides; one in ten of their apps is
// installed and a few run, so names and icons come from every source.
struct Program {
    explicit Program(int count) {
        settings = program.services().settings();
        PerAppColors map;
        for (int i = 0; i < count; ++i) {
            const std::string id = idOf(i);
            map[id] = i % 2 ? "#FF9F0A" : "#0A84FF";
            if (i % 10 == 0) {
                mac.workspace().install(
                    {id, "App " + std::to_string(i), "/Applications/App" + std::to_string(i) + ".app",
                     ActivationPolicy::regular, AppIcon{Color::srgb(0.2, 0.5, 0.9), "A"}});
            }
            if (i % 500 == 0) mac.workspace().launch(id, false);
        }
        settings->setPerAppColors(map);
        mac.runUntilIdle();
    }
    std::unique_ptr<PerAppIndicatorColorsEditor> open() {
        auto sheet = std::make_unique<PerAppIndicatorColorsEditor>(
            PerAppIndicatorColorsEditor::Context{.settings = *settings,
                                                 .workspace = mac.workspace(),
                                                 .mainLoop = mac.mainLoop(),
                                                 .tooltipPanel = program.views().tooltipPanel()},
            nullptr);
        sheet->setAttribute(Qt::WA_DeleteOnClose, false);
        sheet->show();
        mac.runUntilIdle();
        drawn(*sheet);
        return sheet;
    }
    // Laid out and painted, as the window system would have it on the next frame.
    static void drawn(QWidget& sheet) {
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(sheet.grab());
    }

    sim::SimulatedMac mac;
    ShellProgram program{mac, [] { return std::make_unique<desktop::QtAppWindow>(); }};
    std::shared_ptr<AppSettings> settings;
};

void BM_OpenPerAppColors(benchmark::State& state) {
    Program program(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto sheet = program.open();
        state.PauseTiming();
        sheet.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenPerAppColors)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A colour picked in the first row's well.
void BM_PickAColor(benchmark::State& state) {
    Program program(static_cast<int>(state.range(0)));
    auto sheet = program.open();
    bool orange = false;
    for (auto _ : state) {
        orange = !orange;
        topRow(*sheet)->colorWell().pick(orange ? QColor(0xff, 0x9f, 0x0a) : QColor(0x30, 0xd1, 0x58));
        program.mac.runUntilIdle();
        Program::drawn(*sheet);
    }
}
BENCHMARK(BM_PickAColor)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// An identifier typed and added, which sorts into the middle of the list, then removed again:
// two changes per iteration.
void BM_AddThenRemove(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Program program(count);
    auto sheet = program.open();
    const std::string id = idOf(count / 2) + "b";
    for (auto _ : state) {
        control<QLineEdit>(*sheet, PerAppIndicatorColorsEditor::kBundleIdName)
            .setText(QString::fromStdString(id));
        control<QAbstractButton>(*sheet, PerAppIndicatorColorsEditor::kAddName).click();
        program.mac.runUntilIdle();
        Program::drawn(*sheet);
        PerAppColors map = program.settings->perAppColors();
        map.erase(id);
        program.settings->setPerAppColors(map);
        program.mac.runUntilIdle();
        Program::drawn(*sheet);
    }
    state.counters["changes"] =
        benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AddThenRemove)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace rivurazi::ui

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
