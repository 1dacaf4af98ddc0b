#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rivurazi::widgets {

// A segmented choice: one segment per option, side by side in one rounded frame, exactly one
// selected, drawn filled with the accent colour so it stands out from the others in either
// palette. Each segment is a button of its own: Tab reaches it, Space (or Return where no default
// button answers) selects it, and the focus ring goes around it.
class SegmentedControl : public QWidget {
  public:
    struct Option {
        QString title;
        std::string_view symbol;  // a symbol name, or empty
    };
    static constexpr qreal kRadius = 6;

    explicit SegmentedControl(const std::vector<Option>& options, QWidget* parent = nullptr);

    void setSelected(int index);  // does not report
    [[nodiscard]] QAbstractButton& segment(int index) const;
    [[nodiscard]] int count() const { return static_cast<int>(segments_.size()); }
    // Runs when the user picks a segment (also the one already selected).
    void setOnPicked(std::function<void(int)> picked) { onPicked_ = std::move(picked); }

  private:
    std::vector<QAbstractButton*> segments_;
    std::function<void(int)> onPicked_;
};

}  // namespace rivurazi::widgets
