#pragma once
// Hand shapes on tile counts: is a count vector complete, and in how many ways
// can it be read as four melds and a pair. Each number suit is looked up in a
// table of all 5^9 count patterns (built once, from the melds themselves), so
// a completeness test is a handful of loads; a second table beside it gives
// each pattern's completing tiles, so the waits need no try per tile.

#include <array>
#include <cstdint>

#include "engine/fixed_list.hpp"
#include "rules/logical_hand.hpp"
#include "tiles/meld_data.hpp"
#include "tiles/tile_data.hpp"

namespace riichi::shape {

inline constexpr int kKinds = 34;

/// What the rules ask of one tile, looked up instead of worked out per question.
struct TileFacts {
    static constexpr uint8_t kHonour = 1;
    static constexpr uint8_t kNumberTerminal = 2;
    static constexpr uint8_t kGreen = 4;
    int8_t kind = -1;  // realKind()
    uint8_t bits = 0;  // the flags above: isHonor(), isNumberTerminal(), isGreen()
};

namespace detail {
inline constexpr size_t kFactSuits = 6;    // bamboo .. bad_suit
inline constexpr size_t kFactValues = 19;  // 0 .. bad_value
// Every (suit, value) pair, filled from the tile's own queries.
inline constexpr auto kTileFacts = [] {
    std::array<TileFacts, kFactSuits * kFactValues> table{};
    for (size_t s = 0; s < kFactSuits; ++s)
        for (size_t v = 0; v < kFactValues; ++v) {
            const MahjongTileData t(static_cast<TileValue>(v), static_cast<TileSuit>(s));
            table[s * kFactValues + v] = TileFacts{
                static_cast<int8_t>(t.realKind()),
                static_cast<uint8_t>((t.isHonor() ? TileFacts::kHonour : 0) |
                                     (t.isNumberTerminal() ? TileFacts::kNumberTerminal : 0) |
                                     (t.isGreen() ? TileFacts::kGreen : 0))};
        }
    return table;
}();
}  // namespace detail

inline TileFacts tileFacts(const MahjongTileData& t) {
    // A suit outside the table answers as bad_suit does (no kind, never an
    // honour), a value outside it as value 0 does (no kind, neither terminal nor green).
    const auto s = static_cast<uint32_t>(t.suit);
    const auto v = static_cast<uint32_t>(t.val);
    const size_t row = s < detail::kFactSuits ? s : detail::kFactSuits - 1;
    const size_t column = v < detail::kFactValues ? v : 0;
    return detail::kTileFacts[row * detail::kFactValues + column];
}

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
namespace detail {
inline constexpr std::array<int32_t, 10> kPow5 = {1,    5,     25,    125,    625,
                                                  3125, 15625, 78125, 390625, 1953125};
inline constexpr uint8_t kMeldsOnly = 1;  // the suit splits into melds alone
inline constexpr uint8_t kWithPair = 2;   // the suit splits into melds and one pair
/// The per-suit shape table: kMeldsOnly and kWithPair bits for each of the 5^9 keys.
const uint8_t* suitTable();
/// The per-suit wait table, filled beside the shape table: for each key, a bit
/// per value 0..8 whose one more tile makes the suit split into melds alone
/// (a key whose tiles are two over a multiple of three) or into melds and a
/// pair (one over). Keys a multiple of three have none.
const uint16_t* suitWaitTable();
}  // namespace detail

inline void addToKeys(SuitKeys& keys, int kind, int n) {
    if (kind < 0 || kind >= 27) return;
    const int s = kind / 9;
    keys.key[s] += n * detail::kPow5[static_cast<size_t>(kind - 9 * s)];
    keys.sum[s] += n;
}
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
/// The kinds (a bit each, by integer form) whose one more tile makes these
/// counts (total 3m + 1) four-minus-kept melds and a pair, copies held or not:
/// a look-up per suit, not a test per kind.
uint64_t standardWaits(const Counts& counts, const SuitKeys& keys, int melds_needed);

/// Seven different pairs (fourteen tiles).
bool isSevenPairs(const Counts& counts);
/// The thirteen orphans with one of them doubled.
bool isThirteenOrphans(const Counts& counts);

/// Honour kinds held once or four times (no meld and pair can use them all),
/// and honour kinds held twice.
struct HonourTally {
    int bad = 0;
    int pairs = 0;
};
HonourTally honourTally(const Counts& counts);
/// The tally of `counts` with one tile of kind k taken out, from the tally of `counts`.
inline HonourTally tallyWithout(HonourTally t, const Counts& counts, int k) {
    if (k < 27) return t;
    const int n = counts[k];
    t.bad += (n - 1 == 1 || n - 1 == 4) - (n == 1 || n == 4);
    t.pairs += (n - 1 == 2) - (n == 2);
    return t;
}
/// standardWaits with the honour tally of `counts` already made.
uint64_t standardWaits(const Counts& counts, const SuitKeys& keys, int melds_needed,
                       const HonourTally& honours);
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

namespace riichi {

/// The facts about each meld that the yaku, yakuman and fu rules read,
/// gathered in one pass over the melds' tiles so that each rule looks at a few
/// bytes per meld instead of walking tiles again. `melds` runs parallel to
/// the hand's melds (sortMeldsByHonour moves both). The rules themselves are
/// the queries below; the hand's public checks ask them of fresh facts.
struct LogicalHand::HandFacts {
    struct Meld {
        MahjongTileData first;  // group[0]
        MeldType type = MeldType::none;
        TileSuit suit = TileSuit::bad_suit;    // meld_suit
        TileValue low = TileValue::bad_value;  // the lowest value in the group
        bool open = false;
        bool completed_by_ron = false;
        bool any_honour = false;    // honourOnlyMeld()
        bool any_terminal = false;  // terminalInMeld()
        bool all_terminal = true;   // terminalOnlyMeld()
        bool all_green = true;      // isGreen()
        int8_t tiles = 0;           // in the group
        int8_t terminal_tiles = 0;  // ones and nines among them
        int8_t honour_tiles = 0;

