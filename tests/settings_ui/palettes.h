#pragma once

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <map>
#include <string>

#include "widgets/contrast.h"

namespace rivurazi::testing {

// The style's own light palette, and a dark one of the kind desktop themes give.
inline QPalette lightPalette() {
    return QApplication::style()->standardPalette();
}
inline QPalette darkPalette() {
    QPalette p;
    auto set = [&p](QPalette::ColorRole role, const char* color, const char* disabled = nullptr) {
        p.setColor(QPalette::Active, role, QColor(color));
        p.setColor(QPalette::Inactive, role, QColor(color));
        p.setColor(QPalette::Disabled, role, QColor(disabled ? disabled : color));
    };
    set(QPalette::Window, "#2d2d2d");
    set(QPalette::WindowText, "#eeeeee", "#7a7a7a");
    set(QPalette::Base, "#1f1f1f");
    set(QPalette::AlternateBase, "#2a2a2a");
    set(QPalette::ToolTipBase, "#3a3a3a");
    set(QPalette::ToolTipText, "#eeeeee");
    set(QPalette::PlaceholderText, "#8a8a8a");
    set(QPalette::Text, "#eeeeee", "#7a7a7a");
    set(QPalette::Button, "#3a3a3a");
    set(QPalette::ButtonText, "#eeeeee", "#7a7a7a");
    set(QPalette::BrightText, "#ff5555");
    set(QPalette::Light, "#4a4a4a");
    set(QPalette::Midlight, "#404040");
    set(QPalette::Mid, "#5a5a5a");
    set(QPalette::Dark, "#1a1a1a");
    set(QPalette::Shadow, "#000000");
    set(QPalette::Highlight, "#3584e4", "#4a4a4a");
    set(QPalette::HighlightedText, "#ffffff");
    set(QPalette::Link, "#78aeed");
    return p;
}

// Makes `palette` the application's for a scope, as a desktop theme does.
class PaletteScope {
  public:
    explicit PaletteScope(const QPalette& palette) : saved_(QApplication::palette()) {
        QApplication::setPalette(palette);
    }
    ~PaletteScope() { QApplication::setPalette(saved_); }
    PaletteScope(const PaletteScope&) = delete;
    PaletteScope& operator=(const PaletteScope&) = delete;

  private:
    QPalette saved_;
};

// Colours read off a picture of a window, at points given in a widget's own coordinates.
class Pixels {
  public:
    Pixels(QImage image, const QWidget& window) : image_(std::move(image)), window_(window) {}

    [[nodiscard]] QColor at(const QWidget& widget, QPointF local) const {
        const QPoint p = widget.mapTo(&window_, local.toPoint());
        return image_.pixelColor(std::clamp(p.x(), 0, image_.width() - 1),
                                 std::clamp(p.y(), 0, image_.height() - 1));
    }
    // The pixel of `area` that stands out most from `background`: the ink of a text or a line.
    [[nodiscard]] double strongest(const QWidget& widget, QRect area, const QColor& background) const {
        double best = 1;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                best = std::max(best, widgets::contrastRatio(at(widget, QPointF(x, y)), background));
        return best;
    }
    [[nodiscard]] const QImage& image() const { return image_; }

  private:
    QImage image_;
    const QWidget& window_;
};

// The lowest ratio seen for each check, and where.
class ContrastRecord {
  public:
    struct Lowest {
        double ratio;
        std::string where;
    };
    void add(const std::string& check, double ratio, const std::string& where) {
        auto [it, inserted] = lowest_.try_emplace(check, Lowest{ratio, where});
        if (!inserted && ratio < it->second.ratio) it->second = {ratio, where};
    }
    [[nodiscard]] const std::map<std::string, Lowest>& lowest() const { return lowest_; }

  private:
    std::map<std::string, Lowest> lowest_;
};

}  // namespace rivurazi::testing
