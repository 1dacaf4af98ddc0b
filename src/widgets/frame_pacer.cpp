#include "widgets/frame_pacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace rivurazi::widgets {

void FramePacer::install(QWidget& window, MainLoop& mainLoop) {
    window.installEventFilter(new FramePacer(window, mainLoop));
}

FramePacer::FramePacer(QWidget& window, MainLoop& mainLoop)
    : QObject(&window), window_(window), mainLoop_(mainLoop) {}

// Every repaint of a window, asked for by update() or repaint() anywhere in it, reaches the
// window as one update request; holding it back keeps the dirty areas gathering, and Qt asks
// no more until a request is served.
bool FramePacer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_ || event->type() != QEvent::UpdateRequest || repainting_) return false;
    if (frame_.active()) {
        owed_ = true;
        return true;
    }
    startFrame();
    return false;
}

void FramePacer::startFrame() {
    frame_ = mainLoop_.postDelayed(kFrame, [this] { frameEnded(); });
}

void FramePacer::frameEnded() {
    frame_.release();
    if (!owed_) return;
    owed_ = false;
    startFrame();
    repainting_ = true;
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&window_, &request);
    repainting_ = false;
}

}  // namespace rivurazi::widgets
