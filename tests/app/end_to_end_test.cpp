// The program's own objects on the simulated Mac, started as the delegate starts them.
#include <gtest/gtest.h>

#include "app/app_delegate.h"
#include "app/app_services.h"
#include "apple_indicators/real_dock_apple_process_indicator_driver.h"
#include "overlay/dock_background_controller.h"
#include "overlay/dock_indicator_controller.h"
#include "overlay/overlay_controller_fixture.h"
#include "settings/app_settings.h"

namespace rivurazi {
namespace {

class EndToEnd : public ::testing::Test {
  protected:
    EndToEnd() { mac.load(test::plateScenario()); }

    void launch() {
        delegate = AppDelegate::make(services);
        delegate->applicationDidFinishLaunching();
        // Past the startup burst and the one restart of the Dock that every launch makes to put
        // its indicator setting in place.
        mac.advance(seconds(6));
        mac.log().clear();
    }
    BackgroundWindow& plate() { return delegate->backgroundController().window(); }
    IndicatorWindow& dots() { return delegate->indicatorController().window(); }
    std::vector<Point> dotCentres() {
        std::vector<Point> out;
        for (const auto& layer : dots().window().contentLayer()->sublayers())
            out.push_back({layer->frame().midX(), layer->frame().midY()});
        return out;
    }
    std::size_t logSize() { return mac.log().records().size(); }
    std::uint64_t layerWrites() { return mac.windowServer().layerContext().writeCount(); }
    std::optional<Value> dockIndicatorsPreference() {
        return mac.dockPreferences().copyValue(kShowProcessIndicatorsKey);
    }

