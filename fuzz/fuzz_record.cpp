// The match-record reader on any bytes, and what a read record is next given to: the
// round's actions, its rebuilt deck and the table playing it. Never a crash; a refusal
// always says why, and says it printably; what is accepted comes back through the
// writer. The corpus holds real records and each hostile record that once broke a
// reader (numbers past 32 bits, control characters, many keys).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/printable.hpp"
#include "records/match_record.hpp"
#include "records/replay.hpp"
#include "records/round_actions.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace riichi::records;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    MatchRecord record;
    std::string error;
    if (!readRecord(text, record, error)) {
        if (error.empty()) __builtin_trap();
        for (const char c : engine::printable(error))
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) __builtin_trap();
        return 0;
    }
    // Written, the record reads back; written again, it stays the same from then on (the
    // first writing may turn bytes that are no UTF-8 into U+FFFD).
    const std::string written = writeRecord(record);
    MatchRecord again, third;
    if (!readRecord(written, again, error)) __builtin_trap();
    const std::string rewritten = writeRecord(again);
    if (!readRecord(rewritten, third, error) || writeRecord(third) != rewritten) __builtin_trap();

    for (const RoundLog& round : record.rounds) {
        std::vector<ReplayAction> actions;
        error.clear();
        if (!roundActions(round, actions, error)) {
            if (error.empty()) __builtin_trap();
            continue;
        }
        std::array<int32_t, 136> deck{};
        error.clear();
        if (!roundDeck(round, actions, deck, error) && error.empty()) __builtin_trap();
    }
    // The table itself plays what was read: it may refuse the record, never fail on it.
    const ReplayReport report = checkRecord(record);
    if (!report.consistent && report.problem.empty()) __builtin_trap();
    return 0;
}
