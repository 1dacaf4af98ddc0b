#include "widgets/grouped_form.h"

#include <QLabel>
#include <QVBoxLayout>

#include "widgets/form_group.h"

namespace rivurazi::widgets {

GroupedForm::GroupedForm(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout_->setSpacing(kGroupSpacing);
    // Groups sit at the top; the room left over stays below them, so nothing ever scrolls.
    layout_->addStretch(1);
}

FormGroup& GroupedForm::addGroup(const QString& header) {
    const int at = layout_->count() - 1;  // before the stretch
    auto* group = new FormGroup(this);
    if (header.isEmpty()) {
        layout_->insertWidget(at, group);
        return *group;
    }
    // The header belongs with its group, closer to it than to the group above.
    auto* block = new QVBoxLayout();
    block->setSpacing(5);
    auto* label = new QLabel(header, this);
    label->setContentsMargins(10, 0, 0, 0);
    QFont font = label->font();
    font.setWeight(QFont::DemiBold);
    font.setPointSizeF(font.pointSizeF() * 0.92);
    label->setFont(font);
    block->addWidget(label);
    block->addWidget(group);
    layout_->insertLayout(at, block);
    group->setHeader(label);
    return *group;
}

}  // namespace rivurazi::widgets
