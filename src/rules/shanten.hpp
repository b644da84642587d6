#pragma once
// Shanten (how many tiles a hand is from ready) and effective tiles (the kinds
// whose draw brings it one step closer), for the computer seats' strategy.
// Every question works on a 34-count of the concealed tiles (integer forms
// 0 .. 33) and the number of called melds; nothing allocates. The standard
// form reads a per-suit table built once on first use.

#include <array>
#include <cstdint>

#include "engine/fixed_list.hpp"
#include "tiles/tile_data.hpp"

namespace riichi {

/// Copies of each kind, indexed by integer form.
using TileCounts = std::array<int8_t, 34>;

/// Counts of the real tiles in `tiles` (anything that is not a real tile is skipped).
TileCounts countTiles(const TileList& tiles);

/// Shanten of each winning form: -1 complete, 0 ready, 1 one tile from ready, ...
/// A form a hand cannot take (seven pairs or thirteen orphans after a call)
/// holds kNoShanten.
struct Shanten {
    static constexpr int8_t kNoShanten = 99;
    int8_t standard = kNoShanten;
    int8_t seven_pairs = kNoShanten;
    int8_t thirteen_orphans = kNoShanten;
    int8_t best() const;
};

/// The standard form alone: four sets and a pair, `called_melds` of the sets
/// already made (chi, pon and kans alike).
int32_t standardShanten(const TileCounts& concealed, int32_t called_melds);
/// All three forms of a 13- or 14-tile hand (concealed count 13 or 14 less
/// three per called meld).
Shanten shanten(const TileCounts& concealed, int32_t called_melds);

/// Kinds that lower the best shanten of `concealed`, a hand waiting to draw
/// (13 less three per called meld), as a bit mask by integer form, and how
/// many copies of them the seat has not seen: four less its own concealed
/// copies less `seen` (what it sees elsewhere: rivers, called melds, dora
/// indicators; from its own point of view).
struct EffectiveTiles {
    uint64_t kinds = 0;  // bit k: integer form k lowers the shanten
    int32_t unseen = 0;  // unseen copies of those kinds, summed
    int32_t kindCount() const;
    bool has(int32_t kind) const { return (kinds >> kind) & 1u; }
};
EffectiveTiles effectiveTiles(const TileCounts& concealed, int32_t called_melds,
                              const TileCounts& seen);

/// One discard of a hand that has just drawn: the shanten it leaves and the
/// effective tiles after it (the discard counts as seen, it lies in the river).
struct DiscardOption {
    int32_t kind = -1;  // integer form of the discard
    int32_t shanten = Shanten::kNoShanten;
    EffectiveTiles effective;
};
using DiscardOptions = engine::FixedList<DiscardOption, 14>;

/// Every distinct discard of a 14-tile hand (14 less three per called meld),
/// in integer-form order.
DiscardOptions discardOptions(const TileCounts& concealed, int32_t called_melds,
                              const TileCounts& seen);

}  // namespace riichi
