// Settings written behind the main thread: in memory at once, on disk soon after, at most a few
// writes a second, and nothing lost when the object goes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>

#include "backends/desktop/defaults/file_lock.h"
#include "backends/desktop/defaults/file_user_defaults.h"
#include "backends/desktop/defaults/regular_file.h"
#include "backends/desktop/desktop_darwin_notification_center.h"
#include "backends/desktop/desktop_notification_center.h"
#include "backends/desktop/desktop_test_support.h"
#include "backends/simulated/captured_log.h"
#include "build_config.h"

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
    // Another process writing under the lock, as rivurazi-defaults does.
    void writeFromOutside(const ValueMap& values) const {
        ASSERT_FALSE(RegularFile::replace(file(), DefaultsCodec::encode(values), 0600));
    }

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

// Of two changes to one key, the one the program saw last wins. The lock is held while the other
// process writes, so our write-behind waits and then reads their version: an outside change heard
// after ours wins, and ours, made after theirs was heard, wins in turn.
TEST_F(WriteBehindTest, TheNewerChangeOfAKeyWinsByTheOrderTheProgramSawThem) {
    auto ours = open(Writes::behind);
    ours->set("indicatorSize", Value(4.5));
    ours->set("indicatorGlow", Value(true));
    ours->flush();
    {
        FileLock theirs(file().string() + ".lock");
        ASSERT_TRUE(theirs.lock(std::chrono::seconds(5)));
        ours->set("indicatorSize", Value(4.004));  // the slider, Right then Left
        ours->set("indicatorShape", Value("pill"));
        writeFromOutside({{"indicatorSize", Value(10.0)}, {"indicatorGlow", Value(true)}});
    }
    ours->flush();
    const ValueMap afterTheirs{
        {"indicatorSize", Value(10.0)}, {"indicatorGlow", Value(true)}, {"indicatorShape", Value("pill")}};
    EXPECT_EQ(onDisk(file()), afterTheirs);
    EXPECT_EQ(ours->storedValues(), afterTheirs);

    writeFromOutside({{"indicatorSize", Value(12.0)}, {"indicatorShape", Value("pill")}});
    ASSERT_TRUE(ours->synchronize());
    ours->set("indicatorSize", Value(6.0));
    ours->flush();
    EXPECT_EQ(onDisk(file()), (ValueMap{{"indicatorSize", Value(6.0)}, {"indicatorShape", Value("pill")}}));
}

// An outside change that a write-behind takes in is announced like any other: the views re-read
// instead of showing the value from before it.
TEST_F(WriteBehindTest, AnOutsideChangeTakenInByAWriteIsAnnounced) {
    DesktopDarwinNotificationCenter darwin;
    auto ours = open(Writes::behind, &darwin);
    ours->set("indicatorGlow", Value(false));
    ours->flush();
    std::atomic<int> announced{0};
    auto token = darwin.addObserver(kDomain, [&](const std::string&) { ++announced; });
    {
        FileLock theirs(file().string() + ".lock");
        ASSERT_TRUE(theirs.lock(std::chrono::seconds(5)));
        ours->set("indicatorSize", Value(5.0));
        writeFromOutside({{"indicatorGlow", Value(true)}});
    }
    ours->flush();
    EXPECT_EQ(ours->object("indicatorGlow"), Value(true));
    EXPECT_TRUE(testing::waitFor([&] { return announced > 0; }));
    EXPECT_EQ(onDisk(file()), (ValueMap{{"indicatorGlow", Value(true)}, {"indicatorSize", Value(5.0)}}));
}

}  // namespace
}  // namespace rivurazi::desktop
