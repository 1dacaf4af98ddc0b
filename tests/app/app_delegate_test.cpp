/*
 * Checks what the application delegate does to the Mac at launch, from the status menu, around the
 * settings window and on quitting. The fixture builds a simulated Mac and the services on top of
 * it; a test sets up the Mac's state, calls launch(), then acts through the menu or the delegate
 * and reads the result back from the Mac's recordings. Effects that arrive on a later main-loop
 * turn or a timed refresh show only after runUntilIdle() or advance().
 */
#include "app/app_delegate.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "backends/simulated/recording_app_window.h"
#include "backends/simulated/simulated_mac.h"
#include "overlay/dock_background_controller.h"
#include "overlay/dock_indicator_controller.h"
#include "settings/app_settings.h"

namespace rivurazi {
namespace {

// A Mac, the composition root and the delegate, launched as the program launches.
struct World {
    explicit World(std::vector<std::string> args = {"rivurazi"})
        : mac({sim::SimulatedMac::defaultBundle(), std::move(args)}) {}
    sim::SimulatedMac mac;
    // Declared after the Mac because it is built from it; destruction runs the other way, so the
    // services go first.
    AppServices services{mac};
};

class AppDelegateTest : public ::testing::Test {
  protected:
    // The two references are bound from `world`, so it has to stay declared before them: members
    // are initialised in declaration order, whatever this list says. The delegate is declared
    // later still, and the fixture therefore lets go of it before the services and the Mac.
    explicit AppDelegateTest(std::vector<std::string> args = {"rivurazi"})
        : world(std::make_unique<World>(std::move(args))), mac(world->mac), services(world->services) {}

    std::shared_ptr<AppDelegate> launch(AppViews views = {}) {
        // A test that passes its own settings window factory keeps it, and `settingsWindow` then
        // stays null. The default one stores each window it makes, so a test can inspect what the
        // delegate was given.
        if (!views.makeSettingsWindow) {
            views.makeSettingsWindow = [this] {
                settingsWindow = std::make_shared<sim::RecordingAppWindow>();
                return settingsWindow;
            };
        }
        delegate = AppDelegate::make(services, std::move(views));
        delegate->applicationDidFinishLaunching();
        mac.runUntilIdle();
        return delegate;
    }
    // Valid only after a launch has made the status item; at() throws on an empty list instead of
    // reading past it.
    sim::RecordingStatusItem& item() { return *mac.recordingStatusBar().items().at(0); }

    std::unique_ptr<World> world;
    sim::SimulatedMac& mac;
    AppServices& services;
    std::shared_ptr<AppDelegate> delegate;
    std::shared_ptr<sim::RecordingAppWindow> settingsWindow;
};

// The program's arguments are fixed when the simulated Mac is built, before a test body runs, so a
// launch with other arguments needs a fixture of its own.
class LaunchWithDebugArgument : public AppDelegateTest {
  protected:
    LaunchWithDebugArgument() : AppDelegateTest({"rivurazi", "-VynTooltipDebugShowAll"}) {}
};

class LaunchWithLookalikeArgument : public AppDelegateTest {
  protected:
    LaunchWithLookalikeArgument() : AppDelegateTest({"rivurazi", "-VynTooltipDebugShowAllX"}) {}
};

TEST_F(LaunchWithDebugArgument, LaunchRunsItsStepsInOrder) {
    int debugWindowOpened = 0;
    bool statusItemExistedWhenDebugOpened = false;
    AppViews views;
    views.openTooltipDebugWindow = [&] {
        ++debugWindowOpened;
        // Noted inside the callback, because after the launch the item exists whichever came
        // first.
        statusItemExistedWhenDebugOpened = !mac.recordingStatusBar().items().empty();
    };
    // Without trust the launch asks for it, which puts the two prompting calls into the expected
    // steps below.
    mac.accessibility().setTrusted(false);
    launch(std::move(views));
    // The launch as the Mac saw it, with the log reduced to the lines that mark a step.
    const std::set<std::string> milestones = {"log coordinator: app finished launching",
                                              "log background: background controller start",
                                              "log indicators: indicator controller start"};
    std::vector<std::string> steps;
    for (const auto& call : mac.journal().calls())
        if (!call.starts_with("log ") || milestones.count(call)) steps.push_back(call);
    EXPECT_EQ(steps, (std::vector<std::string>{
                         "log coordinator: app finished launching", "updates.makeStandardUpdaterController",
                         "loginItems.register", "statusBar.makeStatusItem", "defaults.registerDefaults",
                         "statusItem.setVisible", "statusItem.setMenu", "isProcessTrustedPrompting",
                         "isProcessTrustedPrompting", "log background: background controller start",
                         "log indicators: indicator controller start"}));
    EXPECT_EQ(debugWindowOpened, 1);
    EXPECT_TRUE(statusItemExistedWhenDebugOpened);
    EXPECT_EQ(mac.recordingUpdates().controllersMade, 1);
    EXPECT_EQ(mac.recordingLoginItems().registerCalls, 1);
}

// The argument here is the real one with an X added, so a comparison by prefix would open the
// window.
TEST_F(LaunchWithLookalikeArgument, ArgumentMustMatchWholeToOpenTheDebugWindow) {
    int opened = 0;
    AppViews views;
    views.openTooltipDebugWindow = [&] { ++opened; };
    launch(std::move(views));
    EXPECT_EQ(opened, 0);
}

TEST_F(AppDelegateTest, TrustedLaunchAsksNoPrompt) {
    launch();
    const auto& calls = mac.journal().calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "isProcessTrustedPrompting"), 0);
    EXPECT_EQ(mac.accessibility().promptCount(), 0);
}

