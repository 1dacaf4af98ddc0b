/*
 * Lays out a fixed-size sheet of three stacked parts and connects its controls to a model that
 * does the reading and writing. An edit goes to the model, the model writes the store, and the
 * change callback runs render(), which refills the list and the running-app menu; the handlers do
 * not touch the list themselves. Focus movement is worked out here by number, because the list
 * does not keep a widget for a row out of sight. The parts must be built before the first
 * render(), which uses their widgets unchecked.
 */
#include "settings_ui/per_app_colors_editor.h"

#include <QCollator>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/app_services.h"
#include "platform/symbol_names.h"
#include "settings_ui/dots_tab_model.h"
#include "settings_ui/per_app_colors_editor_row.h"
#include "settings_ui/per_app_colors_list.h"
#include "tooltip/vyn_tooltip_floating_panel_controller.h"
#include "tooltip/vyn_tooltip_modifier.h"
#include "tooltip/vyn_tooltip_texts.h"
#include "widgets/app_icon_painter.h"
#include "widgets/color_well.h"
#include "widgets/frame_pacer.h"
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
    // Copies of the returned function share this collator, which lives as long as the last of
    // them. The result's sign gives the order: negative when `a` comes first, zero when the two
    // are equal.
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

// `content` is an out parameter: the caller adds its widgets to it, while the returned frame owns
// it. The layout starts out packed into the top left corner, which a caller can clear if its
// content should fill the box.
widgets::RoundedBox* box(QWidget* parent, QVBoxLayout*& content) {
    auto* frame = new widgets::RoundedBox(parent);
    content = new QVBoxLayout(frame);
    content->setContentsMargins(kBoxPadding, kBoxPadding, kBoxPadding, kBoxPadding);
    content->setSpacing(kLineSpacing);
    content->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    return frame;
}

}  // namespace

// The sheet is attached to the parent's top-level window, not to the parent itself; a null parent
// is accepted and gives a dialog without an owner.
PerAppIndicatorColorsEditor::PerAppIndicatorColorsEditor(
    AppServices& services, std::shared_ptr<VynTooltipFloatingPanelController> panel, QWidget* parent)
    : QDialog(parent ? parent->window() : nullptr), services_(services), panel_(std::move(panel)) {
    // The dialog deletes itself on closing, so it has to be made with `new`, and a plain pointer
    // to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    // Named after the row that opens it, where the window manager shows a title.
    setWindowTitle(qtText(dots_texts::kPerAppColors));
    setFixedSize(kWidth, kHeight);
    setSizeGripEnabled(false);
    widgets::FramePacer::install(*this, services.mainLoop());
    // Made before the widgets, since the callbacks handed to the list and buttons go through
    // model_. Its own callback needs those widgets, which exist by the time a later store change
    // is announced.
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
    // With the sole stretch factor, this part takes the height that the add box and the bottom bar
    // leave over.
    layout->addWidget(overrides, 1);
    layout->addWidget(add);
    layout->addWidget(makeBottomBar());
    render();
}

PerAppIndicatorColorsEditor::~PerAppIndicatorColorsEditor() = default;

