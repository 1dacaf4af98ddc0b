#include "settings_ui/style_editor_sheet.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <vector>

#include "app/app_services.h"
#include "platform/symbol_names.h"
#include "settings_ui/dock_preview.h"
#include "settings_ui/percent_slider.h"
#include "settings_ui/tooltip_panel.h"
#include "tooltip/vyn_tooltip_floating_panel_controller.h"
#include "tooltip/vyn_tooltip_modifier.h"
#include "tooltip/vyn_tooltip_texts.h"
#include "widgets/color_well.h"
#include "widgets/form_row.h"
#include "widgets/frame_pacer.h"
#include "widgets/qt_color.h"
#include "widgets/qt_text.h"
#include "widgets/rounded_box.h"
#include "widgets/symbol_icons.h"
#include "widgets/toggle_switch.h"

namespace rivurazi::ui {

using widgets::qtText;
using widgets::stdText;

namespace {

constexpr int kFormMargin = 20;
constexpr int kGroupSpacing = 14;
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
        if (layout_->count() > 0) layout_->addWidget(new widgets::RowSeparator(10, this));
        layout_->addWidget(row);
    }

  private:
    QVBoxLayout* layout_;
};

QWidget* row(const char* title, QWidget* control) {
    auto* r = new widgets::FormRow(qtText(title), {}, control);
    r->setAccessibleName(qtText(title));
    r->setMinimumHeight(34);
    return r;
}

// One half of a two-segment picker; the selected half is filled with the accent colour.
QToolButton* segment(const char* title, const char* symbol, bool leading, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(qtText(title));
    b->setAccessibleName(qtText(title));
    const QPalette& palette = parent->palette();
    widgets::SymbolIcons::Colors colors{
        palette.color(QPalette::ButtonText), {}, palette.color(QPalette::HighlightedText), {}};
    b->setIcon(widgets::SymbolIcons::icon(symbol, colors));
    const QString corners =
        leading ? QStringLiteral("border-top-left-radius: 6px; border-bottom-left-radius: 6px;")
                : QStringLiteral(
                      "border-top-right-radius: 6px; border-bottom-right-radius: 6px;"
                      " border-left: none;");
    b->setStyleSheet(
        QStringLiteral("QToolButton { border: 1px solid palette(mid); background: palette(button);"
                       " padding: 3px 8px; %1 }"
                       " QToolButton:checked { background: palette(highlight);"
                       " color: palette(highlighted-text); border-color: palette(highlight); }")
            .arg(corners));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setCheckable(true);
    b->setAutoExclusive(true);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

}  // namespace

