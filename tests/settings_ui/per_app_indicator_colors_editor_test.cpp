#include "settings_ui/per_app_indicator_colors_editor.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <random>

#include "settings/app_settings.h"
#include "settings_ui/per_app_colors_editor_row.h"
#include "settings_ui/per_app_colors_list.h"
#include "settings_ui/settings_window.h"
#include "settings_ui/sheet_controls.h"
#include "shell_ui/shell_views_fixture.h"
#include "widgets/color_well.h"
#include "widgets/focus_ring.h"

namespace rivurazi::ui {
namespace {

using testing::savePng;
using testing::saveZoomedPng;

sim::InstalledApp app(std::string id, std::string name, std::string glyph, Color color,
                      ActivationPolicy policy = ActivationPolicy::regular) {
    return {id, name, "/Applications/" + name + ".app", policy, AppIcon{color, std::move(glyph)}};
}

std::vector<std::string> idsOf(const std::vector<PerAppColorsEditorRow*>& rows) {
    std::vector<std::string> out;
    for (auto* row : rows) out.push_back(row->bundleIdentifier());
    return out;
}

// The sheet on the settings window of the program on the simulated Mac, in Qt's real widgets.
class PerAppColorsEditorTest : public testing::ShellViewsTest {
  protected:
    PerAppColorsEditorTest() {
        delegate->openSettings();
        mac.runUntilIdle();
        window = std::dynamic_pointer_cast<SettingsWindow>(delegate->settingsWindow());
        settings = services.settings();
    }
    ~PerAppColorsEditorTest() override {
        if (editor) editor->close();
    }
    PerAppIndicatorColorsEditor& open() {
        editor = new PerAppIndicatorColorsEditor(
            perAppColorsContext(services, program.views().tooltipPanel()), &window->widget());
        editor->open();
        mac.runUntilIdle();
        return *editor;
    }
    void launch(const sim::InstalledApp& installed) {
        mac.workspace().install(installed);
        mac.workspace().launch(installed.bundleIdentifier);
    }
    std::vector<std::string> menuNames() {
        std::vector<std::string> out;
        for (QAction* item : runningAppMenuButton(*editor).menu()->actions())
            out.push_back(item->text().toStdString());
        return out;
    }
    QAction* menuItem(const std::string& name) {
        for (QAction* item : runningAppMenuButton(*editor).menu()->actions())
            if (item->text().toStdString() == name) return item;
        return nullptr;
    }
    bool menuShown() { return runningAppMenuButton(*editor).isVisibleTo(editor); }

