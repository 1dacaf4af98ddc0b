/*
 * Builds one line of the per-app colours list and fills it with an entry. The constructor makes
 * the controls once; display() afterwards only swaps their contents, so the same widget can show
 * one entry after another. A picked colour or a press of the button goes out through a callback
 * that carries no identifier, so the owner reads bundleIdentifier() at that moment.
 */
#include "settings_ui/per_app_colors_editor_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/symbol_names.h"
#include "widgets/app_icon_painter.h"
#include "widgets/color_well.h"
#include "widgets/focus_ring.h"
#include "widgets/qt_color.h"
#include "widgets/qt_text.h"
#include "widgets/symbol_icons.h"

namespace rivurazi::ui {

using widgets::qtText;

PerAppColorsEditorRow::PerAppColorsEditorRow(QWidget* parent) : QWidget(parent) {
    setFixedHeight(kHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    icon_ = new QLabel(this);
    icon_->setObjectName(QString::fromLatin1(kIconName));
    icon_->setFixedSize(kIconSide, kIconSide);
    row->addWidget(icon_, 0, Qt::AlignVCenter);

    auto* column = new QVBoxLayout();
    column->setSpacing(0);
    name_ = new QLabel(this);
    name_->setObjectName(QString::fromLatin1(kAppName));
    bundleId_ = new QLabel(this);
    bundleId_->setObjectName(QString::fromLatin1(kBundleIdName));
    bundleId_->setForegroundRole(QPalette::PlaceholderText);
    QFont small = bundleId_->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    bundleId_->setFont(small);
    // Plain text keeps a name containing markup from being rendered as rich text. The ignored
    // width hint lets the column shrink below a long name instead of pushing the well and button
    // out of the row.
    for (QLabel* line : {name_, bundleId_}) {
        line->setTextFormat(Qt::PlainText);
        line->setMinimumWidth(0);
        line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        column->addWidget(line);
    }
    row->addLayout(column, 1);

    well_ = new widgets::ColorWell(this);
    // The well keeps room around its swatch for the focus ring.
    well_->setFixedWidth(kWellWidth + 2 * static_cast<int>(widgets::kFocusMargin));
    // onPicked_ is tested at the time of the pick, so the owner may set it after construction or
    // leave it empty.
    well_->setOnPicked([this](const QColor& c) {
        if (onPicked_) onPicked_(widgets::platformColor(c));
    });
    row->addWidget(well_, 0, Qt::AlignVCenter);

    remove_ = new QToolButton(this);
    remove_->setAutoRaise(true);
    remove_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    remove_->setText(qtText(per_app_texts::kRemove));
    remove_->setAccessibleName(qtText(per_app_texts::kRemove));
    remove_->setIcon(widgets::SymbolIcons::icon(symbols::kTrash, palette().color(QPalette::WindowText)));
    remove_->setCursor(Qt::PointingHandCursor);
    QObject::connect(remove_, &QToolButton::clicked, this, [this] {
        if (onRemove_) onRemove_();
    });
    row->addWidget(remove_, 0, Qt::AlignVCenter);
}

void PerAppColorsEditorRow::display(const PerAppColorEntry& entry) {
    bundleIdentifier_ = entry.bundleIdentifier;
    const QColor symbolColor = palette().color(QPalette::PlaceholderText);
    icon_->setPixmap(widgets::appIconPixmap(entry.icon, kIconSide, symbolColor, devicePixelRatioF()));
    name_->setText(qtText(entry.displayName));
    bundleId_->setText(qtText(entry.bundleIdentifier));
    // The well's signals stay blocked to the end of this function, so showing a stored colour
    // emits none of them as a choice of the user would.
    const QSignalBlocker blocker(well_);
    well_->setColor(widgets::qtColor(entry.color));
}

}  // namespace rivurazi::ui
