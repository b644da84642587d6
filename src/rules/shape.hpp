#pragma once
// Hand shapes on tile counts: is a count vector complete, and in how many ways
// can it be read as four melds and a pair. Each number suit is looked up in a
// table of all 5^9 count patterns (built once, from the melds themselves), so
// a completeness test is a handful of loads and the tenpai search can try
// every tile of every discard without a search per try.

#include <array>
#include <cstdint>

#include "engine/fixed_list.hpp"
#include "tiles/tile_data.hpp"

namespace riichi::shape {

inline constexpr int kKinds = 34;

struct Counts {
    std::array<uint8_t, kKinds> c{};
    int32_t total = 0;
    bool bad = false;  // an invalid tile or a fifth copy: no shape question has an answer

    uint8_t operator[](int k) const { return c[static_cast<size_t>(k)]; }
    uint8_t& operator[](int k) { return c[static_cast<size_t>(k)]; }
};

Counts countTiles(const TileList& tiles);

/// The number suits of a count vector as table keys (base 5, one digit a kind)
/// and tile sums, kept in step by hand so a changed tile costs one addition.
struct SuitKeys {
    int32_t key[3] = {};
    int32_t sum[3] = {};
};
SuitKeys suitKeys(const Counts& counts);
void addToKeys(SuitKeys& keys, int kind, int n);
/// As below, with the number suits taken from `keys` (which must match `counts`).
bool isStandardComplete(const Counts& counts, const SuitKeys& keys, int melds_needed);
bool isMeldsOnly(const Counts& counts, const SuitKeys& keys, int melds);

inline MahjongTileData kindTile(int k) {
    return MahjongTileData::fromInt(k);
}

/// Four-minus-kept melds and a pair from the counts (total must be 3m + 2).
bool isStandardComplete(const Counts& counts, int melds_needed);
/// Exactly `melds` melds and nothing else.
bool isMeldsOnly(const Counts& counts, int melds);
/// Seven different pairs (fourteen tiles).
bool isSevenPairs(const Counts& counts);
/// The thirteen orphans with one of them doubled.
bool isThirteenOrphans(const Counts& counts);

/// Answers "does adding one tile of kind t complete the hand" in constant time
/// for every t, from the thirteen-tile counts.
class OneTileProbe {
  public:
    OneTileProbe(const Counts& c13, const SuitKeys& keys13, int melds_needed);
    bool standardWith(int t) const;
    /// Whether any tile of this group (suit 0..2, or 3 for the honours) can complete the hand.
    bool groupCanTake(int group) const { return usable_ && (take_ >> group & 1); }

  private:
    const Counts& c_;
    bool usable_ = false;
    SuitKeys keys_;
    bool others_ok_[3] = {};    // every group but this suit is fine as it stands
    int others_pairs_[3] = {};  // pairs held by every group but this suit
    bool all_suits_ok_ = false;
    int suit_pairs_ = 0;
    int honour_bad_ = 0;  // honour kinds with one or four copies
    int honour_pairs_ = 0;
    uint8_t take_ = 0;  // bit per group that a completing tile may fall in
};

/// One reading of concealed tiles as a pair and melds, by integer forms.
struct Reading {
    int16_t pair = -1;
    engine::FixedList<uint8_t, 4> triples;    // ascending
    engine::FixedList<uint8_t, 4> straights;  // lowest tiles, ascending
};
using ReadingList = engine::FixedList<Reading, 64>;

/// Every standard reading, ordered as the first-fit search prefers them: lowest
/// pair first, then fewer triples, then lower triples, then lower straights.
void enumerateStandard(const Counts& counts, int melds_needed, ReadingList& out);

/// What wait a tile completing `meld` of a reading had (pair, triple, straight at start s).
enum class Role : int8_t { pair, triple, straight };

}  // namespace riichi::shape
