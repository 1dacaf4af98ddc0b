#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "shell_ui/about_model.h"

class QGraphicsOpacityEffect;
class QLabel;

namespace rivurazi::ui {

class VynTooltipFloatingPanelController;

// The About window's content: the icon, name and tagline, the version pill with the update
// control, the website button, the maker link and the footer, drawn from an `AboutModel`. The
// icon and the rest move as the model says; the view only repaints when the model changes.
class AboutView : public QWidget {
  public:
    static constexpr const char* kObjectName = "aboutView";

    // What the view needs of the program.
    struct Services {
        MainLoop& mainLoop;
        const Clock& clock;
        Workspace& workspace;
        std::function<void()> checkForUpdates;
        // The shared tooltip panel; without one the controls carry no tooltips.
        std::shared_ptr<VynTooltipFloatingPanelController> tooltipPanel;
        // Where an address that could not be opened is told.
        std::optional<Logger> log = std::nullopt;
    };

    AboutView(Services services, AboutConfiguration configuration, const BundleInfo& bundle,
              QWidget* parent = nullptr);
    ~AboutView() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    class Cursor;

    QWidget* makeContent(const std::shared_ptr<VynTooltipFloatingPanelController>& tooltipPanel);
    void modelChanged();
    // Says in a small window that `address` could not be opened, when the workspace refused it.
    void opened(AboutModel::Opened result, const std::string& address);
    void placeStack();
    [[nodiscard]] QRectF iconRect() const;
    void paintIcon(QPainter& painter, const QRectF& slot) const;

    // Declared before the model, which pops the cursor as it goes.
    std::unique_ptr<Cursor> cursor_;
    std::unique_ptr<AboutModel> model_;
    Subscription modelSubscription_;
    QWidget* stack_ = nullptr;
    QWidget* iconSlot_ = nullptr;
    QWidget* content_ = nullptr;
    QGraphicsOpacityEffect* contentOpacity_ = nullptr;
    QWidget* updateControl_ = nullptr;
    QWidget* makerLink_ = nullptr;
    QLabel* footer_ = nullptr;
    // The icon's blurred shadows, made once per pixel ratio.
    mutable std::vector<QImage> shadows_;
};

}  // namespace rivurazi::ui
