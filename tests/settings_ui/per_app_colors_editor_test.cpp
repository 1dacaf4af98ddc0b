/*
 * Drives the per-app colours sheet through its real widgets and checks what it leaves in the
 * settings and shows in its rows and menu. The fixture opens the settings window on a simulated
 * Mac, and each test prepares running apps or stored colours, opens the sheet on that window and
 * then clicks, types or picks. Changes reach the sheet through the simulated Mac's queue, so the
 * tests run it until idle between an action and the checks that depend on it. Qt's own loop is
 * separate and is needed for layout and for deleting closed sheets.
 */
#include "settings_ui/per_app_colors_editor.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "settings/app_settings.h"
#include "settings_ui/per_app_colors_editor_row.h"
#include "settings_ui/settings_window.h"
#include "ui/shell_views_fixture.h"
#include "widgets/color_well.h"

namespace rivurazi::ui {
namespace {

using testing::savePng;

// Builds an app whose path follows from its name: "Beta" gives "/Applications/Beta.app". The
// policy is regular unless stated, which is the kind the running-app menu offers.
sim::InstalledApp app(std::string id, std::string name, std::string glyph, Color color,
                      ActivationPolicy policy = ActivationPolicy::regular) {
    return {id, name, "/Applications/" + name + ".app", policy, AppIcon{color, std::move(glyph)}};
}

// Keeps the order of the rows, so comparing the result with a list checks the sorting as well as
// the contents.
std::vector<std::string> idsOf(const std::vector<PerAppColorsEditorRow*>& rows) {
    std::vector<std::string> out;
    for (auto* row : rows) out.push_back(row->bundleIdentifier());
    return out;
}

// The sheet on the settings window of the program on the simulated Mac, in Qt's real widgets.
class PerAppColorsEditorTest : public testing::ShellViewsTest {
  protected:
    // The window exists only once the delegate has opened it and the queue has run, so the cast
    // comes last.
    PerAppColorsEditorTest() {
        delegate->openSettings();
        mac.runUntilIdle();
        window = std::dynamic_pointer_cast<SettingsWindow>(delegate->settingsWindow());
        settings = services.settings();
    }
    // The pointer turns null by itself once a sheet is deleted, so this closes just a sheet that a
    // test left open, before the base fixture goes away.
    ~PerAppColorsEditorTest() override {
        if (editor) editor->close();
    }
    // The sheet is a child of the window and is shown without blocking, so the test carries on
    // while it is up. Calling this again makes a new sheet and leaves the earlier one to its own
    // closing, which is why a test that loops waits for the deletion first.
    PerAppIndicatorColorsEditor& open() {
        editor = new PerAppIndicatorColorsEditor(services, &window->widget());
        editor->open();
        mac.runUntilIdle();
        return *editor;
    }
    void launch(const sim::InstalledApp& installed) {
        // Installed first, because launching names the app by its identifier alone.
        mac.workspace().install(installed);
        mac.workspace().launch(installed.bundleIdentifier);
    }
    // Reads the menu's actions directly, so the menu need not be popped up.
    std::vector<std::string> menuNames() {
        std::vector<std::string> out;
        for (QAction* item : editor->runningAppMenuButton().menu()->actions())
            out.push_back(item->text().toStdString());
        return out;
    }
    // Gives the first item with that name, or null if there is none. The tests trigger the result
    // unchecked, so they may name only apps the menu offers at that moment.
    QAction* menuItem(const std::string& name) {
        for (QAction* item : editor->runningAppMenuButton().menu()->actions())
            if (item->text().toStdString() == name) return item;
        return nullptr;
    }
    // Asks whether the button is hidden within the sheet, whatever the state of the sheet on
    // screen.
    bool menuShown() { return editor->runningAppMenuButton().isVisibleTo(editor); }

