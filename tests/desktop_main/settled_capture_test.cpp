/*
 * Checks when a SettledCapture calls back, using a simulated Dock run by a real clock and Qt main
 * loop: at its delay while the Dock is up, and after the relaunch when the delay ends with the
 * Dock down. The fixture loads a scenario into a DockHost, and each test waits for the callback
 * before comparing clock readings.
 */
#include "desktop_main/settled_capture.h"

#include <gtest/gtest.h>

#include "backends/desktop/desktop_log_sink.h"
#include "backends/desktop/desktop_test_support.h"
#include "backends/desktop/qt_main_loop.h"
#include "platform/steady_clock.h"

namespace rivurazi::desktop {
namespace {

using testing::waitFor;

class SettledCaptureTest : public testing::FreshConfigHome {
  protected:
    void SetUp() override {
        FreshConfigHome::SetUp();
        host_ = std::make_unique<DockHost>(loop_, log_);
        auto scenario = sim::Scenario::standard();
        // Longer than the 0.1 s capture delay of the restart test, so that capture falls due while
        // the Dock is still down.
        scenario.dock.relaunchDelay = 0.3;
        host_->load(scenario, DockHost::PreferenceWrite::all);
    }
    void TearDown() override {
        host_.reset();
        FreshConfigHome::TearDown();
    }

    SteadyClock clock_;
    QtMainLoop loop_{clock_};
    DesktopLogSink log_{"test", DesktopLogSink::Options{nullptr, false}};
    std::unique_ptr<DockHost> host_;
};

TEST_F(SettledCaptureTest, IsTakenWhenDueWhileTheDockRuns) {
    int taken = 0;
    const auto start = clock_.now();
    SettledCapture capture(*host_, loop_, clock_, seconds(0.2), [&] { ++taken; });
    ASSERT_TRUE(waitFor([&] { return taken == 1; }));
    EXPECT_GE(clock_.now() - start, seconds(0.2));
    EXPECT_LT(clock_.now() - start, seconds(1.0));
}

// A capture due while the Dock restarts waits for the new process and a moment after it, so the
// picture shows the Dock and what the program draws around it.
TEST_F(SettledCaptureTest, WaitsOutADockRestart) {
    std::optional<DockSnapshot> atCapture;
    TimePoint capturedAt;
    std::optional<TimePoint> relaunched;
    // The first running state seen is the one timed; later changes leave it alone.
    auto watch = host_->changed().connect([&] {
        if (host_->snapshot().running && !relaunched) relaunched = clock_.now();
    });
    SettledCapture capture(*host_, loop_, clock_, seconds(0.1), [&] {
        atCapture = host_->snapshot();
        capturedAt = clock_.now();
    });
    const auto pid = host_->snapshot().pid;
    ASSERT_EQ(host_->processRunner().run("/usr/bin/killall", {"Dock"}), 0);

    ASSERT_TRUE(waitFor([&] { return atCapture.has_value(); }));
    EXPECT_TRUE(atCapture->running);
    EXPECT_NE(atCapture->pid, pid);
    ASSERT_TRUE(relaunched);
    // The 0.05 s of slack allows for the two moments being read from the clock in separate
    // callbacks.
    EXPECT_GE(capturedAt - *relaunched, SettledCapture::kSettle - seconds(0.05));
}

}  // namespace
}  // namespace rivurazi::desktop
