/*
 * Tests a small settings window that opens for one address and has a switch for granting
 * accessibility trust. The pane gets two callbacks, one to read the trust and one to request a
 * change, and both work on a fake service in the fixture. The tests click the switch, then compare
 * what was requested, what the service holds and what the switch shows.
 */
#include "backends/desktop/shell/privacy_pane.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>

#include "app/app_delegate.h"
#include "support/ui_test_support.h"
#include "widgets/toggle_switch.h"

namespace rivurazi::desktop {
namespace {

using testing::savePng;

// Stands in for the desktop's accessibility service; it may refuse a change.
struct TrustService {
    bool trusted = false;
    bool refuses = false;
    // Every request is recorded, refused ones included, so a test can tell a refusal from a click
    // that asked for nothing.
    std::vector<bool> requests;
};

class PrivacyPaneTest : public ::testing::Test {
  protected:
    TrustService service;
    // The callbacks read service at each call, so a test can change the trust behind the pane's
    // back.
    PrivacyPane pane{"Rivurazi", [this] { return service.trusted; },
                     [this](bool on) {
                         service.requests.push_back(on);
                         if (!service.refuses) service.trusted = on;
                     }};
    void TearDown() override { pane.widget().close(); }
};

TEST_F(PrivacyPaneTest, OpensOnlyForTheAccessibilityAddress) {
    // The address the delegate opens is the one the pane answers to.
    EXPECT_STREQ(PrivacyPane::kAddress, kAccessibilityPrivacyPane);
    // This address differs from the right one only in its last part, so matching the scheme or the
    // general page is not enough.
    EXPECT_FALSE(pane.open("x-apple.systempreferences:com.apple.preference.security?Privacy_Camera"));
    EXPECT_FALSE(pane.open("https://rivurazi.app"));
    EXPECT_FALSE(pane.isVisible());

    EXPECT_TRUE(pane.open(kAccessibilityPrivacyPane));
    EXPECT_TRUE(pane.isVisible());
    EXPECT_EQ(pane.widget().windowTitle(), QStringLiteral("Privacy & Security \u2014 Accessibility"));
    auto* name = pane.widget().findChild<QLabel*>(QStringLiteral("appName"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), QStringLiteral("Rivurazi"));
    EXPECT_EQ(pane.trustSwitch().accessibleName(), QStringLiteral("Rivurazi"));
}

TEST_F(PrivacyPaneTest, TheSwitchGrantsAndRevokesTrust) {
    ASSERT_TRUE(pane.open(kAccessibilityPrivacyPane));
    EXPECT_FALSE(pane.trustSwitch().isChecked());

    QTest::mouseClick(&pane.trustSwitch(), Qt::LeftButton);
    // The request carries the state wanted, not just the fact of a click: true to grant, then
    // false to revoke.
    EXPECT_EQ(service.requests, std::vector<bool>{true});
    EXPECT_TRUE(service.trusted);
    EXPECT_TRUE(pane.trustSwitch().isChecked());
    savePng(pane.widget().grab().toImage(), "privacy_pane_granted");

    QTest::mouseClick(&pane.trustSwitch(), Qt::LeftButton);
    EXPECT_EQ(service.requests, (std::vector<bool>{true, false}));
    EXPECT_FALSE(service.trusted);
    EXPECT_FALSE(pane.trustSwitch().isChecked());

    // Keyboard users toggle it with the space bar.
    pane.trustSwitch().setFocus();
    // The switch needs the focus set above, and the trust was off after the second click, so one
    // press turns it on.
    QTest::keyClick(&pane.trustSwitch(), Qt::Key_Space);
    EXPECT_TRUE(service.trusted);
}

TEST_F(PrivacyPaneTest, TheSwitchShowsTheTrustAsItIs) {
    // A change made elsewhere shows when the pane opens again.
    service.trusted = true;
    ASSERT_TRUE(pane.open(kAccessibilityPrivacyPane));
    EXPECT_TRUE(pane.trustSwitch().isChecked());

    // A change the service refuses flips the switch back.
    service.refuses = true;
    QTest::mouseClick(&pane.trustSwitch(), Qt::LeftButton);
    // The switch was on, so the click asks for false. The service keeps its trust, and the switch
    // has to go by that instead of by the click.
    EXPECT_EQ(service.requests, std::vector<bool>{false});
    EXPECT_TRUE(pane.trustSwitch().isChecked());
}

}  // namespace
}  // namespace rivurazi::desktop
