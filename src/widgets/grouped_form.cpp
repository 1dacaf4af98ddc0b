#include "widgets/grouped_form.h"

#include <QLabel>
#include <QVBoxLayout>

#include "widgets/form_row.h"

namespace rivurazi::widgets {

GroupedForm::GroupedForm(const Layout& layout, QWidget* parent)
    : QWidget(parent), layout_(new QVBoxLayout(this)), metrics_(layout) {
    layout_->setContentsMargins(metrics_.margins);
    layout_->setSpacing(metrics_.groupSpacing);
    // Groups sit at the top; the room left over stays below them, so nothing ever scrolls.
    layout_->addStretch(1);
}

FormGroup& GroupedForm::addGroup(const QString& header, FormGroup::Kind kind) {
    const int at = layout_->count() - 1;  // before the stretch
    auto* group = new FormGroup(kind, this);
    if (header.isEmpty()) {
        layout_->insertWidget(at, group);
        return *group;
    }
    // The header belongs with its group, closer to it than to the group above.
    auto* block = new QVBoxLayout();
    block->setSpacing(metrics_.headerSpacing);
    QLabel* label = nullptr;
    if (metrics_.titleHeaders) {
        label = groupTitle(header, this);
    } else {
        label = new QLabel(header, this);
        QFont font = label->font();
        font.setWeight(QFont::DemiBold);
        font.setPointSizeF(font.pointSizeF() * 0.92);
        label->setFont(font);
    }
    label->setContentsMargins(FormRow::kInset, 0, 0, 0);
    block->addWidget(label);
    block->addWidget(group);
    layout_->insertLayout(at, block);
    return *group;
}

}  // namespace rivurazi::widgets
