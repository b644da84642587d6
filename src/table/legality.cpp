// TileController: what the rules allow at this moment of the round, asked by the seat
// hands when they make their offers and by anything that speaks for a seat from outside
// (the same answers, so an outside seat is held to the table's own rules).
#include "engine/log.hpp"
#include "table/tile_controller.hpp"

namespace riichi {

namespace {
constexpr int32_t kRiichiCost = 1000;
constexpr int kRiichiMinLiveTiles = 4;
}  // namespace

bool TileController::liveWallExhausted() const {
    return wall && wall->liveTilesLeft() == 0;
}

bool TileController::mayClaimDiscard() const {
    // The discard after the last live draw (or after the replacement tile that emptied
    // the live wall) is the round's last: only a ron may take it.
    return !liveWallExhausted();
}

bool TileController::mayDeclareKan() const {
    // A kan's replacement tile is followed by a discard and further draws; on the last
    // live draw there are none.
    return !liveWallExhausted();
}

std::string TileController::riichiRefusal(int32_t seat) const {
    if (!isSeat(seat)) return "riichi refused: no such seat";
    const int32_t have = points[static_cast<size_t>(seat)];
    if (have < kRiichiCost) return "riichi refused: " + std::to_string(have) + " points left";
    const int live = wall ? wall->liveTilesLeft() : kRiichiMinLiveTiles;
    if (live < kRiichiMinLiveTiles)
        return "riichi refused: " + std::to_string(live) + " live tiles left";
    return {};
}

}  // namespace riichi
