#include "settings_ui/per_app_colors_editor.h"

#include <QCollator>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/app_services.h"
#include "platform/symbol_names.h"
#include "settings_ui/dots_tab_model.h"
#include "settings_ui/per_app_colors_editor_row.h"
#include "settings_ui/tooltip_panel.h"
#include "tooltip/vyn_tooltip_floating_panel_controller.h"
#include "tooltip/vyn_tooltip_modifier.h"
#include "tooltip/vyn_tooltip_texts.h"
#include "widgets/app_icon_painter.h"
#include "widgets/color_well.h"
#include "widgets/qt_text.h"
#include "widgets/rounded_box.h"
#include "widgets/symbol_icons.h"

namespace rivurazi::ui {

using widgets::qtText;
using widgets::stdText;

namespace {

constexpr int kBoxPadding = 12;
constexpr int kLineSpacing = 8;
constexpr int kBottomBarHeight = 52;
constexpr int kMenuIconSide = 16;

// Case-insensitive in the user's locale.
PerAppColorsEditorModel::Compare localeCompare() {
    auto collator = std::make_shared<QCollator>(QLocale::system());
    collator->setCaseSensitivity(Qt::CaseInsensitive);
    return [collator](const std::string& a, const std::string& b) {
        return collator->compare(qtText(a), qtText(b));
    };
}

QLabel* headline(const char* text, QWidget* parent) {
    auto* label = new QLabel(qtText(text), parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

widgets::RoundedBox* box(QWidget* parent, QVBoxLayout*& content) {
    auto* frame = new widgets::RoundedBox(parent);
    content = new QVBoxLayout(frame);
    content->setContentsMargins(kBoxPadding, kBoxPadding, kBoxPadding, kBoxPadding);
    content->setSpacing(kLineSpacing);
    content->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    return frame;
}

}  // namespace

PerAppIndicatorColorsEditor::PerAppIndicatorColorsEditor(AppServices& services, QWidget* parent)
    : QDialog(parent ? parent->window() : nullptr), services_(services), panel_(tooltipPanel(services)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    // Named after the row that opens it, where the window manager shows a title.
    setWindowTitle(qtText(dots_texts::kPerAppColors));
    setFixedSize(kWidth, kHeight);
    setSizeGripEnabled(false);
    model_ = std::make_unique<PerAppColorsEditorModel>(
        *services.settings(), services.workspace(), services.mainLoop(), [this] { render(); },
        localeCompare());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* overrides = new QWidget(this);
    auto* overridesLayout = new QVBoxLayout(overrides);
    overridesLayout->setContentsMargins(12, 12, 12, 0);
    overridesLayout->addWidget(makeOverridesBox());
    auto* add = new QWidget(this);
    auto* addLayout = new QVBoxLayout(add);
    addLayout->setContentsMargins(12, 0, 12, 8);
    addLayout->addWidget(makeAddBox());
    layout->addWidget(overrides, 1);
    layout->addWidget(add);
    layout->addWidget(makeBottomBar());
    render();
}

PerAppIndicatorColorsEditor::~PerAppIndicatorColorsEditor() = default;

QWidget* PerAppIndicatorColorsEditor::makeOverridesBox() {
    QVBoxLayout* content = nullptr;
    auto* frame = box(this, content);
    content->setAlignment({});
    content->addWidget(headline(per_app_texts::kOverrides, frame));

    emptyHint_ = new QLabel(qtText(per_app_texts::kEmptyHint), frame);
    emptyHint_->setWordWrap(true);
    emptyHint_->setForegroundRole(QPalette::PlaceholderText);
    content->addWidget(emptyHint_, 0, Qt::AlignTop | Qt::AlignLeft);

    scroll_ = new QScrollArea(frame);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* list = new QWidget();
    rowsLayout_ = new QVBoxLayout(list);
    rowsLayout_->setContentsMargins(0, 2, 0, 2);
    rowsLayout_->setSpacing(8);
    rowsLayout_->addStretch(1);
    scroll_->setWidget(list);
    // The list sits on the box's own background.
    list->setAutoFillBackground(false);
    scroll_->viewport()->setAutoFillBackground(false);
    content->addWidget(scroll_, 1);
    content->addStretch(0);
    return frame;
}

QWidget* PerAppIndicatorColorsEditor::makeAddBox() {
    QVBoxLayout* content = nullptr;
    auto* frame = box(this, content);
    content->addWidget(headline(per_app_texts::kAdd, frame));

    chooseButton_ = new QToolButton(frame);
    chooseButton_->setText(qtText(per_app_texts::kChooseRunningApp));
    chooseButton_->setIcon(
        widgets::SymbolIcons::icon(symbols::kMacWindowOnRectangle, palette().color(QPalette::ButtonText)));
    chooseButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    chooseButton_->setPopupMode(QToolButton::InstantPopup);
    chooseButton_->setMenu(new QMenu(chooseButton_));
    VynTooltipModifier::attach(*chooseButton_, panel_, {.text = tooltips::kRunningAppPicker});
    content->addWidget(chooseButton_, 0, Qt::AlignLeft);

    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    field_ = new QLineEdit(frame);
    field_->setPlaceholderText(qtText(per_app_texts::kBundleIdPlaceholder));
    field_->setAccessibleName(qtText(per_app_texts::kBundleIdAccessibleName));
    field_->setClearButtonEnabled(false);
    row->addWidget(field_, 1);
    addButton_ = new QToolButton(frame);
    addButton_->setText(qtText(per_app_texts::kAdd));
    addButton_->setAccessibleName(qtText(per_app_texts::kAdd));
    addButton_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    addButton_->setAutoRaise(true);
    addButton_->setIconSize(QSize(20, 20));
    addButton_->setIcon(
        widgets::SymbolIcons::icon(symbols::kPlusCircleFill, palette().color(QPalette::Highlight)));
    addButton_->setCursor(Qt::PointingHandCursor);
    QObject::connect(addButton_, &QToolButton::clicked, this, [this] { addFromField(); });
    VynTooltipModifier::attach(*addButton_, panel_, {.text = tooltips::kPerAppAdd});
    row->addWidget(addButton_);
    content->addLayout(row);
    return frame;
}

QWidget* PerAppIndicatorColorsEditor::makeBottomBar() {
    auto* bar = new QWidget(this);
    bar->setFixedHeight(kBottomBarHeight);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(20, 0, 20, 0);
    layout->addStretch(1);
    doneButton_ = new QPushButton(qtText(per_app_texts::kDone), bar);
    doneButton_->setAccessibleName(qtText(per_app_texts::kDone));
    doneButton_->setDefault(true);
    doneButton_->setAutoDefault(true);
    QObject::connect(doneButton_, &QPushButton::clicked, this, &QDialog::accept);
    VynTooltipModifier::attach(*doneButton_, panel_, {.text = tooltips::kPerAppClose});
    layout->addWidget(doneButton_);
    return bar;
}

void PerAppIndicatorColorsEditor::addFromField() {
    const QString next = qtText(model_->addManual(stdText(field_->text())));
    if (next == field_->text()) return;
    const QSignalBlocker blocker(field_);
    field_->setText(next);
}

std::vector<PerAppColorsEditorRow*> PerAppIndicatorColorsEditor::rows() const {
    std::vector<PerAppColorsEditorRow*> out;
    for (int i = 0; i < rowsLayout_->count(); ++i) {
        if (auto* row = dynamic_cast<PerAppColorsEditorRow*>(rowsLayout_->itemAt(i)->widget()))
            out.push_back(row);
    }
    return out;
}

void PerAppIndicatorColorsEditor::render() {
    renderRows();
    renderChoices();
}

// Rows are kept by bundle identifier and only refreshed, so a colour dialog opened from a row
// outlives a redraw caused elsewhere.
void PerAppIndicatorColorsEditor::renderRows() {
    const auto entries = model_->entries();
    std::map<std::string, PerAppColorsEditorRow*> kept;
    for (const auto& entry : entries) {
        auto found = rowsById_.find(entry.bundleIdentifier);
        PerAppColorsEditorRow* row = nullptr;
        if (found != rowsById_.end()) {
            row = found->second;
            rowsById_.erase(found);
        } else {
            row = new PerAppColorsEditorRow(rowsLayout_->parentWidget());
            VynTooltipModifier::attach(row->colorWell(), panel_, {.text = tooltips::kPerAppDotColor});
            VynTooltipModifier::attach(row->removeButton(), panel_, {.text = tooltips::kPerAppRemove});
            const std::string id = entry.bundleIdentifier;
            row->setOnPicked([this, id](const Color& color) { model_->setColor(id, color); });
            row->setOnRemove([this, id] { model_->remove(id); });
        }
        row->display(entry);
        kept.emplace(entry.bundleIdentifier, row);
    }
    for (auto& [id, gone] : rowsById_) gone->deleteLater();
    for (auto& [id, gone] : rowsById_) rowsLayout_->removeWidget(gone);
    rowsById_ = std::move(kept);
    // In order, before the closing stretch.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto* row = rowsById_.at(entries[i].bundleIdentifier);
        rowsLayout_->removeWidget(row);
        rowsLayout_->insertWidget(static_cast<int>(i), row);
    }
    emptyHint_->setVisible(entries.empty());
    scroll_->setVisible(!entries.empty());
}

void PerAppIndicatorColorsEditor::renderChoices() {
    const auto choices = model_->runningAppChoices();
    QMenu* menu = chooseButton_->menu();
    menu->clear();
    const QColor symbolColor = palette().color(QPalette::PlaceholderText);
    for (const auto& choice : choices) {
        QAction* item = menu->addAction(
            QIcon(widgets::appIconPixmap(choice.icon, kMenuIconSide, symbolColor, devicePixelRatioF())),
            qtText(choice.localizedName));
        item->setData(qtText(choice.bundleIdentifier));
        const std::string id = choice.bundleIdentifier;
        QObject::connect(item, &QAction::triggered, this, [this, id] { model_->addOverride(id); });
    }
    chooseButton_->setVisible(!choices.empty());
}

}  // namespace rivurazi::ui
