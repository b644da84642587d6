// The benchmark hand generator: every hand it makes must be a legal complete
// win, or the benchmark figures describe hands no table could produce.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "bench/hand_gen.hpp"
#include "tiles/short_names.hpp"

namespace riichi {
namespace {

constexpr uint64_t kSeed = 77;
constexpr size_t kCount = 4000;

const std::vector<GeneratedHand>& hands() {
    static const std::vector<GeneratedHand> h = generateHands(kSeed, kCount);
    return h;
}

std::string describe(const GeneratedHand& h, size_t index) {
    std::string s = "hand " + std::to_string(index) + " (" + handShapeName(h.shape) + "): ";
    s += tileListString(h.concealed);
    for (const MeldData& m : h.melds) {
        TileList t;
        for (const auto& x : m.group) t.push_back(x);
        s += " | " + std::string(m.open ? "open " : "closed ") + tileListString(t);
    }
    return s;
}

bool allSame(const MeldGroup& g) {
    return std::all_of(g.begin(), g.end(), [&](const MahjongTileData& t) { return t == g[0]; });
}

TEST(HandGen, EveryHandIsAWellFormedWin) {
    for (size_t i = 0; i < hands().size(); ++i) {
        const GeneratedHand& h = hands()[i];
        SCOPED_TRACE(describe(h, i));

        ASSERT_EQ(h.concealed.size() + 3 * h.melds.size(), 14u);
        ASSERT_FALSE(h.concealed.empty());
        EXPECT_EQ(h.winning_tile, h.concealed.back());
        for (const auto& t : h.concealed) {
            ASSERT_TRUE(t.isValid());
            EXPECT_EQ(t.getInt(), t.toInt());
        }
        // The rest of the concealed tiles are in hand order.
        EXPECT_TRUE(std::is_sorted(h.concealed.begin(), h.concealed.end() - 1, tileOrderLess));

        for (const int32_t c : kindCounts(h, true)) ASSERT_LE(c, 4);

        for (const MeldData& m : h.melds) {
            switch (m.meld_type) {
                case MeldType::straight:
                    EXPECT_TRUE(m.open) << "a chi is always called";
                    ASSERT_EQ(m.group.size(), 3u);
                    EXPECT_FALSE(m.group[0].isHonor());
                    EXPECT_TRUE(sameSuit(m.group[0], m.group[2]));
                    EXPECT_EQ(m.group[1].value(), m.group[0].value() + 1);
                    EXPECT_EQ(m.group[2].value(), m.group[0].value() + 2);
                    break;
                case MeldType::triple:
                    EXPECT_TRUE(m.open) << "a pon is always called";
                    EXPECT_EQ(m.group.size(), 3u);
                    EXPECT_TRUE(allSame(m.group));
                    break;
                case MeldType::quad:
                    EXPECT_EQ(m.group.size(), 4u);
                    EXPECT_TRUE(allSame(m.group));
                    break;
                default:
                    ADD_FAILURE() << "unexpected meld type " << meldTypeName(m.meld_type);
            }
            EXPECT_EQ(m.meld_suit, m.group[0].suit);
        }

        EXPECT_FALSE(h.riichi && h.hasOpenMeld()) << "riichi needs a closed hand";
        EXPECT_TRUE(h.riichi || !(h.double_riichi || h.ippatsu));
        EXPECT_GE(h.dora_indicators.size(), 1u);
        EXPECT_LE(h.dora_indicators.size(), 5u);
        EXPECT_EQ(h.ura_indicators.size(), h.riichi ? h.dora_indicators.size() : 0u);
        for (const int32_t w : {h.seat_wind, h.round_wind}) {
            EXPECT_GE(w, static_cast<int32_t>(TileValue::east));
            EXPECT_LE(w, static_cast<int32_t>(TileValue::north));
        }
    }
}

TEST(HandGen, ShapesHoldTheirPromise) {
    std::set<HandShape> seen;
    for (size_t i = 0; i < hands().size(); ++i) {
        const GeneratedHand& h = hands()[i];
        SCOPED_TRACE(describe(h, i));
        seen.insert(h.shape);
        const std::array<int32_t, 34> counts = kindCounts(h, false);
        switch (h.shape) {
            case HandShape::closed_standard:
                EXPECT_TRUE(h.melds.empty());
                break;
            case HandShape::open_standard:
                EXPECT_TRUE(h.hasOpenMeld());
                EXPECT_FALSE(h.riichi);
                break;
            case HandShape::with_quads:
                EXPECT_TRUE(std::any_of(h.melds.begin(), h.melds.end(), [](const MeldData& m) {
                    return m.meld_type == MeldType::quad;
                }));
                break;
            case HandShape::flush: {
                int32_t suits = 0;
                for (std::ptrdiff_t s = 0; s < 3; ++s)
                    suits += std::any_of(counts.begin() + 9 * s, counts.begin() + 9 * s + 9,
                                         [](int32_t c) { return c > 0; });
                EXPECT_LE(suits, 1);
                break;
            }
            case HandShape::seven_pairs:
                EXPECT_EQ(std::count(counts.begin(), counts.end(), 2), 7);
                break;
            case HandShape::thirteen_orphans:
                for (const int32_t k : {0, 8, 9, 17, 18, 26, 27, 28, 29, 30, 31, 32, 33})
                    EXPECT_GE(counts[static_cast<size_t>(k)], 1);
                break;
        }
    }
    EXPECT_EQ(seen.size(), 6u) << "every shape appears in a few thousand hands";
}

TEST(HandGen, ASeedReplaysExactly) {
    const auto a = generateHands(123, 300);
    const auto b = generateHands(123, 300);
    const auto c = generateHands(124, 300);
    const auto same = [](const GeneratedHand& x, const GeneratedHand& y) {
        return x.concealed == y.concealed && x.melds.size() == y.melds.size() &&
               x.win_by_ron == y.win_by_ron && x.dora_indicators == y.dora_indicators &&
               x.ura_indicators == y.ura_indicators && x.seat_wind == y.seat_wind;
    };
    ASSERT_EQ(a.size(), 300u);
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), same));
    EXPECT_FALSE(std::equal(a.begin(), a.end(), c.begin(), same));
}

