/*
 * Computes colour contrast and adjusts colours until they reach a wanted ratio. The free functions
 * blend a colour onto its background, measure it, and shift its lightness when it falls short.
 * KitColors builds on them: it takes palette colours, mixes text with surface for the greys, and
 * checks its control marks against both the surface and the window background.
 */
#include "widgets/contrast.h"

#include <algorithm>
#include <cmath>

namespace rivurazi::widgets {

namespace {

// The kit aims a little above each rule, so that antialiased edges and text still meet it.
constexpr double kHeadroom = 0.15;

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

QColor withLightness(const QColor& color, double lightness) {
    const QColor hsl = color.toHsl();
    // The clamp matters because callers step past the ends: 0.6 + 0.5 would be 1.1, which fromHslF
    // rejects as invalid.
    return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(),
                            static_cast<float>(std::clamp(lightness, 0.0, 1.0)), color.alphaF())
        .toRgb();
}

// Goes from `a` at t = 0 to `b` at t = 1 and drops alpha: 0.2 and 0.8 at t = 0.25 give 0.35.
QColor mix(const QColor& a, const QColor& b, double t) {
    auto channel = [t](float x, float y) { return static_cast<float>(x + (y - x) * t); };
    return QColor::fromRgbF(channel(a.redF(), b.redF()), channel(a.greenF(), b.greenF()),
                            channel(a.blueF(), b.blueF()));
}

}  // namespace

double relativeLuminance(const QColor& color) {
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor over(const QColor& top, const QColor& bottom) {
    const QColor t = top.toRgb();
    const QColor b = bottom.toRgb();
    // The top colour's alpha serves as the mixing weight, so its channels go in opaque; white at
    // alpha 0.25 over black gives about 0.25 in each channel.
    return mix(b, QColor::fromRgbF(t.redF(), t.greenF(), t.blueF()), t.alphaF());
}

QColor withContrast(const QColor& color, const QColor& against, double ratio) {
    const QColor opaque = over(color, against);
    if (contrastRatio(opaque, against) >= ratio) return opaque;
    const double start = opaque.toHsl().lightnessF();
    // Searches outward in lightness steps of 0.01, trying both directions at each distance. From
    // 0.7 on a light background, step 5 tries 0.65 and then 0.75, so the first hit is the smallest
    // change on this grid.
    for (int step = 1; step <= 100; ++step) {
        const double delta = step / 100.0;
        // The smaller change wins; away from the background's side first.
        const bool darkerFirst = relativeLuminance(against) > 0.18;
        for (double sign : {darkerFirst ? -1.0 : 1.0, darkerFirst ? 1.0 : -1.0}) {
            const QColor candidate = withLightness(opaque, start + sign * delta);
            if (contrastRatio(candidate, against) >= ratio) return candidate;
        }
    }
    // Reached when no lightness meets the ratio, so the result can fall short of it; the better of
    // black and white guarantees only about 4.58.
    return contrastRatio(Qt::black, against) >= contrastRatio(Qt::white, against) ? QColor(Qt::black)
                                                                                  : QColor(Qt::white);
}

QColor readableOn(const QColor& fill, const QColor& preferred) {
    const QColor text = over(preferred, fill);
    if (contrastRatio(text, fill) >= kTextContrast) return text;
    // One of the two always passes here: even at the worst luminance, about 0.179, both reach
    // roughly 4.58, above the 4.5 needed.
    return contrastRatio(Qt::black, fill) >= contrastRatio(Qt::white, fill) ? QColor(Qt::black)
                                                                            : QColor(Qt::white);
}

QColor legibleOn(const QColor& color, const QColor& against, double rule) {
    return withContrast(color, against, rule + kHeadroom);
}

KitColors::KitColors(const QPalette& palette, QPalette::ColorGroup group)
    : palette(palette), group(group), surface(palette.color(group, QPalette::Base)) {}

KitColors::KitColors(const QPalette& palette, const QColor& surface)
    : palette(palette), group(QPalette::Active), surface(surface) {}

QColor KitColors::text() const {
    return legibleOn(palette.color(group, QPalette::Text), surface, kTextContrast);
}

QColor KitColors::secondaryText() const {
    // Between the text and the surface, but never so faint it stops reading.
    return legibleOn(mix(text(), surface, 0.35), surface, kTextContrast);
}

// Controls sit on a row (the base colour) or on the window's background; what marks them has to
// stand out from both.
QColor KitColors::onSurfaces(const QColor& color, double rule) const {
    const double ratio = rule + kHeadroom;
    const QColor window = palette.color(group, QPalette::Window);
    // Adjusting for the window can undo the contrast with the surface, hence the second check. The
    // surface comes last and so wins when no colour suits both.
    QColor c = withContrast(color, surface, ratio);
    if (contrastRatio(c, window) < ratio) c = withContrast(c, window, ratio);
    if (contrastRatio(c, surface) < ratio) c = withContrast(c, surface, ratio);
    return c;
}

QColor KitColors::boundary() const {
    // For black on white the mix is a 0.55 grey at about 3.35, already above the 3.15 asked for.
    return onSurfaces(mix(text(), surface, 0.55), kGraphicContrast);
}

QColor KitColors::accent() const {
    return onSurfaces(palette.color(group, QPalette::Highlight), kGraphicContrast);
}

QColor KitColors::focus() const {
    return accent();
}

QColor KitColors::filledAccent() const {
    // White stands in as the background here: contrast is symmetric, so a fill that reads on white
    // also carries white text.
    const QColor fill = legibleOn(accent(), QColor(Qt::white), kTextContrast);
    const QColor window = palette.color(group, QPalette::Window);
    const double needed = kGraphicContrast + kHeadroom;
    // Such a fill has a luminance of at most about 0.176, so a dark surface above roughly 0.022 is
    // too close to it. The lighter accent returned then may not carry white text, so text on it
    // needs a colour chosen for the fill, as readableOn() does.
    if (contrastRatio(fill, surface) >= needed && contrastRatio(fill, window) >= needed) return fill;
    return onSurfaces(accent(), kTextContrast);
}

QColor KitColors::hairline() const {
    // Skips the contrast check on purpose: black on white gives a ratio of only about 1.3, so
    // nothing a user must see should rely on it.
    return mix(surface, text(), 0.12);
}

}  // namespace rivurazi::widgets
