#pragma once
// The debug log: plain sentences, sent to any number of sinks (stderr, a file,
// a capture that tests read). With no sink listening to debug lines a log call
// costs one atomic load, so the rules code can log freely on hot paths.
//
// Two levels: debug sentences (the rules' and the table's running commentary) and
// warnings a user must see (no sound device, a file that could not be written). A
// program's stderr sink usually listens to warnings only; its file sink to both.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

enum class LogLevel : int32_t { debug = 0, warning = 1 };

namespace detail {
extern std::atomic<int> g_sink_count;        // every sink
extern std::atomic<int> g_debug_sink_count;  // sinks that take debug lines
void appendPiece(std::string& out, std::string_view s);
void appendPiece(std::string& out, const char* s);
void appendPiece(std::string& out, const std::string& s);
void appendPiece(std::string& out, char c);
void appendPiece(std::string& out, bool b);
void appendPiece(std::string& out, int64_t v);
void appendPiece(std::string& out, uint64_t v);
void appendPiece(std::string& out, double v);
// Every other integer goes through the 64-bit pieces; which types those are differs
// between platforms (int64_t is long on x86-64, long long on wasm32).
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool> &&
         !std::is_same_v<T, char>) inline void appendPiece(std::string& out, T v) {
    if constexpr (std::is_signed_v<T>)
        appendPiece(out, static_cast<int64_t>(v));
    else
        appendPiece(out, static_cast<uint64_t>(v));
}
inline void appendPiece(std::string& out, float v) {
    appendPiece(out, static_cast<double>(v));
}
void emit(LogLevel level, std::string&& line);
}  // namespace detail

/// True when at least one sink takes debug lines; callers may skip building a costly line.
inline bool logEnabled() {
    return detail::g_debug_sink_count.load(std::memory_order_relaxed) > 0;
}

/// Writes one debug line made of the pieces, concatenated without separators.
template <class... Pieces>
void debugLog(const Pieces&... pieces) {
    if (!logEnabled()) return;
    std::string line;
    (detail::appendPiece(line, pieces), ...);
    detail::emit(LogLevel::debug, std::move(line));
}

/// Writes one warning line, for every sink (the ones that take debug lines too).
template <class... Pieces>
void warnLog(const Pieces&... pieces) {
    if (detail::g_sink_count.load(std::memory_order_relaxed) == 0) return;
    std::string line;
    (detail::appendPiece(line, pieces), ...);
    detail::emit(LogLevel::warning, std::move(line));
}

using LogSink = std::function<void(std::string_view line)>;

/// Adds a sink for the lines of `lowest` level and above; returns a handle for
/// removeLogSink. Sinks are called under a lock, one line at a time, from whichever
/// thread logs.
int addLogSink(LogSink sink, LogLevel lowest = LogLevel::debug);
void removeLogSink(int handle);

/// Sink writing to stderr, each line after `prefix` (a program's "riichi: ").
int addStderrLogSink(LogLevel lowest = LogLevel::debug, std::string prefix = {});
/// Sink appending to a file; answers -1 (and says so on stderr) when the file cannot be
/// opened. With `max_bytes` above 0 the file stays below that size: when a line would
/// take it past, the file becomes `rotatedLogPath(path)` (replacing the older one there)
/// and a new one is begun, so the two together hold at most twice `max_bytes`.
int addFileLogSink(const std::filesystem::path& path, uint64_t max_bytes = 0);
/// "debuglog.txt" -> "debuglog.old.txt": where the file sink moves a full file.
std::filesystem::path rotatedLogPath(const std::filesystem::path& path);

/// Collects every line logged while it lives; tests read `lines()`.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    bool contains(std::string_view fragment) const;
    size_t count(std::string_view fragment) const;
    void clear();

  private:
    struct State;
    State* state_;
    int handle_;
};

}  // namespace engine
