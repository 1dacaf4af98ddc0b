#pragma once

#include <QBrush>
#include <QImage>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/color.h"
#include "settings/dock_style.h"

class QPainter;

namespace rivurazi::ui {

// A miniature desktop with a miniature Dock: six coloured tiles, dots under the first, third and
// fifth when indicators show, and the plate of `fill` behind the tiles. Drawn from its input
// alone; it reads no settings. Takes the width it is given; its height follows the size set:
//
//     auto* preview = new DockPreview({.fill = style.fill(), .compact = true});
//     preview->setInput(next);   // whenever the caller's inputs change
class DockPreview : public QWidget {
  public:
    struct Input {
        Fill fill{};                             // opacity already applied
        bool enabled = true;                     // false: the bare Dock, no plate
        std::string indicatorColor = "#FFFFFF";  // colour text; white when it does not parse
        bool showIndicators = false;
        bool compact = false;
        bool minimal = false;  // wins over `compact`
        std::vector<Color> tileColors = standardTileColors();
        friend bool operator==(const Input&, const Input&) = default;
    };

    // The lengths of one size set, in points.
    struct Metrics {
        double previewHeight;
        double padding;  // around the clipped box
        double dockWidth;
        double dockHeight;
        double dockGap;  // between the Dock and the box's bottom edge
        double tileSpacing;
        double extraTop;  // above the tile row
        double tileSide;
        double dotSpacing;  // between a tile and its dot
    };
    static constexpr double kClipCornerRadius = 8;
    static constexpr double kTileCornerRadius = 7;
    static constexpr double kDotDiameter = 4;
    static constexpr double kRimWidth = 0.5;

    // Where everything goes inside a box (the clipped area, padding excluded).
    struct Layout {
        QRectF dock;
        std::vector<QRectF> tiles;
        std::vector<QRectF> dots;  // one per tile, drawn or not
    };

    explicit DockPreview(QWidget* parent = nullptr);
    explicit DockPreview(Input input, QWidget* parent = nullptr);

    void setInput(Input input);
    [[nodiscard]] const Input& input() const { return input_; }

    // The platform's standard blue, green, orange, pink, purple and teal.
    [[nodiscard]] static const std::vector<Color>& standardTileColors();
    [[nodiscard]] static Metrics metrics(const Input& input);
    [[nodiscard]] static Layout layout(const QRectF& box, const Input& input);
    // The Dock's rounding at that size: the plate's, so the plate covers the body exactly.
    [[nodiscard]] static double dockCornerRadius(const QRectF& dock);
    // Whether tile `i` (from 0) shows its dot.
    [[nodiscard]] static bool dotVisible(const Input& input, std::size_t i);
    // The plate's gradient for `fill` over `rect`, as on a Dock along the bottom; the style tiles'
    // swatches use it too.
    [[nodiscard]] static QBrush plateBrush(const Fill& fill, const QRectF& rect);
    // Draws the preview's box (padding excluded) into `box`.
    static void paint(QPainter& painter, const QRectF& box, const Input& input);
    // The box inside this widget.
    [[nodiscard]] QRectF box() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // The layers below the plate (desktop, body) and above it (rim, tiles, dots).
    static void paintBelowPlate(QPainter& painter, const QRectF& box, const Layout& l);
    static void paintPlate(QPainter& painter, const Layout& l, const Input& input);
    static void paintAbovePlate(QPainter& painter, const Layout& l, const Input& input);
    static void paintRim(QPainter& painter, const Layout& l);
    static void paintTile(QPainter& painter, const Layout& l, const Input& input, std::size_t i);
    static void paintDot(QPainter& painter, const Layout& l, const Input& input, std::size_t i);
    // Draws the layers around the plate afresh when what they show or the size has changed.
    void keepLayers(const QRectF& box, const Layout& l);
    void fitHeight();

    Input input_;
    // The layers kept for repaints of the Dock alone, from the window's corner: the desktop and
    // body, and the opaque tiles on transparency; for `keptFor_` (its plate left out) at `keptAt_`.
    Input keptFor_;
    QPoint keptAt_;
    QImage below_;
    QImage tiles_;
};

}  // namespace rivurazi::ui
