/*
 * Names the causes of a refresh and gives each the text logged for it. The enum, the array and the
 * switch in caseName() hold the same twelve cases, so a new cause has to be added in all three
 * places.
 */
#pragma once

#include <array>
#include <string_view>

namespace rivurazi {

// The causes of a refresh, logged by their case names.
enum class DockRefreshTrigger {
    startup,
    axObserver,
    workspace,
    burstTimer,
    defaultsNotification,
    defaultsPoll,
    keepAlive,
    recoveryTimer,
    dockPIDChange,
    settingsChange,
    dockInvalidate,
    manual,
};

// Keeps the order of the enum. The size is written out: a thirteenth entry does not compile until
// it is raised, while a missing entry would leave a zero value at the end, which reads as startup.
inline constexpr std::array<DockRefreshTrigger, 12> kAllDockRefreshTriggers = {
    DockRefreshTrigger::startup,
    DockRefreshTrigger::axObserver,
    DockRefreshTrigger::workspace,
    DockRefreshTrigger::burstTimer,
    DockRefreshTrigger::defaultsNotification,
    DockRefreshTrigger::defaultsPoll,
    DockRefreshTrigger::keepAlive,
    DockRefreshTrigger::recoveryTimer,
    DockRefreshTrigger::dockPIDChange,
    DockRefreshTrigger::settingsChange,
    DockRefreshTrigger::dockInvalidate,
    DockRefreshTrigger::manual,
};

constexpr std::string_view caseName(DockRefreshTrigger t) {
    switch (t) {
        case DockRefreshTrigger::startup:
            return "startup";
        case DockRefreshTrigger::axObserver:
            return "axObserver";
        case DockRefreshTrigger::workspace:
            return "workspace";
        case DockRefreshTrigger::burstTimer:
            return "burstTimer";
        case DockRefreshTrigger::defaultsNotification:
            return "defaultsNotification";
        case DockRefreshTrigger::defaultsPoll:
            return "defaultsPoll";
        case DockRefreshTrigger::keepAlive:
            return "keepAlive";
        case DockRefreshTrigger::recoveryTimer:
            return "recoveryTimer";
        case DockRefreshTrigger::dockPIDChange:
            return "dockPIDChange";
        case DockRefreshTrigger::settingsChange:
            return "settingsChange";
        case DockRefreshTrigger::dockInvalidate:
            return "dockInvalidate";
        case DockRefreshTrigger::manual:
            return "manual";
    }
    // Reached only by a value outside the enum, such as a cast integer. The switch has no default,
    // so a compiler can warn about a case left out.
    return "manual";
}

}  // namespace rivurazi
