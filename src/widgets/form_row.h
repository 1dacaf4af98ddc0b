#pragma once

#include <QWidget>
#include <string_view>

#include "widgets/secondary_label.h"

class QLabel;

namespace rivurazi::widgets {

// One row of a grouped form: a title with an optional symbol before it, an optional second line
// that explains it, and a trailing control. A disabled row is drawn faded and takes no input.
class FormRow : public QWidget {
  public:
    static constexpr int kSymbolSide = 16;
    // How far a row's content sits in from the group's edges; hairlines and headers line up with it.
    static constexpr int kInset = 10;
    static constexpr int kVerticalPadding = 6;
    static constexpr int kSpacing = 8;
    // The symbol's label, absent when the row was made without a symbol.
    static constexpr const char* kSymbolName = "formRowSymbol";

    // `symbol` names a symbol (platform/symbol_names.h) or is empty; the row owns `control`.
    FormRow(const QString& title, std::string_view symbol = {}, QWidget* control = nullptr,
            QWidget* parent = nullptr);

    void setDetail(const QString& detail);
    [[nodiscard]] QLabel& titleLabel() const { return *title_; }
    [[nodiscard]] SecondaryLabel& detailLabel() const { return *detail_; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void paintSymbol();

    QLabel* symbol_ = nullptr;
    QLabel* title_ = nullptr;
    SecondaryLabel* detail_ = nullptr;
    QWidget* control_ = nullptr;
    std::string symbolName_;
};

}  // namespace rivurazi::widgets
