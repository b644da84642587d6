#pragma once
// How a computer seat reads its concealed tiles: as complete melds (AltMeld) plus
// leftovers, the leftovers as two-tile partial melds (PartialMeld) that name the
// tiles they still need, and each reading (HandInterpretation) scored by how many
// of those needed tiles nobody has seen yet. AIPossibleMelds enumerates the
// readings of one hand.
//
// The enumeration is exponential and the same sub-hands come up again and again
// within one decision (every candidate discard is one tile short of the same
// hand), so ReadingCache keeps the readings of every multiset of tiles it has
// met. A reading depends only on the multiset of concealed tiles; its score also
// on the visible-tile counts, the dora list and the personality, which stay fixed
// for one decision. A cache therefore lives for one decision on one worker and is
// never shared between threads.
//
// Only concealed tiles are read; called melds never take part in a reading.

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "ai/ai_personality.hpp"
#include "ai/visible_tiles.hpp"
#include "engine/fixed_list.hpp"
#include "rules/logical_hand.hpp"
#include "tiles/meld_data.hpp"
#include "tiles/tile_data.hpp"

namespace riichi {

/// Two tiles that want a third.
struct PartialMeld {
    MahjongTileData a;
    MahjongTileData b;
    engine::FixedList<MahjongTileData, 2> needed;  // the tiles that would complete it
    MeldType meld_type = MeldType::none;           // triple for a pair, straight otherwise

    /// The partial meld the two tiles form, or none.
    static std::optional<PartialMeld> checkForPartialMeld(const MahjongTileData& a,
                                                          const MahjongTileData& b);
    /// True when the tile (value and suit) is one of `needed`.
    bool completeMeld(const MahjongTileData& tile) const;
};

/// A complete three-tile meld found among concealed tiles.
struct AltMeld {
    MahjongTileData a;
    MahjongTileData b;
    MahjongTileData c;
    MeldType meld_type = MeldType::none;  // none until the three are proved to be a meld

    AltMeld() = default;
    /// A straight or a triple when c completes the partial meld of a and b; otherwise
    /// a meld of type none with null tiles.
    AltMeld(const MahjongTileData& a_in, const MahjongTileData& b_in, const MahjongTileData& c_in);
    bool isValid() const {
        return meld_type == MeldType::straight || meld_type == MeldType::triple;
    }
};

// A reading of n tiles holds at most n / 3 melds, and the enumeration never uses the
// last tile: six covers twenty tiles, more than any hand holds.
using AltMeldList = engine::FixedList<AltMeld, 6>;

/// One reading of a hand.
class HandInterpretation {
  public:
    LogicalHand hand;        // the tiles left after the reading's melds (a whole hand: all)
    LogicalHand clean_hand;  // `hand` with the melds' tiles taken out once more
    AltMeldList melds;
    int32_t num_melds = 0;
    int32_t num_pair = 0;  // kinds that occur exactly twice in `hand`
    std::optional<std::vector<PartialMeld>> partial_melds;  // of clean_hand, once generated

    /// A reading without melds of the whole hand.
    explicit HandInterpretation(const LogicalHand& hand_in);
    /// A reading with melds; `leftover` is what they left of the hand.
    HandInterpretation(const AltMeldList& melds_in, const LogicalHand& leftover);

    int32_t getNumMelds() const { return melds.count(); }
    /// Sets clean_hand and answers the pair count of `hand`.
    int32_t getNumPair();
    void generatePartialMelds();
    /// 0 without a personality; otherwise reliance_on_the_odds per needed tile of which
    /// no copy is visible.
    float scoreHand(const AIPersonality* ai);
    /// Dora among clean_hand's tiles (the melds' tiles are not counted).
    int32_t getNumDora() const;
};

class ReadingCache;

/// The readings of one hand, filtered to those with the most melds and then the most
/// pairs, ordered by score (highest first, ties in the order they were found).
class AIPossibleMelds {
  public:
    LogicalHand hand;
    std::vector<HandInterpretation> all_melds;
    std::optional<AIPersonality> ai;  // scores the readings; absent: every score is 0
    std::optional<HandInterpretation> actually_the_best_melds;