StyleEditorSheet::StyleEditorSheet(QWidget& window, AppServices& services, const StyleEditorRequest& request,
                                   std::function<void()> onClosed)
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
    const auto panel = tooltipPanel(services);
    stack->addWidget(makeForm(panel));
    stack->addStretch(1);
    stack->addWidget(makeButtons(panel));
    render();
    // The settings window going away takes its sheet along.
    window.installEventFilter(this);
    QObject::connect(this, &QDialog::finished, this, [this] {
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
    preview_ = new DockPreview({.fill = editor_->fill(),
                                .enabled = true,
                                .indicatorColor = kPreviewIndicatorColor,
                                .showIndicators = false,
                                .compact = false,
                                .minimal = false,
                                .tileColors = DockPreview::standardTileColors()});
    first->addRow(preview_);
    name_ = new QLineEdit;
    name_->setFixedWidth(kControlWidth);
    name_->setAccessibleName(qtText(kNameTitle));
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
    second->addRow(row(kDockColorTitle, dockColor_));
    lineColor_ = new widgets::ColorWell;
    lineColor_->setAccessibleName(qtText(kLineColorTitle));
    lineColor_->setOnPicked([this](const QColor& c) {
        edit([&](StyleEditor& e) { e.setLineColor(widgets::platformColor(c)); });
    });
    second->addRow(row(kLineColorTitle, lineColor_));
    lineSize_ = new PercentSlider(panel, {.editable = true, .tooltip = tooltips::kLineSize});
    lineSize_->setMinimumWidth(kControlWidth);
    lineSize_->setAccessibleName(qtText(kLineSizeTitle));
    lineSize_->setValueChanged([this](double v) { edit([v](StyleEditor& e) { e.setLineSize(v); }); });
    second->addRow(row(kLineSizeTitle, lineSize_));
    softEdge_ = new widgets::ToggleSwitch;
    softEdge_->setAccessibleName(qtText(kSoftEdgeTitle));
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
    across_ = segment(kAcrossTitle, symbols::kArrowUpAndDown, true, picker);
    along_ = segment(kAlongTitle, symbols::kArrowLeftAndRight, false, picker);
    layout->addWidget(across_);
    layout->addWidget(along_);
    QObject::connect(across_, &QAbstractButton::clicked, this,
                     [this] { edit([](StyleEditor& e) { e.setAlongDock(false); }); });
    QObject::connect(along_, &QAbstractButton::clicked, this,
                     [this] { edit([](StyleEditor& e) { e.setAlongDock(true); }); });
    return picker;
}

QWidget* StyleEditorSheet::makeButtons(const std::shared_ptr<VynTooltipFloatingPanelController>& panel) {
    auto* buttons = new QWidget;
    auto* layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(kFormMargin, 0, kFormMargin, 16);
    if (editor_->canDelete()) {
        delete_ = new QPushButton(qtText(kDeleteTitle));
        delete_->setAutoDefault(false);
        // The destructive role: drawn in red.
        QPalette red = delete_->palette();
        red.setColor(QPalette::ButtonText, QColor(0xD7, 0x2C, 0x20));
        delete_->setPalette(red);
        QObject::connect(delete_, &QPushButton::clicked, this, [this] { editor_->deleteStyle(); });
        layout->addWidget(delete_);
    }
    layout->addStretch(1);
    cancel_ = new QPushButton(qtText(kCancelTitle));
    cancel_->setAutoDefault(false);
    QObject::connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
    VynTooltipModifier::attach(*cancel_, panel, {.text = tooltips::kEditorCancel});
    layout->addWidget(cancel_);
    save_ = new QPushButton(qtText(kSaveTitle));
    save_->setDefault(true);
    QObject::connect(save_, &QPushButton::clicked, this, [this] { editor_->save(); });
    VynTooltipModifier::attach(*save_, panel, {.text = tooltips::kEditorSave});
    layout->addWidget(save_);
    return buttons;
}

void StyleEditorSheet::edit(const std::function<void(StyleEditor&)>& change) {
    change(*editor_);
    render();
}

void StyleEditorSheet::render() {
    const DockStyle& draft = editor_->draft();
    DockPreview::Input preview = preview_->input();
    preview.fill = editor_->fill();
    preview_->setInput(std::move(preview));

    const QSignalBlocker blockName(name_), blockDock(dockColor_), blockLine(lineColor_), blockSize(lineSize_),
        blockSoft(softEdge_), blockAcross(across_), blockAlong(along_), blockOpacity(opacity_);
    // Set only when it differs, so typing keeps its cursor.
    if (name_->text() != qtText(draft.name)) name_->setText(qtText(draft.name));
    dockColor_->setColor(widgets::qtColor(editor_->dockColor()));
    lineColor_->setColor(widgets::qtColor(editor_->lineColor()));
    lineSize_->setValue(draft.lineSize);
    softEdge_->setChecked(draft.softEdge);
    (draft.alongDock ? along_ : across_)->setChecked(true);
    opacity_->setValue(draft.opacity);
}

void StyleEditorSheet::reject() {
    if (editor_->isOpen()) {
        editor_->cancel();
    } else {
        finish();
    }
}

void StyleEditorSheet::finish() {
    QDialog::done(QDialog::Rejected);
}

void StyleEditorSheet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    editor_->appear();
}

bool StyleEditorSheet::eventFilter(QObject* watched, QEvent* event) {
    // A spontaneous hide (the window system's, such as minimising) closes nothing.
    if (watched == parent() && event->type() == QEvent::Hide && !event->spontaneous() && editor_->isOpen())
        reject();
    return QDialog::eventFilter(watched, event);
}

// Hidden by anything but its buttons: that is a Cancel.
void StyleEditorSheet::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous() && editor_->isOpen()) editor_->cancel();
}

void presentStyleEditor(QWidget& host, AppServices& services, const StyleEditorRequest& request,
                        std::function<void()> onClosed) {
    QWidget* window = host.window();
    for (auto* open : window->findChildren<StyleEditorSheet*>(Qt::FindDirectChildrenOnly)) {
        if (open->isOpen()) open->reject();
    }
    auto* sheet = new StyleEditorSheet(*window, services, request, std::move(onClosed));
    sheet->open();
}

}  // namespace rivurazi::ui
