#pragma once

#include <QObject>

#include "platform/clock.h"
#include "platform/main_loop.h"
#include "platform/signal.h"

class QWidget;

namespace rivurazi::widgets {

// Folds a window's repaints into frames: a repaint asked for after a quiet frame runs at once;
// those asked for within a frame of the last one wait for that frame's end and run as one. A
// slider dragged faster than the display shows then costs one repaint a frame, not one per value.
// The frames run on the platform main loop, so virtual time paces them in the tests.
//
//     FramePacer::install(sheet, services.mainLoop());   // the window owns it
class FramePacer : public QObject {
  public:
    static constexpr Duration kFrame{1.0 / 60.0};

    // `window` is a top-level widget; the pacer lives as long as it does.
    static void install(QWidget& window, MainLoop& mainLoop);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    FramePacer(QWidget& window, MainLoop& mainLoop);
    void startFrame();
    void frameEnded();

    QWidget& window_;
    MainLoop& mainLoop_;
    Subscription frame_;  // active while a frame that repainted runs
    bool owed_ = false;   // a repaint was held back in that frame
    bool repainting_ = false;
};

}  // namespace rivurazi::widgets
