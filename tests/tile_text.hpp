#pragma once
// Tiles in tests, written as the engine reads them: short names ("b1", "we", "dr")
// separated by blanks. The strict reader takes them, so a misspelt tile fails the
// test that wrote it instead of becoming some other tile.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tiles/short_names.hpp"
#include "tiles/tile_data.hpp"

namespace riichi {

inline MahjongTileData T(std::string_view s) {
    MahjongTileData t;
    EXPECT_TRUE(parseShortName(s, t)) << "bad tile \"" << s << '"';
    return t;
}

/// A hand's worth (up to a tile list's capacity); the empty text is the empty list.
inline TileList tiles(std::string_view s) {
    TileList out;
    const ParseError error = parseTileList(s, out);
    EXPECT_FALSE(error) << error.message << " in \"" << s << '"';
    return out;
}

/// Any number of tiles, a wall's draws too.
inline std::vector<MahjongTileData> tilesOf(std::string_view s) {
    std::vector<MahjongTileData> out;
    std::istringstream in{std::string(s)};
    std::string name;
    while (in >> name) out.push_back(T(name));
    return out;
}

}  // namespace riichi
