/*
 * Judges castShadow() by measuring the alpha of its result, so no reference picture is needed. One
 * helper draws a small square, the other reduces an image to its total coverage, centre and
 * spread, and the blur test compares those figures before and after. The second test takes the
 * edge cases: no blur, another pixel format and a null image.
 */
#include "widgets/shadow_blur.h"

#include <gtest/gtest.h>

#include <QImage>

namespace rivurazi::widgets {
namespace {

// An opaque 9 × 9 square in the middle of a transparent 121 × 121 image.
QImage square() {
    // The square spans 56 to 64, so its centre is 60 and 56 clear pixels remain on each side. That
    // is over six times the largest deviation tested, so the blur's tails fit inside.
    QImage image(121, 121, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int y = 56; y < 65; ++y)
        for (int x = 56; x < 65; ++x) image.setPixel(x, y, qRgba(255, 0, 0, 255));
    return image;
}

struct Moments {
    double mass = 0;
    double meanX = 0;
    double varianceX = 0;
    double varianceY = 0;
};

// Each pixel weighs as much as its alpha, and a variance is the mean of the squares less the
// square of the mean. The image must hold some ink, because the sums are divided by its mass.
Moments alphaMoments(const QImage& image) {
    Moments m;
    double sumX = 0, sumY = 0, sumXX = 0, sumYY = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double a = qAlpha(image.pixel(x, y));
            m.mass += a;
            sumX += a * x;
            sumY += a * y;
            sumXX += a * x * x;
            sumYY += a * y * y;
        }
    }
    m.meanX = sumX / m.mass;
    m.varianceX = sumXX / m.mass - m.meanX * m.meanX;
    const double meanY = sumY / m.mass;
    m.varianceY = sumYY / m.mass - meanY * meanY;
    return m;
}

// A gaussian of deviation σ adds σ² to the spread and moves no coverage in or out.
TEST(ShadowBlurTest, TheShadowKeepsCoverageAndSpreadsItLikeTheGaussianAsked) {
    const Moments before = alphaMoments(square());  // a 9-wide square: variance (81 − 1) / 12
    for (double sigma : {1.5, 4.0, 9.0}) {
        const QImage shadow = castShadow(square(), Qt::blue, sigma);
        const Moments after = alphaMoments(shadow);
        EXPECT_NEAR(after.mass / before.mass, 1.0, 0.02) << sigma;
        EXPECT_NEAR(after.meanX, 60, 0.05) << sigma;
        // At a deviation of 4 the square's 6.67 should grow by 16, give or take 2.4.
        EXPECT_NEAR(after.varianceX - before.varianceX, sigma * sigma, 0.15 * sigma * sigma) << sigma;
        EXPECT_NEAR(after.varianceY, after.varianceX, 0.01 * after.varianceX) << sigma;
        for (int x = 0; x < shadow.width(); ++x) {
            const QRgb px = shadow.pixel(x, 60);
            EXPECT_EQ(qRed(px), 0);
            EXPECT_EQ(qBlue(px), qAlpha(px));  // the colour, premultiplied by its coverage
        }
    }
}

TEST(ShadowBlurTest, WithoutDeviationTheShadowIsTheCoverageInTheColour) {
    const QImage shadow = castShadow(square(), QColor(0, 0, 255, 128), 0);
    EXPECT_EQ(shadow.pixelColor(60, 60), QColor(0, 0, 255, 128));
    EXPECT_EQ(shadow.pixelColor(50, 60).alpha(), 0);
    // Coverage is read whatever the content's format.
    const QImage fromPlain = castShadow(square().convertToFormat(QImage::Format_ARGB32), Qt::blue, 3);
    EXPECT_EQ(fromPlain, castShadow(square(), Qt::blue, 3));
    EXPECT_TRUE(castShadow(QImage(), Qt::blue, 3).isNull());
}

}  // namespace
}  // namespace rivurazi::widgets
