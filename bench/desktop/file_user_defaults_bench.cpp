// What one settings write costs on the desktop: the settings window writes on every slider step.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "backends/desktop/defaults/file_user_defaults.h"
#include "backends/desktop/desktop_notification_center.h"
#include "backends/simulated/captured_log.h"

namespace {

using namespace rivurazi;

using Writes = desktop::FileUserDefaults::Writes;

class Domain {
  public:
    explicit Domain(Writes writes = Writes::immediate)
        : defaults_("app.rivurazi.Rivurazi", center_, log_, nullptr, writes) {}
    desktop::FileUserDefaults& defaults() { return defaults_; }

  private:
    // First, so that the domain's file lands in it.
    struct Home {
        Home() { qputenv("XDG_CONFIG_HOME", dir.path().toUtf8()); }
        QTemporaryDir dir;
    };
    Home home_;
    desktop::DesktopNotificationCenter center_;
    sim::CapturedLog log_;
    desktop::FileUserDefaults defaults_;
};

// Written through at once: what the main thread paid for a write before it moved off it.
void BM_SetNumber(benchmark::State& state) {
    Domain domain;
    // A realistic domain: a dozen settings and a few custom styles as JSON text.
    for (int i = 0; i < 12; ++i) domain.defaults().set("key" + std::to_string(i), Value(i));
    domain.defaults().set("customStyles", Value(std::string(std::size_t(state.range(0)), 'x')));
    double v = 0;
    for (auto _ : state) domain.defaults().set("indicatorSize", Value(v += 0.5));
}
BENCHMARK(BM_SetNumber)->Arg(256)->Arg(16384)->Unit(benchmark::kMicrosecond);

// What the program's main thread pays for one settings write now: the value in memory, the
// change announced and the writer told. The file is written on the writer's thread meanwhile.
void BM_SetNumberWrittenBehind(benchmark::State& state) {
    Domain domain(Writes::behind);
    for (int i = 0; i < 12; ++i) domain.defaults().set("key" + std::to_string(i), Value(i));
    domain.defaults().set("customStyles", Value(std::string(std::size_t(state.range(0)), 'x')));
    domain.defaults().flush();
    double v = 0;
    for (auto _ : state) domain.defaults().set("indicatorSize", Value(v += 0.5));
    state.counters["file_writes"] = domain.defaults().fileWrites();
}
BENCHMARK(BM_SetNumberWrittenBehind)->Arg(256)->Arg(16384)->Unit(benchmark::kMicrosecond);

// The overlays synchronise on every refresh; with a write pending that must not wait either.
void BM_SynchronizeWithAWritePending(benchmark::State& state) {
    Domain domain(Writes::behind);
    double v = 0;
    for (auto _ : state) {
        domain.defaults().set("indicatorSize", Value(v += 0.5));
        benchmark::DoNotOptimize(domain.defaults().synchronize());
    }
}
BENCHMARK(BM_SynchronizeWithAWritePending)->Unit(benchmark::kMicrosecond);

void BM_SynchronizeUnchanged(benchmark::State& state) {
    Domain domain;
    domain.defaults().set("enabled", Value(true));
    for (auto _ : state) benchmark::DoNotOptimize(domain.defaults().synchronize());
}
BENCHMARK(BM_SynchronizeUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
