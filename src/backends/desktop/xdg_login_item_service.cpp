/*
 * Registers the program to start at login by writing a desktop entry into the user's autostart
 * folder, and reads that file back to tell whether it is enabled. Nothing is cached: each call
 * looks up the path and works on the file as it stands. Registering and unregistering return
 * nothing on success and a message for the user on failure.
 */
#include "backends/desktop/xdg_login_item_service.h"

#include <QDateTime>
#include <system_error>

#include "backends/desktop/defaults/defaults_location.h"
#include "backends/desktop/defaults/regular_file.h"
#include "backends/desktop/desktop_entry.h"

namespace rivurazi::desktop {

namespace {

// An autostart entry is a few lines; the desktop's own reader gives up on far less than this.
constexpr std::size_t kLargestEntry = 64 * 1024;

bool saveAtomically(const std::filesystem::path& path, const std::string& bytes, std::string& error) {
    if (auto failed = RegularFile::replace(path, bytes, 0644)) {
        error = *failed;
        return false;
    }
    return true;
}

// An entry we cannot make sense of may be someone's own work: it is kept beside the new one,
// under a name autostart ignores.
bool keepDamagedCopy(const std::filesystem::path& path, const std::string& bytes, std::string& error) {
    auto base =
        path.string() + ".damaged-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss").toStdString();
    std::filesystem::path copy(base);
    // A name already taken gets a number, counting from 2: a second copy within the same second
    // ends in "-2", a third in "-3".
    for (int n = 2; RegularFile::occupied(copy); ++n) copy = base + "-" + std::to_string(n);
    return saveAtomically(copy, bytes, error);
}

}  // namespace

std::optional<std::filesystem::path> XdgLoginItemService::entryPath() {
    auto home = DefaultsLocation::configHome();
    if (!home) return std::nullopt;
    return *home / "autostart" / kEntryName;
}

std::optional<std::string> XdgLoginItemService::entryText(const std::string& programPath) {
    auto exec = DesktopEntry::execArgument(programPath);
    if (!exec) return std::nullopt;
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Rivurazi\n"
           "Comment=A background and indicator dots for the Dock\n"
           "Exec=" +
           *exec +
           "\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

bool XdgLoginItemService::startsThisProgram(const std::string& program) const {
    // Equal text settles it without touching the disk. Otherwise the two paths are compared as
    // files, so a link to this program counts as this program; if that comparison fails, the
    // answer is no.
    if (program == programPath_) return true;
    std::error_code ec;
    return std::filesystem::equivalent(program, programPath_, ec) && !ec;
}

LoginItemService::Status XdgLoginItemService::status() const {
    if (programPath_.empty()) return Status::notFound;
    auto path = entryPath();
    if (!path) return Status::notRegistered;
    // Any failed read, whether the file is missing, unreadable or too large, counts as not
    // registered.
    auto text = RegularFile::read(*path, kLargestEntry).bytes;
    if (!text) return Status::notRegistered;
    auto entry = DesktopEntry::parse(*text);
    if (!entry || !entry->isValidApplication() || entry->isSwitchedOff()) return Status::notRegistered;
    return startsThisProgram(*entry->execProgram()) ? Status::enabled : Status::notRegistered;
}

std::optional<std::string> XdgLoginItemService::registerService() {
    if (programPath_.empty()) return "The program's own location is not known.";
    // The text is made before anything on disk is touched, so a path that cannot be written leaves
    // folders and files unchanged.
    auto text = entryText(programPath_);
    if (!text) return "The program's location cannot be written into an autostart entry.";
    auto path = entryPath();
    if (!path) return "No home folder is known for the autostart entry.";
    // The entry's Exec line runs at the next login: folders made for it are the user's alone.
    if (auto failed = RegularFile::makeFolders(path->parent_path()))
        return "Cannot make the folder: " + *failed;
    std::string error;
    auto read = RegularFile::read(*path, kLargestEntry);
    auto& existing = read.bytes;
    // Only a file known to be missing may be created afresh. One that exists but cannot be read
    // might hold something worth keeping, so registering stops here.
    if (!existing && !read.missing)
        return "Cannot read the existing " + path->string() + " (" + read.error + "); it is left as it is.";
    if (existing) {
        auto entry = DesktopEntry::parse(*existing);
        // The copy must succeed before the entry is replaced, otherwise the only version would be
        // lost. A valid entry is overwritten without a copy, even when it is switched off or
        // starts another program.
        if ((!entry || !entry->isValidApplication()) && !keepDamagedCopy(*path, *existing, error))
            return "Cannot keep a copy of " + path->string() + ": " + error;
    }
    if (!saveAtomically(*path, *text, error)) return "Cannot write " + path->string() + ": " + error;
    return std::nullopt;
}

std::optional<std::string> XdgLoginItemService::unregisterService() {
    auto path = entryPath();
    if (!path) return std::nullopt;
    std::error_code ec;
    // Removing a file that is not there sets no error, so unregistering twice succeeds both times.
    std::filesystem::remove(*path, ec);
    if (ec) return "Cannot remove " + path->string() + ": " + ec.message();
    return std::nullopt;
}

}  // namespace rivurazi::desktop