    std::shared_ptr<SettingsWindow> window;
    std::shared_ptr<AppSettings> settings;
    // A guarded pointer, because the sheet deletes itself after closing and a plain one would
    // dangle in the destructor.
    QPointer<PerAppIndicatorColorsEditor> editor;
};

TEST_F(PerAppColorsEditorTest, AWindowModalSheetOf440By400ThatShowsTheHintWhileTheMapIsEmpty) {
    auto& sheet = open();
    EXPECT_EQ(sheet.size(), QSize(440, 400));
    EXPECT_EQ(sheet.windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet.parentWidget(), &window->widget());
    EXPECT_TRUE(sheet.emptyHint().isVisibleTo(&sheet));
    EXPECT_EQ(sheet.emptyHint().text(),
              "No per-app colors yet. Add a running app or enter a bundle ID below.");
    EXPECT_TRUE(sheet.rows().empty());
    EXPECT_TRUE(testing::findByText<QLabel>(sheet, "Overrides"));
    EXPECT_EQ(sheet.bundleIdField().placeholderText(), "Bundle ID (e.g. com.apple.Safari)");
    EXPECT_EQ(sheet.bundleIdField().accessibleName(), "Bundle ID");
    EXPECT_EQ(sheet.doneButton().text(), "Done");
}

TEST_F(PerAppColorsEditorTest, RowsSortByBundleIdentifierIgnoringCaseWithNamesAndIconsFromTheWorkspace) {
    // Installed but never launched, unlike the next app, so the two names have to be found in
    // different ways.
    mac.workspace().install(app("com.b.app", "Beta", "B", Color::srgb(0.2, 0.5, 0.9)));
    launch(app("com.c.app", "Gamma", "G", Color::srgb(0.9, 0.3, 0.2)));
    // The mixed case tells the orders apart: by plain character codes "COM.a.app" and "Com.d.app"
    // would both come before "com.b.app", while ignoring case the order is a, b, c, d.
    settings->setPerAppColors({{"com.b.app", "#112233"},
                               {"COM.a.app", "#445566"},
                               {"com.c.app", "nonsense"},
                               {"Com.d.app", "#778899"}});
    auto& sheet = open();
    const auto rows = sheet.rows();
    EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"COM.a.app", "com.b.app", "com.c.app", "Com.d.app"}));
    EXPECT_FALSE(sheet.emptyHint().isVisibleTo(&sheet));
    ASSERT_EQ(rows.size(), 4u);
    // Installed, not running: the file manager's name; running: the running app's name; neither:
    // the identifier itself and the "app" symbol.
    EXPECT_EQ(rows[1]->nameLabel().text(), "Beta");
    EXPECT_EQ(rows[2]->nameLabel().text(), "Gamma");
    EXPECT_EQ(rows[0]->nameLabel().text(), "COM.a.app");
    EXPECT_EQ(rows[0]->bundleIdLabel().text(), "COM.a.app");
    EXPECT_EQ(rows[0]->height(), PerAppColorsEditorRow::kHeight);
    EXPECT_EQ(rows[0]->colorWell().width(), PerAppColorsEditorRow::kWellWidth);
    EXPECT_EQ(rows[0]->colorWell().color(), QColor(0x44, 0x55, 0x66));
    // Text that does not parse shows white and is kept until a colour is picked.
    EXPECT_EQ(rows[2]->colorWell().color(), QColor(Qt::white));
    EXPECT_EQ(settings->perAppColors().at("com.c.app"), "nonsense");
    const QImage icon = rows[1]->iconLabel().pixmap().toImage();
    EXPECT_EQ(icon.size(), QSize(20, 20));
    // 0.9 * 255 * 0.9 is about 207, so with the tolerance of 40 a blue between roughly 167 and 247
    // passes.
    EXPECT_NEAR(icon.pixelColor(10, 16).blue(), 0.9 * 255 * 0.9, 40);  // the app's blue, not the symbol

    // The list in rows was taken before the click and may now hold a removed row, so the sheet is
    // asked for its rows again afterwards.
    rows[1]->removeButton().click();
    mac.runUntilIdle();
    EXPECT_EQ(idsOf(sheet.rows()), (std::vector<std::string>{"COM.a.app", "com.c.app", "Com.d.app"}));
    EXPECT_EQ(settings->perAppColors().count("com.b.app"), 0u);
}

