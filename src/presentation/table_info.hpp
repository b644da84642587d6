#pragma once
// What the table shows the player at a glance, read from the table driver: the
// round's name, honba, riichi sticks, live tiles left and dora indicators for the
// centre panel, and for each seat its wind, the dealer, its points, whose turn it is
// and who is in riichi. A plain snapshot, so the screen and its tests read the same.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tiles/tile_data.hpp"

namespace riichi {

class TileController;

struct SeatInfo {
    TileValue wind = TileValue::east;  // this round's seat wind
    bool dealer = false;
    int32_t points = 0;
    bool turn = false;  // the seat is drawing or discarding now
    bool riichi = false;
};

struct TableInfo {
    std::string round_name;  // "East 1" .. "North 4"
    int32_t honba = 0;
    int32_t riichi_sticks = 0;  // deposits on the table, 1000 points each
    int32_t tiles_left = 0;     // in the live wall
    std::vector<MahjongTileData> dora_indicators;
    std::array<SeatInfo, 4> seats{};  // by seat index, 0 the human
};

/// "East", "South", "West", "North"; "" for any other value.
const char* windName(TileValue wind);
/// The wind's first letter ("E" .. "N"); "" for any other value.
const char* windLetter(TileValue wind);
/// The round as players name it: the prevailing wind and the dealer's turn in it,
/// counted from the first dealer (seat 0): "East 1", "South 3".
std::string roundName(TileValue round_wind, int32_t dealer_seat);
TableInfo readTableInfo(const TileController& tc);
/// The short names of the indicators, space separated, as a tile-picture row reads them.
std::string tileRowString(const std::vector<MahjongTileData>& tiles);

}  // namespace riichi
