#pragma once
// The wall's commitment: right after the wall is broken, before the first tile is dealt,
// the table hashes the wall's order with a random salt (SHA-256) and keeps wall, salt and
// hash, so a match record can show afterwards that the wall was fixed before the first
// draw and that every tile came from it.
//
// The wall is listed in draw order from the break, exactly as a wall broken at stack 0
// would be built: two tiles per stack, bottom then top; the dead wall's seven stacks
// first, then the live stacks in the order they are drawn. The hash is taken over the
// 136 tile codes (the records' numbering: 11 .. 19 man, 21 .. 29 pin, 31 .. 39 sou,
// 41 .. 47 honours), one byte each, followed by the 16 salt bytes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tiles/tile_data.hpp"

namespace riichi {

class WallController;

struct WallShuffle {
    std::vector<int32_t> wall;  // 136 tile codes in the order above; empty: no commitment
    std::string salt;           // 16 bytes as 32 lowercase hex digits
    std::string sha256;         // 64 lowercase hex digits; empty where the build has no SHA-256
};

/// The records' code of a tile (0 for the null tile).
int32_t recordTileCode(const MahjongTileData& t);

/// Whether this build can hash (the browser build is made without the SHA-256 library).
bool sha256Available();
/// SHA-256 of `bytes` as 64 lowercase hex digits; empty when the build cannot hash.
std::string sha256Hex(std::string_view bytes);

/// The hash of a wall and its salt (as above); empty for a code that does not fit a byte,
/// a salt that is not hex, or a build that cannot hash.
std::string wallHash(const std::vector<int32_t>& wall, std::string_view salt_hex);

/// The commitment of a wall just broken. The salt comes from the system's entropy, never
/// from the table's seeded source, so a seeded match deals exactly as without it. An
/// empty wall when the wall does not hold 136 tiles (a scripted lesson's).
WallShuffle commitWall(const WallController& wall);

}  // namespace riichi
