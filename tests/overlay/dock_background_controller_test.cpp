#include "overlay/dock_background_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dock/dock_notifications.h"
#include "overlay/overlay_controller_fixture.h"
#include "overlay/plate_appearance.h"

namespace rivurazi {
namespace {

using T = DockRefreshTrigger;

const DockStyle& builtIn(const char* id) {
    for (const auto& style : styles::builtIn())
        if (style.id.text() == id) return style;
    return styles::defaultBuiltIn();
}

class BackgroundControllerTest : public test::OverlayControllerFixture {
  protected:
    std::shared_ptr<DockBackgroundController> make() {
        return DockBackgroundController::make(mac, overlayServices(), services.loggers());
    }
    std::shared_ptr<DockBackgroundController> started() {
        auto c = make();
        c->start();
        return c;
    }
    static sim::RecordingWindow& recording(DockBackgroundController& c) {
        return static_cast<sim::RecordingWindow&>(c.window().window());
    }
    std::vector<std::string> lines() { return OverlayControllerFixture::lines("background"); }

    // What the plate's layer in the window server shows, next to what a bottom Dock's plate in
    // `style` should show at the window's frame.
    static PlateAppearance shown(DockBackgroundController& c) {
        const auto content = c.window().window().contentLayer();
        const GradientLayer* layer = content ? content->asGradient() : nullptr;
        if (!layer) return {};
        return {layer->cornerRadius(), layer->startPoint(), layer->endPoint(), layer->colors(),
                layer->locations()};
    }
    static PlateAppearance drawn(DockBackgroundController& c, const DockStyle& style) {
        return plateAppearance(styles::fillOf(style), c.window().frame().size(), DockOrientation::bottom);
    }

