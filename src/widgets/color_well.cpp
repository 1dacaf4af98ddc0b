/*
 * Shows a colour as a button and lets the user change it in a colour dialog. A click opens the
 * dialog, whose result goes through pick(), which stores the colour and reports it; setColor()
 * stores without reporting. A live well also follows the dialog while it is open and undoes the
 * change on cancel. The dialog deletes itself on closing, so the well keeps just a guarded pointer
 * to it.
 */
#include "widgets/color_well.h"

#include <QColorDialog>
#include <QKeyEvent>
#include <QPainter>

#include "widgets/contrast.h"
#include "widgets/focus_ring.h"

namespace rivurazi::widgets {

namespace {

constexpr qreal kRadius = 5;

}  // namespace

ColorWell::ColorWell(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
    QObject::connect(this, &QAbstractButton::clicked, this, [this] { openDialog(); });
}

// Leaves room around the 44x24 swatch for the focus ring, which paintEvent() draws outside the
// frame.
QSize ColorWell::sizeHint() const {
    const int margin = static_cast<int>(kFocusMargin);
    return kSwatchSize + QSize(2 * margin, 2 * margin);
}

void ColorWell::setColor(const QColor& color) {
    if (!color.isValid()) return;
    QColor opaque = color;
    opaque.setAlpha(255);
    if (opaque == color_) return;
    color_ = opaque;
    update();
}

void ColorWell::pick(const QColor& color) {
    if (!color.isValid()) return;
    setColor(color);
    // Reports the stored opaque colour, not the argument, and does so even when the colour is
    // unchanged.
    if (onPicked_) onPicked_(color_);
}

bool ColorWell::isPicking() const {
    return dialog_ && dialog_->isVisible();
}

void ColorWell::openDialog() {
    // Window-modal on the well's window; the options leave out the alpha channel.
    auto* dialog = new QColorDialog(color_, window());
    dialog->setObjectName(QLatin1String(kDialogName));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QColorDialog::ShowAlphaChannel, false);
    dialog->setWindowModality(Qt::WindowModal);
    // The live flag is read here, so changing it affects the next dialog, not one already open.
    if (live_) followLive(*dialog);

    QObject::connect(dialog, &QColorDialog::colorSelected, this, [this](const QColor& c) { pick(c); });
    dialog_ = dialog;
    dialog->open();
}

void ColorWell::followLive(QColorDialog& dialog) {
    const QColor before = color_;
    QObject::connect(&dialog, &QColorDialog::currentColorChanged, this, [this](const QColor& c) {
        // Compares 8-bit red, green and blue, so a change in alpha or finer precision is not
        // reported.
        if (c.isValid() && c.rgb() != color_.rgb()) pick(c);
    });
    // `before` is a copy because color_ moves with the dialog. If red was dragged to blue, a
    // cancel restores red: without a hook pick() reports it, with one setColor() stays silent and
    // the hook takes over.
    QObject::connect(&dialog, &QDialog::rejected, this, [this, before] {
        if (before == color_) return;
        if (!onCancelled_) return pick(before);
        setColor(before);
        onCancelled_();
    });
}

void ColorWell::keyPressEvent(QKeyEvent* event) {
    if (!pressOnReturn(*this, event)) QAbstractButton::keyPressEvent(event);
}

void ColorWell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const KitColors colors(palette(), isEnabled() ? QPalette::Active : QPalette::Disabled);
    const QRectF well = QRectF(rect()).adjusted(kFocusMargin, kFocusMargin, -kFocusMargin, -kFocusMargin);
    // The half-pixel inset puts the one-pixel outline on whole pixels, which keeps it sharp.
    const QRectF frame = well.adjusted(0.5, 0.5, -0.5, -0.5);
    QColor edge = colors.boundary();
    if (!isEnabled()) edge.setAlphaF(0.4f);
    p.setPen(QPen(edge, 1));
    p.setBrush(palette().color(QPalette::Base));
    p.drawRoundedRect(frame, kRadius, kRadius);
    QColor swatch = color_;
    if (!isEnabled()) swatch.setAlphaF(0.4f);
    p.setPen(Qt::NoPen);
    p.setBrush(swatch);
    // The inset leaves a band of the base colour between edge and swatch, so a swatch close to the
    // edge colour still shows its outline.
    p.drawRoundedRect(frame.adjusted(3, 3, -3, -3), 3, 3);
    if (hasFocus()) paintFocusRing(p, *this, well, kRadius);
}

}  // namespace rivurazi::widgets
