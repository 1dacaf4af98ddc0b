#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>

#include "platform/signal.h"
#include "tooltip/vyn_tooltip_bridge.h"
#include "tooltip/vyn_tooltip_placement.h"

namespace rivurazi::ui {

class VynTooltipAnchorView;
class VynTooltipFloatingPanelController;

// The program's own tooltip on any control:
//
//     VynTooltipModifier::attach(*button, panel, {.text = tooltips::kGlow});
//
// Half a second after the pointer comes to rest on the control, the text shows in a bubble below
// it (above for `above`) in the shared panel; it goes when the pointer leaves or the control is
// hidden. With `hideWhileInteracting`, a press or drag anywhere on the control (its children
// included) hides it at once, and it stays hidden until the pointer leaves and enters again.
// While `suppressed` nothing shows; suppressing a shown tooltip hides it, and lifting the
// suppression shows nothing until the next hover. Timing runs on the panel's main loop.
class VynTooltipModifier : public QObject {
  public:
    struct Configuration {
        std::string text;
        VynTooltipPlacement placement = VynTooltipPlacement::below;
        bool suppressed = false;
        bool hideWhileInteracting = true;
    };
    static constexpr double kHoverDelaySeconds = 0.5;

    // The control owns the tooltip. An empty text attaches nothing and gives null.
    static VynTooltipModifier* attach(QWidget& control,
                                      std::shared_ptr<VynTooltipFloatingPanelController> panel,
                                      Configuration configuration);
    // The tooltip attached to `control`, if any.
    [[nodiscard]] static VynTooltipModifier* of(const QWidget& control);

    ~VynTooltipModifier() override;

    void setSuppressed(bool suppressed);
    [[nodiscard]] const Configuration& configuration() const { return configuration_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    VynTooltipModifier(QWidget& control, std::shared_ptr<VynTooltipFloatingPanelController> panel,
                       Configuration configuration);
    void watch(QObject& object);
    void hover(bool entered);
    void setShow(bool show);
    void setInteracting(bool interacting);
    void syncBridge();
    [[nodiscard]] bool blocked() const;

    QPointer<QWidget> control_;
    Configuration configuration_;
    std::shared_ptr<VynTooltipBridge> bridge_;
    VynTooltipAnchorView* anchor_ = nullptr;
    bool show_ = false;
    bool isInteracting_ = false;
    Subscription hoverTask_;
};

}  // namespace rivurazi::ui
