/*
 * Wraps one tab's content in a page of fixed size, which is named after the tab's case name.
 */
#include "settings_ui/settings_view.h"

#include <QVBoxLayout>

#include "widgets/qt_text.h"

namespace rivurazi::ui {

SettingsView::SettingsView(SettingsTab tab, QWidget* content, QWidget* parent) : QWidget(parent) {
    setObjectName(pageName(tab));
    setFixedSize(kWidth, kHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Reparenting hands the content to this page, so Qt deletes the two together.
    content->setParent(this);
    layout->addWidget(content, 1);
}

QString SettingsView::pageName(SettingsTab tab) {
    return widgets::qtText(caseName(tab)) + QStringLiteral("Page");
}

}  // namespace rivurazi::ui
