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

using testing::savePng;
using LoginStatus = LoginItemService::Status;

class GeneralTabTest : public testing::SettingsTabsTest {};

TEST_F(GeneralTabTest, ThreeRowsInOneGroupThatDoesNotScroll) {
    GeneralSettingsTab& tab = general();
    auto& view = dynamic_cast<SettingsView&>(*tab.parentWidget());
    EXPECT_EQ(view.size(), QSize(440, 480));
    EXPECT_TRUE(tab.findChildren<QScrollArea*>().isEmpty());
    const auto frames = tab.findChildren<QFrame*>();
    EXPECT_EQ(std::count_if(frames.begin(), frames.end(),
                            [](QFrame* f) { return dynamic_cast<widgets::FormGroup*>(f) != nullptr; }),
              1);

    struct Row {
        widgets::FormRow& row;
        const char* title;
    };
    const Row rows[] = {{tab.showInMenuBarRow(), "Show in menu bar"},
                        {tab.launchAtLoginRow(), "Launch at login"},
                        {tab.updatesRow(), "Updates"}};
    int lastY = -1;
    for (const Row& row : rows) {
        EXPECT_EQ(row.row.titleLabel().text(), QString::fromUtf8(row.title));
        EXPECT_TRUE(row.row.symbolLabel());
        EXPECT_GT(row.row.y(), lastY);
        lastY = row.row.y();
        // Every row shows whole inside the page.
        const QRect inPage(row.row.mapTo(&view, QPoint(0, 0)), row.row.size());
        EXPECT_TRUE(view.rect().contains(inPage)) << row.title;
    }
    EXPECT_EQ(tab.checkForUpdatesButton().text(), QStringLiteral("Check for Updates…"));
    tab.window()->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    savePng(tab.window()->grab().toImage(), "general_tab");

    // One view per tab for the window's life: closing and opening again shows the same one.
    openSettings(SettingsTab::general).close();
    EXPECT_EQ(&general(), &tab);
}

TEST_F(GeneralTabTest, TheMenuBarSwitchWritesTheSettingAndTheStatusItemFollows) {
    GeneralSettingsTab& tab = general();
    QLabel& detail = tab.showInMenuBarRow().detailLabel();
    EXPECT_EQ(detail.text(), QStringLiteral("When hidden, open Rivurazi again to see Settings."));
    ASSERT_TRUE(tab.showInMenuBarSwitch().isChecked());

    testing::SettingsTabsTest::click(&tab.showInMenuBarSwitch());
    settle();
    EXPECT_FALSE(store().showMenuBarIcon());
    EXPECT_FALSE(delegate->statusItem()->isVisible());
    EXPECT_FALSE(tab.showInMenuBarSwitch().isChecked());
    EXPECT_TRUE(detail.isVisible());

    testing::SettingsTabsTest::click(&tab.showInMenuBarSwitch());
    settle();
    EXPECT_TRUE(store().showMenuBarIcon());
    EXPECT_TRUE(delegate->statusItem()->isVisible());
    EXPECT_TRUE(detail.isVisible());

    // A change made elsewhere moves the switch.
    mac.defaults().writeFromOtherProcess(keys::kShowMenuBarIcon, Value(false));
    settle();
    EXPECT_FALSE(tab.showInMenuBarSwitch().isChecked());
}

TEST_F(GeneralTabTest, TheLoginSwitchEndsShowingTheRealRegistration) {
    auto& logins = mac.recordingLoginItems();
    // The first launch registered the login item; start from a user who switched it off.
    logins.setStatus(LoginStatus::notRegistered);
    GeneralSettingsTab& tab = general();
    ASSERT_FALSE(tab.launchAtLoginSwitch().isChecked());
    const int registered = logins.registerCalls;

    // A failing registration flips the switch back at once.
    logins.failWith = "Operation not permitted";
    testing::SettingsTabsTest::click(&tab.launchAtLoginSwitch());
    EXPECT_EQ(logins.registerCalls, registered + 1);
    EXPECT_FALSE(tab.launchAtLoginSwitch().isChecked());
    settle();
    EXPECT_FALSE(tab.launchAtLoginSwitch().isChecked());

    // Registered meanwhile from elsewhere: switching on registers nothing and stays on.
    logins.failWith.reset();
    logins.setStatus(LoginStatus::enabled);
    testing::SettingsTabsTest::click(&tab.launchAtLoginSwitch());
    EXPECT_EQ(logins.registerCalls, registered + 1);
    EXPECT_TRUE(tab.launchAtLoginSwitch().isChecked());

    // Switching off unregisters.
    testing::SettingsTabsTest::click(&tab.launchAtLoginSwitch());
    EXPECT_EQ(logins.unregisterCalls, 1);
    EXPECT_EQ(logins.status(), LoginStatus::notRegistered);
    EXPECT_FALSE(tab.launchAtLoginSwitch().isChecked());
}

TEST_F(GeneralTabTest, CheckForUpdatesAsksTheUpdaterForAUserCheck) {
    GeneralSettingsTab& tab = general();
    const int before = mac.recordingUpdates().userChecks;
    testing::SettingsTabsTest::click(&tab.checkForUpdatesButton());
    EXPECT_EQ(mac.recordingUpdates().userChecks, before + 1);
    EXPECT_EQ(mac.recordingUpdates().controllersMade, 1);
}

TEST_F(GeneralTabTest, EveryRowCarriesItsTooltip) {
    GeneralSettingsTab& tab = general();
    expectTooltip(tab.showInMenuBarRow(), tooltips::kShowInMenuBar);
    expectTooltip(tab.launchAtLoginRow(), tooltips::kLaunchAtLogin);
    expectTooltip(tab.updatesRow(), tooltips::kCheckForUpdates);
    EXPECT_EQ(tooltips::kCheckForUpdates,
              std::string("Look for a new version on ") + build::kWebsiteHost + ".");
}

}  // namespace
}  // namespace rivurazi::ui
