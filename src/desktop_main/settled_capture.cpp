/*
 * Polls on the main loop from the due time until the Dock is settled or patience runs out, then
 * calls `take_` once.
 */
#include "desktop_main/settled_capture.h"

namespace rivurazi::desktop {

// `lastStart_` begins one settle time in the past, so a Dock that is already running counts as
// settled at once.
SettledCapture::SettledCapture(DockHost& dock, MainLoop& mainLoop, Clock& clock, Duration due,
                               std::function<void()> take)
    : dock_(dock),
      mainLoop_(mainLoop),
      clock_(clock),
      take_(std::move(take)),
      pid_(dock.snapshot().pid),
      lastStart_(clock.now() - kSettle),
      due_(clock.now() + due) {
    changed_ = dock_.changed().connect([this] { dockChanged(); });
    timer_ = mainLoop_.postDelayed(due, [this] { check(); });
}

void SettledCapture::dockChanged() {
    (void)settled();
}

// Reads the Dock as it is now: its change notice may still be on its way.
bool SettledCapture::settled() {
    const auto snapshot = dock_.snapshot();
    if (snapshot.pid != pid_) {
        // A vanished Dock does not restart the settle time; a new process does.
        if (snapshot.pid) lastStart_ = clock_.now();
        pid_ = snapshot.pid;
    }
    return snapshot.running && clock_.now() - lastStart_ >= kSettle;
}

void SettledCapture::check() {
    if (taken_) return;
    // With a due time of 3 s, waiting ends at the first check from 13 s on.
    if (!settled() && clock_.now() - due_ < kPatience) {
        timer_ = mainLoop_.postDelayed(kRecheck, [this] { check(); });
        return;
    }
    taken_ = true;
    take_();
}

}  // namespace rivurazi::desktop
