/*
 * Drives the background tab as a user would, by clicks and right-clicks on its tiles, and compares
 * what it shows with what the settings store holds. Changes start either in the tab or in the
 * store and the simulated defaults; settle() then runs before the tests read the tiles, the label
 * row, the edit button or the preview. Two further subjects are the requests the tab's model makes
 * for the style editor and the sheets those requests open. Several tests also save pictures of the
 * window along the way.
 */
#include "settings_ui/background_tab.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "settings_ui/add_tile.h"
#include "settings_ui/dock_preview.h"
#include "settings_ui/settings_tabs_fixture.h"
#include "settings_ui/style_editor_sheet.h"
#include "settings_ui/style_tile.h"
#include "tooltip/vyn_tooltip_texts.h"
#include "widgets/form_row.h"

namespace rivurazi::ui {
namespace {

using testing::savePng;

// The helpers read the tab through its widgets, not through its model, so a wrong connection
// between the two shows up as a failure.
class BackgroundTabTest : public testing::SettingsTabsTest {
  protected:
    // The names of the tiles in grid order, and which of them are selected.
    static std::vector<std::string> tileNames(const BackgroundSettingsTab& tab) {
        std::vector<std::string> names;
        for (TileButton* tile : testing::styleGrid(tab).tiles()) names.push_back(tile->text().toStdString());
        return names;
    }
    static std::vector<std::string> selectedNames(const BackgroundSettingsTab& tab) {
        std::vector<std::string> names;
        // The New tile is not a StyleTile, so the cast gives null for it and it is passed over.
        // The result is a list so that two tiles marked at once would fail the comparison.
        for (TileButton* tile : testing::styleGrid(tab).tiles())
            if (auto* style = dynamic_cast<StyleTile*>(tile); style && style->item().isSelected)
                names.push_back(style->item().name);
        return names;
    }
    static QString choiceName(const BackgroundSettingsTab& tab) {
        return testing::named<widgets::FormRow>(tab, background_names::kChoiceRow).titleLabel().text();
    }
    static QString hint(const BackgroundSettingsTab& tab) {
        return testing::named<widgets::FormRow>(tab, background_names::kChoiceRow).detailLabel().text();
    }
    // Right-clicks a tile as the user does; the menu it opens, if any.
    QMenu* rightClick(BackgroundSettingsTab& tab, QWidget* tile) {
        // ASSERT_TRUE needs a function returning void, so the null tile is reported here and the
        // next line leaves by hand.
        EXPECT_TRUE(tile);
        if (!tile) return nullptr;
        QContextMenuEvent event(QContextMenuEvent::Mouse, tile->rect().center(),
                                tile->mapToGlobal(tile->rect().center()));
        // sendEvent delivers the event before it returns, so a menu opened without blocking is
        // already visible when the search below starts.
        QApplication::sendEvent(tile, &event);
        // A menu that was closed may still be a child of the tab, which is why being found by name
        // is not enough and visibility is tested too.
        for (QMenu* menu : tab.findChildren<QMenu*>(QString::fromLatin1(background_names::kStyleMenu)))
            if (menu->isVisible()) return menu;
        return nullptr;
    }
    // Replaces the whole list and numbers the names from 1 again: a count of 2 stores "Mine 1" and
    // "Mine 2", a count of 0 empties it. The returned styles carry the identifiers that tests
    // select by.
    std::vector<DockStyle> storeCustom(std::size_t count) {
        std::vector<DockStyle> list;
        for (std::size_t i = 0; i < count; ++i) list.push_back(customStyle("Mine " + std::to_string(i + 1)));
        store().setCustomStyles(list);
        settle();
        return list;
    }
};

// With nothing selected by the test, the default built-in is the choice. Being built in, it leaves
// the edit button disabled even though custom styles exist.
TEST_F(BackgroundTabTest, TilesInOrderWithTheSelectedStyleMarked) {
    const auto custom = storeCustom(2);
    BackgroundSettingsTab& tab = background();
    EXPECT_EQ(tileNames(tab),
              (std::vector<std::string>{"Off", "Dark", "Dot line", "Mine 1", "Mine 2", "New"}));
    EXPECT_EQ(selectedNames(tab), std::vector<std::string>{"Dot line"});
    EXPECT_EQ(choiceName(tab), QStringLiteral("Dot line"));
    EXPECT_EQ(hint(tab), QStringLiteral("Built-in style. Use New to make your own."));
    EXPECT_FALSE(testing::editStyleButton(tab).isEnabled());

    // Five equal columns 8 apart; the second row starts under the first; the box is 112 high
    // at least, its tiles at the top.
    const auto& tiles = testing::styleGrid(tab).tiles();
    // The indexes up to 5 below need six tiles, so a wrong count ends the test here.
    ASSERT_EQ(tiles.size(), 6u);
    for (std::size_t i = 1; i < 5; ++i) {
        EXPECT_NEAR(tiles[i]->width(), tiles[0]->width(), 1);  // the pixel left over goes somewhere
        // QRect::right() is the last pixel inside the tile, hence the extra 1: a tile at 10 that
        // is 100 wide has right() 109, and the next one at 118 leaves a gap of 8.
        EXPECT_EQ(tiles[i]->x() - tiles[i - 1]->geometry().right() - 1, StyleTileGrid::kSpacing);
    }
    EXPECT_EQ(tiles[5]->x(), tiles[0]->x());
    // bottom() is likewise the last row inside the tile, so the 1 is added before the spacing.
    EXPECT_EQ(tiles[5]->y(), tiles[0]->geometry().bottom() + 1 + StyleTileGrid::kSpacing);
    EXPECT_EQ(tiles[0]->y(), StyleTileGrid::kVerticalPadding);
    EXPECT_GE(testing::styleGrid(tab).height(), StyleTileGrid::kBoxHeight);

    // Accessibility: the name and whether it is the selected one.
    for (TileButton* tile : tiles) {
        QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(tile);
        ASSERT_TRUE(a11y);
        const bool isNew = dynamic_cast<AddTile*>(tile) != nullptr;
        // The New tile is drawn with the short text "New" but is announced under a longer name;
        // the other tiles are announced by their text.
        EXPECT_EQ(a11y->text(QAccessible::Name), isNew ? QStringLiteral("New style") : tile->text());
        EXPECT_EQ(a11y->state().checked, tile->text() == QStringLiteral("Dot line"))
            << tile->text().toStdString();
    }
    tab.window()->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    savePng(tab.window()->grab().toImage(), "background_tab");
}

// The stored selection and the switch are separate settings. While the switch is off, the tab
// shows Off as the choice and keeps the stored style for later.
TEST_F(BackgroundTabTest, WhenOffOnlyOffIsSelectedEvenWithACustomStyleStoredAsSelected) {
    const auto custom = storeCustom(1);
    store().selectStyle(custom[0].id);
    store().setEnabled(false);
    settle();
    BackgroundSettingsTab& tab = background();
    EXPECT_EQ(selectedNames(tab), std::vector<std::string>{"Off"});
    EXPECT_EQ(choiceName(tab), QStringLiteral("Off"));
    EXPECT_EQ(hint(tab), QStringLiteral("The Dock shows no background."));
    EXPECT_FALSE(testing::editStyleButton(tab).isEnabled());
    savePng(tab.window()->grab().toImage(), "background_tab_off");

    // Back on through its tile, the custom style is the choice and can be edited.
    click(testing::tileNamed(tab, QStringLiteral("Mine 1")));
    settle();
    EXPECT_EQ(selectedNames(tab), std::vector<std::string>{"Mine 1"});
    EXPECT_EQ(choiceName(tab), QStringLiteral("Mine 1"));
    EXPECT_EQ(hint(tab), QStringLiteral("Right-click a style to edit or delete it."));
    EXPECT_TRUE(testing::editStyleButton(tab).isEnabled());
}

// The order of the two writes is what matters here, and it can't be seen from the final values. A
// slot on the change signal therefore records the name and the switch at each announcement.
TEST_F(BackgroundTabTest, ClicksWriteTheSelectionThenTheSwitchAndOffLeavesTheSelection) {
    const auto custom = storeCustom(1);
    store().setEnabled(false);
    settle();
    BackgroundSettingsTab& tab = background();

    // What is stored at each announcement: announced before anything is stored, the identifier
    // goes first and `enabled` second, so the plate never turns on with the old style.
    using Seen = std::pair<std::string, bool>;
    std::vector<Seen> seen;
    Subscription watch = store().changeSignal().connect(
        [&] { seen.emplace_back(store().selectedStyle().name, store().enabled()); });
    click(testing::tileNamed(tab, QStringLiteral("Mine 1")));
    ASSERT_FALSE(seen.empty());
    // The signal comes before the value is stored, so the first entry still holds the old pair.
    EXPECT_EQ(seen.front(), Seen("Dot line", false));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), Seen("Dot line", true)), 0);
    // This pair exists between the two writes: the new style is stored and the switch is still
    // off. Writing the switch first would give "Dot line" with true instead, which the line above
    // rules out.
    EXPECT_NE(std::find(seen.begin(), seen.end(), Seen("Mine 1", false)), seen.end());
    EXPECT_TRUE(store().enabled());
    EXPECT_EQ(store().selectedStyle().id, custom[0].id);

    seen.clear();
    settle();
    click(testing::tileNamed(tab, QStringLiteral("Off")));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), Seen("Mine 1", true));
    EXPECT_FALSE(store().enabled());
    // Turning off must not clear the identifier, or turning on again would lose the user's style.
    EXPECT_EQ(store().selectedStyle().id, custom[0].id);
    settle();
    EXPECT_EQ(selectedNames(tab), std::vector<std::string>{"Off"});
}

