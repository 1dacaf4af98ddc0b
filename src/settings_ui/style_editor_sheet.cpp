/*
 * Builds the style editor's dialog and keeps its controls in step with the StyleEditor behind
 * them. A change in a form control goes through edit, which alters the draft and then has render
 * write it back to the controls. Save, Cancel and Delete act on the editor, whose dismiss callback
 * is finish; that ends the dialog, and the finished handler then reports onClosed and schedules
 * the deletion. Hiding the sheet or its window from the program while the editor is open counts as
 * a Cancel.
 */
#include "settings_ui/style_editor_sheet.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <vector>

#include "app/app_services.h"
#include "platform/symbol_names.h"
#include "settings_ui/dock_preview.h"
#include "settings_ui/percent_slider.h"
#include "tooltip/vyn_slider_row.h"
#include "tooltip/vyn_tooltip_floating_panel_controller.h"
#include "tooltip/vyn_tooltip_modifier.h"
#include "tooltip/vyn_tooltip_texts.h"
#include "widgets/color_well.h"
#include "widgets/form_row.h"
#include "widgets/frame_pacer.h"
#include "widgets/push_button.h"
#include "widgets/qt_color.h"
#include "widgets/qt_text.h"
#include "widgets/rounded_box.h"
#include "widgets/segmented_control.h"
#include "widgets/toggle_switch.h"

namespace rivurazi::ui {

using widgets::qtText;
using widgets::stdText;

namespace {

constexpr int kFormMargin = 20;
constexpr int kGroupSpacing = 14;
// The fixed width of the name field and the direction picker, and the least width of the sliders.
constexpr int kControlWidth = 230;
// The preview shows the plate only; its dots are hidden.
constexpr const char* kPreviewIndicatorColor = "#FFFFFF";

// A group of the grouped form: rows on a rounded panel, a hairline between them.
class FormGroup : public widgets::RoundedBox {
  public:
    explicit FormGroup(QWidget* parent = nullptr)
        : widgets::RoundedBox(parent), layout_(new QVBoxLayout(this)) {
        layout_->setContentsMargins(0, 0, 0, 0);
        layout_->setSpacing(0);
    }
    void addRow(QWidget* row) {
        // The separator goes in ahead of each row but the first, so no hairline touches the
        // panel's top or bottom edge: two rows make three layout items.
        if (layout_->count() > 0) layout_->addWidget(new widgets::RowSeparator(10, this));
        layout_->addWidget(row);
    }

