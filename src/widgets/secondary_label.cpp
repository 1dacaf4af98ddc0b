/*
 * Draws the label's text itself, in a colour worked out from the palette at each paint, so a
 * palette change needs no stored colour updated.
 */
#include "widgets/secondary_label.h"

#include <QPainter>

#include "widgets/contrast.h"

namespace rivurazi::widgets {

SecondaryLabel::SecondaryLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // Markup is shown as typed, matching drawText(), which does not interpret it.
    setTextFormat(Qt::PlainText);
}

QColor SecondaryLabel::ink() const {
    const QColor legible = KitColors(palette()).secondaryText();
    if (isEnabled()) return legible;
    QColor faded = legible;
    faded.setAlphaF(0.5f);
    return faded;
}

void SecondaryLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(ink());
    int flags = static_cast<int>(alignment());
    if (wordWrap()) flags |= Qt::TextWordWrap;
    p.drawText(contentsRect(), flags, text());
}

}  // namespace rivurazi::widgets
