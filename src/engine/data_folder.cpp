#include "engine/data_folder.hpp"

#include <fcntl.h>
#include <unistd.h>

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

bool writeFileAtomically(const fs::path& path, std::string_view bytes) {
    fs::path temp = path;
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        warnLog("Could not write ", path.string(), ": opening ", temp.string(), " failed (",
                errnoText(), "); the old file is kept");
        return false;
    }
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const std::string write_error = written ? std::string() : errnoText();
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        warnLog("Could not write ", path.string(), ": writing ", temp.string(), " failed (",
                written ? errnoText() : write_error, "); the old file is kept");
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        warnLog("Could not write ", path.string(), ": renaming ", temp.string(),
                " over it failed (", errnoText(), "); the old file is kept");
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(path.has_parent_path() ? path.parent_path() : fs::path("."));
    return true;
}

}  // namespace engine