QWidget* PerAppIndicatorColorsEditor::makeOverridesBox() {
    QVBoxLayout* content = nullptr;
    auto* frame = box(this, content);
    // An aligned layout keeps to its preferred size; clearing the alignment lets the list spread
    // over the whole box.
    content->setAlignment({});
    content->addWidget(headline(per_app_texts::kOverrides, frame));

    emptyHint_ = new QLabel(qtText(per_app_texts::kEmptyHint), frame);
    emptyHint_->setWordWrap(true);
    emptyHint_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    emptyHint_->setForegroundRole(QPalette::PlaceholderText);
    // Aligned only vertically, so it wraps at the box's width rather than at a width of its own.
    content->addWidget(emptyHint_, 0, Qt::AlignTop);

    // Rows come and go as the list scrolls, so whatever a row needs is supplied through these
    // callbacks: tooltips when it is prepared, its name, icon and colour when it is resolved.
    // Edits are passed on by bundle identifier, not by row position, which may shift when the
    // overrides change.
    list_ = new PerAppColorsList(
        {.prepare =
             [this](PerAppColorsEditorRow& row) {
                 VynTooltipModifier::attach(row.colorWell(), panel_, {.text = tooltips::kPerAppDotColor});
                 VynTooltipModifier::attach(row.removeButton(), panel_, {.text = tooltips::kPerAppRemove});
             },
         .resolve = [this](const PerAppOverride& stored) { return model_->entry(stored); },
         .picked = [this](const std::string& id, const Color& color) { model_->setColor(id, color); },
         .remove = [this](const std::string& id) { model_->remove(id); },
         .focusPastEnd =
             [this] {
                 // Asked for at the time of the call, because the running-app button may have been
                 // hidden since the list was made.
                 const auto after = controlsAfterList();
                 if (!after.empty()) after.front()->setFocus(Qt::OtherFocusReason);
             }},
        frame);
    content->addWidget(list_, 1);
    // While the list shows, its stretch of 1 leaves this spacer nothing. When the list is hidden,
    // the spacer takes the free height and the hint stays at the top.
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
    // The menu starts empty and belongs to the button; renderChoices() fills it.
    chooseButton_->setMenu(new QMenu(chooseButton_));
    VynTooltipModifier::attach(*chooseButton_, panel_, {.text = tooltips::kRunningAppPicker});
    content->addWidget(chooseButton_, 0, Qt::AlignLeft);

    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    field_ = new QLineEdit(frame);
    field_->setPlaceholderText(qtText(per_app_texts::kBundleIdPlaceholder));
    field_->setAccessibleName(qtText(per_app_texts::kBundleIdAccessibleName));
    field_->setClearButtonEnabled(false);
    // QLineEdit lets Return travel on to the dialog, which would press Done. The filter sees the
    // key first and can keep it.
    field_->installEventFilter(this);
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
    // The default button is the one QDialog presses on a Return that nothing else has taken.
    doneButton_->setDefault(true);
    doneButton_->setAutoDefault(true);
    QObject::connect(doneButton_, &QPushButton::clicked, this, &QDialog::accept);
    VynTooltipModifier::attach(*doneButton_, panel_, {.text = tooltips::kPerAppClose});
    layout->addWidget(doneButton_);
    return bar;
}

// The model answers with the text the field should hold next: empty once an identifier was taken,
// unchanged when there was nothing but blanks. Equal text is not set again, which leaves the
// cursor where it was.
void PerAppIndicatorColorsEditor::addFromField() {
    const QString next = qtText(model_->addManual(stdText(field_->text())));
    if (next == field_->text()) return;
    const QSignalBlocker blocker(field_);
    field_->setText(next);
}

std::vector<PerAppColorsEditorRow*> PerAppIndicatorColorsEditor::rows() const {
    return list_->rows();
}

void PerAppIndicatorColorsEditor::render() {
    renderRows();
    renderChoices();
}

// The list and the hint swap places: exactly one of them is shown, depending on whether there are
// overrides.
void PerAppIndicatorColorsEditor::renderRows() {
    list_->setOverrides(model_->overrides());
    const bool empty = list_->count() == 0;
    emptyHint_->setVisible(empty);
    list_->setVisible(!empty);
}

// isVisibleTo() asks whether a control would show if the sheet did, so the answer is also right
// before the sheet is on screen.
std::vector<QWidget*> PerAppIndicatorColorsEditor::controlsAfterList() const {
    std::vector<QWidget*> out;
    for (QWidget* control : std::initializer_list<QWidget*>{chooseButton_, field_, addButton_, doneButton_}) {
        if (control->isVisibleTo(this) && control->isEnabled()) out.push_back(control);
    }
    return out;
}

