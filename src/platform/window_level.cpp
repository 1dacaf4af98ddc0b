/*
 * Writes window levels as text: the band's name, followed by its offset when that is not zero.
 */
#include "platform/window_level.h"

namespace rivurazi {

std::string_view caseName(WindowLevelKey key) {
    switch (key) {
        case WindowLevelKey::desktop:
            return "desktop";
        case WindowLevelKey::normal:
            return "normal";
        case WindowLevelKey::floating:
            return "floating";
        case WindowLevelKey::dock:
            return "dock";
        case WindowLevelKey::mainMenu:
            return "mainMenu";
        case WindowLevelKey::statusBar:
            return "statusBar";
        case WindowLevelKey::popUpMenu:
            return "popUpMenu";
        case WindowLevelKey::screenSaver:
            return "screenSaver";
    }
    // Reached only by a number cast to the enum that matches no case.
    return "normal";
}

std::ostream& operator<<(std::ostream& os, WindowLevel level) {
    os << caseName(level.key);
    if (level.offset > 0) os << "+" << level.offset;
    // A negative number prints its own minus, giving dock-1, so only the positive branch adds a
    // sign.
    if (level.offset < 0) os << level.offset;
    return os;
}

}  // namespace rivurazi
