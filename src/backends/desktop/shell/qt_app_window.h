#pragma once

#include <QMargins>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "widgets/window_host.h"

class QWidget;

namespace rivurazi::desktop {

// A titled window of the program (settings, About) with only a close button. Its content view
// has the content size; an optional toolbar above it belongs to the frame, as the platform's
// does. Frames are in window-server space. Closing only hides the window: it is kept, and shown
// again as it was.
class QtAppWindow : public widgets::WindowHost {
  public:
    // The title bar assumed while the window system reports no frame (offscreen, not yet
    // mapped); the delegate places the window again once it is on screen.
    static constexpr int kEstimatedTitleBarHeight = 28;

    explicit QtAppWindow(const QString& title = {});
    ~QtAppWindow() override;
    QtAppWindow(const QtAppWindow&) = delete;
    QtAppWindow& operator=(const QtAppWindow&) = delete;

    void setContentSize(Size size) override;
    Size frameSizeForContentSize(Size content) const override;
    Rect frame() const override;
    void setFrame(const Rect& frame, bool display) override;
    void setMinSize(Size size) override;
    void setMaxSize(Size size) override;
    void center() override;
    void makeKeyAndOrderFront() override;
    bool isVisible() const override;

    void setWillClose(WillClose willClose) override { willClose_ = std::move(willClose); }
    // As the close button does.
    void close() override;

    void setTitle(const QString& title) override;
    [[nodiscard]] QString title() const override;
    // A press on the window's background (not on a control) drags the window.
    void setMovableByBackground(bool movable) override { movableByBackground_ = movable; }
    [[nodiscard]] bool isMovableByBackground() const override { return movableByBackground_; }
    // Placed above the content view and counted in the frame; the window owns it.
    void setToolbar(QWidget* toolbar) override;

    [[nodiscard]] QWidget& widget() const override;
    [[nodiscard]] QWidget& contentView() const override { return *content_; }
    // The window system's frame around the widget: real once mapped, else the estimate.
    [[nodiscard]] QMargins decoration() const override;

  private:
    class Surface;
    friend class Surface;
    void willClose();
    // The frame the window system reports; none before it has framed the window.
    [[nodiscard]] std::optional<QMargins> reportedDecoration() const;
    // Places the window again if the real frame differs from the one it was placed with, or it
    // is not where it was put; `late` also trusts an earlier report of the frame.
    void decorationMayHaveArrived(bool late = false);
    [[nodiscard]] int toolbarHeight() const;
    [[nodiscard]] QSize clientSizeForFrame(Size frame) const;

    std::unique_ptr<Surface> surface_;
    QWidget* content_ = nullptr;
    QWidget* toolbar_ = nullptr;
    WillClose willClose_;
    bool movableByBackground_ = false;
    mutable std::optional<QMargins> knownDecoration_;
    // The last frame asked for, and the decoration it was reckoned with, until the next report.
    std::optional<Rect> intendedFrame_;
    QMargins intendedMargins_;
};

}  // namespace rivurazi::desktop
