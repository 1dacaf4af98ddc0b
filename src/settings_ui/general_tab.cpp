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

GeneralSettingsTab::GeneralSettingsTab(AppServices& services,
                                       std::shared_ptr<VynTooltipFloatingPanelController> panel,
                                       QWidget* parent)
    : QWidget(parent), model_(services, [this] { render(); }) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* form = new widgets::GroupedForm(this);
    layout->addWidget(form);
    widgets::FormGroup& group = form->addGroup();

    menuBarSwitch_ = new ToggleSwitch();
    menuBarSwitch_->setAccessibleName(qtText(general_texts::kShowInMenuBar));
    menuBarRow_ =
        new FormRow(qtText(general_texts::kShowInMenuBar), symbols::kMenubarRectangle, menuBarSwitch_);
    menuBarRow_->setDetail(qtText(general_texts::kShowInMenuBarDetail));
    group.addRow(menuBarRow_);

    loginSwitch_ = new ToggleSwitch();
    loginSwitch_->setAccessibleName(qtText(general_texts::kLaunchAtLogin));
    loginRow_ = new FormRow(qtText(general_texts::kLaunchAtLogin), symbols::kPower, loginSwitch_);
    group.addRow(loginRow_);

    updateButton_ = new widgets::PushButton(qtText(general_texts::kCheckForUpdates));
    updatesRow_ =
        new FormRow(qtText(general_texts::kUpdates), symbols::kArrowTriangleCirclePath, updateButton_);
    group.addRow(updatesRow_);

    VynTooltipModifier::attach(*menuBarRow_, panel, {.text = tooltips::kShowInMenuBar});
    VynTooltipModifier::attach(*loginRow_, panel, {.text = tooltips::kLaunchAtLogin});
    VynTooltipModifier::attach(*updatesRow_, panel, {.text = tooltips::kCheckForUpdates});

    connect(menuBarSwitch_, &QAbstractButton::toggled, this,
            [this](bool on) { model_.setShowMenuBarIcon(on); });
    connect(loginSwitch_, &QAbstractButton::toggled, this, [this](bool on) { model_.setLaunchAtLogin(on); });
    connect(updateButton_, &QAbstractButton::clicked, this, [this] { model_.checkForUpdates(); });
    render();
}

GeneralSettingsTab::~GeneralSettingsTab() = default;

void GeneralSettingsTab::render() {
    const QSignalBlocker menuBar(menuBarSwitch_);
    const QSignalBlocker login(loginSwitch_);
    menuBarSwitch_->setChecked(model_.showMenuBarIcon());
    loginSwitch_->setChecked(model_.launchAtLogin());
}

}  // namespace rivurazi::ui
