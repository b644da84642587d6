/*
 * Holds the process-wide list of log sinks and passes each line to the sinks whose lowest level
 * admits it. The log templates build a line with appendPiece and give it to emit, which walks the
 * list under the registry's mutex. Adding or removing a sink takes the same mutex and then
 * refreshes the two atomic counts that let a log call return early. The stderr, file and capture
 * sinks are callbacks registered through addLogSink; as the mutex is not recursive, a sink must
 * not log or change the list itself.
 */
#include "engine/log.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "engine/printable.hpp"

namespace engine {
namespace detail {

std::atomic<int> g_sink_count{0};
std::atomic<int> g_debug_sink_count{0};

namespace {
struct Entry {
    int handle;
    LogLevel lowest;
    LogSink sink;
};
struct Registry {
    std::mutex mutex;
    std::vector<Entry> sinks;
    int next_handle = 1;

    // Counts afresh instead of adjusting, so removing an unknown handle does no harm. One debug
    // sink and one warning sink give 2 and 1.
    void recount() {  // under the lock
        g_sink_count.store(static_cast<int>(sinks.size()));
        g_debug_sink_count.store(
            static_cast<int>(std::count_if(sinks.begin(), sinks.end(), [](const Entry& e) {
                return e.lowest == LogLevel::debug;
            })));
    }
};
Registry& registry() {
    // Built on first use, so code that logs or adds a sink during static initialization finds it
    // ready.
    static Registry r;
    return r;
}
}  // namespace

void appendPiece(std::string& out, std::string_view s) {
    out.append(s);
}
void appendPiece(std::string& out, const char* s) {
    out.append(s ? s : "(null)");
}
void appendPiece(std::string& out, const std::string& s) {
    out.append(s);
}
void appendPiece(std::string& out, char c) {
    out.push_back(c);
}
void appendPiece(std::string& out, bool b) {
    out.append(b ? "True" : "False");
}
void appendPiece(std::string& out, int64_t v) {
    out.append(std::to_string(v));
}
void appendPiece(std::string& out, uint64_t v) {
    out.append(std::to_string(v));
}
void appendPiece(std::string& out, double v) {
    char buf[64];
    // Gives the shortest text that reads back as the same double, whatever the locale: 0.1 prints
    // as 0.1, but a float 0.1f, widened on the way here, as 0.10000000149011612.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec == std::errc()) out.append(buf, end);
}

void emit(LogLevel level, std::string&& line) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // The level is tested again for each sink, as the counts only say that some sink listens. The
    // view a sink gets ends with the call, so a sink that keeps the line must copy it.
    for (Entry& e : r.sinks)
        if (level >= e.lowest) e.sink(line);
}

}  // namespace detail

int addLogSink(LogSink sink, LogLevel lowest) {
    auto& r = detail::registry();
    std::lock_guard lock(r.mutex);
    int handle = r.next_handle++;
    r.sinks.push_back({handle, lowest, std::move(sink)});
    r.recount();
    return handle;
}

// Since emit holds the same mutex while it calls sinks, the removed sink is not running in another
// thread once this returns.
void removeLogSink(int handle) {
    auto& r = detail::registry();
    std::lock_guard lock(r.mutex);
    std::erase_if(r.sinks, [&](const detail::Entry& e) { return e.handle == handle; });
    r.recount();
}

int addStderrLogSink(LogLevel lowest, std::string prefix) {
    return addLogSink(
        [prefix = std::move(prefix)](std::string_view line) {
            // A line may quote a file's text: nothing in it may reach the terminal as a
            // control sequence.
            const std::string safe = printable(line, true);
            std::fwrite(prefix.data(), 1, prefix.size(), stderr);
            std::fwrite(safe.data(), 1, safe.size(), stderr);
            std::fputc('\n', stderr);
        },
        lowest);
}

std::filesystem::path rotatedLogPath(const std::filesystem::path& path) {
    std::filesystem::path rotated = path;
    // Only the last extension is split off: "a.b.txt" becomes "a.b.old.txt" and "log" becomes
    // "log.old", in the same directory.
    rotated.replace_filename(path.stem().string() + ".old" + path.extension().string());
    return rotated;
}

