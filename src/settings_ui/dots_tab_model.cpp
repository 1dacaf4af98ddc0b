/*
 * Builds one snapshot of settings for a view to draw and passes the view's edits to the store.
 * state() reads the store afresh, so nothing read from it is kept here. The setters do not call
 * the callback themselves: a write comes back through the observer, which does. The one value held
 * here, whether the sheet is open, is not in the store, so the two methods that change it call the
 * callback directly.
 */
#include "settings_ui/dots_tab_model.h"

#include <cmath>

#include "settings/app_settings.h"
#include "settings/color_text.h"

namespace rivurazi::ui {

// observer_ is declared last, so the callback it uses exists before it does and outlives it.
DotsTabModel::DotsTabModel(AppSettings& settings, MainLoop& mainLoop, std::function<void()> onChange)
    : settings_(settings), onChange_(std::move(onChange)), observer_(settings, mainLoop, [this] {
          if (onChange_) onChange_();
      }) {}

DotsTabState DotsTabModel::state() const {
    DotsTabState s;
    const auto& draft = settings_.editingDraft();
    s.fill = styles::fillOf(draft ? *draft : settings_.selectedStyle());
    s.plateEnabled = settings_.enabled();
    s.indicatorColorText = settings_.indicatorColorText();
    s.indicatorsEnabled = settings_.indicatorsEnabled();
    s.hintVisible = !s.indicatorsEnabled;
    s.hideAppleIndicators = settings_.hideAppleIndicators();
    s.color = color_text::parse(s.indicatorColorText).value_or(Color::white());
    s.size = settings_.indicatorSize();
    s.sizeLabel = pointsLabel(s.size);
    s.distance = settings_.indicatorDistanceToIcon();
    s.distanceLabel = pointsLabel(s.distance);
    s.shape = settings_.indicatorShape();
    s.glow = settings_.indicatorGlow();
    s.perAppColorsEditorShown = showPerAppColorsEditor_;
    return s;
}

void DotsTabModel::setIndicatorsEnabled(bool on) {
    settings_.setIndicatorsEnabled(on);
}

void DotsTabModel::setHideAppleIndicators(bool on) {
    settings_.setHideAppleIndicators(on);
}

void DotsTabModel::setColor(const Color& color) {
    settings_.setIndicatorColor(color);
}

// The store clamps what it stores; a point that is not finite is no place on a slider.
void DotsTabModel::setSize(double points) {
    // NaN and the infinities are dropped here and leave the stored value as it was.
    if (std::isfinite(points)) settings_.setIndicatorSize(points);
}

void DotsTabModel::setDistance(double points) {
    if (std::isfinite(points)) settings_.setIndicatorDistanceToIcon(points);
}

void DotsTabModel::setShape(IndicatorShape shape) {
    settings_.setIndicatorShape(shape);
}

void DotsTabModel::setGlow(bool on) {
    settings_.setIndicatorGlow(on);
}

void DotsTabModel::showPerAppColorsEditor() {
    // A repeated request announces nothing. The flag changes before the callback runs, so a
    // state() taken inside it already shows the sheet.
    if (showPerAppColorsEditor_) return;
    showPerAppColorsEditor_ = true;
    if (onChange_) onChange_();
}

void DotsTabModel::perAppColorsEditorClosed() {
    if (!showPerAppColorsEditor_) return;
    showPerAppColorsEditor_ = false;
    if (onChange_) onChange_();
}

// 7.5 gives lround 8 and the label "8 pt".
std::string DotsTabModel::pointsLabel(double points) {
    return std::to_string(std::lround(points)) + dots_texts::kPointsSuffix;
}

}  // namespace rivurazi::ui
