#include "settings_ui/settings_view.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace rivurazi::ui {

namespace {

// The line between two rows of a group, indented like the rows' text.
class Hairline : public QWidget {
  public:
    explicit Hairline(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QColor line = palette().color(QPalette::WindowText);
        line.setAlphaF(0.1f);
        p.fillRect(rect().adjusted(10, 0, -10, 0), line);
    }
};

}  // namespace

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

SettingsFormGroup::SettingsFormGroup(QWidget* parent) : QFrame(parent), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 4, 0, 4);
    layout_->setSpacing(0);
}

void SettingsFormGroup::addRow(QWidget* row, bool edgeToEdge) {
    if (rows_++ > 0) layout_->addWidget(new Hairline(this));
    row->setParent(this);
    if (edgeToEdge) layout_->setContentsMargins(0, 0, 0, 0);
    layout_->addWidget(row);
}

void SettingsFormGroup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // A little lighter than the window in a light palette, a little darker in a dark one.
    const QColor window = palette().color(QPalette::Window);
    const QColor base = palette().color(QPalette::Base);
    QColor fill =
        QColor::fromRgbF((window.redF() + base.redF() * 2) / 3, (window.greenF() + base.greenF() * 2) / 3,
                         (window.blueF() + base.blueF() * 2) / 3);
    QColor border = palette().color(QPalette::WindowText);
    border.setAlphaF(0.1f);
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    p.drawRoundedRect(box, kCornerRadius, kCornerRadius);
}

}  // namespace rivurazi::ui
