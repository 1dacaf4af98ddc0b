/*
 * Exercises the kit's colour well, form row, segmented control, text conversion and contrast
 * rules. The widget tests put the widget in a real window, send it mouse clicks and read back its
 * state together with what its callback reported. The contrast tests need no window: they compute
 * ratios from plain colours and check that adjusted shades reach the ratio asked for. Expected
 * ratios are mostly lower bounds, so the exact shades may change as long as they stay legible.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "platform/symbol_names.h"
#include "support/ui_test_support.h"
#include "widgets/color_well.h"
#include "widgets/contrast.h"
#include "widgets/form_row.h"
#include "widgets/qt_text.h"
#include "widgets/segmented_control.h"
#include "widgets/toggle_switch.h"

namespace rivurazi::widgets {
namespace {

using rivurazi::testing::savePng;
using rivurazi::testing::waitFor;

TEST(ColorWellTest, AClickOpensTheColourDialogWithoutAlphaAndItsChoiceIsReportedOpaque) {
    QWidget window;
    auto* well = new ColorWell(&window);
    // The alpha of 100 is dropped on the way in, so the well holds an opaque colour even before
    // anything is picked.
    well->setColor(QColor(10, 20, 30, 100));
    EXPECT_EQ(well->color(), QColor(10, 20, 30));
    std::vector<QColor> picked;
    well->setOnPicked([&picked](const QColor& c) { picked.push_back(c); });
    window.show();

    QTest::mouseClick(well, Qt::LeftButton);
    QColorDialog* dialog = nullptr;
    // The search covers all descendants of the window, so it does not matter which widget in it is
    // the dialog's parent. The assignment inside the condition leaves the pointer set for the
    // lines after the wait.
    ASSERT_TRUE(waitFor([&] { return (dialog = window.findChild<QColorDialog*>()) != nullptr; }));
    EXPECT_FALSE(dialog->testOption(QColorDialog::ShowAlphaChannel));
    EXPECT_EQ(dialog->currentColor(), QColor(10, 20, 30));

    dialog->setCurrentColor(QColor(200, 100, 50));
    // Nothing is waited for after this call, so the well must have reported the choice by the time
    // it returns.
    dialog->accept();
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0], QColor(200, 100, 50));
    EXPECT_EQ(well->color(), QColor(200, 100, 50));

    // Cancelling the dialog keeps the colour and reports nothing.
    QTest::mouseClick(well, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return (dialog = window.findChild<QColorDialog*>()) != nullptr; }));
    // A new colour is set before rejecting, so a well that followed every change in the dialog,
    // and not just an accepted one, would be caught.
    dialog->setCurrentColor(QColor(1, 2, 3));
    dialog->reject();
    EXPECT_EQ(picked.size(), 1u);
    EXPECT_EQ(well->color(), QColor(200, 100, 50));
}

TEST(FormRowTest, TitleSymbolDetailAndControlAndADisabledRowTakesNoInputAndLooksIt) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // Made without a parent: the row adopts the switch, and the layout gives the rows to the
    // window, which then deletes them all.
    auto* toggle = new ToggleSwitch();
    auto* row = new FormRow(qtText("Show Menu Bar Icon"), symbols::kMenubarRectangle, toggle);
    row->setDetail(QStringLiteral("The icon can be brought back by opening the program again."));
    auto* plain = new FormRow(QStringLiteral("Plain"));
    layout->addWidget(row);
    layout->addWidget(plain);
    window.resize(360, 120);
    window.show();
    // isVisible() is true only when every ancestor is shown as well, so the checks on the detail
    // labels need the window up first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    EXPECT_EQ(row->titleLabel().text(), QStringLiteral("Show Menu Bar Icon"));
    EXPECT_FALSE(testing::named<QLabel>(*row, FormRow::kSymbolName).pixmap().isNull());
    EXPECT_TRUE(row->detailLabel().isVisible());
    EXPECT_EQ(plain->findChild<QLabel*>(QLatin1String(FormRow::kSymbolName)), nullptr);
    EXPECT_FALSE(plain->detailLabel().isVisible());
    EXPECT_EQ(toggle->parentWidget(), row);

    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(toggle->isChecked());
    const QImage enabled = row->grab().toImage();
    savePng(window.grab().toImage(), "form_rows_enabled");

    row->setEnabled(false);
    // The click must not flip the switch, so it is still on in the second picture, as it was in
    // the first.
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(toggle->isChecked());
    const QImage disabled = row->grab().toImage();
    savePng(window.grab().toImage(), "form_rows_disabled");
    EXPECT_NE(enabled, disabled);
    // The title is drawn in a fainter colour than before.
    EXPECT_NE(row->titleLabel().palette().color(QPalette::Disabled, QPalette::WindowText),
              row->titleLabel().palette().color(QPalette::Active, QPalette::WindowText));
}

TEST(QtTextTest, UnicodeSurvivesTheRoundTrip) {
    const std::string text = "Grant Accessibility Access\u2026 \u00e9\u4e2d";
    // The size counts UTF-16 units, not bytes: 26 for the English words, then the ellipsis, a
    // space and two more letters. In UTF-8 the same text takes 35 bytes, so a byte-by-byte
    // conversion would fail here.
    EXPECT_EQ(qtText(text).size(), 30);
    EXPECT_EQ(stdText(qtText(text)), text);
    EXPECT_TRUE(qtText("").isEmpty());
}

}  // namespace
}  // namespace rivurazi::widgets

namespace rivurazi::widgets {
namespace {

TEST(ContrastTest, RatiosFollowTheLuminanceRuleAndShadesMeetTheirTargetKeepingTheirHue) {
    // The ratio is the lighter luminance plus 0.05 over the darker plus 0.05, so white on black
    // gives 1.05 / 0.05 = 21, the highest there is.
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21, 1e-9);
    EXPECT_NEAR(contrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    EXPECT_DOUBLE_EQ(contrastRatio(QColor(0x30, 0x8c, 0xc6), QColor(0x30, 0x8c, 0xc6)), 1);

    struct Case {
        QColor color;
        QColor against;
        double ratio;
    };
    const Case cases[] = {
        {QColor(0xd7, 0xd7, 0xd7), Qt::white, kGraphicContrast},    // a faint track on a light row
        {QColor(0x55, 0x55, 0x55), QColor(0x1f, 0x1f, 0x1f), 3},    // a dark track on a dark row
        {QColor(0x35, 0x84, 0xe4), QColor(0x1f, 0x1f, 0x1f), 4.5},  // the accent on a dark row
        {QColor(0x30, 0x8c, 0xc6), Qt::white, kTextContrast},       // the accent under white text
        {QColor(0x80, 0x80, 0x80, 128), Qt::white, kTextContrast},  // translucent text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color.name(QColor::HexArgb).toStdString());
        const QColor shade = withContrast(c.color, c.against, c.ratio);
        EXPECT_GE(contrastRatio(shade, c.against), c.ratio);
        EXPECT_EQ(shade.alpha(), 255);
        // Greys have no hue to keep, so only coloured cases are compared. Two degrees of slack
        // allow for rounding to whole colour components.
        if (c.color.hslSaturation() > 0) {
            EXPECT_NEAR(shade.hslHue(), c.color.hslHue(), 2);
        }
        // Already legible colours are left alone.
        EXPECT_EQ(withContrast(shade, c.against, c.ratio), shade);
    }
    // Past what any shade can do, the better of black and white.
    EXPECT_EQ(withContrast(QColor(0x80, 0x80, 0x80), QColor(0x80, 0x80, 0x80), 21), QColor(Qt::black));
    // White reaches only about 2.7 on this light blue, so black replaces it. On the darker blue
    // below white has about 9.7 and is kept.
    EXPECT_EQ(readableOn(QColor(0x5a, 0xa0, 0xf0), Qt::white), QColor(Qt::black));
    EXPECT_EQ(readableOn(QColor(0x10, 0x40, 0x90), Qt::white), QColor(Qt::white));
}

TEST(ContrastTest, KitColoursStandOutFromTheRowAndTheWindowInAPaletteThatGivesPoorOnes) {
    // A theme whose greys and accent all but vanish on its own backgrounds.
    QPalette poor;
    poor.setColor(QPalette::Base, QColor(0x30, 0x30, 0x30));
    poor.setColor(QPalette::Window, QColor(0x3a, 0x3a, 0x3a));
    poor.setColor(QPalette::Text, QColor(0x60, 0x60, 0x60));
    poor.setColor(QPalette::Highlight, QColor(0x20, 0x30, 0x50));
    const KitColors colors(poor);
    // Each colour is tested on both surfaces, because a shade that only just passes on one
    // background may fall short on the other. The palette's own text starts at a ratio of only
    // about 2.1 on its base colour.
    for (const QColor& surface : {poor.color(QPalette::Base), poor.color(QPalette::Window)}) {
        EXPECT_GE(contrastRatio(colors.boundary(), surface), kGraphicContrast);
        EXPECT_GE(contrastRatio(colors.accent(), surface), kGraphicContrast);
        EXPECT_GE(contrastRatio(colors.filledAccent(), surface), kGraphicContrast);
    }
    EXPECT_GE(contrastRatio(colors.text(), colors.surface), kTextContrast);
    EXPECT_GE(contrastRatio(colors.secondaryText(), colors.surface), kTextContrast);
    // The filled accent has two duties: it must stand out from the surfaces around it, and a label
    // drawn on it must be readable.
    EXPECT_GE(contrastRatio(readableOn(colors.filledAccent(), Qt::white), colors.filledAccent()),
              kTextContrast);
}

}  // namespace
}  // namespace rivurazi::widgets

namespace rivurazi::widgets {
namespace {

TEST(SegmentedControlTest, ExactlyOneSegmentIsSelectedAndAClickOnTheSelectedOneKeepsIt) {
    QWidget window;
    auto* control = new SegmentedControl({{QStringLiteral("Circle"), symbols::kCircleFill},
                                          {QStringLiteral("Pill"), symbols::kCapsuleFill},
                                          {QStringLiteral("Bar"), {}}},
                                         &window);
    std::vector<int> picked;
    control->setOnPicked([&picked](int i) { picked.push_back(i); });
    window.show();
    // Reads the state of every segment, so comparing the result also shows that no second one is
    // left checked.
    auto selected = [&] {
        std::vector<bool> checked;
        for (int i = 0; i < control->count(); ++i) checked.push_back(control->segment(i).isChecked());
        return checked;
    };
    // Selecting the first segment before the second makes the control clear an earlier choice,
    // which a single call would not test.
    control->setSelected(0);
    control->setSelected(1);
    EXPECT_EQ(selected(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(picked.empty());  // what the program sets is not reported back

    QTest::mouseClick(&control->segment(2), Qt::LeftButton);
    // A lone checkable button would switch itself off on a second click. Here the segment stays
    // selected and the click is reported again, hence the two entries in picked.
    QTest::mouseClick(&control->segment(2), Qt::LeftButton);
    EXPECT_EQ(selected(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(picked, (std::vector<int>{2, 2}));
    control->setSelected(7);  // no such segment: nothing changes
    EXPECT_EQ(selected(), (std::vector<bool>{false, false, true}));
}

}  // namespace
}  // namespace rivurazi::widgets