        bool isSet() const { return type == MeldType::triple || type == MeldType::quad; }
        bool concealedSet() const { return isSet() && !open && !completed_by_ron; }
        bool outside() const { return all_terminal || any_honour; }  // honourOrTerminalOnly()
    };

    engine::FixedList<Meld, MeldList::capacity()> melds;
    int32_t pairs = 0, straights = 0, triples = 0, quads = 0;
    // Over the melds' tiles only.
    int32_t terminals = 0, honours = 0, meld_tiles = 0;
    bool any_open = false;
    bool first_honour = false;  // some meld's first tile is an honour
    // Copies per kind of the whole hand as regurgitateMelds(false) lists it;
    // kinds_ok is false when some tile is not a real tile.
    std::array<int8_t, shape::kKinds> kinds{};
    bool kinds_ok = true;

    explicit HandFacts(const LogicalHand& h);
    /// Facts of `melds` beside concealed tiles of these counts (which must have
    /// no bad tile), as if the hand held both.
    HandFacts(const MeldList& melds, const shape::Counts& concealed);
    /// The facts of one meld, and adding them (last) to these.
    static Meld of(const MeldData& m);
    void add(const Meld& m) {
        pairs += m.type == MeldType::pair;
        straights += m.type == MeldType::straight;
        triples += m.type == MeldType::triple;
        quads += m.type == MeldType::quad;
        terminals += m.terminal_tiles;
        honours += m.honour_tiles;
        meld_tiles += m.tiles;
        any_open = any_open || m.open;
        first_honour = first_honour || m.first.isHonor();
        melds.push_back(m);
    }

    // ---- yaku (yaku.cpp) ----
    bool pairIsYakuhai(int32_t seat, int32_t round) const;     // winds as TileValues
    bool pairIsDoubleWind(int32_t seat, int32_t round) const;  // seat and prevailing wind
    bool ittsu() const;
    bool iipeikou() const;
    int32_t yakuhai(int32_t seat, int32_t round) const;
    bool sanshoku(MeldType a, MeldType b) const;
    bool sanankou() const;
    bool sankantsu() const;
    bool chanta() const;
    bool junchan() const;
    bool twoIdenticalStraightPairs() const;
    bool shousangen() const;
    bool honroutou() const;
    bool chinitsu() const;
    bool honitsu() const;
    bool distinctPairs() const;

    // ---- yakuman (yakuman.cpp) ----
    bool standard() const;  // exactly four melds and one pair
    bool daisangen() const;
    bool ryuuiisou() const;
    bool chinroutou() const;
    bool chuurenpoutouPossible() const;
    bool suuankou() const;
    bool shousuushii() const;
    bool daisuushii() const;
    bool suukantsu() const;
    bool tsuuiisou() const;
};

}  // namespace riichi
