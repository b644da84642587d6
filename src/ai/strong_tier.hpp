#pragma once
// The Strong tier: a discard and call strategy beside the evaluator (which is
// the Normal tier and stays as it is). It plays by tile efficiency from the
// shanten tables, weighs effective tiles by what the hand can be worth, and
// against a riichi weighs each discard's danger against the hand's chances,
// folding with the safest tile when the hand is far from ready.
//
// It reads one TableView, made from a controller's snapshot, so it runs on the
// same workers under the same protocol as the evaluator.

#include <array>
#include <cstdint>

#include "rules/logical_hand.hpp"
#include "rules/shanten.hpp"
#include "tiles/tile_data.hpp"

namespace riichi {

/// What one seat knows when it decides, from its own point of view.
struct TableView {
    TileCounts hand{};  // own concealed tiles (with the drawn tile on a discard)
    MeldList melds;     // own called melds and quads
    TileCounts seen{};  // copies visible elsewhere: rivers, calls, dora indicators
    // Each seat's river in discard order, by table side; `self` is this seat's side.
    std::array<TileList, 4> rivers;
    // Position in that seat's river of its riichi discard; -1 when not in riichi.
    std::array<int32_t, 4> riichi_at{-1, -1, -1, -1};
    int32_t self = 0;
    TileList doras;  // dora tiles (not indicators)
    int32_t seat_wind = static_cast<int32_t>(TileValue::east);
    int32_t round_wind = static_cast<int32_t>(TileValue::east);
};

/// How dangerous discarding `kind` is against `opponent`'s riichi, 0 (cannot deal in)
/// to about 1.5 (a middle dora with no reading); 0 when that seat is not in riichi.
float dangerAgainst(const TableView& view, int32_t opponent, int32_t kind);

/// The Strong tier's discard: an integer form held in `view.hand`, or -1 when it is empty.
int32_t strongDiscard(const TableView& view);

/// Whether to call `offered` (pon when two copies are held, else a chi of it): only
/// when the called hand keeps a yaku and comes closer to ready, and never while folding.
bool strongCall(const TableView& view, int32_t offered);

}  // namespace riichi
