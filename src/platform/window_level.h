#pragma once

#include <compare>
#include <ostream>
#include <string_view>

namespace rivurazi {

// The named bands windows are stacked in, back to front.
enum class WindowLevelKey { desktop, normal, floating, dock, mainMenu, statusBar, popUpMenu, screenSaver };

std::string_view caseName(WindowLevelKey key);

// A stacking level: a named band and an offset from it ("one below the Dock"). Levels compare
// by their number, so two ways of naming the same number are the same level.
struct WindowLevel {
    WindowLevelKey key = WindowLevelKey::normal;
    int offset = 0;

    static constexpr WindowLevel of(WindowLevelKey key, int offset = 0) { return {key, offset}; }
    static constexpr WindowLevel dock(int offset = 0) { return {WindowLevelKey::dock, offset}; }
    static constexpr WindowLevel normal() { return {WindowLevelKey::normal, 0}; }

    // The number the platform gives the band, plus the offset.
    [[nodiscard]] constexpr int number() const { return baseNumber(key) + offset; }

    friend constexpr bool operator==(WindowLevel a, WindowLevel b) { return a.number() == b.number(); }
    friend constexpr auto operator<=>(WindowLevel a, WindowLevel b) { return a.number() <=> b.number(); }

  private:
    static constexpr int baseNumber(WindowLevelKey key) {
        switch (key) {
            case WindowLevelKey::desktop:
                return -2147483623;
            case WindowLevelKey::normal:
                return 0;
            case WindowLevelKey::floating:
                return 3;
            case WindowLevelKey::dock:
                return 20;
            case WindowLevelKey::mainMenu:
                return 24;
            case WindowLevelKey::statusBar:
                return 25;
            case WindowLevelKey::popUpMenu:
                return 101;
            case WindowLevelKey::screenSaver:
                return 1000;
        }
        return 0;
    }
};

std::ostream& operator<<(std::ostream& os, WindowLevel level);

}  // namespace rivurazi
