/*
 * Runs the overlay's dot controller against a simulated Mac and checks what reaches the window,
 * the log and the Dock's own indicator preference. A refresh enters through start(), a direct
 * apply() call, the coordinator, a settings change or a posted notification; it ends in dots on
 * the overlay window and an applied line, or in a hidden window. The "indicators" log lines and
 * the recording window's counters are the main evidence, so tests take a baseline of them after
 * start() and compare later. Simulated time moves when a test advances it, which makes bursts and
 * debounces repeatable.
 */
#include "overlay/dock_indicator_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "apple_indicators/dock_apple_indicator_controller.h"
#include "dock/dock_notifications.h"
#include "overlay/dot_request_examples.h"
#include "overlay/overlay_controller_fixture.h"
#include "overlay/shown_dots.h"

namespace rivurazi {
namespace {

using T = DockRefreshTrigger;
using O = DockOrientation;
using S = IndicatorShape;
constexpr double kEps = 1e-9;
using testing::bottomDot;

// --- The debug line about one dot ------------------------------------------------------------

class LayoutDotTest : public ::testing::Test {
  protected:
    LayoutDotTest() { mac.log().enableDebug("dots"); }
    // Declared before loggers, which is built from it; members are initialised in declaration
    // order.
    sim::SimulatedMac mac;
    DockLoggers loggers{mac};
};

TEST_F(LayoutDotTest, DebugLineNamesTheDotAndHidesTheNumbers) {
    auto request = bottomDot(3, 13);
    // With no bundle identifier the line has to print "?" in its place, as the expected text below
    // shows.
    request.bundleIdentifier.reset();
    DockIndicatorController::layoutDot(request, loggers.dots());
    ASSERT_EQ(mac.log().records().size(), 1u);
    const auto& r = mac.log().records()[0];
    EXPECT_EQ(r.level, LogLevel::debug);
    EXPECT_EQ(r.rendered,
              "layout bundle=? distance=<private> orient=bottom icon=(20.0,13.0,40.0x40.0) "
              "plate=(10.0,10.0,1000.0x70.0) ideal=(<private>,<private>) center=(<private>,<private>) "
              "clamped=true");
    // The hidden numbers are still in the record: distance, ideal y 15 and centre y 12, each
    // behind its precision.
    ASSERT_EQ(r.args.size(), 15u);
    // A precision travels as its own argument just ahead of its number, so distance 3 takes two
    // slots: 2 at index 1 and 3.0 at index 2. Adding or reordering a field in the line shifts
    // these indices.
    EXPECT_EQ(r.args[1], LogArg(std::int64_t(2)));
    EXPECT_EQ(r.args[2], LogArg(3.0));
    EXPECT_EQ(r.args[8], LogArg(std::int64_t(1)));
    EXPECT_EQ(r.args[9], LogArg(15.0));
    EXPECT_EQ(r.args[13], LogArg(12.0));
}

TEST_F(LayoutDotTest, NoDebugLineIsMadeWhileDebugIsOff) {
    // A second Mac is needed because the fixture's constructor has already enabled "dots"
    // debugging on its own one.
    sim::SimulatedMac quiet;
    DockLoggers quietLoggers{quiet};
    DockIndicatorController::layoutDot(bottomDot(3), quietLoggers.dots());
    EXPECT_TRUE(quiet.log().records().empty());
}

// --- The controller --------------------------------------------------------------------------

// A Dock preference that takes every write and a Dock that is back at once.
class RecordingDockDriver : public DockAppleProcessIndicatorDriving {
  public:
    std::optional<bool> currentShowProcessIndicators() override { return value; }
    // Records each write in order and also updates value, so a later read returns what was last
    // written and the write looks successful to the caller.
    bool writeShowProcessIndicators(bool v) override {
        written.push_back(v);
        value = v;
        return true;
    }
    // A new pid makes the restarted Dock distinguishable from the old one: 500 becomes 501.
    void restartDock() override { ++pid; }
    std::optional<std::int32_t> dockProcessIdentifier() override { return pid; }
    // Answers at once whatever pid and timeout are passed, so a restart costs no simulated time.
    bool waitForDockRelaunch(std::optional<std::int32_t>, Duration) override { return true; }

