// Match records: the JSON reader, the record reader, and the reading of each round
// into play order and a deck. Whatever the input, each answers (a reason when it
// refuses); a record that is read writes out as text that reads back the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "records/match_record.hpp"
#include "records/round_actions.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    riichi::records::MatchRecord record;
    std::string error;
    if (!riichi::records::readRecord(text, record, error)) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    const std::string written = riichi::records::writeRecord(record);
    riichi::records::MatchRecord again;
    if (!riichi::records::readRecord(written, again, error)) __builtin_trap();
    if (riichi::records::writeRecord(again) != written) __builtin_trap();
    for (const riichi::records::RoundLog& round : record.rounds) {
        std::vector<riichi::records::ReplayAction> actions;
        if (!riichi::records::roundActions(round, actions, error)) {
            if (error.empty()) __builtin_trap();
            continue;
        }
        std::array<int32_t, 136> deck{};
        if (!riichi::records::roundDeck(round, actions, deck, error) && error.empty())
            __builtin_trap();
    }
    return 0;
}
