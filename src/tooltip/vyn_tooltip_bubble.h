#pragma once

#include <QWidget>
#include <string>

#include "platform/geometry.h"

namespace rivurazi::ui {

// The bubble's size for `text`: the text wrapped at 244 points in the bubble's font, padded, and
// kept between 32 and 260 points wide. (0, 0) for an empty text.
[[nodiscard]] Size measureBubble(const std::string& text);

// The look of one tooltip: the text on a translucent rounded plate with a faint border and a soft
// shadow, at the top-left of a `layoutSize` area that leaves 16 points around it for the shadow.
// Light or dark after its palette.
class VynTooltipBubble : public QWidget {
  public:
    explicit VynTooltipBubble(const std::string& text = {}, Size layoutSize = {32, 32},
                              QWidget* parent = nullptr);

    void setContent(const std::string& text, Size layoutSize);
    [[nodiscard]] const std::string& text() const { return text_; }

    // The bubble itself within the widget.
    [[nodiscard]] QRectF bubbleRect() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::string text_;
};

}  // namespace rivurazi::ui