    std::shared_ptr<SettingsWindow> window;
    std::shared_ptr<AppSettings> settings;
    QPointer<PerAppIndicatorColorsEditor> editor;
};

TEST_F(PerAppColorsEditorTest, AWindowModalSheetOf440By400ThatShowsTheHintWhileTheMapIsEmpty) {
    auto& sheet = open();
    EXPECT_EQ(sheet.size(), QSize(440, 400));
    EXPECT_EQ(sheet.windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet.parentWidget(), &window->widget());
    EXPECT_TRUE(emptyHint(sheet).isVisibleTo(&sheet));
    EXPECT_EQ(emptyHint(sheet).text(),
              "No per-app colors yet. Add a running app or enter a bundle ID below.");
    EXPECT_TRUE(rowsInSight(sheet).empty());
    EXPECT_TRUE(testing::findByText<QLabel>(sheet, "Overrides"));
    EXPECT_EQ(bundleIdField(sheet).placeholderText(), "Bundle ID (e.g. com.apple.Safari)");
    EXPECT_EQ(bundleIdField(sheet).accessibleName(), "Bundle ID");
    EXPECT_EQ(doneButton(sheet).text(), "Done");
}

TEST_F(PerAppColorsEditorTest, TheEmptyHintWrapsAtTheBoxsWidth) {
    auto& sheet = open();
    QCoreApplication::processEvents();
    const QLabel& hint = emptyHint(sheet);
    const QWidget& box = *hint.parentWidget();
    // The box's width less its 12-point padding on either side.
    EXPECT_EQ(hint.width(), box.width() - 24);
    EXPECT_EQ(hint.x(), 12);
    // Two lines at most: the text wraps once at that width, not at half of it.
    EXPECT_LE(hint.height(), 2 * hint.fontMetrics().lineSpacing() + 2);
    savePng(sheet.grab().toImage(), "per_app_colors_editor_empty");
}

TEST_F(PerAppColorsEditorTest, RowsSortByBundleIdentifierIgnoringCaseWithNamesAndIconsFromTheWorkspace) {
    mac.workspace().install(app("com.b.app", "Beta", "B", Color::srgb(0.2, 0.5, 0.9)));
    launch(app("com.c.app", "Gamma", "G", Color::srgb(0.9, 0.3, 0.2)));
    settings->setPerAppColors({{"com.b.app", "#112233"},
                               {"COM.a.app", "#445566"},
                               {"com.c.app", "nonsense"},
                               {"Com.d.app", "#778899"}});
    auto& sheet = open();
    const auto rows = rowsInSight(sheet);
    EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"COM.a.app", "com.b.app", "com.c.app", "Com.d.app"}));
    EXPECT_FALSE(emptyHint(sheet).isVisibleTo(&sheet));
    ASSERT_EQ(rows.size(), 4u);
    // Installed, not running: the file manager's name; running: the running app's name; neither:
    // the identifier itself and the "app" symbol.
    EXPECT_EQ(appName(*rows[1]).text(), "Beta");
    EXPECT_EQ(appName(*rows[2]).text(), "Gamma");
    EXPECT_EQ(appName(*rows[0]).text(), "COM.a.app");
    EXPECT_EQ(bundleIdLabel(*rows[0]).text(), "COM.a.app");
    EXPECT_EQ(rows[0]->height(), PerAppColorsEditorRow::kHeight);
    // The swatch is the well less the room kept for its focus ring.
    EXPECT_EQ(rows[0]->colorWell().width() - 2 * static_cast<int>(widgets::kFocusMargin),
              PerAppColorsEditorRow::kWellWidth);
    EXPECT_EQ(rows[0]->colorWell().color(), QColor(0x44, 0x55, 0x66));
    // Text that does not parse shows white and is kept until a colour is picked.
    EXPECT_EQ(rows[2]->colorWell().color(), QColor(Qt::white));
    EXPECT_EQ(settings->perAppColors().at("com.c.app"), "nonsense");
    const QImage icon = appIcon(*rows[1]).pixmap().toImage();
    EXPECT_EQ(icon.size(), QSize(20, 20));
    EXPECT_NEAR(icon.pixelColor(10, 16).blue(), 0.9 * 255 * 0.9, 40);  // the app's blue, not the symbol

    rows[1]->removeButton().click();
    mac.runUntilIdle();
    EXPECT_EQ(idsOf(rowsInSight(sheet)), (std::vector<std::string>{"COM.a.app", "com.c.app", "Com.d.app"}));
    EXPECT_EQ(settings->perAppColors().count("com.b.app"), 0u);
}

