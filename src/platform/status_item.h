#pragma once

#include <memory>
#include <string>

#include "platform/menu.h"

namespace rivurazi {

// An item in the system status bar (the menu bar's right side).
class StatusItem {
  public:
    virtual ~StatusItem() = default;
    // Some hosts give items without a button; such an item shows no image.
    virtual bool hasButton() const = 0;
    virtual void setButtonImage(const std::string& symbolName,
                                const std::string& accessibilityDescription) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;
    virtual void setMenu(std::shared_ptr<Menu> menu) = 0;
};

class StatusBar {
  public:
    static constexpr double kSquareLength = -2;  // a square item, as wide as the bar is high
    virtual ~StatusBar() = default;
    virtual std::shared_ptr<StatusItem> makeStatusItem(double length) = 0;
};

}  // namespace rivurazi