TEST_F(PerAppColorsEditorTest, TheMenuOffersRegularRunningAppsNotYetInTheMapSortedByName) {
    launch(app("com.example.zed", "zed", "Z", Color::srgb(0.3, 0.3, 0.3)));
    launch(app("com.apple.Safari", "Safari", "S", Color::srgb(0.1, 0.5, 1)));
    // Running, but as an accessory; like the prohibited app after it, it must be missing from the
    // menu.
    launch(app("com.example.helper", "Agent", "A", Color::srgb(0.5, 0.5, 0.5), ActivationPolicy::accessory));
    launch(app("com.example.ghost", "Background", "B", Color::srgb(0.5, 0.5, 0.5),
               ActivationPolicy::prohibited));
    launch(app("com.apple.mail", "Mail", "M", Color::srgb(0.2, 0.6, 1)));
    mac.workspace().launch("com.apple.mail");  // a second instance is offered too
    mac.workspace().install({"", "Nameless", "/Applications/Nameless.app", ActivationPolicy::regular, {}});
    mac.workspace().launch("");
    auto& sheet = open();
    ASSERT_TRUE(menuShown());
    EXPECT_EQ(sheet.runningAppMenuButton().text(), "Choose running app…");
    // The simulated Mac runs the Finder from the start.
    EXPECT_EQ(menuNames(), (std::vector<std::string>{"Finder", "Mail", "Mail", "Safari", "zed"}));

    menuItem("Safari")->trigger();
    mac.runUntilIdle();
    // With no default colour set in this test, the new entry is white.
    EXPECT_EQ(settings->perAppColors(), (PerAppColors{{"com.apple.Safari", "#FFFFFF"}}));
    EXPECT_EQ(menuNames(), (std::vector<std::string>{"Finder", "Mail", "Mail", "zed"}));

    // One pick removes both Mail items, because the two instances share an identifier and the map
    // has one entry for each identifier.
    menuItem("Mail")->trigger();
    menuItem("zed")->trigger();
    mac.runUntilIdle();
    EXPECT_EQ(menuNames(), (std::vector<std::string>{"Finder"}));
    // The rows sort by identifier and not by the order of adding: the first is com.apple.mail and
    // the second com.apple.Safari, since m comes before s once case is ignored.
    sheet.rows()[0]->colorWell().pick(QColor(0x0a, 0x84, 0xff));
    sheet.rows()[1]->colorWell().pick(QColor(0xff, 0x9f, 0x0a));
    mac.runUntilIdle();
    QCoreApplication::processEvents();  // Qt lays the sheet out again on its own loop
    savePng(sheet.grab().toImage(), "per_app_colors_editor");

    menuItem("Finder")->trigger();
    mac.runUntilIdle();
    // Every app that could be offered now has an entry, so the button is hidden rather than left
    // with an empty menu.
    EXPECT_FALSE(menuShown());
    EXPECT_EQ(idsOf(sheet.rows()), (std::vector<std::string>{"com.apple.finder", "com.apple.mail",
                                                             "com.apple.Safari", "com.example.zed"}));
}

TEST_F(PerAppColorsEditorTest, TheFieldAddsItsTrimmedTextAndEmptiesOnlyWhenThereWasOne) {
    auto& sheet = open();
    struct Step {
        QString typed;
        PerAppColors after;
        QString fieldAfter;
    };
    const PerAppColors safari{{"com.apple.Safari", "#FFFFFF"}};
    // The steps share one sheet and one map, so their order counts: the last needs the entry that
    // the third has added.
    const Step steps[] = {
        {"   ", {}, "   "},                    // blank: nothing, the spaces stay
        {"\n\t", {}, "\n\t"},                  // line breaks count as blank
        {"  com.apple.Safari\n", safari, ""},  // trimmed, letter case kept
        {"com.apple.Safari", safari, ""},      // present: the map is unchanged, the field still empties
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.typed.toStdString());
        sheet.bundleIdField().setText(step.typed);
        sheet.addButton().click();
        mac.runUntilIdle();
        EXPECT_EQ(settings->perAppColors(), step.after);
        EXPECT_EQ(sheet.bundleIdField().text(), step.fieldAfter);
    }
}

