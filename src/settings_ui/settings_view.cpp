#include "settings_ui/settings_view.h"

#include <QLabel>
#include <QVBoxLayout>

namespace rivurazi::ui {

SettingsView::SettingsView(SettingsTab tab, QWidget* content, QWidget* parent)
    : QWidget(parent), tab_(tab), content_(content) {
    setFixedSize(kWidth, kHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    content_->setParent(this);
    layout->addWidget(content_, 1);
}

SettingsForm::SettingsForm(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout_->setSpacing(kGroupSpacing);
    // Groups sit at the top; the room left over stays below them, so nothing ever scrolls.
    layout_->addStretch(1);
}

SettingsFormGroup& SettingsForm::addGroup(const QString& header) {
    const int at = layout_->count() - 1;  // before the stretch
    auto* group = new SettingsFormGroup(this);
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

SettingsFormGroup::SettingsFormGroup(QWidget* parent)
    : widgets::RoundedBox(parent), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 4, 0, 4);
    layout_->setSpacing(0);
}

void SettingsFormGroup::addRow(QWidget* row, bool edgeToEdge) {
    if (rows_++ > 0) layout_->addWidget(new widgets::RowSeparator(kRowInset, this));
    row->setParent(this);
    if (edgeToEdge) layout_->setContentsMargins(0, 0, 0, 0);
    layout_->addWidget(row);
}

}  // namespace rivurazi::ui
