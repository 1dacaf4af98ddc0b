/*
 * Drives the trust prompt through real mouse clicks against a callback that only counts how often
 * System Settings would be opened. The fixture builds a fresh prompt for each test and closes its
 * dialog afterwards. One test answers with Deny and the other with the open button, and both then
 * check that a second request is refused.
 */
#include "backends/desktop/shell/trust_prompt.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "support/ui_test_support.h"

namespace rivurazi::desktop {
namespace {

using testing::savePng;
using testing::waitFor;

class TrustPromptTest : public ::testing::Test {
  protected:
    int settingsOpened = 0;
    TrustPrompt prompt{"Rivurazi", [this] { ++settingsOpened; }};
    void TearDown() override { prompt.dialog().close(); }
};

TEST_F(TrustPromptTest, AppearsOnceAndDoesNotWaitForTheAnswer) {
    EXPECT_FALSE(prompt.wasShown());
    // Returns at once with the dialog up: a modal run would not come back before it closes.
    EXPECT_TRUE(prompt.request());
    EXPECT_TRUE(prompt.isVisible());
    EXPECT_FALSE(prompt.dialog().isModal());
    EXPECT_EQ(prompt.openButton().text(), QStringLiteral("Open System Settings"));
    EXPECT_EQ(prompt.denyButton().text(), QStringLiteral("Deny"));
    EXPECT_TRUE(prompt.openButton().isDefault());
    bool namesTheApp = false;
    // Passes if at least one label carries the name in curly quotes, whichever label that is.
    for (QLabel* label : prompt.dialog().findChildren<QLabel*>())
        namesTheApp |= label->text().contains(QStringLiteral("\u201CRivurazi\u201D"));
    EXPECT_TRUE(namesTheApp);
    savePng(prompt.dialog().grab().toImage(), "trust_prompt");

    QTest::mouseClick(&prompt.denyButton(), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return !prompt.isVisible(); }));
    EXPECT_EQ(settingsOpened, 0);

    // Never again in this process, whatever the answer was.
    EXPECT_FALSE(prompt.request());
    EXPECT_FALSE(prompt.isVisible());
    EXPECT_TRUE(prompt.wasShown());
}

TEST_F(TrustPromptTest, OpenSystemSettingsOpensThePaneAndCloses) {
    ASSERT_TRUE(prompt.request());
    QTest::mouseClick(&prompt.openButton(), Qt::LeftButton);
    // Checked without waiting, so the callback has to run within the click itself; only the
    // closing is given time.
    EXPECT_EQ(settingsOpened, 1);
    EXPECT_TRUE(waitFor([&] { return !prompt.isVisible(); }));
    EXPECT_FALSE(prompt.request());
    EXPECT_EQ(settingsOpened, 1);
}

}  // namespace
}  // namespace rivurazi::desktop
