/*
 * Paints a group's panel, through a kept picture where it can, and the hairlines between rows.
 * Each paint first asks cache() for the picture, which is rebuilt when size, pixel ratio, palette
 * or colour group has changed. The repainted region then decides between copying it and drawing
 * afresh; both ways go through paintBox(), so they agree.
 */
#include "widgets/rounded_box.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace rivurazi::widgets {

namespace {

// The text colour at a tenth of its strength, shared by box and hairlines so that they match.
QColor edgeColor(const QPalette& palette) {
    QColor edge = palette.color(QPalette::WindowText);
    edge.setAlphaF(0.1f);
    return edge;
}

// The widget's pixels (in its own units) that hold a device pixel of `picture` which is not
// fully opaque: there, what the box shows depends on what lies beneath it.
QRegion translucentPart(const QImage& picture, qreal ratio) {
    QRegion part;
    for (int y = 0; y < picture.height(); ++y) {
        // Reading the line as QRgb needs a 32-bit ARGB image, which is what cache() passes in.
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        // Rounds outward so that no touched pixel is missed: at a ratio of 1.5, device row 1 spans
        // 0.67 to 1.33 and marks widget rows 0 and 1.
        const int top = static_cast<int>(std::floor(y / ratio));
        const int bottom = static_cast<int>(std::ceil((y + 1) / ratio));
        for (int x = 0; x < picture.width();) {
            if (qAlpha(line[x]) == 255) {
                ++x;
                continue;
            }
            // A whole run of translucent pixels becomes one rectangle, which keeps the region
            // small.
            const int start = x;
            while (x < picture.width() && qAlpha(line[x]) != 255) ++x;
            const int left = static_cast<int>(std::floor(start / ratio));
            const int right = static_cast<int>(std::ceil(x / ratio));
            part += QRect(left, top, right - left, bottom - top);
        }
    }
    return part;
}

}  // namespace

RoundedBox::RoundedBox(QWidget* parent) : QFrame(parent) {
    setAttribute(Qt::WA_StyledBackground, false);
}

void RoundedBox::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const Cache& kept = cache();
    // Opaque pixels of the kept picture are what drawing afresh gives; elsewhere the outline's
    // blend with what lies beneath is drawn afresh, as ever.
    if (event->region().intersects(kept.translucent)) {
        paintBox(p);
    } else {
        p.drawPixmap(0, 0, kept.picture);
    }
}

const RoundedBox::Cache& RoundedBox::cache() {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    const QPalette& now = palette();
    // The colour group is compared by itself because QPalette's equality ignores the current
    // group; without it a box just disabled could keep its enabled picture.
    if (!cache_.picture.isNull() && cache_.picture.size() == pixels &&
        cache_.picture.devicePixelRatio() == ratio && cache_.group == now.currentColorGroup() &&
        cache_.palette == now)
        return cache_;
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    // Lets paintBox() work in widget units while filling device pixels.
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        // The scope ends the painter before the image is scanned and moved from.
        QPainter p(&picture);
        paintBox(p);
    }
    // Must come before the next line, which moves the image away.
    cache_.translucent = translucentPart(picture, ratio);
    cache_.picture = QPixmap::fromImage(std::move(picture));
    cache_.palette = now;
    cache_.group = now.currentColorGroup();
    return cache_;
}

void RoundedBox::paintBox(QPainter& p) const {
    p.setRenderHint(QPainter::Antialiasing);
    // Centres the 1-wide edge half a unit in, so that the widget's bounds don't clip it.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(edgeColor(palette()), 1));
    p.setBrush(palette().color(QPalette::Base));
    p.drawRoundedRect(box, kCornerRadius, kCornerRadius);
}

RowSeparator::RowSeparator(int leadingInset, QWidget* parent) : QWidget(parent), leadingInset_(leadingInset) {
    setFixedHeight(1);
}

void RowSeparator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(QRect(leadingInset_, 0, width() - leadingInset_, 1), edgeColor(palette()));
}

}  // namespace rivurazi::widgets