TEST(HandGen, OneOffHandsDifferByExactlyOneConcealedTile) {
    const auto off = oneOffHands(hands(), 5);
    ASSERT_EQ(off.size(), hands().size());
    for (size_t i = 0; i < off.size(); ++i) {
        SCOPED_TRACE(describe(off[i], i));
        const auto before = kindCounts(hands()[i], false);
        const auto after = kindCounts(off[i], false);
        int32_t added = 0;
        int32_t removed = 0;
        for (size_t k = 0; k < 34; ++k) {
            ASSERT_LE(after[k], 4);
            if (after[k] > before[k]) added += after[k] - before[k];
            if (after[k] < before[k]) removed += before[k] - after[k];
        }
        EXPECT_EQ(added, 1);
        EXPECT_EQ(removed, 1);
        EXPECT_EQ(off[i].melds.size(), hands()[i].melds.size());
        EXPECT_EQ(off[i].winning_tile, off[i].concealed.back());
        for (const int32_t c : kindCounts(off[i], true)) ASSERT_LE(c, 4);
    }
}

TEST(HandGen, BuildSetsUpTheHandAndShowsDoraFromIndicators) {
    GeneratedHand g;
    for (const char* n : {"b2", "b3", "b4", "c5", "c5", "c5", "m7", "m8", "dr", "dr", "m6"})
        g.concealed.push_back(MahjongTileData(n));
    g.melds.push_back(MeldData(MahjongTileData("wn"), MahjongTileData("wn"), MahjongTileData("wn"),
                               MeldType::triple, true));
    g.winning_tile = g.concealed.back();
    g.win_by_ron = false;
    g.seat_wind = static_cast<int32_t>(TileValue::east);
    g.round_wind = static_cast<int32_t>(TileValue::south);
    for (const char* n : {"b9", "wn", "dr"}) g.dora_indicators.push_back(MahjongTileData(n));
    g.ura_indicators.push_back(MahjongTileData("c4"));

    TileList doras;
    TileList uras;
    const LogicalHand h = g.build(doras, uras);
    EXPECT_EQ(h.tiles, g.concealed);
    ASSERT_EQ(h.melds.size(), 1u);
    EXPECT_TRUE(h.open);
    EXPECT_FALSE(h.win_by_ron);
    EXPECT_EQ(h.last_tile_drawn, MahjongTileData("m6"));
    EXPECT_EQ(h.winning_tile, MahjongTileData("m6"));
    EXPECT_TRUE(h.is_dealer);
    EXPECT_EQ(h.table_wind, static_cast<int32_t>(TileValue::south));
    ASSERT_EQ(h.doras, &doras);
    ASSERT_EQ(h.ura_doras, &uras);
    // The indicators wrap: nine shows one, north shows east, red shows white.
    EXPECT_EQ(tileListString(doras), "b1 we dw");
    EXPECT_EQ(tileListString(uras), "c5");
    for (const auto& t : doras) EXPECT_EQ(t.getInt(), t.toInt());

    g.win_by_ron = true;
    const LogicalHand ron = g.build(doras, uras);
    EXPECT_TRUE(ron.win_by_ron);
    EXPECT_FALSE(ron.last_tile_drawn.isValid());
}

// The engine is the oracle here: a hand it cannot read as complete is either a
// generator fault or an engine fault, and both make the figures meaningless.
TEST(HandGen, TheEngineFindsEveryGeneratedHandComplete) {
    TileList doras;
    TileList uras;
    for (size_t i = 0; i < hands().size(); ++i) {
        LogicalHand h = hands()[i].build(doras, uras);
        EXPECT_TRUE(h.scoreBestReading()) << describe(hands()[i], i);
    }
}

}  // namespace
}  // namespace riichi
