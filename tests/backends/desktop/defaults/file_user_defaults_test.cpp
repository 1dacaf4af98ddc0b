/*
 * Exercises the file-backed settings stores on real files: what reaches the disk, what stays in
 * memory and what the log says. Several stores opened on one domain stand for separate processes,
 * since they exchange values only through the file. Reads answer from memory until synchronize
 * takes the file in, while a write merges its change into what the file holds at that moment.
 * Other tests put damaged, oversized or special files at the path, run the tool beside a store, or
 * let threads contend for the lock. Stores opened through the fixture share its log, so message
 * counts cover all of them together.
 */
#include "backends/desktop/defaults/file_user_defaults.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <thread>

#include "backends/desktop/defaults/file_preferences_domain.h"
#include "backends/desktop/desktop_darwin_notification_center.h"
#include "backends/desktop/desktop_notification_center.h"
#include "backends/desktop/desktop_test_support.h"
#include "backends/simulated/captured_log.h"
#include "build_config.h"

namespace rivurazi::desktop {
namespace {

constexpr const char* kDomain = build::kBundleIdentifier;

// Reads raw bytes with no newline translation, so results can be compared byte for byte. A file
// that cannot be opened gives an empty string, the same as an empty file.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Overwrites the file in place, taking no lock, as an outside program might. The folder must exist
// already, or nothing is written. The stream is closed when the statement ends, so the text is in
// the file on return.
void spit(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// Finds the copies by prefix: for x.json it takes the names that start with x.json.corrupt-. The
// order is whatever the directory yields, and a missing folder makes the iterator throw.
std::vector<std::filesystem::path> keptCopies(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> out;
    for (auto& e : std::filesystem::directory_iterator(file.parent_path()))
        if (e.path().filename().string().rfind(file.filename().string() + ".corrupt-", 0) == 0)
            out.push_back(e.path());
    return out;
}

class FileUserDefaultsTest : public testing::FreshConfigHome {
  protected:
    // Each call gives an independent store on the same domain, with memory of its own. The darwin
    // center is passed as a bare pointer, so the tests that use one declare it before the store
    // and it outlives it.
    std::unique_ptr<FileUserDefaults> open(DarwinNotificationCenter* darwin = nullptr) {
        return std::make_unique<FileUserDefaults>(kDomain, center_, log_, darwin);
    }
    std::filesystem::path file() const { return fileOf(kDomain); }

    DesktopNotificationCenter center_;
    sim::CapturedLog log_;
};

TEST_F(FileUserDefaultsTest, EveryTypeSurvivesWriteThenANewObjectReadingTheFile) {
    // The data value begins with a zero byte, which would end a C string at once, so its length is
    // given by hand. 13 counts the 12 bytes written out and the literal's closing zero. Its FF
    // byte is not valid UTF-8, so it could not be stored as plain text.
    const ValueMap values{
        {"enabled", Value(false)},
        {"count", Value(std::numeric_limits<std::int64_t>::min())},
        {"indicatorSize", Value(4.0)},
        {"indicatorColorHex", Value("#FF8800")},
        {"customStyles", Value(bytesOf(std::string("\0[{\"id\":1}]\xFF", 13)))},
    };
    {
        // The writer is destroyed before the reader is made, so the values can have come only from
        // the file.
        auto writer = open();
        for (auto& [k, v] : values) writer->set(k, v);
    }
    auto reader = open();
    for (auto& [k, v] : values) {
        auto read = reader->object(k);
        ASSERT_TRUE(read) << k;
        EXPECT_EQ(*read, v) << k;
        EXPECT_STREQ(read->typeName(), v.typeName()) << k;
    }
}

TEST_F(FileUserDefaultsTest, RegisteredFallbacksAnswerReadsButAreNeverWritten) {
    auto defaults = open();
    // Fallbacks form a second layer: object turns to them when nothing is stored for the key,
    // while storedObject leaves them out.
    defaults->registerDefaults({{"enabled", Value(true)}, {"indicatorSize", Value(4.0)}});
    EXPECT_EQ(defaults->object("enabled"), Value(true));
    EXPECT_FALSE(defaults->storedObject("enabled"));

    defaults->set("indicatorSize", Value(6.0));
    defaults->remove("indicatorSize");
    defaults->set("other", Value(1));
    ASSERT_TRUE(defaults->synchronize());
    EXPECT_EQ(defaults->object("indicatorSize"), Value(4.0));  // the fallback again after removal

    auto onDisk = DefaultsCodec::decode(slurp(file()));
    EXPECT_EQ(onDisk.values, (ValueMap{{"other", Value(1)}}));
}

TEST_F(FileUserDefaultsTest, FileAndFolderAreOnlyForTheUser) {
    // The store is a temporary and is gone when this statement ends, so its file must be on disk
    // by then.
    open()->set("enabled", Value(true));
    struct stat st {};
    ASSERT_EQ(::stat(file().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(folder().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(FileUserDefaultsTest, AConcurrentReaderNeverSeesAPartialFile) {
    auto defaults = open();
    // The file must exist before the reader starts: slurp returns an empty text for a missing
    // file, and decode calls that unreadable, which would count as broken.
    defaults->set("customStyles", Value(std::string(4096, 'x')));
    std::atomic<bool> writing{true};
    std::atomic<int> reads{0}, broken{0};
    std::thread reader([&] {
        while (writing) {
            auto text = slurp(file());
            if (DefaultsCodec::decode(text).damaged()) ++broken;
            ++reads;
        }
    });
    // Values of changing length make a torn or truncated file show.
    for (int i = 0; i < 100; ++i)
        defaults->set("customStyles", Value(std::string(1000 + (i * 7919) % 20000, 'a' + i % 26)));
    // The reader ends its current round and is then joined, so both counts are final when they are
    // checked.
    writing = false;
    reader.join();
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(broken.load(), 0);
}

TEST_F(FileUserDefaultsTest, SynchronizePicksUpAnOutsideChange) {
    auto ours = open();
    ours->set("enabled", Value(true));
    ours->set("indicatorShape", Value("pill"));

    auto theirs = open();  // another process, as far as the file is concerned
    theirs->set("enabled", Value(false));
    theirs->remove("indicatorShape");

    EXPECT_EQ(ours->object("enabled"), Value(true));  // memory is stale until synchronize
    ASSERT_TRUE(ours->synchronize());
    EXPECT_EQ(ours->object("enabled"), Value(false));
    EXPECT_FALSE(ours->object("indicatorShape"));
}

TEST_F(FileUserDefaultsTest, WritingWithStaleMemoryKeepsTheOtherProcessesKeys) {
    auto ours = open();
    ours->set("enabled", Value(true));
    open()->set("selectedStyleID", Value("D002"));
    // At this point the memory of ours lacks selectedStyleID. Writing out that memory alone would
    // drop the key, so the write has to start from the file's present content.
    ours->set("indicatorGlow", Value(true));  // no synchronize in between

    auto onDisk = DefaultsCodec::decode(slurp(file())).values;
    EXPECT_EQ(onDisk, (ValueMap{{"enabled", Value(true)},
                                {"indicatorGlow", Value(true)},
                                {"selectedStyleID", Value("D002")}}));
}

TEST_F(FileUserDefaultsTest, EveryChangePostsDidChangeWithItselfAsSender) {
    auto defaults = open();
    std::vector<UserDefaults*> senders;
    auto token = center_.addObserver(kUserDefaultsDidChangeNotification, [&](const Notification& n) {
        // any_cast needs the exact type that was stored. The sender must be posted as
        // UserDefaults*; a FileUserDefaults* would make this throw.
        senders.push_back(std::any_cast<UserDefaults*>(n.object));
    });
    defaults->set("a", Value(1));
    defaults->remove("a");
    // Comparing the whole list also catches a second notification for a single change.
    EXPECT_EQ(senders, (std::vector<UserDefaults*>{defaults.get(), defaults.get()}));
}

TEST_F(FileUserDefaultsTest, AnUnparseableFileIsKeptAsideBeforeTheNextWrite) {
    std::filesystem::create_directories(folder());
    // The text breaks off inside the word true, as a write that stopped halfway would leave it.
    const std::string garbage = "{\"enabled\": {\"type\": \"bool\", \"value\": tru";
    spit(file(), garbage);

    auto defaults = open();
    EXPECT_FALSE(defaults->object("enabled"));
    EXPECT_TRUE(keptCopies(file()).empty());  // reading alone changes nothing

    defaults->set("indicatorGlow", Value(true));
    auto copies = keptCopies(file());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(slurp(copies[0]), garbage);
    EXPECT_EQ(DefaultsCodec::decode(slurp(file())).values, (ValueMap{{"indicatorGlow", Value(true)}}));
    EXPECT_EQ(log_.lines("settings").size(), 2u);  // the damage when read, the copy when written
}

TEST_F(FileUserDefaultsTest, OneBadEntryLosesNothingAndIsKeptAside) {
    std::filesystem::create_directories(folder());
    spit(file(),
         R"({"enabled":{"type":"bool","value":false},"indicatorSize":{"type":"float","value":"big"}})");
    auto defaults = open();
    EXPECT_EQ(defaults->object("enabled"), Value(false));

    defaults->set("indicatorGlow", Value(true));
    // Writing the file anew drops the entry that could not be read, so the old text is set aside
    // first. The readable entry is carried over.
    EXPECT_EQ(keptCopies(file()).size(), 1u);
    EXPECT_EQ(DefaultsCodec::decode(slurp(file())).values,
              (ValueMap{{"enabled", Value(false)}, {"indicatorGlow", Value(true)}}));
}

TEST_F(FileUserDefaultsTest, FileBrokenFromOutsideKeepsTheLastGoodValues) {
    auto defaults = open();
    defaults->set("enabled", Value(true));
    spit(file(), "not json");
    // A failed synchronize returns false and leaves the values in memory as they were.
    EXPECT_FALSE(defaults->synchronize());
    EXPECT_EQ(defaults->object("enabled"), Value(true));

    // The file offers nothing to merge with now, so this write has to put out the values from
    // memory along with the new one; enabled survives only that way.
    defaults->set("indicatorGlow", Value(false));
    EXPECT_EQ(keptCopies(file()).size(), 1u);
    EXPECT_EQ(DefaultsCodec::decode(slurp(file())).values,
              (ValueMap{{"enabled", Value(true)}, {"indicatorGlow", Value(false)}}));
}

TEST_F(FileUserDefaultsTest, AnInvalidDomainStaysInMemoryAndNeverTouchesDisk) {
    FileUserDefaults defaults("../../escape", center_, log_);
    // Setting a value works without a file behind it. Only synchronize and filePath show that the
    // domain has none.
    defaults.set("k", Value(1));
    EXPECT_EQ(defaults.object("k"), Value(1));
    EXPECT_FALSE(defaults.synchronize());
    EXPECT_FALSE(defaults.filePath());
    // One step up from the rivurazi folder is the config home and two steps up is its parent, so
    // these are the places a path built from "../../escape" could reach.
    EXPECT_FALSE(std::filesystem::exists(configHome() / "escape.json"));
    EXPECT_FALSE(std::filesystem::exists(configHome().parent_path() / "escape.json"));
}

TEST_F(FileUserDefaultsTest, TheToolsChangesArriveAsTheDarwinNotificationAndOwnWritesStayQuiet) {
    DesktopDarwinNotificationCenter darwin;
    auto defaults = open(&darwin);
    // What each notification found on synchronizing; an echo of our own writes or a duplicate
    // would add an entry.
    std::vector<std::string> seen;
    auto token = darwin.addObserver(kDomain, [&](const std::string&) {
        // The notification carries no values, so the observer must synchronize before it can see
        // what changed.
        defaults->synchronize();
        auto v = defaults->object("enabled");
        seen.push_back(v ? (v->asBool().value() ? "true" : "false") : "absent");
    });

    defaults->set("enabled", Value(true));
    auto run = runTool({"write", kDomain, "enabled", "-bool", "no"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(testing::waitFor([&] { return !seen.empty(); }));

    defaults->set("indicatorGlow", Value(true));
    // The watch follows the file across the tool's atomic replace.
    ASSERT_EQ(runTool({"delete", kDomain, "enabled"}).exitCode, 0);
    ASSERT_TRUE(testing::waitFor([&] { return !seen.empty() && seen.back() == "absent"; }));
    EXPECT_EQ(seen, (std::vector<std::string>{"false", "absent"}));
    // The tool's deletion has to keep the key that the program wrote just before it.
    EXPECT_EQ(defaults->object("indicatorGlow"), Value(true));
}

// Whatever lies at the settings file's path, the program neither aborts, blocks nor replaces it:
// it says what is wrong, keeps its values in memory and writes nothing.
TEST_F(FileUserDefaultsTest, OddThingsAtTheFilesPathAreReportedNeverWaitedOnNorReplaced) {
    // make puts the odd thing at the path it is given, and cause is how the log line for it has to
    // go on after the path.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* cause;
    };
    // The link loop is a link whose target is its own name. The large file is 2 MiB of spaces,
    // twice the limit. ASSERT_EQ inside the lambda leaves only the lambda, so the checks below
    // still run after a failed mkfifo.
    const Case cases[] = {
        {"link loop", [](auto& p) { std::filesystem::create_symlink(p.filename(), p); },
         "Too many levels of symbolic links"},
        {"fifo", [](auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
        {"folder", [](auto& p) { std::filesystem::create_directory(p); }, "is a folder"},
        {"too large", [](auto& p) { spit(p, std::string(2 * 1024 * 1024, ' ')); }, "larger than 1 MiB"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directories(folder());
        c.make(file());
        // symlink_status looks at the entry itself; status would follow the link and throw on the
        // loop.
        const auto before = std::filesystem::symlink_status(file()).type();
        {
            DesktopDarwinNotificationCenter darwin;
            // With a darwin center the store also watches its file, so the watch has to cope with
            // the odd entry as well.
            auto defaults = open(&darwin);
            defaults->set("enabled", Value(false));
            EXPECT_EQ(defaults->object("enabled"), Value(false)) << "kept in memory";
        }
        // Taken after the store is destroyed, so messages from its destructor are included.
        const auto lines = log_.lines("settings");
        auto said = [&](const std::string& text) {
            return std::any_of(lines.begin(), lines.end(),
                               [&](auto& l) { return l.find(text) != std::string::npos; });
        };
        EXPECT_TRUE(said("cannot read defaults file " + file().string() + ": " + c.cause));
        EXPECT_TRUE(said("cannot save defaults domain"));
        EXPECT_EQ(std::filesystem::symlink_status(file()).type(), before) << "left as it was";
        // Each case starts with no folder and an empty log, so messages left by one cannot satisfy
        // the checks of the next.
        std::filesystem::remove_all(folder());
        log_.clear();
    }
}

// A folder that exists keeps the mode its owner gave it; only a folder the program makes gets 0700.
TEST_F(FileUserDefaultsTest, AnExistingFolderKeepsItsOwnersMode) {
    std::filesystem::create_directories(folder());
    // Unlike a mode given when a folder is made, chmod is not cut down by the umask, so the folder
    // has exactly 0750.
    ASSERT_EQ(::chmod(folder().c_str(), 0750), 0);
    open()->set("enabled", Value(true));
    struct stat st {};
    ASSERT_EQ(::stat(folder().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0750u);
    EXPECT_EQ(open()->object("enabled"), Value(true));
}

// A writer killed between making its lock file and finishing leaves the file behind, empty or
// not; it is nobody's lock, so the next write goes straight through.
TEST_F(FileUserDefaultsTest, ALockFileLeftByADeadWriterHoldsNothingUp) {
    // The second text reads like the record of a holder, so neither the file's presence nor its
    // content may count as a lock being held.
    for (const char* left : {"", "12345\nrivurazi-defaults\nsomehost\n"}) {
        std::filesystem::create_directories(folder());
        spit(file().string() + ".lock", left);
        const auto start = std::chrono::steady_clock::now();
        open()->set("enabled", Value(true));
        // The bound catches a write that does succeed, but only after waiting for the leftover
        // file.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_EQ(log_.lines("settings"), std::vector<std::string>{});
        EXPECT_EQ(open()->object("enabled"), Value(true));
        std::filesystem::remove_all(folder());
    }
}

// Many writers at once, each with its own store, as separate processes would be: every write
// succeeds and none is lost.
TEST_F(FileUserDefaultsTest, ContendingWritersAllSucceedAndLoseNothing) {
    constexpr int kWriters = 8, kWrites = 25;
    std::vector<std::thread> writers;
    // One log for each writer keeps the threads from appending to a shared one. The vector has its
    // full size from the start, so the references the threads hold stay valid.
    std::vector<sim::CapturedLog> logs(kWriters);
    for (int w = 0; w < kWriters; ++w) {
        // w is captured by value because the loop changes it while the threads are already
        // running.
        writers.emplace_back([&, w] {
            DesktopNotificationCenter center;
            FileUserDefaults defaults(kDomain, center, logs[w], nullptr);
            for (int i = 0; i < kWrites; ++i)
                defaults.set("w" + std::to_string(w) + "." + std::to_string(i), Value(std::int64_t(i)));
        });
    }
    for (auto& t : writers) t.join();
    // An empty log shows that no writer reported a failed save, for instance after giving up on
    // the lock.
    for (auto& log : logs) EXPECT_EQ(log.lines("settings"), std::vector<std::string>{});
    auto all = open()->storedValues();
    // The keys run from w0.0 to w7.24 and are all different, so 8 times 25, or 200 entries, means
    // that no write was overwritten by another's.
    EXPECT_EQ(all.size(), std::size_t(kWriters * kWrites));
}

// Counts lines, not occurrences: a line that holds the text twice counts once.
std::size_t linesWith(const std::vector<std::string>& lines, const std::string& text) {
    return std::size_t(std::count_if(lines.begin(), lines.end(),
                                     [&](auto& l) { return l.find(text) != std::string::npos; }));
}

// A valid file just under the limit: a change that would take it past is refused and not kept,
// the file stays byte for byte, and a change that makes it smaller still goes through.
TEST_F(FileUserDefaultsTest, AChangeThatWouldPassTheSizeLimitIsRefusedAndTheFileStaysReadable) {
    std::filesystem::create_directories(folder());
    // The padding is 1,048,176 letters, which leaves 400 bytes below the limit for the keys, type
    // names and the second entry. The assertion that follows makes sure the file starts out under
    // the limit.
    const std::string nearLimit = DefaultsCodec::encode(
        {{"padding", Value(std::string(1024 * 1024 - 400, 'p'))}, {"enabled", Value(false)}});
    ASSERT_LT(nearLimit.size(), 1024u * 1024u);
    spit(file(), nearLimit);

    auto defaults = open();
    // These 1,000 letters are more than the 400 bytes left, so the change cannot fit.
    defaults->set("selectedStyleID", Value(std::string(1000, 'x')));
    EXPECT_EQ(slurp(file()), nearLimit);
    EXPECT_FALSE(defaults->object("selectedStyleID")) << "what cannot be stored is not pretended";
    EXPECT_EQ(linesWith(log_.lines("settings"), "would be larger than 1 MiB"), 1u);
    EXPECT_EQ(open()->object("enabled"), Value(false)) << "the next start reads every setting";

    // Removing the padding makes the file smaller, so it is accepted, and after that the small
    // value fits.
    defaults->remove("padding");
    defaults->set("selectedStyleID", Value("D002"));
    EXPECT_EQ(DefaultsCodec::decode(slurp(file())).values,
              (ValueMap{{"enabled", Value(false)}, {"selectedStyleID", Value("D002")}}));
}

// The Dock's domain holds a few small keys: one that has grown past the limit is kept aside and
// started afresh, so that switching its indicators back on never depends on reading it.
TEST_F(FileUserDefaultsTest, AnOversizedDockDomainIsKeptAsideAndTheRestoreIsWritten) {
    const auto dock = fileOf("com.apple.dock");
    std::filesystem::create_directories(folder());
    // The junk value alone is 1,126,400 bytes, past the limit of 1,048,576.
    const std::string oversized = DefaultsCodec::encode(
        {{"show-process-indicators", Value(false)}, {"junk", Value(std::string(1100 * 1024, 'j'))}});
    spit(dock, oversized);

    FilePreferencesDomain domain("com.apple.dock", log_);
    domain.setValue("show-process-indicators", Value(true));
    // FileUserDefaults refuses to write over a file this large, as the "too large" case above
    // shows, but this domain goes ahead. Nothing is merged from the old content, so the new file
    // holds the one key that was set, and junk lives on in the copy alone.
    EXPECT_TRUE(domain.synchronize());
    EXPECT_EQ(DefaultsCodec::decode(slurp(dock)).values,
              (ValueMap{{"show-process-indicators", Value(true)}}));
    auto copies = keptCopies(dock);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(slurp(copies[0]), oversized);
    EXPECT_EQ(linesWith(log_.lines("settings"), "kept a copy at " + copies[0].string()), 1u);
}

// A file that cannot be read is said once per version of it, however often the program looks.
TEST_F(FileUserDefaultsTest, AnUnreadableFileIsReportedOncePerVersion) {
    std::filesystem::create_directories(folder());
    ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
    auto defaults = open();
    // Each call must still return false; it is the message that is held back, not the failure.
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(defaults->synchronize());
    EXPECT_EQ(linesWith(log_.lines("settings"), "cannot read defaults file"), 1u);

    // Another file at the same path is a new version, so it is reported once more. That makes two
    // lines in all, and only the second gives the size as the cause.
    std::filesystem::remove(file());
    spit(file(), std::string(2 * 1024 * 1024, ' '));
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(defaults->synchronize());
    EXPECT_EQ(linesWith(log_.lines("settings"), "cannot read defaults file"), 2u);
    EXPECT_EQ(linesWith(log_.lines("settings"), "larger than 1 MiB"), 1u);
}

// Under a permissive umask the folders the program makes are still the user's alone: another user
// could otherwise swap the files inside (the autostart entry runs at the next login).
TEST_F(FileUserDefaultsTest, FoldersMadeUnderAPermissiveUmaskAreOnlyForTheUser) {
    // Neither made nor config exists yet, so the store has to make both of them and the rivurazi
    // folder inside.
    const auto home = configHome() / "made" / "config";
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home.string()));
    // A umask of 0 takes nothing away from a requested mode, so a folder made with the usual 0777
    // would keep all of it. The umask belongs to the whole process and is put back right after the
    // write.
    const mode_t previous = ::umask(0);
    open()->set("enabled", Value(true));
    ::umask(previous);
    for (const auto& made : {home.parent_path(), home, home / "rivurazi"}) {
        struct stat st {};
        ASSERT_EQ(::stat(made.c_str(), &st), 0) << made;
        // The mask 07777 takes in the setuid, setgid and sticky bits too, so none of these may be
        // set either.
        EXPECT_EQ(st.st_mode & 07777, 0700u) << made;
    }
}

}  // namespace
}  // namespace rivurazi::desktop
