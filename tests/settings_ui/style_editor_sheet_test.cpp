#include "settings_ui/style_editor_sheet.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QEnterEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <algorithm>

#include "overlay/background_window.h"
#include "overlay/dock_background_controller.h"
#include "settings/app_settings.h"
#include "settings/color_text.h"
#include "settings_ui/dock_preview.h"
#include "settings_ui/percent_slider.h"
#include "settings_ui/settings_window.h"
#include "settings_ui/sheet_controls.h"
#include "shell_ui/shell_views_fixture.h"
#include "support/tooltip_panel_window.h"
#include "tooltip/vyn_slider_row.h"
#include "tooltip/vyn_tooltip_floating_panel_controller.h"
#include "tooltip/vyn_tooltip_modifier.h"
#include "tooltip/vyn_tooltip_texts.h"
#include "widgets/color_well.h"
#include "widgets/contrast.h"
#include "widgets/focus_ring.h"
#include "widgets/frame_pacer.h"
#include "widgets/qt_color.h"
#include "widgets/toggle_switch.h"

namespace rivurazi::ui {
namespace {

using testing::drawnAfresh;
using testing::onScreen;
using testing::savePng;

// Long enough for one tick of a running burst, which applies what was requested since the last.
constexpr Duration kFrame = seconds(1.5 / 60);

DockStyle customStyle(const std::string& name, const std::string& dockHex = "#203040",
                      const std::string& lineHex = "#FF8A00", double lineSize = 0.25) {
    return {Uuid::random(), name, dockHex, lineHex, lineSize, true, true, 0.8};
}

class StyleEditorTest : public testing::ShellViewsTest {
  protected:
    StyleEditorTest() {
        delegate->openSettings();
        mac.runUntilIdle();
        window = std::dynamic_pointer_cast<SettingsWindow>(delegate->settingsWindow());
    }
    // A sheet still open would report its closing to this fixture while the base class tears the
    // window down, after this part of the fixture is gone: close it first.
    ~StyleEditorTest() override {
        if (window)
            for (auto* sheet : testing::childrenOfType<StyleEditorSheet>(window->widget()))
                if (sheet->isOpen()) sheet->reject();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    AppSettings& settings() { return *services.settings(); }
    QWidget& host() { return window->contentView(); }
    BackgroundWindow& plate() { return delegate->backgroundController().window(); }
    // The plate's colour boundary: where the dock colour gives way to the line colour.
    double plateMidpoint() {
        const auto& locations = plate().contentView().layer()->locations();
        return locations.size() > 1 ? locations[1] : -1;
    }

    StyleEditorSheet& present(const StyleEditorRequest& request) {
        presentStyleEditor(host(), styleEditorContext(services, program.views().tooltipPanel()), request,
                           [this] { ++closedCount; });
        mac.runUntilIdle();
        StyleEditorSheet* open = nullptr;
        for (auto* sheet : testing::childrenOfType<StyleEditorSheet>(window->widget()))
            if (sheet->isOpen()) open = sheet;
        EXPECT_TRUE(open);
        return *open;
    }
    StyleEditorSheet& presentNew() {
        return present(StyleEditorRequest::makeNew(settings().selectedStyle()));
    }
    void storeCustom(const std::vector<DockStyle>& list) {
        ASSERT_TRUE(settings().setCustomStyles(list));
        mac.runUntilIdle();
    }
    void settle() {
        mac.runUntilIdle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // As pasting it over the whole name does: a tab cannot be typed into a text field.
    void typeName(StyleEditorSheet& sheet, const QString& name) {
        nameField(sheet).selectAll();
        nameField(sheet).del();
        nameField(sheet).insert(name);
    }

    // For each announcement `action` makes, whether a draft was still published then.
    std::vector<bool> draftAtEachAnnouncement(const std::function<void()>& action) {
        std::vector<bool> seen;
        auto recording =
            settings().changeSignal().connect([&] { seen.push_back(settings().editingDraft().has_value()); });
        action();
        return seen;
    }

    std::shared_ptr<SettingsWindow> window;
    int closedCount = 0;
};

TEST_F(StyleEditorTest, AWindowModalSheetOfFixedSizeOnTheSettingsWindowShowingTheDraft) {
    DockStyle sky = customStyle("Sky");
    storeCustom({sky});
    StyleEditorSheet& sheet = present(StyleEditorRequest::makeEdit(sky));
    ASSERT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.parentWidget(), &window->widget());
    EXPECT_EQ(sheet.windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet.size(), QSize(420, 520));
    EXPECT_TRUE(saveButton(sheet).isDefault());
    ASSERT_TRUE(deleteButton(sheet));

    EXPECT_EQ(nameField(sheet).text(), "Sky");
    EXPECT_EQ(dockColorWell(sheet).color(), QColor(0x20, 0x30, 0x40));
    EXPECT_EQ(lineColorWell(sheet).color(), QColor(0xFF, 0x8A, 0x00));
    EXPECT_EQ(lineSizeSlider(sheet).numberField()->text(), "25");
    EXPECT_TRUE(softEdgeSwitch(sheet).isChecked());
    EXPECT_TRUE(alongButton(sheet).isChecked());
    EXPECT_FALSE(acrossButton(sheet).isChecked());
    EXPECT_EQ(testing::named<QLabel>(opacitySlider(sheet), PercentSlider::kPercentName).text(), "80%");
    // Shown, the draft is what the Dock shows.
    EXPECT_EQ(settings().editingDraft(), sky);
}

TEST_F(StyleEditorTest, ANewStyleIsNumberedAfterTheStoredOnesAndStartsFromTheSelectedStyle) {
    // With 0 and with 5 custom styles stored; the built-in "Dot line" is selected either way.
    for (std::size_t stored : {0u, 5u}) {
        SCOPED_TRACE(stored);
        std::vector<DockStyle> list;
        for (std::size_t i = 0; i < stored; ++i) list.push_back(customStyle("S" + std::to_string(i)));
        storeCustom(list);
        const DockStyle from = settings().selectedStyle();
        StyleEditorSheet& sheet = presentNew();
        EXPECT_EQ(nameField(sheet).text(), QString("My style %1").arg(stored + 1));
        EXPECT_EQ(deleteButton(sheet), nullptr);
        DockStyle draft = *settings().editingDraft();
        EXPECT_NE(draft.id, from.id);
        EXPECT_FALSE(styles::isBuiltIn(draft.id));
        draft.id = from.id;
        draft.name = from.name;
        EXPECT_EQ(draft, from);  // every other field from the selected style
        cancelButton(sheet).click();
        settle();
    }
    // Two new styles never share an identifier either.
    presentNew();
    const Uuid first = settings().editingDraft()->id;
    presentNew();
    EXPECT_NE(settings().editingDraft()->id, first);
}

TEST_F(StyleEditorTest, SaveKeepsTheNameAsTypedUnlessOnlySpacesAndTabsAreLeft) {
    struct Row {
        QString typed;
        std::string stored;
    };
    const Row rows[] = {
        {"   ", "Untitled style"},
        {"\t \t", "Untitled style"},
        {"", "Untitled style"},
        {"  Night sky ", "  Night sky "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed.toStdString());
        StyleEditorSheet& sheet = presentNew();
        typeName(sheet, row.typed);
        const Uuid id = settings().editingDraft()->id;
        saveButton(sheet).click();
        settle();
        EXPECT_EQ(settings().selectedStyle().id, id);
        EXPECT_EQ(settings().selectedStyle().name, row.stored);
    }
    // A line break is not trimmed: it is a name.
    EXPECT_EQ(StyleEditorModel::savedName("\n"), "\n");
    EXPECT_EQ(settings().customStyles().size(), std::size(rows));
}

TEST_F(StyleEditorTest, SaveOfAnEditedStyleKeepsItsPlaceAndIdentifierSelectsItAndTurnsTheBackgroundOn) {
    const std::vector<DockStyle> list = {customStyle("One"), customStyle("Two"), customStyle("Three")};
    storeCustom(list);
    settings().setEnabled(false);
    mac.runUntilIdle();

    StyleEditorSheet& sheet = present(StyleEditorRequest::makeEdit(list[1]));
    const QPointer<StyleEditorSheet> alive(&sheet);  // a closed sheet is deleted when settled
    typeName(sheet, "Second");
    lineColorWell(sheet).pick(QColor(0x12, 0xAB, 0x34));
    // Return is Save; the draft goes first, before anything is stored.
    const auto draftSeen =
        draftAtEachAnnouncement([&] { QTest::keyClick(&nameField(sheet), Qt::Key_Return); });
    EXPECT_GE(draftSeen.size(), 4u);  // draft, styles, selection, enabled
    EXPECT_EQ(std::count(draftSeen.begin(), draftSeen.end(), true), 0);
    EXPECT_FALSE(sheet.isVisible());
    settle();

    EXPECT_FALSE(alive);
    EXPECT_EQ(closedCount, 1);
    EXPECT_EQ(settings().editingDraft(), std::nullopt);
    auto stored = settings().customStyles();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0], list[0]);
    EXPECT_EQ(stored[2], list[2]);
    EXPECT_EQ(stored[1].id, list[1].id);
    EXPECT_EQ(stored[1].name, "Second");
    EXPECT_EQ(stored[1].lineHex, "#12AB34");
    EXPECT_EQ(settings().selectedStyle(), stored[1]);
    EXPECT_TRUE(settings().enabled());
}

TEST_F(StyleEditorTest, EveryOtherWayOfClosingIsACancelThatLeavesTheStoreAndPlateAsTheyWere) {
    const DockStyle sky = customStyle("Sky");
    storeCustom({sky});
    settings().selectStyle(sky.id);
    mac.advance(seconds(3));  // past the launch and the Dock restart it makes
    const double selectedMidpoint = plateMidpoint();
    ASSERT_DOUBLE_EQ(selectedMidpoint, 0.75);

    struct Way {
        const char* name;
        std::function<void(StyleEditorSheet&)> close;
    };
    const Way ways[] = {
        {"Cancel button", [](StyleEditorSheet& s) { cancelButton(s).click(); }},
        {"Escape", [](StyleEditorSheet& s) { QTest::keyClick(&nameField(s), Qt::Key_Escape); }},
        {"window close button", [](StyleEditorSheet& s) { s.close(); }},
        {"settings window closed", [this](StyleEditorSheet&) { window->close(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        closedCount = 0;
        delegate->openSettings();
        StyleEditorSheet& sheet = present(StyleEditorRequest::makeEdit(sky));
        typeName(sheet, "Changed");
        dockColorWell(sheet).pick(QColor(0xFF, 0, 0));
        lineSizeSlider(sheet).row().slider().setValue(600);
        mac.advance(kFrame);
        EXPECT_DOUBLE_EQ(plateMidpoint(), 0.4);  // the draft on the Dock

        way.close(sheet);
        settle();
        mac.advance(kFrame);
        EXPECT_EQ(closedCount, 1);
        EXPECT_EQ(settings().editingDraft(), std::nullopt);
        EXPECT_EQ(settings().customStyles(), std::vector<DockStyle>{sky});
        EXPECT_EQ(settings().selectedStyle(), sky);
        EXPECT_DOUBLE_EQ(plateMidpoint(), selectedMidpoint);
    }
}

TEST_F(StyleEditorTest, DeleteRemovesTheEditedStyleAndSelectsDotLineWhenItWasSelected) {
    const DockStyle sky = customStyle("Sky");
    const DockStyle sea = customStyle("Sea");
    storeCustom({sky, sea});
    settings().selectStyle(sea.id);
    mac.runUntilIdle();

    deleteButton(present(StyleEditorRequest::makeEdit(sky)))->click();
    settle();
    EXPECT_EQ(settings().customStyles(), std::vector<DockStyle>{sea});
    EXPECT_EQ(settings().selectedStyle(), sea);

    StyleEditorSheet& sheet = present(StyleEditorRequest::makeEdit(sea));
    lineSizeSlider(sheet).row().slider().setValue(900);
    const auto draftSeen = draftAtEachAnnouncement([&] { deleteButton(sheet)->click(); });
    EXPECT_GE(draftSeen.size(), 3u);  // draft, styles, selection
    EXPECT_EQ(std::count(draftSeen.begin(), draftSeen.end(), true), 0);
    settle();
    EXPECT_EQ(closedCount, 2);
    EXPECT_EQ(settings().editingDraft(), std::nullopt);
    EXPECT_TRUE(settings().customStyles().empty());
    EXPECT_EQ(settings().selectedStyle(), styles::defaultBuiltIn());

    // A style deleted meanwhile: nothing to remove, the sheet still closes.
    deleteButton(present(StyleEditorRequest::makeEdit(sea)))->click();
    settle();
    EXPECT_EQ(closedCount, 3);
    EXPECT_TRUE(settings().customStyles().empty());
}

// The draft is published at once on every value; the plate follows on the next frame.
TEST_F(StyleEditorTest, ALineSizeDragRepublishesTheDraftOnEveryValueAndThePlateFollowsWithinAFrame) {
    mac.advance(seconds(3));  // past the launch and the Dock restart it makes
    ASSERT_TRUE(plate().isVisible());
    StyleEditorSheet& sheet = presentNew();
    QSlider& slider = lineSizeSlider(sheet).row().slider();
    std::vector<double> published;
    auto recording = settings().changeSignal().connect([&] {
        if (auto draft = settings().editingDraft()) published.push_back(draft->lineSize);
    });

    // A real drag of the handle, from the left end to the right in small steps.
    slider.setValue(0);
    published.clear();
    const int y = slider.height() / 2;
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(3, y));
    std::vector<double> seen;
    double last = 0;
    for (int x = 3; x < slider.width(); x += 12) {
        QTest::mouseMove(&slider, QPoint(x, y));
        mac.advance(kFrame);  // the burst's next tick
        ASSERT_TRUE(settings().editingDraft());
        const double lineSize = settings().editingDraft()->lineSize;
        if (lineSize != last) seen.push_back(last = lineSize);
        EXPECT_DOUBLE_EQ(plateMidpoint(), 1 - lineSize) << "at x " << x;
        // The sheet shows the draft it published.
        EXPECT_EQ(lineSizeSlider(sheet).value(), lineSize);
        EXPECT_EQ(preview(sheet).input().fill, styles::fillOf(*settings().editingDraft()));
    }
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(slider.width() - 3, y));
    ASSERT_GT(seen.size(), 10u);
    // Every value the slider passed through was published, each once.
    EXPECT_EQ(published, seen);
    EXPECT_EQ(lineSizeSlider(sheet).numberField()->text(),
              QString::number(std::llround(settings().editingDraft()->lineSize * 100)));
}

// Counts the repaints of a window: each pass over its dirty areas starts with a paint event of
// the window's own widget.
class WindowRepaints : public QObject {
  public:
    explicit WindowRepaints(QWidget& window) : window_(window) { window.installEventFilter(this); }
    int count = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Paint) ++count;
        return false;
    }

