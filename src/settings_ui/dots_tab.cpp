/*
 * Builds a settings form for the Dock's dots once and then keeps it in step with a model. Edits
 * flow one way: a control's callback calls a setter on the model, and the model's change callback
 * runs render(), which reads a fresh state and pushes it into the preview, the controls and the
 * option rows. The per-app colours sheet takes the same route: the button only asks the model, and
 * render() opens the sheet when the state's flag is set. build() has to finish before the first
 * render(), and editor_ keeps a second sheet from opening over the first.
 */
#include "settings_ui/dots_tab.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "platform/symbol_names.h"
#include "settings/app_settings.h"
#include "settings_ui/dock_preview.h"
#include "tooltip/vyn_slider_row.h"
#include "tooltip/vyn_tooltip_floating_panel_controller.h"
#include "tooltip/vyn_tooltip_modifier.h"
#include "tooltip/vyn_tooltip_texts.h"
#include "widgets/color_well.h"
#include "widgets/form_group.h"
#include "widgets/form_row.h"
#include "widgets/grouped_form.h"
#include "widgets/push_button.h"
#include "widgets/qt_color.h"
#include "widgets/qt_text.h"
#include "widgets/secondary_label.h"
#include "widgets/segmented_control.h"
#include "widgets/toggle_switch.h"