namespace {

// One log file, kept below a size by moving it aside when full. Called under the
// registry's lock only.
class LogFile {
  public:
    LogFile(std::filesystem::path path, uint64_t max_bytes)
        : path_(std::move(path)), max_bytes_(max_bytes) {}
    ~LogFile() {
        if (file_) std::fclose(file_);
    }
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    /// Opens a regular file only (a FIFO or device there would block the program or take
    /// the lines elsewhere); answers why not, or empty.
    std::string open() {
        // Checked by path first, so that a device is not even opened, then again on the
        // descriptor, as the path may change in between. A missing file fails the first check and
        // is created by the open.
        struct stat st {};
        if (::stat(path_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return "not a regular file";
        const int fd =
            ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd < 0) return std::strerror(errno);
        std::string error;
        if (::fstat(fd, &st) != 0)
            error = std::strerror(errno);  // NOLINT(bugprone-branch-clone): one per failure
        else if (!S_ISREG(st.st_mode))
            error = "not a regular file";
        else if (!(file_ = ::fdopen(fd, "a")))
            error = std::strerror(errno);
        // The descriptor is closed here only on failure; after a successful fdopen it belongs to
        // file_.
        if (!error.empty()) {
            ::close(fd);
            return error;
        }
        size_ = static_cast<uint64_t>(st.st_size);
        return {};
    }

    void write(std::string_view line) {
        if (!file_) return;
        if (max_bytes_ > 0) {
            // A line longer than the whole file would be is cut to fit.
            if (line.size() + 1 > max_bytes_) line = line.substr(0, max_bytes_ - 1);
            // The 1 is the newline. With a limit of 100 and 89 bytes held, a line of 10 still fits
            // exactly; with 90 held it rotates first.
            if (size_ + line.size() + 1 > max_bytes_ && !rotate()) return;
        }
        std::fwrite(line.data(), 1, line.size(), file_);
        std::fputc('\n', file_);
        std::fflush(file_);
        size_ += line.size() + 1;
    }

  private:
    std::filesystem::path path_;
    uint64_t max_bytes_;
    std::FILE* file_ = nullptr;
    uint64_t size_ = 0;

    // Needs file_ open. When no new file can be begun, file_ is null and write drops the lines
    // that follow.
    bool rotate() {
        std::fclose(file_);
        std::error_code ec;
        std::filesystem::rename(path_, rotatedLogPath(path_), ec);
        // Where the old file cannot be moved aside it is begun again, so the bound holds.
        file_ = std::fopen(path_.c_str(), ec ? "w" : "a");
        size_ = 0;
        return file_ != nullptr;
    }
};

}  // namespace

int addFileLogSink(const std::filesystem::path& path, uint64_t max_bytes) {
    // Shared because std::function needs a copyable callable and LogFile cannot be copied; the
    // file closes when the sink's last copy goes.
    auto file = std::make_shared<LogFile>(path, max_bytes);
    if (const std::string error = file->open(); !error.empty()) {
        std::fprintf(stderr, "debug log: cannot write %s (%s); file log off\n", path.c_str(),
                     error.c_str());
        return -1;
    }
    return addLogSink([file](std::string_view line) { file->write(line); });
}

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<std::string> lines;
};

LogCapture::LogCapture() : state_(new State) {
    State* s = state_;
    handle_ = addLogSink([s](std::string_view line) {
        std::lock_guard lock(s->mutex);
        s->lines.emplace_back(line);
    });
}

LogCapture::~LogCapture() {
    // The sink must go first: its callback uses the state through a bare pointer.
    removeLogSink(handle_);
    delete state_;
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard lock(state_->mutex);
    return state_->lines;
}

bool LogCapture::contains(std::string_view fragment) const {
    return count(fragment) > 0;
}

// Counts lines, not occurrences: a line holding the fragment twice adds 1, and an empty fragment
// matches every line.
size_t LogCapture::count(std::string_view fragment) const {
    std::lock_guard lock(state_->mutex);
    size_t n = 0;
    for (const auto& l : state_->lines)
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

void LogCapture::clear() {
    std::lock_guard lock(state_->mutex);
    state_->lines.clear();
}

}  // namespace engine
