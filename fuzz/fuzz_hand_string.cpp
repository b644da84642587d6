// Hand strings: the strict list reader, the lenient LogicalHand constructor,
// and the rules questions asked of whatever the constructor made of it.
// Bad pieces become invalid tiles; the rules must answer without crashing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rules/logical_hand.hpp"
#include "tiles/short_names.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    riichi::TileList list;
    const riichi::ParseError error = riichi::parseTileList(text, list);
    if (error && error.message.empty()) __builtin_trap();
    if (!error)
        for (const auto& t : list)
            if (!t.isValid()) __builtin_trap();

    const riichi::LogicalHand hand(text);
    if (hand.tiles.size() > 14) return 0;

    riichi::LogicalHand valid = hand.cloneHand();
    (void)valid.checkValid();
    riichi::LogicalHand scored = hand.cloneHand();
    (void)scored.scoreBestReading();
    riichi::LogicalHand tenpai = hand.cloneHand();
    (void)tenpai.checkFourteenTenpai();
    return 0;
}
