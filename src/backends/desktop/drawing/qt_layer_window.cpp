#include "backends/desktop/drawing/qt_layer_window.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <cmath>

#include "backends/desktop/drawing/layer_painter.h"
#include "backends/desktop/drawing/qt_screen_space.h"
#include "platform/layer_transaction.h"
#include "widgets/qt_color.h"

namespace rivurazi::desktop {

namespace {

class LayerSurface final : public QWidget {
  public:
    LayerSurface(const QtLayerWindow& owner, Qt::WindowFlags flags)
        : QWidget(nullptr, flags), owner_(owner) {}

    std::function<void(const QPointF&)> pressed;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        owner_.render(painter);
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && pressed) pressed(event->position());
    }

  private:
    const QtLayerWindow& owner_;
};

// Borderless, never key, on every space and out of the window cycle: what the overlays and the Dock
// are on the platform.
bool isUnmanaged(const WindowConfiguration& c) {
    return c.style == WindowStyle::borderless && !c.canBecomeKey && !c.canBecomeMain &&
           contains(c.collectionBehavior,
                    CollectionBehavior::canJoinAllSpaces | CollectionBehavior::ignoresCycle);
}

Qt::WindowFlags windowFlags(const WindowConfiguration& c) {
    // A tool window stays out of the task bar and the window cycle, as overlays should.
    Qt::WindowFlags flags = c.canBecomeKey ? Qt::Window : Qt::Tool;
    if (c.style == WindowStyle::borderless) flags |= Qt::FramelessWindowHint;
    if (!c.canBecomeKey) flags |= Qt::WindowDoesNotAcceptFocus;
    // On X11 Qt gives such a window an empty input shape, so clicks reach the window below.
    if (c.ignoresMouseEvents) flags |= Qt::WindowTransparentForInput;
    // A window manager would frame it, list it and take the clicks on its frame; left alone
    // (override-redirect on X11), it is on every workspace and in no switcher, as it should be.
    if (isUnmanaged(c)) flags |= Qt::X11BypassWindowManagerHint;
    if (!c.hasShadow) flags |= Qt::NoDropShadowWindowHint;
    if (c.level > WindowLevel::normal()) {
        flags |= Qt::WindowStaysOnTopHint;
    } else if (c.level < WindowLevel::normal()) {
        flags |= Qt::WindowStaysOnBottomHint;
    }
    return flags;
}

void applyAttributes(QWidget& widget, const WindowConfiguration& c) {
    widget.setAttribute(Qt::WA_TranslucentBackground, !c.opaque);
    widget.setAttribute(Qt::WA_TransparentForMouseEvents, c.ignoresMouseEvents);
    widget.setAttribute(Qt::WA_ShowWithoutActivating, !c.canBecomeKey);
    widget.setAttribute(Qt::WA_X11DoNotAcceptFocus, !c.canBecomeKey);
    widget.setAttribute(Qt::WA_MacAlwaysShowToolWindow, !c.hidesOnDeactivate);
    if (!c.canBecomeKey) widget.setFocusPolicy(Qt::NoFocus);
}

// Whole pixels whose edges are the nearest to the frame's.
QRect alignedPlacement(const QRectF& rect) {
    const int left = static_cast<int>(std::lround(rect.left()));
    const int top = static_cast<int>(std::lround(rect.top()));
    const int right = static_cast<int>(std::lround(rect.right()));
    const int bottom = static_cast<int>(std::lround(rect.bottom()));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

}  // namespace

QtLayerWindow::QtLayerWindow(const WindowConfiguration& configuration, std::shared_ptr<LayerContext> context,
                             std::shared_ptr<std::uint64_t> frontSequence, OrderedFront orderedFront)
    : configuration_(configuration),
      context_(std::move(context)),
      frontSequence_(std::move(frontSequence)),
      orderedFront_(std::move(orderedFront)),
      frame_(configuration.contentRect),
      widget_(std::make_unique<LayerSurface>(*this, windowFlags(configuration))) {
    applyAttributes(*widget_, configuration_);
    setContentLayer(Layer::make());
    placeWidget();
    // The trees of all windows share one context: a commit concerns this window only when it
    // wrote to this window's tree.
    changed_ = context_->changed().connect([this] {
        const auto writes = contentLayer_->treeWriteCount();
        if (writes == seenTreeWrites_) return;
        seenTreeWrites_ = writes;
        if (widget_->isVisible()) widget_->update();
    });
}

