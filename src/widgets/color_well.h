#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPointer>
#include <functional>

class QColorDialog;

namespace rivurazi::widgets {

// A swatch button showing a colour; a click (or Space) opens Qt's colour dialog (no alpha
// channel) and a colour picked there becomes the well's and is reported. Cancelling changes
// nothing. A live well reports the dialog's current colour as it changes, so whatever follows it
// shows the choice at once; a cancel then shows the earlier colour again and runs the cancel hook
// (which puts back what the well stood for), or without one reports the earlier colour.
class ColorWell : public QAbstractButton {
  public:
    using Picked = std::function<void(const QColor&)>;
    static constexpr QSize kSwatchSize{44, 24};
    // The colour dialog, a child of the well's window while it is open.
    static constexpr const char* kDialogName = "colorWellDialog";

    explicit ColorWell(QWidget* parent = nullptr);
    QSize sizeHint() const override;

    // Shown colour; alpha is dropped. Does not report.
    void setColor(const QColor& color);
    [[nodiscard]] QColor color() const { return color_; }
    void setLive(bool live) { live_ = live; }
    void setOnCancelled(std::function<void()> cancelled) { onCancelled_ = std::move(cancelled); }

    void setOnPicked(Picked picked) { onPicked_ = std::move(picked); }
    // As picking `color` in the dialog does.
    void pick(const QColor& color);
    // Its colour dialog is open.
    [[nodiscard]] bool isPicking() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

    void keyPressEvent(QKeyEvent* event) override;

  private:
    void followLive(QColorDialog& dialog);

    std::function<void()> onCancelled_;
    bool live_ = false;

    void openDialog();

    QColor color_{Qt::black};
    Picked onPicked_;
    QPointer<QColorDialog> dialog_;
};

}  // namespace rivurazi::widgets
