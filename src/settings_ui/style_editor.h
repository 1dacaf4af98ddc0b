#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/color.h"
#include "platform/main_loop.h"
#include "settings/dock_style.h"
#include "settings/settings_observer.h"
#include "settings_ui/style_editor_request.h"

class QWidget;

namespace rivurazi {
class AppServices;
class AppSettings;
}  // namespace rivurazi

namespace rivurazi::ui {

class VynTooltipFloatingPanelController;

// Opens the style editor as a window-modal sheet on `host`'s window for `request`. `onClosed` runs
// once when the sheet has closed, whichever way it closed; a sheet torn down with its window
// throws its draft away and calls nothing back. A sheet already open on that window closes as a
// Cancel first: there is one draft.
void presentStyleEditor(QWidget& host, AppServices& services,
                        std::shared_ptr<VynTooltipFloatingPanelController> panel,
                        const StyleEditorRequest& request, std::function<void()> onClosed);

// What the style editor sheet shows and does: a draft of the style, published on the store as
// its `editingDraft` from the moment the sheet shows until it closes, so the plate and every
// preview follow each edit. Save, Cancel and Delete clear the draft before they change anything
// else; an editor destroyed while open throws its draft away.
class StyleEditor {
  public:
    static constexpr const char* kNewStyleNamePrefix = "My style ";
    static constexpr const char* kUntitledStyleName = "Untitled style";

    StyleEditor(StyleEditorRequest request, std::shared_ptr<AppSettings> settings, MainLoop& mainLoop,
                std::function<void()> dismiss);
    ~StyleEditor();
    StyleEditor(const StyleEditor&) = delete;
    StyleEditor& operator=(const StyleEditor&) = delete;

    // The draft a request starts from: the edited style as it is, or a copy of the style a new
    // one starts from under `freshId`, named after the `customCount` styles stored already.
    [[nodiscard]] static DockStyle initialDraft(const StyleEditorRequest& request, std::size_t customCount,
                                                const Uuid& freshId);
    // The name Save stores: as typed, or "Untitled style" when only spaces and tabs are left.
    [[nodiscard]] static std::string savedName(const std::string& typed);

    [[nodiscard]] const StyleEditorRequest& request() const { return request_; }
    [[nodiscard]] const DockStyle& draft() const { return draft_; }
    // Only an edited style can be deleted from here.
    [[nodiscard]] bool canDelete() const { return request_.kind == StyleEditorRequest::Kind::edit; }
    // From shown until Save, Cancel or Delete; an editor opens once.
    [[nodiscard]] bool isOpen() const { return state_ == State::open; }
    // A colour text that does not parse shows as black.
    [[nodiscard]] Color dockColor() const;
    [[nodiscard]] Color lineColor() const;
    [[nodiscard]] Fill fill() const { return styles::fillOf(draft_); }

    // Publishes the draft; once, when the sheet shows.
    void appear();

    // One per edit; an edit that changes nothing publishes nothing.
    void setName(const std::string& name);
    void setDockColor(const Color& color);
    void setLineColor(const Color& color);
    // Puts back a colour text as it was before a colour dialog was cancelled, even one that
    // does not parse.
    void restoreDockHex(const std::string& text);
    void restoreLineHex(const std::string& text);
    void setLineSize(double lineSize);
    void setSoftEdge(bool softEdge);
    void setAlongDock(bool alongDock);
    void setOpacity(double opacity);

    void save();
    void cancel();
    // Edit requests only; a style that no longer exists is simply gone.
    void deleteStyle();

  private:
    void edit(const std::function<void(DockStyle&)>& change);
    void publish();
    // Clears the draft; false when the editor was not open.
    bool close();
    void storeChanged();

    StyleEditorRequest request_;
    std::shared_ptr<AppSettings> settings_;
    std::function<void()> dismiss_;
    DockStyle draft_;
    enum class State { notShown, open, closed };
    State state_ = State::notShown;
    std::optional<SettingsObserver> observer_;
};

}  // namespace rivurazi::ui
