#pragma once

#include <QSlider>

namespace rivurazi::widgets {

// A horizontal slider drawn by the kit: a thin groove, filled with the accent colour up to the
// knob and with a grey that stands out from the row beyond it, and a round knob. It keeps the
// style's handle and groove geometry, so pointer handling is Qt's own; arrows, Page Up/Down,
// Home and End move it.
class Slider : public QSlider {
  public:
    static constexpr qreal kGrooveHeight = 4;
    static constexpr qreal kKnobDiameter = 16;

    explicit Slider(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    // The groove and the knob as drawn.
    [[nodiscard]] QRectF grooveRect() const;
    [[nodiscard]] QRectF knobRect() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace rivurazi::widgets
