/*
 * Draws named symbols as vector glyphs and serves them as pixmaps or as icons that repaint at the
 * size asked for. A table maps each name to a drawing function, which works through a Grid that
 * scales 16 design units to the pixels at hand. Pixmaps and icons both go through paintGlyph,
 * which draws in black on a square image of its own and then tints it. The drawing functions
 * therefore decide shape alone, and colour is chosen by the caller or, for an icon, from its mode
 * and state.
 */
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
    // The stroke is rounded to half pixels and never drops below 1: side 12 gives 24 / 11.5 =
    // 2.09, so 2 halves or 1 pixel, while side 8 would give 0.5 and is raised to 1.
    explicit Grid(double side)
        : unit_(side / 16.0), stroke_(std::max(1.0, std::round(side * 2 / 11.5) / 2)) {}

    [[nodiscard]] double stroke() const { return stroke_; }
    [[nodiscard]] double at(double units) const { return units * unit_; }
    // The centre of a straight stroke near `units`, with its leading edge on a pixel boundary.
    [[nodiscard]] double line(double units) const {
        // At side 16 the stroke is 1.5 and the offset 0.75, so line(8) is 7.25 rounded to 7, plus
        // 0.75: a stroke from 7 to 8.5. At side 22 the stroke is 2, the offset 0 and the result
        // 11. The value is in pixels, so it must not be passed to at() or point() again.
        const double offset = std::fmod(stroke_ / 2, 1.0);
        return std::round(units * unit_ - offset) + offset;
    }
    [[nodiscard]] QPointF point(double x, double y) const { return {at(x), at(y)}; }
    [[nodiscard]] QRectF circle(double cx, double cy, double r) const {
        return {at(cx - r), at(cy - r), at(2 * r), at(2 * r)};
    }
    [[nodiscard]] QPen pen() const {
        // Black is a placeholder for any opaque colour, as paintGlyph keeps nothing but the alpha.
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
    // All four edges are rounded to whole pixels so the bar has no grey fringe; at side 16 it
    // spans 4 to 12 across and 9 to 11 down.
    const QRectF bar(QPointF(std::round(g.at(4.25)), std::round(g.at(9.25))),
                     QPointF(std::round(g.at(11.75)), std::round(g.at(11.25))));
    p.drawRoundedRect(bar, g.at(0.8), g.at(0.8));
}

void drawInfoCircle(QPainter& p, const Grid& g) {
    strokeOnly(p, g);
    p.drawEllipse(g.circle(8, 8, 6.6));
    fillOnly(p);
    p.drawEllipse(g.circle(8, 4.9, 1.05));
    // The stem is a whole number of pixels wide and starts on a pixel boundary. At side 16 half is
    // 1 and mid is 8, so it spans 7 to 9; at side 12 half is 0.5 and mid is 6.5, so it spans 6 to
    // 7.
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
    // The fingers run down to 10 and the palm starts at 7, so they overlap; the default odd-even
    // rule would turn those overlaps into holes.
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
    // The thumb is built upright around the origin, where it can be turned in place.
    thumb.addRoundedRect(QRectF(g.point(-1.05, -4.8), g.point(1.05, 0.6)), g.at(1.05), g.at(1.05));
    QTransform place;
    // QTransform applies the last call first: the thumb is rotated about its base, tipping left,
    // and then moved to the side of the palm.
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
        // A tooth reaches from 3.5 to 7.3 units out from the centre, so its root is buried in the
        // body of radius 5.3 and the union leaves no gap. Each turn adds 45 degrees.
        tooth.addRoundedRect(QRectF(g.point(-1.35, -7.3), g.point(1.35, -3.5)), g.at(0.7), g.at(0.7));
        QTransform place;
        place.translate(g.at(8), g.at(8));
        place.rotate(i * 360.0 / kTeeth);
        gear = gear.united(place.map(tooth));
    }
    QPainterPath hole;
    hole.addEllipse(g.circle(8, 8, 2.3));
    fillOnly(p);
    // The hole is cut out of the path rather than painted over, so the background shows through
    // it.
    p.drawPath(gear.subtracted(hole));
}