TEST_F(PerAppColorsEditorTest, TheMenuOffersRegularRunningAppsNotYetInTheMapSortedByName) {
    launch(app("com.example.zed", "zed", "Z", Color::srgb(0.3, 0.3, 0.3)));
    launch(app("com.apple.Safari", "Safari", "S", Color::srgb(0.1, 0.5, 1)));
    launch(app("com.example.helper", "Agent", "A", Color::srgb(0.5, 0.5, 0.5), ActivationPolicy::accessory));
    launch(app("com.example.ghost", "Background", "B", Color::srgb(0.5, 0.5, 0.5),
               ActivationPolicy::prohibited));
    launch(app("com.apple.mail", "Mail", "M", Color::srgb(0.2, 0.6, 1)));
    mac.workspace().launch("com.apple.mail");  // a second instance is offered too
    mac.workspace().install({"", "Nameless", "/Applications/Nameless.app", ActivationPolicy::regular, {}});
    mac.workspace().launch("");
    auto& sheet = open();
    ASSERT_TRUE(menuShown());
    EXPECT_EQ(runningAppMenuButton(sheet).text(), "Choose running app…");
    // The simulated Mac runs the Finder from the start.
    EXPECT_EQ(menuNames(), (std::vector<std::string>{"Finder", "Mail", "Mail", "Safari", "zed"}));

    menuItem("Safari")->trigger();
    mac.runUntilIdle();
    EXPECT_EQ(settings->perAppColors(), (PerAppColors{{"com.apple.Safari", "#FFFFFF"}}));
    EXPECT_EQ(menuNames(), (std::vector<std::string>{"Finder", "Mail", "Mail", "zed"}));

    menuItem("Mail")->trigger();
    menuItem("zed")->trigger();
    mac.runUntilIdle();
    EXPECT_EQ(menuNames(), (std::vector<std::string>{"Finder"}));
    rowsInSight(sheet)[0]->colorWell().pick(QColor(0x0a, 0x84, 0xff));
    rowsInSight(sheet)[1]->colorWell().pick(QColor(0xff, 0x9f, 0x0a));
    mac.runUntilIdle();
    QCoreApplication::processEvents();  // Qt lays the sheet out again on its own loop
    savePng(sheet.grab().toImage(), "per_app_colors_editor");

    menuItem("Finder")->trigger();
    mac.runUntilIdle();
    EXPECT_FALSE(menuShown());
    EXPECT_EQ(idsOf(rowsInSight(sheet)), (std::vector<std::string>{"com.apple.finder", "com.apple.mail",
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
    const Step steps[] = {
        {"   ", {}, "   "},                    // blank: nothing, the spaces stay
        {"\n\t", {}, "\n\t"},                  // line breaks count as blank
        {"  com.apple.Safari\n", safari, ""},  // trimmed, letter case kept
        {"com.apple.Safari", safari, ""},      // present: the map is unchanged, the field still empties
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.typed.toStdString());
        bundleIdField(sheet).setText(step.typed);
        addButton(sheet).click();
        mac.runUntilIdle();
        EXPECT_EQ(settings->perAppColors(), step.after);
        EXPECT_EQ(bundleIdField(sheet).text(), step.fieldAfter);
    }
}

TEST_F(PerAppColorsEditorTest, ANewEntryCopiesTheDefaultColourAsStoredUntilAColourIsPicked) {
    mac.standardDefaults().set(keys::kIndicatorColorHex, Value("#ff8800"));
    auto& sheet = open();
    bundleIdField(sheet).setText("com.example.app");
    addButton(sheet).click();
    mac.runUntilIdle();
    EXPECT_EQ(settings->perAppColors().at("com.example.app"), "#ff8800");
    ASSERT_EQ(rowsInSight(sheet).size(), 1u);
    EXPECT_EQ(rowsInSight(sheet)[0]->colorWell().color(), QColor(0xff, 0x88, 0x00));

    rowsInSight(sheet)[0]->colorWell().pick(QColor(0xff, 0x88, 0x00));
    mac.runUntilIdle();
    EXPECT_EQ(settings->perAppColors().at("com.example.app"), "#FF8800");
    rowsInSight(sheet)[0]->colorWell().pick(QColor(0x12, 0xab, 0xcd));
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
        settings->setPerAppColors({});
        mac.runUntilIdle();
        auto& sheet = open();
        QPointer<PerAppIndicatorColorsEditor> watched = &sheet;
        bool accepted = false;
        QObject::connect(&sheet, &QDialog::accepted, [&] { accepted = true; });
        QWidget* target = &sheet;
        if (c.inField) {
            bundleIdField(sheet).setText(c.typed);
            target = &bundleIdField(sheet);
        }
        QTest::keyClick(target, Qt::Key_Return);
        mac.runUntilIdle();
        EXPECT_EQ(settings->perAppColors(), c.after);
        EXPECT_EQ(accepted, c.closes);
        if (c.closes) {
            EXPECT_TRUE(testing::waitFor([&] { return watched.isNull(); }));  // closed and deleted
            continue;
        }
        EXPECT_EQ(bundleIdField(sheet).text(), "");
        ASSERT_EQ(rowsInSight(sheet).size(), 1u);
        // The keypad's Enter adds too; the field is empty now, so it is Done's.
        QTest::keyClick(&bundleIdField(sheet), Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_TRUE(accepted);
        EXPECT_TRUE(testing::waitFor([&] { return watched.isNull(); }));
    }
}

TEST_F(PerAppColorsEditorTest, ChangesMadeElsewhereShowAtTheNextAnnouncement) {
    auto& sheet = open();
    settings->setPerAppColors({{"com.example.app", "#00FF00"}});
    EXPECT_TRUE(rowsInSight(sheet).empty());  // the store announces before it stores
    mac.runUntilIdle();
    ASSERT_EQ(rowsInSight(sheet).size(), 1u);
    auto* row = rowsInSight(sheet)[0];
    settings->setPerAppColors({{"com.example.app", "#0000FF"}});
    mac.runUntilIdle();
    ASSERT_EQ(rowsInSight(sheet).size(), 1u);
    EXPECT_EQ(rowsInSight(sheet)[0], row);  // the row stays, so a colour dialog opened from it does too
    EXPECT_EQ(row->colorWell().color(), QColor(0, 0, 255));
}

std::string bigId(int i) {
    char text[32];
    std::snprintf(text, sizeof text, "com.example.app%05d", i);
    return text;
}

// The order the model keeps between reads, mended by insertion, is always the order a full sort of
// the map gives, ties of letter case included, through random changes small and large.
TEST(PerAppColorsEditorModelTest, TheKeptOrderIsTheOrderOfAFullSort) {
    sim::SimulatedMac mac;
    AppServices services{mac};
    auto settings = services.settings();
    PerAppColorsEditorModel model(*settings, mac.workspace(), mac.mainLoop(), nullptr);
    std::mt19937 random(7);
    const std::string letters = "aAbBcC.";
    const auto someId = [&] {
        std::string id;
        for (int n = 1 + static_cast<int>(random() % 4); n > 0; --n) id += letters[random() % letters.size()];
        return id;
    };
    PerAppColors map;
    for (int step = 0; step < 300; ++step) {
        const int changes = step % 50 == 0 ? 100 : 1 + static_cast<int>(random() % 5);
        for (int i = 0; i < changes; ++i) {
            if (!map.empty() && random() % 3 == 0)
                map.erase(std::next(map.begin(), static_cast<long>(random() % map.size())));
            else
                map[someId()] = "#FFFFFF";
        }
        settings->setPerAppColors(map);
        std::vector<std::string> expected;
        for (const auto& [id, text] : map) expected.push_back(id);
        std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
            return PerAppColorsEditorModel::caseInsensitiveCompare(a, b) < 0;
        });
        std::vector<std::string> shown;
        for (const auto& o : model.overrides()) shown.push_back(o.bundleIdentifier);
        ASSERT_EQ(shown, expected) << "step " << step;
    }
}

