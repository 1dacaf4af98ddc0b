#pragma once

#include "widgets/rounded_box.h"

class QLabel;
class QVBoxLayout;

namespace rivurazi::widgets {

// One framed group of a form: rows separated by hairlines, or a block of controls of its own.
class FormGroup : public RoundedBox {
  public:
    enum class Kind {
        rows,       // a little room above the first row and below the last
        flushRows,  // the rows touch the frame: a preview edge to edge, rows with room of their own
        block,      // no hairlines: the content sits padded in the frame, its lines apart
    };
    static constexpr int kRowsPadding = 4;
    static constexpr int kBlockPadding = 12;
    static constexpr int kBlockSpacing = 8;

    explicit FormGroup(Kind kind = Kind::rows, QWidget* parent = nullptr);

    // The group owns `row`; a hairline goes above every row but the first.
    void addRow(QWidget* row);
    // A line that belongs with the row above it: no hairline between them.
    void addCaption(QWidget* caption);
    // Where a block's own controls go.
    [[nodiscard]] QVBoxLayout& content() const { return *layout_; }

  private:
    QVBoxLayout* layout_;
    int rows_ = 0;
};

// A group's title in the label's own size, bold: inside a block, or above a group that stands alone.
[[nodiscard]] QLabel* groupTitle(const QString& text, QWidget* parent);

}  // namespace rivurazi::widgets
