/*
 * Stands in for a titled window by holding a frame and a visibility flag and noting the calls that
 * tests look at. Size limits are stored but not applied to the frame.
 */
#pragma once

#include <vector>

#include "platform/app_window.h"

namespace rivurazi::sim {

// A titled window with a title bar 28 points high.
class RecordingAppWindow : public AppWindow {
  public:
    static constexpr double kTitleBarHeight = 28;

    // Keeps the origin and adds the title bar: content 300 by 200 gives a frame 300 by 228. This
    // path adds nothing to `frames`, which lists setFrame() calls only.
    void setContentSize(Size size) override {
        frame_.width = size.width, frame_.height = size.height + kTitleBarHeight;
    }
    Size frameSizeForContentSize(Size content) const override {
        return {content.width, content.height + kTitleBarHeight};
    }
    Rect frame() const override { return frame_; }
    void setFrame(const Rect& frame, bool) override {
        frame_ = frame;
        frames.push_back(frame);
    }
    void setMinSize(Size size) override { minSize = size; }
    void setMaxSize(Size size) override { maxSize = size; }
    void center() override { ++centerCalls; }
    void makeKeyAndOrderFront() override {
        visible_ = true;
        ++orderFrontCalls;
    }
    bool isVisible() const override { return visible_; }
    void close() { visible_ = false; }

    std::vector<Rect> frames;
    Size minSize, maxSize;
    int centerCalls = 0;
    int orderFrontCalls = 0;

  private:
    Rect frame_;
    bool visible_ = false;
};

}  // namespace rivurazi::sim