// Ten thousand overrides: only the rows in sight exist, they follow the scrolling, and each still
// acts on its own entry.
TEST_F(PerAppColorsEditorTest, AMapOfTenThousandShowsTheRowsInSightAndEachActsOnItsOwnEntry) {
    PerAppColors map;
    for (int i = 0; i < 10000; ++i) map[bigId(i)] = "#0A84FF";
    settings->setPerAppColors(map);
    auto& sheet = open();
    QCoreApplication::processEvents();
    auto rows = rowsInSight(sheet);
    ASSERT_FALSE(rows.empty());
    EXPECT_LT(rows.size(), 12u);
    EXPECT_EQ(rows.front()->bundleIdentifier(), bigId(0));
    EXPECT_LT(testing::childrenOfType<PerAppColorsEditorRow>(sheet).size(), 16u);

    auto* list = &overridesList(sheet);
    QScrollBar* bar = list->verticalScrollBar();
    // 2 points above the first row and below the last, 8 between rows.
    const int content = 2 * PerAppColorsList::kPadding + 10000 * PerAppColorsEditorRow::kHeight +
                        9999 * PerAppColorsList::kSpacing;
    EXPECT_EQ(bar->maximum(), content - list->viewport()->height());
    bar->setValue(bar->maximum());
    rows = rowsInSight(sheet);
    EXPECT_EQ(rows.back()->bundleIdentifier(), bigId(9999));
    // A row given to another entry acts on that entry.
    rows.back()->colorWell().pick(QColor(0xff, 0x9f, 0x0a));
    rows.back()->removeButton().click();
    rows.front()->colorWell().pick(QColor(0x30, 0xd1, 0x58));
    const std::string picked = rows.front()->bundleIdentifier();
    mac.runUntilIdle();
    const PerAppColors after = settings->perAppColors();
    EXPECT_EQ(after.size(), 9999u);
    EXPECT_EQ(after.count(bigId(9999)), 0u);
    EXPECT_EQ(after.at(picked), "#30D158");
    EXPECT_EQ(after.at(bigId(0)), "#0A84FF");
    EXPECT_EQ(rowsInSight(sheet).back()->bundleIdentifier(), bigId(9998));

    // An entry added elsewhere takes its place in the order; the rows keep their entries and the
    // list stays where it was scrolled.
    auto* kept = rowsInSight(sheet).back();
    const int scrolled = bar->value();
    PerAppColors more = settings->perAppColors();
    more[bigId(9998) + "a"] = "#FF0000";
    settings->setPerAppColors(more);
    mac.runUntilIdle();
    EXPECT_EQ(bar->value(), scrolled);
    EXPECT_EQ(kept->bundleIdentifier(), bigId(9998));
    bar->setValue(bar->maximum());
    EXPECT_EQ(rowsInSight(sheet).back()->bundleIdentifier(), bigId(9998) + "a");
    EXPECT_EQ(rowsInSight(sheet).back()->colorWell().color(), QColor(255, 0, 0));
}