TEST_F(BackgroundTabTest, TheNewTileShowsUpToFiveCustomStylesAndComesBackAfterADelete) {
    auto custom = storeCustom(5);
    BackgroundSettingsTab& tab = background();
    EXPECT_TRUE(testing::newStyleTile(tab));
    // Off, the two built-in styles, five custom ones and New: nine tiles.
    EXPECT_EQ(testing::styleGrid(tab).tiles().size(), 1u + 2u + 5u + 1u);

    // The sixth custom style takes the place of New, so there are again nine tiles: 1 + 2 + 6.
    custom.push_back(customStyle("Mine 6"));
    store().setCustomStyles(custom);
    settle();
    EXPECT_FALSE(testing::newStyleTile(tab));
    EXPECT_EQ(tileNames(tab).back(), "Mine 6");
    // Nine tiles, two rows: the box stays 112 high, its tiles keep their size, and the second row
    // is reached by scrolling inside it.
    EXPECT_EQ(testing::styleGrid(tab).height(), StyleTileGrid::kBoxHeight);
    const int tileHeight = testing::styleGrid(tab).tiles().front()->height();
    for (TileButton* tile : testing::styleGrid(tab).tiles()) EXPECT_EQ(tile->height(), tileHeight);
    TileButton* last = testing::styleGrid(tab).tiles().back();
    // The tile's lower edge is mapped into the grid's coordinates. A value beyond the box height
    // means that the tile reaches below what is visible before scrolling.
    EXPECT_GT(last->mapTo(&testing::styleGrid(tab), QPoint(0, last->height())).y(),
              StyleTileGrid::kBoxHeight);
    QCoreApplication::processEvents();  // Qt shows the scroll bar on its own loop
    EXPECT_TRUE(testing::styleGrid(tab).verticalScrollBar()->isVisible());
    QCoreApplication::processEvents();
    savePng(tab.window()->grab().toImage(), "background_tab_six_styles");
    testing::styleGrid(tab).ensureWidgetVisible(last, 0, StyleTileGrid::kVerticalPadding);
    // After scrolling, the lower edge is within the box and, two lines on, the upper edge is not
    // above it, so the last tile is visible in full height.
    EXPECT_LE(last->mapTo(&testing::styleGrid(tab), QPoint(0, last->height())).y(),
              StyleTileGrid::kBoxHeight);
    EXPECT_GE(last->mapTo(&testing::styleGrid(tab), QPoint(0, 0)).y(), 0);
    savePng(tab.window()->grab().toImage(), "background_tab_six_styles_scrolled");

    QMenu* menu = rightClick(tab, testing::tileNamed(tab, QStringLiteral("Mine 3")));
    ASSERT_TRUE(menu);
    // Index 1 is Delete; the menu test below checks that order.
    menu->actions().at(1)->trigger();
    settle();
    // Six styles less one is five, at which count the New tile is shown again.
    EXPECT_TRUE(testing::newStyleTile(tab));
    EXPECT_EQ(store().customStyles().size(), 5u);
    EXPECT_FALSE(testing::tileNamed(tab, QStringLiteral("Mine 3")));
}

