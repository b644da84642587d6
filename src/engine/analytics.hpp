#pragma once
// The analytics sink: events stay on this machine. An event is written to the debug
// log as one line; nothing is sent anywhere.

#include <string>
#include <utility>
#include <vector>

namespace engine {

using AnalyticsParams = std::vector<std::pair<std::string, std::string>>;

enum class AnalyticsResult : int32_t { ok = 0, not_initialized = 1 };

/// Records the event; answers ok.
AnalyticsResult analyticsEvent(const std::string& name, const AnalyticsParams& params);
const char* analyticsResultName(AnalyticsResult r);

/// The current call stack, one frame per line (best effort; empty where unsupported).
std::string stackTrace();

}  // namespace engine
