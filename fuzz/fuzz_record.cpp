// The match-record reader on any bytes, and what a read record is next given to: the
// round's actions, its rebuilt deck and the table playing it. Never a crash; a refusal
// always says why; what is accepted comes back the same through the writer.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
        return 0;
    }
    const std::string written = writeRecord(record);
    MatchRecord again;
    if (!readRecord(written, again, error) || writeRecord(again) != written) __builtin_trap();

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
