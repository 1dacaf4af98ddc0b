/*
 * Shows the program's real status menu model in a Qt menu and checks its rows, mouse clicks and
 * keyboard shortcuts. ProgramMenu builds the model from commands that count their calls and from
 * state flags a test can set. Opening the menu reads those flags again, so a test changes them
 * while the menu is closed, opens it and compares the rows. Choosing a row leads back through the
 * model to a command, which shows up in the call counts.
 */
#include "backends/desktop/shell/model_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "app/status_menu.h"
#include "support/ui_test_support.h"

namespace rivurazi::desktop {
namespace {

using testing::savePng;
using testing::waitFor;

// The program's own status menu, with commands that count their calls and state a test sets.
struct ProgramMenu {
    // The callbacks capture this, so the object has to stay where it was built; a moved copy would
    // still count into the old one.
    ProgramMenu() {
        StatusMenu::Commands commands{
            .openAbout = [this] { ++calls["openAbout"]; },
            .toggleEnabled = [this] { ++calls["toggleEnabled"]; },
            .toggleIndicators = [this] { ++calls["toggleIndicators"]; },
            .grantAccess = [this] { ++calls["grantAccess"]; },
            .openSettings = [this] { ++calls["openSettings"]; },
            .terminate = [this] { ++calls["terminate"]; },
            .enabled = [this] { return enabled; },
            .indicatorsEnabled = [this] { return indicatorsEnabled; },
            .isTrusted = [this] { return trusted; },
        };
        statusMenu = std::make_unique<StatusMenu>(std::move(commands));
        // The version and build number are joined in the first row: 1.0 and 7 give "About
        // (v1.0.7)".
        model = statusMenu->build(BundleInfo{"app.rivurazi.Rivurazi", "1.0", "7"}, 26);
    }
    std::map<std::string, int> calls;
    // These three flags are read through the callbacks, not copied into the model, so a change
    // shows at the next opening.
    bool enabled = true;
    bool indicatorsEnabled = false;
    bool trusted = true;
    std::unique_ptr<StatusMenu> statusMenu;
    std::shared_ptr<Menu> model;
};

// A plain snapshot of one menu row. Equality lets whole menus be compared at once, and the stream
// operator makes a mismatch readable in the test output.
struct Row {
    QString text;
    bool separator = false;
    bool checked = false;
    bool hasIcon = false;
    friend bool operator==(const Row&, const Row&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Row& r) {
        return os << (r.separator ? "---" : r.text.toStdString()) << (r.checked ? " [x]" : "")
                  << (r.hasIcon ? " (icon)" : "");
    }
};

std::vector<Row> rowsOf(const QMenu& menu) {
    std::vector<Row> rows;
    for (QAction* a : menu.actions())
        rows.push_back({a->isSeparator() ? QString() : a->text(), a->isSeparator(), a->isChecked(),
                        !a->icon().isNull()});
    return rows;
}

class ModelMenuTest : public ::testing::Test {
  protected:
    void open() {
        menu.popup(QPoint(100, 40));
        // A failed ASSERT here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(waitFor([&] { return menu.isOpen(); }));
    }
    void TearDown() override { menu.menu().close(); }

    ProgramMenu program;
    // Declared after program because it is constructed from the model that program builds.
    ModelMenu menu{program.model};
};

TEST_F(ModelMenuTest, ShowsTheModelAsItIsWhenItOpens) {
    // In a Qt menu the text after the tab is shown in the shortcut column, and action->text()
    // returns both parts together.
    const QString settings = QStringLiteral("Settings\u2026\t") + ModelMenu::shortcutText(",");
    const QString quit = QStringLiteral("Quit Rivurazi\t") + ModelMenu::shortcutText("q");
    EXPECT_EQ(ModelMenu::shortcutText(","), QStringLiteral("Ctrl+,"));
    EXPECT_EQ(ModelMenu::shortcutText("q"), QStringLiteral("Ctrl+Q"));
    EXPECT_EQ(ModelMenu::shortcutText(""), QString());

    open();
    // Trusted: the access item is left out; the background is on, the dots are off.
    EXPECT_EQ(rowsOf(menu.menu()), (std::vector<Row>{
                                       {"About (v1.0.7)", false, false, true},
                                       {{}, true, false, false},
                                       {"Show Vuvo Durarozozi", false, true, true},
                                       {"Show Custom Indicators", false, false, true},
                                       {settings, false, false, true},
                                       {{}, true, false, false},
                                       {quit, false, false, true},
                                   }));
    savePng(menu.menu().grab().toImage(), "status_menu");
    menu.menu().setActiveAction(menu.menu().actions().at(2));
    savePng(menu.menu().grab().toImage(), "status_menu_highlighted");
    menu.menu().close();

    // The next opening asks the model again.
    program.trusted = false;
    program.enabled = false;
    program.indicatorsEnabled = true;
    open();
    const auto rows = rowsOf(menu.menu());
    // The seven rows from before plus the access row, which goes in at index 4 and moves the
    // settings row to 5.
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[2], (Row{"Show Vuvo Durarozozi", false, false, true}));
    EXPECT_EQ(rows[3], (Row{"Show Custom Indicators", false, true, true}));
    EXPECT_EQ(rows[4], (Row{QStringLiteral("Grant Accessibility Access\u2026"), false, false, true}));
}

TEST_F(ModelMenuTest, ChoosingARowRunsItsItem) {
    open();
    QAction* toggle = menu.menu().actions().at(2);
    // A real click at the centre of the row goes through the menu's own mouse handling, which
    // triggering the action directly would skip.
    QTest::mouseClick(&menu.menu(), Qt::LeftButton, {}, menu.menu().actionGeometry(toggle).center());
    EXPECT_EQ(program.calls["toggleEnabled"], 1);
    EXPECT_TRUE(waitFor([&] { return !menu.isOpen(); }));
    // The map gains an entry only when a command is named, so a size of 1 means no other command
    // ran.
    EXPECT_EQ(program.calls.size(), 1u);
}

TEST_F(ModelMenuTest, CtrlAndAnItemsKeyRunItWhileTheMenuIsOpen) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::string command;  // empty: nothing runs and the menu stays open
    };
    // The last three show that the modifiers must match exactly and the key must belong to an
    // item: Q without Ctrl, Q with an extra Shift, and W, which no row uses.
    const Case cases[] = {
        {Qt::Key_Comma, Qt::ControlModifier, "openSettings"},
        {Qt::Key_Q, Qt::ControlModifier, "terminate"},
        {Qt::Key_Q, Qt::NoModifier, ""},
        {Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier, ""},
        {Qt::Key_W, Qt::ControlModifier, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        program.calls.clear();
        open();
        QTest::keyClick(&menu.menu(), c.key, c.modifiers);
        if (c.command.empty()) {
            EXPECT_TRUE(program.calls.empty());
            EXPECT_TRUE(menu.isOpen());
        } else {
            // Comparing the whole map also catches a second command or a second call.
            EXPECT_EQ(program.calls, (std::map<std::string, int>{{c.command, 1}}));
            EXPECT_FALSE(menu.isOpen());
        }
        // Needed for the keys that run nothing, which leave the menu open; the next round has to
        // start from a closed one.
        menu.menu().close();
    }
    // A closed menu answers no keys.
    program.calls.clear();
    QTest::keyClick(&menu.menu(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(program.calls.empty());
}

}  // namespace
}  // namespace rivurazi::desktop
