// The kit's grouped form and its groups: where rows and blocks sit in their frames, where the
// hairlines go, and the converter between our colours and Qt's.
#include "widgets/grouped_form.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "support/ui_test_support.h"
#include "widgets/form_group.h"
#include "widgets/form_row.h"
#include "widgets/push_button.h"
#include "widgets/qt_color.h"

namespace rivurazi::widgets {
namespace {

QWidget* fixedRow(int height) {
    auto* row = new QWidget;
    row->setFixedHeight(height);
    return row;
}

TEST(FormGroupTest, EachKindPlacesItsContentInTheFrameAndOnlyRowsGetHairlinesBetweenThem) {
    struct Case {
        const char* name;
        FormGroup::Kind kind;
        int padding;  // above the first item, and at the leading edge
        int spacing;
    };
    const Case cases[] = {
        {"rows", FormGroup::Kind::rows, 4, 0},
        {"flush rows", FormGroup::Kind::flushRows, 0, 0},
        {"block", FormGroup::Kind::block, 12, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormGroup group(c.kind);
        group.setFixedWidth(300);
        QWidget* first = fixedRow(20);
        QWidget* caption = fixedRow(10);
        QWidget* second = fixedRow(20);
        group.addRow(first);
        group.addCaption(caption);
        group.addRow(second);
        group.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(first->parentWidget(), &group);
        EXPECT_EQ(first->geometry().topLeft(),
                  QPoint(c.kind == FormGroup::Kind::block ? c.padding : 0, c.padding));
        // The caption follows its row with no hairline between them; one hairline before the next row.
        EXPECT_EQ(caption->y(), first->geometry().bottom() + 1 + c.spacing);
        const auto hairlines = testing::childrenOfType<RowSeparator>(group);
        ASSERT_EQ(hairlines.size(), 1u);
        EXPECT_GT(hairlines[0]->y(), caption->geometry().bottom());
        EXPECT_LT(hairlines[0]->y(), second->y());
    }
}

TEST(GroupedFormTest, GroupsStackFromTheTopWithTheirHeadersCloserToThemThanToTheGroupAbove) {
    struct Case {
        const char* name;
        GroupedForm::Layout layout;
        bool boldHeader;
    };
    const Case cases[] = {
        {"page", GroupedForm::kPage, false},
        {"titled page", GroupedForm::kTitledPage, true},
        {"sheet", GroupedForm::kSheet, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GroupedForm form(c.layout);
        form.resize(400, 600);
        FormGroup& top = form.addGroup();
        top.addRow(fixedRow(30));
        FormGroup& below = form.addGroup(QStringLiteral("Header"));
        below.addRow(fixedRow(30));
        form.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(top.geometry().topLeft(), QPoint(c.layout.margins.left(), c.layout.margins.top()));
        EXPECT_EQ(top.width(), 400 - c.layout.margins.left() - c.layout.margins.right());
        QLabel* header = testing::findByText<QLabel>(form, QStringLiteral("Header"));
        ASSERT_TRUE(header);
        EXPECT_EQ(header->y(), top.geometry().bottom() + 1 + c.layout.groupSpacing);
        EXPECT_EQ(below.y(), header->geometry().bottom() + 1 + c.layout.headerSpacing);
        // The header's text lines up with the rows' titles.
        EXPECT_EQ(header->contentsMargins().left(), FormRow::kInset);
        // A title in the label's own size and bold; a caption smaller and less heavy.
        const QFont plain = QLabel().font();
        EXPECT_EQ(header->font().weight(), c.boldHeader ? QFont::Bold : QFont::DemiBold);
        if (c.boldHeader) {
            EXPECT_EQ(header->font().pointSizeF(), plain.pointSizeF());
        } else {
            EXPECT_LT(header->font().pointSizeF(), plain.pointSizeF());
        }
        // The room left over stays below the groups.
        EXPECT_LT(below.geometry().bottom(), 600 - c.layout.margins.bottom() - 100);
    }
}

TEST(PushButtonTest, AnIconAndAMenuWidenTheButtonAndTheIconIsDrawn) {
    PushButton plain(QStringLiteral("Choose"));
    PushButton withIcon(QStringLiteral("Choose"));
    QPixmap square(16, 16);
    square.fill(Qt::red);
    withIcon.setIcon(QIcon(square));
    PushButton withMenu(QStringLiteral("Choose"));
    auto* menu = new QMenu(&withMenu);
    menu->addAction(QStringLiteral("One"));
    withMenu.setMenu(menu);
    // Longer than the narrowest a button gets, so the extras show in the width.
    for (PushButton* b : {&plain, &withIcon, &withMenu}) b->setText(QStringLiteral("Choose running app"));
    EXPECT_GT(withIcon.sizeHint().width(), plain.sizeHint().width() + 16);
    EXPECT_GT(withMenu.sizeHint().width(), plain.sizeHint().width());
    EXPECT_EQ(withIcon.sizeHint().height(), plain.sizeHint().height());

    // The icon is drawn: red pixels on the button.
    withIcon.resize(withIcon.sizeHint());
    const QImage picture = withIcon.grab().toImage();
    int red = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y) == QColor(Qt::red)) ++red;
    EXPECT_GT(red, 100);
}

TEST(QtColorTest, ComponentsAreClampedAndAColourWithoutThemIsClear) {
    struct Case {
        const char* name;
        Color color;
        QColor expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"in range", Color::srgb(1, 0.5, 0, 0.25), QColor::fromRgbF(1, 0.5f, 0, 0.25f)},
        {"out of range", Color::srgb(2, -1, 0.5, 3), QColor::fromRgbF(1, 0, 0.5f, 1)},
        {"not a number", Color::srgb(nan, 0, 0, 1), QColor::fromRgbF(0, 0, 0, 1)},
        {"a pattern", Color::pattern(), QColor(Qt::transparent)},
    };
    for (const Case& c : cases) EXPECT_EQ(qtColor(c.color), c.expected) << c.name;
    // Back and forth is the identity on Qt's colours.
    const QColor orange(0xFF, 0x8A, 0x00);
    EXPECT_EQ(qtColor(platformColor(orange)), orange);
}

}  // namespace
}  // namespace rivurazi::widgets
