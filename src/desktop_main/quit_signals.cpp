#include "desktop_main/quit_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <iterator>

namespace rivurazi::desktop {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr std::size_t kSignalCount = std::size(kSignals);
std::atomic<int> writeEnd{-1};
// The pipe and handlers installed by catchEarly, waiting for their QuitSignals.
int earlyPipe[2] = {-1, -1};
bool caughtEarly = false;
struct sigaction previous[kSignalCount];

extern "C" void onQuitSignal(int signal) {
    const int saved = errno;
    const int fd = writeEnd.load();
    const unsigned char byte = static_cast<unsigned char>(signal);
    if (fd >= 0) (void)!::write(fd, &byte, 1);
    errno = saved;
}

bool installHandlers(int pipe[2]) {
    if (::pipe2(pipe, O_NONBLOCK | O_CLOEXEC) != 0) return false;
    writeEnd.store(pipe[1]);
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &action, &previous[i]);
    return true;
}

}  // namespace

void QuitSignals::catchEarly() {
    if (caughtEarly || writeEnd.load() >= 0) return;
    caughtEarly = installHandlers(earlyPipe);
}

QuitSignals::QuitSignals(std::function<void(int)> received) : received_(std::move(received)) {
    if (caughtEarly) {
        // Take over what catchEarly set up, with whatever arrived meanwhile still in the pipe.
        caughtEarly = false;
        pipe_[0] = earlyPipe[0];
        pipe_[1] = earlyPipe[1];
        earlyPipe[0] = earlyPipe[1] = -1;
    } else if (writeEnd.load() >= 0 || !installHandlers(pipe_)) {
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { drain(); });
    installed_ = true;
    // A signal that came before the notifier existed is taken on the first turn.
    QMetaObject::invokeMethod(
        notifier_.get(), [this] { drain(); }, Qt::QueuedConnection);
}

QuitSignals::~QuitSignals() {
    if (installed_) {
        for (std::size_t i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &previous[i], nullptr);
        writeEnd.store(-1);
    }
    notifier_.reset();
    for (int fd : pipe_)
        if (fd >= 0) ::close(fd);
}

EarlyQuit::EarlyQuit(std::function<int()> endNow) {
    if (!caughtEarly || ::pipe2(stop_, O_CLOEXEC) != 0) return;
    watch_ = std::thread([this, endNow = std::move(endNow)] {
        pollfd watched[2] = {{stop_[0], POLLIN, 0}, {earlyPipe[0], POLLIN, 0}};
        while (::poll(watched, 2, -1) < 0 && errno == EINTR) {
        }
        // Handed over: the main loop is about to take the signal through the terminate path.
        if (watched[0].revents != 0 || !(watched[1].revents & POLLIN)) return;
        // Nothing of the half-made program is torn down: it may be in any step.
        ::_exit(endNow());
    });
}

EarlyQuit::~EarlyQuit() {
    if (watch_.joinable()) {
        const char stop = 0;
        (void)!::write(stop_[1], &stop, 1);
        watch_.join();
    }
    for (int fd : stop_)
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