void drawPower(QPainter& p, const Grid& g) {
    strokeOnly(p, g);
    constexpr int kGap = 70;  // degrees left open at the top
    // Qt takes arc angles in sixteenths of a degree, counterclockwise from three o'clock. The arc
    // starts at 125 and spans 290 degrees, which ends at 55 and leaves the gap centred on the top.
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
    // Cutting the notch before stroking makes the outline follow the bite; the notch reaches past
    // the board's edge, so the result is one open bay and not a ring.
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

// A stroke with an open arrowhead at `tip`, pointing away from `from`.
void drawArrowHead(QPainter& p, const Grid& g, QPointF from, QPointF tip, double length = 3.0) {
    const QLineF shaft(g.point(from.x(), from.y()), g.point(tip.x(), tip.y()));
    // dy is negated because y grows downwards while atan2 expects it to grow upwards. For an arrow
    // pointing right the angle is 0 and the barbs leave the tip at 135 and 225 degrees, back along
    // both sides of the shaft. `from` gives the direction alone; the pen must already be set by
    // the caller.
    const double angle = std::atan2(-(shaft.dy()), shaft.dx());
    const QPointF end = shaft.p2();
    for (double side : {-1.0, 1.0}) {
        const double a = angle + std::numbers::pi + side * std::numbers::pi / 4;
        p.drawLine(end, end + QPointF(std::cos(a) * g.at(length), -std::sin(a) * g.at(length)));
    }
}

void drawArrow(QPainter& p, const Grid& g, QPointF from, QPointF tip) {
    p.drawLine(g.point(from.x(), from.y()), g.point(tip.x(), tip.y()));
    drawArrowHead(p, g, from, tip);
}

// A screen outline with the menu bar filled along its top.
void drawMenubarRectangle(QPainter& p, const Grid& g) {
    strokeOnly(p, g);
    const QRectF screen(QPointF(g.line(1.25), g.line(2.5)), QPointF(g.line(14.75), g.line(13.5)));
    p.drawRoundedRect(screen, g.at(2.4), g.at(2.4));
    fillOnly(p);
    // Two shapes make the bar: this plain rectangle squares off its lower edge, and the rounded
    // one below fills the top corners along the screen's curve.
    p.drawRect(QRectF(QPointF(screen.left(), screen.top() + g.at(1)), QPointF(screen.right(), g.at(6))));
    p.drawRoundedRect(QRectF(QPointF(screen.left(), screen.top()), QPointF(screen.right(), g.at(5))),
                      g.at(2.4), g.at(2.4));
}

// Two arcs chasing each other round a circle, each ending in a filled triangle.
void drawArrowTriangleCirclePath(QPainter& p, const Grid& g) {
    strokeOnly(p, g);
    // Arcs alone at the thinnest stroke fade to grey at menu sizes.
    QPen pen = g.pen();
    pen.setWidthF(std::max(2.0, g.stroke()));
    p.setPen(pen);
    const QRectF ring = g.circle(8, 8, 5.4);
    // The arcs cover 30 to 160 and 210 to 340 degrees, leaving two gaps of 50 degrees opposite
    // each other.
    p.drawArc(ring, 30 * 16, 130 * 16);
    p.drawArc(ring, 210 * 16, 130 * 16);
    fillOnly(p);
    // `degrees` places the head on the ring, counterclockwise from three o'clock as for drawArc.
    // `turn` rotates a triangle that points up, clockwise on the screen. The second head is the
    // first moved by half a turn, so both values grow by 180.
    auto head = [&](double degrees, double turn) {
        const double a = degrees * std::numbers::pi / 180;
        const QPointF at(g.at(8 + 5.4 * std::cos(a)), g.at(8 - 5.4 * std::sin(a)));
        QPainterPath tri;
        tri.moveTo(0, -g.at(2.6));
        tri.lineTo(g.at(2.6), 0);
        tri.lineTo(-g.at(2.6), 0);
        tri.closeSubpath();
        QTransform place;
        place.translate(at.x(), at.y());
        place.rotate(turn);
        p.drawPath(place.map(tri));
    };
    head(30, 120);
    head(210, 300);
}

void drawCircleSlash(QPainter& p, const Grid& g) {
    strokeOnly(p, g);
    p.drawEllipse(g.circle(8, 8, 6.4));
    // The ends lie 4.5 units from the centre on both axes, about 6.36 away, so the slash meets the
    // circle of radius 6.4.
    p.drawLine(g.point(3.5, 12.5), g.point(12.5, 3.5));
}

void drawPlus(QPainter& p, const Grid& g) {
    strokeOnly(p, g);
    // Just the coordinate across each bar is snapped to the pixel grid; the round ends are soft
    // anyway.
    p.drawLine(QPointF(g.line(8), g.at(2.5)), QPointF(g.line(8), g.at(13.5)));
    p.drawLine(QPointF(g.at(2.5), g.line(8)), QPointF(g.at(13.5), g.line(8)));
}

// A pencil lying from bottom left to top right, tip down: a solid body, a band and the tip.
void drawPencil(QPainter& p, const Grid& g) {
    QPainterPath body;
    // Built upright around the origin with the tip down. The body ends at 2.6 and the tip starts
    // at 3.7, and the empty strip between them is the band.
    body.addRoundedRect(QRectF(g.point(-1.7, -7.2), g.point(1.7, 2.6)), g.at(0.6), g.at(0.6));
    QPainterPath tip;
    tip.moveTo(g.point(-1.7, 3.7));
    tip.lineTo(g.point(1.7, 3.7));
    tip.lineTo(g.point(0, 7.2));
    tip.closeSubpath();
    QTransform place;
    place.translate(g.at(8.6), g.at(7.4));
    // A clockwise turn of 45 degrees swings the tip from straight down to the bottom left.
    place.rotate(45);
    fillOnly(p);
    p.drawPath(place.map(body));
    p.drawPath(place.map(tip));
}

void drawTrash(QPainter& p, const Grid& g) {
    strokeOnly(p, g);
    p.drawLine(QPointF(g.at(2.2), g.line(3.8)), QPointF(g.at(13.8), g.line(3.8)));
    p.drawLine(g.point(6.2, 3.8), g.point(6.6, 1.9));
    p.drawLine(g.point(6.6, 1.9), g.point(9.4, 1.9));
    p.drawLine(g.point(9.4, 1.9), g.point(9.8, 3.8));
    QPainterPath can;
    // The can's outline is open at the top, where the lid's line closes it.
    can.moveTo(g.point(3.6, 3.8));
    can.lineTo(g.point(4.5, 13.4));
    can.lineTo(g.point(11.5, 13.4));
    can.lineTo(g.point(12.4, 3.8));
    p.drawPath(can);
    p.drawLine(QPointF(g.line(6.4), g.at(6.2)), QPointF(g.line(6.4), g.at(11.2)));
    p.drawLine(QPointF(g.line(9.6), g.at(6.2)), QPointF(g.line(9.6), g.at(11.2)));
}

// An open eye, crossed out.
void drawEyeSlash(QPainter& p, const Grid& g) {
    QPainterPath eye;
    eye.moveTo(g.point(1.2, 8));
    // A curve reaches halfway to its control point: with the ends at 8 and the control at 0.6 the
    // upper lid peaks at 4.3, and the lower one mirrors it at 11.7.
    eye.quadTo(g.point(8, 0.6), g.point(14.8, 8));
    eye.quadTo(g.point(8, 15.4), g.point(1.2, 8));
    strokeOnly(p, g);
    p.drawPath(eye);
    p.drawLine(g.point(2.6, 14.0), g.point(13.4, 2.0));
    fillOnly(p);
    p.drawEllipse(g.circle(8, 8, 2.2));
}

// A wall with an arrow pointing away from it on either side.
void drawArrowsApartFromLine(QPainter& p, const Grid& g) {
    strokeOnly(p, g);
    p.drawLine(QPointF(g.line(8), g.at(2)), QPointF(g.line(8), g.at(14)));
    // line() returns pixels but drawArrow expects units, so the value is divided back. At side 32
    // it is 16.5 / 2 = 8.25, which drawArrow scales to 16.5 again, keeping the shafts sharp.
    const double y = g.line(8) / g.at(1);
    drawArrow(p, g, QPointF(6, y), QPointF(1.4, y));
    drawArrow(p, g, QPointF(10, y), QPointF(14.6, y));
}

void drawCapsuleFill(QPainter& p, const Grid& g) {
    fillOnly(p);
    p.drawRoundedRect(QRectF(g.point(1, 4.6), g.point(15, 11.4)), g.at(3.4), g.at(3.4));
}

void drawRectangleFill(QPainter& p, const Grid& g) {
    fillOnly(p);
    p.drawRoundedRect(QRectF(QPointF(std::round(g.at(1)), std::round(g.at(3))),
                             QPointF(std::round(g.at(15)), std::round(g.at(13)))),
                      g.at(1.6), g.at(1.6));
}

// A four-pointed star with narrow waists, centred on (cx, cy).
QPainterPath star(const Grid& g, double cx, double cy, double r) {
    QPainterPath path;
    // The control points sit this far from the centre on both axes and pull the sides inwards; a
    // smaller factor makes the points thinner. For r = 5.6 it is about 1.57.
    const double w = r * 0.28;
    path.moveTo(g.point(cx, cy - r));
    path.quadTo(g.point(cx + w, cy - w), g.point(cx + r, cy));
    path.quadTo(g.point(cx + w, cy + w), g.point(cx, cy + r));
    path.quadTo(g.point(cx - w, cy + w), g.point(cx - r, cy));
    path.quadTo(g.point(cx - w, cy - w), g.point(cx, cy - r));
    return path;
}

void drawSparkles(QPainter& p, const Grid& g) {
    fillOnly(p);
    p.drawPath(star(g, 6.4, 9.4, 5.6));
    p.drawPath(star(g, 12.4, 3.8, 2.9));
    p.drawPath(star(g, 12.8, 12.4, 1.9));
}

// Three colour swatches fanned out from a pivot at the bottom left.
void drawSwatchPalette(QPainter& p, const Grid& g) {
    strokeOnly(p, g);
    for (double turn : {0.0, 32.0, 64.0}) {
        QPainterPath swatch;
        // Each swatch extends 10.6 units above the pivot and 1.7 below it, so rotating about the
        // origin before the move fans the upper ends out to the right while the lower ends stay
        // together.
        swatch.addRoundedRect(QRectF(g.point(-1.7, -10.6), g.point(1.7, 1.7)), g.at(1.2), g.at(1.2));
        QTransform place;
        place.translate(g.at(4), g.at(12.3));
        place.rotate(turn);
        p.drawPath(place.map(swatch));
    }
    fillOnly(p);
    p.drawEllipse(g.circle(4, 12.3, 0.9));
}

void drawArrowUpAndDown(QPainter& p, const Grid& g) {
    strokeOnly(p, g);
    const double x = g.line(8) / g.at(1);
    p.drawLine(g.point(x, 1.8), g.point(x, 14.2));
    // The shaft is already drawn in one piece, so just the heads are added; the middle point
    // serves to aim them.
    drawArrowHead(p, g, QPointF(x, 8), QPointF(x, 1.8));
    drawArrowHead(p, g, QPointF(x, 8), QPointF(x, 14.2));
}

void drawArrowLeftAndRight(QPainter& p, const Grid& g) {
    strokeOnly(p, g);
    const double y = g.line(8) / g.at(1);
    p.drawLine(g.point(1.8, y), g.point(14.2, y));
    drawArrowHead(p, g, QPointF(8, y), QPointF(1.8, y));
    drawArrowHead(p, g, QPointF(8, y), QPointF(14.2, y));
}

// A window with its title bar in front of a second rectangle behind it.
void drawMacWindowOnRectangle(QPainter& p, const Grid& g) {
    strokeOnly(p, g);
    QPainterPath back;
    // Only the top and right edges are drawn. Nothing is filled here, so a full rectangle would
    // show through the window in front.
    back.moveTo(g.point(4.4, 2.6));
    back.lineTo(g.point(14.4, 2.6));
    back.lineTo(g.point(14.4, 10.2));
    p.drawPath(back);
    const QRectF front(QPointF(g.line(1.4), g.line(5.4)), QPointF(g.line(11.8), g.line(13.8)));
    p.drawRoundedRect(front, g.at(1.6), g.at(1.6));
    fillOnly(p);
    p.drawRoundedRect(QRectF(front.topLeft(), QPointF(front.right(), g.at(8.2))), g.at(1.6), g.at(1.6));
}

// A filled disc with the plus cut out of it.
void drawPlusCircleFill(QPainter& p, const Grid& g) {
    QPainterPath disc;
    disc.addEllipse(g.circle(8, 8, 6.6));
    QPainterPath plus;
    // The bars are at least 2 pixels wide, so the plus stays open at small sizes; at side 16 they
    // span 7 to 9.
    const double half = std::max(1.0, std::round(g.at(1.0)));
    plus.addRect(QRectF(QPointF(g.at(8) - half, g.at(4.4)), QPointF(g.at(8) + half, g.at(11.6))));
    plus.addRect(QRectF(QPointF(g.at(4.4), g.at(8) - half), QPointF(g.at(11.6), g.at(8) + half)));
    fillOnly(p);
    // The two bars overlap in the middle, which the odd-even rule would count as outside and leave
    // filled. simplified() merges them into one outline first.
    p.drawPath(disc.subtracted(plus.simplified()));
}

// An application icon's rounded square.
void drawApp(QPainter& p, const Grid& g) {
    strokeOnly(p, g);
    const QRectF square(QPointF(g.line(2), g.line(2)), QPointF(g.line(14), g.line(14)));
    p.drawRoundedRect(square, g.at(3.2), g.at(3.2));
}

void drawGlobe(QPainter& p, const Grid& g) {
    strokeOnly(p, g);
    QPen thin = g.pen();
    // The inner lines are three quarters of the ring's stroke but at least 1 pixel: 2.25 against 3
    // at side 32.
    thin.setWidthF(std::max(1.0, g.stroke() * 0.75));
    p.drawEllipse(g.circle(8, 8, 6.6));
    p.setPen(thin);
    p.drawEllipse(QRectF(g.point(5.2, 1.4), g.point(10.8, 14.6)));
    p.drawLine(g.point(1.4, 8), g.point(14.6, 8));
    // At this height the ring of radius 6.6 is about 5.7 units wide on each side of the centre, so
    // ends at 5.4 stay just within it.
    p.drawLine(g.point(2.6, 4.7), g.point(13.4, 4.7));
    p.drawLine(g.point(2.6, 11.3), g.point(13.4, 11.3));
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

// glyphFor, isKnown and knownNames all read this table, so a new symbol needs one row here besides
// its constant and its drawing function. The order is the one knownNames returns, and on a
// repeated name the first row would be drawn.
constexpr Glyph kGlyphs[] = {
    {symbols::kDockRectangle, drawDockRectangle},
    {symbols::kInfoCircle, drawInfoCircle},
    {symbols::kCircleFill, drawCircleFill},
    {symbols::kHandRaised, drawHandRaised},
    {symbols::kGearshape, drawGearshape},
    {symbols::kPower, drawPower},
    {symbols::kPaintPalette, drawPaintPalette},
    {symbols::kSmallCircleFilledCircle, drawSmallCircleFilledCircle},
    {symbols::kMenubarRectangle, drawMenubarRectangle},
    {symbols::kArrowTriangleCirclePath, drawArrowTriangleCirclePath},
    {symbols::kCircleSlash, drawCircleSlash},
    {symbols::kPlus, drawPlus},
    {symbols::kPencil, drawPencil},
    {symbols::kTrash, drawTrash},
    {symbols::kEyeSlash, drawEyeSlash},
    {symbols::kArrowsApartFromLine, drawArrowsApartFromLine},
    {symbols::kCapsuleFill, drawCapsuleFill},
    {symbols::kRectangleFill, drawRectangleFill},
    {symbols::kSparkles, drawSparkles},
    {symbols::kSwatchPalette, drawSwatchPalette},
    {symbols::kArrowUpAndDown, drawArrowUpAndDown},
    {symbols::kArrowLeftAndRight, drawArrowLeftAndRight},
    {symbols::kMacWindowOnRectangle, drawMacWindowOnRectangle},
    {symbols::kPlusCircleFill, drawPlusCircleFill},
    {symbols::kApp, drawApp},
    {symbols::kGlobe, drawGlobe},
};

GlyphPainter glyphFor(std::string_view name) {
    for (const Glyph& glyph : kGlyphs)
        if (glyph.name == name) return glyph.draw;
    // An unknown name still gets a function to call, so the result is never null.
    return drawPlaceholder;
}

// Paints the glyph in black and then tints it, so overlapping parts keep one even colour.
void paintGlyph(QPainter& painter, const QRect& target, std::string_view name, const QColor& color) {
    if (target.isEmpty()) return;
    // The glyph stays square and is centred: in a target of 20 by 12 the side is 12 and the origin
    // lies 4 to the right. The image has a pixel ratio of 1, so the target must be given in device
    // pixels.
    const int side = std::min(target.width(), target.height());
    const QPoint origin(target.x() + (target.width() - side) / 2, target.y() + (target.height() - side) / 2);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The block ends this painter before the image is drawn below.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        glyphFor(name)(p, Grid(side));
        // SourceIn keeps the alpha already in the image and replaces the colour, so antialiased
        // edges survive and a translucent colour thins the whole glyph evenly.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(image.rect(), color);
    }
    painter.drawImage(origin, image);
}

// Keeps a name and a set of colours and draws anew on each request, so an icon is sharp at any
// size. Three ways in share paintGlyph and colorFor: paint for a live painter, pixmap for a size
// in pixels, and scaledPixmap, which adds the ratio.
class SymbolIconEngine final : public QIconEngine {
  public:
    SymbolIconEngine(std::string name, SymbolIcons::Colors colors)
        : name_(std::move(name)), colors_(std::move(colors)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        // The rectangle is in logical units, so the image is made larger by the device's ratio: 16
        // by 16 at a ratio of 2 is rendered as 32 by 32. Setting the ratio afterwards makes it
        // cover 16 by 16 again when drawn.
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
        // The local variable hides the method of the same name, hence `this->`. The ratio is set
        // after painting, as a painter opened on a pixmap with a ratio of 2 would work in logical
        // units and the glyph would come out twice too large.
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
        // Disabled wins over everything else. Without a colour of its own it takes the normal one
        // at 0.35 of its alpha, so 0.5 becomes 0.175.
        if (mode == QIcon::Disabled) {
            if (colors_.disabled.isValid()) return colors_.disabled;
            QColor faded = colors_.normal;
            faded.setAlphaF(faded.alphaF() * 0.35f);
            return faded;
        }
        // Tested before the checked state: an icon that is both active and on takes the active
        // colour, or the normal one if none is set, and not the checked one.
        if (mode == QIcon::Active || mode == QIcon::Selected) return pick(colors_.active);
        if (state == QIcon::On) return pick(colors_.checked);
        return colors_.normal;
    }

    std::string name_;
    SymbolIcons::Colors colors_;
};

}  // namespace