  private:
    QWidget& window_;
};

TEST_F(StyleEditorTest, ADragFasterThanTheFramesRepaintsEachWindowOnceAFrameAndShowsWhatAFreshDrawingShows) {
    window->select(SettingsTab::background);
    StyleEditorSheet& sheet = presentNew();
    QSlider& slider = lineSizeSlider(sheet).row().slider();
    // Qt's own events (the update requests) are delivered as the desktop's event loop would.
    const auto turn = [&] {
        mac.runUntilIdle();
        QCoreApplication::processEvents();
    };
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            mac.advance(widgets::FramePacer::kFrame);
            turn();
        }
    };
    mac.advance(seconds(3));
    turn();
    frames(3);  // quiet: nothing owed, no frame running
    WindowRepaints sheetRepaints(sheet), settingsRepaints(window->widget());

    // Four values within one frame, each on a turn of its own, as a fast mouse gives them: the
    // first repaints at once, the others wait for the frame's end and are one repaint.
    for (int position : {100, 300, 500, 700}) {
        slider.setSliderPosition(position);
        turn();
    }
    EXPECT_EQ(sheetRepaints.count, 1);
    EXPECT_EQ(settingsRepaints.count, 1);
    EXPECT_EQ(lineSizeSlider(sheet).numberField()->text(), "70");
    frames(1);
    EXPECT_EQ(sheetRepaints.count, 2);
    EXPECT_EQ(settingsRepaints.count, 2);
    frames(3);  // nothing was left owed
    EXPECT_EQ(sheetRepaints.count, 2);
    EXPECT_EQ(settingsRepaints.count, 2);

    // The last value, drawn in parts over what was there (the preview's plate alone, the
    // controls over their kept group boxes), is what drawing it all afresh gives.
    EXPECT_EQ(onScreen(sheet), drawnAfresh(sheet));
    EXPECT_EQ(onScreen(window->widget()), drawnAfresh(window->widget()));

    // After a quiet frame, a change repaints at once again.
    frames(2);
    sheetRepaints.count = 0;
    slider.setSliderPosition(200);
    turn();
    EXPECT_EQ(sheetRepaints.count, 1);
    EXPECT_EQ(onScreen(sheet), drawnAfresh(sheet));
}

