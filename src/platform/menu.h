#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rivurazi {

// One entry of a menu. The backends draw the model; the program keeps the items and changes
// their state before the menu opens.
struct MenuItem {
    enum class State { off, on };

    std::string title;
    std::string action;         // the selector name, e.g. "toggleEnabled"
    std::string keyEquivalent;  // "" for none; with Command (Control on this desktop)
    std::string symbolName;     // system symbol image, "" for none
    bool hasTarget = false;     // false: the action goes up the responder chain to the app
    bool separator = false;
    bool hidden = false;
    State state = State::off;
    int preferredImageVisibility = 0;
    std::function<void()> perform;

    static std::shared_ptr<MenuItem> makeSeparator() {
        auto item = std::make_shared<MenuItem>();
        item->separator = true;
        return item;
    }
};

class Menu {
  public:
    std::vector<std::shared_ptr<MenuItem>> items;
    // Runs right before the menu opens (menuNeedsUpdate:).
    std::function<void()> needsUpdate;

    // What a backend does when the user opens the menu.
    void willOpen() const {
        if (needsUpdate) needsUpdate();
    }
    // Runs the item that answers `key` with Command, as an open menu does.
    bool performKeyEquivalent(const std::string& key) const {
        for (auto& item : items) {
            if (!item->separator && !item->hidden && item->keyEquivalent == key && item->perform) {
                item->perform();
                return true;
            }
        }
        return false;
    }
};

}  // namespace rivurazi
