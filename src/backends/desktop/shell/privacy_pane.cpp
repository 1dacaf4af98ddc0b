/*
 * Builds a small fixed-size window with one switch and ties that switch to two callbacks, one that
 * reads the trust and one that changes it. The pane keeps no copy of the trust: construction,
 * showing and each click end up in refresh(), which asks the reader again.
 */
#include "backends/desktop/shell/privacy_pane.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "widgets/symbol_icons.h"
#include "widgets/toggle_switch.h"

namespace rivurazi::desktop {

namespace {

constexpr int kRowIconSide = 22;

QLabel* heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    // Scales from the inherited size, so a 10 point default gives a 12.5 point heading.
    font.setPointSizeF(font.pointSizeF() * 1.25);
    label->setFont(font);
    return label;
}

// One application's row: its symbol, its name and its switch, in a rounded group box.
QFrame* listRow(const QString& appName, widgets::ToggleSwitch* toggle, QWidget* parent) {
    auto* group = new QFrame(parent);
    group->setObjectName(QStringLiteral("accessibilityList"));
    // The #accessibilityList selector limits the border and background to this frame; a bare rule
    // would also reach the labels and switch inside it.
    group->setStyleSheet(
        QStringLiteral("#accessibilityList { background: palette(base); border: 1px solid "
                       "palette(mid); border-radius: 8px; }"));
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(12, 8, 12, 8);
    auto* icon = new QLabel(group);
    icon->setPixmap(widgets::SymbolIcons::pixmap(symbols::kDockRectangle, kRowIconSide,
                                                 group->palette().color(QPalette::Text),
                                                 group->devicePixelRatioF()));
    auto* name = new QLabel(appName, group);
    name->setObjectName(QStringLiteral("appName"));
    row->addWidget(icon);
    row->addSpacing(6);
    row->addWidget(name, 1);
    // The switch arrives without a parent; from here the group owns it, and so in turn does the
    // window.
    toggle->setParent(group);
    toggle->setAccessibleName(appName);
    row->addWidget(toggle);
    return group;
}

}  // namespace

PrivacyPane::PrivacyPane(std::string appName, std::function<bool()> isTrusted,
                         std::function<void(bool)> setTrusted)
    : isTrusted_(std::move(isTrusted)),
      setTrusted_(std::move(setTrusted)),
      window_(std::make_unique<QWidget>()) {
    window_->setWindowTitle(QString::fromUtf8(kTitle));
    // Closing this pane must not count as closing the program's last window, which could end it.
    window_->setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(20, 18, 20, 20);
    layout->setSpacing(10);
    layout->addWidget(heading(QStringLiteral("Accessibility"), window_.get()));
    auto* note = new QLabel(QStringLiteral("Apps in this list may control your computer and read what other "
                                           "apps show on screen."),
                            window_.get());
    note->setWordWrap(true);
    note->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(note);
    switch_ = new widgets::ToggleSwitch();
    layout->addWidget(listRow(QString::fromStdString(appName), switch_, window_.get()));
    window_->setFixedSize(440, 172);
    QObject::connect(switch_, &widgets::ToggleSwitch::clicked, window_.get(),
                     [this](bool on) { userSwitched(on); });
    refresh();
}

// Defined here, where QWidget is a complete type, as unique_ptr needs to delete it; the header
// only declares it.
PrivacyPane::~PrivacyPane() = default;

bool PrivacyPane::open(const std::string& address) {
    if (address != kAddress) return false;
    show();
    return true;
}

void PrivacyPane::show() {
    refresh();
    window_->show();
    // show() does nothing for a window already visible, so one hidden behind others has to be
    // raised as well.
    window_->raise();
    window_->activateWindow();
}

bool PrivacyPane::isVisible() const {
    return window_->isVisible();
}

void PrivacyPane::refresh() {
    // Without a reader the switch shows off.
    switch_->setChecked(isTrusted_ && isTrusted_());
}

void PrivacyPane::userSwitched(bool on) {
    // Without a setter a click changes nothing, and the refresh puts the switch back.
    if (setTrusted_) setTrusted_(on);
    // Show what the service made of it, not what was asked.
    refresh();
}

}  // namespace rivurazi::desktop
