/*
 * Measures and paints a tooltip's text plate. measureBubble() and paintEvent() both go through
 * wrap(), so the room reserved and the lines drawn come from the same layout. The widget stores
 * just the text and measures the plate again on request; the layout size passed in sets the
 * widget's own dimensions. The shadow is a graphics effect on the widget and needs the margin
 * around the plate.
 */
#include "tooltip/vyn_tooltip_bubble.h"

#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <memory>

#include "tooltip/vyn_tooltip_geometry.h"
#include "widgets/qt_text.h"

namespace rivurazi::ui {

namespace {

// With 8 points of padding on each side this makes 260, the widest bubble bubbleSize() gives.
constexpr double kWrapWidth = 244;
constexpr double kLineSpacing = 2;
// Both paddings repeat the values bubbleSize() adds; changed in one place alone, the text no
// longer sits evenly in its plate.
constexpr double kPaddingX = 8;
constexpr double kPaddingY = 6;
constexpr double kCornerRadius = 6;
constexpr double kBorderWidth = 0.5;
constexpr double kBorderOpacity = 0.14;
constexpr double kShadowOpacity = 0.22;
constexpr double kShadowRadius = 6;
constexpr double kShadowOffsetY = 2;

QFont bubbleFont() {
    QFont font = QGuiApplication::font();
    font.setPixelSize(11);
    font.setWeight(QFont::Medium);
    return font;
}

// The text wrapped as the bubble shows it, lines `kLineSpacing` apart, from (0, 0).
struct WrappedText {
    // On the heap because a QTextLayout can be neither copied nor moved out of wrap().
    std::unique_ptr<QTextLayout> layout;
    QSizeF size;
};

WrappedText wrap(const std::string& text) {
    QString s = widgets::qtText(text);
    // QTextLayout does not break lines at '\n', but it does at the Unicode line separator.
    s.replace(QLatin1Char('\n'), QChar::LineSeparator);
    auto layout = std::make_unique<QTextLayout>(s, bubbleFont());
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    layout->setTextOption(option);
    layout->beginLayout();
    double y = 0;
    double width = 0;
    int lines = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(kWrapWidth);
        line.setPosition(QPointF(0, y));
        y += line.height() + kLineSpacing;
        // The widest line as really set, not the wrap width, so a short text gets a narrow bubble.
        width = std::max(width, line.naturalTextWidth());
        ++lines;
    }
    layout->endLayout();
    // The loop adds spacing after each line, so the last one is taken off: three lines of 14 make
    // 48 - 2 = 46.
    return {std::move(layout), QSizeF(width, lines > 0 ? y - kLineSpacing : 0)};
}

bool isDark(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() < 128;
}

}  // namespace

Size measureBubble(const std::string& text) {
    if (text.empty()) return {0, 0};
    const QSizeF measured = wrap(text).size;
    const QFontMetricsF metrics(bubbleFont());
    // The second argument is the least height of the text. A text 100.3 wide gives 101 + 16 = 117,
    // and one 5 wide gives 21, raised to 32.
    return tooltip_geometry::bubbleSize({measured.width(), measured.height()},
                                        metrics.ascent() + metrics.descent() + kLineSpacing);
}

VynTooltipBubble::VynTooltipBubble(const std::string& text, Size layoutSize, QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor::fromRgbF(0, 0, 0, kShadowOpacity));
    // A blur of 12 with an offset of 2 reaches about 14 points below the plate, within the 16 left
    // around it.
    shadow->setBlurRadius(2 * kShadowRadius);
    shadow->setOffset(0, kShadowOffsetY);
    setGraphicsEffect(shadow);
    setContent(text, layoutSize);
}

void VynTooltipBubble::setContent(const std::string& text, Size layoutSize) {
    text_ = text;
    // Rounded up, since widgets have whole sizes and rounding down would cut the edge.
    setFixedSize(static_cast<int>(std::ceil(layoutSize.width)),
                 static_cast<int>(std::ceil(layoutSize.height)));
    update();
}

QRectF VynTooltipBubble::bubbleRect() const {
    const Size size = measureBubble(text_);
    return {tooltip_geometry::kShadowRoom, tooltip_geometry::kShadowRoom, size.width, size.height};
}

void VynTooltipBubble::paintEvent(QPaintEvent*) {
    if (text_.empty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = isDark(palette());
    const QColor primary = dark ? QColor(255, 255, 255) : QColor(0, 0, 0);
    // The regular material: mostly opaque, a little of what is behind showing through.
    const QColor material = dark ? QColor(44, 44, 46, 235) : QColor(246, 246, 246, 235);

    const QRectF bubble = bubbleRect();
    QPainterPath shape;
    shape.addRoundedRect(bubble, kCornerRadius, kCornerRadius);
    painter.fillPath(shape, material);

    QColor border = primary;
    border.setAlphaF(kBorderOpacity);
    painter.setPen(QPen(border, kBorderWidth));
    // A pen is centred on its path. Drawing 0.25 further in keeps the whole 0.5 border on the
    // plate, and the smaller radius keeps the corners parallel.
    const double half = kBorderWidth / 2;
    painter.drawRoundedRect(bubble.adjusted(half, half, -half, -half), kCornerRadius - half,
                            kCornerRadius - half);

    QColor ink = primary;
    ink.setAlphaF(0.85);
    painter.setPen(ink);
    // The temporary WrappedText lives until the end of this statement, so the layout is still
    // there while it draws.
    wrap(text_).layout->draw(&painter, bubble.topLeft() + QPointF(kPaddingX, kPaddingY));
}

}  // namespace rivurazi::ui
