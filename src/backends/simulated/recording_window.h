/*
 * Declares a window whose state lives in members instead of on a screen, with counters and a list
 * of frame writes for tests to compare. The layer context and the front counter come from outside
 * through shared pointers, so several windows can use the same ones.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/layer_context.h"
#include "platform/window.h"

namespace rivurazi::sim {

// A window that only records what was asked of it.
class RecordingWindow : public Window {
  public:
    // One setFrame() call with both arguments; the equality lets a test compare whole lists of
    // writes.
    struct FrameWrite {
        Rect frame;
        bool display = false;
        friend bool operator==(const FrameWrite&, const FrameWrite&) = default;
    };

    RecordingWindow(const WindowConfiguration& configuration, std::shared_ptr<LayerContext> context,
                    std::shared_ptr<std::uint64_t> frontSequence);

    const WindowConfiguration& configuration() const override { return configuration_; }
    Rect frame() const override { return frame_; }
    void setFrame(const Rect& frame, bool display) override;
    void orderFrontRegardless() override;
    void orderOut() override;
    bool isVisible() const override { return visible_; }
    // Returns only what a test put in through setScreenFrame(); moving the window does not change
    // it.
    std::optional<Rect> screenFrame() const override { return screenFrame_; }
    std::shared_ptr<Layer> contentLayer() const override { return contentLayer_; }
    void setContentLayer(std::shared_ptr<Layer> layer) override;

    // Test handles.
    void setScreenFrame(std::optional<Rect> frame) { screenFrame_ = frame; }
    const std::vector<FrameWrite>& frameWrites() const { return frameWrites_; }
    int orderFrontCount() const { return orderFrontCount_; }
    int orderOutCount() const { return orderOutCount_; }
    // Later order-fronts get larger numbers; 0 before the first.
    std::uint64_t frontOrder() const { return frontOrder_; }

  private:
    void fitContentLayer();

    WindowConfiguration configuration_;
    std::shared_ptr<LayerContext> context_;
    // Order numbers can be compared between windows only when they were given the same counter. It
    // must not be null, as ordering front dereferences it.
    std::shared_ptr<std::uint64_t> frontSequence_;
    // Starts as the configuration's content rectangle, which is not listed as a frame write.
    Rect frame_;
    bool visible_ = false;
    std::optional<Rect> screenFrame_;
    std::shared_ptr<Layer> contentLayer_;
    std::vector<FrameWrite> frameWrites_;
    int orderFrontCount_ = 0;
    int orderOutCount_ = 0;
    std::uint64_t frontOrder_ = 0;
};

}  // namespace rivurazi::sim
