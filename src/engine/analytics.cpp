/*
 * Formats an event as one debug log line and the call stack as text, keeping no state between
 * calls.
 */
#include "engine/analytics.hpp"

#include <execinfo.h>

#include <cstdlib>

#include "engine/log.hpp"

namespace engine {

AnalyticsResult analyticsEvent(const std::string& name, const AnalyticsParams& params) {
    std::string line = "analytics event " + name;
    // Pairs keep the caller's order, duplicates included; event "deal" with the pair seat, 2 gives
    // "analytics event deal {seat: 2}".
    for (const auto& [key, value] : params) {
        line += " {";
        line += key;
        line += ": ";
        line += value;
        line += '}';
    }
    debugLog(line);
    return AnalyticsResult::ok;
}

const char* analyticsResultName(AnalyticsResult r) {
    return r == AnalyticsResult::ok ? "OK" : "NotInitialized";
}

std::string stackTrace() {
    void* frames[32];
    const int n = backtrace(frames, 32);
    char** names = backtrace_symbols(frames, n);
    if (!names) return {};
    std::string out;
    for (int i = 1; i < n; ++i) {  // frame 0 is this function
        out += names[i];
        out += '\n';
    }
    // The array and its strings are one block, so a single free releases both, after the names
    // were copied out.
    std::free(
        names);  // NOLINT(cppcoreguidelines-no-malloc): backtrace_symbols allocates with malloc
    return out;
}

}  // namespace engine
