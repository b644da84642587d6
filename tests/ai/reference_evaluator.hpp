/*
 * Scores a hand by listing ways to read it as complete melds plus leftover tiles, then turns those
 * readings into one float per candidate discard and into a yes or no for a call. bestDiscard and
 * callAnswer both end in evalHand, which builds PossibleMelds; that one finds its melds through
 * AltMeld and PartialMeld::check and keeps the survivors as Reading objects. The order of the
 * readings is part of the result, because evalHand folds them into one running total. No state is
 * kept between calls.
 */
#pragma once
// A second, plain evaluator for the equality tests: the readings, the hand value
// and the discard and call choices written the simple way, on whole logical-hand
// copies, with nothing cached and nothing shared with src/ai. The controller's
// evaluator memoises its readings; this one must give the same readings in the
// same order and bit-identical floats.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "ai/ai_personality.hpp"
#include "ai/visible_tiles.hpp"
#include "rules/logical_hand.hpp"
#include "tiles/meld_data.hpp"
#include "tiles/tile_data.hpp"

namespace riichi::reference {

struct PartialMeld {
    MahjongTileData a, b;
    std::vector<MahjongTileData> needed;
    MeldType meld_type = MeldType::none;

    // Accepts the two tiles in either order and gives nothing when no third tile could complete
    // them.
    static std::optional<PartialMeld> check(const MahjongTileData& a, const MahjongTileData& b) {
        PartialMeld p;
        if (a == b) {
            p.a = a;
            p.b = a;
            p.meld_type = MeldType::triple;
            p.needed.push_back(a);
            return p;
        }
        const int32_t gap = a.value() - b.value();
        const MahjongTileData lower = a.val < b.val ? a : b;
        const MahjongTileData higher = a.val < b.val ? b : a;
        // m3 m5 has a gap of -2, so it lands here and passes only as a closed gap, needing just
        // m4; m1 m4, mixed suits and unequal honors are turned away.
        if (a.isHonor() || a.suit != b.suit || (gap != 1 && gap != -1)) {
            if (!isKanchan(a, b)) return std::nullopt;
            p.a = a;
            p.b = b;
            p.meld_type = MeldType::straight;
            p.needed.push_back(lower + 1);
            return p;
        }
        p.a = a;
        p.b = b;
        p.meld_type = MeldType::straight;
        // Neighbours off the end of the suit are dropped: m4 m5 needs m3 or m6, but c1 c2 only c3
        // and b8 b9 only b7.
        if ((lower - 1).isValid()) p.needed.push_back(lower - 1);
        if ((higher + 1).isValid()) p.needed.push_back(higher + 1);
        return p;
    }
    bool complete(const MahjongTileData& t) const {
        for (const MahjongTileData& n : needed)
            if (n == t) return true;
        return false;
    }
};

// A meld exists only if the third tile completes the first two, so m1 m3 m2 works as well as m1 m2
// m3. Otherwise the tiles keep their defaults and valid() is false.
struct AltMeld {
    MahjongTileData a, b, c;
    MeldType meld_type = MeldType::none;

    AltMeld(const MahjongTileData& x, const MahjongTileData& y, const MahjongTileData& z) {
        const std::optional<PartialMeld> p = PartialMeld::check(x, y);
        if (p && p->complete(z)) {
            a = x;
            b = y;
            c = z;
            meld_type = p->meld_type;
        }
    }
    bool valid() const { return meld_type == MeldType::straight || meld_type == MeldType::triple; }
};

// One way to read a hand: the melds taken out and the tiles left over in `hand`. Both constructors
// run pairs(), which also fills clean_hand, so that must come before generate() or dora().
struct Reading {
    LogicalHand hand;
    LogicalHand clean_hand;
    std::vector<AltMeld> melds;
    int32_t num_melds = 0;
    int32_t num_pair = 0;
    std::optional<std::vector<PartialMeld>> partial_melds;