// The status item follows `showMenuBarIcon`, at launch and, since the store announces before it
// writes, on a later main-loop turn after each change.
TEST_F(AppDelegateTest, StatusItemFollowsShowMenuBarIcon) {
    // Written before the launch, so the item starts out hidden. It is still made, with its symbol,
    // description and menu, and showing it later is only a change of visibility.
    mac.defaults().set(keys::kShowMenuBarIcon, false);
    launch();
    EXPECT_EQ(item().length(), StatusBar::kSquareLength);
    EXPECT_EQ(item().symbol(), "dock.rectangle");
    EXPECT_EQ(item().accessibilityDescription(), "Rivurazi");
    EXPECT_FALSE(item().isVisible());
    ASSERT_NE(item().menu(), nullptr);

    services.settings()->setShowMenuBarIcon(true);
    EXPECT_FALSE(item().isVisible());
    mac.runUntilIdle();
    EXPECT_TRUE(item().isVisible());
}

TEST_F(AppDelegateTest, StatusItemWithoutButtonGetsNoImage) {
    mac.recordingStatusBar().setItemsHaveButtons(false);
    launch();
    EXPECT_EQ(item().symbol(), "");
    EXPECT_TRUE(item().isVisible());
}

TEST_F(AppDelegateTest, MenuChecksFollowTogglesAndTheAccessItemFollowsTrust) {
    mac.accessibility().setTrusted(false);
    launch();
    auto menu = item().openMenu();
    EXPECT_EQ(menu->items[2]->state, MenuItem::State::on);
    // Items 2 and 3 are the two toggles, and item 4 is the access item, shown while trust is
    // missing.
    EXPECT_FALSE(menu->items[4]->hidden);

    menu->items[2]->perform();  // "Show Vuvo Durarozozi"
    menu->items[3]->perform();  // "Show Custom Indicators"
    mac.runUntilIdle();
    EXPECT_FALSE(services.settings()->enabled());
    EXPECT_FALSE(services.settings()->indicatorsEnabled());
    // The menu is opened again before each look at it, while `menu` stays the one fetched first:
    // the new states must appear in those same items.
    item().openMenu();
    EXPECT_EQ(menu->items[2]->state, MenuItem::State::off);
    EXPECT_EQ(menu->items[3]->state, MenuItem::State::off);

    // Granted in the system settings: the item hides once the plate's controller has seen it.
    mac.accessibility().setTrusted(true);
    item().openMenu();
    EXPECT_FALSE(menu->items[4]->hidden);
    mac.advance(seconds(1.1));  // a keep-alive refresh applies
    item().openMenu();
    EXPECT_TRUE(menu->items[4]->hidden);
}

