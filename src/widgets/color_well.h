#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPointer>
#include <functional>

class QColorDialog;

namespace rivurazi::widgets {

// A swatch button showing a colour; a click opens Qt's colour dialog (no alpha channel) and a
// colour picked there becomes the well's and is reported. Cancelling changes nothing.
class ColorWell : public QAbstractButton {
  public:
    using Picked = std::function<void(const QColor&)>;

    explicit ColorWell(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {44, 24}; }

    // Shown colour; alpha is dropped. Does not report.
    void setColor(const QColor& color);
    [[nodiscard]] QColor color() const { return color_; }
    void setOnPicked(Picked picked) { onPicked_ = std::move(picked); }
    // As picking `color` in the dialog does.
    void pick(const QColor& color);
    // Its colour dialog is open.
    [[nodiscard]] bool isPicking() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void openDialog();

    QColor color_{Qt::black};
    Picked onPicked_;
    QPointer<QColorDialog> dialog_;
};

}  // namespace rivurazi::widgets
