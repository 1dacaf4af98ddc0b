#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "settings_ui/style_editor_model.h"

class QLineEdit;
class QPushButton;

namespace rivurazi {
class AppSettings;
class MainLoop;
}  // namespace rivurazi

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
// a `StyleEditorModel` and hands it each edit. Escape is Cancel and Return is Save; closing the sheet
// any other way than its buttons is a Cancel too. Its controls carry the object names below.
class StyleEditorSheet : public QDialog {
  public:
    // What the sheet uses.
    struct Context {
        std::shared_ptr<AppSettings> settings;
        MainLoop& mainLoop;
        // Null: the controls carry no tooltips.
        std::shared_ptr<VynTooltipFloatingPanelController> tooltipPanel;
    };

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

    // The object names of the controls; Delete is there for an edited style only.
    static constexpr const char* kPreviewName = "preview";
    static constexpr const char* kNameFieldName = "nameField";
    static constexpr const char* kDockColorName = "dockColor";
    static constexpr const char* kLineColorName = "lineColor";
    static constexpr const char* kLineSizeName = "lineSize";
    static constexpr const char* kSoftEdgeName = "softEdge";
    static constexpr const char* kDirectionName = "direction";
    static constexpr const char* kOpacityName = "opacity";
    static constexpr const char* kDeleteName = "delete";
    static constexpr const char* kCancelName = "cancel";
    static constexpr const char* kSaveName = "save";

    // `onClosed` runs once, when the sheet has closed.
    StyleEditorSheet(QWidget& window, const Context& context, const StyleEditorRequest& request,
                     std::function<void()> onClosed);
    ~StyleEditorSheet() override;

    [[nodiscard]] bool isOpen() const { return editor_->isOpen(); }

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
    void edit(const std::function<void(StyleEditorModel&)>& change);
    // Pushes the editor's draft into the controls without them reporting it back.
    void render();
    void orderTabStops();
    void followDialog(widgets::ColorWell& well, std::string (*field)(const DockStyle&),
                      void (*restore)(StyleEditorModel&, const std::string&));
    void finish();

    std::unique_ptr<StyleEditorModel> editor_;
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

// Opens the style editor as a window-modal sheet on `host`'s window for `request`. `onClosed` runs
// once when the sheet has closed, whichever way it closed; a sheet torn down with its window
// throws its draft away and calls nothing back. A sheet already open on that window closes as a
// Cancel first: there is one draft.
void presentStyleEditor(QWidget& host, const StyleEditorSheet::Context& context,
                        const StyleEditorRequest& request, std::function<void()> onClosed);

}  // namespace rivurazi::ui