TEST_F(PerAppColorsEditorTest, ANewEntryCopiesTheDefaultColourAsStoredUntilAColourIsPicked) {
    // Lower case on purpose. It shows whether a new entry takes the stored text as it is or a
    // rewritten form of it.
    mac.standardDefaults().set(keys::kIndicatorColorHex, Value("#ff8800"));
    auto& sheet = open();
    sheet.bundleIdField().setText("com.example.app");
    sheet.addButton().click();
    mac.runUntilIdle();
    EXPECT_EQ(settings->perAppColors().at("com.example.app"), "#ff8800");
    ASSERT_EQ(sheet.rows().size(), 1u);
    EXPECT_EQ(sheet.rows()[0]->colorWell().color(), QColor(0xff, 0x88, 0x00));

    // The same colour as before, yet the stored text changes from "#ff8800" to "#FF8800": a pick
    // writes its own upper-case form even if the colour is equal.
    sheet.rows()[0]->colorWell().pick(QColor(0xff, 0x88, 0x00));
    mac.runUntilIdle();
    EXPECT_EQ(settings->perAppColors().at("com.example.app"), "#FF8800");
    sheet.rows()[0]->colorWell().pick(QColor(0x12, 0xab, 0xcd));
    mac.runUntilIdle();
    EXPECT_EQ(settings->perAppColors().at("com.example.app"), "#12ABCD");
}

// Return is Done's everywhere but in the field with something typed, where it adds what was typed
// instead of closing the sheet on it.
TEST_F(PerAppColorsEditorTest, ReturnInTheFieldAddsWhatWasTypedAndElsewherePressesDone) {
    struct Case {
        const char* name;
        QString typed;  // in the field, which has the focus; none: the sheet has it
        bool inField;
        PerAppColors after;
        bool closes;
    };
    const PerAppColors typed{{"com.example.typed", "#FFFFFF"}};
    const Case cases[] = {
        {"on the sheet", "", false, {}, true},
        {"an identifier typed", "  com.example.typed\t", true, typed, false},
        {"nothing typed", "", true, {}, true},
        {"only blanks typed", "   ", true, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what an earlier case added, so that each case starts from an empty map.
        settings->setPerAppColors({});
        mac.runUntilIdle();
        auto& sheet = open();
        // The sheet may be deleted during the case, after which the reference must not be used;
        // this pointer shows when that has happened.
        QPointer<PerAppIndicatorColorsEditor> watched = &sheet;
        bool accepted = false;
        QObject::connect(&sheet, &QDialog::accepted, [&] { accepted = true; });
        QWidget* target = &sheet;
        if (c.inField) {
            sheet.bundleIdField().setText(c.typed);
            target = &sheet.bundleIdField();
        }
        // The key goes straight to the target widget, so the result does not depend on which
        // window the desktop has made active.
        QTest::keyClick(target, Qt::Key_Return);
        mac.runUntilIdle();
        EXPECT_EQ(settings->perAppColors(), c.after);
        EXPECT_EQ(accepted, c.closes);
        if (c.closes) {
            // The deletion comes from Qt's loop and not from the simulated Mac's queue, so it is
            // waited for. The rest of the case would touch the deleted sheet, hence the continue.
            EXPECT_TRUE(testing::waitFor([&] { return watched.isNull(); }));  // closed and deleted
            continue;
        }
        EXPECT_EQ(sheet.bundleIdField().text(), "");
        ASSERT_EQ(sheet.rows().size(), 1u);
        // The keypad's Enter adds too; the field is empty now, so it is Done's.
        QTest::keyClick(&sheet.bundleIdField(), Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_TRUE(accepted);
        EXPECT_TRUE(testing::waitFor([&] { return watched.isNull(); }));
    }
}

TEST_F(PerAppColorsEditorTest, ChangesMadeElsewhereShowAtTheNextAnnouncement) {
    auto& sheet = open();
    settings->setPerAppColors({{"com.example.app", "#00FF00"}});
    EXPECT_TRUE(sheet.rows().empty());  // the store announces before it stores
    mac.runUntilIdle();
    ASSERT_EQ(sheet.rows().size(), 1u);
    auto* row = sheet.rows()[0];
    // The same identifier with another colour, so the existing row has to be updated in place.
    settings->setPerAppColors({{"com.example.app", "#0000FF"}});
    mac.runUntilIdle();
    ASSERT_EQ(sheet.rows().size(), 1u);
    EXPECT_EQ(sheet.rows()[0], row);  // the row stays, so a colour dialog opened from it does too
    EXPECT_EQ(row->colorWell().color(), QColor(0, 0, 255));
}

}  // namespace
}  // namespace rivurazi::ui
