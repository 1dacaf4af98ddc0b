#pragma once

#include <QAbstractScrollArea>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "settings_ui/per_app_colors_editor_model.h"

namespace rivurazi::ui {

class PerAppColorsEditorRow;

// The overrides of the per-app colours sheet: a scrolling column of rows, 8 points apart with
// 2 points above and below. Only the rows in sight exist. A row stays with its bundle identifier
// while that is in sight, holds the keyboard focus or has its colour dialog open, and otherwise
// goes to the next entry scrolled in, so a map of any size opens and changes at the cost of the
// rows in sight.
class PerAppColorsList : public QAbstractScrollArea {
  public:
    static constexpr int kSpacing = 8;
    static constexpr int kPadding = 2;

    // What the rows do; each function gets the bundle identifier the row shows.
    struct Rows {
        // Once for each row made: tooltips and the like.
        std::function<void(PerAppColorsEditorRow&)> prepare;
        // What a row shows for an override, looked up when it comes into sight or changes.
        std::function<PerAppColorEntry(const PerAppOverride&)> resolve;
        std::function<void(const std::string&, const Color&)> picked;
        std::function<void(const std::string&)> remove;
        // The last row holding the focus went: the focus goes to what follows the list.
        std::function<void()> focusPastEnd;
    };

    explicit PerAppColorsList(Rows rows, QWidget* parent = nullptr);

    // Shows `overrides` in this order. The rows in sight show them again, and the focus stays
    // with its row, or goes to the row that took the place of one that went.
    void setOverrides(std::vector<PerAppOverride> overrides);
    [[nodiscard]] std::size_t count() const { return overrides_.size(); }

    // The row of entry `index`, scrolled fully into sight.
    PerAppColorsEditorRow& reveal(std::size_t index);
    // The listed entry a widget's row shows.
    [[nodiscard]] std::optional<std::size_t> indexOf(const QWidget* widget) const;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    struct Bound {
        PerAppColorsEditorRow* row;
        bool current = false;  // shows the entry as listed now
    };

    [[nodiscard]] static int rowTop(std::size_t index);
    [[nodiscard]] int contentHeight() const;
    PerAppColorsEditorRow* make();
    [[nodiscard]] bool held(const PerAppColorsEditorRow& row) const;
    [[nodiscard]] std::optional<std::size_t> find(const std::string& bundleIdentifier) const;
    [[nodiscard]] std::pair<std::size_t, std::size_t> inSight() const;
    void updateScrollBar();
    void layoutRows(std::optional<std::size_t> also = std::nullopt);
    void place(PerAppColorsEditorRow& row, std::size_t index);

    Rows do_;
    std::vector<PerAppOverride> overrides_;
    std::map<std::string, Bound> bound_;
    std::vector<PerAppColorsEditorRow*> spare_;
};

}  // namespace rivurazi::ui
