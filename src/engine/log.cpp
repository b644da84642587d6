#include "engine/log.hpp"

#include <charconv>
#include <cstdio>
#include <memory>
#include <mutex>

namespace engine {
namespace detail {

std::atomic<int> g_sink_count{0};

namespace {
struct Registry {
    std::mutex mutex;
    std::vector<std::pair<int, LogSink>> sinks;
    int next_handle = 1;
};
Registry& registry() {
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
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec == std::errc()) out.append(buf, end);
}

void emit(std::string&& line) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    for (auto& [handle, sink] : r.sinks) sink(line);
}

}  // namespace detail

int addLogSink(LogSink sink) {
    auto& r = detail::registry();
    std::lock_guard lock(r.mutex);
    int handle = r.next_handle++;
    r.sinks.emplace_back(handle, std::move(sink));
    detail::g_sink_count.store(static_cast<int>(r.sinks.size()));
    return handle;
}

void removeLogSink(int handle) {
    auto& r = detail::registry();
    std::lock_guard lock(r.mutex);
    std::erase_if(r.sinks, [&](const auto& entry) { return entry.first == handle; });
    detail::g_sink_count.store(static_cast<int>(r.sinks.size()));
}

int addStderrLogSink() {
    return addLogSink([](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    });
}

int addFileLogSink(const std::string& path) {
    std::shared_ptr<std::FILE> file(std::fopen(path.c_str(), "a"), [](std::FILE* f) {
        if (f) std::fclose(f);
    });
    if (!file) {
        std::fprintf(stderr, "debug log: cannot open %s for writing; file log off\n", path.c_str());
        return -1;
    }
    return addLogSink([file](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), file.get());
        std::fputc('\n', file.get());
        std::fflush(file.get());
    });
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