TEST_F(BackgroundTabTest, ThousandsOfStylesScrollInsideTheBoxWithTilesOfTheirUsualSize) {
    BackgroundSettingsTab& tab = background();
    // Measured while there are few tiles and no custom style, as the size to compare with once the
    // list is long.
    const int usualHeight = testing::styleGrid(tab).tiles().front()->height();
    const int usualWidth = testing::styleGrid(tab).tiles().front()->width();
    storeCustom(4000);
    QCoreApplication::processEvents();
    // Off, two built-in styles and the custom ones; with more than five of those there is no New
    // tile.
    ASSERT_EQ(testing::styleGrid(tab).tiles().size(), 1u + 2u + 4000u);
    EXPECT_EQ(testing::styleGrid(tab).height(), StyleTileGrid::kBoxHeight);
    // Samples near the start, in the middle and at the end: "Dark", "Mine 1998" and "Mine 4000".
    for (TileButton* tile : {testing::styleGrid(tab).tiles()[1], testing::styleGrid(tab).tiles()[2000],
                             testing::styleGrid(tab).tiles().back()}) {
        EXPECT_EQ(tile->height(), usualHeight);
        // The scroll bar takes its width from the row, and the five columns share that loss. A bar
        // 15 wide makes each tile about 3 narrower; the tolerance covers rounding and leftover
        // pixels.
        EXPECT_NEAR(
            tile->width(),
            usualWidth - testing::styleGrid(tab).verticalScrollBar()->width() / StyleTileGrid::kColumns, 4);
        // The cast to a reference throws if the tile is of another type, so it also checks that
        // these are style tiles.
        EXPECT_FALSE(dynamic_cast<StyleTile&>(*tile).shownName().isEmpty());
    }
    // The rows below the box are drawn once scrolled to; Off, at the top, still takes a click.
    testing::styleGrid(tab).ensureWidgetVisible(testing::tileNamed(tab, QStringLiteral("Mine 4000")));
    QCoreApplication::processEvents();
    savePng(tab.window()->grab().toImage(), "background_tab_4000_styles_end");
    testing::styleGrid(tab).ensureWidgetVisible(testing::tileNamed(tab, QStringLiteral("Off")));
    QCoreApplication::processEvents();
    savePng(tab.window()->grab().toImage(), "background_tab_4000_styles");
    click(testing::tileNamed(tab, QStringLiteral("Off")));
    settle();
    EXPECT_FALSE(store().enabled());
    EXPECT_EQ(selectedNames(tab), std::vector<std::string>{"Off"});
}

