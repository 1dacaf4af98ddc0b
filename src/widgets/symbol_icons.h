#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <string_view>
#include <vector>

#include "platform/symbol_names.h"

namespace rivurazi::widgets {

// The system symbols the program names (platform/symbol_names.h), drawn by us as monochrome glyphs. Icons are
// painted at whatever size they are asked for, so they stay sharp at 16, 22 and 32 pixels and on dense
// screens. An unknown name draws a placeholder glyph rather than nothing.
class SymbolIcons {
  public:
    // Colours by use; an invalid colour falls back to `normal`.
    struct Colors {
        QColor normal;
        QColor active;   // a highlighted menu row
        QColor checked;  // a selected tab
        QColor disabled;
    };

    [[nodiscard]] static bool isKnown(std::string_view name);
    [[nodiscard]] static const std::vector<std::string_view>& knownNames();

    // `side` is in device-independent pixels; the pixmap has side × devicePixelRatio pixels.
    [[nodiscard]] static QPixmap pixmap(std::string_view name, int side, const QColor& color,
                                        qreal devicePixelRatio = 1);
    [[nodiscard]] static QIcon icon(std::string_view name, const QColor& color);
    [[nodiscard]] static QIcon icon(std::string_view name, const Colors& colors);
};

}  // namespace rivurazi::widgets
