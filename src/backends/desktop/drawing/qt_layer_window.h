#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "backends/desktop/drawing/painted_window.h"
#include "backends/desktop/drawing/window_drawing.h"
#include "platform/layer_context.h"
#include "platform/signal.h"
#include "platform/window.h"

class QPainter;
class QWidget;

namespace rivurazi::desktop {

// A real top-level window showing one layer tree. Borderless overlays are frameless and
// translucent, let clicks through when they ignore mouse events, never take focus when they
// cannot become key, and stay on top when their level is above the normal one, as far as the
// window system allows. It repaints when a committed change wrote to its own layer tree.
class QtLayerWindow : public Window, public PaintedWindow {
  public:
    // Called after every order-front, so the owner can restack the windows by level.
    using OrderedFront = std::function<void()>;

    QtLayerWindow(const WindowConfiguration& configuration, std::shared_ptr<LayerContext> context,
                  std::shared_ptr<std::uint64_t> frontSequence, OrderedFront orderedFront = {});
    ~QtLayerWindow() override;
    QtLayerWindow(const QtLayerWindow&) = delete;
    QtLayerWindow& operator=(const QtLayerWindow&) = delete;

    const WindowConfiguration& configuration() const override { return configuration_; }
    Rect frame() const override { return frame_; }
    void setFrame(const Rect& frame, bool display) override;
    void orderFrontRegardless() override;
    void orderOut() override;
    bool isVisible() const override { return visible_; }
    std::optional<Rect> screenFrame() const override;
    std::shared_ptr<Layer> contentLayer() const override { return contentLayer_; }
    void setContentLayer(std::shared_ptr<Layer> layer) override;

    // Later order-fronts get larger numbers; 0 before the first.
    [[nodiscard]] std::uint64_t frontOrder() const { return frontOrder_; }
    // Brings the native window to the front of what the window system lets it share a band with.
    void raise();

    // Draws the window's background and layers with the window's top-left at (0, 0).
    void render(QPainter& painter) const;

    // Painted over the layers and told of clicks; for windows their owner draws itself.
    void setDrawing(std::shared_ptr<WindowDrawing> drawing);
    // The drawing, if any, into `rect` (for composites).
    void paint(QPainter& painter, const QRectF& rect) const override;
    [[nodiscard]] const WindowDrawing* drawing() const { return drawing_.get(); }
    // Repaints on a later turn, for a drawing whose content changed.
    void setNeedsDisplay();

    [[nodiscard]] QWidget& widget() const { return *widget_; }

  private:
    void fitContentLayer();
    void placeWidget();
    void syncWidgetVisibility();

    WindowConfiguration configuration_;
    std::shared_ptr<LayerContext> context_;
    std::shared_ptr<std::uint64_t> frontSequence_;
    OrderedFront orderedFront_;
    Rect frame_;
    bool visible_ = false;
    std::uint64_t frontOrder_ = 0;
    std::shared_ptr<Layer> contentLayer_;
    // The tree's write count when this window last asked to be repainted for it.
    std::uint64_t seenTreeWrites_ = 0;
    std::shared_ptr<WindowDrawing> drawing_;
    std::unique_ptr<QWidget> widget_;
    // Declared last so that it is cut before the widget goes.
    Subscription changed_;
};

}  // namespace rivurazi::desktop
