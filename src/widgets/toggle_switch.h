#pragma once

#include <QAbstractButton>

namespace rivurazi::widgets {

// An on/off switch: a rounded track, filled with the accent colour when on, and a round knob.
class ToggleSwitch : public QAbstractButton {
  public:
    explicit ToggleSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {38, 22}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace rivurazi::widgets