// Tab goes down the rows (colour well, then Remove), scrolling as it goes, then through the Add
// box and Done, and round again; Shift+Tab goes back. Space presses the focused control.
TEST_F(PerAppColorsEditorTest, TabWalksEveryRowAndControlInReadingOrderAndSpacePressesIt) {
    PerAppColors map;
    for (int i = 0; i < 40; ++i) map[bigId(i)] = "#0A84FF";
    settings->setPerAppColors(map);
    launch(app("com.apple.Safari", "Safari", "S", Color::srgb(0.1, 0.5, 1)));
    auto& sheet = open();
    QApplication::setActiveWindow(&sheet);
    QCoreApplication::processEvents();

    // What has the focus, as "<bundle id>/well", "<bundle id>/remove" or the control's text.
    const auto where = [&]() -> std::string {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) return "nothing";
        if (auto* row = dynamic_cast<PerAppColorsEditorRow*>(focus->parentWidget())) {
            EXPECT_TRUE(focus->isVisible());
            EXPECT_TRUE(row->visibleRegion().boundingRect().height() == row->height()) << "in sight";
            return row->bundleIdentifier() + (focus == &row->colorWell() ? "/well" : "/remove");
        }
        if (focus == &bundleIdField(sheet)) return "field";
        if (auto* b = dynamic_cast<QAbstractButton*>(focus)) return b->text().toStdString();
        return "other";
    };
    doneButton(sheet).setFocus(Qt::TabFocusReason);
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
        expected.push_back(bigId(i) + "/well");
        expected.push_back(bigId(i) + "/remove");
    }
    for (const char* control : {"Choose running app…", "field", "Add", "Done"}) expected.push_back(control);
    for (const std::string& next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(where(), next);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(where(), bigId(0) + "/well");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(where(), "Done");
    for (int i = 0; i < 4; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(where(), bigId(39) + "/remove");
    saveZoomedPng(sheet.grab().toImage(), QRect(0, 0, 440, 200), 2, "per_app_colors_editor_focus");

    // Space on Remove removes that entry; the focus goes to the row that took its place.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    mac.runUntilIdle();
    EXPECT_EQ(settings->perAppColors().count(bigId(39)), 0u);
    EXPECT_EQ(where(), bigId(38) + "/remove");
    // Space on Add adds what was typed; on the running-app button it opens the menu.
    bundleIdField(sheet).setText("com.example.spaced");
    addButton(sheet).setFocus(Qt::TabFocusReason);
    QTest::keyClick(&addButton(sheet), Qt::Key_Space);
    mac.runUntilIdle();
    EXPECT_EQ(settings->perAppColors().count("com.example.spaced"), 1u);
    bool menuShown = false;
    QTimer::singleShot(0, [&] {
        menuShown = runningAppMenuButton(sheet).menu()->isVisible();
        runningAppMenuButton(sheet).menu()->close();
    });
    runningAppMenuButton(sheet).setFocus(Qt::TabFocusReason);
    QTest::keyClick(&runningAppMenuButton(sheet), Qt::Key_Space);
    EXPECT_TRUE(testing::waitFor([&] { return menuShown; }));

    // Adding the last running app hides its button; the focus goes on to the field.
    QApplication::setActiveWindow(&sheet);
    runningAppMenuButton(sheet).setFocus(Qt::TabFocusReason);
    for (QAction* item : runningAppMenuButton(sheet).menu()->actions()) item->trigger();
    mac.runUntilIdle();
    EXPECT_FALSE(runningAppMenuButton(sheet).isVisible());
    EXPECT_EQ(sheet.focusWidget(), &bundleIdField(sheet));
}

// A row whose colour dialog is open keeps its entry whatever else changes, so the colour picked
// there goes to the entry the dialog was opened for.
TEST_F(PerAppColorsEditorTest, ARowWithItsColourDialogOpenKeepsItsEntryThroughChangesElsewhere) {
    PerAppColors map;
    for (int i = 0; i < 200; ++i) map[bigId(i)] = "#0A84FF";
    settings->setPerAppColors(map);
    auto& sheet = open();
    QCoreApplication::processEvents();
    PerAppColorsEditorRow* row = rowsInSight(sheet).front();
    ASSERT_EQ(row->bundleIdentifier(), bigId(0));
    QTest::mouseClick(&row->colorWell(), Qt::LeftButton);
    auto* dialog = sheet.findChild<QColorDialog*>();
    ASSERT_TRUE(dialog);
    // Forty entries land above it from elsewhere: its entry leaves sight, the row stays with it.
    PerAppColors more = settings->perAppColors();
    for (int i = 0; i < 40; ++i) more["com.a" + std::to_string(i)] = "#FFFFFF";
    settings->setPerAppColors(more);
    mac.runUntilIdle();
    EXPECT_EQ(row->bundleIdentifier(), bigId(0));
    for (auto* shown : rowsInSight(sheet)) EXPECT_NE(shown, row);
    dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
    dialog->accept();
    mac.runUntilIdle();
    EXPECT_EQ(settings->perAppColors().at(bigId(0)), "#123456");
}

}  // namespace
}  // namespace rivurazi::ui