    explicit Reading(const LogicalHand& h) : hand(h) { num_pair = pairs(); }
    Reading(std::vector<AltMeld> m, const LogicalHand& h) : hand(h), melds(std::move(m)) {
        num_melds = static_cast<int32_t>(melds.size());
        num_pair = pairs();
    }

    // Pairs are counted on `hand`, while clean_hand loses the meld tiles a second time, since
    // enumerate() has already taken them from `hand`. With m3 m4 m5 read and m5 m5 b7 left, there
    // is one pair, yet clean_hand is m5 b7.
    int32_t pairs() {
        clean_hand = hand.cloneHand();
        for (const AltMeld& m : melds) {
            clean_hand.tiles.remove(m.a);
            clean_hand.tiles.remove(m.b);
            clean_hand.tiles.remove(m.c);
        }
        if (hand.tiles.empty()) return 0;
        int32_t n = 0;
        std::vector<MahjongTileData> seen;
        for (const MahjongTileData& t : hand.tiles) {
            if (std::find(seen.begin(), seen.end(), t) != seen.end()) continue;
            seen.push_back(t);
            // Exactly two copies make a pair; three of a tile count as none.
            if (std::count(hand.tiles.begin(), hand.tiles.end(), t) == 2) ++n;
        }
        return n;
    }
    // Runs once per reading, so evalHand and score() can both call it without doubling the list.
    // Tiles are not used up: m4 m5 m6 m6 gives six partial melds.
    void generate() {
        if (partial_melds) return;
        partial_melds.emplace();
        const TileList& t = clean_hand.tiles;
        for (size_t i = 0; i < t.size(); ++i)
            for (size_t j = i + 1; j < t.size(); ++j)
                if (auto p = PartialMeld::check(t[i], t[j])) partial_melds->push_back(*p);
    }
    float score(const AIPersonality* ai) {
        if (!ai) return 0;
        generate();
        float v = 0;
        for (const PartialMeld& p : *partial_melds) {
            for (const MahjongTileData& n : p.needed) {
                const int32_t seen =
                    hand.visible_tiles
                        ? hand.visible_tiles->getNumTilesVisible(MahjongTileData(n.val, n.suit))
                        : 0;
                // Integer division makes this all or nothing: with no copy seen 4 / 4 is 1, with
                // one seen 3 / 4 is already 0. Without visible_tiles every needed tile counts in
                // full.
                const int32_t q = (4 - seen) / 4;
                v += ai->reliance_on_the_odds * static_cast<float>(q * q);
            }
        }
        return v;
    }
    // A tile listed twice among the doras counts twice. clean_hand.doras must point to a list
    // whenever clean_hand holds a tile.
    int32_t dora() const {
        int32_t n = 0;
        for (const MahjongTileData& t : clean_hand.tiles)
            for (const MahjongTileData& d : *clean_hand.doras)
                if (t == d) ++n;
        return n;
    }
};

struct PossibleMelds {
    std::vector<Reading> all;
    std::optional<size_t> best;  // index into `all` of actually_the_best_melds

    // Filters in stages: most melds first, then most pairs, then a sort by score. `best` stays
    // empty when a filter leaves a single reading. With a null `ai` every score is 0 and the found
    // order stands.
    PossibleMelds(const LogicalHand& h, const AIPersonality* ai) {
        LogicalHand copy = h.cloneHand();
        enumerate(copy);
        if (all.empty()) return;
        int32_t most_melds = 0;
        for (const Reading& r : all) most_melds = std::max(most_melds, r.num_melds);
        std::vector<Reading> kept;
        for (Reading& r : all)
            if (r.num_melds == most_melds) kept.push_back(std::move(r));
        if (kept.size() > 1) {
            int32_t most_pairs = 0;
            for (const Reading& r : kept) most_pairs = std::max(most_pairs, r.num_pair);
            std::vector<Reading> paired;
            for (Reading& r : kept)
                if (r.num_pair == most_pairs) paired.push_back(std::move(r));
            kept = std::move(paired);
            if (kept.size() > 1) {
                float top = 0;
                for (size_t i = 0; i < kept.size(); ++i) {
                    const float s = kept[i].score(ai);
                    if (!best || s > top) {
                        best = i;
                        top = s;
                    }
                }
            }
            std::vector<std::pair<float, size_t>> order;
            for (size_t i = 0; i < kept.size(); ++i) order.emplace_back(kept[i].score(ai), i);
            // The sort has to be stable: readings of equal score must stay in the order found, and
            // that also puts the one chosen as `best` in front.
            std::stable_sort(order.begin(), order.end(),
                             [](const auto& x, const auto& y) { return x.first > y.first; });
            std::vector<Reading> sorted;
            for (const auto& o : order) sorted.push_back(std::move(kept[o.second]));
            kept = std::move(sorted);
            if (best) best = 0;  // the first of the highest score, now at the front
        }
        all = std::move(kept);
    }

