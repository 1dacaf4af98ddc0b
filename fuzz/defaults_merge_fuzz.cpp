// The settings store's merge of its unsaved changes with what other processes write: random
// interleavings (two bytes an operation) of our changes, locked writes of another process, a
// file broken from outside, re-reads and write-behind writes, on real files. After every step
// the store shows the newest value of each key by the order it saw them (another process's
// change seen after ours wins; ours made after theirs was seen wins), a change taken in by a
// write is announced, and at the end the file holds exactly what the store shows.
#include <unistd.h>

#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "backends/desktop/defaults/defaults_file.h"
#include "backends/desktop/defaults/file_user_defaults.h"
#include "backends/simulated/captured_log.h"
#include "build_config.h"
#include "platform/local_notification_center.h"

namespace {

using namespace rivurazi;
using namespace rivurazi::desktop;

constexpr const char* kDomain = build::kBundleIdentifier;
constexpr std::size_t kLongestRun = 64;  // operations; longer inputs add nothing new

std::string folder;

void removeFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// Once: a configuration folder of our own (in memory where there is one: every write is
// flushed to the disk) and the application object the file watcher needs.
void setUpOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    std::error_code ec;
    const bool shm = std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0;
    std::string pattern = std::string(shm ? "/dev/shm" : "/tmp") + "/rivurazi-merge-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    folder = pattern;
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    std::atexit(removeFolder);
    static int argc = 1;
    static char name[] = "defaults_merge_fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

void check(bool holds) {
    if (!holds) std::abort();
}

ValueMap over(ValueMap base, const std::map<std::string, std::optional<Value>>& changes) {
    for (auto& [key, value] : changes) {
        if (value) {
            base.insert_or_assign(key, *value);
        } else {
            base.erase(key);
        }
    }
    return base;
}

// What the store should do, kept by hand.
struct Model {
    ValueMap disk;  // the file, unless broken
    bool broken = false;
    ValueMap seen;  // the version of the file the store last saw
    std::map<std::string, std::optional<Value>> unsaved;

    ValueMap shown() const { return over(seen, unsaved); }
    // A version seen for the first time: keys it changed were changed after all of ours.
    void hear() {
        if (broken) return;
        for (auto it = unsaved.begin(); it != unsaved.end();) {
            auto was = seen.find(it->first);
            auto is = disk.find(it->first);
            const bool changed = (was == seen.end()) != (is == disk.end()) ||
                                 (was != seen.end() && !(was->second == is->second));
            it = changed ? unsaved.erase(it) : std::next(it);
        }
        seen = disk;
    }
    void write() {
        if (unsaved.empty()) return;
        hear();
        disk = seen = shown();
        broken = false;
        unsaved.clear();
    }
};

ValueMap onDisk(DefaultsFile& file, bool& broken) {
    auto read = file.read();
    check(!read.ioError);
    broken = read.stamp.exists && read.decoded.unreadable;
    return read.decoded.values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    setUpOnce();
    std::error_code ignored;
    std::filesystem::remove_all(folder + "/rivurazi", ignored);

    LocalNotificationCenter center;
    LocalDarwinNotificationCenter darwin;
    sim::CapturedLog log;
    int changesPosted = 0, takenInPosted = 0;
    auto changed =
        center.addObserver(kUserDefaultsDidChangeNotification, [&](const Notification&) { ++changesPosted; });
    auto takenIn = darwin.addObserver(kDomain, [&](const std::string&) { ++takenInPosted; });
    auto theirs = DefaultsFile::forDomain(kDomain);
    check(theirs.has_value());

    Model model;
    {
        FileUserDefaults ours(kDomain, center, log, &darwin, FileUserDefaults::Writes::onFlush);
        for (std::size_t at = 0; at + 1 < size && at / 2 < kLongestRun; at += 2) {
            const std::uint8_t op = data[at] % 8;
            const std::string key = "k" + std::to_string(data[at + 1] % 4);
            const std::string next = "k" + std::to_string((data[at + 1] + 1) % 4);
            const Value value(std::int64_t(data[at + 1] / 4));
            const ValueMap before = model.shown();
            const int postedBefore = changesPosted, takenInBefore = takenInPosted;
            switch (op) {
                case 0:
                    ours.set(key, value);
                    model.unsaved.insert_or_assign(key, value);
                    break;
                case 1:
                    ours.remove(key);
                    model.unsaved.insert_or_assign(key, std::nullopt);
                    break;
                case 2:
                    ours.setValues({{key, value}, {next, Value(std::int64_t(data[at] / 8))}});
                    model.unsaved.insert_or_assign(key, value);
                    model.unsaved.insert_or_assign(next, Value(std::int64_t(data[at] / 8)));
                    break;
                case 3:
                case 4: {
                    // Another process, under the lock: a write or a delete; a broken file is
                    // started afresh (and kept aside).
                    auto result = theirs->update([&](ValueMap& values, const DefaultsReadResult&) {
                        if (op == 3) {
                            values.insert_or_assign(key, value);
                        } else {
                            values.erase(key);
                        }
                    });
                    check(result.ok);
                    if (model.broken) model.disk.clear();
                    model.broken = false;
                    if (op == 3) {
                        model.disk.insert_or_assign(key, value);
                    } else {
                        model.disk.erase(key);
                    }
                    break;
                }
                case 5:
                    check(!RegularFile::replace(*ours.filePath(), "not a defaults file", 0600));
                    model.broken = true;
                    break;
                case 6:
                    ours.synchronize();
                    model.hear();
                    break;
                case 7:
                    ours.flush();
                    model.write();
                    break;
            }
            check(ours.storedValues() == model.shown());
            if (op >= 3) {
                bool broken = false;
                const ValueMap disk = onDisk(*theirs, broken);
                check(broken == model.broken);
                if (!broken) check(disk == model.disk);
            }
            // Our own changes are announced as they are made; what a write took in from others, as
            // the file watcher would announce it, exactly when it changed what the store shows.
            check(changesPosted - postedBefore == (op <= 2 ? 1 : 0));
            if (op == 7) check((takenInPosted - takenInBefore > 0) == (model.shown() != before));
        }
        ours.flush();
        model.write();
        ours.synchronize();
        model.hear();
        check(ours.storedValues() == model.shown());
    }
    // Nothing is left unsaved: the file holds what the store showed last, unless it was broken
    // from outside after our last write (which is not undone without a change to write).
    bool broken = false;
    const ValueMap disk = onDisk(*theirs, broken);
    check(broken == model.broken && (broken || disk == model.shown()));
    return 0;
}
