#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "settings_ui/style_editor.h"

class QAbstractButton;
class QLineEdit;
class QPushButton;

namespace rivurazi {
class AppServices;
}

namespace rivurazi::widgets {
class ColorWell;
class SegmentedControl;
class ToggleSwitch;
}  // namespace rivurazi::widgets

namespace rivurazi::ui {

class DockPreview;
class PercentSlider;
class VynTooltipFloatingPanelController;

// The style editor's sheet: a window-modal dialog of 420 × 520 on the settings window that renders
// a `StyleEditor` and hands it each edit. Escape is Cancel and Return is Save; closing the sheet
// any other way than its buttons is a Cancel too.
class StyleEditorSheet : public QDialog {
  public:
    static constexpr QSize kContentSize{420, 520};
    static constexpr const char* kNameTitle = "Name";
    static constexpr const char* kDockColorTitle = "Dock color";
    static constexpr const char* kLineColorTitle = "Line color";
    static constexpr const char* kLineSizeTitle = "Line size";
    static constexpr const char* kSoftEdgeTitle = "Soft edge";
    static constexpr const char* kDirectionTitle = "Direction";
    static constexpr const char* kAcrossTitle = "Across";
    static constexpr const char* kAlongTitle = "Along";
    static constexpr const char* kOpacityTitle = "Opacity";
    static constexpr const char* kDeleteTitle = "Delete";
    static constexpr const char* kCancelTitle = "Cancel";
    static constexpr const char* kSaveTitle = "Save";
    static constexpr const char* kNewStyleWindowTitle = "New Style";
    static constexpr const char* kEditStyleWindowTitle = "Edit Style";

    // `onClosed` runs once, when the sheet has closed.
    StyleEditorSheet(QWidget& window, AppServices& services,
                     const std::shared_ptr<VynTooltipFloatingPanelController>& panel,
                     const StyleEditorRequest& request, std::function<void()> onClosed);
    ~StyleEditorSheet() override;

    [[nodiscard]] const StyleEditor& editor() const { return *editor_; }
    [[nodiscard]] bool isOpen() const { return editor_->isOpen(); }

    // The controls, for the tests and the captures.
    [[nodiscard]] DockPreview& preview() const { return *preview_; }
    [[nodiscard]] QLineEdit& nameField() const { return *name_; }
    [[nodiscard]] widgets::ColorWell& dockColorWell() const { return *dockColor_; }
    [[nodiscard]] widgets::ColorWell& lineColorWell() const { return *lineColor_; }
    [[nodiscard]] PercentSlider& lineSizeSlider() const { return *lineSize_; }
    [[nodiscard]] widgets::ToggleSwitch& softEdgeSwitch() const { return *softEdge_; }
    [[nodiscard]] QAbstractButton& acrossButton() const;
    [[nodiscard]] QAbstractButton& alongButton() const;
    [[nodiscard]] PercentSlider& opacitySlider() const { return *opacity_; }
    // Null for a new style.
    [[nodiscard]] QPushButton* deleteButton() const { return delete_; }
    [[nodiscard]] QPushButton& cancelButton() const { return *cancel_; }
    [[nodiscard]] QPushButton& saveButton() const { return *save_; }

    // The Cancel button, Escape and the window's close button.
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QWidget* makeForm(const std::shared_ptr<VynTooltipFloatingPanelController>& panel);
    QWidget* makeButtons(const std::shared_ptr<VynTooltipFloatingPanelController>& panel);
    QWidget* makeDirectionPicker();
    // One model call per edit, then the draft back into the controls.
    void edit(const std::function<void(StyleEditor&)>& change);
    // Pushes the editor's draft into the controls without them reporting it back.
    void render();
    void orderTabStops();
    void followDialog(widgets::ColorWell& well, std::string (*field)(const DockStyle&),
                      void (*restore)(StyleEditor&, const std::string&));
    void finish();

    std::unique_ptr<StyleEditor> editor_;
    std::function<void()> onClosed_;
    DockPreview* preview_ = nullptr;
    QLineEdit* name_ = nullptr;
    widgets::ColorWell* dockColor_ = nullptr;
    widgets::ColorWell* lineColor_ = nullptr;
    PercentSlider* lineSize_ = nullptr;
    widgets::ToggleSwitch* softEdge_ = nullptr;
    widgets::SegmentedControl* direction_ = nullptr;
    PercentSlider* opacity_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* save_ = nullptr;
};

}  // namespace rivurazi::ui
