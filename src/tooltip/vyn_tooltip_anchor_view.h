#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/geometry.h"

namespace rivurazi::ui {

// Follows a control's rectangle on screen (window-server space): through its window's moves and
// resizes and its own layout, and when it changes window. Reports only changes of more than half a
// point, so jitter places nothing. Owned by the control.
class VynTooltipAnchorView : public QObject {
  public:
    explicit VynTooltipAnchorView(QWidget& control);
    ~VynTooltipAnchorView() override;

    [[nodiscard]] QWidget* control() const { return control_; }
    // The control's window while the control is shown in one; else none.
    [[nodiscard]] QWidget* window() const;
    // The control's bounds on screen; the zero rectangle while it is in no shown window.
    [[nodiscard]] Rect screenRect() const;

    void setRectChangeHandler(std::function<void()> handler) { rectChangeHandler_ = std::move(handler); }
    // Calls the handler when the control's rectangle changed by more than half a point since the
    // last report.
    void notifyIfChanged();
    // Stops following the window and forgets the handler.
    void dismantle();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void watchWindow();

    QPointer<QWidget> control_;
    QPointer<QWidget> watchedWindow_;
    std::function<void()> rectChangeHandler_;
    std::optional<Rect> lastNotifiedRect_;
};

}  // namespace rivurazi::ui
