#pragma once
// What the human is told about its waits: for each discard that leaves the hand
// ready, the tiles it would wait on, how many of each are still unseen from the
// seat's own view, and whether that wait would be furiten; for the hand as it
// stands, the same for its current wait with the reason it cannot ron (if any) and
// whether a ron on it would lack a yaku. Plain logic over the seat's hand, the
// table's visible-tile record and the rules engine's completing kinds.

#include <cstdint>
#include <vector>

#include "tiles/tile_data.hpp"

namespace riichi {

class PlayerHand;
class MahjongTile;

/// Why a wait cannot ron, in the order the panel names them.
enum class FuritenReason : int32_t {
    none = 0,
    own_discard,  // a winning tile lies in the seat's own discards
    riichi_pass,  // a winning tile was let go in riichi: for the rest of the round
    passed_win,   // a winning tile was let go since the seat's last discard
};

/// The panel's words for a reason ("" for none).
const char* furitenReasonText(FuritenReason reason);

struct WaitAid {
    MahjongTileData tile;
    int32_t unseen = 0;  // copies neither in the seat's hand nor open on the table
    bool yaku = false;   // a ron on it would score a yaku (or a yakuman)
};

struct WaitReading {
    std::vector<WaitAid> waits;  // in integer order; empty: not ready
    FuritenReason furiten = FuritenReason::none;
    // No called meld: a win by tsumo always scores (closed tsumo), and riichi is a yaku
    // too, so only a ron can lack one.
    bool closed = false;

    bool ready() const { return !waits.empty(); }
    /// No wait would score a yaku by ron.
    bool noYaku() const;
    int32_t unseenTotal() const;
};

/// One discard of a hand that is choosing one, with the wait it would leave.
struct DiscardAid {
    MahjongTile* tile = nullptr;  // the first concealed tile of its kind
    WaitReading reading;
};

/// The current wait: of the concealed tiles when the hand holds thirteen (with its
/// melds), or of them without the drawn tile while it is choosing a discard after a
/// draw. Not ready after a call (no drawn tile to set apart) or when not tenpai.
WaitReading currentWait(const PlayerHand& hand);

/// While the hand holds a tile more than a ready hand (choosing a discard): every kind
/// whose discard leaves it ready, with that wait, in hand order. Empty otherwise.
std::vector<DiscardAid> discardAids(const PlayerHand& hand);

}  // namespace riichi
