#pragma once

#include <QLineEdit>
#include <QPushButton>

namespace rivurazi::widgets {

// A push button drawn by the kit: a rounded bezel whose edge stands out from the row, the
// default button filled with the accent colour, a destructive one with red text, and the focus
// ring around it. Space presses it; Return does too where no default button answers Return.
class PushButton : public QPushButton {
  public:
    static constexpr qreal kRadius = 6;

    explicit PushButton(const QString& text, QWidget* parent = nullptr);

    void setDestructive(bool destructive);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool destructive_ = false;
};

// A one-line text field drawn by the kit: the field's edge stands out from the row and the focus
// ring goes around it.
class TextField : public QLineEdit {
  public:
    explicit TextField(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace rivurazi::widgets