// Reading order: each row's colour well and Remove, then the controls after the list, round
// again. Only the rows in sight exist, so the list is walked by index and scrolled as it goes.
bool PerAppIndicatorColorsEditor::focusNextPrevChild(bool next) {
    // Stops are numbered with two for each row, then one for each control after the list. With 3
    // rows and four controls there are 10: row 1 has its colour well at 2 and Remove at 3, and the
    // field is at 7. Forward from Done, (9 + 1) % 10 is 0, the first well.
    const std::vector<QWidget*> after = controlsAfterList();
    const std::size_t rowStops = 2 * list_->count();
    const std::size_t stops = rowStops + after.size();
    if (stops == 0) return QDialog::focusNextPrevChild(next);
    QWidget* focus = focusWidget();
    std::optional<std::size_t> at;
    if (auto index = list_->indexOf(focus)) {
        auto* row = dynamic_cast<PerAppColorsEditorRow*>(focus->parentWidget());
        at = 2 * *index + (row && focus == &row->removeButton() ? 1 : 0);
    } else if (auto found = std::find(after.begin(), after.end(), focus); found != after.end()) {
        at = rowStops + static_cast<std::size_t>(found - after.begin());
    } else if (focus == chooseButton_) {
        // It hid itself, its last app added: the focus goes on to the field.
        at = (rowStops + stops - 1) % stops;
    }
    // The indexes are unsigned, so a step back adds stops - 1 instead of subtracting 1, which
    // would wrap at stop 0. When the focus is on none of the stops, forward enters at the first
    // and backward at the last.
    const std::size_t to = at ? (*at + (next ? 1 : stops - 1)) % stops : (next ? 0 : stops - 1);
    const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    if (to >= rowStops) {
        after[to - rowStops]->setFocus(reason);
        return true;
    }
    // The row may not exist until it is scrolled into sight, so it is revealed before its controls
    // are used. Stop 3 gives row 3 / 2 = 1 and, being odd, its Remove button.
    PerAppColorsEditorRow& row = list_->reveal(to / 2);
    QWidget& control = to % 2 ? static_cast<QWidget&>(row.removeButton()) : row.colorWell();
    control.setFocus(reason);
    return true;
}

bool PerAppIndicatorColorsEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter on the number pad carries KeypadModifier, so that one is ignored. With Shift,
        // Control or another modifier the key passes through untouched.
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // Kept for comparison: addFromField() clears the field when it takes an identifier, so
            // changed text means the key has been used and must not reach Done as well. That holds
            // for an identifier already in the list too.
            const QString typed = field_->text();
            addFromField();
            // What was typed is added, never closed away; with nothing to add, Return is Done's.
            if (field_->text() != typed) return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The menu is rebuilt from scratch, as adding or removing an override changes which apps are on
// offer.
void PerAppIndicatorColorsEditor::renderChoices() {
    const auto choices = model_->runningAppChoices();
    QMenu* menu = chooseButton_->menu();
    // This also deletes the old actions, which the menu owns, and their connections with them.
    menu->clear();
    const QColor symbolColor = palette().color(QPalette::PlaceholderText);
    for (const auto& choice : choices) {
        QAction* item = menu->addAction(
            QIcon(widgets::appIconPixmap(choice.icon, kMenuIconSide, symbolColor, devicePixelRatioF())),
            qtText(choice.localizedName));
        item->setData(qtText(choice.bundleIdentifier));
        // The handler runs long after `choices` is gone, so it captures its own copy of the
        // identifier.
        const std::string id = choice.bundleIdentifier;
        QObject::connect(item, &QAction::triggered, this, [this, id] { model_->addOverride(id); });
    }
    // An empty menu would open on nothing, so the button goes away with its last choice. If it had
    // the focus, focusNextPrevChild() still knows where to go on from.
    chooseButton_->setVisible(!choices.empty());
}

}  // namespace rivurazi::ui
