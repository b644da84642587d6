#pragma once
// The Strong tier: a discard and call strategy beside the evaluator (which is
// the Normal tier and stays as it is). It plays by tile efficiency from the
// shanten tables, weighs effective tiles by what the hand can be worth, keeps
// an open hand on a path to a yaku, and against a riichi or a threatening open
// hand weighs each discard's danger against the hand's chances, folding with
// the safest tile when the hand is far from ready or cheap.
//
// It reads one TableView, made from a controller's snapshot, so it runs on the
// same workers under the same protocol as the evaluator.

#include <array>
#include <cstdint>

#include "rules/logical_hand.hpp"
#include "rules/shanten.hpp"
#include "tiles/tile_data.hpp"

namespace riichi {

/// The match as it stands when a seat decides: what placement play reads.
struct Standing {
    std::array<int32_t, 4> points{25000, 25000, 25000, 25000};  // by table side
    bool last_round = false;  // the match ends with this round (unless the dealer repeats)
    int32_t dealer = 0;       // table side of this round's dealer
    int32_t deposits = 0;     // riichi sticks on the table
    int32_t honba = 0;
};

/// What one seat knows when it decides, from its own point of view.
struct TableView {
    TileCounts hand{};  // own concealed tiles (with the drawn tile on a discard)
    MeldList melds;     // own called melds and quads
    TileCounts seen{};  // copies visible elsewhere: rivers, calls, dora indicators
    // Each seat's river in discard order, by table side; `self` is this seat's side.
    std::array<TileList, 4> rivers;
    // Each seat's called tiles (its open melds and quads), by table side.
    std::array<TileList, 4> called;
    // Position in that seat's river of its riichi discard; -1 when not in riichi.
    std::array<int32_t, 4> riichi_at{-1, -1, -1, -1};
    int32_t self = 0;
    bool in_riichi = false;  // this seat has declared: its discard must keep the hand ready
    TileList doras;          // dora tiles (not indicators)
    int32_t seat_wind = static_cast<int32_t>(TileValue::east);
    int32_t round_wind = static_cast<int32_t>(TileValue::east);
    Standing standing;
};

/// How much `opponent` threatens to win soon: 1 for a riichi, 0.45 to 0.8 for an open
/// hand that shows speed or value (three calls, or two with a dora, a value triplet or
/// one suit), 0 otherwise and for this seat itself.
float threatOf(const TableView& view, int32_t opponent);

/// How dangerous discarding `kind` is against `opponent`'s hand, 0 (cannot deal in) to
/// about 1.5 (a middle dora with no reading); 0 when that seat does not threaten.
float dangerAgainst(const TableView& view, int32_t opponent, int32_t kind);

/// The Strong tier's discard: an integer form held in `view.hand`, or -1 when it is empty.
int32_t strongDiscard(const TableView& view);

/// A call on another seat's discard: which one, when it is worth making.
struct StrongCall {
    bool call = false;
    MeldType type = MeldType::none;  // triple (pon), straight (chi) or quad (open kan)
    int32_t low = -1;                // a chi's lowest tile, integer form
};

/// Whether to call `offered` and how: only when the called hand keeps a path to a yaku
/// and comes closer to ready, and never while folding; a chi only when `chi_open`.
StrongCall strongCallChoice(const TableView& view, int32_t offered, bool chi_open);
inline bool strongCall(const TableView& view, int32_t offered) {
    return strongCallChoice(view, offered, true).call;
}

/// Whether a ready 14-tile hand declares riichi: not when no wait is live, not when the
/// hand is already worth enough without it or the round is nearly over.
bool strongRiichi(const TableView& view);

/// Whether to make a kan of `kind` on the seat's own draw (four held: closed; one held
/// beside a pon: added): only when it keeps the hand's shanten and nobody threatens.
bool strongKan(const TableView& view, int32_t kind);

}  // namespace riichi