    AIPossibleMelds(const LogicalHand& hand_in, const AIPersonality* ai_in);
    /// The same, reading through `cache`, which keeps what it reads for later hands of
    /// the same decision.
    AIPossibleMelds(const LogicalHand& hand_in, const AIPersonality* ai_in, ReadingCache& cache);

    /// actually_the_best_melds, else the first reading, else none.
    const HandInterpretation* getBestHand() const;
    /// Melds of the best reading of `hand`, scored without a personality; 0 without one.
    static int32_t getNumMelds(const LogicalHand& hand);
    static int32_t getNumMelds(const LogicalHand& hand, ReadingCache& cache);

  private:
    void build(ReadingCache& cache);
};

/// The kept readings of one hand, as the evaluation sums them.
struct ReadingSummary {
    struct Entry {
        float score;   // scoreHand
        int32_t dora;  // getNumDora
    };
    int32_t num_melds = 0;        // the same for every kept reading
    int32_t num_pair = 0;         // likewise
    std::vector<Entry> readings;  // in all_melds order; empty: the hand has no reading
};

/// The readings of every multiset of concealed tiles met within one decision, with
/// their scores for one visible-tile record, dora list and personality. A hand holding
/// a tile that is no tile kind, or more than kMaxTiles tiles, has no reading here (the
/// log says so).
class ReadingCache {
  public:
    static constexpr int kMaxTiles = 20;  // longer lists are not read (no hand holds them)

    ReadingCache() = default;
    ReadingCache(const ReadingCache&) = delete;
    ReadingCache& operator=(const ReadingCache&) = delete;

    /// The kept readings of `hand`'s tiles, scored with `ai` (absent: scores 0) against
    /// the hand's visible-tile counts and dora list. Counts, doras or a weight unlike the
    /// last call's drop the stored scores; the readings themselves stay.
    const ReadingSummary& summarize(const LogicalHand& hand, const AIPersonality* ai);
    /// The best reading's meld count of `hand`'s tiles, or 0 when there is none.
    int32_t bestMelds(const LogicalHand& hand);

    /// Multisets read so far (for tests and the benchmark).
    size_t size() const { return nodes_.size(); }

  private:
    friend class AIPossibleMelds;
    using Kinds = engine::FixedList<uint8_t, kMaxTiles>;
    struct Key {
        uint64_t lo = 0, hi = 0;
        bool operator==(const Key& o) const { return lo == o.lo && hi == o.hi; }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    // One level of the enumeration for one multiset: the melds it found, what they
    // left, and the readings it and its recursive copies keep, in enumeration order.
    struct Node {
        engine::FixedList<std::array<uint8_t, 3>, 6> melds;  // kinds of a, b, c
        Kinds leftover;
        int32_t num_pair = 0;     // of leftover
        int32_t best_melds = -1;  // key of the kept readings; -1: no reading at all
        int32_t best_pairs = -1;
        uint32_t kept_begin = 0;  // node indices in kept_, each naming its own reading
        uint32_t kept_count = 0;
        bool scored = false;
        float score = 0;
        int32_t dora = 0;
    };

    /// The node of the hand's tiles, enumerated on first sight; -1 when a tile is no
    /// tile kind or the list is longer than kMaxTiles.
    int32_t nodeOf(const LogicalHand& hand);
    int32_t enumerate(const Kinds& sorted);
    void scoreNode(Node& node) const;
    void setContext(const LogicalHand& hand, const AIPersonality* ai);
    /// Fills order_ with the kept readings of `hand` ordered by score; false when the
    /// hand is not readable.
    bool orderKept(const LogicalHand& hand, const AIPersonality* ai);

    std::vector<Node> nodes_;
    std::vector<int32_t> kept_;
    std::unordered_map<Key, int32_t, KeyHash> index_;
    std::vector<int32_t> order_;  // the kept readings of the last hand asked, as ordered
    // What the stored scores were made with: the counts and doras are copied, so a
    // record that changed behind the same pointer is noticed too.
    bool context_set_ = false;
    bool has_ai_ = false;
    float reliance_ = 0;
    std::array<int32_t, 34> counts_{};
    TileList doras_;
    std::array<float, 34> needed_weight_{};  // reliance_on_the_odds x q squared per kind
    std::array<int32_t, 34> dora_weight_{};  // dora list entries equal to each kind
    ReadingSummary summary_;
};

}  // namespace riichi