TEST_F(StyleEditorTest, AColourTextThatDoesNotParseShowsBlackAndStaysUntilTheUserPicks) {
    const DockStyle odd = customStyle("Odd", "bogus", "#12345");
    storeCustom({odd});
    StyleEditorSheet& sheet = present(StyleEditorRequest::makeEdit(odd));
    EXPECT_EQ(dockColorWell(sheet).color(), QColor(Qt::black));
    EXPECT_EQ(lineColorWell(sheet).color(), QColor(Qt::black));

    softEdgeSwitch(sheet).click();
    acrossButton(sheet).click();
    EXPECT_EQ(settings().editingDraft()->dockHex, "bogus");
    EXPECT_EQ(settings().editingDraft()->lineHex, "#12345");
    EXPECT_FALSE(settings().editingDraft()->softEdge);
    EXPECT_FALSE(settings().editingDraft()->alongDock);

    dockColorWell(sheet).pick(QColor(0xFF, 0x8A, 0x00));
    EXPECT_EQ(settings().editingDraft()->dockHex, "#FF8A00");
    EXPECT_EQ(settings().editingDraft()->lineHex, "#12345");
}

TEST_F(StyleEditorTest, TheDraftFollowsTheColourDialogWhileItIsOpenAndACancelPutsTheColourBack) {
    const DockStyle odd = customStyle("Odd", "bogus", "#12345");
    storeCustom({odd});
    StyleEditorSheet& sheet = present(StyleEditorRequest::makeEdit(odd));
    struct Case {
        widgets::ColorWell* well;
        std::string DockStyle::*field;
        std::string before;
    };
    for (const Case& c : {Case{&dockColorWell(sheet), &DockStyle::dockHex, "bogus"},
                          Case{&lineColorWell(sheet), &DockStyle::lineHex, "#12345"}}) {
        SCOPED_TRACE(c.before);
        // The well's open dialog, on the sheet's window; closed ones are let go first.
        const auto dialog = [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return &testing::named<QColorDialog>(*c.well->window(), widgets::ColorWell::kDialogName);
        };
        // Cancelled after two colours: the plate showed both, then the text as it was, even one
        // that does not parse.
        c.well->click();
        ASSERT_TRUE(dialog()->isVisible());
        std::vector<std::string> published;
        auto watch = settings().changeSignal().connect([&] {});
        for (QColor colour : {QColor(0xFF, 0, 0), QColor(0, 0x80, 0)}) {
            dialog()->setCurrentColor(colour);
            mac.runUntilIdle();
            published.push_back((*settings().editingDraft()).*c.field);
            EXPECT_EQ(plate().contentView().layer()->colors().empty(), false);
        }
        EXPECT_EQ(published, (std::vector<std::string>{"#FF0000", "#008000"}));
        dialog()->reject();
        mac.runUntilIdle();
        EXPECT_EQ((*settings().editingDraft()).*c.field, c.before);
        EXPECT_EQ(c.well->color(), QColor(Qt::black));  // neither text parses

        // Accepted: the last colour stays.
        c.well->click();
        ASSERT_TRUE(dialog()->isVisible());
        dialog()->setCurrentColor(QColor(0x12, 0x34, 0x56));
        dialog()->accept();
        mac.runUntilIdle();
        EXPECT_EQ((*settings().editingDraft()).*c.field, "#123456");
        EXPECT_EQ(c.well->color(), QColor(0x12, 0x34, 0x56));
    }
    // Nothing is stored before Save.
    EXPECT_EQ(settings().customStyles().front(), odd);
}

