#pragma once

#include <QMenu>
#include <memory>
#include <utility>
#include <vector>

#include "platform/menu.h"

namespace rivurazi::desktop {

// A QMenu drawn from the program's menu model. Right before it opens, the model updates its
// items and the menu takes over their titles, check marks and visibility. Key equivalents are
// shown with Control, as this desktop writes Command.
class TrayMenu {
  public:
    explicit TrayMenu(std::shared_ptr<Menu> model);
    TrayMenu(const TrayMenu&) = delete;
    TrayMenu& operator=(const TrayMenu&) = delete;

    [[nodiscard]] QMenu& menu() { return menu_; }
    [[nodiscard]] const std::shared_ptr<Menu>& model() const { return model_; }
    // Takes the items' current state.
    void sync();

    static QKeySequence shortcutFor(const std::string& keyEquivalent);

  private:
    void build();

    std::shared_ptr<Menu> model_;
    QMenu menu_;
    std::vector<std::pair<QAction*, std::shared_ptr<MenuItem>>> actions_;
};

}  // namespace rivurazi::desktop
