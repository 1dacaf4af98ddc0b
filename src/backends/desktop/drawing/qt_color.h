#pragma once

#include <QColor>

#include "platform/color.h"

namespace rivurazi::desktop {

// Transparent for a colour without sRGB components; components clamped to 0…1.
QColor toQColor(const Color& color);

}  // namespace rivurazi::desktop