TEST_F(BackgroundTabTest, OnlyCustomTilesHaveAMenuOfEditAndDelete) {
    storeCustom(1);
    BackgroundSettingsTab& tab = background();
    for (const char* name : {"Off", "Dark", "Dot line", "New"}) {
        EXPECT_FALSE(rightClick(tab, testing::tileNamed(tab, QString::fromUtf8(name)))) << name;
        // Looks for a popup of whatever kind, since rightClick finds a menu only by its name.
        EXPECT_FALSE(QApplication::activePopupWidget()) << name;
    }
    QMenu* menu = rightClick(tab, testing::tileNamed(tab, QStringLiteral("Mine 1")));
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Edit…"));
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("Delete"));
    for (QAction* action : menu->actions()) EXPECT_FALSE(action->icon().isNull());
    savePng(menu->grab().toImage(), "background_tab_menu");
    // Closed by hand, as an open popup would otherwise still be there when the test ends.
    menu->close();
}

TEST_F(BackgroundTabTest, DeletingTheSelectedCustomStyleSelectsDotLine) {
    const auto custom = storeCustom(2);
    // The second style is selected, so deleting it leaves a stored list that is not empty and the
    // fallback to the default can be told apart from a list that was wiped.
    store().selectStyle(custom[1].id);
    settle();
    BackgroundSettingsTab& tab = background();
    EXPECT_EQ(hint(tab), QStringLiteral("Right-click a style to edit or delete it."));

    // No confirmation: the style is gone at once.
    QMenu* menu = rightClick(tab, testing::tileNamed(tab, QStringLiteral("Mine 2")));
    ASSERT_TRUE(menu);
    menu->actions().at(1)->trigger();
    settle();
    EXPECT_EQ(store().customStyles(), std::vector<DockStyle>{custom[0]});
    EXPECT_EQ(store().selectedStyle().id, styles::defaultBuiltIn().id);
    EXPECT_EQ(selectedNames(tab), std::vector<std::string>{"Dot line"});
    EXPECT_EQ(hint(tab), QStringLiteral("Built-in style. Use New to make your own."));

    // Deleting one that is not selected leaves the selection alone.
    store().selectStyle(custom[0].id);
    storeCustom(0);
    EXPECT_EQ(store().selectedStyle().id, styles::defaultBuiltIn().id);
}

