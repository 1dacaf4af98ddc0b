#pragma once

#include <QColor>
#include <QImage>

namespace rivurazi::widgets {

// The shadow `content` casts: its coverage blurred with an approximate gaussian of deviation
// `sigma` device pixels (three box passes each way, the outside counting as transparent), in
// `color`. Same size and pixel ratio as `content`, premultiplied.
QImage castShadow(const QImage& content, const QColor& color, double sigma);

}  // namespace rivurazi::widgets
