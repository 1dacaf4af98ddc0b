#pragma once

#include <QIcon>
#include <QRectF>

class QPainter;

namespace rivurazi::widgets {

// The program's own icon: a rounded square washed from orange to red with the Dock symbol in
// white. The About window shows it, and every window and the application carry it.
void paintProgramIcon(QPainter& painter, const QRectF& square, qreal devicePixelRatio);
[[nodiscard]] QIcon programIcon();

}  // namespace rivurazi::widgets
