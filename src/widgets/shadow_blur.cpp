/*
 * Turns an image into a soft silhouette of itself in one colour. castShadow reads the image's
 * alpha into a plane of floats, blurs that plane and paints it out with the colour. The blur runs
 * box averages along rows and then columns, three times over, which comes close to a gaussian at a
 * cost that does not grow with the radius.
 */
#include "widgets/shadow_blur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace rivurazi::widgets {

namespace {

constexpr int kPasses = 3;

// Box radii whose repeated application comes closest to a gaussian of `sigma`.
std::array<int, kPasses> boxRadii(double sigma) {
    // Widths are odd so that a box centres on its sample. For sigma 4 the ideal is 8.06, giving
    // lower 7 and upper 9; m rounds to 2, so the radii are 3, 3 and 4.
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
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    float sum = 0;
    // Starts with the window around sample 0; the loop then adds the sample that enters and drops
    // the one that leaves. The divisor stays the full width at the ends, so missing samples count
    // as zero. `in` and `out` must not overlap, as samples already passed are read again.
    for (int i = 0; i <= std::min(radius, count - 1); ++i) sum += in[i * stride];
    for (int i = 0; i < count; ++i) {
        out[i * stride] = sum * scale;
        const int enter = i + radius + 1;
        const int leave = i - radius;
        if (enter < count) sum += in[enter * stride];
        if (leave >= 0) sum -= in[leave * stride];
    }
}

class Coverage {
  public:
    explicit Coverage(const QImage& image)
        : width_(image.width()),
          height_(image.height()),
          values_(static_cast<std::size_t>(width_) * height_) {
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < height_; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < width_; ++x) at(x, y) = static_cast<float>(qAlpha(line[x])) / 255.0f;
        }
    }

    void blur(double sigma) {
        std::vector<float> scratch(values_.size());
        for (int radius : boxRadii(sigma)) {
            // A small sigma, such as 0.3, gives radii of 0, which change nothing.
            if (radius <= 0) continue;
            for (int y = 0; y < height_; ++y) boxLine(&at(0, y), &scratch[index(0, y)], width_, 1, radius);
            // After each swap values_ holds the newest result, so the column pass reads what the
            // row pass wrote.
            values_.swap(scratch);
            for (int x = 0; x < width_; ++x)
                boxLine(&at(x, 0), &scratch[index(x, 0)], height_, width_, radius);
            values_.swap(scratch);
        }
    }

    QImage painted(const QColor& color, double devicePixelRatio) const {
        QImage image(width_, height_, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(devicePixelRatio);
        const float r = color.redF(), g = color.greenF(), b = color.blueF(), a = color.alphaF();
        auto byte = [](float v) { return std::clamp(static_cast<int>(std::lround(v * 255.0f)), 0, 255); };
        for (int y = 0; y < height_; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width_; ++x) {
                // qRgba just packs bytes, so the colour is multiplied by alpha here. Coverage 0.5
                // with a colour alpha of 0.4 gives 0.2, stored as 51. The clamp catches rounding
                // drift from the running sum.
                const float alpha = std::clamp(values_[index(x, y)], 0.0f, 1.0f) * a;
                line[x] = qRgba(byte(r * alpha), byte(g * alpha), byte(b * alpha), byte(alpha));
            }
        }
        return image;
    }

  private:
    [[nodiscard]] std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
    float& at(int x, int y) { return values_[index(x, y)]; }

    // Declared before values_, whose size is computed from both dimensions during construction.
    int width_;
    int height_;
    std::vector<float> values_;
};

}  // namespace

QImage castShadow(const QImage& content, const QColor& color, double sigma) {
    if (content.isNull()) return {};
    Coverage coverage(content);
    // Otherwise, NaN included, the silhouette is painted with sharp edges.
    if (sigma > 0 && std::isfinite(sigma)) coverage.blur(sigma);
    return coverage.painted(color, content.devicePixelRatio());
}

}  // namespace rivurazi::widgets
