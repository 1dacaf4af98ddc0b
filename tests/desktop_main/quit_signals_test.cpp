#include "desktop_main/quit_signals.h"

#include <gtest/gtest.h>

#include <csignal>

#include "platform/desktop/desktop_test_support.h"

namespace rivurazi::desktop {
namespace {

using testing::waitFor;

// SIGINT and SIGTERM arrive as calls on the main loop, not inside the signal handler.
TEST(QuitSignalsTest, SignalsBecomeCallsOnTheMainLoop) {
    std::vector<int> received;
    {
        QuitSignals signals([&](int s) { received.push_back(s); });
        ASSERT_TRUE(signals.isInstalled());
        std::raise(SIGTERM);
        std::raise(SIGINT);
        EXPECT_TRUE(received.empty());
        ASSERT_TRUE(waitFor([&] { return received.size() == 2; }));
        EXPECT_EQ(received, (std::vector<int>{SIGTERM, SIGINT}));
        // Only one may own the signals at a time.
        QuitSignals second([](int) {});
        EXPECT_FALSE(second.isInstalled());
    }
    // Gone: the previous (default) handlers are back.
    struct sigaction now {};
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

}  // namespace
}  // namespace rivurazi::desktop