    // Consumes `h`, so callers pass a copy. A level that finds no meld records nothing, which
    // leaves `all` empty for a hand without any.
    void enumerate(LogicalHand& h) {
        h.sortHand();
        std::vector<AltMeld> level;
        // The bounds are read again after each removal while p, q and r stay put, and the last
        // sorted tile never joins a meld. From m1 m2 m3 m4 the first run leaves one tile and all
        // three loops end.
        for (int p = 0; p < h.tiles.count() - 3; ++p)
            for (int q = p + 1; q < h.tiles.count() - 2; ++q)
                for (int r = q + 1; r < h.tiles.count() - 1; ++r) {
                    const AltMeld m(h.tiles[static_cast<size_t>(p)],
                                    h.tiles[static_cast<size_t>(q)],
                                    h.tiles[static_cast<size_t>(r)]);
                    if (!m.valid()) continue;
                    // The branch without tile p is explored before the meld is removed, so its
                    // readings come first in `all`. They cover one tile fewer than this level's.
                    LogicalHand copy = h.cloneHand();
                    copy.tiles.erase_at(static_cast<size_t>(p));
                    enumerate(copy);
                    level.push_back(m);
                    h.tiles.remove(m.c);
                    h.tiles.remove(m.b);
                    h.tiles.remove(m.a);
                }
        if (!level.empty()) all.emplace_back(level, h);
    }

