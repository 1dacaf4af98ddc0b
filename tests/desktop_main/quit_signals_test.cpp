#include "desktop_main/quit_signals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "backends/desktop/desktop_test_support.h"

namespace rivurazi::desktop {
namespace {

using testing::waitFor;

// SIGINT, SIGTERM and SIGHUP arrive as calls on the main loop, not inside the signal handler.
TEST(QuitSignalsTest, SignalsBecomeCallsOnTheMainLoop) {
    std::vector<int> received;
    {
        QuitSignals signals([&](int s) { received.push_back(s); });
        std::raise(SIGTERM);
        std::raise(SIGINT);
        std::raise(SIGHUP);
        EXPECT_TRUE(received.empty());
        ASSERT_TRUE(waitFor([&] { return received.size() == 3; }));
        EXPECT_EQ(received, (std::vector<int>{SIGTERM, SIGINT, SIGHUP}));
        // Only one may own the signals at a time: a second one gets none of them.
        std::vector<int> second;
        {
            QuitSignals other([&](int s) { second.push_back(s); });
            std::raise(SIGTERM);
            ASSERT_TRUE(waitFor([&] { return received.size() == 4; }));
        }
        EXPECT_TRUE(second.empty());
        std::raise(SIGINT);
        ASSERT_TRUE(waitFor([&] { return received.size() == 5; }));
    }
    // Gone: the previous (default) handlers are back.
    struct sigaction now {};
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

// Caught before anything else exists, a signal waits and is delivered once the main loop can
// take it, so it ends the program through the terminate path rather than killing it. An early
// quit that is gone before the signal leaves it for the loop.
TEST(QuitSignalsTest, ASignalCaughtEarlyIsDeliveredOnceTheLoopCanTakeIt) {
    QuitSignals::catchEarly();
    {
        EarlyQuit handedOver([] { return 3; });
    }
    std::raise(SIGTERM);
    std::vector<int> received;
    QuitSignals signals([&](int s) { received.push_back(s); });
    ASSERT_TRUE(waitFor([&] { return !received.empty(); }));
    EXPECT_EQ(received, (std::vector<int>{SIGTERM}));
}

// A signal while the start is in a long step ends the process from the early quit's own thread,
// with the status it gives, without waiting for the step.
TEST(QuitSignalsDeathTest, ASignalDuringTheStartEndsItThroughTheEarlyQuit) {
    EXPECT_EXIT(
        {
            QuitSignals::catchEarly();
            EarlyQuit early([] { return 7; });
            std::raise(SIGTERM);
            for (int i = 0; i < 100; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            std::exit(0);
        },
        ::testing::ExitedWithCode(7), "");
}

}  // namespace
}  // namespace rivurazi::desktop
