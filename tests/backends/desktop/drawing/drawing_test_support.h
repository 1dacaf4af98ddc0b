#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <ostream>
#include <string>

#include "platform/layer.h"
#include "platform/window.h"

namespace rivurazi::desktop::testing {

// `root` painted over transparency with its superlayer space filling the image.
QImage renderLayer(const Layer& root, QSize size, double devicePixelRatio = 1);
// A window's background and layers over transparency, the image the window's size.
QImage renderWindow(const Window& window);
// A uniform image, for checking what shows through.
QImage flatImage(QSize size, QColor color);

// The unpremultiplied colour of the pixel under (x, yUp), with y measured up from the bottom of
// the image and both in points.
QColor pixelUp(const QImage& image, double x, double yUp);
// The same with y measured down from the top.
QColor pixelDown(const QImage& image, double x, double y);

// Writes `image` as `<name>.png` into the test binary's build folder; returns the path.
std::string savePng(const QImage& image, const std::string& name);
// The part `area` of `image` enlarged `factor` times without smoothing, over a mid blue, for looking at
// small details.
std::string saveZoomedPng(const QImage& image, const QRect& area, int factor, const std::string& name);

// Channels within `tolerance` of each other.
bool near(const QColor& a, const QColor& b, int tolerance = 3);

}  // namespace rivurazi::desktop::testing

QT_BEGIN_NAMESPACE
// So that failures show colours as numbers.
inline void PrintTo(const QColor& c, std::ostream* os) {
    *os << "rgba(" << c.red() << ", " << c.green() << ", " << c.blue() << ", " << c.alpha() << ")";
}
QT_END_NAMESPACE
