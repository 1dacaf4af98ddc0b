#pragma once

#include "widgets/rounded_box.h"

class QLabel;
class QVBoxLayout;

namespace rivurazi::widgets {

// One framed group of a form: rows separated by hairlines.
class FormGroup : public RoundedBox {
  public:
    // How far the hairlines between rows start in from the leading edge.
    static constexpr int kRowInset = 10;

    explicit FormGroup(QWidget* parent = nullptr);

    // The group owns `row`; `edgeToEdge` rows touch the frame (no row insets).
    void addRow(QWidget* row, bool edgeToEdge = false);
    // Null without a header.
    [[nodiscard]] QLabel* header() const { return header_; }
    void setHeader(QLabel* header) { header_ = header; }

  private:
    QVBoxLayout* layout_;
    QLabel* header_ = nullptr;
    int rows_ = 0;
};

}  // namespace rivurazi::widgets
