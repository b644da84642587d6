#pragma once
// Strict readers of outside tile text: a short name must be one of the 34
// names or a red five's exactly, and a hand string short names separated by single spaces.
// They never crash and say which token was wrong.

#include <string>
#include <string_view>

#include "tiles/tile_data.hpp"

namespace riichi {

/// True and the tile when `s` is exactly one of the 34 short names or a red five
/// ("b0", "c0", "m0"; whether the rules have red fives is the caller's question).
bool parseShortName(std::string_view s, MahjongTileData& out);

struct ParseError {
    std::string message;  // names the bad token, e.g. "unknown tile \"x1\""
    explicit operator bool() const { return !message.empty(); }
};

/// Reads "b1 b2 dr" into `out` (appending). Tokens may be separated by any run
/// of blanks. Refuses unknown tiles and lists longer than `out` can hold.
ParseError parseTileList(std::string_view text, TileList& out);

/// The list written as short names separated by single spaces.
std::string tileListString(const TileList& tiles);

}  // namespace riichi
