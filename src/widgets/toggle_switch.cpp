/*
 * Draws a checkable button as a sliding switch. The fixed widget size is the track plus a margin
 * on each side, and trackRect() takes that margin off again, so the focus ring has room within the
 * widget's bounds.
 */
#include "widgets/toggle_switch.h"

#include <QPainter>

#include "widgets/contrast.h"
#include "widgets/focus_ring.h"

namespace rivurazi::widgets {

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

QSize ToggleSwitch::sizeHint() const {
    const int margin = static_cast<int>(kFocusMargin);
    return kTrackSize + QSize(2 * margin, 2 * margin);
}

QRectF ToggleSwitch::trackRect() const {
    return QRectF(rect()).adjusted(kFocusMargin, kFocusMargin, -kFocusMargin, -kFocusMargin);
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const KitColors colors(palette());
    const QRectF track = trackRect();
    const qreal radius = track.height() / 2;
    QColor fill = isChecked() ? colors.accent() : colors.boundary();
    if (!isEnabled()) fill.setAlphaF(0.35f);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(track, radius, radius);

    const qreal inset = 2;
    const qreal knob = track.height() - 2 * inset;
    // For a track 38 × 22 the knob is 22 - 4 = 18 across, and its left edge sits 2 from the
    // track's left when off, 38 - 2 - 18 = 18 when on.
    const qreal x = isChecked() ? track.right() - inset - knob : track.left() + inset;
    p.setBrush(QColor(0, 0, 0, 40));
    // Drawn first and 0.6 lower, so the knob covers all but a thin shadow at its lower edge.
    p.drawEllipse(QRectF(x, track.top() + inset + 0.6, knob, knob));
    p.setBrush(isEnabled() ? QColor(Qt::white) : QColor(255, 255, 255, 190));
    p.drawEllipse(QRectF(x, track.top() + inset, knob, knob));
    if (hasFocus()) paintFocusRing(p, *this, track, radius);
}

}  // namespace rivurazi::widgets
