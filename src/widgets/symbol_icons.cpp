#include "widgets/symbol_icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace rivurazi::widgets {

namespace {

// Glyphs are designed on a 16-unit square and drawn in device pixels. Strokes come in half
// pixels (1.5 at 16, 2 at 22, 3 at 32) and straight strokes are placed so that at least one
// edge falls on a pixel boundary, so small sizes stay sharp.
class Grid {
  public:
    explicit Grid(double side)
        : unit_(side / 16.0), stroke_(std::max(1.0, std::round(side * 2 / 11.5) / 2)) {}

    [[nodiscard]] double stroke() const { return stroke_; }
    [[nodiscard]] double at(double units) const { return units * unit_; }
    // The centre of a straight stroke near `units`, with its leading edge on a pixel boundary.
    [[nodiscard]] double line(double units) const {
        const double offset = std::fmod(stroke_ / 2, 1.0);
        return std::round(units * unit_ - offset) + offset;
    }
    [[nodiscard]] QPointF point(double x, double y) const { return {at(x), at(y)}; }
    [[nodiscard]] QRectF circle(double cx, double cy, double r) const {
        return {at(cx - r), at(cy - r), at(2 * r), at(2 * r)};
    }
    [[nodiscard]] QPen pen() const {
        QPen pen(Qt::black, stroke_);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        return pen;
    }

  private:
    double unit_;
    double stroke_;
};

void strokeOnly(QPainter& p, const Grid& g) {
    p.setPen(g.pen());
    p.setBrush(Qt::NoBrush);
}

void fillOnly(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
}

// A screen outline with the Dock's bar along its bottom.
void drawDockRectangle(QPainter& p, const Grid& g) {
    strokeOnly(p, g);
    const QRectF screen(QPointF(g.line(1.25), g.line(2.5)), QPointF(g.line(14.75), g.line(13.5)));
    p.drawRoundedRect(screen, g.at(2.4), g.at(2.4));
    fillOnly(p);
    const QRectF bar(QPointF(std::round(g.at(4.25)), std::round(g.at(9.25))),
                     QPointF(std::round(g.at(11.75)), std::round(g.at(11.25))));
    p.drawRoundedRect(bar, g.at(0.8), g.at(0.8));
}

void drawInfoCircle(QPainter& p, const Grid& g) {
    strokeOnly(p, g);
    p.drawEllipse(g.circle(8, 8, 6.6));
    fillOnly(p);
    p.drawEllipse(g.circle(8, 4.9, 1.05));
    const double half = std::max(0.5, std::round(g.at(1.5)) / 2);
    const double mid = std::round(g.at(8) - half) + half;
    p.drawRoundedRect(
        QRectF(QPointF(mid - half, std::round(g.at(6.8))), QPointF(mid + half, std::round(g.at(11.8)))), half,
        half);
}

void drawCircleFill(QPainter& p, const Grid& g) {
    fillOnly(p);
    p.drawEllipse(g.circle(8, 8, 6.5));
}

// An open palm with four fingers and the thumb; filled, as lines between fingers would run
// together at menu sizes.
void drawHandRaised(QPainter& p, const Grid& g) {
    QPainterPath hand;
    hand.setFillRule(Qt::WindingFill);
    auto finger = [&](double left, double top, double width) {
        hand.addRoundedRect(QRectF(g.point(left, top), g.point(left + width, 10)), g.at(width / 2),
                            g.at(width / 2));
    };
    finger(4.2, 3.2, 2.1);
    finger(6.6, 1.6, 2.1);
    finger(9.0, 2.2, 2.1);
    finger(11.4, 3.8, 1.9);
    hand.addRoundedRect(QRectF(g.point(4.2, 7.0), g.point(13.3, 15.0)), g.at(3.6), g.at(3.6));
    QPainterPath thumb;
    thumb.addRoundedRect(QRectF(g.point(-1.05, -4.8), g.point(1.05, 0.6)), g.at(1.05), g.at(1.05));
    QTransform place;
    place.translate(g.at(5.2), g.at(12.2));
    place.rotate(-38);
    hand = hand.united(place.map(thumb));
    fillOnly(p);
    p.drawPath(hand);
}

// A gear of eight teeth around a round hole.
void drawGearshape(QPainter& p, const Grid& g) {
    QPainterPath gear;
    gear.addEllipse(g.circle(8, 8, 5.3));
    constexpr int kTeeth = 8;
    for (int i = 0; i < kTeeth; ++i) {
        QPainterPath tooth;
        tooth.addRoundedRect(QRectF(g.point(-1.35, -7.3), g.point(1.35, -3.5)), g.at(0.7), g.at(0.7));
        QTransform place;
        place.translate(g.at(8), g.at(8));
        place.rotate(i * 360.0 / kTeeth);
        gear = gear.united(place.map(tooth));
    }
    QPainterPath hole;
    hole.addEllipse(g.circle(8, 8, 2.3));
    fillOnly(p);
    p.drawPath(gear.subtracted(hole));
}

void drawPower(QPainter& p, const Grid& g) {
    strokeOnly(p, g);
    constexpr int kGap = 70;  // degrees left open at the top
    p.drawArc(g.circle(8, 8.8, 5.8), (90 + kGap / 2) * 16, (360 - kGap) * 16);
    const double x = g.line(8);
    p.drawLine(QPointF(x, g.at(1.6)), QPointF(x, g.at(7.6)));
}

// A painter's palette: a round board with a notch for the thumb and four dabs of paint.
void drawPaintPalette(QPainter& p, const Grid& g) {
    QPainterPath board;
    board.addEllipse(QRectF(g.point(1.3, 2.0), g.point(14.7, 14.2)));
    QPainterPath notch;
    notch.addEllipse(g.circle(11.2, 11.4, 2.5));
    strokeOnly(p, g);
    p.drawPath(board.subtracted(notch));
    fillOnly(p);
    for (const QPointF& dab : {QPointF(4.9, 8.6), QPointF(6.0, 5.2), QPointF(9.9, 5.0)})
        p.drawEllipse(g.circle(dab.x(), dab.y(), 1.4));
}

void drawSmallCircleFilledCircle(QPainter& p, const Grid& g) {
    strokeOnly(p, g);
    p.drawEllipse(g.circle(8, 8, 6.6));
    fillOnly(p);
    p.drawEllipse(g.circle(8, 8, 2.9));
}

// Stands in for a symbol this program does not draw, so no item shows a blank.
void drawPlaceholder(QPainter& p, const Grid& g) {
    strokeOnly(p, g);
    const QRectF frame(QPointF(g.line(2.5), g.line(2.5)), QPointF(g.line(13.5), g.line(13.5)));
    p.drawRoundedRect(frame, g.at(2.5), g.at(2.5));
    fillOnly(p);
    p.drawEllipse(g.circle(8, 8, 1.6));
}

using GlyphPainter = void (*)(QPainter&, const Grid&);

struct Glyph {
    std::string_view name;
    GlyphPainter draw;
};

constexpr Glyph kGlyphs[] = {
    {"dock.rectangle", drawDockRectangle}, {"info.circle", drawInfoCircle},
    {"circle.fill", drawCircleFill},       {"hand.raised", drawHandRaised},
    {"gearshape", drawGearshape},          {"power", drawPower},
    {"paintpalette", drawPaintPalette},    {"smallcircle.filled.circle", drawSmallCircleFilledCircle},
};

GlyphPainter glyphFor(std::string_view name) {
    for (const Glyph& glyph : kGlyphs)
        if (glyph.name == name) return glyph.draw;
    return drawPlaceholder;
}

// Paints the glyph in black and then tints it, so overlapping parts keep one even colour.
void paintGlyph(QPainter& painter, const QRect& target, std::string_view name, const QColor& color) {
    if (target.isEmpty()) return;
    const int side = std::min(target.width(), target.height());
    const QPoint origin(target.x() + (target.width() - side) / 2, target.y() + (target.height() - side) / 2);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        glyphFor(name)(p, Grid(side));
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(image.rect(), color);
    }
    painter.drawImage(origin, image);
}

