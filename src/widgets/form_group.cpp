/*
 * Stacks a group's rows and captions in one vertical layout, whose margins and spacing are set
 * once from the kind. A running count of rows decides where hairlines go.
 */
#include "widgets/form_group.h"

#include <QLabel>
#include <QVBoxLayout>

#include "widgets/form_row.h"

namespace rivurazi::widgets {

FormGroup::FormGroup(Kind kind, QWidget* parent) : RoundedBox(parent), layout_(new QVBoxLayout(this)) {
    switch (kind) {
        case Kind::rows:
            layout_->setContentsMargins(0, kRowsPadding, 0, kRowsPadding);
            layout_->setSpacing(0);
            break;
        case Kind::flushRows:
            layout_->setContentsMargins(0, 0, 0, 0);
            layout_->setSpacing(0);
            break;
        case Kind::block:
            layout_->setContentsMargins(kBlockPadding, kBlockPadding, kBlockPadding, kBlockPadding);
            layout_->setSpacing(kBlockSpacing);
            break;
    }
}

void FormGroup::addRow(QWidget* row) {
    // The count is read before it grows: the first row sees 0 and gets no hairline, the second
    // sees 1. Captions don't count, so a caption added first puts no hairline above the first row.
    if (rows_++ > 0) layout_->addWidget(new RowSeparator(FormRow::kInset, this));
    addCaption(row);
}

void FormGroup::addCaption(QWidget* caption) {
    caption->setParent(this);
    layout_->addWidget(caption);
}

QLabel* groupTitle(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace rivurazi::widgets