    // Starts as true, meaning that the Dock shows its own indicators, so a recorded write of true
    // is a write that changes nothing.
    std::optional<bool> value = true;
    std::vector<bool> written;
    std::int32_t pid = 500;
};

class IndicatorControllerTest : public test::OverlayControllerFixture {
  protected:
    // Makes and starts a controller; the first layout is already applied on return, so tests can
    // look at the dots without running the loop. Settings or scenario changes meant for that first
    // layout must come before this call.
    std::shared_ptr<DockIndicatorController> started() {
        auto c = DockIndicatorController::make(mac, overlayServices(), services.loggers());
        c->start();
        return c;
    }
    // The cast is unchecked and relies on the simulated window server handing out RecordingWindow
    // objects.
    static sim::RecordingWindow& recording(DockIndicatorController& c) {
        return static_cast<sim::RecordingWindow&>(c.window().window());
    }
    std::vector<std::string> lines() { return OverlayControllerFixture::lines("indicators"); }
    static std::vector<IndicatorDot> dots(DockIndicatorController& c) {
        return test::shownDots(c.window().window());
    }
    // Past the refresh bursts of the start and the first keep-alive checks, and the 0.3 s debounce
    // after the last report.
    void settle() { mac.advance(seconds(5)); }
    // Puts an Apple-indicator controller over a recording driver into the fixture. Tests here call
    // it before started(), which gathers the overlay services when it makes the dot controller.
    // The refresh callback is empty, so a change to the Dock's indicators asks for no new layout,
    // and the returned driver is shared so that the test can read its writes.
    std::shared_ptr<RecordingDockDriver> withAppleIndicators() {
        auto driver = std::make_shared<RecordingDockDriver>();
        appleIndicators = std::make_shared<DockAppleIndicatorController>(
            mac.makeSerialQueue("appleProcessIndicators"), driver, mac.mainLoop(), mac.clock(),
            [](DockRefreshTrigger) {});
        return driver;
    }
};

TEST_F(IndicatorControllerTest, MakingItTouchesNoServiceAndShowsNothing) {
    // Trust is withdrawn first, so that making the controller is tried in the state of a user who
    // has not granted access yet.
    mac.accessibility().setTrusted(false);
    auto c = DockIndicatorController::make(mac, overlayServices(), services.loggers());
    EXPECT_TRUE(mac.defaults().registered().empty()) << "the settings store is made later in the launch";
    EXPECT_FALSE(c->isTrusted());
    EXPECT_FALSE(c->window().isVisible());
    EXPECT_FALSE(c->window().overlayIsPresented());
}

TEST_F(IndicatorControllerTest, OneDotPerRunningAppInItsColour) {
    auto settings = services.settings();
    settings->setIndicatorColor(Color::srgb(0, 1, 0));
    // Only "C" has its own colour, so the second expected dot is red and the others keep the green
    // default.
    settings->setPerAppColors({{"C", "#FF0000"}});
    auto c = started();

    // Plate (100, 0, 1000, 70) in window space, grown by 10 on every side.
    EXPECT_EQ(c->window().frame(), Rect(90, -10, 1020, 90));
    EXPECT_TRUE(c->window().isVisible());
    EXPECT_TRUE(c->window().overlayIsPresented());
    // Icons at local y 35: near 33, rim 12, p3 = 15 + 0.14 · 21. "B" does not run; the tile that
    // names no application gets the default colour.
    const std::vector<std::pair<double, Color>> expected = {
        {50, Color::srgb(0, 1, 0)}, {170, Color::srgb(1, 0, 0)}, {240, Color::srgb(0, 1, 0)}};
    ASSERT_EQ(dots(*c).size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const IndicatorDot dot = dots(*c)[i];
        EXPECT_NEAR(dot.center.x, expected[i].first, kEps) << i;
        EXPECT_NEAR(dot.center.y, 17.94, kEps) << i;
        EXPECT_EQ(dot.size, (Size{4, 4})) << i;
        EXPECT_EQ(dot.cornerRadius, 2) << i;
        EXPECT_EQ(dot.color, expected[i].second) << i;
    }
    EXPECT_EQ(lines().front(), "indicator controller start");
    EXPECT_EQ(lines().back(), "layout applied trigger=startup distance=<private> dots=3 orient=bottom");

    // The coordinator's requests reach it once each (after the burst of the start's own request).
    mac.advance(seconds(1.1));
    // The count of exactly one is the point: a second subscription, or a burst still running,
    // would log the manual line more than once.
    services.coordinator()->requestRefresh(T::manual);
    EXPECT_EQ(mac.log().count("indicators",
                              "layout applied trigger=manual distance=<private> dots=3 orient=bottom"),
              1u);
}

TEST_F(IndicatorControllerTest, ShapeGlowAndDistanceChangesRedrawOnALaterTurn) {
    auto c = started();
    mac.advance(seconds(1.1));  // the start's burst is over: a settings request dispatches at once
    auto settings = services.settings();
    settings->setIndicatorShape(S::pill);
    settings->setIndicatorGlow(true);
    settings->setIndicatorDistanceToIcon(0);
    // The three setters only queue a refresh; the dots change when the loop runs, and the last
    // line then carries the settingsChange trigger.
    mac.runUntilIdle();
    ASSERT_EQ(dots(*c).size(), 3u);
    // Size 4 gives a pill of 2.2 · 4 = 8.8 by 0.85 · 4 = 3.4. At distance 0 its centre lies half
    // its thickness below the icon's edge at local y 35, so at 33.3.
    EXPECT_EQ(dots(*c)[0].size, (Size{8.8, 3.4}));
    EXPECT_TRUE(dots(*c)[0].glow);
    EXPECT_NEAR(dots(*c)[0].center.y, 35 - 1.7, kEps) << "touching the icon";
    EXPECT_EQ(lines().back(),
              "layout applied trigger=settingsChange distance=<private> dots=3 orient=bottom");
}

// Every Dock side: the dots sit inside the plate, between each icon and the screen edge.
class IndicatorOrientationTest : public IndicatorControllerTest, public ::testing::WithParamInterface<O> {};

TEST_P(IndicatorOrientationTest, DotsSitOnTheScreenEdgeSideOfTheirIcons) {
    auto s = test::laidOutScenario({"A", "B", "C"});
    s.dockPreferences.insert_or_assign("orientation", Value(std::string(caseName(GetParam()))));
    mac.load(s);
    auto c = started();

    // The layout is read a second time here, independently of the controller, so that the dots are
    // compared with the Dock's geometry and not with the controller's own numbers.
    auto& geometry = services.layoutService()->geometry();
    auto layout = geometry.readLayout();
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->orientation, GetParam());
    const Rect frame = c->window().frame();
    // Converts to window space and then takes off the window's origin, the space the dot centres
    // are in. With the plate (100, 0, 1000, 70) and a window at (90, -10) the result is (10, 10,
    // 1000, 70).
    auto local = [&](const Rect& r) {
        auto w = *geometry.toWindowSpace(r);
        return Rect(w.x - frame.x, w.y - frame.y, w.width, w.height);
    };
    const Rect plate = local(layout->plate);
    std::vector<Rect> icons;
    for (auto& item : layout->items)
        if (item.isRunning) icons.push_back(local(item.iconFrame));

