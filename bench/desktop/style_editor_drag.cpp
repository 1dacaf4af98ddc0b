// What a fast drag in the style editor costs the desktop program: the whole program (Qt platform,
// Dock stand-in, services, delegate, views) runs offscreen in a configuration folder of its own;
// the line-size slider of a new style's editor is moved 120 times a second for two seconds
// through its own widget, as a fast mouse would. Prints the main thread's CPU over the drag and
// the repaints of every window, then one JSON line:
//   {"drag":"line_size","seconds":2,"main_thread_cpu_percent":…,"plate_repaints":…,"other_repaints":…}
// Build it in Release for meaningful CPU figures.
#include <time.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "app/app_delegate.h"
#include "backends/desktop/desktop_platform.h"
#include "backends/desktop/dock/dock_host.h"
#include "backends/desktop/drawing/qt_layer_window.h"
#include "backends/desktop/shell/qt_app_window.h"
#include "desktop_main/desktop_scenario.h"
#include "overlay/background_window.h"
#include "overlay/dock_background_controller.h"
#include "overlay/dock_indicator_controller.h"
#include "overlay/indicator_window.h"
#include "settings_ui/background_tab_model.h"
#include "settings_ui/percent_slider.h"
#include "settings_ui/settings_window.h"
#include "settings_ui/style_editor_sheet.h"
#include "shell_ui/shell_program.h"
#include "tooltip/vyn_slider_row.h"

namespace {

using namespace rivurazi;
using namespace rivurazi::desktop;

constexpr int kSeconds = 2;
constexpr int kChangesPerSecond = 120;

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Runs the event loop for `ms` of wall time.
void runFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Repaints per window while counting. A window repaints its dirty widgets in one pass, which
// starts with the paint event of the window's own widget: that event is what is counted.
class RepaintCounter : public QObject {
  public:
    bool counting = false;
    std::map<QWidget*, int> byWindow;

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (counting && event->type() == QEvent::Paint && object->isWidgetType() &&
            static_cast<QWidget*>(object)->isWindow())
            ++byWindow[static_cast<QWidget*>(object)];
        return false;
    }
};

QString nameOf(QWidget* window) {
    if (!window->windowTitle().isEmpty()) return window->windowTitle();
    return QString::fromLatin1(window->metaObject()->className());
}

int fail(const char* what) {
    std::fprintf(stderr, "style_editor_drag: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Never the user's own settings, Dock preferences or display.
    QTemporaryDir home;
    if (!home.isValid()) return fail("no temporary folder");
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_RUNTIME_DIR", (home.path() + "/runtime").toUtf8());
    QDir().mkpath(home.path() + "/runtime");
    QFile::setPermissions(home.path() + "/runtime",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    DesktopPlatform platform;
    platform.loadScenario(DesktopScenario::builtIn(), DockHost::PreferenceWrite::all);
    ui::ShellProgram program(platform, [] { return std::make_unique<QtAppWindow>(); });
    const std::shared_ptr<AppDelegate>& delegate = program.delegate();
    platform.mainLoop().post([&delegate] { delegate->applicationDidFinishLaunching(); });
    runFor(5000);  // the launch, its Dock restart and their bursts

    // The user's way in: Settings…, the Background tab, the "New style" tile.
    delegate->openSettings();
    runFor(300);
    auto window = std::dynamic_pointer_cast<ui::SettingsWindow>(delegate->settingsWindow());
    if (!window) return fail("no settings window");
    window->select(ui::SettingsTab::background);
    runFor(300);
    QAbstractButton* newStyle = nullptr;
    for (auto* button : window->widget().findChildren<QAbstractButton*>())
        if (button->accessibleName() == QString::fromUtf8(ui::background_texts::kNewStyleAccessibleName))
            newStyle = button;
    if (!newStyle) return fail("no New style tile");
    newStyle->click();
    runFor(300);
    ui::StyleEditorSheet* sheet = nullptr;
    for (auto* s : window->widget().findChildren<ui::StyleEditorSheet*>())
        if (s->isOpen()) sheet = s;
    if (!sheet) return fail("the style editor did not open");
    auto* lineSize = dynamic_cast<ui::PercentSlider*>(
        sheet->findChild<QWidget*>(QString::fromLatin1(ui::StyleEditorSheet::kLineSizeName)));
    QSlider& slider = lineSize->row().slider();
    auto* plate = dynamic_cast<QtLayerWindow*>(&delegate->backgroundController().window().window());
    auto* dots = dynamic_cast<QtLayerWindow*>(&delegate->indicatorController().window().window());
    if (!plate || !dots) return fail("the overlays are no desktop windows");
    runFor(1500);  // the editor's own burst is over

    RepaintCounter repaints;
    app.installEventFilter(&repaints);
    const int changes = kSeconds * kChangesPerSecond;
    int done = 0;
    QTimer drag;
    drag.setTimerType(Qt::PreciseTimer);
    drag.setInterval(1000 / kChangesPerSecond);
    QEventLoop loop;
    QObject::connect(&drag, &QTimer::timeout, [&] {
        // Back and forth over the range, a new value each time, as a hand on the handle.
        const int span = slider.maximum() - slider.minimum();
        const int step = done % (2 * span / 7);
        const int offset = step * 7 <= span ? step * 7 : 2 * span - step * 7;
        slider.setSliderPosition(slider.minimum() + offset);
        if (++done == changes) loop.quit();
    });
    QElapsedTimer wall;
    repaints.counting = true;
    const double cpuStart = threadCpuSeconds();
    wall.start();
    drag.start();
    loop.exec();
    const double cpu = threadCpuSeconds() - cpuStart;
    const double seconds = double(wall.nsecsElapsed()) * 1e-9;
    repaints.counting = false;

    int plateRepaints = 0, otherRepaints = 0;
    repaints.byWindow.try_emplace(&dots->widget(), 0);
    for (auto& [w, count] : repaints.byWindow) {
        const bool isPlate = w == &plate->widget();
        const bool isSheet = w == sheet->window();
        const QString name = isPlate                ? QStringLiteral("plate")
                             : w == &dots->widget() ? QStringLiteral("dots")
                                                    : nameOf(w);
        std::fprintf(stderr, "  %-28s %5d repaints%s\n", name.toUtf8().constData(), count,
                     isSheet ? " (editor sheet)" : "");
        if (isPlate) {
            plateRepaints += count;
        } else if (!isSheet) {
            otherRepaints += count;
        }
    }
    std::fprintf(stderr, "  %d value changes in %.2f s of wall time, %.3f s of main-thread CPU\n", done,
                 seconds, cpu);
    std::printf(
        "{\"drag\":\"line_size\",\"seconds\":%d,\"main_thread_cpu_percent\":%.1f,\"plate_repaints\":%d,"
        "\"other_repaints\":%d}\n",
        kSeconds, 100 * cpu / seconds, plateRepaints, otherRepaints);
    sheet->reject();
    return 0;
}
