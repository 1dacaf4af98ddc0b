#pragma once

class QImage;

namespace rivurazi::desktop {

// Blurs `image` in place with an approximate gaussian of deviation `sigma` device pixels: three
// box passes each way, the outside counting as transparent. `image` must be premultiplied
// ARGB32, as premultiplied channels blur correctly when treated alike.
void blurPremultiplied(QImage& image, double sigma);

}  // namespace rivurazi::desktop