    ASSERT_EQ(dots(*c).size(), icons.size());
    // Keeps the loop below from passing without having checked a dot.
    ASSERT_GE(icons.size(), 3u);
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const Point p = dots(*c)[i].center;
        EXPECT_TRUE(plate.contains(p)) << i << " " << p;
        // How far the centre lies beyond the icon's side that faces the screen edge.
        const double beyond = GetParam() == O::bottom ? icons[i].minY() - p.y
                              : GetParam() == O::left ? icons[i].minX() - p.x
                                                      : p.x - icons[i].maxX();
        EXPECT_GT(beyond, 0) << i << " " << p;
    }
    EXPECT_TRUE(lines().back().ends_with("orient=" + std::string(caseName(GetParam()))));
}

INSTANTIATE_TEST_SUITE_P(EverySide, IndicatorOrientationTest, ::testing::Values(O::bottom, O::left, O::right),
                         [](const auto& info) { return std::string(caseName(info.param)); });

// Every reason the dots cannot be shown: its line once when they go (none for missing screens),
// silence while hidden, and back on the next refresh.
struct IndicatorHideCase {
    const char* name;
    std::function<void(sim::SimulatedMac&)> cause;
    std::function<void(sim::SimulatedMac&)> undo;
    // Empty when hiding for this reason must log nothing.
    std::optional<std::string> line;
};

