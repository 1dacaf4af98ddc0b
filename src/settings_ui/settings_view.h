#pragma once

#include <QWidget>

#include "settings_ui/settings_tab.h"
#include "widgets/rounded_box.h"

class QLabel;
class QVBoxLayout;

namespace rivurazi::ui {

// The root of one tab's page: the tab's view in a fixed 440 × 480 frame, centred. The window
// makes one per tab and keeps it for its whole life, so a tab's state survives closing and
// reopening the window.
class SettingsView : public QWidget {
  public:
    static constexpr int kWidth = 440;
    static constexpr int kHeight = 480;

    // The view owns `content`.
    SettingsView(SettingsTab tab, QWidget* content, QWidget* parent = nullptr);

    [[nodiscard]] SettingsTab tab() const { return tab_; }
    [[nodiscard]] QWidget& content() const { return *content_; }

  private:
    SettingsTab tab_;
    QWidget* content_;
};

class SettingsFormGroup;

// A grouped form that does not scroll: groups of rows stacked from the top, each an inset framed
// panel with an optional header above it.
class SettingsForm : public QWidget {
  public:
    static constexpr int kMargin = 20;
    static constexpr int kGroupSpacing = 14;

    explicit SettingsForm(QWidget* parent = nullptr);

    // The form owns the group.
    SettingsFormGroup& addGroup(const QString& header = {});

  private:
    QVBoxLayout* layout_;
};

// One framed group of a form: rows separated by hairlines.
class SettingsFormGroup : public widgets::RoundedBox {
  public:
    // How far the hairlines between rows start in from the leading edge.
    static constexpr int kRowInset = 10;

    explicit SettingsFormGroup(QWidget* parent = nullptr);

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

}  // namespace rivurazi::ui