TEST_F(BackgroundTabTest, AChangeWrittenFromOutsideShowsAtOnce) {
    const auto custom = storeCustom(1);
    BackgroundSettingsTab& tab = background();
    // The selection is stored as the identifier's text, so another process writes that text and
    // not the style's name.
    mac.defaults().writeFromOtherProcess(keys::kSelectedStyleID, Value(custom[0].id.text()));
    settle();
    EXPECT_EQ(selectedNames(tab), std::vector<std::string>{"Mine 1"});
    EXPECT_EQ(choiceName(tab), QStringLiteral("Mine 1"));

    mac.defaults().writeFromOtherProcess(keys::kEnabled, Value(false));
    settle();
    EXPECT_EQ(selectedNames(tab), std::vector<std::string>{"Off"});
    EXPECT_FALSE(testing::editStyleButton(tab).isEnabled());

    // Undecodable styles from outside: no custom tiles, the default style is the choice.
    mac.defaults().writeFromOtherProcess(keys::kEnabled, Value(true));
    // The two bytes open an array and an object and then stop. The selected identifier still names
    // "Mine 1", but with no list to find it in, the default style takes over.
    mac.defaults().writeFromOtherProcess(keys::kCustomStyles, Value(Bytes{'[', '{'}));
    settle();
    EXPECT_EQ(tileNames(tab), (std::vector<std::string>{"Off", "Dark", "Dot line", "New"}));
    EXPECT_EQ(selectedNames(tab), std::vector<std::string>{"Dot line"});
}

TEST_F(BackgroundTabTest, ALongNameIsCutOnItsTileAndShownWholeInTheLabelRow) {
    const std::string longName = "An extraordinarily long style name";
    DockStyle style = customStyle(longName);
    // Saving and selecting in one call makes the style both a tile and the current choice, so its
    // name appears in both places.
    store().saveAndSelect(style);
    settle();
    BackgroundSettingsTab& tab = background();
    auto* tile = dynamic_cast<StyleTile*>(testing::tileNamed(tab, QString::fromStdString(longName)));
    ASSERT_TRUE(tile);
    EXPECT_TRUE(tile->shownName().endsWith(QChar(0x2026)));
    // The name is plain ASCII, so its byte count equals its length in QString units: 34 for the
    // whole name, and fewer for the cut one with its ellipsis.
    EXPECT_LT(tile->shownName().size(), static_cast<qsizetype>(longName.size()));
    EXPECT_EQ(choiceName(tab), QString::fromStdString(longName));
    savePng(tab.window()->grab().toImage(), "background_tab_long_name");
}

// The model is built here without a tab. Nothing settles between a change of the store and the
// next request, so the requests have to follow the store's present values and not wait for a later
// notification.
TEST_F(BackgroundTabTest, EditorRequestsFollowTheSelection) {
    const auto custom = storeCustom(1);
    BackgroundTabModel model(store(), mac.mainLoop(), [] {});
    // A new style starts from the selected one, built-in or custom. Editing needs a custom style
    // that is selected and a switch that is on; otherwise there is no request.
    EXPECT_EQ(model.newStyleRequest(), StyleEditorRequest::makeNew(styles::defaultBuiltIn()));
    EXPECT_EQ(model.editSelectedRequest(), std::nullopt);

    store().selectStyle(custom[0].id);
    EXPECT_EQ(model.newStyleRequest(), StyleEditorRequest::makeNew(custom[0]));
    EXPECT_EQ(model.editSelectedRequest(), StyleEditorRequest::makeEdit(custom[0]));
    store().setEnabled(false);
    EXPECT_EQ(model.editSelectedRequest(), std::nullopt);

    // The model holds one request while its sheet is open and lets it go when the sheet closes.
    EXPECT_TRUE(model.openEditor(StyleEditorRequest::makeNew(custom[0])));
    // The refused request must not replace the first, which the next line checks.
    EXPECT_FALSE(model.openEditor(StyleEditorRequest::makeEdit(custom[0])));
    EXPECT_EQ(model.editor(), StyleEditorRequest::makeNew(custom[0]));
    model.editorClosed();
    EXPECT_EQ(model.editor(), std::nullopt);
}

