#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "platform/symbol_names.h"
#include "ui/ui_test_support.h"
#include "widgets/color_well.h"
#include "widgets/form_row.h"
#include "widgets/qt_text.h"
#include "widgets/toggle_switch.h"

namespace rivurazi::widgets {
namespace {

using rivurazi::testing::savePng;
using rivurazi::testing::waitFor;

TEST(ColorWellTest, AClickOpensTheColourDialogWithoutAlphaAndItsChoiceIsReportedOpaque) {
    QWidget window;
    auto* well = new ColorWell(&window);
    well->setColor(QColor(10, 20, 30, 100));
    EXPECT_EQ(well->color(), QColor(10, 20, 30));
    std::vector<QColor> picked;
    well->setOnPicked([&picked](const QColor& c) { picked.push_back(c); });
    window.show();

    QTest::mouseClick(well, Qt::LeftButton);
    QColorDialog* dialog = nullptr;
    ASSERT_TRUE(waitFor([&] { return (dialog = window.findChild<QColorDialog*>()) != nullptr; }));
    EXPECT_FALSE(dialog->testOption(QColorDialog::ShowAlphaChannel));
    EXPECT_EQ(dialog->currentColor(), QColor(10, 20, 30));

    dialog->setCurrentColor(QColor(200, 100, 50));
    dialog->accept();
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0], QColor(200, 100, 50));
    EXPECT_EQ(well->color(), QColor(200, 100, 50));

    // Cancelling the dialog keeps the colour and reports nothing.
    QTest::mouseClick(well, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return (dialog = window.findChild<QColorDialog*>()) != nullptr; }));
    dialog->setCurrentColor(QColor(1, 2, 3));
    dialog->reject();
    EXPECT_EQ(picked.size(), 1u);
    EXPECT_EQ(well->color(), QColor(200, 100, 50));
}

TEST(FormRowTest, TitleSymbolDetailAndControlAndADisabledRowTakesNoInputAndLooksIt) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* toggle = new ToggleSwitch();
    auto* row = new FormRow(qtText("Show Menu Bar Icon"), symbols::kMenubarRectangle, toggle);
    row->setDetail(QStringLiteral("The icon can be brought back by opening the program again."));
    auto* plain = new FormRow(QStringLiteral("Plain"));
    layout->addWidget(row);
    layout->addWidget(plain);
    window.resize(360, 120);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    EXPECT_EQ(row->titleLabel().text(), QStringLiteral("Show Menu Bar Icon"));
    ASSERT_NE(row->symbolLabel(), nullptr);
    EXPECT_FALSE(row->symbolLabel()->pixmap().isNull());
    EXPECT_TRUE(row->detailLabel().isVisible());
    EXPECT_EQ(plain->symbolLabel(), nullptr);
    EXPECT_FALSE(plain->detailLabel().isVisible());
    EXPECT_EQ(row->control(), toggle);

    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(toggle->isChecked());
    const QImage enabled = row->grab().toImage();
    savePng(window.grab().toImage(), "form_rows_enabled");

    row->setEnabled(false);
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
    EXPECT_EQ(qtText(text).size(), 30);
    EXPECT_EQ(stdText(qtText(text)), text);
    EXPECT_TRUE(qtText("").isEmpty());
}

}  // namespace
}  // namespace rivurazi::widgets
