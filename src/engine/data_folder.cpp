#include "engine/data_folder.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/log.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAppFolder = "riichi";

std::string errnoText() {
    return std::strerror(errno);
}

/// Makes the folder's entry of a renamed file last through a power cut; best effort, as
/// not every file system syncs folders.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

fs::path dataFolderFor(const char* xdg_data_home, const char* home) {
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask.
    if (xdg_data_home && *xdg_data_home && fs::path(xdg_data_home).is_absolute())
        return fs::path(xdg_data_home) / kAppFolder;
    if (home && *home) return fs::path(home) / ".local" / "share" / kAppFolder;
    return {};
}

fs::path dataFolder() {
    fs::path folder = dataFolderFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (folder.empty()) {
        warnLog("Data folder unknown: neither XDG_DATA_HOME nor HOME is set");
        return {};
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        warnLog("Data folder ", folder.string(), " could not be made: ", ec.message());
        return {};
    }
    return folder;
}

fs::path linkTarget(const fs::path& path) {
    fs::path p = path;
    std::error_code ec;
    // As many hops as the system itself follows before it gives up on a loop.
    for (int hops = 0; hops < 40 && fs::is_symlink(p, ec); ++hops) {
        const fs::path to = fs::read_symlink(p, ec);
        if (ec) break;
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    return p;
}

namespace {

enum class Publish : int32_t { replace, keep_existing };

/// Writes `bytes` to a temporary file beside `path` and publishes it there: renamed over
/// it, or (keep_existing) linked to the name only when nothing is there.
WriteOutcome writeThroughTemporary(const fs::path& path, std::string_view bytes, std::string* error,
                                   Publish publish) {
    const fs::path target = linkTarget(path);
    // `what` for the log, `why` short enough for the player to read.
    const auto fail = [&](const std::string& what, const std::string& why) {
        warnLog("Could not write ", path.string(), ": ", what, " (", why,
                "); the old file is kept");
        if (error) *error = why;
        return WriteOutcome::failed;
    };
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return fail(target.string() + " is in the way",
                    target.filename().string() + " is not a regular file");

    // A name of this process's own (and of this call's), so two programs or two saves
    // never share one temporary file; isTemporaryName knows it.
    static std::atomic<unsigned> serial{0};
    fs::path temp = target;
    std::string suffix = ".";
    suffix.append(std::to_string(::getpid())).append("-").append(std::to_string(serial++));
    temp += suffix.append(".tmp");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return fail("opening " + temp.string() + " failed", errnoText());
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const std::string write_error = written ? std::string() : errnoText();
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        const std::string why = written ? errnoText() : write_error;
        ::unlink(temp.c_str());
        return fail("writing " + temp.string() + " failed", why);
    }
    if (publish == Publish::keep_existing) {
        // A hard link takes the name only when it is free, in one step: two programs
        // saving under one name at the same moment never replace each other's file.
        if (::link(temp.c_str(), target.c_str()) == 0) {
            ::unlink(temp.c_str());
            syncFolder(target.has_parent_path() ? target.parent_path() : fs::path("."));
            return WriteOutcome::written;
        }
        const int link_error = errno;
        if (link_error == EEXIST) {
            ::unlink(temp.c_str());
            return WriteOutcome::exists;
        }
        // A file system without hard links: the name is looked at first (a race with
        // another program remains there).
        if (link_error != EPERM && link_error != ENOTSUP && link_error != EOPNOTSUPP &&
            link_error != ENOSYS && link_error != EMLINK && link_error != EXDEV) {
            errno = link_error;
            const std::string why = errnoText();
            ::unlink(temp.c_str());
            return fail("linking " + temp.string() + " to it failed", why);
        }
        if (::lstat(target.c_str(), &st) == 0) {
            ::unlink(temp.c_str());
            return WriteOutcome::exists;
        }
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const std::string why = errnoText();
        ::unlink(temp.c_str());
        return fail("renaming " + temp.string() + " over it failed", why);
    }
    syncFolder(target.has_parent_path() ? target.parent_path() : fs::path("."));
    return WriteOutcome::written;
}

}  // namespace

bool writeFileAtomically(const fs::path& path, std::string_view bytes, std::string* error) {
    return writeThroughTemporary(path, bytes, error, Publish::replace) == WriteOutcome::written;
}

WriteOutcome writeNewFileAtomically(const fs::path& path, std::string_view bytes,
                                    std::string* error) {
    return writeThroughTemporary(path, bytes, error, Publish::keep_existing);
}

bool isTemporaryName(std::string_view name) {
    // <name>.<pid>-<serial>.tmp
    constexpr std::string_view kEnd = ".tmp";
    if (name.size() < kEnd.size() + 4 || !name.ends_with(kEnd)) return false;
    name.remove_suffix(kEnd.size());
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return false;
    const std::string_view ids = name.substr(dot + 1);
    const size_t dash = ids.find('-');
    const auto digits = [](std::string_view d) {
        return !d.empty() && d.size() <= 20 &&
               std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return dash != std::string_view::npos && digits(ids.substr(0, dash)) &&
           digits(ids.substr(dash + 1));
}

size_t removeStaleTemporaries(const fs::path& folder, std::chrono::seconds age) {
    size_t removed = 0;
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!isTemporaryName(name)) continue;
        std::error_code file_ec;
        // Only a regular file of its own (never through a link), and only an old one: a
        // save under way in another program takes a moment, not minutes.
        if (!it->is_regular_file(file_ec) || it->is_symlink(file_ec)) continue;
        const auto written = fs::last_write_time(it->path(), file_ec);
        if (file_ec || now - written < age) continue;
        if (fs::remove(it->path(), file_ec)) ++removed;
    }
    if (removed > 0)
        debugLog("removed ", removed, " temporary files left by unfinished saves in ",
                 folder.string());
    return removed;
}

ReadOutcome readRegularFile(const fs::path& path, size_t max_bytes, std::string& bytes,
                            std::string& error) {
    bytes.clear();
    // Without blocking: opening a FIFO with no writer would wait for one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return ReadOutcome::missing;
        error = "it cannot be opened (" + errnoText() + ")";
        return ReadOutcome::refused;
    }
    struct stat st {};
    ReadOutcome outcome = ReadOutcome::read;
    if (::fstat(fd, &st) != 0) {
        error = "it cannot be examined (" + errnoText() + ")";
        outcome = ReadOutcome::refused;
    } else if (!S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
        outcome = ReadOutcome::refused;
    } else if (static_cast<uintmax_t>(st.st_size) > max_bytes) {
        error = "it is larger than " + std::to_string(max_bytes) + " bytes";
        outcome = ReadOutcome::refused;
    } else {
        // As much as the file holds, plus one byte to see it end; the buffer grows (up to
        // one byte past the limit) when the file grows while it is read.
        const size_t limit = max_bytes + 1;
        bytes.resize(std::min(limit, static_cast<size_t>(st.st_size) + 1));
        size_t got = 0;
        while (got < limit) {
            if (got == bytes.size()) bytes.resize(std::min(limit, 2 * bytes.size()));
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = "reading it failed (" + errnoText() + ")";
                outcome = ReadOutcome::refused;
                break;
            }
            if (n == 0) break;
            got += static_cast<size_t>(n);
        }
        bytes.resize(got);
        if (outcome == ReadOutcome::read && got > max_bytes) {
            error = "it is larger than " + std::to_string(max_bytes) + " bytes";
            outcome = ReadOutcome::refused;
        }
    }
    ::close(fd);
    if (outcome != ReadOutcome::read) bytes.clear();
    return outcome;
}

}  // namespace engine
