#pragma once
// What happens at the table, told to one observer (the match recorder, a replay's
// seats). The table only calls out and never waits for or reads an answer, so an
// observer cannot change the play; with none attached each event costs one test.

#include <array>
#include <cstdint>

#include "table/player_hand.hpp"

namespace riichi {

class TileController;
class MahjongTile;
class Meld;

class TableEvents {
  public:
    virtual ~TableEvents() = default;
    /// A new match: scores, winds and counters are reset (the first wall is not built yet).
    virtual void matchStarted(const TileController& table) { (void)table; }
    /// The deal is done: 13 tiles in every hand, the first indicator revealed.
    virtual void roundDealt(const TileController& table) { (void)table; }
    /// `seat` drew `tile`; `replacement`: from the dead wall after a kan.
    virtual void tileDrawn(const TileController& table, int32_t seat, const MahjongTile& tile,
                           bool replacement) {
        (void)table, (void)seat, (void)tile, (void)replacement;
    }
    /// `seat` discarded `tile`; `riichi`: the discard that declares riichi.
    virtual void tileDiscarded(const TileController& table, int32_t seat, const MahjongTile& tile,
                               bool riichi) {
        (void)table, (void)seat, (void)tile, (void)riichi;
    }
    /// `seat` made `meld` (`kind`: pon, chi, discard_kan, closed_kan or added_kan). A claim
    /// names the discarder `from` and the claimed tile; an added kan names the added tile.
    virtual void meldMade(const TileController& table, int32_t seat, PlayerHand::CallType kind,
                          const Meld& meld, int32_t from, const MahjongTile* tile) {
        (void)table, (void)seat, (void)kind, (void)meld, (void)from, (void)tile;
    }
    /// The round is paid: `winner` (kNoSeat for a draw), by ron from `payer` or by tsumo;
    /// `before` the points before the payments, the table's points after them.
    virtual void roundScored(const TileController& table, int32_t winner, bool ron, int32_t payer,
                             const std::array<int32_t, 4>& before) {
        (void)table, (void)winner, (void)ron, (void)payer, (void)before;
    }
    /// The match is over: the table's points are final (deposits left settled).
    virtual void matchFinished(const TileController& table) { (void)table; }
};

}  // namespace riichi