class IndicatorHideTest : public IndicatorControllerTest,
                          public ::testing::WithParamInterface<IndicatorHideCase> {};

TEST_P(IndicatorHideTest, HidesOnceAndComesBack) {
    auto c = started();
    GetParam().cause(mac);
    // Counted after the cause, so that only lines written by the apply() calls below are compared.
    // From n lines, both calls together must reach n + 1, or stay at n for missing screens.
    const auto linesBefore = lines().size();

    c->apply(T::manual);
    c->apply(T::manual);
    const auto& line = GetParam().line;
    ASSERT_EQ(lines().size(), linesBefore + (line ? 1 : 0));
    if (line) {
        EXPECT_EQ(lines().back(), *line);
    }
    EXPECT_FALSE(c->window().isVisible());
    EXPECT_FALSE(c->window().overlayIsPresented());
    EXPECT_EQ(recording(*c).orderOutCount(), 1);
    // The remembered layout must go too; otherwise the unchanged layout could be taken as already
    // applied when the cause is undone.
    EXPECT_FALSE(c->lastAppliedFingerprint());
    // Hidden, the dots are no longer shown: a second reason to hide them logs nothing either.
    mac.accessibility().setTrusted(false);
    c->apply(T::manual);
    EXPECT_EQ(lines().size(), linesBefore + (line ? 1 : 0));
    // Trust is given back before the undo, so that the return of the dots depends on the case's
    // own reason alone.
    mac.accessibility().setTrusted(true);

    GetParam().undo(mac);
    c->apply(T::manual);
    EXPECT_TRUE(c->window().isVisible());
    EXPECT_TRUE(c->window().overlayIsPresented());
    EXPECT_EQ(dots(*c).size(), 3u);
    EXPECT_TRUE(lines().back().starts_with("layout applied trigger=manual ")) << lines().back();
}

