// What one settings write costs on the desktop: the settings window writes on every slider step.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "platform/desktop/defaults/file_user_defaults.h"
#include "platform/desktop/desktop_notification_center.h"
#include "platform/simulated/captured_log.h"

namespace {

using namespace rivurazi;

class Domain {
  public:
    Domain() { qputenv("XDG_CONFIG_HOME", home_.path().toUtf8()); }
    desktop::FileUserDefaults& defaults() { return defaults_; }

  private:
    QTemporaryDir home_;
    desktop::DesktopNotificationCenter center_;
    sim::CapturedLog log_;
    desktop::FileUserDefaults defaults_{"app.rivurazi.Rivurazi", center_, log_};
};

void BM_SetNumber(benchmark::State& state) {
    Domain domain;
    // A realistic domain: a dozen settings and a few custom styles as JSON text.
    for (int i = 0; i < 12; ++i) domain.defaults().set("key" + std::to_string(i), Value(i));
    domain.defaults().set("customStyles", Value(std::string(std::size_t(state.range(0)), 'x')));
    double v = 0;
    for (auto _ : state) domain.defaults().set("indicatorSize", Value(v += 0.5));
}
BENCHMARK(BM_SetNumber)->Arg(256)->Arg(16384)->Unit(benchmark::kMicrosecond);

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
