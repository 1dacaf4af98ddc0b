#pragma once

#include <QColor>
#include <QPalette>

namespace rivurazi::widgets {

// Legibility rules every control of the kit keeps, in either palette: text against what it sits
// on, and the boundaries and states of controls (a track, a groove, a selected segment).
inline constexpr double kTextContrast = 4.5;
inline constexpr double kGraphicContrast = 3.0;

// What marks a destructive action (Delete, a menu's Delete): the system's red. Text in it is made
// legible on what it sits on.
inline constexpr QRgb kDestructiveRed = 0xFFFF3B30;

// The relative luminance of an sRGB colour, 0 for black to 1 for white (alpha is ignored).
[[nodiscard]] double relativeLuminance(const QColor& color);
// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
[[nodiscard]] double contrastRatio(const QColor& a, const QColor& b);
// `top` painted over the opaque `bottom`.
[[nodiscard]] QColor over(const QColor& top, const QColor& bottom);
// `color` made lighter or darker, its hue kept, by the least that gives `ratio` against the
// opaque `against`; black or white, whichever does better, when no shade of it does.
[[nodiscard]] QColor withContrast(const QColor& color, const QColor& against, double ratio);
// `preferred` when it reads on `fill`, else black or white, whichever reads better.
[[nodiscard]] QColor readableOn(const QColor& fill, const QColor& preferred);
// `color` made to meet `rule` (kTextContrast, kGraphicContrast) against `against`, aiming a
// little above it so that antialiased edges and text still meet it.
[[nodiscard]] QColor legibleOn(const QColor& color, const QColor& against, double rule);

// The colours the kit draws with, taken from a palette and made legible on `surface`, the colour
// the control sits on.
struct KitColors {
    explicit KitColors(const QPalette& palette, QPalette::ColorGroup group = QPalette::Active);
    // On another surface than the palette's base (a toolbar, a window's background).
    KitColors(const QPalette& palette, const QColor& surface);

    [[nodiscard]] QColor text() const;
    [[nodiscard]] QColor secondaryText() const;
    // The edge of a control, or a track that is off: a grey that stands out from the surface.
    [[nodiscard]] QColor boundary() const;
    // The accent (on state, filled groove, selected segment).
    [[nodiscard]] QColor accent() const;
    // The keyboard focus ring.
    [[nodiscard]] QColor focus() const;
    // What a selected segment or the default button is filled with: the accent where white text
    // reads on it, else (on a dark surface) a lighter accent that stands out from the surface.
    [[nodiscard]] QColor filledAccent() const;
    // A faint line between rows; decoration, not a boundary.
    [[nodiscard]] QColor hairline() const;

    QPalette palette;
    QPalette::ColorGroup group;
    QColor surface;

  private:
    [[nodiscard]] QColor onSurfaces(const QColor& color, double rule) const;
};

}  // namespace rivurazi::widgets
