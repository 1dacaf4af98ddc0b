#include "widgets/form_group.h"

#include <QVBoxLayout>

#include "widgets/form_row.h"

namespace rivurazi::widgets {

FormGroup::FormGroup(QWidget* parent)
    : RoundedBox(parent), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 4, 0, 4);
    layout_->setSpacing(0);
}

void FormGroup::addRow(QWidget* row, bool edgeToEdge) {
    if (rows_++ > 0) layout_->addWidget(new RowSeparator(kRowInset, this));
    row->setParent(this);
    if (edgeToEdge) layout_->setContentsMargins(0, 0, 0, 0);
    layout_->addWidget(row);
}

}  // namespace rivurazi::widgets
