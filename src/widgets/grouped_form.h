#pragma once

#include <QWidget>

class QVBoxLayout;

namespace rivurazi::widgets {

class FormGroup;

// A grouped form that does not scroll: groups of rows stacked from the top, each an inset framed
// panel with an optional header above it.
class GroupedForm : public QWidget {
  public:
    static constexpr int kMargin = 20;
    static constexpr int kGroupSpacing = 14;

    explicit GroupedForm(QWidget* parent = nullptr);

    // The form owns the group.
    FormGroup& addGroup(const QString& header = {});

  private:
    QVBoxLayout* layout_;
};

}  // namespace rivurazi::widgets