class SymbolIconEngine final : public QIconEngine {
  public:
    SymbolIconEngine(std::string name, SymbolIcons::Colors colors)
        : name_(std::move(name)), colors_(std::move(colors)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QImage image(rect.size() * scale, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            paintGlyph(p, image.rect(), name_, colorFor(mode, state));
        }
        image.setDevicePixelRatio(scale);
        painter->drawImage(rect.topLeft(), image);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        paintGlyph(p, pixmap.rect(), name_, colorFor(mode, state));
        return pixmap;
    }

    // QIcon hands over the size in device pixels already.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        QPixmap pixmap = this->pixmap(size, mode, state);
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }

    QIconEngine* clone() const override { return new SymbolIconEngine(name_, colors_); }
    QString key() const override { return QStringLiteral("rivurazi.symbol"); }
    QString iconName() override { return QString::fromStdString(name_); }

  private:
    QColor colorFor(QIcon::Mode mode, QIcon::State state) const {
        auto pick = [this](const QColor& c) { return c.isValid() ? c : colors_.normal; };
        if (mode == QIcon::Disabled) {
            if (colors_.disabled.isValid()) return colors_.disabled;
            QColor faded = colors_.normal;
            faded.setAlphaF(faded.alphaF() * 0.35f);
            return faded;
        }
        if (mode == QIcon::Active || mode == QIcon::Selected) return pick(colors_.active);
        if (state == QIcon::On) return pick(colors_.checked);
        return colors_.normal;
    }

    std::string name_;
    SymbolIcons::Colors colors_;
};

}  // namespace

bool SymbolIcons::isKnown(std::string_view name) {
    return std::any_of(std::begin(kGlyphs), std::end(kGlyphs),
                       [name](const Glyph& g) { return g.name == name; });
}

const std::vector<std::string_view>& SymbolIcons::knownNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> list;
        for (const Glyph& glyph : kGlyphs) list.push_back(glyph.name);
        return list;
    }();
    return names;
}

QPixmap SymbolIcons::pixmap(std::string_view name, int side, const QColor& color, qreal devicePixelRatio) {
    const qreal scale = devicePixelRatio > 0 ? devicePixelRatio : 1;
    const int pixels = std::max(1, static_cast<int>(std::lround(side * scale)));
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        paintGlyph(p, pixmap.rect(), name, color);
    }
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

QIcon SymbolIcons::icon(std::string_view name, const QColor& color) {
    return icon(name, Colors{color, {}, {}, {}});
}

QIcon SymbolIcons::icon(std::string_view name, const Colors& colors) {
    return QIcon(new SymbolIconEngine(std::string(name), colors));
}

}  // namespace rivurazi::widgets
