// riichi-mjai's input on any bytes: lines of events to one seat. Never a crash, and
// every reply it writes is one of the replies legal at that moment.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mjai/bot.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace riichi;
    if (size < 1) return 0;
    // The first byte picks the seat, the tier and the rules; the rest are the lines.
    mjai::BotOptions options;
    options.tier = data[0] & 4 ? AIController::Tier::strong : AIController::Tier::normal;
    options.rules = Rules::of(data[0] & 8 ? RulePreset::standard : RulePreset::classic);
    options.reply_every_line = (data[0] & 16) != 0;
    mjai::Bot bot(data[0] & 3, options);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<std::string> problems;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (line.empty()) continue;
        problems.clear();
        const std::string reply = bot.onLine(line, problems);
        if (!reply.empty() && bot.reply().type != mjai::ActionType::none &&
            !bot.isLegal(bot.reply()))
            __builtin_trap();
    }
    return 0;
}
