#include "settings_ui/settings_view.h"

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

}  // namespace rivurazi::ui