QtLayerWindow::~QtLayerWindow() = default;

void QtLayerWindow::setFrame(const Rect& frame, bool display) {
    frame_ = frame;
    fitContentLayer();
    placeWidget();
    syncWidgetVisibility();
    if (!widget_->isVisible()) return;
    // A move keeps the size, so Qt would not repaint, but the layers' fractional offset changed.
    if (display) {
        widget_->repaint();
    } else {
        widget_->update();
    }
}

void QtLayerWindow::orderFrontRegardless() {
    visible_ = true;
    frontOrder_ = ++*frontSequence_;
    syncWidgetVisibility();
    if (orderedFront_) orderedFront_();
}

void QtLayerWindow::orderOut() {
    visible_ = false;
    syncWidgetVisibility();
}

std::optional<Rect> QtLayerWindow::screenFrame() const {
    return QtScreenSpace::current().screenHolding(frame_);
}

void QtLayerWindow::setContentLayer(std::shared_ptr<Layer> layer) {
    if (!layer) layer = Layer::make();
    layer->removeFromSuperlayer();
    context_->attach(*layer);
    contentLayer_ = std::move(layer);
    seenTreeWrites_ = contentLayer_->treeWriteCount();
    fitContentLayer();
    if (widget_->isVisible()) widget_->update();
}

void QtLayerWindow::raise() {
    // The offscreen platform has no stacking and warns on every raise.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    if (widget_->isVisible()) widget_->raise();
}

void QtLayerWindow::render(QPainter& painter) const {
    const QRectF exact = QtScreenSpace::current().toQt(frame_);
    const QRect placed = alignedPlacement(exact);
    // The layers keep their fractional place; the native window can only have whole pixels.
    const QRectF space(exact.topLeft() - QPointF(placed.topLeft()), exact.size());
    QColor background = widgets::qtColor(configuration_.backgroundColor);
    if (configuration_.opaque) background.setAlpha(255);
    // Not every window system clears a translucent window before it is painted again.
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(placed.size())), background);
    painter.restore();
    if (contentLayer_) LayerPainter(painter).paint(*contentLayer_, space);
    paint(painter, space);
}

void QtLayerWindow::setDrawing(std::shared_ptr<WindowDrawing> drawing) {
    drawing_ = std::move(drawing);
    auto* surface = static_cast<LayerSurface*>(widget_.get());
    std::weak_ptr<WindowDrawing> weak = drawing_;
    surface->pressed = [this, weak](const QPointF& position) {
        auto drawing = weak.lock();
        if (!drawing) return;
        // The widget sits on whole pixels; the frame may not.
        const QRectF exact = QtScreenSpace::current().toQt(frame_);
        const QRect placed = alignedPlacement(exact);
        drawing->mousePressed(position - (exact.topLeft() - QPointF(placed.topLeft())));
    };
    setNeedsDisplay();
}

void QtLayerWindow::paint(QPainter& painter, const QRectF& rect) const {
    if (drawing_) drawing_->paint(painter, rect);
}

void QtLayerWindow::setNeedsDisplay() {
    if (widget_->isVisible()) widget_->update();
}

void QtLayerWindow::fitContentLayer() {
    // Resizing with the window is never animated, as for a view's own layer.
    LayerTransaction transaction(*context_);
    transaction.setDisableActions(true);
    contentLayer_->setFrame(Rect({0, 0}, frame_.size()));
}

void QtLayerWindow::placeWidget() {
    const QRect placed = alignedPlacement(QtScreenSpace::current().toQt(frame_));
    if (!placed.isEmpty() && widget_->geometry() != placed) widget_->setGeometry(placed);
}

void QtLayerWindow::syncWidgetVisibility() {
    // The window system cannot show a window without area; it stays ordered in all the same.
    const bool shown = visible_ && !alignedPlacement(QtScreenSpace::current().toQt(frame_)).isEmpty();
    if (shown && !widget_->isVisible()) {
        widget_->show();
    } else if (!shown && widget_->isVisible()) {
        widget_->hide();
    }
}

}  // namespace rivurazi::desktop
