/*
 * Gives the grid's tiles their common geometry: a padded swatch on top, a caption below, and a
 * height that follows the caption font. The size hint and the two rectangles use the same
 * constants, so they must change together.
 */
#include "settings_ui/tile_button.h"

#include "widgets/contrast.h"
#include "widgets/focus_ring.h"

namespace rivurazi::ui {

TileButton::TileButton(QWidget* parent) : QAbstractButton(parent) {
    // Ignored horizontally, so the layout sets the width and the hint's 64 isn't binding.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
}

void TileButton::keyPressEvent(QKeyEvent* event) {
    // Keys that `pressOnReturn` doesn't take keep the base class's handling.
    if (!widgets::pressOnReturn(*this, event)) QAbstractButton::keyPressEvent(event);
}

QSize TileButton::sizeHint() const {
    const int caption = QFontMetrics(captionFont()).height();
    return {64, kPadding + kSwatchHeight + kSpacing + caption + kPadding};
}

QSize TileButton::minimumSizeHint() const {
    return {10, sizeHint().height()};
}

QFont TileButton::captionFont() const {
    QFont font = this->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    return font;
}

QRectF TileButton::swatchRect() const {
    return QRectF(kPadding, kPadding, width() - 2 * kPadding, kSwatchHeight);
}

QRectF TileButton::captionRect() const {
    const double top = kPadding + kSwatchHeight + kSpacing;
    // At the hinted height this is exactly one caption line: 48 + caption − 5 − 43.
    return QRectF(kPadding, top, width() - 2 * kPadding, height() - kPadding - top);
}

QColor TileButton::secondary(double opacity) const {
    QColor color = widgets::KitColors(palette()).secondaryText();
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

QPainterPath TileButton::roundedPath(const QRectF& rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

}  // namespace rivurazi::ui