namespace rivurazi::ui {

using widgets::FormRow;
using widgets::qtText;

namespace {

constexpr int kSliderWidth = 210;

// One segment per shape, in the order of IndicatorShape's cases.
struct ShapeSegment {
    const char* title;
    const char* symbol;
};
// An entry's position is its meaning: picking the third segment yields index 2, which is cast
// straight to IndicatorShape, and render() casts the stored shape back to select a segment.
// Reordering the entries alone would store a different shape from the one shown.
constexpr ShapeSegment kShapeSegments[] = {
    {dots_texts::kCircle, symbols::kCircleFill},
    {dots_texts::kPill, symbols::kCapsuleFill},
    {dots_texts::kBar, symbols::kRectangleFill},
};

// The fixed blue, green, orange, pink, purple and teal tiles of every preview.
DockPreview::Input previewInput(const DotsTabState& s) {
    DockPreview::Input input;
    input.fill = s.fill;
    input.enabled = s.plateEnabled;
    input.indicatorColor = s.indicatorColorText;
    input.showIndicators = s.indicatorsEnabled;
    input.compact = true;
    // DockPreview::metrics() tests `minimal` before `compact`, so this flag decides the size: a
    // height of 50 plus a padding of 3 above and below, 56 in total.
    input.minimal = true;
    return input;
}

FormRow* formRow(const char* title, const char* symbol, QWidget* control) {
    // A string_view must not be built from a null pointer, so a row without a symbol passes an
    // empty view instead.
    auto* row = new FormRow(qtText(title), symbol ? std::string_view(symbol) : std::string_view(), control);
    row->setMinimumHeight(DotsSettingsTab::kMinimumRowHeight);
    return row;
}

}  // namespace

DotsSettingsTab::DotsSettingsTab(Services services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
    model_ = std::make_unique<DotsTabModel>(services_.settings, services_.mainLoop, [this] { render(); });
    // Creates the widgets that render() dereferences without null checks, so the two calls cannot
    // be swapped.
    build();
    render();
}

DotsSettingsTab::~DotsSettingsTab() {
    // Closing here, in the destructor's body, means the sheet's finished handler still finds
    // model_ alive. The QPointer is already null if the dialog was destroyed earlier.
    if (editor_) editor_->close();
}

void DotsSettingsTab::build() {
    const auto& panel = services_.tooltipPanel;
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    auto* form = new widgets::GroupedForm(widgets::GroupedForm::kTitledPage, this);
    page->addWidget(form);
    widgets::FormGroup& group =
        form->addGroup(qtText(dots_texts::kHeader), widgets::FormGroup::Kind::flushRows);

    // 1: the preview, edge to edge.
    preview_ = new DockPreview({}, &group);
    // The preview fixes its own height, so the gap of 4 below it comes from this wrapper's layout.
    auto* previewRow = new QWidget(&group);
    auto* previewLayout = new QVBoxLayout(previewRow);
    previewLayout->setContentsMargins(0, 0, 0, 4);
    previewLayout->addWidget(preview_);
    group.addRow(previewRow);

    // 2 and 3: the switch, and the hint moved up towards it while dots are off.
    dotsSwitch_ = new widgets::ToggleSwitch();
    QObject::connect(dotsSwitch_, &QAbstractButton::toggled, this,
                     [this](bool on) { model_->setIndicatorsEnabled(on); });
    auto* dotsRow = formRow(dots_texts::kCustomColoredDots, symbols::kCircleFill, dotsSwitch_);
    // A switch row's tooltip belongs to the whole row: title, symbol and switch.
    VynTooltipModifier::attach(*dotsRow, panel, {.text = tooltips::kCustomColoredDots});
    group.addRow(dotsRow);
    hint_ = new widgets::SecondaryLabel(qtText(dots_texts::kHint), &group);
    hint_->setWordWrap(true);
    hint_->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    QFont caption = hint_->font();
    // Scales whatever size the label starts with: 10 points become 8.5, which is why the
    // fractional getter and setter are used.
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    hint_->setFont(caption);
    hint_->setContentsMargins(20, 0, 20, 6);
    group.addCaption(hint_);

    // 4 to 10.
    hideAppleSwitch_ = new widgets::ToggleSwitch();
    QObject::connect(hideAppleSwitch_, &QAbstractButton::toggled, this,
                     [this](bool on) { model_->setHideAppleIndicators(on); });

    colorWell_ = new widgets::ColorWell();
    colorWell_->setOnPicked([this](const QColor& c) { model_->setColor(widgets::platformColor(c)); });

    size_ = new VynSliderRow(panel, tooltips::kDotSize, {DotsTabModel::kSizeMin, DotsTabModel::kSizeMax});
    size_->setFixedWidth(kSliderWidth);
    // The callback only hands the value on; the text beside the slider is set in render() from the
    // model's state.
    size_->setValueChanged([this](double v) { model_->setSize(v); });

    distance_ = new VynSliderRow(panel, tooltips::kDotDistance,
                                 {DotsTabModel::kDistanceMin, DotsTabModel::kDistanceMax});
    distance_->setFixedWidth(kSliderWidth);
    distance_->setValueChanged([this](double v) { model_->setDistance(v); });

    // Also sets shapes_, which the object names, the Tab order and render() use, so it has to run
    // before them.
    QWidget* shapePicker = makeShapePicker();

    glowSwitch_ = new widgets::ToggleSwitch();
    QObject::connect(glowSwitch_, &QAbstractButton::toggled, this, [this](bool on) { model_->setGlow(on); });

    editButton_ = new widgets::PushButton(qtText(dots_texts::kEdit));
    QObject::connect(editButton_, &QPushButton::clicked, this, [this] { model_->showPerAppColorsEditor(); });

    // The order is shared with dots_names::kOptionRows and with the fixed indices in rowTooltips
    // below. A row inserted or moved here needs the same change in both.
    optionRows_ = {
        formRow(dots_texts::kHideAppleIndicators, symbols::kEyeSlash, hideAppleSwitch_),
        formRow(dots_texts::kColor, symbols::kPaintPalette, colorWell_),
        formRow(dots_texts::kSize, nullptr, size_),
        formRow(dots_texts::kDistanceToIcon, symbols::kArrowsApartFromLine, distance_),
        formRow(dots_texts::kShape, nullptr, shapePicker),
        formRow(dots_texts::kGlow, symbols::kSparkles, glowSwitch_),
        formRow(dots_texts::kPerAppColors, symbols::kSwatchPalette, editButton_),
    };
    dotsSwitch_->setAccessibleName(qtText(dots_texts::kCustomColoredDots));
    hideAppleSwitch_->setAccessibleName(qtText(dots_texts::kHideAppleIndicators));
    colorWell_->setAccessibleName(qtText(dots_texts::kColor));
    glowSwitch_->setAccessibleName(qtText(dots_texts::kGlow));
    // The accessible name goes on the inner slider, the widget the Tab order visits, while the
    // object name below goes on the whole VynSliderRow.
    size_->slider().setAccessibleName(qtText(dots_texts::kSize));
    distance_->slider().setAccessibleName(qtText(dots_texts::kDistanceToIcon));
    const std::pair<QWidget*, const char*> names[] = {
        {preview_, dots_names::kPreview},         {hint_, dots_names::kHint},
        {dotsSwitch_, dots_names::kDotsSwitch},   {hideAppleSwitch_, dots_names::kHideAppleSwitch},
        {colorWell_, dots_names::kColorWell},     {size_, dots_names::kSizeSlider},
        {distance_, dots_names::kDistanceSlider}, {shapes_, dots_names::kShapePicker},
        {glowSwitch_, dots_names::kGlowSwitch},   {editButton_, dots_names::kEditButton},
    };
    for (const auto& [widget, name] : names) widget->setObjectName(name);
    for (std::size_t i = 0; i < optionRows_.size(); ++i)
        optionRows_[i]->setObjectName(dots_names::kOptionRows[i]);
    for (FormRow* row : optionRows_) group.addRow(row);
    // Rows 2 and 3, size and distance, are left out because their VynSliderRow already received
    // the panel and a tooltip text when it was made.
    const std::pair<FormRow*, const char*> rowTooltips[] = {
        {optionRows_[0], tooltips::kHideAppleIndicators},
        {optionRows_[1], tooltips::kDotColor},
        {optionRows_[4], tooltips::kDotShape},
        {optionRows_[5], tooltips::kGlow},
        {optionRows_[6], tooltips::kPerAppColors},
    };
    for (const auto& [row, text] : rowTooltips) VynTooltipModifier::attach(*row, panel, {.text = text});

    // Tab follows the rows from top to bottom.
    std::vector<QWidget*> order{dotsSwitch_, hideAppleSwitch_, colorWell_, &size_->slider(),
                                &distance_->slider()};
    for (int i = 0; i < shapes_->count(); ++i) order.push_back(&shapes_->segment(i));
    order.insert(order.end(), {glowSwitch_, editButton_});
    // Each call links one neighbouring pair, so the chain has one link fewer than widgets: with
    // three shape segments, ten widgets and nine links. Qt needs both widgets of a pair in the
    // same window, hence the links come after the rows have joined the group.
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

QWidget* DotsSettingsTab::makeShapePicker() {
    std::vector<widgets::SegmentedControl::Option> options;
    for (const ShapeSegment& segment : kShapeSegments)
        options.push_back({qtText(segment.title), segment.symbol});
    shapes_ = new widgets::SegmentedControl(options);
    shapes_->setAccessibleName(qtText(dots_texts::kShape));
    shapes_->setOnPicked([this](int index) { model_->setShape(static_cast<IndicatorShape>(index)); });
    return shapes_;
}

void DotsSettingsTab::render() {
    // Read once, so that the preview and all controls show the same moment.
    const DotsTabState s = model_->state();
    preview_->setInput(previewInput(s));
    hint_->setVisible(s.hintVisible);
    {
        // setChecked() emits toggled when the value changes, and the handlers from build() would
        // send it back to the model as if the user had clicked. The blockers last until the end of
        // this scope.
        const QSignalBlocker b1(dotsSwitch_), b2(hideAppleSwitch_), b3(glowSwitch_);
        dotsSwitch_->setChecked(s.indicatorsEnabled);
        hideAppleSwitch_->setChecked(s.hideAppleIndicators);
        glowSwitch_->setChecked(s.glow);
        shapes_->setSelected(static_cast<int>(s.shape));
    }
    colorWell_->setColor(widgets::qtColor(s.color));
    // Dragging keeps the slider where the pointer is; the label follows the stored value.
    if (!size_->isDragging()) size_->setValue(s.size);
    size_->setValueLabel(qtText(s.sizeLabel));
    if (!distance_->isDragging()) distance_->setValue(s.distance);
    distance_->setValueLabel(qtText(s.distanceLabel));
    // Qt disables a row's children along with it, so this covers titles and controls alike. The
    // dots switch is not in the array and stays usable to turn the rows on again.
    for (FormRow* row : optionRows_) row->setEnabled(s.indicatorsEnabled);

    // render() runs again while the sheet is open and the flag still set; the editor_ test stops
    // it from making another. The QPointer clears when the dialog is destroyed, not when it merely
    // closes, so a new request is honoured only after that.
    if (s.perAppColorsEditorShown && !editor_) presentPerAppColorsEditor();
}

void DotsSettingsTab::presentPerAppColorsEditor() {
    // Calling an empty std::function would throw std::bad_function_call.
    if (!services_.makePerAppColorsEditor) return;
    editor_ = services_.makePerAppColorsEditor(*this);
    // However the sheet closes, the flag goes back.
    QObject::connect(editor_, &QDialog::finished, this, [this] { model_->perAppColorsEditorClosed(); });
    // open() returns at once, unlike exec(), so render() is not held up and the end of the sheet
    // arrives through the connection made above.
    editor_->open();
}

}  // namespace rivurazi::ui
