#include "desktop_main/quit_signals.h"

#include <gtest/gtest.h>

#include <csignal>

#include "platform/desktop/desktop_test_support.h"

namespace rivurazi::desktop {
namespace {

using testing::waitFor;

// SIGINT, SIGTERM and SIGHUP arrive as calls on the main loop, not inside the signal handler.
TEST(QuitSignalsTest, SignalsBecomeCallsOnTheMainLoop) {
    std::vector<int> received;
    {
        QuitSignals signals([&](int s) { received.push_back(s); });
        ASSERT_TRUE(signals.isInstalled());
        std::raise(SIGTERM);
        std::raise(SIGINT);
        std::raise(SIGHUP);
        EXPECT_TRUE(received.empty());
        ASSERT_TRUE(waitFor([&] { return received.size() == 3; }));
        EXPECT_EQ(received, (std::vector<int>{SIGTERM, SIGINT, SIGHUP}));
        // Only one may own the signals at a time.
        QuitSignals second([](int) {});
        EXPECT_FALSE(second.isInstalled());
    }
    // Gone: the previous (default) handlers are back.
    struct sigaction now {};
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

// Caught before anything else exists, a signal waits and is delivered once the main loop can
// take it, so it ends the program through the terminate path rather than killing it.
TEST(QuitSignalsTest, ASignalCaughtEarlyIsDeliveredOnceTheLoopCanTakeIt) {
    QuitSignals::catchEarly();
    std::raise(SIGTERM);
    std::vector<int> received;
    QuitSignals signals([&](int s) { received.push_back(s); });
    ASSERT_TRUE(signals.isInstalled());
    ASSERT_TRUE(waitFor([&] { return !received.empty(); }));
    EXPECT_EQ(received, (std::vector<int>{SIGTERM}));
}

}  // namespace
}  // namespace rivurazi::desktop
