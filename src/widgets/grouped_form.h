#pragma once

#include <QMargins>
#include <QWidget>

#include "widgets/form_group.h"

class QVBoxLayout;

namespace rivurazi::widgets {

// How a grouped form spaces its groups and their headers.
struct GroupedFormLayout {
    static constexpr int kMargin = 20;
    static constexpr int kGroupSpacing = 14;
    static constexpr int kHeaderSpacing = 5;
    static constexpr int kTitledMargin = 14;
    static constexpr int kTitleSpacing = 6;

    QMargins margins{kMargin, kMargin, kMargin, kMargin};
    int groupSpacing = kGroupSpacing;
    // Between a header and its group.
    int headerSpacing = kHeaderSpacing;
    // A header is a smaller caption; a title (`groupTitle`) for a group that stands alone.
    bool titleHeaders = false;
};

// A grouped form that does not scroll: groups of rows stacked from the top, each an inset framed
// panel with an optional header above it.
class GroupedForm : public QWidget {
  public:
    using Layout = GroupedFormLayout;
    // A settings page.
    static constexpr Layout kPage{};
    // A page of one group under a title, with less room above and below.
    static constexpr Layout kTitledPage{
        .margins = {Layout::kMargin, Layout::kTitledMargin, Layout::kMargin, Layout::kTitledMargin},
        .groupSpacing = Layout::kTitleSpacing,
        .headerSpacing = Layout::kTitleSpacing,
        .titleHeaders = true};
    // A sheet: its buttons follow below the form.
    static constexpr Layout kSheet{.margins = {Layout::kMargin, Layout::kMargin, Layout::kMargin, 0}};

    explicit GroupedForm(QWidget* parent = nullptr) : GroupedForm(kPage, parent) {}
    explicit GroupedForm(const Layout& layout, QWidget* parent = nullptr);

    // The form owns the group.
    FormGroup& addGroup(const QString& header = {}, FormGroup::Kind kind = FormGroup::Kind::rows);

  private:
    QVBoxLayout* layout_;
    Layout metrics_;
};

}  // namespace rivurazi::widgets
