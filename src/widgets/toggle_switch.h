#pragma once

#include <QAbstractButton>

namespace rivurazi::widgets {

// An on/off switch: a rounded track, filled with the accent colour when on and with a grey that
// stands out from the row when off, and a round knob. Space flips it; the focus ring goes around.
class ToggleSwitch : public QAbstractButton {
  public:
    static constexpr QSize kTrackSize{38, 22};

    explicit ToggleSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    // Where the track is drawn, inside the room kept for the focus ring.
    [[nodiscard]] QRectF trackRect() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace rivurazi::widgets
