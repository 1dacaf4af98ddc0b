// The simulated Dock as its own process: its thread, its preferences file and the one lock.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/app_services.h"
#include "apple_indicators/dock_apple_indicator_controller.h"
#include "apple_indicators/real_dock_apple_process_indicator_driver.h"
#include "backends/desktop/defaults/defaults_file.h"
#include "backends/desktop/desktop_log_sink.h"
#include "backends/desktop/desktop_platform.h"
#include "backends/desktop/desktop_test_support.h"
#include "backends/desktop/dock/dock_host.h"
#include "backends/desktop/qt_main_loop.h"
#include "platform/accessibility_names.h"
#include "platform/steady_clock.h"
#include "platform/thread_serial_queue.h"

namespace rivurazi::desktop {
namespace {

using testing::waitFor;

// A bottom Dock that relaunches quickly: Finder running, Safari and Mail not, then the trash.
sim::Scenario quickScenario() {
    auto s = sim::Scenario::standard();
    s.dock.relaunchDelay = 0.2;
    s.dock.listFillDelay = 0.05;
    return s;
}

std::optional<std::size_t> tileOf(const DockSnapshot& s, const std::string& id) {
    for (std::size_t i = 0; i < s.tiles.size(); ++i)
        if (s.tiles[i].bundleIdentifier == id) return i;
    return std::nullopt;
}

class DockHostTest : public testing::FreshConfigHome {
  protected:
    void SetUp() override {
        FreshConfigHome::SetUp();
        host_ = std::make_unique<DockHost>(loop_, log_);
        host_->load(quickScenario(), DockHost::PreferenceWrite::all);
    }
    void TearDown() override {
        host_.reset();
        FreshConfigHome::TearDown();
    }

    std::optional<ProcessId> dockPid() {
        auto docks = host_->workspace().runningApplications(kDockBundleIdentifier);
        if (docks.empty()) return std::nullopt;
        return docks.front()->processIdentifier();
    }
    bool killallDock() { return host_->processRunner().run("/usr/bin/killall", {"Dock"}) == 0; }

    SteadyClock clock_;
    QtMainLoop loop_{clock_};
    DesktopLogSink log_{"test", DesktopLogSink::Options{nullptr, false}};
    std::unique_ptr<DockHost> host_;
};

// At quit the main thread blocks while the Apple indicator queue restarts the Dock and waits for
// the new process: the relaunch must happen without the main thread, and the new process reads
// the preference the queue wrote before the restart.
TEST_F(DockHostTest, RestartFromTheIndicatorQueueCompletesWhileTheMainThreadWaits) {
    const auto before = host_->snapshot();
    ASSERT_TRUE(before.running);
    ASSERT_TRUE(before.showsProcessIndicators);

    ThreadSerialQueue queue("apple-indicators");
    RealDockAppleProcessIndicatorDriver driver(host_->dockPreferences(), host_->workspace(),
                                               host_->processRunner(), clock_);
    bool relaunched = false;
    queue.sync([&] {
        ASSERT_TRUE(driver.writeShowProcessIndicators(false));
        auto previous = driver.dockProcessIdentifier();
        driver.restartDock();
        relaunched = driver.waitForDockRelaunch(previous, seconds(5));
    });

    ASSERT_TRUE(relaunched);
    const auto after = host_->snapshot();
    EXPECT_TRUE(after.running);
    EXPECT_NE(after.pid, before.pid);
    EXPECT_FALSE(after.showsProcessIndicators);
    EXPECT_EQ(after.tiles.size(), before.tiles.size());
}

// The stand-in restarts only the simulated Dock; every other program "fails to start".
TEST_F(DockHostTest, ProcessRunnerNeverStartsARealProgram) {
    const auto pid = dockPid();
    EXPECT_EQ(host_->processRunner().run("/usr/bin/killall", {"Finder"}), 1);
    EXPECT_EQ(host_->processRunner().run("/bin/sh", {"-c", "touch should-not-exist"}), std::nullopt);
    EXPECT_EQ(host_->processRunner().run("killall", {"Dock"}), std::nullopt);
    EXPECT_EQ(dockPid(), pid);
    EXPECT_FALSE(std::filesystem::exists("should-not-exist"));
}

// The Dock reads its preferences only when a process starts: an outside change to its defaults
// file (what rivurazi-defaults does) shows at the next restart; the program sees it at once.
TEST_F(DockHostTest, OutsideChangesToTheDockDomainTakeEffectAtTheNextRestart) {
    const auto before = host_->snapshot();
    auto file = DefaultsFile::forDomain("com.apple.dock");
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->update([](ValueMap& values, const DefaultsReadResult&) {
                        values.insert_or_assign("tilesize", Value(64));
                    })
                    .ok);
    EXPECT_EQ(host_->dockPreferences().copyValue("tilesize"), Value(64));
    EXPECT_EQ(host_->snapshot().listFrame, before.listFrame);

