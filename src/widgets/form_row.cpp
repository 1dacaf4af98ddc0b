/*
 * Sets symbol, texts and control side by side, with the spare width going to the texts. The symbol
 * is a pixmap with its colour baked in, so it is rendered at construction and again whenever the
 * row's enabled state or palette changes.
 */
#include "widgets/form_row.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "widgets/secondary_label.h"
#include "widgets/symbol_icons.h"

namespace rivurazi::widgets {

FormRow::FormRow(const QString& title, std::string_view symbol, QWidget* control, QWidget* parent)
    : QWidget(parent), control_(control), symbolName_(symbol) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kInset, kVerticalPadding, kInset, kVerticalPadding);
    row->setSpacing(kSpacing);
    // Without a name symbol_ stays null, which paintSymbol() checks before it draws.
    if (!symbolName_.empty()) {
        symbol_ = new QLabel(this);
        symbol_->setObjectName(QLatin1String(kSymbolName));
        symbol_->setFixedSize(kSymbolSide, kSymbolSide);
        row->addWidget(symbol_, 0, Qt::AlignTop);
    }
    auto* texts = new QVBoxLayout();
    texts->setSpacing(1);
    title_ = new QLabel(title, this);
    detail_ = new SecondaryLabel(QString(), this);
    detail_->setWordWrap(true);
    QFont small = detail_->font();
    // A 10-point label font gives an 8.5-point detail.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    detail_->setFont(small);
    // A hidden label takes no room in the layout, so a row without a detail stays one line tall
    // until setDetail() gets a text.
    detail_->hide();
    texts->addWidget(title_);
    texts->addWidget(detail_);
    row->addLayout(texts, 1);
    if (control_) row->addWidget(control_, 0, Qt::AlignVCenter);
    paintSymbol();
}

void FormRow::setDetail(const QString& detail) {
    detail_->setText(detail);
    // An empty detail hides the label again and gives its room back.
    detail_->setVisible(!detail.isEmpty());
}

// Qt disables the children with the row (no input reaches them) and greys the labels; the
// symbol is a picture, so it is drawn again in the faded colour.
void FormRow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange) paintSymbol();
}

void FormRow::paintSymbol() {
    if (!symbol_) return;
    QColor color = palette().color(QPalette::WindowText);
    // Reads the disabled group by name, so the fade does not hang on which group is current.
    if (!isEnabled()) color = palette().color(QPalette::Disabled, QPalette::WindowText);
    symbol_->setPixmap(SymbolIcons::pixmap(symbolName_, kSymbolSide, color, devicePixelRatioF()));
}

}  // namespace rivurazi::widgets