INSTANTIATE_TEST_SUITE_P(
    EveryReason, IndicatorHideTest,
    ::testing::Values(
        IndicatorHideCase{
            "indicatorsOff",
            [](auto& m) { m.defaults().writeFromOtherProcess(keys::kIndicatorsEnabled, Value(false)); },
            [](auto& m) { m.defaults().writeFromOtherProcess(keys::kIndicatorsEnabled, Value(true)); },
            "layout hidden indicators off"},
        IndicatorHideCase{"untrusted", [](auto& m) { m.accessibility().setTrusted(false); },
                          [](auto& m) { m.accessibility().setTrusted(true); }, "layout hidden no AX trust"},
        IndicatorHideCase{"dockNotRunning", [](auto& m) { m.dock().stop(false); },
                          [](auto& m) {
                              m.dock().start(false);
                              m.advance(seconds(1));  // until its list is filled
                          },
                          "layout hidden dock unreadable trigger=manual"},
        IndicatorHideCase{"noScreens", [](auto& m) { m.screens().setScreens({}); },
                          [](auto& m) { m.load(test::plateScenario()); }, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IndicatorControllerTest, KeepAliveSkipsAnUnchangedLayoutUnlessTheDotsAreNoLongerPresented) {
    auto c = started();
    auto& w = recording(*c);
    const auto logged = lines().size();
    // Log lines, layer writes and frame writes are all counted, because a skipped refresh has to
    // leave each of them alone.
    const auto writes = layerWrites();
    const auto frames = w.frameWrites().size();
    c->apply(T::keepAlive);
    EXPECT_EQ(lines().size(), logged);
    EXPECT_EQ(layerWrites(), writes);
    EXPECT_EQ(w.frameWrites().size(), frames);
    EXPECT_EQ(w.orderFrontCount(), 1);

    // Hides the window behind the controller's back: the layout it last applied is still the
    // current one, so only the check of the presented flag can make this keep-alive draw again.
    c->window().setOverlayIsPresented(false);
    c->window().orderOut();
    c->apply(T::keepAlive);
    EXPECT_TRUE(c->window().isVisible());
    EXPECT_TRUE(c->window().overlayIsPresented());
    EXPECT_EQ(lines().back(), "layout applied trigger=keepAlive distance=<private> dots=3 orient=bottom");
}

// The Dock's own indicators go off only while our dots show and the user asks for it, and come
// back when the dots go or the program quits.
TEST_F(IndicatorControllerTest, TellsTheAppleIndicatorControllerWhetherDotsAreDrawn) {
    auto driver = withAppleIndicators();
    // Set before the start, so that the first report of shown dots already leads to hiding and the
    // first recorded write is false.
    services.settings()->setHideAppleIndicators(true);
    auto c = started();
    settle();
    EXPECT_EQ(driver->written, std::vector<bool>{false});

    writeOutside(keys::kIndicatorsEnabled, Value(false));
    c->apply(T::manual);
    // The report that the dots are gone takes effect only after the debounce, so the write of true
    // is not there before time has moved on.
    settle();
    EXPECT_EQ(driver->written, (std::vector<bool>{false, true}));

    writeOutside(keys::kIndicatorsEnabled, Value(true));
    // Comes before the dots return. The dots are then drawn again while the setting still asks for
    // hiding, and the list must stay at {false, true} instead of gaining another false.
    appleIndicators->prepareForQuit();
    c->apply(T::manual);
    settle();
    EXPECT_TRUE(c->window().overlayIsPresented());
    EXPECT_EQ(driver->written, (std::vector<bool>{false, true})) << "never hidden again while quitting";
}

TEST_F(IndicatorControllerTest, WithTheDotsShownButTheSettingOffTheDocksIndicatorsStay) {
    auto driver = withAppleIndicators();
    auto c = started();
    settle();
    EXPECT_TRUE(c->window().overlayIsPresented());
    EXPECT_EQ(driver->written, std::vector<bool>{true}) << "the first decision writes, as after every launch";
}

TEST_F(IndicatorControllerTest, NothingReachesAControllerThatIsGone) {
    withAppleIndicators();
    auto c = started();  // leaves a second Apple-indicator report queued
    std::weak_ptr<DockIndicatorController> weak = c;
    // Leaves a settings refresh pending as well, so the controller goes away with work still
    // queued for it.
    services.settings()->setIndicatorSize(9);
    c.reset();
    // Also proves that the queued work and the subscriptions hold no owning reference; one would
    // keep the controller alive past reset().
    ASSERT_TRUE(weak.expired());
    const auto before = lines().size();

    // First the work queued before the release runs, then new requests arrive through the
    // coordinator and the notification centre, and two seconds give timers their chance to fire.
    // None of it may add a line.
    mac.runUntilIdle();
    services.coordinator()->requestRefresh(T::manual);
    mac.notificationCenter().post(Notification{kDockAccessibilityNeedsRefresh, {}, {}});
    mac.advance(seconds(2));
    EXPECT_EQ(lines().size(), before);
}

TEST_F(IndicatorControllerTest, DockInvalidationAppliesAtOnce) {
    auto c = started();
    // The loop is not run between the post and the check, so this passes only if the observer
    // applies the layout inside the post call, unlike a settings change, which waits for a later
    // turn.
    mac.notificationCenter().post(Notification{kDockAccessibilityNeedsRefresh, {}, {}});
    EXPECT_EQ(lines().back(),
              "layout applied trigger=dockInvalidate distance=<private> dots=3 orient=bottom");
}

}  // namespace
}  // namespace rivurazi
