/*
 * Carries out the window calls on plain members while keeping a real layer attached to the layer
 * context. Both a new frame and a new content layer end in fitContentLayer(), so the layer's size
 * follows the window's.
 */
#include "backends/simulated/recording_window.h"

#include "platform/layer_transaction.h"

namespace rivurazi::sim {

RecordingWindow::RecordingWindow(const WindowConfiguration& configuration,
                                 std::shared_ptr<LayerContext> context,
                                 std::shared_ptr<std::uint64_t> frontSequence)
    : configuration_(configuration),
      context_(std::move(context)),
      frontSequence_(std::move(frontSequence)),
      frame_(configuration.contentRect) {
    // Needs the context and frame set above: the layer is attached to the one and sized from the
    // other.
    setContentLayer(Layer::make());
}

void RecordingWindow::setFrame(const Rect& frame, bool display) {
    frameWrites_.push_back({frame, display});
    frame_ = frame;
    fitContentLayer();
}

void RecordingWindow::orderFrontRegardless() {
    ++orderFrontCount_;
    visible_ = true;
    // The counter is raised before it is read, so the first window ordered front gets 1 and the
    // next 2.
    frontOrder_ = ++*frontSequence_;
}

void RecordingWindow::orderOut() {
    ++orderOutCount_;
    visible_ = false;
}

void RecordingWindow::setContentLayer(std::shared_ptr<Layer> layer) {
    // Null gets a fresh layer, so fitContentLayer() has one to resize.
    if (!layer) layer = Layer::make();
    layer->removeFromSuperlayer();
    context_->attach(*layer);
    contentLayer_ = std::move(layer);
    fitContentLayer();
}

void RecordingWindow::fitContentLayer() {
    // Resizing with the window is never animated, as for a view's own layer.
    LayerTransaction transaction(*context_);
    transaction.setDisableActions(true);
    contentLayer_->setFrame(Rect({0, 0}, frame_.size()));
}

}  // namespace rivurazi::sim