    const auto pid = dockPid();
    ASSERT_TRUE(killallDock());
    EXPECT_FALSE(host_->snapshot().running);
    ASSERT_TRUE(waitFor([&] { return host_->snapshot().running; }));
    const auto after = host_->snapshot();
    EXPECT_NE(after.pid, pid);
    EXPECT_EQ(after.listFrame.height, std::round(64 * 1.375) + 4);
    EXPECT_GT(after.listFrame.width, before.listFrame.width);
}

// Clicking an application's tile launches it or, while it runs, quits it; the program hears of
// both on the main loop, and the Dock's own model follows on its thread.
TEST_F(DockHostTest, ClickingATileLaunchesOrQuitsItsApplication) {
    std::vector<std::string> heard;
    auto launched = host_->workspace().notificationCenter().addObserver(
        workspace::kDidLaunchApplication, [&](const Notification&) { heard.push_back("launch"); });
    auto ended = host_->workspace().notificationCenter().addObserver(
        workspace::kDidTerminateApplication, [&](const Notification&) { heard.push_back("terminate"); });
    int changes = 0;
    auto changed = host_->changed().connect([&] { ++changes; });

    const auto safari = tileOf(host_->snapshot(), "com.apple.Safari").value();
    ASSERT_FALSE(host_->snapshot().tiles[safari].running);
    host_->clickTile(safari);
    ASSERT_TRUE(waitFor([&] { return host_->snapshot().tiles[safari].running && !heard.empty(); }));
    EXPECT_EQ(heard, std::vector<std::string>{"launch"});
    EXPECT_EQ(host_->workspace().runningApplications("com.apple.Safari").size(), 1u);

    host_->clickTile(safari);
    ASSERT_TRUE(waitFor([&] { return !host_->snapshot().tiles[safari].running && heard.size() == 2; }));
    EXPECT_EQ(heard.back(), "terminate");
    EXPECT_TRUE(host_->workspace().runningApplications("com.apple.Safari").empty());
    ASSERT_TRUE(waitFor([&] { return changes >= 2; }));

    // The separator, the folder and the trash start nothing.
    const auto count = host_->workspace().runningApplications().size();
    const auto tiles = host_->snapshot().tiles.size();
    for (std::size_t i = tiles - 3; i < tiles + 1; ++i) host_->clickTile(i);
    EXPECT_EQ(host_->workspace().runningApplications().size(), count);
}

// Many readers on other threads while the Dock restarts over and over: every read answers, from
// the old process or the new one, and nothing tears (run under ThreadSanitizer too).
TEST_F(DockHostTest, ReadersOnOtherThreadsStayConsistentAcrossRestarts) {
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    auto reader = [&] {
        while (!stop.load()) {
            auto docks = host_->workspace().runningApplications(kDockBundleIdentifier);
            if (!docks.empty()) {
                auto app = host_->accessibility().applicationElement(docks.front()->processIdentifier());
                auto children = host_->accessibility().copyAttributeValue(app, ax::kChildren);
                (void)children;
                (void)docks.front()->isTerminated();
            }
            (void)host_->dockPreferences().copyValue("tilesize");
            (void)host_->screens().screens();
            ++reads;
        }
    };
    std::thread a(reader), b(reader);
    for (int i = 0; i < 3; ++i) {
        const auto pid = dockPid();
        ASSERT_TRUE(killallDock());
        ASSERT_TRUE(waitFor([&] { return dockPid() && dockPid() != pid; }));
    }
    stop = true;
    a.join();
    b.join();
    EXPECT_GT(reads.load(), 0);
}

// The whole quit road on real threads: the Apple indicator controller hid the Dock's indicators;
// at quit the main thread blocks in prepareForQuit while the controller's queue writes them back
// on, restarts the Dock and waits for the new process, which shows them again.
TEST_F(DockHostTest, QuitPutsTheDocksIndicatorsBackWhileTheMainThreadBlocks) {
    host_.reset();
    DesktopPlatform platform(
        DesktopPlatform::Options{DesktopPlatform::defaultBundle(), {nullptr, false}, {}});
    platform.loadScenario(quickScenario(), DockHost::PreferenceWrite::all);
    AppServices services(platform);
    auto controller = services.appleIndicatorController();
    controller->start(dockLaunchObserver(platform.workspace()));
    auto shows = [&] { return platform.dockPreferences().copyValue("show-process-indicators"); };

    controller->update(true, true);
    ASSERT_TRUE(waitFor([&] {
        return shows() == Value(false) && platform.dockHost().snapshot().running &&
               !platform.dockHost().snapshot().showsProcessIndicators;
    }));
    const auto hiddenPid = platform.dockHost().snapshot().pid;

    controller->prepareForQuit();
    EXPECT_EQ(shows(), Value(true));
    const auto after = platform.dockHost().snapshot();
    EXPECT_TRUE(after.running);
    EXPECT_NE(after.pid, hiddenPid);
    EXPECT_TRUE(after.showsProcessIndicators);
}

}  // namespace
}  // namespace rivurazi::desktop