bool SymbolIcons::isKnown(std::string_view name) {
    // A false result does not stop pixmap() or icon() from working; they draw the placeholder for
    // that name.
    return std::any_of(std::begin(kGlyphs), std::end(kGlyphs),
                       [name](const Glyph& g) { return g.name == name; });
}

const std::vector<std::string_view>& SymbolIcons::knownNames() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> list;
        for (const Glyph& glyph : kGlyphs) list.push_back(glyph.name);
        return list;
    }();
    return names;
}

QPixmap SymbolIcons::pixmap(std::string_view name, int side, const QColor& color, qreal devicePixelRatio) {
    const qreal scale = devicePixelRatio > 0 ? devicePixelRatio : 1;
    // Side 12 at a ratio of 1.5 gives 18 pixels. At least one pixel is made, so a side of 0 still
    // yields a pixmap that can be painted on.
    const int pixels = std::max(1, static_cast<int>(std::lround(side * scale)));
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        paintGlyph(p, pixmap.rect(), name, color);
    }
    // Set last, so that paintGlyph above works in device pixels.
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

QIcon SymbolIcons::icon(std::string_view name, const QColor& color) {
    // A default QColor is invalid, which colorFor reads as not set.
    return icon(name, Colors{color, {}, {}, {}});
}

QIcon SymbolIcons::icon(std::string_view name, const Colors& colors) {
    // QIcon takes ownership of the engine. The name is copied into a string because the icon may
    // outlive the text behind the view.
    return QIcon(new SymbolIconEngine(std::string(name), colors));
}

}  // namespace rivurazi::widgets
