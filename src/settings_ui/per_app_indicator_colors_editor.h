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
class AppSettings;
class MainLoop;
class Workspace;
}  // namespace rivurazi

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
// with something typed, where it adds that identifier as Add does. Its controls carry the object
// names below.
class PerAppIndicatorColorsEditor : public QDialog {
  public:
    static constexpr int kWidth = SettingsView::kWidth;  // as wide as the window it sits on
    static constexpr int kHeight = 400;
    static constexpr const char* kEmptyHintName = "emptyHint";
    static constexpr const char* kListName = "overrides";
    static constexpr const char* kRunningAppsName = "runningApps";
    static constexpr const char* kBundleIdName = "bundleIdField";
    static constexpr const char* kAddName = "add";
    static constexpr const char* kDoneName = "done";

    // What the sheet uses.
    struct Context {
        AppSettings& settings;
        const Workspace& workspace;
        MainLoop& mainLoop;
        // Null: the controls carry no tooltips.
        std::shared_ptr<VynTooltipFloatingPanelController> tooltipPanel;
    };

    PerAppIndicatorColorsEditor(const Context& context, QWidget* parent);
    ~PerAppIndicatorColorsEditor() override;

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

    std::shared_ptr<VynTooltipFloatingPanelController> panel_;
    std::unique_ptr<PerAppColorsEditorModel> model_;
    QLabel* emptyHint_ = nullptr;
    PerAppColorsList* list_ = nullptr;
    QPushButton* chooseButton_ = nullptr;
    QLineEdit* field_ = nullptr;
    QToolButton* addButton_ = nullptr;
    QPushButton* doneButton_ = nullptr;
};

}  // namespace rivurazi::ui
