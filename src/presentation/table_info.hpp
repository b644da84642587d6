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
struct TableSnapshot;
class PlayerHand;
class MahjongTile;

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
    // The match's rules and its computer seats' strength: "Standard / Strong" ("Mixed"
    // where the seats' tiers differ).
    std::string rules_line;
};

/// "East", "South", "West", "North"; "" for any other value.
const char* windName(TileValue wind);
/// The wind's first letter ("E" .. "N"); "" for any other value.
const char* windLetter(TileValue wind);
/// The round as players name it: the prevailing wind and the dealer's turn in it,
/// counted from the first dealer (seat 0): "East 1", "South 3".
std::string roundName(TileValue round_wind, int32_t dealer_seat);
TableInfo readTableInfo(const TileController& tc);
/// Seats by final placement, first to fourth: the most points first, equal points in
/// seat order from the first dealer (seat 0).
std::array<int32_t, 4> placementOrder(const std::array<int32_t, 4>& points);
/// "1st", "2nd", "3rd", "4th" for places 0 .. 3.
const char* placeName(int32_t place);
/// A seat's short name as its score panel shows it: "You", "Mir", "Cor", "Tav".
std::string seatName(int32_t seat);
/// One line of the match summary: "1st  Mir  32,400  (+7,400)".
std::string placementLine(int32_t place, int32_t seat, int32_t points, int32_t starting_points);
/// A hand as tile-picture rows: first its concealed tiles in order (with the winning
/// tile, when given, last and marked "*"), then each meld as it lies on the table, its
/// called tiles marked "_" (a closed quad's kind shows upright). `placed` is the seat's
/// called tiles in the order the table laid them down.
std::vector<std::string> handPictureRows(const PlayerHand& hand, const MahjongTile* winning_tile,
                                         const std::vector<MahjongTile*>& placed);
/// Whether the seat is tenpai as the drawn round is settled (thirteen tiles waiting).
bool tenpaiAtDraw(const PlayerHand& hand);
/// The points each seat gets (+) or pays (-) at an exhaustive draw: 3000 shared by the
/// tenpai seats and paid by the others; nothing when all or none are tenpai.
std::array<int32_t, 4> drawPayments(const std::array<bool, 4>& tenpai);
/// The short names of the indicators, space separated, as a tile-picture row reads them.
std::string tileRowString(const std::vector<MahjongTileData>& tiles);

}  // namespace riichi
