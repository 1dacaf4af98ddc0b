/*
 * Checks the General page and its model against the store, the simulated login items and the
 * recorded update checks. The page tests click real controls and compare what they show with what
 * the services hold. A change in the store is announced on a later turn of the loop, so tests call
 * settle() before they look at the switch, while the login switch must be right as soon as the
 * click returns. The model test at the end counts announcements to pin down that same difference.
 */
#include "settings_ui/general_tab.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include "app/launch_at_login.h"
#include "settings_ui/settings_tabs_fixture.h"
#include "tooltip/vyn_tooltip_texts.h"
#include "widgets/form_group.h"
#include "widgets/form_row.h"
#include "widgets/toggle_switch.h"

namespace rivurazi::ui {
namespace {

using testing::named;
using testing::savePng;
namespace names = general_names;

// Widgets are found by object name, so the tests do not depend on where they sit in the page.
widgets::FormRow& row(const QWidget& tab, const char* name) {
    return named<widgets::FormRow>(tab, name);
}
widgets::ToggleSwitch& toggle(const QWidget& tab, const char* name) {
    return named<widgets::ToggleSwitch>(tab, name);
}
using LoginStatus = LoginItemService::Status;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class GeneralTabTest : public testing::SettingsTabsTest {};

TEST_F(GeneralTabTest, ThreeRowsInOneGroupThatDoesNotScroll) {
    GeneralSettingsTab& tab = general();
    // A cast to a reference throws if the parent is of another type, so no null check is needed.
    auto& view = dynamic_cast<SettingsView&>(*tab.parentWidget());
    EXPECT_EQ(view.size(), QSize(440, 480));
    EXPECT_TRUE(tab.findChildren<QScrollArea*>().isEmpty());
    const auto frames = tab.findChildren<QFrame*>();
    // findChildren() goes by Qt's meta-objects, and the dynamic_cast then picks the groups out of
    // the frames by their C++ type.
    EXPECT_EQ(std::count_if(frames.begin(), frames.end(),
                            [](QFrame* f) { return dynamic_cast<widgets::FormGroup*>(f) != nullptr; }),
              1);

    struct Row {
        widgets::FormRow& row;
        const char* title;
    };
    const Row rows[] = {{row(tab, names::kShowMenuBarIconRow), "Show in menu bar"},
                        {row(tab, names::kLaunchAtLoginRow), "Launch at login"},
                        {row(tab, names::kUpdatesRow), "Updates"}};
    // Starts below 0 so that a first row at y = 0 still passes the strict comparison. y() is
    // relative to the parent, so the rows must share one for the order to mean anything.
    int lastY = -1;
    for (const Row& row : rows) {
        EXPECT_EQ(row.row.titleLabel().text(), QString::fromUtf8(row.title));
        EXPECT_FALSE(testing::named<QLabel>(row.row, widgets::FormRow::kSymbolName).pixmap().isNull());
        EXPECT_GT(row.row.y(), lastY);
        lastY = row.row.y();
        // Every row shows whole inside the page.
        const QRect inPage(row.row.mapTo(&view, QPoint(0, 0)), row.row.size());
        EXPECT_TRUE(view.rect().contains(inPage)) << row.title;
    }
    EXPECT_EQ(named<QPushButton>(tab, names::kCheckForUpdatesButton).text(),
              QStringLiteral("Check for Updates…"));
    tab.window()->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    savePng(tab.window()->grab().toImage(), "general_tab");

    // One view per tab for the window's life: closing and opening again shows the same one.
    openSettings(SettingsTab::general).close();
    // Compares addresses: the page must be the same object, not an equal one made anew.
    EXPECT_EQ(&general(), &tab);
}

TEST_F(GeneralTabTest, TheMenuBarSwitchWritesTheSettingAndTheStatusItemFollows) {
    GeneralSettingsTab& tab = general();
    QLabel& detail = row(tab, names::kShowMenuBarIconRow).detailLabel();
    widgets::ToggleSwitch& menuBar = toggle(tab, names::kShowMenuBarIconSwitch);
    EXPECT_EQ(menuBar.accessibleName(), QStringLiteral("Show in menu bar"));
    EXPECT_EQ(detail.text(), QStringLiteral("When hidden, open Rivurazi again to see Settings."));
    ASSERT_TRUE(menuBar.isChecked());

    testing::SettingsTabsTest::click(&menuBar);
    // The status item and the switch follow the store's announcement, which needs the loop to run.
    settle();
    EXPECT_FALSE(store().showMenuBarIcon());
    EXPECT_FALSE(mac.recordingStatusBar().items().at(0)->isVisible());
    EXPECT_FALSE(menuBar.isChecked());
    EXPECT_TRUE(detail.isVisible());

    testing::SettingsTabsTest::click(&menuBar);
    settle();
    EXPECT_TRUE(store().showMenuBarIcon());
    EXPECT_TRUE(mac.recordingStatusBar().items().at(0)->isVisible());
    // The hint stays visible in both states, so that the user can read it before hiding the icon.
    EXPECT_TRUE(detail.isVisible());

    // A change made elsewhere moves the switch.
    mac.defaults().writeFromOtherProcess(keys::kShowMenuBarIcon, Value(false));
    settle();
    EXPECT_FALSE(menuBar.isChecked());
}

TEST_F(GeneralTabTest, TheLoginSwitchEndsShowingTheRealRegistration) {
    auto& logins = mac.recordingLoginItems();
    // The first launch registered the login item; start from a user who switched it off.
    logins.setStatus(LoginStatus::notRegistered);
    widgets::ToggleSwitch& login = toggle(general(), names::kLaunchAtLoginSwitch);
    EXPECT_EQ(login.accessibleName(), QStringLiteral("Launch at login"));
    ASSERT_FALSE(login.isChecked());
    // The launch has already registered once, so the calls are counted from here.
    const int registered = logins.registerCalls;

    // A failing registration flips the switch back at once.
    logins.failWith = "Operation not permitted";
    testing::SettingsTabsTest::click(&login);
    EXPECT_EQ(logins.registerCalls, registered + 1);
    // Read before settle() on purpose: the switch must be back off within the click, and must
    // still be off once the loop has run.
    EXPECT_FALSE(login.isChecked());
    settle();
    EXPECT_FALSE(login.isChecked());

    // Registered meanwhile from elsewhere: switching on registers nothing and stays on.
    logins.failWith.reset();
    logins.setStatus(LoginStatus::enabled);
    // The switch still shows off although the item is now enabled. The click asks for on, finds
    // that state already there and leaves the count where the failed attempt put it.
    testing::SettingsTabsTest::click(&login);
    EXPECT_EQ(logins.registerCalls, registered + 1);
    EXPECT_TRUE(login.isChecked());

    // Switching off unregisters.
    testing::SettingsTabsTest::click(&login);
    EXPECT_EQ(logins.unregisterCalls, 1);
    EXPECT_EQ(logins.status(), LoginStatus::notRegistered);
    EXPECT_FALSE(login.isChecked());
}

TEST_F(GeneralTabTest, CheckForUpdatesAsksTheUpdaterForAUserCheck) {
    GeneralSettingsTab& tab = general();
    const int before = mac.recordingUpdates().userChecks;
    testing::SettingsTabsTest::click(&named<QPushButton>(tab, names::kCheckForUpdatesButton));
    EXPECT_EQ(mac.recordingUpdates().userChecks, before + 1);
    // The check goes to the updater made at launch; pressing the button must not create a second
    // one.
    EXPECT_EQ(mac.recordingUpdates().controllersMade, 1);
}

TEST_F(GeneralTabTest, EveryRowCarriesItsTooltip) {
    GeneralSettingsTab& tab = general();
    expectTooltip(row(tab, names::kShowMenuBarIconRow), tooltips::kShowInMenuBar);
    expectTooltip(row(tab, names::kLaunchAtLoginRow), tooltips::kLaunchAtLogin);
    expectTooltip(row(tab, names::kUpdatesRow), tooltips::kCheckForUpdates);
    EXPECT_EQ(tooltips::kCheckForUpdates,
              std::string("Look for a new version on ") + build::kWebsiteHost + ".");
}

TEST_F(GeneralTabTest, TheModelWritesTheStoreShowsTheRealLoginItemAndAsksForOneCheckPerPress) {
    auto& logins = mac.recordingLoginItems();
    logins.setStatus(LoginStatus::notRegistered);
    int changes = 0;
    int checks = 0;
    // The model gets the check for updates as a callback, so the presses are counted here without
    // any updater.
    GeneralTabModel model({store(), mac.mainLoop(), services.launchAtLogin(), [&checks] { ++checks; }},
                          [&changes] { ++changes; });
    EXPECT_TRUE(model.showMenuBarIcon());
    EXPECT_FALSE(model.launchAtLogin());

    // The store's change reaches the model on a later turn.
    model.setShowMenuBarIcon(false);
    EXPECT_FALSE(store().showMenuBarIcon());
    // The store already has the new value, but its announcement waits for the loop, so the model
    // has not reported anything yet.
    EXPECT_EQ(changes, 0);
    settle();
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(model.showMenuBarIcon());

    // A login-item write tells at once, with the state the item really has.
    logins.failWith = "Operation not permitted";
    model.setLaunchAtLogin(true);
    EXPECT_FALSE(model.launchAtLogin());
    // The failed attempt is announced too, although the state is still off. A switch that the
    // click has already moved needs that call to move back.
    EXPECT_EQ(changes, 2);
    logins.failWith.reset();
    model.setLaunchAtLogin(true);
    EXPECT_TRUE(model.launchAtLogin());
    EXPECT_EQ(changes, 3);

    model.checkForUpdates();
    EXPECT_EQ(checks, 1);
}

}  // namespace
}  // namespace rivurazi::ui