TEST_F(BackgroundTabTest, NewAndEditStyleOpenOneSheetAtATimeAndTheNextOnceItClosed) {
    const auto custom = storeCustom(1);
    store().selectStyle(custom[0].id);
    BackgroundSettingsTab& tab = background();
    settle();
    // The sheets shown on the window (the editor's own tests cover what a sheet does).
    auto shownTitles = [&] {
        std::vector<QString> titles;
        // A closed sheet may still be a child of the window, so visible ones are counted and the
        // others skipped.
        for (auto* sheet : testing::childrenOfType<StyleEditorSheet>(*tab.window()))
            if (sheet->isVisible()) titles.push_back(sheet->windowTitle());
        return titles;
    };
    auto closeOpenSheet = [&] {
        for (auto* sheet : testing::childrenOfType<StyleEditorSheet>(*tab.window()))
            if (sheet->isVisible()) sheet->reject();
    };
    const QString newTitle = QString::fromUtf8(StyleEditorSheet::kNewStyleWindowTitle);
    const QString editTitle = QString::fromUtf8(StyleEditorSheet::kEditStyleWindowTitle);
    click(testing::newStyleTile(tab));
    EXPECT_EQ(shownTitles(), std::vector<QString>{newTitle});
    click(&testing::editStyleButton(tab));  // held while the first is open
    EXPECT_EQ(shownTitles(), std::vector<QString>{newTitle});
    closeOpenSheet();
    // The click made while the first sheet was open is not kept for later: no editor follows on
    // its own, and it takes the new click below to open one.
    EXPECT_TRUE(shownTitles().empty());
    click(&testing::editStyleButton(tab));
    EXPECT_EQ(shownTitles(), std::vector<QString>{editTitle});
    closeOpenSheet();
    EXPECT_TRUE(shownTitles().empty());
}

// The custom style is selected so that the edit button is enabled when its tooltip is tried.
TEST_F(BackgroundTabTest, OffNewAndEditStyleCarryTooltipsAndStyleTilesNone) {
    const auto custom = storeCustom(1);
    store().selectStyle(custom[0].id);
    settle();
    BackgroundSettingsTab& tab = background();
    expectTooltip(*testing::tileNamed(tab, QStringLiteral("Off")), tooltips::kOffStyleTile);
    settle();
    expectTooltip(*testing::newStyleTile(tab), tooltips::kNewStyleTile);
    expectTooltip(testing::editStyleButton(tab), tooltips::kEditStyle);
    // Covers built-in and custom tiles alike: of() finds no tooltip modifier on them.
    for (const char* name : {"Dark", "Dot line", "Mine 1"})
        EXPECT_FALSE(VynTooltipModifier::of(*testing::tileNamed(tab, QString::fromUtf8(name)))) << name;
}

TEST_F(BackgroundTabTest, ThePreviewShowsTheDraftWhileThereIsOne) {
    const auto custom = storeCustom(1);
    BackgroundSettingsTab& tab = background();
    const DockPreview::Input& shown = testing::named<DockPreview>(tab, background_names::kPreview).input();
    EXPECT_EQ(shown.fill, styles::fillOf(styles::defaultBuiltIn()));
    EXPECT_TRUE(shown.enabled);
    // The tab asks for the compact preview without indicators, so these flags are checked once
    // here and the fill is what changes below.
    EXPECT_TRUE(shown.compact);
    EXPECT_FALSE(shown.minimal);
    EXPECT_FALSE(shown.showIndicators);
    EXPECT_EQ(shown.tileColors, DockPreview::standardTileColors());

    // The draft is not selected or saved: the stored choice stays the default style while the
    // preview takes the draft's fill. Clearing the draft brings the default's fill back.
    store().setEditingDraft(custom[0]);
    settle();
    // The preview is looked up again after settling, so the check reads the input it has now.
    EXPECT_EQ(testing::named<DockPreview>(tab, background_names::kPreview).input().fill,
              styles::fillOf(custom[0]));
    store().setEditingDraft(std::nullopt);
    settle();
    EXPECT_EQ(testing::named<DockPreview>(tab, background_names::kPreview).input().fill,
              styles::fillOf(styles::defaultBuiltIn()));

    // Off: the bare Dock, whatever the style.
    store().setEnabled(false);
    settle();
    EXPECT_FALSE(testing::named<DockPreview>(tab, background_names::kPreview).input().enabled);
}

}  // namespace
}  // namespace rivurazi::ui
