// Settings written behind the main thread: in memory at once, on disk soon after, at most a few
// writes a second, and nothing lost when the object goes.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "build_config.h"
#include "platform/desktop/defaults/file_user_defaults.h"
#include "platform/desktop/desktop_darwin_notification_center.h"
#include "platform/desktop/desktop_notification_center.h"
#include "platform/desktop/desktop_test_support.h"
#include "platform/simulated/captured_log.h"

namespace rivurazi::desktop {
namespace {

constexpr const char* kDomain = build::kBundleIdentifier;
using Writes = FileUserDefaults::Writes;

ValueMap onDisk(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return DefaultsCodec::decode(s.str()).values;
}

class WriteBehindTest : public testing::FreshConfigHome {
  protected:
    std::unique_ptr<FileUserDefaults> open(Writes writes, DarwinNotificationCenter* darwin = nullptr) {
        return std::make_unique<FileUserDefaults>(kDomain, center_, log_, darwin, writes);
    }
    std::filesystem::path file() const { return fileOf(kDomain); }

    DesktopNotificationCenter center_;
    sim::CapturedLog log_;
};

// A slider dragged: every step is read back and announced at once; the steps share few writes,
// and the last one is what the file holds.
TEST_F(WriteBehindTest, ChangesAreInMemoryAtOnceAndShareFewWrites) {
    auto defaults = open(Writes::behind);
    int announced = 0;
    auto token =
        center_.addObserver(kUserDefaultsDidChangeNotification, [&](const Notification&) { ++announced; });
    const auto start = std::chrono::steady_clock::now();
    for (int i = 1; i <= 100; ++i) {
        defaults->set("indicatorSize", Value(4 + i * 0.05));
        ASSERT_EQ(defaults->object("indicatorSize"), Value(4 + i * 0.05));
    }
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(announced, 100);
    defaults->flush();
    EXPECT_EQ(onDisk(file()), (ValueMap{{"indicatorSize", Value(9.0)}}));
    // One write may start at once; after that, one per gap.
    const int allowed = 2 + int(took / FileUserDefaults::kWriteGap);
    EXPECT_LE(defaults->fileWrites(), allowed);
    EXPECT_GE(defaults->fileWrites(), 1);
}

// What was set just before the object goes (the program quitting, on any path) is on disk, and
// another process's keys written meanwhile survive the write.
TEST_F(WriteBehindTest, NothingIsLostWhenTheObjectGoesAndOtherKeysSurvive) {
    auto ours = open(Writes::behind);
    ours->set("enabled", Value(true));
    ours->flush();
    open(Writes::immediate)->set("selectedStyleID", Value("D002"));  // another process
    ours->set("indicatorGlow", Value(true));
    ours->remove("enabled");
    ours.reset();
    EXPECT_EQ(onDisk(file()), (ValueMap{{"indicatorGlow", Value(true)}, {"selectedStyleID", Value("D002")}}));
}

// Synchronising does not wait for the write; once it is done, what the other process wrote is
// in memory too, and a later outside change is picked up as before.
TEST_F(WriteBehindTest, SynchronizeTakesInOutsideChangesAroundAPendingWrite) {
    auto ours = open(Writes::behind);
    auto theirs = open(Writes::immediate);
    theirs->set("indicatorShape", Value("pill"));
    ours->set("enabled", Value(false));
    EXPECT_TRUE(ours->synchronize());
    EXPECT_EQ(ours->object("enabled"), Value(false)) << "our pending change wins over the disk";
    ours->flush();
    EXPECT_EQ(ours->object("indicatorShape"), Value("pill"));

    theirs->set("indicatorShape", Value("bar"));
    EXPECT_TRUE(ours->synchronize());
    EXPECT_EQ(ours->object("indicatorShape"), Value("bar"));
    EXPECT_EQ(ours->object("enabled"), Value(false));
}

// Our own writes from the writer's thread stay quiet on the Darwin centre; another writer's do
// not. (The other writer is in this process: ThreadSanitizer cannot follow a fork of the tool.)
TEST_F(WriteBehindTest, OwnWritesBehindStayQuietAndOtherWritersArrive) {
    DesktopDarwinNotificationCenter darwin;
    auto defaults = open(Writes::behind, &darwin);
    std::vector<std::string> seen;
    auto token = darwin.addObserver(kDomain, [&](const std::string&) {
        defaults->synchronize();
        auto v = defaults->object("indicatorGlow");
        seen.push_back(v ? (v->asBool().value() ? "true" : "false") : "absent");
    });
    for (int i = 0; i < 20; ++i) defaults->set("indicatorSize", Value(4 + i * 0.1));
    defaults->flush();
    open(Writes::immediate)->set("indicatorGlow", Value(true));
    ASSERT_TRUE(testing::waitFor([&] { return !seen.empty(); }));
    EXPECT_EQ(seen, std::vector<std::string>{"true"});
    EXPECT_EQ(defaults->object("indicatorSize"), Value(4 + 19 * 0.1));
}

}  // namespace
}  // namespace rivurazi::desktop
