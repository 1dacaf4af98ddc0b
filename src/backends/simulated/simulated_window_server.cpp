/*
 * Creates recording windows and lists the ones still in use. The server holds weak references, so
 * a window drops out of the lists once its last owner lets go.
 */
#include "backends/simulated/simulated_window_server.h"

#include <algorithm>

namespace rivurazi::sim {

std::shared_ptr<Window> SimulatedWindowServer::makeWindow(const WindowConfiguration& configuration) {
    // Clears expired entries at each creation, so the list does not grow with every window ever
    // made.
    std::erase_if(windows_, [](const auto& w) { return w.expired(); });
    auto window = std::make_shared<RecordingWindow>(configuration, context_, frontSequence_);
    windows_.push_back(window);
    return window;
}

std::vector<std::shared_ptr<Window>> SimulatedWindowServer::windows() const {
    auto recording = recordingWindows();
    return {recording.begin(), recording.end()};
}

std::vector<std::shared_ptr<RecordingWindow>> SimulatedWindowServer::recordingWindows() const {
    std::vector<std::shared_ptr<RecordingWindow>> live;
    for (const auto& weak : windows_) {
        if (auto window = weak.lock()) live.push_back(std::move(window));
    }
    return live;
}

std::vector<std::shared_ptr<RecordingWindow>> SimulatedWindowServer::stackingOrder() const {
    auto stack = recordingWindows();
    // Works on a local copy, so windows_ keeps its creation order.
    keepVisibleInStackingOrder(stack);
    return stack;
}

}  // namespace rivurazi::sim
