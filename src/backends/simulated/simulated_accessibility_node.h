#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/accessibility_element.h"
#include "platform/accessibility_value.h"

namespace rivurazi::sim {

// Whether a simulated process still runs; its elements stop answering once it ended.
struct SimulatedProcessLife {
    bool alive = true;
};

// One element object of a simulated process's accessibility tree.
struct SimulatedAccessibilityNode {
    ProcessId pid = 0;
    std::shared_ptr<SimulatedProcessLife> life;
    std::string label;  // for test failure messages and per-element counts
    std::map<std::string, AccessibilityValue, std::less<>> attributes;
    // Fault injection: answers that replace what the attribute would give.
    std::map<std::string, AttributeRead, std::less<>> overrides;

    bool answers() const { return life && life->alive; }
};

using SimulatedNodePtr = std::shared_ptr<SimulatedAccessibilityNode>;

inline AccessibilityElement elementOf(const SimulatedNodePtr& node) {
    return AccessibilityElement(node);
}

}  // namespace rivurazi::sim
