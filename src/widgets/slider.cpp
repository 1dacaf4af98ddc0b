/*
 * Paints a slider from the geometry the style reports, so what is drawn follows the handle that
 * Qt's pointer code works with. Both rectangles take their horizontal place from the style and are
 * centred vertically in the widget. paintEvent layers groove, filled part, knob and focus ring in
 * that order.
 */
#include "widgets/slider.h"

#include <QPainter>
#include <QStyleOptionSlider>

#include "widgets/contrast.h"
#include "widgets/focus_ring.h"

namespace rivurazi::widgets {

Slider::Slider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setFocusPolicy(Qt::StrongFocus);
}

namespace {

// The knob and the room for its focus ring.
constexpr int kHeight = static_cast<int>(Slider::kKnobDiameter + 2 * kFocusMargin);

}  // namespace

// Qt's minimum size asks for sizeHint, so neither calls the other here.
QSize Slider::minimumSizeHint() const {
    QSize size = QSlider::minimumSizeHint();
    // Raises the height and never lowers it, so a style that asks for more keeps it.
    size.setHeight(std::max(size.height(), kHeight));
    return size;
}

QSize Slider::sizeHint() const {
    QSize size = QSlider::sizeHint();
    size.setHeight(std::max(size.height(), kHeight));
    return size;
}

QRectF Slider::knobRect() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRectF handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    // The smallest limit wins: a handle 12 wide gives a knob of at most 12, and a low widget
    // shrinks it so the ring still fits.
    const qreal d =
        std::min({kKnobDiameter, handle.width(), static_cast<qreal>(height()) - 2 * kFocusMargin});
    const QPointF c(handle.center().x(), height() / 2.0);
    return QRectF(c.x() - d / 2, c.y() - d / 2, d, d);
}

QRectF Slider::grooveRect() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRectF groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    // At a height of 24 the groove runs from 10 to 14.
    return QRectF(groove.left() + 1, height() / 2.0 - kGrooveHeight / 2, groove.width() - 2, kGrooveHeight);
}

void Slider::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const KitColors colors(palette());
    const QRectF groove = grooveRect();
    const QRectF knob = knobRect();
    const qreal r = kGrooveHeight / 2;
    auto faded = [this](QColor c) {
        if (!isEnabled()) c.setAlphaF(0.35f);
        return c;
    };
    p.setPen(Qt::NoPen);
    p.setBrush(faded(colors.boundary()));
    p.drawRoundedRect(groove, r, r);
    QRectF filled = groove;
    // Ends under the knob, which is painted later and hides the rounded end.
    filled.setRight(knob.center().x());
    p.setBrush(faded(colors.accent()));
    p.drawRoundedRect(filled, r, r);

    // The knob's shadow goes first, so just the sliver below the knob shows.
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawEllipse(knob.translated(0, 0.7));
    p.setPen(QPen(faded(colors.boundary()), 1));
    p.setBrush(isEnabled() ? QColor(Qt::white) : faded(QColor(Qt::white)));
    p.drawEllipse(knob.adjusted(0.5, 0.5, -0.5, -0.5));
    // Half the width as radius makes the ring a circle.
    if (hasFocus()) paintFocusRing(p, *this, knob, knob.width() / 2);
}

}  // namespace rivurazi::widgets
