/*
 * Plays the window server in memory: it makes windows, gives them one layer context and one front
 * counter in common, and can list them later. Callers own the windows they get.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "backends/simulated/recording_window.h"
#include "platform/window_server.h"

namespace rivurazi::sim {

class SimulatedWindowServer : public WindowServer {
  public:
    SimulatedWindowServer() = default;
    // Not copyable: a copy would share the context and the counter but keep a window list of its
    // own.
    SimulatedWindowServer(const SimulatedWindowServer&) = delete;
    SimulatedWindowServer& operator=(const SimulatedWindowServer&) = delete;

    std::shared_ptr<Window> makeWindow(const WindowConfiguration& configuration) override;
    std::vector<std::shared_ptr<Window>> windows() const override;
    LayerContext& layerContext() override { return *context_; }

    // Test handles.
    std::vector<std::shared_ptr<RecordingWindow>> recordingWindows() const;
    // The visible windows as they are stacked, back to front: by level, then by order-front.
    std::vector<std::shared_ptr<RecordingWindow>> stackingOrder() const;

  private:
    std::shared_ptr<LayerContext> context_ = LayerContext::make();
    std::shared_ptr<std::uint64_t> frontSequence_ = std::make_shared<std::uint64_t>(0);
    // Weak, so that the server does not keep a window alive.
    std::vector<std::weak_ptr<RecordingWindow>> windows_;
};

}  // namespace rivurazi::sim
