// Shanten and effective tiles against a brute-force reference: every way of
// cutting the hand into sets, partial sets, a pair and loose tiles, searched
// kind by kind, with no table. The table answers must agree on thousands of
// seeded hands (complete, one tile off, and dealt at random), and the ready
// hands must be exactly those the tenpai search finds a wait for.

#include "rules/shanten.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "bench/hand_gen.hpp"
#include "engine/random.hpp"
#include "hand_test_util.hpp"

namespace riichi {
namespace {

// ---- the reference ------------------------------------------------------------------

struct Search {
    TileCounts c{};
    int budget = 4;  // sets and partial sets the concealed part may still form
    int best = -1;   // best value 2 * sets + partial sets (within budget) + pair

    void at(int k, int sets, int partial, int pair) {
        while (k < 34 && c[k] == 0) ++k;
        if (k == 34) {
            const int value = 2 * sets + std::min(partial, budget - sets) + pair;
            best = std::max(best, value);
            return;
        }
        const bool number = k < 27;
        const int rank = number ? k % 9 : -1;
        auto take = [&](std::initializer_list<int> kinds, int ds, int dp, int dh) {
            for (int t : kinds) --c[t];
            at(k, sets + ds, partial + dp, pair + dh);
            for (int t : kinds) ++c[t];
        };
        if (c[k] >= 3 && sets < budget) take({k, k, k}, 1, 0, 0);
        if (number && rank <= 6 && c[k + 1] && c[k + 2] && sets < budget)
            take({k, k + 1, k + 2}, 1, 0, 0);
        if (c[k] >= 2 && pair == 0) take({k, k}, 0, 0, 1);
        if (c[k] >= 2) take({k, k}, 0, 1, 0);
        if (number && rank <= 7 && c[k + 1]) take({k, k + 1}, 0, 1, 0);
        if (number && rank <= 6 && c[k + 2]) take({k, k + 2}, 0, 1, 0);
        // The lowest copy left loose: later kinds never use it.
        --c[k];
        at(k, sets, partial, pair);
        ++c[k];
    }
};

int referenceStandard(const TileCounts& c, int called) {
    Search s;
    s.c = c;
    s.budget = 4 - called;
    s.at(0, 0, 0, 0);
    return 8 - 2 * called - s.best;
}

int referenceBest(const TileCounts& c, int called) {
    int best = referenceStandard(c, called);
    if (called > 0) return best;
    int kinds = 0, pairs = 0, orphans = 0;
    bool orphan_pair = false;
    for (int k = 0; k < 34; ++k) {
        kinds += c[k] > 0;
        pairs += c[k] >= 2;
        const bool orphan = k >= 27 || k % 9 == 0 || k % 9 == 8;
        if (orphan) {
            orphans += c[k] > 0;
            orphan_pair = orphan_pair || c[k] >= 2;
        }
    }
    // Seven distinct pairs: each missing pair needs one tile, and a kind not held yet
    // needs two.
    const int seven = 6 - std::min(pairs, 7) + std::max(0, 7 - kinds);
    return std::min({best, seven, 13 - orphans - (orphan_pair ? 1 : 0)});
}

// ---- seeded hands -----------------------------------------------------------------

struct Case {
    TileCounts concealed{};
    int called = 0;
    std::string text;  // for failure messages
};

std::string describe(const TileCounts& c, int called) {
    std::string s;
    for (int k = 0; k < 34; ++k)
        for (int n = 0; n < c[k]; ++n) s += MahjongTileData::fromInt(k).getName() + " ";
    return s + "+" + std::to_string(called) + " called";
}

Case fromGenerated(const GeneratedHand& h, int drop) {
    Case out;
    out.concealed = countTiles(h.concealed);
    out.called = h.melds.count();
    if (drop >= 0) --out.concealed[h.concealed[drop].toInt()];
    out.text = describe(out.concealed, out.called);
    return out;
}

// 13 or 14 tiles less three per call, dealt from a full set of 136.
std::vector<Case> dealtHands(uint64_t seed, int n) {
    engine::Random rng(seed);
    std::vector<Case> out;
    for (int i = 0; i < n; ++i) {
        std::vector<int> wall;
        for (int k = 0; k < 34; ++k) wall.insert(wall.end(), 4, k);
        Case c;
        c.called = rng.range(0, 5);
        const int size = 13 + rng.range(0, 2) - 3 * c.called;
        for (int t = 0; t < size; ++t) {
            const int pick = rng.range(t, static_cast<int>(wall.size()));
            std::swap(wall[t], wall[pick]);
            ++c.concealed[wall[t]];
        }
        c.text = describe(c.concealed, c.called);
        out.push_back(c);
    }
    return out;
}

std::vector<Case> seededCases() {
    std::vector<Case> out = dealtHands(4411, 2000);
    const std::vector<GeneratedHand> complete = generateHands(9001, 1000);
    const std::vector<GeneratedHand> off = oneOffHands(complete, 9002);
    engine::Random rng(9003);
    for (const GeneratedHand& h : complete) out.push_back(fromGenerated(h, -1));
    for (const GeneratedHand& h : off) {
        out.push_back(fromGenerated(h, -1));
        out.push_back(fromGenerated(h, rng.range(0, h.concealed.count())));
    }
    return out;
}

// ---- tests ----------------------------------------------------------------------------

TEST(Shanten, AgreesWithTheReferenceOnSeededHands) {
    for (const Case& c : seededCases()) {
        const Shanten s = shanten(c.concealed, c.called);
        ASSERT_EQ(s.standard, referenceStandard(c.concealed, c.called)) << c.text;
        ASSERT_EQ(s.best(), referenceBest(c.concealed, c.called)) << c.text;
        ASSERT_EQ(standardShanten(c.concealed, c.called), s.standard) << c.text;
    }
}

TEST(Shanten, CompleteHandsAreMinusOne) {
    for (const GeneratedHand& h : generateHands(77, 600))
        EXPECT_EQ(shanten(countTiles(h.concealed), h.melds.count()).best(), -1)
            << handShapeName(h.shape) << " " << describe(countTiles(h.concealed), 0);
}

// Ready (0) exactly when the tenpai search finds a completing kind; a hand whose
// only wait is a fifth copy of a kind it holds four of (called ones too) counts ready here but has
// no wait, so such hands are left out.
TEST(Shanten, ReadyExactlyWhenTheTenpaiSearchFindsAWait) {
    const std::vector<GeneratedHand> off = oneOffHands(generateHands(515, 1500), 516);
    engine::Random rng(517);
    int ready = 0;
    for (const GeneratedHand& g : off) {
        LogicalHand h;
        h.melds = g.melds;
        h.open = g.hasOpenMeld();
        TileList concealed = g.concealed;
        concealed.erase_at(static_cast<size_t>(rng.range(0, concealed.count())));
        const TileCounts c = countTiles(concealed);
        TileCounts held = c;
        for (const MeldData& m : g.melds)
            for (const MahjongTileData& t : m.group)
                if (t.isValid()) ++held[t.toInt()];
        if (std::count(held.begin(), held.end(), int8_t{4}) > 0) continue;
        const std::array<bool, 34> kinds = h.completingKinds(concealed);
        const bool waits = std::count(kinds.begin(), kinds.end(), true) > 0;
        const int s = shanten(c, g.melds.count()).best();
        ASSERT_EQ(s == 0, waits) << describe(c, g.melds.count());
        ready += waits;
    }
    EXPECT_GT(ready, 100);  // the set really exercises ready hands
}

TEST(Shanten, OneOffFormsTable) {
    struct Row {
        const char* hand;
        int called;
        int standard, seven_pairs, thirteen_orphans;
    };
    const Row rows[] = {
        // Seven pairs one pair short; the standard form has too many pairs.
        {"b1 b1 b2 b2 c3 c3 c4 c4 m5 m5 m6 m6 wn", 0, 3, 0, 10},
        // Thirteen orphans ready on the thirteen-sided wait.
        {"b1 b9 c1 c9 m1 m9 we ws ww wn dw dg dr", 0, 8, 6, 0},
        // Four copies count as a pair and two loose tiles for seven pairs.
        {"b1 b1 b1 b1 b2 b2 c3 c3 c4 c4 m5 m5 m6", 0, 2, 2, 11},
        // After a call only the standard form counts.
        {"b2 b3 b4 c5 c6 m7 m7 dr dr dr", 1, 0, Shanten::kNoShanten, Shanten::kNoShanten},
        // Four calls: a single tile is a ready hand, two of a kind a complete one.
        {"wn", 4, 0, Shanten::kNoShanten, Shanten::kNoShanten},
        {"wn wn", 4, -1, Shanten::kNoShanten, Shanten::kNoShanten},
    };
    for (const Row& r : rows) {
        const TileCounts c = countTiles(tiles(r.hand));
        const Shanten s = shanten(c, r.called);
        EXPECT_EQ(s.standard, r.standard) << r.hand;
        EXPECT_EQ(s.seven_pairs, r.seven_pairs) << r.hand;
        EXPECT_EQ(s.thirteen_orphans, r.thirteen_orphans) << r.hand;
    }
}

TEST(EffectiveTiles, AreTheDrawsTheReferenceSaysLowerTheShanten) {
    engine::Random rng(31);
    const std::vector<Case> cases = dealtHands(32, 400);
    for (const Case& c : cases) {
        // A 13-tile hand (less calls) to draw into; seen copies at random.
        TileCounts hand = c.concealed;
        if ((std::accumulate(hand.begin(), hand.end(), 0) + 3 * c.called) == 14)
            for (int k = 0; k < 34; ++k)
                if (hand[k] > 0) {
                    --hand[k];
                    break;
                }
        TileCounts seen{};
        for (int k = 0; k < 34; ++k) seen[k] = static_cast<int8_t>(rng.range(0, 5 - hand[k]));
        const EffectiveTiles e = effectiveTiles(hand, c.called, seen);
        const int base = referenceBest(hand, c.called);
        int unseen = 0;
        for (int k = 0; k < 34; ++k) {
            if (hand[k] == 4) {
                EXPECT_FALSE(e.has(k));
                continue;
            }
            TileCounts drawn = hand;
            ++drawn[k];
            const bool lowers = referenceBest(drawn, c.called) < base;
            ASSERT_EQ(e.has(k), lowers) << c.text << " draw " << k;
            if (lowers) unseen += 4 - hand[k] - seen[k];
        }
        EXPECT_EQ(e.unseen, unseen) << c.text;
    }
}

TEST(DiscardOptions, EachDiscardCountsItselfAsSeen) {
    // A complete hand: cutting dr leaves a single wait on the other dr, cutting
    // b1 the b1-b4 wait.
    const TileCounts c = countTiles(tiles("b1 b2 b3 c4 c5 c6 m7 m8 m9 we we we dr dr"));
    TileCounts seen{};
    seen[3] = 1;  // one b4 in a river
    const DiscardOptions options = discardOptions(c, 0, seen);
    ASSERT_EQ(options.count(), 11);
    auto option = [&](int kind) {
        return *std::find_if(options.begin(), options.end(),
                             [&](const DiscardOption& o) { return o.kind == kind; });
    };
    EXPECT_EQ(option(33).shanten, 0);
    EXPECT_EQ(option(33).effective.kinds, 1ull << 33);
    EXPECT_EQ(option(33).effective.unseen, 2);
    EXPECT_EQ(option(0).shanten, 0);
    EXPECT_EQ(option(0).effective.kinds, (1ull << 0) | (1ull << 3));
    EXPECT_EQ(option(0).effective.unseen, 3 + 3);
}

}  // namespace
}  // namespace riichi
