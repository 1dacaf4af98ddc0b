#pragma once

#include <QMargins>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/app_window.h"

class QWidget;

namespace rivurazi::ui {

// A titled window of the program (settings, About) with only a close button. Its content view
// has the content size; an optional toolbar above it belongs to the frame, as the platform's
// does. Frames are in window-server space. Closing only hides the window: it is kept, and shown
// again as it was.
class QtAppWindow : public AppWindow {
  public:
    // Runs as the window is about to close, from the close button, Ctrl+W or close().
    using WillClose = std::function<void(const AppWindow&)>;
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

    void setWillClose(WillClose willClose) { willClose_ = std::move(willClose); }
    // As the close button does.
    void close();

    void setTitle(const QString& title);
    [[nodiscard]] QString title() const;
    // A press on the window's background (not on a control) drags the window.
    void setMovableByBackground(bool movable) { movableByBackground_ = movable; }
    [[nodiscard]] bool isMovableByBackground() const { return movableByBackground_; }
    // Placed above the content view and counted in the frame; the window owns it.
    void setToolbar(QWidget* toolbar);

    [[nodiscard]] QWidget& widget() const;
    [[nodiscard]] QWidget& contentView() const { return *content_; }
    // The window system's frame around the widget: real once mapped, else the estimate.
    [[nodiscard]] QMargins decoration() const;

  private:
    class Surface;
    friend class Surface;
    void willClose();
    [[nodiscard]] int toolbarHeight() const;
    [[nodiscard]] QSize clientSizeForFrame(Size frame) const;

    std::unique_ptr<Surface> surface_;
    QWidget* content_ = nullptr;
    QWidget* toolbar_ = nullptr;
    WillClose willClose_;
    bool movableByBackground_ = false;
    mutable std::optional<QMargins> knownDecoration_;
};

}  // namespace rivurazi::ui
