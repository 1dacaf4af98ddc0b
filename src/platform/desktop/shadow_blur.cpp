/*
 * Blurs an image by repeated averaging, which comes close to a gaussian at a cost that hardly
 * depends on its width. Pixels are unpacked into four float channels, averaged along rows and then
 * columns for each of three box sizes, and rounded only once at the end. Each pass reads `data`,
 * writes `scratch` and swaps the two, so the newest result is in `data` whenever a pass returns.
 */
#include "platform/desktop/shadow_blur.h"

#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace rivurazi::desktop {

namespace {

constexpr int kPasses = 3;
constexpr int kChannels = 4;

// Box radii whose repeated application comes closest to a gaussian of `sigma`.
std::array<int, kPasses> boxRadii(double sigma) {
    // Box widths must be odd to have a centre, so the ideal width lies between two neighbouring
    // odd ones and the passes are shared out between them. For sigma 2 the ideal is about 4.12,
    // which gives widths 3 and 5; `m` rounds to 2, so the passes are 3, 3 and 5 wide, with radii
    // 1, 1 and 2.
    const double ideal = std::sqrt(12.0 * sigma * sigma / kPasses + 1.0);
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0) --lower;
    const int upper = lower + 2;
    const double m =
        std::round((12.0 * sigma * sigma - kPasses * lower * lower - 4.0 * kPasses * lower - 3.0 * kPasses) /
                   (-4.0 * lower - 4.0));
    std::array<int, kPasses> radii{};
    for (int i = 0; i < kPasses; ++i) radii[i] = ((i < m ? lower : upper) - 1) / 2;
    return radii;
}

// One box pass over `count` samples spaced `stride` apart, from `in` to `out`.
void boxLine(const float* in, float* out, int count, int stride, int radius) {
    // Divides by the full box width even at the ends, which is what makes the outside count as
    // zero. With radius 1, the samples 3, 6, 9 have running sums 9, 18, 15 and give 3, 6, 5. `in`
    // and `out` must be different buffers, since samples are read again as they leave the box.
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    float sum = 0;
    for (int i = 0; i <= std::min(radius, count - 1); ++i) sum += in[i * stride];
    for (int i = 0; i < count; ++i) {
        out[i * stride] = sum * scale;
        const int enter = i + radius + 1;
        const int leave = i - radius;
        if (enter < count) sum += in[enter * stride];
        if (leave >= 0) sum -= in[leave * stride];
    }
}

void boxPass(std::vector<float>& data, std::vector<float>& scratch, int width, int height, int radius,
             bool horizontal) {
    // A box of radius 0 changes nothing; returning before the swap keeps the current result in
    // `data`.
    if (radius <= 0) return;
    const int rowStride = width * kChannels;
    for (int c = 0; c < kChannels; ++c) {
        if (horizontal) {
            for (int y = 0; y < height; ++y) {
                const int base = y * rowStride + c;
                boxLine(&data[base], &scratch[base], width, kChannels, radius);
            }
        } else {
            for (int x = 0; x < width; ++x) {
                const int base = x * kChannels + c;
                boxLine(&data[base], &scratch[base], height, rowStride, radius);
            }
        }
    }
    data.swap(scratch);
}

}  // namespace

void blurPremultiplied(QImage& image, double sigma) {
    // Written as a negation so that a NaN sigma is turned away too. An image in another format is
    // left as it was.
    if (!(sigma > 0) || image.isNull() || image.format() != QImage::Format_ARGB32_Premultiplied) return;
    const int width = image.width();
    const int height = image.height();
    std::vector<float> data(static_cast<std::size_t>(width) * height * kChannels);
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            float* px = &data[(static_cast<std::size_t>(y) * width + x) * kChannels];
            px[0] = static_cast<float>(qAlpha(line[x]));
            px[1] = static_cast<float>(qRed(line[x]));
            px[2] = static_cast<float>(qGreen(line[x]));
            px[3] = static_cast<float>(qBlue(line[x]));
        }
    }
    std::vector<float> scratch(data.size());
    for (int radius : boxRadii(sigma)) {
        boxPass(data, scratch, width, height, radius, true);
        boxPass(data, scratch, width, height, radius, false);
    }
    auto channel = [](float v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); };
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const float* px = &data[(static_cast<std::size_t>(y) * width + x) * kChannels];
            // Alpha is worked out first because it is the ceiling for the three colours.
            const int a = channel(px[0]);
            // Rounding must not leave a premultiplied channel above its alpha.
            line[x] = qRgba(std::min(channel(px[1]), a), std::min(channel(px[2]), a),
                            std::min(channel(px[3]), a), a);
        }
    }
}

}  // namespace rivurazi::desktop