  private:
    QVBoxLayout* layout_;
};

// The title serves both as the visible label and as the row's accessible name. The row gets its
// parent from the layout it is added to.
QWidget* row(const char* title, QWidget* control) {
    auto* r = new widgets::FormRow(qtText(title), {}, control);
    r->setAccessibleName(qtText(title));
    r->setMinimumHeight(34);
    return r;
}

}  // namespace

// The order of steps matters. The editor comes first because the title, the preview and the Delete
// button depend on it; render and orderTabStops come after the form and the buttons because they
// use those controls.
StyleEditorSheet::StyleEditorSheet(QWidget& window, AppServices& services,
                                   const std::shared_ptr<VynTooltipFloatingPanelController>& panel,
                                   const StyleEditorRequest& request, std::function<void()> onClosed)
    : QDialog(&window), onClosed_(std::move(onClosed)) {
    editor_ = std::make_unique<StyleEditor>(request, services.settings(), services.mainLoop(),
                                            [this] { finish(); });
    setWindowTitle(qtText(editor_->canDelete() ? kEditStyleWindowTitle : kNewStyleWindowTitle));
    setWindowModality(Qt::WindowModal);
    setFixedSize(kContentSize);
    setSizeGripEnabled(false);
    // A slider dragged faster than the display shows is drawn once a frame.
    widgets::FramePacer::install(*this, services.mainLoop());

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(makeForm(panel));
    stack->addStretch(1);
    stack->addWidget(makeButtons(panel));
    render();
    orderTabStops();
    // The settings window going away takes its sheet along.
    window.installEventFilter(this);
    QObject::connect(this, &QDialog::finished, this, [this] {
        // onClosed_ is emptied before the call, so a repeated finished signal finds nothing to
        // run. The deletion has to wait for the event loop, since finish can be running inside a
        // method of the editor this sheet owns.
        if (auto closed = std::exchange(onClosed_, nullptr)) closed();
        deleteLater();
    });
}

StyleEditorSheet::~StyleEditorSheet() = default;

QWidget* StyleEditorSheet::makeForm(const std::shared_ptr<VynTooltipFloatingPanelController>& panel) {
    auto* form = new QWidget;
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(kFormMargin, kFormMargin, kFormMargin, 0);
    layout->setSpacing(kGroupSpacing);

    auto* first = new FormGroup;
    // render later replaces only the fill and keeps the other fields as they are set here.
    preview_ = new DockPreview({.fill = editor_->fill(),
                                .enabled = true,
                                .indicatorColor = kPreviewIndicatorColor,
                                .showIndicators = false,
                                .compact = false,
                                .minimal = false,
                                .tileColors = DockPreview::standardTileColors()});
    first->addRow(preview_);
    name_ = new widgets::TextField;
    name_->setFixedWidth(kControlWidth);
    name_->setAccessibleName(qtText(kNameTitle));
    // textEdited reports the user's typing but not setText, so text written by the program does
    // not come back as an edit.
    QObject::connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
        edit([&](StyleEditor& e) { e.setName(stdText(text)); });
    });
    first->addRow(row(kNameTitle, name_));
    layout->addWidget(first);

    auto* second = new FormGroup;
    dockColor_ = new widgets::ColorWell;
    dockColor_->setAccessibleName(qtText(kDockColorTitle));
    dockColor_->setOnPicked([this](const QColor& c) {
        edit([&](StyleEditor& e) { e.setDockColor(widgets::platformColor(c)); });
    });
    // The two lambdas capture nothing, so they convert to the plain function pointers followDialog
    // takes: one reads the text to remember, the other puts it back.
    followDialog(
        *dockColor_, [](const DockStyle& d) { return d.dockHex; },
        [](StyleEditor& e, const std::string& text) { e.restoreDockHex(text); });
    second->addRow(row(kDockColorTitle, dockColor_));
    lineColor_ = new widgets::ColorWell;
    lineColor_->setAccessibleName(qtText(kLineColorTitle));
    lineColor_->setOnPicked([this](const QColor& c) {
        edit([&](StyleEditor& e) { e.setLineColor(widgets::platformColor(c)); });
    });
    followDialog(
        *lineColor_, [](const DockStyle& d) { return d.lineHex; },
        [](StyleEditor& e, const std::string& text) { e.restoreLineHex(text); });
    second->addRow(row(kLineColorTitle, lineColor_));
    lineSize_ = new PercentSlider(panel, {.editable = true, .tooltip = tooltips::kLineSize});
    lineSize_->setMinimumWidth(kControlWidth);
    lineSize_->setAccessibleName(qtText(kLineSizeTitle));
    lineSize_->setValueChanged([this](double v) { edit([v](StyleEditor& e) { e.setLineSize(v); }); });
    second->addRow(row(kLineSizeTitle, lineSize_));
    softEdge_ = new widgets::ToggleSwitch;
    softEdge_->setAccessibleName(qtText(kSoftEdgeTitle));
    // toggled fires for setChecked too, which is why render blocks this control's signals before
    // setting it.
    QObject::connect(softEdge_, &QAbstractButton::toggled, this,
                     [this](bool on) { edit([on](StyleEditor& e) { e.setSoftEdge(on); }); });
    second->addRow(row(kSoftEdgeTitle, softEdge_));
    second->addRow(row(kDirectionTitle, makeDirectionPicker()));
    opacity_ = new PercentSlider(panel, {.editable = false, .tooltip = tooltips::kOpacity});
    opacity_->setMinimumWidth(kControlWidth);
    opacity_->setAccessibleName(qtText(kOpacityTitle));
    opacity_->setValueChanged([this](double v) { edit([v](StyleEditor& e) { e.setOpacity(v); }); });
    second->addRow(row(kOpacityTitle, opacity_));
    layout->addWidget(second);
    return form;
}

