// The status menu in the tray, drawn from the program's own menu model.
#include "platform/desktop/tray_menu.h"

#include <gtest/gtest.h>

#include <QAction>

#include "app/status_menu.h"
#include "drawing/drawing_test_support.h"
#include "platform/desktop/desktop_test_support.h"

namespace rivurazi::desktop {
namespace {

using testing::waitFor;

// Each test gets a StatusMenu and the TrayMenu drawn from it, over three plain fields that stand
// for the state behind the menu. The command lambdas capture this and read or change those fields
// when they are called, so a test sets a field and the menu's next read follows it. Declaration
// order matters: the fields come first, then statusMenu_, then tray_, whose initialiser calls
// statusMenu_.build.
class TrayMenuTest : public ::testing::Test {
  protected:
    StatusMenu::Commands commands() {
        StatusMenu::Commands c;
        c.toggleEnabled = [this] { enabled_ = !enabled_; };
        c.terminate = [this] { ++quits_; };
        c.enabled = [this] { return enabled_; };
        c.indicatorsEnabled = [] { return false; };
        c.isTrusted = [this] { return trusted_; };
        return c;
    }
    std::vector<QAction*> shown(QMenu& menu) {
        std::vector<QAction*> out;
        for (QAction* a : menu.actions())
            if (a->isVisible()) out.push_back(a);
        return out;
    }
    // Searches hidden actions too, so a test can ask whether an item is visible. Returns the first
    // match, or null when no action has that text; the tests dereference the result at once, so
    // the title has to exist.
    QAction* titled(QMenu& menu, const char* title) {
        for (QAction* a : menu.actions())
            if (a->text() == QString::fromUtf8(title)) return a;
        return nullptr;
    }

    bool enabled_ = true;
    bool trusted_ = false;
    int quits_ = 0;
    StatusMenu statusMenu_{commands()};
    TrayMenu tray_{statusMenu_.build(BundleInfo{"app.rivurazi.Rivurazi", "1.0.0", "7"}, 26)};
};

TEST_F(TrayMenuTest, OpeningUpdatesTheModelAndShowsTitlesMarksAndShortcuts) {
    trusted_ = true;
    bool opened = false;
    QObject::connect(&tray_.menu(), &QMenu::aboutToShow, [&] { opened = true; });
    tray_.menu().popup(QPoint(100, 100));
    // popup returns without waiting for the menu to close, so the test waits until the menu has
    // signalled its opening and is visible.
    ASSERT_TRUE(waitFor([&] { return opened && tray_.menu().isVisible(); }));
    testing::savePng(tray_.menu().grab().toImage(), "tray_menu");

    // Trusted: the access item is hidden, so About, two separators, two toggles, Settings, Quit.
    std::vector<QString> titles;
    // A separator is written as a dash, which puts its position into the compared list.
    for (QAction* a : shown(tray_.menu())) titles.push_back(a->isSeparator() ? "—" : a->text());
    EXPECT_EQ(titles,
              (std::vector<QString>{"About (v1.0.0.7)", "—", menu_text::kEnabled, menu_text::kIndicators,
                                    QString::fromUtf8(menu_text::kSettings), "—", menu_text::kQuit}));
    EXPECT_TRUE(titled(tray_.menu(), menu_text::kEnabled)->isChecked());
    EXPECT_FALSE(titled(tray_.menu(), menu_text::kIndicators)->isChecked());
    EXPECT_EQ(titled(tray_.menu(), menu_text::kSettings)->shortcut(), QKeySequence("Ctrl+,"));
    EXPECT_EQ(titled(tray_.menu(), menu_text::kQuit)->shortcut(), QKeySequence("Ctrl+Q"));
    tray_.menu().hide();

    // The next opening reads the state afresh.
    trusted_ = false;
    enabled_ = false;
    tray_.menu().popup(QPoint(100, 100));
    ASSERT_TRUE(waitFor([&] { return tray_.menu().isVisible(); }));
    EXPECT_TRUE(titled(tray_.menu(), menu_text::kGrantAccess)->isVisible());
    EXPECT_FALSE(titled(tray_.menu(), menu_text::kEnabled)->isChecked());
    tray_.menu().hide();
}

TEST_F(TrayMenuTest, ChoosingAnItemRunsItsCommand) {
    titled(tray_.menu(), menu_text::kQuit)->trigger();
    EXPECT_EQ(quits_, 1);
    // trigger works without opening the menu; enabled_ starts true, so one toggle leaves it false.
    titled(tray_.menu(), menu_text::kEnabled)->trigger();
    EXPECT_FALSE(enabled_);
}

TEST(TrayMenuShortcutTest, KeyEquivalentsUseControl) {
    EXPECT_EQ(TrayMenu::shortcutFor(","), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    EXPECT_EQ(TrayMenu::shortcutFor("q"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    // With no key the sequence is empty, not a bare Control.
    EXPECT_TRUE(TrayMenu::shortcutFor("").isEmpty());
}

}  // namespace
}  // namespace rivurazi::desktop
