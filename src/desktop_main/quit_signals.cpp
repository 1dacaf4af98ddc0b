#include "desktop_main/quit_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>

namespace rivurazi::desktop {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM};
std::atomic<int> writeEnd{-1};
struct sigaction previous[2];

extern "C" void onQuitSignal(int signal) {
    const int saved = errno;
    const int fd = writeEnd.load();
    const unsigned char byte = static_cast<unsigned char>(signal);
    if (fd >= 0) (void)!::write(fd, &byte, 1);
    errno = saved;
}

}  // namespace

QuitSignals::QuitSignals(std::function<void(int)> received) : received_(std::move(received)) {
    if (writeEnd.load() >= 0 || ::pipe2(pipe_, O_NONBLOCK | O_CLOEXEC) != 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { drain(); });
    writeEnd.store(pipe_[1]);
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < 2; ++i) sigaction(kSignals[i], &action, &previous[i]);
    installed_ = true;
}

QuitSignals::~QuitSignals() {
    if (installed_) {
        for (std::size_t i = 0; i < 2; ++i) sigaction(kSignals[i], &previous[i], nullptr);
        writeEnd.store(-1);
    }
    notifier_.reset();
    for (int fd : pipe_)
        if (fd >= 0) ::close(fd);
}

void QuitSignals::drain() {
    unsigned char bytes[16];
    ssize_t n;
    while ((n = ::read(pipe_[0], bytes, sizeof bytes)) > 0)
        for (ssize_t i = 0; i < n; ++i)
            if (received_) received_(bytes[i]);
}

}  // namespace rivurazi::desktop