QWidget* StyleEditorSheet::makeDirectionPicker() {
    auto* picker = new QWidget;
    picker->setFixedWidth(kControlWidth);
    picker->setAccessibleName(qtText(kDirectionTitle));
    auto* layout = new QHBoxLayout(picker);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Across is false, Along is true: the segment's index is the value.
    direction_ = new widgets::SegmentedControl({{qtText(kAcrossTitle), symbols::kArrowUpAndDown},
                                                {qtText(kAlongTitle), symbols::kArrowLeftAndRight}},
                                               picker);
    layout->addWidget(direction_);
    // render and the two segment accessors use the same numbering, so reordering the segments
    // means changing them as well.
    direction_->setOnPicked(
        [this](int along) { edit([along](StyleEditor& e) { e.setAlongDock(along == 1); }); });
    return picker;
}

QWidget* StyleEditorSheet::makeButtons(const std::shared_ptr<VynTooltipFloatingPanelController>& panel) {
    auto* buttons = new QWidget;
    auto* layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(kFormMargin, 0, kFormMargin, 16);
    // Only an edit request gets this button; orderTabStops tests delete_ before using it.
    if (editor_->canDelete()) {
        auto* remove = new widgets::PushButton(qtText(kDeleteTitle));
        remove->setDestructive(true);
        delete_ = remove;
        QObject::connect(delete_, &QPushButton::clicked, this, [this] { editor_->deleteStyle(); });
        layout->addWidget(delete_);
    }
    layout->addStretch(1);
    cancel_ = new widgets::PushButton(qtText(kCancelTitle));
    // Cancel goes through reject, the path Escape takes in a QDialog, so both end the same way.
    QObject::connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
    VynTooltipModifier::attach(*cancel_, panel, {.text = tooltips::kEditorCancel});
    layout->addWidget(cancel_);
    save_ = new widgets::PushButton(qtText(kSaveTitle));
    // As the dialog's default button, Save receives a Return that no other control has used.
    save_->setDefault(true);
    QObject::connect(save_, &QPushButton::clicked, this, [this] { editor_->save(); });
    VynTooltipModifier::attach(*save_, panel, {.text = tooltips::kEditorSave});
    layout->addWidget(save_);
    return buttons;
}

// The draft follows the colour dialog while it is open; a cancel puts back the colour text the
// draft held when it opened, exactly, even one that does not parse.
void StyleEditorSheet::followDialog(widgets::ColorWell& well, std::string (*field)(const DockStyle&),
                                    void (*restore)(StyleEditor&, const std::string&)) {
    well.setLive(true);
    // Each well has its own remembered text, shared by the two handlers because they outlive this
    // call.
    auto before = std::make_shared<std::string>();
    // The text is taken at the click, before the dialog can report a live pick; taken later, it
    // could already hold a colour being tried out.
    QObject::connect(&well, &QAbstractButton::clicked, this,
                     [this, before, field] { *before = field(editor_->draft()); });
    // The text is restored rather than a colour: one that does not parse shows as black, and
    // setting that colour would overwrite the original text with black's.
    well.setOnCancelled([this, before, restore] { edit([&](StyleEditor& e) { restore(e, *before); }); });
}

