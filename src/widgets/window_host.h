#pragma once

#include <QMargins>
#include <QString>
#include <functional>
#include <memory>

#include "platform/app_window.h"

class QWidget;

namespace rivurazi::widgets {

// A titled program window (settings, About) as the views see it: a content view to fill, an
// optional toolbar above it that belongs to the frame, a title, and a hook as it closes. The
// desktop shell's QtAppWindow is the one in the program; views never name it.
class WindowHost : public AppWindow {
  public:
    // Runs as the window is about to close, from the close button, Ctrl+W or close().
    using WillClose = std::function<void(const AppWindow&)>;

    virtual void setWillClose(WillClose willClose) = 0;
    // As the close button does.
    virtual void close() = 0;
    virtual void setTitle(const QString& title) = 0;
    [[nodiscard]] virtual QString title() const = 0;
    // A press on the window's background (not on a control) drags the window.
    virtual void setMovableByBackground(bool movable) = 0;
    [[nodiscard]] virtual bool isMovableByBackground() const = 0;
    // Placed above the content view and counted in the frame; the window owns it.
    virtual void setToolbar(QWidget* toolbar) = 0;
    [[nodiscard]] virtual QWidget& widget() const = 0;
    [[nodiscard]] virtual QWidget& contentView() const = 0;
    // The window system's frame around the widget.
    [[nodiscard]] virtual QMargins decoration() const = 0;
};

using WindowHostFactory = std::function<std::unique_ptr<WindowHost>()>;

// A view's window: it fills a host made for it and is itself the window the delegate holds, so
// the closing hook reports this object, not the host.
class HostedWindow : public WindowHost {
  public:
    explicit HostedWindow(std::unique_ptr<WindowHost> host) : host_(std::move(host)) {}

    void setContentSize(Size size) override { host_->setContentSize(size); }
    Size frameSizeForContentSize(Size content) const override {
        return host_->frameSizeForContentSize(content);
    }
    Rect frame() const override { return host_->frame(); }
    void setFrame(const Rect& frame, bool display) override { host_->setFrame(frame, display); }
    void setMinSize(Size size) override { host_->setMinSize(size); }
    void setMaxSize(Size size) override { host_->setMaxSize(size); }
    void center() override { host_->center(); }
    void makeKeyAndOrderFront() override { host_->makeKeyAndOrderFront(); }
    bool isVisible() const override { return host_->isVisible(); }

    void setWillClose(WillClose willClose) override {
        host_->setWillClose([this, willClose = std::move(willClose)](const AppWindow&) {
            if (willClose) willClose(*this);
        });
    }
    void close() override { host_->close(); }
    void setTitle(const QString& title) override { host_->setTitle(title); }
    QString title() const override { return host_->title(); }
    void setMovableByBackground(bool movable) override { host_->setMovableByBackground(movable); }
    bool isMovableByBackground() const override { return host_->isMovableByBackground(); }
    void setToolbar(QWidget* toolbar) override { host_->setToolbar(toolbar); }
    QWidget& widget() const override { return host_->widget(); }
    QWidget& contentView() const override { return host_->contentView(); }
    QMargins decoration() const override { return host_->decoration(); }

  private:
    std::unique_ptr<WindowHost> host_;
};

}  // namespace rivurazi::widgets
