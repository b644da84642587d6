#pragma once
// A fixed, seeded supply of complete winning hands for the rules benchmarks
// and for tests that want many varied hands. A seed always gives the same
// hands (engine::Random is our own generator), so a slow or failing hand can
// be found again by its seed and index.
//
// Every hand respects the tile set: at most four copies of each of the 34
// kinds across concealed tiles, called melds and the dora/ura indicators.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rules/logical_hand.hpp"
#include "tiles/meld_data.hpp"
#include "tiles/tile_data.hpp"

namespace riichi {

/// What kind of complete hand the generator was asked for.
enum class HandShape : int32_t {
    closed_standard = 0,   // four concealed melds and a pair
    open_standard = 1,     // one to four called chi or pon
    with_quads = 2,        // one or more quads, open or closed; other melds may be called
    flush = 3,             // one number suit, with or without honours; open or closed
    seven_pairs = 4,       // seven distinct pairs, closed
    thirteen_orphans = 5,  // the thirteen terminal and honour kinds plus one duplicate
};
const char* handShapeName(HandShape s);

/// Everything needed to set up a fresh LogicalHand for one win.
struct GeneratedHand {
    // Concealed tiles: the rest sorted in hand order, the winning tile last. Its
    // size is 14 minus three per called meld or quad.
    TileList concealed;
    // Called melds and quads in the order made: a chi is an open straight sorted
    // ascending, a pon an open triple, an open kan an open quad, a closed kan a
    // quad with open == false.
    MeldList melds;
    MahjongTileData winning_tile;  // equal to concealed.back()
    bool win_by_ron = false;
    bool riichi = false;                                         // only on hands with no open meld
    bool double_riichi = false;                                  // implies riichi
    bool ippatsu = false;                                        // implies riichi
    int32_t seat_wind = static_cast<int32_t>(TileValue::east);   // a TileValue, east .. north
    int32_t round_wind = static_cast<int32_t>(TileValue::east);  // a TileValue, east .. north
    TileList dora_indicators;  // one to three, plus one per quad (as the table reveals them)
    TileList ura_indicators;   // as many as dora_indicators on riichi hands, else empty
    HandShape shape = HandShape::closed_standard;

    bool hasOpenMeld() const;
    bool hasClosedKan() const;

    /// A fresh hand for this win. The dora stores receive the dora tiles the
    /// indicators show; the hand points at them (LogicalHand keeps `doras` and
    /// `ura_doras` as pointers), so they must outlive it.
    LogicalHand build(TileList& dora_store, TileList& ura_store) const;
};

/// Copies of each kind (indexed by integer form 0 .. 33) in the concealed tiles
/// and the called melds; with `with_indicators`, the dora and ura indicators too.
std::array<int32_t, 34> kindCounts(const GeneratedHand& hand, bool with_indicators);

/// `n` complete hands from `seed`, shapes mixed as listed in hand_gen.cpp.
std::vector<GeneratedHand> generateHands(uint64_t seed, size_t n);

/// Each hand of `complete` with one concealed tile swapped for a tile of another
/// kind (still at most four copies), so it sits one tile away from the winning
/// shape: a set for tenpai and wait searches that mostly do not end complete.
/// The swapped-in tile can land anywhere; winning_tile stays concealed.back().
std::vector<GeneratedHand> oneOffHands(const std::vector<GeneratedHand>& complete, uint64_t seed);

/// The benchmark set: 10,000 complete hands from seed 20240611, made once.
const std::vector<GeneratedHand>& benchCompleteHands();
/// The benchmark set's one-off hands, from seed 20240612.
const std::vector<GeneratedHand>& benchOneOffHands();

}  // namespace riichi
