/*
 * Answers screen and mouse queries from values set beforehand, and counts calls to screens() so
 * that a caller can see how often the list was fetched.
 */
#pragma once

#include <vector>

#include "platform/screens.h"

namespace rivurazi::sim {

class SimulatedScreens : public ScreenList {
  public:
    std::vector<Screen> screens() const override {
        ++lookups_;
        return screens_;
    }
    Point mouseLocation() const override { return mouse_; }

    // Replaces the list without notifying anyone; callers see it at their next query.
    void setScreens(std::vector<Screen> screens) { screens_ = std::move(screens); }
    // The list without counting a lookup (for the other simulated processes).
    const std::vector<Screen>& list() const { return screens_; }
    void setMouseLocation(Point p) { mouse_ = p; }
    int lookupCount() const { return lookups_; }
    void resetCounts() { lookups_ = 0; }

  private:
    std::vector<Screen> screens_;
    Point mouse_;
    mutable int lookups_ = 0;
};

}  // namespace rivurazi::sim
