/*
 * Builds a form of three rows and keeps its two switches in step with a model. A user's toggle
 * goes to the model; the model's change callback leads back to render(), which copies the model's
 * values onto the switches with their signals blocked. The update button keeps no state and just
 * calls the model.
 */
#include "settings_ui/general_tab.h"

#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "platform/symbol_names.h"
#include "tooltip/vyn_tooltip_modifier.h"
#include "tooltip/vyn_tooltip_texts.h"
#include "widgets/form_group.h"
#include "widgets/form_row.h"
#include "widgets/grouped_form.h"
#include "widgets/push_button.h"
#include "widgets/qt_text.h"
#include "widgets/toggle_switch.h"

namespace rivurazi::ui {

using widgets::FormRow;
using widgets::qtText;
using widgets::ToggleSwitch;

// The model is made while both switch pointers are still null. That works because its constructor
// stores the callback without calling it; a callback run during construction would reach render()
// before there is a switch to set.
GeneralSettingsTab::GeneralSettingsTab(Services services, QWidget* parent)
    : QWidget(parent), model_(std::move(services.model), [this] { render(); }) {
    // Just the `model` member of `services` was moved from above, so the panel can still be read
    // here.
    const auto& panel = services.tooltipPanel;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* form = new widgets::GroupedForm(this);
    layout->addWidget(form);
    widgets::FormGroup& group = form->addGroup();

    menuBarSwitch_ = new ToggleSwitch();
    menuBarSwitch_->setObjectName(general_names::kShowMenuBarIconSwitch);
    menuBarSwitch_->setAccessibleName(qtText(general_texts::kShowInMenuBar));
    auto* menuBarRow =
        new FormRow(qtText(general_texts::kShowInMenuBar), symbols::kMenubarRectangle, menuBarSwitch_);
    menuBarRow->setObjectName(general_names::kShowMenuBarIconRow);
    menuBarRow->setDetail(qtText(general_texts::kShowInMenuBarDetail));
    group.addRow(menuBarRow);

    loginSwitch_ = new ToggleSwitch();
    loginSwitch_->setObjectName(general_names::kLaunchAtLoginSwitch);
    loginSwitch_->setAccessibleName(qtText(general_texts::kLaunchAtLogin));
    auto* loginRow = new FormRow(qtText(general_texts::kLaunchAtLogin), symbols::kPower, loginSwitch_);
    loginRow->setObjectName(general_names::kLaunchAtLoginRow);
    group.addRow(loginRow);

    auto* updateButton = new widgets::PushButton(qtText(general_texts::kCheckForUpdates));
    updateButton->setObjectName(general_names::kCheckForUpdatesButton);
    auto* updatesRow =
        new FormRow(qtText(general_texts::kUpdates), symbols::kArrowTriangleCirclePath, updateButton);
    updatesRow->setObjectName(general_names::kUpdatesRow);
    group.addRow(updatesRow);

    VynTooltipModifier::attach(*menuBarRow, panel, {.text = tooltips::kShowInMenuBar});
    VynTooltipModifier::attach(*loginRow, panel, {.text = tooltips::kLaunchAtLogin});
    VynTooltipModifier::attach(*updatesRow, panel, {.text = tooltips::kCheckForUpdates});

    // Connected before the first render(), which therefore depends on its signal blockers to keep
    // the initial values from being written back as if the user had toggled them.
    connect(menuBarSwitch_, &QAbstractButton::toggled, this,
            [this](bool on) { model_.setShowMenuBarIcon(on); });
    connect(loginSwitch_, &QAbstractButton::toggled, this, [this](bool on) { model_.setLaunchAtLogin(on); });
    connect(updateButton, &QAbstractButton::clicked, this, [this] { model_.checkForUpdates(); });
    // The model has announced nothing yet, so the first values are put on the switches by hand.
    render();
}

GeneralSettingsTab::~GeneralSettingsTab() = default;

void GeneralSettingsTab::render() {
    // setChecked() emits toggled when the value changes, and the handlers above write to the
    // model. Unblocked, showing a login state would set the login item again, and that write calls
    // render() once more.
    const QSignalBlocker menuBar(menuBarSwitch_);
    const QSignalBlocker login(loginSwitch_);
    menuBarSwitch_->setChecked(model_.showMenuBarIcon());
    loginSwitch_->setChecked(model_.launchAtLogin());
}

}  // namespace rivurazi::ui