TEST_F(AppDelegateTest, GrantAccessPromptsTwiceAndOpensThePrivacyPane) {
    mac.accessibility().setTrusted(false);
    // The pane's switch grants trust.
    mac.workspace().setOnOpenURL([&](const Url&) { mac.accessibility().setTrusted(true); });
    launch();
    // Counted after the launch, since an untrusted launch prompts too and only the two prompts of
    // grantAccess() are meant here.
    int promptsBefore = mac.accessibility().promptCount();
    delegate->grantAccess();
    EXPECT_EQ(mac.accessibility().promptCount(), promptsBefore + 2);
    ASSERT_EQ(mac.workspace().openedURLs().size(), 1u);
    EXPECT_EQ(mac.workspace().openedURLs()[0].text(),
              "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility");
    // Opening the pane has granted trust by now; the time lets a keep-alive refresh notice it and
    // show the plate.
    mac.advance(seconds(1.1));
    EXPECT_TRUE(delegate->backgroundController().isTrusted());
    EXPECT_TRUE(delegate->backgroundController().window().isVisible());
}

TEST_F(AppDelegateTest, SettingsOpenOnTheScreenUnderTheMouseAndFollowIt) {
    // Each screen has its full frame, then its visible part. The second lies to the right of the
    // first, spanning x from 1440 to 3360, so the mouse at x = 2000 is on it.
    mac.screens().setScreens({Screen{Rect(0, 0, 1440, 900), Rect(0, 80, 1440, 795)},
                              Screen{Rect(1440, 0, 1920, 1080), Rect(1440, 0, 1920, 1055)}});
    mac.screens().setMouseLocation({2000, 500});
    launch();
    delegate->openSettings();
    ASSERT_NE(settingsWindow, nullptr);
    auto frame = settingsWindow->frame();
    EXPECT_EQ(frame.size(), (Size{440, 480 + sim::RecordingAppWindow::kTitleBarHeight}));
    EXPECT_DOUBLE_EQ(frame.midX(), 1440 + 1920 / 2.0);
    // Centred in the visible part: 1055 / 2 = 527.5, where the full height would give 540.
    EXPECT_DOUBLE_EQ(frame.midY(), 1055 / 2.0);
    // Equal minimum and maximum sizes keep the window from being resized.
    EXPECT_EQ(settingsWindow->minSize, frame.size());
    EXPECT_EQ(settingsWindow->maxSize, frame.size());
    EXPECT_EQ(mac.recordingApplication().activationPolicy(), ActivationPolicy::regular);
    EXPECT_TRUE(settingsWindow->isVisible());
    // Taken before the loop runs, so that exactly one further placement can be told apart from
    // those made while opening.
    auto placements = settingsWindow->frames.size();
    mac.runUntilIdle();
    EXPECT_EQ(settingsWindow->frames.size(), placements + 1);  // placed again on the next turn

    settingsWindow->close();
    // The test reports the close to the delegate itself, and after that the program is back to the
    // accessory policy.
    delegate->windowWillClose(*settingsWindow);
    EXPECT_EQ(mac.recordingApplication().activationPolicy(), ActivationPolicy::accessory);

    mac.screens().setMouseLocation({100, 100});
    delegate->openSettings();
    EXPECT_DOUBLE_EQ(settingsWindow->frame().midX(), 720);
    // Back on the first screen, the visible part starts at 80, giving 80 + 397.5 = 477.5.
    EXPECT_DOUBLE_EQ(settingsWindow->frame().midY(), 80 + 795 / 2.0);
}

TEST_F(AppDelegateTest, ReopenOpensSettingsEvenWithTheStatusItemHidden) {
    mac.defaults().set(keys::kShowMenuBarIcon, false);
    launch();
    EXPECT_TRUE(delegate->applicationShouldHandleReopen(false));
    ASSERT_NE(settingsWindow, nullptr);
    EXPECT_TRUE(settingsWindow->isVisible());
}

TEST_F(AppDelegateTest, QuitItemTerminatesTheApplication) {
    launch();
    // The key goes through the menu, and true means that an item took it.
    EXPECT_TRUE(item().openMenu()->performKeyEquivalent("q"));
    EXPECT_EQ(mac.recordingApplication().terminateCalls, 1);
    EXPECT_TRUE(mac.simulatedMainLoop().quitRequested());
}

}  // namespace
}  // namespace rivurazi
