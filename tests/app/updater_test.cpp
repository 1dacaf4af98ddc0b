/*
 * Checks that constructing an Updater makes and starts one framework controller with the updater
 * as its delegate, and that a check asked for by the user reaches the framework once.
 */
#include "app/updater.h"

#include <gtest/gtest.h>

#include "backends/simulated/recording_application.h"

namespace rivurazi {
namespace {

TEST(Updater, StartsTheFrameworkOnceAndActivatesBeforeShowingAnUpdate) {
    sim::RecordingUpdateFramework framework;
    sim::RecordingApplication app;
    Updater updater(framework, app);
    EXPECT_EQ(framework.controllersMade, 1);
    EXPECT_TRUE(framework.started);
    ASSERT_EQ(framework.delegate, &updater);
    EXPECT_TRUE(framework.delegate->supportsGentleScheduledUpdateReminders());

    updater.checkForUpdates();
    EXPECT_EQ(framework.userChecks, 1);

    // Called directly in the framework's place; exactly one activation must follow.
    framework.delegate->willHandleShowingUpdate();
    EXPECT_EQ(app.activations, std::vector<bool>{true});
}

}  // namespace
}  // namespace rivurazi
