/*
 * Reads whole files within a size limit, replaces files in one step and makes missing folders,
 * turning failed system calls into text for the caller. A read opens first, then judges the open
 * descriptor by type and size before taking in bytes. A replace follows links to the target,
 * writes a temporary file beside it, syncs, closes and renames, in that order, so a failure before
 * the rename leaves the old file as it was.
 */
#include "backends/desktop/defaults/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <vector>

namespace rivurazi::desktop {

namespace {

std::string systemError(int error) {
    return std::strerror(error);
}

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closing can report a write the disk refused late (a full disk on some file systems).
    int close() {
        int fd = fd_;
        // Cleared before closing so the destructor can't close the same number again, which
        // another thread may have been given by then.
        fd_ = -1;
        return ::close(fd);
    }

  private:
    int fd_;
};

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, yet callers build their message from it.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

// A settings file may be a link into a folder of dotfiles: the link stays, its target changes.
std::filesystem::path finalTarget(std::filesystem::path path) {
    // The bound ends a loop of links; after 40 hops the path reached so far is used as it is.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(path, ec)) return path;
        auto target = std::filesystem::read_symlink(path, ec);
        if (ec) return path;
        // A relative target counts from the link's own folder: /a/x pointing to ../b/y becomes
        // /a/../b/y.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

// The process id and a random number keep writers apart, and staying in the target's folder keeps
// the later rename within one file system.
std::string temporaryName(const std::filesystem::path& path) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    return path.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(random() % 1000000000);
}

}  // namespace

RegularFile::Read RegularFile::read(const std::filesystem::path& path, std::size_t limit) {
    Read out;
    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        // A dangling link also gives ENOENT here and so reads as missing, while occupied() reports
        // it as present.
        out.missing = errno == ENOENT;
        out.failure = out.missing ? Failure::missing : Failure::system;
        out.error = systemError(errno);
        return out;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        out.failure = Failure::system;
        out.error = systemError(errno);
        return out;
    }
    // Taken from the descriptor, so it describes the file opened even if the path is replaced
    // meanwhile, and set before the checks below so that refusals carry it too.
    out.stamp = FileStamp::ofDescriptor(fd.get());
    if (S_ISDIR(st.st_mode)) {
        out.failure = Failure::folder;
        out.error = "is a folder";
        return out;
    }
    if (!S_ISREG(st.st_mode)) {
        out.failure = Failure::special;
        out.error = "not a regular file";
        return out;
    }
    // Refused before any memory is reserved; a file of exactly the limit still passes.
    if (std::size_t(st.st_size) > limit) {
        out.failure = Failure::tooLarge;
        out.error = "larger than " + sizeText(limit);
        return out;
    }
    std::string bytes;
    bytes.reserve(std::size_t(st.st_size));
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.failure = Failure::system;
            out.error = systemError(errno);
            return out;
        }
        if (n == 0) break;
        // The file may have grown since it was measured.
        if (bytes.size() + std::size_t(n) > limit) {
            out.failure = Failure::tooLarge;
            out.error = "larger than " + sizeText(limit);
            return out;
        }
        bytes.append(buffer, std::size_t(n));
    }
    out.bytes = std::move(bytes);
    return out;
}

std::optional<std::string> RegularFile::replace(const std::filesystem::path& named, const std::string& bytes,
                                                unsigned mode) {
    const auto path = finalTarget(named);
    const std::string temporary = temporaryName(path);
    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode));
    if (fd.get() < 0) return systemError(errno);
    // The error arrives by value, read from errno before unlink can overwrite it.
    auto fail = [&](int error) -> std::optional<std::string> {
        ::unlink(temporary.c_str());
        return systemError(error);
    };
    // The mode asked for, whatever the umask says.
    if (::fchmod(fd.get(), mode) != 0) return fail(errno);
    if (!writeAll(fd.get(), bytes)) return fail(errno);
    // Synced before the rename, so the name never moves to contents the disk has not yet accepted.
    if (::fsync(fd.get()) != 0) return fail(errno);
    if (fd.close() != 0) return fail(errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail(errno);
    return std::nullopt;
}

std::optional<std::string> RegularFile::makeFolders(const std::filesystem::path& path, unsigned mode) {
    std::vector<std::filesystem::path> missing;
    auto deepest = path.lexically_normal();
    if (!deepest.has_filename()) deepest = deepest.parent_path();  // a trailing separator
    // Climbs from the deepest folder to the first that exists. For /home/u/a/b with only /home/u
    // present, missing holds /home/u/a/b, then /home/u/a, hence the reversed walk when creating.
    for (auto p = deepest; !p.empty(); p = p.parent_path()) {
        struct stat st {};
        if (::stat(p.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) return p.string() + " is not a folder";
            break;
        }
        if (errno != ENOENT) return p.string() + ": " + systemError(errno);
        missing.push_back(p);
        // The root is its own parent, so the climb would not end without this; a relative path
        // ends at an empty parent instead.
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), mode) != 0) {
            if (errno == EEXIST) continue;  // made meanwhile by someone else: theirs to keep
            return "cannot create " + it->string() + ": " + systemError(errno);
        }
        // The umask may have taken bits the mode asks for; it never adds any.
        if (::chmod(it->c_str(), mode) != 0)
            return "cannot set the mode of " + it->string() + ": " + systemError(errno);
    }
    return std::nullopt;
}

bool RegularFile::occupied(const std::filesystem::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

std::string RegularFile::sizeText(std::size_t bytes) {
    constexpr std::size_t kMiB = 1024 * 1024;
    // Only whole multiples are shortened: 16777216 gives "16 MiB", 1572864 stays "1572864 bytes",
    // and the first test keeps 0 as "0 bytes".
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace rivurazi::desktop