    sim::SimulatedMac mac;
    AppServices services{mac};
    std::shared_ptr<AppDelegate> delegate;
};

TEST_F(EndToEnd, BottomDockGetsItsPlateAndADotPerRunningApp) {
    launch();
    // Plate (100, 1050, 1000, 70) on a screen 1120 high.
    EXPECT_EQ(plate().frame(), Rect(100, 0, 1000, 70));
    EXPECT_TRUE(plate().isVisible());
    // "Dot line": black over white, the white line at the screen edge.
    const GradientLayer* gradient = plate().window().contentLayer()->asGradient();
    ASSERT_TRUE(gradient);
    ASSERT_GE(gradient->locations().size(), 2u);
    EXPECT_EQ(gradient->locations()[1], 0.7) << "the fill's midpoint";

    // The dots window is the plate grown by 10; "A" and "C" and the nameless tile run, "B" not.
    EXPECT_EQ(dots().window().frame(), Rect(90, -10, 1020, 90));
    auto centres = dotCentres();
    ASSERT_EQ(centres.size(), 3u);
    // Icon 40 × 40 at local y 35: near 33, rim 12, distance 3 → 12 + 3 + 0.14 · 21.
    for (auto& c : centres) EXPECT_NEAR(c.y, 17.94, 1e-9);
    EXPECT_DOUBLE_EQ(centres[0].x, 110 + 30 - 90);
    EXPECT_DOUBLE_EQ(centres[1].x, 230 + 30 - 90);
}

TEST_F(EndToEnd, LaunchedAppGetsItsDotOnTheTurnAfterTheNotificationAndIdleWritesNothing) {
    launch();
    ASSERT_EQ(dotCentres().size(), 3u);
    mac.workspace().launch("B");
    EXPECT_EQ(dotCentres().size(), 3u);
    mac.runUntilIdle();
    EXPECT_EQ(dotCentres().size(), 4u);
    mac.advance(seconds(2));

    auto writes = layerWrites();
    auto lines = logSize();
    auto plateFrames = static_cast<sim::RecordingWindow&>(plate().window()).frameWrites().size();
    mac.advance(seconds(3));  // keep-alive ticks, nothing changed
    EXPECT_EQ(layerWrites(), writes);
    EXPECT_EQ(logSize(), lines);

    EXPECT_EQ(static_cast<sim::RecordingWindow&>(plate().window()).frameWrites().size(), plateFrames);
}

TEST_F(EndToEnd, SwitchingTheOverlaysOffLogsOneLineEachAndThenNothing) {
    launch();
    delegate->toggleEnabled();
    mac.advance(seconds(2));
    EXPECT_FALSE(plate().isVisible());
    auto hidden = [&](const char* prefix) {
        std::size_t n = 0;
        for (auto& l : mac.log().lines("background")) n += l.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    };
    EXPECT_EQ(hidden("layout hidden trigger="), 1u);

    delegate->toggleIndicators();
    mac.advance(seconds(2));
    EXPECT_FALSE(dots().window().isVisible());
    EXPECT_EQ(mac.log().count("indicators", "layout hidden indicators off"), 1u);

    auto lines = logSize();
    mac.advance(seconds(5));
    services.requestRefresh(DockRefreshTrigger::manual);
    mac.advance(seconds(2));
    EXPECT_EQ(hidden("layout hidden trigger="), 1u);
    EXPECT_EQ(mac.log().count("indicators", "layout hidden indicators off"), 1u);
    EXPECT_GT(logSize(), lines);  // the refresh itself is logged, the hide is not again
}

TEST_F(EndToEnd, WithoutTrustBothStayHiddenUntilItIsGranted) {
    mac.accessibility().setTrusted(false);
    launch();
    EXPECT_GE(mac.accessibility().promptCount(), 1);
    EXPECT_FALSE(plate().isVisible());
    EXPECT_FALSE(dots().window().isVisible());

    mac.accessibility().setTrusted(true);
    mac.advance(seconds(1.1));  // the next keep-alive refresh
    EXPECT_TRUE(plate().isVisible());
    EXPECT_TRUE(dots().window().isVisible());
}

TEST_F(EndToEnd, HiddenAppleIndicatorsComeBackAtQuitBeforeTerminateReturns) {
    mac.defaults().set(keys::kHideAppleIndicators, true);
    auto firstPid = mac.dock().pid();
    launch();
    mac.advance(seconds(5));
    EXPECT_EQ(dockIndicatorsPreference(), Value(false));
    EXPECT_NE(mac.dock().pid(), firstPid);
    EXPECT_FALSE(mac.dock().showsProcessIndicators());
    // One restart: the dots vanish while the new Dock starts, and that alone must not bring the
    // Dock's indicators back (which would restart it again, and again).
    mac.advance(seconds(20));
    EXPECT_EQ(mac.processRunner().runs().size(), 1u);
    EXPECT_EQ(dockIndicatorsPreference(), Value(false));
    // The overlays follow the new Dock.
    EXPECT_TRUE(plate().isVisible());
    EXPECT_EQ(dotCentres().size(), 3u);

    auto runs = mac.processRunner().runs().size();
    delegate->applicationWillTerminate();
    EXPECT_EQ(dockIndicatorsPreference(), Value(true));
    EXPECT_EQ(mac.processRunner().runs().size(), runs + 1);
    EXPECT_TRUE(mac.dock().isRunning());
    EXPECT_TRUE(mac.dock().showsProcessIndicators());
}

// A user's "killall Dock" (or a crash) while the Dock's indicators are hidden: the dots vanish
// with the Dock, which is not the user asking for the Dock's indicators back.
TEST_F(EndToEnd, AnOutsideDockRestartStaysOneRestartWithTheIndicatorsHiddenThroughout) {
    struct Case {
        const char* name;
        double relaunchDelay;
        bool notifiesWorkspace;
    };
    const Case cases[] = {
        {"usual", 1.0, true},
        {"slow Dock", 6.0, true},
        {"seen only in the process list", 1.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::SimulatedMac caseMac;
        caseMac.load(test::plateScenario());
        caseMac.defaults().set(keys::kHideAppleIndicators, true);
        AppServices caseServices{caseMac};
        auto caseDelegate = AppDelegate::make(caseServices);
        caseDelegate->applicationDidFinishLaunching();
        caseMac.advance(seconds(6));
        ASSERT_EQ(caseMac.dockPreferences().copyValue(kShowProcessIndicatorsKey), Value(false));
        ASSERT_EQ(caseMac.processRunner().runs().size(), 1u);

        caseMac.dock().setRelaunchDelay(seconds(c.relaunchDelay));
        caseMac.dock().setRestartNotifiesWorkspace(c.notifiesWorkspace);
        const int launches = caseMac.dock().launchCount();
        caseMac.dock().restart();
        int shown = 0;
        for (int tick = 0; tick < 20 * 20; ++tick) {  // 20 s, every 50 ms
            caseMac.advance(seconds(0.05));
            if (caseMac.dockPreferences().copyValue(kShowProcessIndicatorsKey) != Value(false)) ++shown;
        }
        EXPECT_EQ(shown, 0);
        EXPECT_EQ(caseMac.dock().launchCount(), launches + 1);
        EXPECT_EQ(caseMac.processRunner().runs().size(), 1u);
        EXPECT_FALSE(caseMac.dock().showsProcessIndicators());
        EXPECT_EQ(caseDelegate->indicatorController().window().window().contentLayer()->sublayers().size(),
                  3u);

        caseDelegate->applicationWillTerminate();
        EXPECT_EQ(caseMac.dockPreferences().copyValue(kShowProcessIndicatorsKey), Value(true));
        EXPECT_TRUE(caseMac.dock().showsProcessIndicators());
    }
}

// The hold is only for the Dock's absence: dots switched off while it is away still bring the
// Dock's indicators back once it is there again.
TEST_F(EndToEnd, DotsSwitchedOffWhileTheDockIsAwayBringItsIndicatorsBack) {
    mac.defaults().set(keys::kHideAppleIndicators, true);
    launch();
    ASSERT_EQ(dockIndicatorsPreference(), Value(false));
    mac.dock().restart();
    mac.advance(seconds(0.5));
    delegate->toggleIndicators();
    mac.advance(seconds(10));
    EXPECT_EQ(dockIndicatorsPreference(), Value(true));
    EXPECT_TRUE(mac.dock().showsProcessIndicators());
    EXPECT_EQ(mac.processRunner().runs().size(), 2u);
}

TEST_F(EndToEnd, FailingDockPreferenceWritesNeverRestartTheDock) {
    mac.defaults().set(keys::kHideAppleIndicators, true);
    mac.dockPreferences().setSynchronizeFails(true);
    launch();
    mac.advance(seconds(5));
    EXPECT_TRUE(mac.processRunner().runs().empty());
    EXPECT_EQ(mac.log().count("coordinator", "dock process change trigger=workspace"), 0u);
}

TEST_F(EndToEnd, DockRestartMidRunRecoversAndReappliesBothOverlays) {
    launch();
    auto oldPid = mac.dock().pid();
    mac.dock().restart();
    mac.runUntilIdle();
    mac.advance(seconds(4));
    EXPECT_NE(mac.dock().pid(), oldPid);
    EXPECT_EQ(mac.log().count("coordinator", "recovery poll begin"), 1u);
    EXPECT_EQ(mac.log().count("coordinator", "recovery poll success \u2014 dock list has items"), 1u);
    EXPECT_TRUE(plate().isVisible());
    EXPECT_EQ(plate().frame(), Rect(100, 0, 1000, 70));
    EXPECT_EQ(dotCentres().size(), 3u);
    ASSERT_TRUE(delegate->indicatorController().lastAppliedFingerprint());
    EXPECT_EQ(delegate->indicatorController().lastAppliedFingerprint()->dockPID, *mac.dock().pid());
}

}  // namespace
}  // namespace rivurazi
