#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "backends/desktop/drawing/layer_painter.h"

namespace rivurazi::desktop {
namespace {

// The plate as the background window leaves it: a rounded, masked, two-band gradient.
std::shared_ptr<Layer> plate(double width, double height) {
    auto layer = GradientLayer::make();
    layer->setFrame({0, 0, width, height});
    layer->setCornerRadius(std::min(width, height) * 13 / 57);
    layer->setMasksToBounds(true);
    layer->setColors({Color::black(), Color::black(), Color::white(), Color::white()});
    layer->setLocations({0, 0.7, 0.7, 1});
    layer->setStartPoint({0.5, 1});
    layer->setEndPoint({0.5, 0});
    return layer;
}

// The dots window with `count` dots, glowing or not, as the dots view styles them.
std::shared_ptr<Layer> dots(int count, bool glow) {
    auto root = Layer::make();
    root->setFrame({0, 0, 64.0 * count + 60, 20});
    for (int i = 0; i < count; ++i) {
        auto dot = Layer::make();
        dot->setFrame({30 + 64.0 * i, 7, 6, 6});
        dot->setBackgroundColor(Color::srgb(1, 0, 0));
        dot->setCornerRadius(3);
        dot->setShadowColor(Color::srgb(1, 0, 0));
        dot->setShadowOpacity(glow ? 0.85 : 0);
        dot->setShadowRadius(5.4);
        dot->setShadowOffset({0, 0});
        root->addSublayer(dot);
    }
    return root;
}

void paintRepeatedly(benchmark::State& state, const Layer& root, double ratio) {
    const QSizeF size(root.frame().width, root.frame().height);
    QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        LayerPainter(painter).paint(root, QRectF(QPointF(0, 0), size));
    }
}

// One repaint of the plate per burst tick while the Dock animates.
void BM_PaintPlate(benchmark::State& state) {
    const auto root = plate(1000, 70);
    paintRepeatedly(state, *root, static_cast<double>(state.range(0)));
}
BENCHMARK(BM_PaintPlate)->Arg(1)->Arg(2);

// Each glowing dot blurs an image of its own on every repaint.
void BM_PaintDots(benchmark::State& state) {
    const auto root = dots(static_cast<int>(state.range(0)), state.range(1) != 0);
    paintRepeatedly(state, *root, 1);
}
BENCHMARK(BM_PaintDots)->Args({20, 0})->Args({20, 1});

}  // namespace
}  // namespace rivurazi::desktop