    // Everything the plate could have done to the screen or the log.
    struct Trace {
        std::size_t logLines;
        std::uint64_t layerWrites;
        std::size_t frameWrites;
        int orderFronts;
        int orderOuts;
        friend bool operator==(const Trace&, const Trace&) = default;
    };
    Trace trace(DockBackgroundController& c) {
        auto& w = recording(c);
        return {lines().size(), layerWrites(), w.frameWrites().size(), w.orderFrontCount(),
                w.orderOutCount()};
    }
};

TEST_F(BackgroundControllerTest, MakingItTouchesNoServiceAndShowsNothing) {
    mac.accessibility().setTrusted(false);
    auto c = make();
    EXPECT_TRUE(mac.defaults().registered().empty()) << "the settings store is made later in the launch";
    EXPECT_FALSE(c->isTrusted());
    EXPECT_FALSE(c->window().isVisible());
    EXPECT_TRUE(lines().empty());
}

TEST_F(BackgroundControllerTest, StartShowsThePlateInWindowSpaceWithTheSelectedStyle) {
    auto c = started();
    // Plate (100, 1050, 1000, 70) under a screen 1120 high.
    EXPECT_EQ(c->window().frame(), Rect(100, 0, 1000, 70));
    EXPECT_TRUE(c->window().isVisible());
    EXPECT_EQ(shown(*c), drawn(*c, services.settings()->selectedStyle()));
    EXPECT_EQ(mac.log().count("coordinator", "coordinator start"), 1u) << "the start starts the coordinator";
    ASSERT_GE(lines().size(), 2u);
    EXPECT_EQ(lines().front(), "background controller start");
    EXPECT_EQ(lines().back(), "layout applied trigger=startup");

    // The coordinator's requests reach it once each, also after a second start (each request
    // once the burst before it has ended: a request during a burst is served by its next tick).
    auto applied = [this] { return mac.log().count("background", "layout applied trigger=manual"); };
    mac.advance(seconds(1.1));
    services.coordinator()->requestRefresh(T::manual);
    EXPECT_EQ(applied(), 1u);
    c->start();
    mac.advance(seconds(1.1));
    services.coordinator()->requestRefresh(T::manual);
    EXPECT_EQ(applied(), 2u);
}

TEST_F(BackgroundControllerTest, KeepAliveWithNothingChangedDoesNothing) {
    auto c = started();
    const auto before = trace(*c);
    c->apply(T::keepAlive);
    EXPECT_EQ(trace(*c), before);
}

TEST_F(BackgroundControllerTest, KeepAliveAfterAnAppLaunchedKeepsTheUnmovedPlate) {
    auto c = started();
    const auto before = trace(*c);
    // The recorded tile now runs and the plate stays put; the Dock's own notifications wait.
    mac.workspace().launch("B", false);
    mac.timeline().drainLane(sim::VirtualTimeline::kExternalLane);
    c->apply(T::keepAlive);
    ASSERT_TRUE(c->lastAppliedFingerprint());
    EXPECT_EQ(c->lastAppliedFingerprint()->runningBundleIDs, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(trace(*c), before);
}

TEST_F(BackgroundControllerTest, OtherTriggersApplyInFullAndTheWindowWritesNothingNew) {
    auto c = started();
    for (T trigger : {T::manual, T::settingsChange}) {
        const auto before = trace(*c);
        c->apply(trigger);
        EXPECT_EQ(lines().back(), "layout applied trigger=" + std::string(caseName(trigger)));
        EXPECT_EQ(lines().size(), before.logLines + 1);
        EXPECT_EQ(layerWrites(), before.layerWrites);
        EXPECT_EQ(recording(*c).frameWrites().size(), before.frameWrites);
    }
}

// A style changed from outside that only the keep-alive poll notices must still be drawn, even
// though the plate did not move.
TEST_F(BackgroundControllerTest, KeepAliveWithANewStyleRedrawsTheUnmovedPlate) {
    auto c = started();
    writeOutside(keys::kSelectedStyleID, std::string(styles::kDarkId));
    c->apply(T::keepAlive);
    EXPECT_EQ(shown(*c), drawn(*c, builtIn(styles::kDarkId)));
    EXPECT_EQ(lines().back(), "layout applied trigger=keepAlive");
}

// Every reason the plate cannot be shown: one line when it goes, silence while hidden, and back
// on the next refresh once the reason is gone.
struct HideCase {
    const char* name;
    std::function<void(sim::SimulatedMac&)> cause;
    std::function<void(sim::SimulatedMac&)> undo;
};

class BackgroundHideTest : public BackgroundControllerTest, public ::testing::WithParamInterface<HideCase> {};

TEST_P(BackgroundHideTest, HidesOnceAndComesBack) {
    auto c = started();
    GetParam().cause(mac);
    const int outsBefore = recording(*c).orderOutCount();
    const auto linesBefore = lines().size();

    c->apply(T::manual);
    c->apply(T::manual);
    ASSERT_EQ(lines().size(), linesBefore + 1);
    EXPECT_EQ(lines().back(), "layout hidden trigger=manual");
    EXPECT_FALSE(c->window().isVisible());
    EXPECT_EQ(recording(*c).orderOutCount(), outsBefore + 1);
    EXPECT_FALSE(c->lastAppliedFingerprint());

    GetParam().undo(mac);
    c->apply(T::manual);
    EXPECT_TRUE(c->window().isVisible());
    EXPECT_EQ(lines().back(), "layout applied trigger=manual");
    EXPECT_EQ(c->window().frame(), Rect(100, 0, 1000, 70));
}

INSTANTIATE_TEST_SUITE_P(
    EveryReason, BackgroundHideTest,
    ::testing::Values(HideCase{
                          "enabledOff",
                          [](auto& m) { m.defaults().writeFromOtherProcess(keys::kEnabled, Value(false)); },
                          [](auto& m) { m.defaults().writeFromOtherProcess(keys::kEnabled, Value(true)); }},
                      HideCase{"untrusted", [](auto& m) { m.accessibility().setTrusted(false); },
                               [](auto& m) { m.accessibility().setTrusted(true); }},
                      HideCase{"dockNotRunning", [](auto& m) { m.dock().stop(false); },
                               [](auto& m) {
                                   m.dock().start(false);
                                   m.advance(seconds(1));  // until its list is filled
                               }},
                      HideCase{"noScreens", [](auto& m) { m.screens().setScreens({}); },
                               [](auto& m) { m.load(test::plateScenario()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackgroundControllerTest, UntrustedAtStartStaysHiddenUntilTrustIsGranted) {
    mac.accessibility().setTrusted(false);
    auto c = started();
    EXPECT_FALSE(c->isTrusted());
    EXPECT_FALSE(c->window().isVisible());
    EXPECT_EQ(lines(), std::vector<std::string>{"background controller start"})
        << "never shown, never hidden";

    mac.accessibility().setTrusted(true);
    mac.advance(seconds(1.1));  // after the burst of the start's own request
    services.coordinator()->requestRefresh(T::manual);
    EXPECT_TRUE(c->isTrusted());
    EXPECT_TRUE(c->window().isVisible());
}

TEST_F(BackgroundControllerTest, TheDraftShowsLiveAndTheSelectedStyleReturnsWhenItIsCleared) {
    auto c = started();
    mac.advance(seconds(1.1));  // the start's burst is over: a settings request dispatches at once
    auto settings = services.settings();
    DockStyle draft = styles::defaultBuiltIn();
    draft.id = Uuid::random();
    draft.dockHex = "#123456";
    draft.opacity = 0.5;

    settings->setEditingDraft(draft);
    EXPECT_TRUE(c->lastAppliedFingerprint())
        << "the store signals before it changes; the plate reacts a turn later";
    mac.runUntilIdle();
    EXPECT_EQ(shown(*c), drawn(*c, draft));
    EXPECT_EQ(lines().back(), "layout applied trigger=settingsChange");

    settings->setEditingDraft(std::nullopt);
    mac.advance(seconds(1.5 / 60));  // the first change's burst runs: its next tick applies this one
    EXPECT_EQ(shown(*c), drawn(*c, settings->selectedStyle()));
}

TEST_F(BackgroundControllerTest, DockInvalidationDropsTheCachesAndAppliesAtOnce) {
    auto c = started();
    auto service = services.layoutService();
    service->keepAliveCheck();  // notes the settings key
    service->keepAliveCheck();  // and then the Dock's fingerprint
    ASSERT_FALSE(service->keepAliveCheck());

    mac.notificationCenter().post(Notification{kDockAccessibilityNeedsRefresh, {}, {}});
    EXPECT_EQ(lines().back(), "layout applied trigger=dockInvalidate");
    EXPECT_TRUE(c->window().isVisible());
    EXPECT_EQ(c->window().frame(), Rect(100, 0, 1000, 70));
    EXPECT_TRUE(service->keepAliveCheck()) << "the keep-alive's fingerprint went with the caches";
}

TEST_F(BackgroundControllerTest, NothingReachesAControllerThatIsGone) {
    auto c = started();
    std::weak_ptr<DockBackgroundController> weak = c;
    services.settings()->setEditingDraft(builtIn(styles::kDarkId));  // its delivery is still queued
    c.reset();
    ASSERT_TRUE(weak.expired());
    const auto before = lines().size();

    mac.runUntilIdle();
    services.coordinator()->requestRefresh(T::manual);
    mac.notificationCenter().post(Notification{kDockAccessibilityNeedsRefresh, {}, {}});
    mac.advance(seconds(2));
    EXPECT_EQ(lines().size(), before);
}

}  // namespace
}  // namespace rivurazi
