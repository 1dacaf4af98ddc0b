#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <memory>

#include "app/app_delegate.h"
#include "app/app_services.h"
#include "backends/desktop/drawing/qt_screen_space.h"
#include "backends/desktop/shell/qt_app_window.h"
#include "backends/simulated/simulated_mac.h"
#include "shell_ui/shell_program.h"
#include "support/ui_test_support.h"

namespace rivurazi::testing {

// The delegate on the simulated Mac with the real Qt windows, wired as the desktop program wires
// them. The simulated primary screen is Qt's, so window-server frames mean the same to both; a
// second screen lies to its right.
class ShellViewsTest : public ::testing::Test {
  protected:
    ShellViewsTest() {
        delegate->applicationDidFinishLaunching();
        mac.runUntilIdle();
    }
    const Screen& screen(int i) { return mac.screens().list().at(static_cast<std::size_t>(i)); }
    ActivationPolicy policy() { return mac.recordingApplication().activationPolicy(); }

    // The screens are in place before the program is made.
    static sim::SimulatedMac& withScreens(sim::SimulatedMac& mac, const Rect& primary, const Rect& second) {
        mac.screens().setScreens(
            {Screen{primary, Rect(0, 70, primary.width, primary.height - 95)},
             Screen{second, Rect(second.x, second.y, second.width, second.height - 25)}});
        return mac;
    }

    Rect primary = desktop::QtScreenSpace::current().toWindowServer(
        QRectF(QGuiApplication::primaryScreen()->geometry()));
    Rect second = Rect(primary.maxX(), 100, 1280, 720);
    sim::SimulatedMac mac;
    ui::ShellProgram program{withScreens(mac, primary, second),
                             [] { return std::make_unique<desktop::QtAppWindow>(); }};
    AppServices& services = program.services();
    const std::shared_ptr<AppDelegate>& delegate = program.delegate();
};

}  // namespace rivurazi::testing
