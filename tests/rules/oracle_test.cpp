// Cross-checks over many seeded hands against a small brute-force oracle of
// our own: which tiles complete a hand (waits), and whether a scored win is
// self-consistent (tiles kept, points from han and fu, limits, payments,
// yaku that exclude each other).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "bench/hand_gen.hpp"
#include "hand_test_util.hpp"
#include "rules/logical_hand.hpp"

namespace riichi {
namespace {

using namespace riichi::testing;
using Y = YakuType;
using Counts = std::array<int, 34>;

// Kind numbers as toInt gives them: three suits of nine from 0 to 26, so the ones and nines sit at
// 0, 8, 9, 17, 18 and 26, followed by the seven honours from 27 to 33.
constexpr std::array<int, 13> kOrphans = {0, 8, 9, 17, 18, 26, 27, 28, 29, 30, 31, 32, 33};

// Tallies tiles by kind. The index is not checked, so each tile must map to 0..33; a null tile has
// no place in the list.
Counts countsOf(const TileList& list) {
    Counts c{};
    for (const MahjongTileData& t : list) ++c[static_cast<size_t>(t.toInt())];
    return c;
}

// Four-melds-and-a-pair search over kind counts, lowest kind first.
bool standardShape(Counts& c, int sets, bool pair) {
    // Nothing lower than kind i is left, so a tile of that kind can only belong to the pair, to a
    // triplet, or to a run that starts with it. Trying those three is therefore exhaustive. Each
    // attempt puts its tiles back, so the counts are unchanged on return.
    size_t i = 0;
    while (i < 34 && c[i] == 0) ++i;
    // With no tiles left, the split is good only if no set and no pair is still owed.
    if (i == 34) return sets == 0 && !pair;
    if (pair && c[i] >= 2) {
        c[i] -= 2;
        const bool ok = standardShape(c, sets, false);
        c[i] += 2;
        if (ok) return true;
    }
    if (sets > 0 && c[i] >= 3) {
        c[i] -= 3;
        const bool ok = standardShape(c, sets - 1, pair);
        c[i] += 3;
        if (ok) return true;
    }
    // A run has to stay inside one suit: i % 9 == 6 is a seven, the last tile that can start one.
    // From an eight, i + 2 would already be the one of the next suit. Kinds from 27 up are honours
    // and form no runs.
    if (sets > 0 && i < 27 && i % 9 <= 6 && c[i + 1] > 0 && c[i + 2] > 0) {
        --c[i], --c[i + 1], --c[i + 2];
        const bool ok = standardShape(c, sets - 1, pair);
        ++c[i], ++c[i + 1], ++c[i + 2];
        if (ok) return true;
    }
    return false;
}

/// Whether the concealed counts complete a hand that has `called` melds beside them.
bool completes(Counts c, int called) {
    // Each called meld stands for three tiles, quads included, so with two called melds exactly 14
    // - 6 = 8 concealed tiles are expected.
    int total = 0;
    for (int n : c) total += n;
    if (total != 14 - 3 * called) return false;
    if (standardShape(c, 4 - called, true)) return true;
    // Seven pairs and thirteen orphans exist only in a hand without any melds beside it.
    if (called > 0) return false;
    int pairs = 0;
    // The count must be exactly two, so four of a kind does not pass as two pairs.
    for (int n : c) pairs += n == 2;
    if (pairs == 7) return true;
    int orphans = 0;
    for (int k : kOrphans) orphans += c[static_cast<size_t>(k)] >= 1;
    int others = 0;
    for (size_t k = 0; k < 34; ++k)
        if (std::find(kOrphans.begin(), kOrphans.end(), static_cast<int>(k)) == kOrphans.end())
            others += c[k];
    // The total is already known to be 14, so thirteen orphan kinds present and nothing else means
    // that one of them is doubled.
    return orphans == 13 && others == 0;
}

/// Every tile copy held by the hand, concealed and called (quads with four tiles).
Counts heldCounts(const LogicalHand& h) {
    return countsOf(h.regurgitateMelds(false));
}

/// The waits the oracle expects: for each concealed tile in order (every copy), each
/// kind that completes the hand without a fifth copy, in ascending order.
std::vector<std::pair<MahjongTileData, MahjongTileData>> oracleWaits(const LogicalHand& h) {
    std::vector<std::pair<MahjongTileData, MahjongTileData>> out;
    // Two tallies are needed: the held one includes called tiles and limits the copies of a kind,
    // while the concealed one is what has to form the shape.
    const Counts held = heldCounts(h);
    const Counts concealed = countsOf(h.tiles);
    for (const MahjongTileData& r : h.tiles) {
        Counts rest = concealed;
        --rest[static_cast<size_t>(r.toInt())];
        for (int w = 0; w < 34; ++w) {
            // The thrown tile no longer counts as held, so its own kind may be drawn back: with
            // four copies held and one thrown, 3 remain and the kind is still allowed. Any other
            // kind held four times is skipped, as a fifth copy does not exist.
            const int copies = held[static_cast<size_t>(w)] - (w == r.toInt() ? 1 : 0);
            if (copies >= 4) continue;
            Counts with = rest;
            ++with[static_cast<size_t>(w)];
            if (completes(with, static_cast<int>(h.melds.size())))
                out.emplace_back(r, MahjongTileData::fromInt(w));
        }
    }
    return out;
}

std::string pairsString(const std::vector<std::pair<MahjongTileData, MahjongTileData>>& list) {
    std::string s;
    for (const auto& [r, w] : list) s += r.getShortName() + "->" + w.getShortName() + " ";
    return s;
}

std::string handString(const GeneratedHand& g) {
    std::string s = tileListString(g.concealed);
    for (const MeldData& m : g.melds) s += " [" + m.getString() + (m.open ? " open]" : "]");
    return s;
}

// Built on first use and then shared by the tests, which must not change it. The fixed seed gives
// the same hands on each run, so a reported hand can be found again.
const std::vector<GeneratedHand>& completeHands() {
    static const std::vector<GeneratedHand> hands = generateHands(20261222, 1500);
    return hands;
}

const std::vector<GeneratedHand>& nearHands() {
    static const std::vector<GeneratedHand> hands = oneOffHands(completeHands(), 7);
    return hands;
}

void expectWaitsMatchOracle(const std::vector<GeneratedHand>& hands) {
    int failures = 0;
    for (const GeneratedHand& g : hands) {
        // Declared before the hand so that they outlive it, since a hand holds pointers to its
        // dora lists.
        TileList doras, uras;
        LogicalHand h = g.build(doras, uras);
        const auto expected = oracleWaits(h);
        // The search fills in waits and removals on a copy, leaving h as built for the
        // thirteen-tile check further down.
        LogicalHand searched = h;
        const bool tenpai = searched.checkFourteenTenpai();
        std::vector<std::pair<MahjongTileData, MahjongTileData>> got;
        // waits and removals are parallel lists. Stopping at the shorter one means that unequal
        // lengths are reported through ok and not read past the end.
        for (size_t i = 0; i < searched.waits.size() && i < searched.removals.size(); ++i)
            got.emplace_back(searched.removals[i], searched.waits[i].tile);
        // The lists are compared in order, so the search must also report waits by position of the
        // thrown tile and then by ascending kind, with repeats for repeated copies.
        const bool ok = tenpai == !expected.empty() && got == expected &&
                        searched.waits.size() == searched.removals.size();
        EXPECT_TRUE(ok) << handString(g) << "\n expected " << pairsString(expected)
                        << "\n      got " << pairsString(got);
        for (const WaitTile& w : searched.waits)
            EXPECT_NE(w.type, WaitTile::WaitType::notsure) << handString(g);

        // The thirteen-tile question agrees for closed hands.
        if (h.melds.empty()) {
            // Leaving out the tile at p gives the thirteen that remain after throwing it, so they
            // are ready exactly when the oracle lists some wait for that tile. Equal copies share
            // one answer.
            for (size_t p = 0; p < h.tiles.size(); ++p) {
                TileList thirteen = h.tiles;
                thirteen.erase_at(p);
                bool waits_here = false;
                for (const auto& e : expected) waits_here = waits_here || e.first == h.tiles[p];
                EXPECT_EQ(h.checkThirteenTenpai(thirteen).has_value(), waits_here)
                    << tileListString(thirteen);
            }
        }
        // This counts hands, not failed expectations, and stops at the tenth bad one.
        if (!ok && ++failures >= 10) break;  // enough to see the pattern
    }
}

// A complete hand has at least one wait for each tile thrown, namely that same tile taken back.
TEST(OracleWaits, CompleteHandsWaitOnEveryCompletingTile) {
    expectWaitsMatchOracle(completeHands());
}

TEST(OracleWaits, OneTileOffHandsWaitOnEveryCompletingTile) {
    expectWaitsMatchOracle(nearHands());
}

// The first-fit search answers "is it complete" for every hand: the complete
// ones and the ones a tile off (thirteen orphans is its own test).
TEST(OracleCompleteness, FirstFitSearchFindsEveryCompleteHand) {
    int failures = 0;
    for (const auto* set : {&completeHands(), &nearHands()}) {
        for (const GeneratedHand& g : *set) {
            if (g.shape == HandShape::thirteen_orphans) continue;
            TileList doras, uras;
            LogicalHand h = g.build(doras, uras);
            // The oracle's answer is taken before checkValid runs, so nothing the search does to
            // tiles or melds can influence it.
            const bool expected = completes(countsOf(h.tiles), static_cast<int>(h.melds.size()));
            const bool got = h.checkValid();
            EXPECT_EQ(got, expected) << handString(g);
            if (got != expected && ++failures >= 10) return;
        }
    }
}

// Passing expectations record no part, so a rise in this number between two calls means that
// something failed in between. It needs a running test, as there is no current test info
// otherwise.
int failureParts() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

// From five han up the limit alone decides. Below that it is fu times 2^(han + 2), capped at 2000:
// 3 han 40 fu gives 40 * 32 = 1280, and 4 han 40 fu gives 40 * 64 = 2560, cut to 2000.
int32_t expectedBasic(int han, int fu) {
    if (han >= 13) return 8000;
    if (han >= 11) return 6000;
    if (han >= 8) return 4000;
    if (han >= 6) return 3000;
    if (han >= 5) return 2000;
    const int32_t b = fu * (1 << (han + 2));
    return b > 2000 ? 2000 : b;
}

// han is ignored for a yakuman hand. For the rest, thirteen han must be tested first, because its
// 8000 points would also pass the sanbaiman limit. An ordinary hand below mangan has an empty
// name.
const char* expectedBand(int32_t basic, bool yakuman_hand, int han) {
    if (yakuman_hand) return basic == 8000 ? "yakuman" : basic == 16000 ? "double yakuman" : "?";
    if (han >= 13) return "kazoe yakuman";
    if (basic >= 6000) return "sanbaiman";
    if (basic >= 4000) return "baiman";
    if (basic >= 3000) return "haneman";
    if (basic >= 2000) return "mangan";
    return "";
}

TEST(OracleScoring, ScoredWinsAreSelfConsistent) {
    int failures = 0;
    for (const GeneratedHand& g : completeHands()) {
        const int parts_before = failureParts();
        TileList doras, uras;
        LogicalHand h = g.build(doras, uras);
        // Scoring may regroup concealed tiles into melds, so the tally covers both and has to come
        // out the same afterwards: no tile lost, added or swapped.
        const Counts before = heldCounts(h);
        // An assertion and not an expectation, because nothing below means anything for a hand
        // that was not read as complete.
        ASSERT_TRUE(h.scoreBestReading()) << handString(g);
        EXPECT_TRUE(heldCounts(h) == before) << handString(g) << " -> " << meldsString(h);

        const std::string what = handString(g) + " : " +
                                 ::testing::PrintToString(yakuNames(h.yaku)) + " " +
                                 ::testing::PrintToString(yakumanNames(h.yakuman));

        EXPECT_FALSE(!h.yaku.empty() && !h.yakuman.empty()) << what;
        // Counting leaves honour-only melds at the back; the winning hand is shown in this order.
        bool honour_seen = false;
        for (const MeldData& m : h.melds) {
            EXPECT_FALSE(honour_seen && !m.honourOnlyMeld()) << what << " -> " << meldsString(h);
            honour_seen = honour_seen || m.honourOnlyMeld();
        }
        if (!h.yakuman.empty()) {
            int32_t sum = 0;
            // Daisuushii is worth two. Together with one more yakuman the sum is 3 and the hand
            // scores 24000; the band name is compared only up to a sum of 2.
            for (YakumanType k : h.yakuman) sum += k == YakumanType::daisuushii ? 2 : 1;
            EXPECT_EQ(h.basic_points, 8000 * sum) << what;
            if (sum <= 2) {
                EXPECT_EQ(h.bandName(), expectedBand(h.basic_points, true, 0)) << what;
            }
        } else if (h.yaku.empty()) {
            // A complete hand without any yaku still counts as read, but it is worth nothing.
            EXPECT_EQ(h.basic_points, 0) << what;
        } else {
            const int han = h.giveHan();
            const int fu = h.giveFu(h.win_by_ron);
            EXPECT_GE(han, 1) << what;
            EXPECT_EQ(h.basic_points, expectedBasic(han, fu))
                << what << " han " << han << " fu " << fu;
            EXPECT_EQ(h.bandName(), expectedBand(h.basic_points, false, han)) << what;
            if (h.hasYaku(Y::chiitoitsu)) {
                EXPECT_EQ(fu, 25) << what;
            } else {
                EXPECT_EQ(fu % 10, 0) << what;
                // Apart from the fixed 25 of seven pairs, fu come in whole tens, and only a
                // self-drawn pinfu may go as low as 20.
                EXPECT_GE(fu, h.hasYaku(Y::pinfu) && !h.win_by_ron ? 20 : 30) << what;
            }
            if (h.hasYaku(Y::pinfu)) {
                EXPECT_FALSE(h.open) << what;
                EXPECT_TRUE(h.open_wait) << what;
                EXPECT_EQ(fu, h.win_by_ron ? 30 : 20) << what;
                for (const MeldData& m : h.melds)
                    EXPECT_TRUE(m.meld_type == MeldType::straight || m.meld_type == MeldType::pair)
                        << what;
            }
            // Yaku that exclude or cover each other.
            EXPECT_FALSE(h.hasYaku(Y::junchan) && h.hasYaku(Y::chanta)) << what;
            EXPECT_FALSE(h.hasYaku(Y::honroutou) && h.hasYaku(Y::chanta)) << what;
            EXPECT_FALSE(h.hasYaku(Y::ryanpeikou) && h.hasYaku(Y::iipeikou)) << what;
            EXPECT_FALSE(h.hasYaku(Y::ryanpeikou) && h.hasYaku(Y::chiitoitsu)) << what;
            EXPECT_FALSE(h.hasYaku(Y::chinitsu) && h.hasYaku(Y::honitsu)) << what;
            EXPECT_FALSE(h.hasYaku(Y::riichi) && h.hasYaku(Y::doubleriichi)) << what;
            EXPECT_FALSE(h.hasYaku(Y::tanyao) && h.open) << what;
            EXPECT_FALSE(h.hasYaku(Y::kuitan) && !h.open) << what;
            EXPECT_FALSE(h.hasYaku(Y::iipeikou) && h.open) << what;
            EXPECT_FALSE(h.hasYaku(Y::mentsumo) && (h.open || h.win_by_ron)) << what;
            // The generator may set both riichi flags; the double one then replaces the plain yaku
            // and is not added to it.
            EXPECT_EQ(h.hasYaku(Y::riichi), g.riichi && !g.double_riichi) << what;
            EXPECT_EQ(h.hasYaku(Y::doubleriichi), g.double_riichi) << what;
            EXPECT_EQ(h.hasYaku(Y::ippatsu), g.ippatsu) << what;
            EXPECT_EQ(h.hasYaku(Y::dora), h.dora_count > 0) << what;
            // This goes one way only: ura dora need a riichi, but a riichi hand may well hit none.
            EXPECT_TRUE(!h.hasYaku(Y::uradora) || g.riichi) << what;
        }

        const Payments p = paymentsFor(h.basic_points, h.is_dealer, h.win_by_ron);
        for (int32_t v : {p.ron, p.dealer, p.non_dealer, p.each, p.total})
            EXPECT_EQ(v % 100, 0) << what;
        if (h.win_by_ron) {
            EXPECT_EQ(p.total, p.ron) << what;
            // Payments are rounded up to hundreds, so the product is a lower bound: 1280 basic
            // points cost 5120, paid as 5200, or 7680, paid as 7700, when the dealer wins.
            EXPECT_GE(p.ron, h.basic_points * (h.is_dealer ? 6 : 4)) << what;
        } else if (h.is_dealer) {
            EXPECT_EQ(p.total, 3 * p.each) << what;
        } else {
            // Each share is rounded on its own, so the total is the sum of the rounded shares and
            // not a rounded total.
            EXPECT_EQ(p.total, p.dealer + 2 * p.non_dealer) << what;
        }
        if (failureParts() > parts_before && ++failures >= 10) break;  // enough to see the pattern
    }
}

}  // namespace
}  // namespace riichi
