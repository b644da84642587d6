#pragma once
// The debug log: plain sentences, sent to any number of sinks (stderr, a file,
// a capture that tests read). With no sink attached a log call costs one
// atomic load, so the rules code can log freely on hot paths.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace detail {
extern std::atomic<int> g_sink_count;
void appendPiece(std::string& out, std::string_view s);
void appendPiece(std::string& out, const char* s);
void appendPiece(std::string& out, const std::string& s);
void appendPiece(std::string& out, char c);
void appendPiece(std::string& out, bool b);
void appendPiece(std::string& out, int64_t v);
void appendPiece(std::string& out, uint64_t v);
void appendPiece(std::string& out, double v);
inline void appendPiece(std::string& out, int v) {
    appendPiece(out, static_cast<int64_t>(v));
}
inline void appendPiece(std::string& out, long long v) {
    appendPiece(out, static_cast<int64_t>(v));
}
inline void appendPiece(std::string& out, unsigned v) {
    appendPiece(out, static_cast<uint64_t>(v));
}
inline void appendPiece(std::string& out, float v) {
    appendPiece(out, static_cast<double>(v));
}
void emit(std::string&& line);
}  // namespace detail

/// True when at least one sink listens; callers may skip building a costly line.
inline bool logEnabled() {
    return detail::g_sink_count.load(std::memory_order_relaxed) > 0;
}

/// Writes one line made of the pieces, concatenated without separators.
template <class... Pieces>
void debugLog(const Pieces&... pieces) {
    if (!logEnabled()) return;
    std::string line;
    (detail::appendPiece(line, pieces), ...);
    detail::emit(std::move(line));
}

using LogSink = std::function<void(std::string_view line)>;

/// Adds a sink; returns a handle for removeLogSink. Sinks are called under a
/// lock, one line at a time, from whichever thread logs.
int addLogSink(LogSink sink);
void removeLogSink(int handle);

/// Sink writing to stderr.
int addStderrLogSink();
/// Sink appending to a file; answers -1 (and logs to stderr) when the file cannot be opened.
int addFileLogSink(const std::string& path);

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
