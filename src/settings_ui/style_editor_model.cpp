/*
 * Holds the draft of one dock style and publishes it to the settings store while the editor is
 * open. The state moves from notShown to open to closed and never back. The setters all go through
 * edit, which publishes real changes, while save, cancel and deleteStyle go through close, which
 * clears the store's draft before any other change is made.
 */
#include "settings_ui/style_editor_model.h"

#include <utility>

#include "settings/app_settings.h"
#include "settings/color_text.h"

namespace rivurazi::ui {

namespace {

Color colorOrBlack(const std::string& text) {
    return color_text::parse(text).value_or(Color::black());
}

bool isSpaceOrTab(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

// draft_ is built from the members request_ and settings_, because the parameters are already
// moved from by then. Both members must therefore be declared before draft_.
StyleEditorModel::StyleEditorModel(StyleEditorRequest request, std::shared_ptr<AppSettings> settings,
                                   MainLoop& mainLoop, std::function<void()> dismiss)
    : request_(std::move(request)),
      settings_(std::move(settings)),
      dismiss_(std::move(dismiss)),
      draft_(initialDraft(request_, settings_->customStyles().size(), Uuid::random())) {
    observer_.emplace(*settings_, mainLoop, [this] { storeChanged(); });
}

StyleEditorModel::~StyleEditorModel() {
    // The draft never outlives the editor.
    close();
}

DockStyle StyleEditorModel::initialDraft(const StyleEditorRequest& request, std::size_t customCount,
                                         const Uuid& freshId) {
    DockStyle draft = request.style;
    if (request.kind == StyleEditorRequest::Kind::newStyle) {
        draft.id = freshId;
        // With two custom styles stored, the number after the prefix is 3.
        draft.name = kNewStyleNamePrefix + std::to_string(customCount + 1);
    }
    return draft;
}

// One character other than a space or tab is enough to keep the text exactly as typed, outer
// spaces included. An empty text falls through to the fallback name.
std::string StyleEditorModel::savedName(const std::string& typed) {
    for (char c : typed) {
        if (!isSpaceOrTab(c)) return typed;
    }
    return kUntitledStyleName;
}

Color StyleEditorModel::dockColor() const {
    return colorOrBlack(draft_.dockHex);
}

Color StyleEditorModel::lineColor() const {
    return colorOrBlack(draft_.lineHex);
}

void StyleEditorModel::appear() {
    if (state_ != State::notShown) return;
    state_ = State::open;
    publish();
}

void StyleEditorModel::setName(const std::string& name) {
    edit([&](DockStyle& s) { s.name = name; });
}

void StyleEditorModel::setDockColor(const Color& color) {
    edit([&](DockStyle& s) { s.dockHex = color_text::format(color); });
}

void StyleEditorModel::setLineColor(const Color& color) {
    edit([&](DockStyle& s) { s.lineHex = color_text::format(color); });
}

void StyleEditorModel::restoreDockHex(const std::string& text) {
    edit([&](DockStyle& s) { s.dockHex = text; });
}

void StyleEditorModel::restoreLineHex(const std::string& text) {
    edit([&](DockStyle& s) { s.lineHex = text; });
}

void StyleEditorModel::setLineSize(double lineSize) {
    edit([&](DockStyle& s) { s.lineSize = lineSize; });
}

void StyleEditorModel::setSoftEdge(bool softEdge) {
    edit([&](DockStyle& s) { s.softEdge = softEdge; });
}

void StyleEditorModel::setAlongDock(bool alongDock) {
    edit([&](DockStyle& s) { s.alongDock = alongDock; });
}

void StyleEditorModel::setOpacity(double opacity) {
    edit([&](DockStyle& s) { s.opacity = opacity; });
}

void StyleEditorModel::edit(const std::function<void(DockStyle&)>& change) {
    // The change is made on a copy so the result can be compared with the draft. While the editor
    // is not open, a change still lands in draft_ but the store does not see it.
    DockStyle next = draft_;
    change(next);
    if (next == draft_) return;
    draft_ = std::move(next);
    if (isOpen()) publish();
}

void StyleEditorModel::publish() {
    settings_->setEditingDraft(draft_);
}

bool StyleEditorModel::close() {
    if (!isOpen()) return false;
    // The state changes first: clearing the store's draft can lead to storeChanged, which would
    // publish the draft again if the editor still counted as open.
    state_ = State::closed;
    settings_->setEditingDraft(std::nullopt);
    return true;
}

void StyleEditorModel::save() {
    if (!isOpen()) return;
    DockStyle style = draft_;
    // Only the stored copy gets the fallback name; draft_ keeps what was typed.
    style.name = savedName(style.name);
    close();
    settings_->saveAndSelect(style);
    settings_->setEnabled(true);
    if (dismiss_) dismiss_();
}

void StyleEditorModel::cancel() {
    // A cancel after any earlier closing stops here, so dismiss_ runs at most once.
    if (!close()) return;
    if (dismiss_) dismiss_();
}

void StyleEditorModel::deleteStyle() {
    if (!canDelete() || !isOpen()) return;
    close();
    settings_->deleteStyle(draft_.id);
    if (dismiss_) dismiss_();
}

// Only this editor writes the draft; whatever else replaced or cleared it while the sheet is open,
// the plate shows what the sheet shows.
void StyleEditorModel::storeChanged() {
    // The comparison also ends the cycle: publishing changes the store, and when that change is
    // reported back the two drafts are equal.
    if (isOpen() && settings_->editingDraft() != draft_) publish();
}

}  // namespace rivurazi::ui
