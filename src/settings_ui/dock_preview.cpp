#include "settings_ui/dock_preview.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "dock/dock_orientation.h"
#include "overlay/plate_appearance.h"
#include "platform/gradient_stops.h"
#include "settings/color_text.h"
#include "widgets/qt_color.h"

namespace rivurazi::ui {

namespace {

constexpr DockPreview::Metrics kFull{104, 10, 332, 57, 6, 8, 2, 40, 2};
constexpr DockPreview::Metrics kCompact{76, 6, 300, 48, 4, 6, 0, 34, 2};
constexpr DockPreview::Metrics kMinimal{50, 3, 280, 36, 3, 5, 0, 28, 1};

// The desktop behind the Dock, and the Dock's own body and rim.
constexpr double kDesktopTopWhite = 0.16;
constexpr double kDesktopBottomWhite = 0.04;
constexpr double kBodyOpacity = 0.12;
constexpr double kRimOpacity = 0.25;
// How much lighter a tile is at its top than at its bottom.
constexpr double kTileHighlight = 0.22;

QColor white(double opacity) {
    return QColor::fromRgbF(1, 1, 1, static_cast<float>(opacity));
}

QPainterPath rounded(const QRectF& rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// A unit-square point, y up, inside `rect`, y down.
QPointF unitPoint(const Point& p, const QRectF& rect) {
    return {rect.left() + p.x * rect.width(), rect.top() + (1 - p.y) * rect.height()};
}

QBrush tileBrush(const Color& color, const QRectF& tile) {
    const QColor base = widgets::qtColor(color);
    QLinearGradient gradient(tile.topLeft(), tile.bottomLeft());
    QColor top = base;
    top.setRgbF(base.redF() + (1 - base.redF()) * kTileHighlight,
                base.greenF() + (1 - base.greenF()) * kTileHighlight,
                base.blueF() + (1 - base.blueF()) * kTileHighlight, base.alphaF());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, base);
    return gradient;
}

}  // namespace

DockPreview::DockPreview(QWidget* parent) : DockPreview(Input{}, parent) {}

DockPreview::DockPreview(Input input, QWidget* parent) : QWidget(parent), input_(std::move(input)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    fitHeight();
}

void DockPreview::setInput(Input input) {
    // Its owners push their state on every change of the store; the same picture is not drawn again.
    if (input == input_) return;
    Input samePlate = input;
    samePlate.fill = input_.fill;
    samePlate.enabled = input_.enabled;
    const bool onlyThePlate = samePlate == input_;
    input_ = std::move(input);
    fitHeight();
    // The plate lies on the Dock's body and nothing else: a new one (a style being edited) draws
    // the body again, not the desktop and the box around it.
    if (onlyThePlate) {
        update(layout(box(), input_).dock.toAlignedRect());
    } else {
        update();
    }
}

void DockPreview::fitHeight() {
    const Metrics m = metrics(input_);
    setFixedHeight(static_cast<int>(m.previewHeight + 2 * m.padding));
}

const std::vector<Color>& DockPreview::standardTileColors() {
    static const std::vector<Color> colors{
        Color::srgb(0 / 255.0, 122 / 255.0, 255 / 255.0),   // blue
        Color::srgb(52 / 255.0, 199 / 255.0, 89 / 255.0),   // green
        Color::srgb(255 / 255.0, 149 / 255.0, 0 / 255.0),   // orange
        Color::srgb(255 / 255.0, 45 / 255.0, 85 / 255.0),   // pink
        Color::srgb(175 / 255.0, 82 / 255.0, 222 / 255.0),  // purple
        Color::srgb(48 / 255.0, 176 / 255.0, 199 / 255.0),  // teal
    };
    return colors;
}

DockPreview::Metrics DockPreview::metrics(const Input& input) {
    if (input.minimal) return kMinimal;
    if (input.compact) return kCompact;
    return kFull;
}

DockPreview::Layout DockPreview::layout(const QRectF& box, const Input& input) {
    const Metrics m = metrics(input);
    Layout out;
    out.dock = QRectF(box.center().x() - m.dockWidth / 2, box.bottom() - m.dockGap - m.dockHeight,
                      m.dockWidth, m.dockHeight);
    const auto n = static_cast<double>(input.tileColors.size());
    const double rowWidth = n * m.tileSide + std::max(n - 1, 0.0) * m.tileSpacing;
    const double rowHeight = m.extraTop + m.tileSide + m.dotSpacing + kDotDiameter;
    const double left = out.dock.center().x() - rowWidth / 2;
    const double tileTop = out.dock.top() + (m.dockHeight - rowHeight) / 2 + m.extraTop;
    for (std::size_t i = 0; i < input.tileColors.size(); ++i) {
        const QRectF tile(left + static_cast<double>(i) * (m.tileSide + m.tileSpacing), tileTop, m.tileSide,
                          m.tileSide);
        out.tiles.push_back(tile);
        out.dots.emplace_back(tile.center().x() - kDotDiameter / 2, tile.bottom() + m.dotSpacing,
                              kDotDiameter, kDotDiameter);
    }
    return out;
}

double DockPreview::dockCornerRadius(const QRectF& dock) {
    return plateAppearance(Fill{}, {dock.width(), dock.height()}, DockOrientation::bottom).cornerRadius;
}

bool DockPreview::dotVisible(const Input& input, std::size_t i) {
    return input.showIndicators && i % 2 == 0;
}

QBrush DockPreview::plateBrush(const Fill& fill, const QRectF& dock) {
    const PlateAppearance plate =
        plateAppearance(fill, {dock.width(), dock.height()}, DockOrientation::bottom);
    QLinearGradient gradient(unitPoint(plate.startPoint, dock), unitPoint(plate.endPoint, dock));
    for (const GradientStop& stop : drawableGradientStops(plate.colors, plate.locations))
        gradient.setColorAt(stop.position, widgets::qtColor(stop.color));
    return gradient;
}

void DockPreview::paint(QPainter& painter, const QRectF& box, const Input& input) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(rounded(box, kClipCornerRadius));
    const Layout l = layout(box, input);
    paintBelowPlate(painter, box, l);
    paintPlate(painter, l, input);
    paintAbovePlate(painter, l, input);
    painter.restore();
}