TEST_F(StyleEditorTest, AnotherDialogOnTheSettingsWindowIsNotTakenForAnOpenEditor) {
    // The per-app sheet or a colour dialog may sit on the window when an editor is asked for.
    QPointer<QDialog> other = new QDialog(&window->widget());
    other->open();
    StyleEditorSheet& sheet = presentNew();
    EXPECT_TRUE(sheet.isOpen());
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->isVisible());
    other->reject();
    delete other;
}

TEST_F(StyleEditorTest, TheDraftNeverOutlivesTheSheet) {
    // A second request closes the open sheet as a Cancel; there is one draft.
    StyleEditorSheet& first = presentNew();
    const DockStyle dotLine = styles::defaultBuiltIn();
    StyleEditorSheet& second = present(StyleEditorRequest::makeEdit(dotLine));
    EXPECT_FALSE(first.isOpen());
    EXPECT_EQ(closedCount, 1);
    EXPECT_EQ(settings().editingDraft(), dotLine);

    // Torn down with its window, the sheet takes its draft along and calls nothing back.
    delete &second;
    EXPECT_EQ(settings().editingDraft(), std::nullopt);
    EXPECT_EQ(closedCount, 1);
}

TEST_F(StyleEditorTest, CancelSaveAndTheTwoSlidersCarryTheirTooltipsAndDeleteNone) {
    const DockStyle sky = customStyle("Sky");
    storeCustom({sky});
    StyleEditorSheet& sheet = present(StyleEditorRequest::makeEdit(sky));
    struct Row {
        QWidget* control;
        std::string text;
    };
    const Row rows[] = {
        {&cancelButton(sheet), tooltips::kEditorCancel},
        {&saveButton(sheet), tooltips::kEditorSave},
        {&lineSizeSlider(sheet).row(), tooltips::kLineSize},
        {&opacitySlider(sheet).row(), tooltips::kOpacity},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        VynTooltipModifier* tooltip = VynTooltipModifier::of(*row.control);
        ASSERT_TRUE(tooltip);
        EXPECT_EQ(tooltip->configuration().text, row.text);
        EXPECT_EQ(tooltip->configuration().placement, VynTooltipPlacement::below);
        EXPECT_FALSE(tooltip->configuration().suppressed);
        EXPECT_TRUE(tooltip->configuration().hideWhileInteracting);
    }
    EXPECT_EQ(VynTooltipModifier::of(*deleteButton(sheet)), nullptr);

    // Resting on Save shows its bubble in the shared panel after the delay.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), saveButton(sheet).mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(&saveButton(sheet), &enter);
    mac.advance(seconds(0.6));
    auto panel = program.views().tooltipPanel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(testing::tooltip_panel::text(), tooltips::kEditorSave);
}

