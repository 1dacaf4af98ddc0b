#pragma once

#include <QPointer>
#include <QScrollArea>
#include <QWidget>
#include <memory>

namespace rivurazi::ui {

// The catalog's content: every entry's label over the real bubble at the size the floating
// tooltip would have, in a scroll view.
class VynTooltipDebugCatalogView : public QScrollArea {
  public:
    static constexpr const char* kObjectName = "vynTooltipDebugCatalog";

    explicit VynTooltipDebugCatalogView(QWidget* parent = nullptr);
};

// The "Vyn Tooltip Debug" window, one per process, made by the views' wiring. The window is
// made on the first presentation; closing it only hides it, and each later presentation shows
// the same window again, in front, with a fresh content view.
class VynTooltipDebugWindowController {
  public:
    static constexpr int kWidth = 420;
    static constexpr int kHeight = 720;
    static constexpr const char* kWindowName = "vynTooltipDebugWindow";

    VynTooltipDebugWindowController();
    ~VynTooltipDebugWindowController();
    VynTooltipDebugWindowController(const VynTooltipDebugWindowController&) = delete;
    VynTooltipDebugWindowController& operator=(const VynTooltipDebugWindowController&) = delete;

    void presentCatalogWindow();

  private:
    std::unique_ptr<QWidget> window_;
    QPointer<VynTooltipDebugCatalogView> content_;
};

}  // namespace rivurazi::ui