// Tab follows the sheet from top to bottom, then along the buttons.
void StyleEditorSheet::orderTabStops() {
    std::vector<QWidget*> order{name_, dockColor_, lineColor_, &lineSize_->row().slider()};
    // A slider may come without a number field, so the field joins the order only when there is
    // one.
    if (lineSize_->numberField()) order.push_back(lineSize_->numberField());
    order.insert(order.end(), {softEdge_, &acrossButton(), &alongButton(), &opacity_->row().slider()});
    if (delete_) order.push_back(delete_);
    order.insert(order.end(), {cancel_, save_});
    // setTabOrder links one pair at a time, so every stop is chained to the one before it. An edit
    // request with a number field has 12 stops and so 11 links.
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

QAbstractButton& StyleEditorSheet::acrossButton() const {
    return direction_->segment(0);
}

QAbstractButton& StyleEditorSheet::alongButton() const {
    return direction_->segment(1);
}

// The one path for changes made in the form. The controls are refreshed even when the editor found
// nothing to change.
void StyleEditorSheet::edit(const std::function<void(StyleEditor&)>& change) {
    change(*editor_);
    render();
}

void StyleEditorSheet::render() {
    const DockStyle& draft = editor_->draft();
    DockPreview::Input preview = preview_->input();
    preview.fill = editor_->fill();
    preview_->setInput(std::move(preview));

    // The blockers hold until the function returns. Without them, setting a control could emit its
    // change signal, which would enter edit and then render again.
    const QSignalBlocker blockName(name_), blockDock(dockColor_), blockLine(lineColor_), blockSize(lineSize_),
        blockSoft(softEdge_), blockOpacity(opacity_);
    // Set only when it differs, so typing keeps its cursor.
    if (name_->text() != qtText(draft.name)) name_->setText(qtText(draft.name));
    // Colours are read through the editor, not from the draft's text, so there is a colour to show
    // even when the text does not parse.
    dockColor_->setColor(widgets::qtColor(editor_->dockColor()));
    lineColor_->setColor(widgets::qtColor(editor_->lineColor()));
    lineSize_->setValue(draft.lineSize);
    softEdge_->setChecked(draft.softEdge);
    direction_->setSelected(draft.alongDock ? 1 : 0);
    opacity_->setValue(draft.opacity);
}

// An open editor is cancelled first, and its dismiss callback then ends the dialog through finish.
// An editor that was never shown or is already closed has no draft to withdraw, so the dialog ends
// directly.
void StyleEditorSheet::reject() {
    if (editor_->isOpen()) {
        editor_->cancel();
    } else {
        finish();
    }
}

// Hides the dialog and emits finished. The editor is no longer open at this point, so the hide
// this causes does not cancel again. The result code is the same after Save as after Cancel; it
// does not tell them apart.
void StyleEditorSheet::finish() {
    QDialog::done(QDialog::Rejected);
}

void StyleEditorSheet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The draft is published from here, not from the constructor, so a sheet that is built but
    // never shown leaves the store alone. Later show events publish nothing more.
    editor_->appear();
}

bool StyleEditorSheet::eventFilter(QObject* watched, QEvent* event) {
    // A spontaneous hide (the window system's, such as minimising) closes nothing.
    if (watched == parent() && event->type() == QEvent::Hide && !event->spontaneous() && editor_->isOpen())
        reject();
    // The event still goes to the base filter; the sheet reacts to the hide without stopping it.
    return QDialog::eventFilter(watched, event);
}

// Hidden by anything but its buttons: that is a Cancel.
void StyleEditorSheet::hideEvent(QHideEvent* event) {
    // A hide that comes from finish finds the editor closed and does nothing more.
    QDialog::hideEvent(event);
    if (!event->spontaneous() && editor_->isOpen()) editor_->cancel();
}

void presentStyleEditor(QWidget& host, AppServices& services,
                        std::shared_ptr<VynTooltipFloatingPanelController> panel,
                        const StyleEditorRequest& request, std::function<void()> onClosed) {
    // The host can be any widget inside the window; the sheet attaches to the top-level one, which
    // is also where an earlier sheet is looked for.
    QWidget* window = host.window();
    // Built without moc, so Qt's own cast would take any dialog on the window (a colour dialog,
    // the per-app sheet) for a style editor.
    for (auto* child : window->findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
        // reject takes effect at once: the old draft is cleared and its onClosed has run before
        // the new sheet is made. The closed sheet remains a child of the window until its deferred
        // deletion, hence the isOpen test.
        if (auto* open = dynamic_cast<StyleEditorSheet*>(child); open && open->isOpen()) open->reject();
    }
    // The window is the parent and so owns the sheet, which normally deletes itself sooner, once
    // it has finished.
    auto* sheet = new StyleEditorSheet(*window, services, panel, request, std::move(onClosed));
    // open returns without waiting for the user, so the caller learns of the closing only through
    // onClosed.
    sheet->open();
}

}  // namespace rivurazi::ui
