#pragma once
// Tile names as the mjai protocol writes them: "1m".."9m", "1p".."9p", "1s".."9s",
// the winds "E" "S" "W" "N", the dragons "P" (white) "F" (green) "C" (red), the red
// fives "5mr" "5pr" "5sr", and "?" for a tile the reader may not see.

#include <string>
#include <string_view>

#include "tiles/tile_data.hpp"

namespace riichi::mjai {

/// True and the tile when `name` is exactly one of the 37 tile names (not "?").
bool parseTile(std::string_view name, MahjongTileData& out);

/// The tile's mjai name; "?" for a tile that is no real one.
std::string tileName(const MahjongTileData& tile);

}  // namespace riichi::mjai