void DockPreview::paintBelowPlate(QPainter& painter, const QRectF& box, const Layout& l) {
    QLinearGradient desktop(box.topLeft(), box.bottomLeft());
    desktop.setColorAt(0, QColor::fromRgbF(kDesktopTopWhite, kDesktopTopWhite, kDesktopTopWhite));
    desktop.setColorAt(1, QColor::fromRgbF(kDesktopBottomWhite, kDesktopBottomWhite, kDesktopBottomWhite));
    painter.fillRect(box, desktop);
    painter.fillPath(rounded(l.dock, dockCornerRadius(l.dock)), white(kBodyOpacity));
}

void DockPreview::paintPlate(QPainter& painter, const Layout& l, const Input& input) {
    if (input.enabled)
        painter.fillPath(rounded(l.dock, dockCornerRadius(l.dock)), plateBrush(input.fill, l.dock));
}

void DockPreview::paintAbovePlate(QPainter& painter, const Layout& l, const Input& input) {
    paintRim(painter, l);
    for (std::size_t i = 0; i < l.tiles.size(); ++i) {
        paintTile(painter, l, input, i);
        paintDot(painter, l, input, i);
    }
}

void DockPreview::paintRim(QPainter& painter, const Layout& l) {
    const double half = kRimWidth / 2;
    const double radius = dockCornerRadius(l.dock) - half;
    painter.setPen(QPen(white(kRimOpacity), kRimWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(rounded(l.dock.adjusted(half, half, -half, -half), radius));
    painter.setPen(Qt::NoPen);
}

void DockPreview::paintTile(QPainter& painter, const Layout& l, const Input& input, std::size_t i) {
    painter.fillPath(rounded(l.tiles[i], kTileCornerRadius), tileBrush(input.tileColors[i], l.tiles[i]));
}

void DockPreview::paintDot(QPainter& painter, const Layout& l, const Input& input, std::size_t i) {
    if (!dotVisible(input, i)) return;
    painter.setPen(Qt::NoPen);
    painter.setBrush(widgets::qtColor(color_text::parse(input.indicatorColor).value_or(Color::white())));
    painter.drawEllipse(l.dots[i]);
}

QRectF DockPreview::box() const {
    const double p = metrics(input_).padding;
    return QRectF(rect()).adjusted(p, p, -p, -p);
}

QSize DockPreview::sizeHint() const {
    const Metrics m = metrics(input_);
    return {static_cast<int>(m.dockWidth + 2 * m.padding + 20),
            static_cast<int>(m.previewHeight + 2 * m.padding)};
}

int DockPreview::heightForWidth(int) const {
    const Metrics m = metrics(input_);
    return static_cast<int>(m.previewHeight + 2 * m.padding);
}

void DockPreview::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRectF b = box();
    // A repaint inside the part the rounded clip covers fully (the plate's: the Dock alone) puts
    // the new plate and the rim on it between kept layers: the desktop and body below, the opaque
    // tiles above. They cost two copies instead of their fills, each cut against the clip path,
    // and give the same pixels: no layer overlaps itself, and each was drawn where the window
    // draws this preview, as a gradient's pixels follow their place on the device.
    const QRectF region(event->rect());
    const double r = kClipCornerRadius + 1;
    const double ratio = devicePixelRatioF();
    const bool inside =
        b.adjusted(r, 1, -r, -1).contains(region) || b.adjusted(1, r, -1, -r).contains(region);
    if (!inside || ratio != std::round(ratio)) {
        paint(painter, b, input_);
        return;
    }
    const Layout l = layout(b, input_);
    keepLayers(b, l);
    const QPointF origin(-keptAt_);
    painter.drawImage(origin, below_);
    painter.setRenderHint(QPainter::Antialiasing);
    // Clipped as in a whole drawing: the raster engine then hands the thin rim's spans to its
    // fills in smaller runs, which it does not split over its threads.
    painter.setClipPath(rounded(b, kClipCornerRadius));
    paintPlate(painter, l, input_);
    paintRim(painter, l);
    painter.setClipping(false);
    painter.drawImage(origin, tiles_);
    for (std::size_t i = 0; i < l.tiles.size(); ++i) paintDot(painter, l, input_, i);
}

void DockPreview::keepLayers(const QRectF& box, const Layout& l) {
    Input without = input_;
    without.fill = {};
    without.enabled = false;
    const double ratio = devicePixelRatioF();
    const QPoint at = mapTo(window(), QPoint(0, 0));
    const QSize extent = (QSize(at.x(), at.y()) + size()) * ratio;
    if (!below_.isNull() && keptFor_ == without && keptAt_ == at && below_.size() == extent &&
        below_.devicePixelRatio() == ratio)
        return;
    keptFor_ = std::move(without);
    keptAt_ = at;
    for (QImage* layer : {&below_, &tiles_}) {
        *layer = QImage(extent, QImage::Format_ARGB32_Premultiplied);
        layer->setDevicePixelRatio(ratio);
        layer->fill(Qt::transparent);
    }
    QPainter below(&below_);
    below.translate(at);
    below.setRenderHint(QPainter::Antialiasing);
    below.setClipPath(rounded(box, kClipCornerRadius));
    paintBelowPlate(below, box, l);
    QPainter tiles(&tiles_);
    tiles.translate(at);
    tiles.setRenderHint(QPainter::Antialiasing);
    tiles.setPen(Qt::NoPen);
    for (std::size_t i = 0; i < l.tiles.size(); ++i) paintTile(tiles, l, input_, i);
}

}  // namespace rivurazi::ui
