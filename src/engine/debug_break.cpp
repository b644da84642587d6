/*
 * Counts each request to stop and, in a development build, raises SIGTRAP only if the process is
 * being traced.
 */
#include "engine/debug_break.hpp"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>

namespace engine {
namespace {
std::atomic<uint64_t> g_breaks{0};

#ifdef RIICHI_DEVELOPMENT
bool debuggerAttached() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The kernel writes the tracer's process id after "TracerPid:" (10 characters), or 0 when
    // there is none.
    while (std::getline(status, line))
        if (line.rfind("TracerPid:", 0) == 0)
            return std::strtol(line.c_str() + 10, nullptr, 10) != 0;
    return false;
}
#endif
}  // namespace

void debugBreak() {
    g_breaks.fetch_add(1, std::memory_order_relaxed);
#ifdef RIICHI_DEVELOPMENT
    if (debuggerAttached()) std::raise(SIGTRAP);
#endif
}

uint64_t debugBreakCount() {
    return g_breaks.load(std::memory_order_relaxed);
}

}  // namespace engine
