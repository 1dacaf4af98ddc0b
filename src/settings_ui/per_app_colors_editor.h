#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "settings_ui/per_app_colors_editor_model.h"
#include "settings_ui/settings_view.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace rivurazi {
class AppServices;
}

namespace rivurazi::ui {

class PerAppColorsEditorRow;
class PerAppColorsList;
class VynTooltipFloatingPanelController;

// The per-app colours sheet: the overrides with their colours, a menu of running apps and a field
// to add more, and Done. It has no Cancel: every change is written at once, so closing it any way
// keeps what was done. Window-modal on `parent`'s window; deletes itself when closed.
//
// Keyboard: Tab goes through the rows' colour wells and Remove buttons, then the Add box and
// Done, scrolling the list as it goes; Return presses Done, except in the bundle identifier field
// with something typed, where it adds that identifier as Add does.
class PerAppIndicatorColorsEditor : public QDialog {
  public:
    static constexpr int kWidth = SettingsView::kWidth;  // as wide as the window it sits on
    static constexpr int kHeight = 400;

    PerAppIndicatorColorsEditor(AppServices& services,
                                std::shared_ptr<VynTooltipFloatingPanelController> panel, QWidget* parent);
    ~PerAppIndicatorColorsEditor() override;

    [[nodiscard]] const PerAppColorsEditorModel& model() const { return *model_; }
    // The rows in sight, in the order shown.
    [[nodiscard]] std::vector<PerAppColorsEditorRow*> rows() const;
    [[nodiscard]] QLabel& emptyHint() const { return *emptyHint_; }
    [[nodiscard]] QToolButton& runningAppMenuButton() const { return *chooseButton_; }
    [[nodiscard]] QLineEdit& bundleIdField() const { return *field_; }
    [[nodiscard]] QToolButton& addButton() const { return *addButton_; }
    [[nodiscard]] QPushButton& doneButton() const { return *doneButton_; }

  protected:
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* makeOverridesBox();
    QWidget* makeAddBox();
    QWidget* makeBottomBar();
    void render();
    void renderRows();
    void renderChoices();
    void addFromField();
    // The controls after the list, in reading order, as they are now.
    [[nodiscard]] std::vector<QWidget*> controlsAfterList() const;

    AppServices& services_;
    std::shared_ptr<VynTooltipFloatingPanelController> panel_;
    std::unique_ptr<PerAppColorsEditorModel> model_;
    QLabel* emptyHint_ = nullptr;
    PerAppColorsList* list_ = nullptr;
    QToolButton* chooseButton_ = nullptr;
    QLineEdit* field_ = nullptr;
    QToolButton* addButton_ = nullptr;
    QPushButton* doneButton_ = nullptr;
};

}  // namespace rivurazi::ui