    // Any reading would do for the count, as the filter leaves only readings with equal num_melds.
    static int32_t numMelds(const LogicalHand& h) {
        const PossibleMelds pm(h, nullptr);
        return pm.all.empty() ? 0 : pm.all.front().num_melds;
    }
};

/// What the evaluation reads of the seat besides the hand.
struct SeatView {
    AIPersonality ai;
    bool chiitoitsu_seeker = false;
    std::vector<MahjongTileData> own_discards;  // the seat's discard row
    bool hand_open = false;                     // the seat's table hand
};

// Adds every reading into one total. A seeker flag skips the readings altogether and returns a
// plain tile or pair count, kokushi taking precedence.
inline float evalHand(const SeatView& seat, LogicalHand& l, const MahjongTileData& discard) {
    const AIPersonality& ai = seat.ai;
    if (ai.kokushi_seeker) return static_cast<float>(l.numKokushiTiles());
    if (seat.chiitoitsu_seeker) return static_cast<float>(l.getNumUniquePair());
    PossibleMelds pm(l.cloneHand(), &ai);
    // Without a meld the whole hand becomes the single reading, so pairs and partial melds still
    // earn a value.
    if (pm.all.empty()) pm.all.emplace_back(l.cloneHand());
    const bool valid = discard.isValid();
    const bool in_row = std::find(seat.own_discards.begin(), seat.own_discards.end(), discard) !=
                        seat.own_discards.end();
    float v = 0;
    for (Reading& r : pm.all) {
        r.generate();
        v += ai.partial_meld_love * r.score(&ai);
        v += ai.love_of_melds * static_cast<float>(r.num_melds);
        v += ai.love_of_pairs * static_cast<float>(r.num_pair);
        v += ai.dora_love * static_cast<float>(r.dora());
        if (valid && !discard.isMyHonor(l.seat_wind)) v += ai.honor_love;
        if (valid && discard.suit == TileSuit::wind) v += ai.wind_hate;
        if (l.checkTanyao() && discard.isHonor()) v += ai.willingness_to_let_go;
        if (in_row) v += ai.sacred_discard_hate;
        if (!seat.hand_open && discard.isHonor()) v += ai.honor_hate;
        // This rescales the running total, not just the current reading's share, so earlier
        // readings are multiplied again. With a factor of 0.5, no flat term and 10 per reading,
        // two readings give 5, then (5 + 10) * 0.5 = 7.5. Reordering the readings or the terms
        // would change the float.
        if (l.open) {
            v = (v + ai.flat_open_aversion) * ai.aversion_to_open;
            if (!(l.yakuhaiPossible() || l.checkTanyao())) v = v * ai.aversion_to_open_no_yaku;
        }
        // Added after the open-hand scaling, once per reading; a later reading of an open hand
        // still scales it.
        if (l.tenpai) v += 1000;
    }
    if (std::isnan(v) || std::isinf(v)) return 0;
    return v;
}

/// The best discard of the snapshot, or the null tile when none scores above 0.
inline MahjongTileData bestDiscard(const SeatView& seat, const LogicalHand& snapshot) {
    // Each tile goes back to its own position after its trial, so `possible` keeps the snapshot's
    // order and best_at is valid for both.
    LogicalHand possible = snapshot.cloneHand();
    float best = 0;
    int best_at = -1;
    for (int i = 0; i < snapshot.tiles.count(); ++i) {
        const MahjongTileData t = possible.tiles[static_cast<size_t>(i)];
        possible.tiles.erase_at(static_cast<size_t>(i));
        LogicalHand copy = possible.cloneHand();
        const float v = evalHand(seat, copy, t);
        possible.tiles.insert_at(static_cast<size_t>(i), t);
        // Strictly greater, so the earliest of equal tiles wins and a value of 0 or less is never
        // chosen.
        if (v > best) {
            best = v;
            best_at = i;
        }
    }
    return best_at < 0 ? MahjongTileData::nullTile() : snapshot.tiles[static_cast<size_t>(best_at)];
}

/// The best value after calling `offered`, at least 0.
inline float bestAfterCall(const SeatView& seat, const LogicalHand& snapshot,
                           const MahjongTileData& offered) {
    LogicalHand possible = snapshot.cloneHand();
    possible.tiles.push_back(offered);
    possible.open = true;
    float best = 0;
    // With 13 tiles in the snapshot, positions 0 to 11 are tried as discards; the snapshot's last
    // tile at 12 and the offered one at 13 are not.
    for (int i = 0; i < snapshot.tiles.count() - 1; ++i) {
        const MahjongTileData t = possible.tiles[static_cast<size_t>(i)];
        possible.tiles.erase_at(static_cast<size_t>(i));
        LogicalHand copy = possible.cloneHand();
        const float v = evalHand(seat, copy, t);
        possible.tiles.insert_at(static_cast<size_t>(i), t);
        if (v > best) best = v;
    }
    return best;
}

/// 1 when calling `offered` is worth it, else 0.
inline int32_t callAnswer(const SeatView& seat, const LogicalHand& snapshot,
                          const MahjongTileData& offered) {
    // The hand as it stands is valued with the null tile as discard, which switches off the terms
    // guarded by `valid`.
    LogicalHand current_hand = snapshot;
    const float current = evalHand(seat, current_hand, MahjongTileData::nullTile());
    const float after = bestAfterCall(seat, snapshot, offered);
    // A tie answers 0. As `after` is at least 0, a negative current value favours the call unless
    // dora_call_love outweighs it downwards.
    return after + seat.ai.dora_call_love > current ? 1 : 0;
}

}  // namespace riichi::reference