// Where `widget`'s point `at` lies in a picture of `sheet`.
QColor pixelOf(const QImage& picture, const QWidget& sheet, const QWidget& widget, QPointF at) {
    return picture.pixelColor(widget.mapTo(&sheet, at.toPoint()));
}

int distance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// The pictures of a new and of an edited style show the draft on the preview's plate (dock colour
// before the line, line colour after it, along the Dock), the chosen direction and Save filled
// with the accent, and Delete, there only for an edited style, in red.
TEST_F(StyleEditorTest, ThePicturesShowTheDraftOnThePlateAndTheChoicesInTheAccent) {
    const DockStyle sunset = customStyle("Sunset", "#1B1F3B", "#FF8A00", 0.35);
    storeCustom({sunset});
    struct Case {
        const char* picture;
        StyleEditorRequest request;
    };
    for (const Case& c : {Case{"style_editor_new", StyleEditorRequest::makeNew(settings().selectedStyle())},
                          Case{"style_editor_edit", StyleEditorRequest::makeEdit(sunset)}}) {
        SCOPED_TRACE(c.picture);
        StyleEditorSheet& sheet = present(c.request);
        sheet.setFocus(Qt::OtherFocusReason);  // no control shows the keyboard focus
        QCoreApplication::processEvents();
        const QImage picture = sheet.grab().toImage();
        savePng(picture, c.picture);
        const DockStyle& draft = *settings().editingDraft();

        // The plate either side of the tiles.
        const DockPreview& shown = preview(sheet);
        const DockPreview::Layout layout = DockPreview::layout(shown.box(), shown.input());
        const double y = layout.dock.center().y();
        const QColor start =
            pixelOf(picture, sheet, shown, {(layout.dock.left() + layout.tiles.front().left()) / 2, y});
        const QColor end =
            pixelOf(picture, sheet, shown, {(layout.tiles.back().right() + layout.dock.right()) / 2, y});
        // What the preview draws for the draft, drawn alone.
        DockPreview::Input expectedInput = shown.input();
        expectedInput.fill = styles::fillOf(draft);
        QImage expected(shown.size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        {
            QPainter painter(&expected);
            DockPreview::paint(painter, shown.box(), expectedInput);
        }
        for (QPointF at : {QPointF((layout.dock.left() + layout.tiles.front().left()) / 2, y),
                           QPointF((layout.tiles.back().right() + layout.dock.right()) / 2, y)})
            EXPECT_LE(distance(expected.pixelColor(at.toPoint()), pixelOf(picture, sheet, shown, at)), 3);
        const QColor dockColor = widgets::qtColor(color_text::parse(draft.dockHex).value());
        const QColor lineColor = widgets::qtColor(color_text::parse(draft.lineHex).value());
        if (c.request.kind == StyleEditorRequest::Kind::edit) {
            // Along the Dock: the dock colour at the start, the line colour at the end.
            ASSERT_TRUE(draft.alongDock);
            EXPECT_LT(distance(start, dockColor), distance(start, lineColor));
            EXPECT_LT(distance(end, lineColor), distance(end, dockColor));
        }

        // The chosen direction and the default button are filled with the accent; their
        // neighbours are not.
        const QColor accent = widgets::KitColors(sheet.palette()).filledAccent();
        const auto fillOf = [&](const QWidget& control) {
            return pixelOf(picture, sheet, control, {widgets::kFocusMargin + 6, control.height() / 2.0});
        };
        QAbstractButton& chosen = draft.alongDock ? alongButton(sheet) : acrossButton(sheet);
        QAbstractButton& other = draft.alongDock ? acrossButton(sheet) : alongButton(sheet);
        EXPECT_LE(distance(fillOf(chosen), accent), 6);
        EXPECT_GT(distance(fillOf(other), accent), 60);
        EXPECT_LE(distance(fillOf(saveButton(sheet)), accent), 6);
        EXPECT_GT(distance(fillOf(cancelButton(sheet)), accent), 60);

        // Delete's text is red.
        const QPushButton* remove = deleteButton(sheet);
        EXPECT_EQ(remove != nullptr, c.request.kind == StyleEditorRequest::Kind::edit);
        if (remove) {
            int red = 0;
            const QPoint origin = remove->mapTo(&sheet, QPoint(0, 0));
            for (int x = 0; x < remove->width(); ++x)
                for (int yy = 0; yy < remove->height(); ++yy) {
                    const QColor p = picture.pixelColor(origin + QPoint(x, yy));
                    if (p.red() > p.green() + 80 && p.red() > p.blue() + 80) ++red;
                }
            EXPECT_GT(red, 20);
        }
        cancelButton(sheet).click();
        settle();
    }
}

}  // namespace
}  // namespace rivurazi::ui
