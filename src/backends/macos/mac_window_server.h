#pragma once

#include "backends/desktop/drawing/qt_window_server.h"
#include "platform/window_server.h"

namespace rivurazi::macos {

// Qt's windows with their NSWindow roles: each window the program makes gets the level and
// behaviour its configuration asks for, which Qt's flags alone do not give on a Mac.
class MacWindowServer : public WindowServer {
  public:
    std::shared_ptr<Window> makeWindow(const WindowConfiguration& configuration) override;
    std::vector<std::shared_ptr<Window>> windows() const override { return windows_.windows(); }
    LayerContext& layerContext() override { return windows_.layerContext(); }

  private:
    desktop::QtWindowServer windows_;
};

}  // namespace rivurazi::macos
