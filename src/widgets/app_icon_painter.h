#pragma once

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <optional>

#include "platform/running_application.h"

class QPainter;

namespace rivurazi::widgets {

// An application's icon as this program draws it, in the Dock stand-in and in the views alike: a
// softly shaded rounded square in the icon's colour with its letters on it.
void paintAppIcon(QPainter& painter, const QRectF& square, const QColor& color, const QString& glyph);

// `icon` drawn `side` points square; without one, the "app" symbol in `symbolColor`.
[[nodiscard]] QPixmap appIconPixmap(const std::optional<AppIcon>& icon, int side, const QColor& symbolColor,
                                    qreal devicePixelRatio = 1);

}  // namespace rivurazi::widgets
