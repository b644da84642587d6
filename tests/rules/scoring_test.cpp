// Han, fu, limits and payments of scored wins: standard table values, the fu
// rules, the best of several readings, and the limit bands up to kazoe yakuman.
// Unless a case says otherwise the winner sits south in an east round.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hand_test_util.hpp"
#include "rules/logical_hand.hpp"

namespace riichi {
namespace {

using namespace riichi::testing;
using Y = YakuType;

struct ScoreCase {
    const char* name;
    Win win;
    int han;
    int fu;  // 0: not checked (limit hands)
    int32_t basic;
    // What the others pay: a ron {discarder}; a non-dealer's tsumo {dealer,
    // each non-dealer}; a dealer's tsumo {each}.
    std::vector<int32_t> pays;
    int32_t total;
    const char* band = "";
};

void expectScores(const std::vector<ScoreCase>& cases) {
    for (const ScoreCase& c : cases) {
        const auto s = score(c.win);
        const LogicalHand& h = s->hand;
        ASSERT_TRUE(s->complete) << c.name;
        EXPECT_EQ(h.giveHan(), c.han)
            << c.name << ": " << ::testing::PrintToString(yakuNames(h.yaku));
        if (c.fu) {
            EXPECT_EQ(h.giveFu(h.win_by_ron), c.fu) << c.name;
        }
        EXPECT_EQ(h.basic_points, c.basic) << c.name;
        EXPECT_EQ(h.bandName(), c.band) << c.name;

        const Payments p = paymentsFor(h.basic_points, h.is_dealer, h.win_by_ron);
        std::vector<int32_t> pays;
        if (h.win_by_ron) {
            pays = {p.ron};
        } else if (h.is_dealer) {
            pays = {p.each};
        } else {
            pays = {p.dealer, p.non_dealer};
        }
        EXPECT_EQ(pays, c.pays) << c.name;
        EXPECT_EQ(p.total, c.total) << c.name;
    }
}

const auto dealerRiichi = [](LogicalHand& h) {
    dealerSeat(h);
    h.riichi = true;
};

// Four runs and a c9 pair: pinfu on b8.
constexpr const char* kRuns = "b1 b2 b3 b6 b7 b8 c3 c4 c5 m5 m6 m7 c9 c9";
// Four runs and a c7 pair, all simples.
constexpr const char* kSimples = "b2 b3 b4 b6 b7 b8 c3 c4 c5 m4 m5 m6 c7 c7";
// A closed red triple, won on the b3 edge: 40 fu on a ron or a tsumo.
constexpr const char* kRed = "dr dr dr b1 b2 b3 c4 c5 c6 m7 m8 m9 c9 c9";
// A closed west triple (no value here) and a two-sided m4.
constexpr const char* kWest = "b1 b2 b3 c4 c5 c6 m2 m3 m4 ww ww ww b9 b9";

TEST(Scoring, StandardTableValues) {
    expectScores({
        {"riichi pinfu tsumo", {kRuns, "b8", kTsumo, {}, riichiOn}, 3, 20, 640, {1300, 700}, 2700},
        {"dealer riichi pinfu tsumo",
         {kRuns, "b8", kTsumo, {}, dealerRiichi},
         3,
         20,
         640,
         {1300},
         3900},
        {"pinfu tsumo", {kRuns, "b8", kTsumo}, 2, 20, 320, {700, 400}, 1500},
        {"riichi pinfu tanyao ron", {kSimples, "b8", kRon, {}, riichiOn}, 3, 30, 960, {3900}, 3900},
        {"pinfu ron",
         {"b1 b2 b3 b6 b7 b8 c3 c4 c5 m5 m6 m7 wn wn", "b8", kRon},
         1,
         30,
         240,
         {1000},
         1000},
        {"dealer pinfu ron",
         {"b1 b2 b3 b6 b7 b8 c3 c4 c5 m5 m6 m7 wn wn", "b8", kRon, {}, dealerSeat},
         1,
         30,
         240,
         {1500},
         1500},
        {"value triple tsumo", {kRed, "b3", kTsumo}, 2, 40, 640, {1300, 700}, 2700},
        {"dealer value triple tsumo",
         {kRed, "b3", kTsumo, {}, dealerSeat},
         2,
         40,
         640,
         {1300},
         3900},
        {"seven pairs ron",
         {"b1 b1 b4 b4 c2 c2 c8 c8 m5 m5 we we dr dr", "dr", kRon},
         2,
         25,
         400,
         {1600},
         1600},
        {"seven pairs riichi tsumo",
         {"b1 b1 b4 b4 c2 c2 c8 c8 m5 m5 we we dr dr", "dr", kTsumo, {}, riichiOn},
         4,
         25,
         1600,
         {3200, 1600},
         6400},
        {"seven pairs tanyao ron",
         {"b2 b2 b4 b4 c3 c3 c6 c6 m5 m5 m8 m8 b7 b7", "b7", kRon},
         3,
         25,
         800,
         {3200},
         3200},
        {"ittsu on a closed wait",
         {"b1 b2 b3 b4 b5 b6 b7 b8 b9 c2 c3 c4 m9 m9", "b5", kRon},
         2,
         40,
         640,
         {2600},
         2600},
        {"junchan ron",
         {"b1 b2 b3 c7 c8 c9 m1 m2 m3 m7 m8 m9 b9 b9", "c7", kRon},
         3,
         40,
         1280,
         {5200},
         5200},
        {"dealer mangan ron",
         {"b1 b1 b1 b2 b2 b3 b4 b5 b6 b6 b6", "b4", kRon, {chi("b7 b8 b9")}, dealerSeat},
         5,
         0,
         2000,
         {12000},
         12000,
         "mangan"},
        {"haneman chinitsu ron",
         {"b1 b1 b1 b2 b2 b3 b4 b5 b6 b6 b6 b7 b8 b9", "b8", kRon},
         6,
         0,
         3000,
         {12000},
         12000,
         "haneman"},
    });
}

TEST(Scoring, FuRules) {
    expectScores({
        // Mended rule: a total of exactly 30 stays 30.
        {"closed west triple, tsumo", {kWest, "m4", kTsumo}, 1, 30, 240, {500, 300}, 1100},
        {"closed west triple, riichi ron",
         {kWest, "m4", kRon, {}, riichiOn},
         1,
         40,
         320,
         {1300},
         1300},
        // Mended rule: a closed ron on four runs is 30 fu (and pinfu), not 40.
        {"riichi ron on a two-sided wait",
         {kRuns, "b8", kRon, {}, riichiOn},
         2,
         30,
         480,
         {2000},
         2000},
        // Mended rule: an open hand with no fu scores 30.
        {"open hand, no fu, ron",
         {"b2 b3 b4 c3 c4 c5 m5 m6 m7 c7 c7", "c5", kRon, {chi("b6 b7 b8")}},
         1,
         30,
         240,
         {1000},
         1000},
        {"open hand, no fu, tsumo",
         {"b2 b3 b4 c3 c4 c5 m5 m6 m7 c7 c7", "c5", kTsumo, {chi("b6 b7 b8")}},
         1,
         30,
         240,
         {500, 300},
         1100},
        // Mended rule: a pair of the double east adds 2 once.
        {"double-east pair",
         {"b1 b2 b3 b7 b7 b7 c4 c5 c6 m7 m8 m9 we we", "b3", kTsumo, {}, dealerSeat},
         1,
         30,
         240,
         {500},
         1500},
        {"seat-wind pair",
         {"b1 b2 b3 b6 b7 b8 c3 c4 c5 m5 m6 m7 ws ws", "b8", kTsumo},
         1,
         30,
         240,
         {500, 300},
         1100},
        // Mended rule: the triple the ron completed scores as an open triple.
        {"shanpon ron",
         {"m5 m5 m5 m7 m7 m7 wn wn", "m7", kRon, {pon("b2"), pon("c8")}},
         2,
         30,
         480,
         {2000},
         2000},
        {"same hand, single wait",
         {"m5 m5 m5 m7 m7 m7 wn wn", "wn", kRon, {pon("b2"), pon("c8")}},
         2,
         40,
         640,
         {2600},
         2600},
        {"open simple quad, closed honour quad",
         {"b1 b2 b3 m4 m5 m6 wn wn", "m6", kRon, {openKan("c5"), closedKan("dr")}},
         1,
         60,
         480,
         {2000},
         2000},
        {"3 han 60 fu",
         {"b1 b2 b3 c4 c5 c6 m4 m5 m6 wn wn", "m6", kTsumo, {closedKan("dr")}, {}, "b1"},
         3,
         60,
         1920,
         {3900, 2000},
         7900},
        {"3 han 70 fu is mangan",
         {"b9 b9 b9 c1 c2 c3 m4 m5 m6 wn wn", "m6", kRon, {closedKan("dr")}, {}, "c1 c2"},
         3,
         70,
         2000,
         {8000},
         8000,
         "mangan"},
        // No rounding up to mangan below the limits.
        {"4 han 30 fu", {kSimples, "b8", kRon, {}, riichiOn, "m4"}, 4, 30, 1920, {7700}, 7700},
        {"4 han 40 fu is mangan",
         {kWest, "m4", kRon, {}, riichiOn, "ww"},
         4,
         40,
         2000,
         {8000},
         8000,
         "mangan"},
    });
}

TEST(Scoring, BestReading) {
    expectScores({
        // b6 completes the pair (single wait, +2) or the 4-5 run (no fu): the
        // single wait takes the total from 50 to 60 fu.
        {"the single wait is worth more",
         {"b4 b5 b6 b6 b6 c1 c1 c1 m3 m3 m3 dr dr dr", "b6", kRon},
         3,
         60,
         1920,
         {7700},
         7700},
        // Three triples (sanankou, 40 fu) beat three identical runs (iipeikou, 30 fu).
        {"triples over runs",
         {"b1 b1 b1 b2 b2 b2 b3 b3 b3 c5 c6 c7 dw dw", "c7", kTsumo},
         3,
         40,
         1280,
         {2600, 1300},
         5200},
        // b5 completes the 6-7 run (the b5 triple stays concealed: sanankou) or the
        // b5 triple (a shanpon ron: open, no sanankou).
        {"the concealed triple reading",
         {"b5 b5 b5 b5 b6 b7 c4 c4 c4 m6 m6 m6 dr dr", "b5", kRon},
         2,
         50,
         800,
         {3200},
         3200},
        // Both readings reach 2000 (5 han, or 4 han 40 fu): the one with more han is kept.
        {"equal points, more han",
         {"b1 b1 b1 b2 b2 b2 b3 b3 b3 c5 c6 c7 dw dw", "c7", kRon, {}, {}, "b1"},
         5,
         0,
         2000,
         {8000},
         8000,
         "mangan"},
        // c4 completes the c4 triple (30 fu) or the c3-c5 run (closed wait, 40 fu);
        // both are mangan at 5 han: the reading with more fu is the one shown.
        {"equal points and han, more fu",
         {"b1 b2 b3 b7 b7 b7 c3 c4 c4 c4 c5 ws ws c4",
          "c4",
          kTsumo,
          {},
          [](LogicalHand& h) {
              h.riichi = true;
              h.seat_wind = testing::kWest;  // the south pair is worth nothing
          },
          "b7"},
         5,
         40,
         2000,
         {4000, 2000},
         8000,
         "mangan"},
    });

    const auto tanki = score({"b4 b5 b6 b6 b6 c1 c1 c1 m3 m3 m3 dr dr dr", "b6", kRon});
    EXPECT_TRUE(tanki->hand.pair_wait);
    EXPECT_FALSE(tanki->hand.open_wait);
    EXPECT_EQ(yakuNames(tanki->hand.yaku), yakuNames({Y::sanankou, Y::yakuhai}));

    const auto more_han =
        score({"b1 b1 b1 b2 b2 b2 b3 b3 b3 c5 c6 c7 dw dw", "c7", kRon, {}, {}, "b1"});
    EXPECT_TRUE(more_han->hand.hasYaku(Y::sanankou));
    EXPECT_FALSE(more_han->hand.hasYaku(Y::iipeikou));

    const auto pinfu = score({"b4 b5 b6 b6 b6 c1 c2 c3 c4 c5 c6 m7 m8 m9", "b6", kRon});
    EXPECT_TRUE(pinfu->hand.open_wait);
    EXPECT_FALSE(pinfu->hand.pair_wait);
}

// A complete hand without yaku scores nothing but is still left in a whole
// reading: every tile in a meld, none lost.
TEST(Scoring, AHandWithoutYakuKeepsAWholeReading) {
    struct Case {
        const char* concealed;
        const char* win;
        bool ron;
        std::vector<MeldData> called;
    };
    const std::vector<Case> cases = {
        {"b2 b3 b4 b6 b7 b8 ww ww wn wn ww", "ww", kTsumo, {chi("c6 c7 c8")}},
        {"b2 b3 b4 b6 b7 b8 c2 c3 c4 ww ww wn wn ww", "ww", kRon, {}},
        {"b2 b3 b4 b6 b7 b8 c2 c3 c4 ww ww ww b1 b1", "ww", kRon, {}},
        {"b1 b2 b3 b7 b7 b7 c4 c5 c6 m7 m8 m9 wn wn", "c5", kRon, {}},
    };
    for (const Case& c : cases) {
        const auto s = score({c.concealed, c.win, c.ron, c.called});
        ASSERT_TRUE(s->complete) << c.concealed;
        const LogicalHand& h = s->hand;
        EXPECT_TRUE(h.yaku.empty()) << c.concealed;
        EXPECT_EQ(h.basic_points, 0) << c.concealed;
        EXPECT_EQ(h.regurgitateMelds(false).size(), 14u) << c.concealed << " -> " << meldsString(h);
        EXPECT_EQ(h.melds.size(), 5u) << c.concealed << " -> " << meldsString(h);
    }
}

TEST(Scoring, WaitFlagsOfTheScoredReading) {
    struct Case {
        const char* concealed;
        const char* win;
        bool LogicalHand::*flag;
    };
    const std::vector<Case> cases = {
        {kRuns, "b8", &LogicalHand::open_wait},
        {kRuns, "b3", &LogicalHand::edge_wait},
        {kRuns, "b7", &LogicalHand::closed_wait},
        {"b1 b2 b3 b6 b7 b8 c3 c4 c5 m5 m6 m7 dr dr", "dr", &LogicalHand::pair_wait},
        {"b2 b2 b2 c4 c4 c4 b7 b8 b9 m6 m6 dr dr dr", "dr", &LogicalHand::two_pair_wait},
    };
    for (const Case& c : cases) {
        const auto s = score({c.concealed, c.win, kTsumo});
        ASSERT_TRUE(s->complete) << c.concealed;
        const LogicalHand& h = s->hand;
        EXPECT_TRUE(h.*c.flag) << c.concealed << " on " << c.win;
        const int set = h.open_wait + h.closed_wait + h.edge_wait + h.pair_wait + h.two_pair_wait;
        EXPECT_EQ(set, 1) << c.concealed << " on " << c.win;
    }
}

TEST(Scoring, LimitBands) {
    struct Case {
        const char* doras;
        int han;
        int32_t basic;
        const char* band;
    };
    // A value triple won on the b3 edge by ron: 1 han 40 fu, dora adding han.
    const std::vector<Case> cases = {
        {"", 1, 320, ""},
        {"c4", 2, 640, ""},
        {"c9", 3, 1280, ""},
        {"dr", 4, 2000, "mangan"},
        {"dr c4", 5, 2000, "mangan"},
        {"dr c9", 6, 3000, "haneman"},
        {"dr c9 c4", 7, 3000, "haneman"},
        {"dr dr c4", 8, 4000, "baiman"},
        {"dr dr c9 c4", 10, 4000, "baiman"},
        {"dr dr c9 c4 c5", 11, 6000, "sanbaiman"},
        {"dr dr dr c9", 12, 6000, "sanbaiman"},
        {"dr dr dr dr", 13, 8000, "kazoe yakuman"},
    };
    for (const Case& c : cases) {
        const auto s = score({kRed, "b3", kRon, {}, {}, c.doras});
        ASSERT_TRUE(s->complete);
        EXPECT_EQ(s->hand.giveHan(), c.han) << c.doras;
        EXPECT_EQ(s->hand.giveFu(true), 40) << c.doras;
        EXPECT_EQ(s->hand.basic_points, c.basic) << c.doras;
        EXPECT_EQ(s->hand.bandName(), c.band) << c.doras;
    }
}

// Mended rule: 13 han without a yakuman is kazoe yakuman.
TEST(Scoring, KazoeYakumanFromOrdinaryYaku) {
    // Riichi, tsumo, pinfu, iipeikou, ittsu and chinitsu: 12 han; one dora makes 13.
    constexpr const char* kFlush = "b1 b1 b2 b2 b3 b3 b4 b5 b5 b5 b6 b7 b8 b9";
    expectScores({
        {"sanbaiman",
         {kFlush, "b9", kTsumo, {}, riichiOn},
         12,
         0,
         6000,
         {12000, 6000},
         24000,
         "sanbaiman"},
        {"kazoe",
         {kFlush, "b9", kTsumo, {}, riichiOn, "b4"},
         13,
         0,
         8000,
         {16000, 8000},
         32000,
         "kazoe yakuman"},
    });
    const auto s = score({kFlush, "b9", kTsumo, {}, riichiOn, "b4"});
    EXPECT_EQ(yakuNames(s->hand.yaku), yakuNames({Y::riichi, Y::mentsumo, Y::pinfu, Y::iipeikou,
                                                  Y::ittsu, Y::chinitsu, Y::dora}));
    EXPECT_EQ(s->hand.hanOf(Y::chinitsu), 6);
    EXPECT_EQ(s->hand.hanOf(Y::ittsu), 2);
    EXPECT_EQ(s->hand.hanOf(Y::dora), 1);
    EXPECT_TRUE(s->hand.yakuman.empty());
}

TEST(Scoring, OpenHandsUseTheOpenHanValues) {
    const auto s = score({"b1 b1 b1 b2 b2 b3 b4 b5 b6 b6 b6", "b4", kRon, {chi("b7 b8 b9")}});
    EXPECT_EQ(s->hand.hanOf(Y::chinitsu), 5);
    const auto ittsu = score({"b4 b5 b6 b7 b8 b9 c2 c3 c4 m9 m9", "b5", kRon, {chi("b1 b2 b3")}});
    EXPECT_EQ(ittsu->hand.hanOf(Y::ittsu), 1);
    EXPECT_EQ(ittsu->hand.giveFu(true), 30);  // 20 + 2 for the closed wait, open ron
}

TEST(Scoring, FuItemsListEachSourceAndAddUp) {
    const auto s = score({kRed, "b3", kTsumo});
    FuItems items;
    const int32_t fu = s->hand.giveFu(false, &items);
    EXPECT_EQ(fu, 40);
    ASSERT_FALSE(items.empty());
    int32_t sum = 0;
    int twos = 0;
    bool base = false, triple = false;
    for (const FuItem& item : items) {
        ASSERT_NE(item.reason, nullptr);
        EXPECT_STRNE(item.reason, "");
        sum += item.fu;
        twos += item.fu == 2;
        base = base || item.fu == 20;
        triple = triple || item.fu == 8;
    }
    EXPECT_EQ(sum, 40);
    EXPECT_TRUE(base);
    EXPECT_TRUE(triple);
    EXPECT_GE(twos, 2);  // the edge wait and the tsumo
}

TEST(Scoring, WinningTileDefaultsToTheDrawOrTheLastTileOfARon) {
    // The same tiles won on b8 (two-sided, pinfu) or on b7 (closed wait, no yaku).
    LogicalHand on_b8("b1 b2 b3 b6 b7 c3 c4 c5 m5 m6 m7 wn wn b8");
    on_b8.seat_wind = kSouth;
    on_b8.win_by_ron = true;
    ASSERT_TRUE(on_b8.scoreBestReading());
    EXPECT_EQ(yakuNames(on_b8.yaku), yakuNames({Y::pinfu}));
    EXPECT_EQ(on_b8.basic_points, 240);

    LogicalHand drawn("b1 b2 b3 b6 b7 c3 c4 c5 m5 m6 m7 wn wn b8");
    drawn.seat_wind = kSouth;
    drawn.last_tile_drawn = T("b8");
    ASSERT_TRUE(drawn.scoreBestReading());
    EXPECT_EQ(yakuNames(drawn.yaku), yakuNames({Y::pinfu, Y::mentsumo}));
    EXPECT_EQ(drawn.basic_points, 320);

    LogicalHand on_b7("b1 b2 b3 b6 b8 c3 c4 c5 m5 m6 m7 wn wn b7");
    on_b7.seat_wind = kSouth;
    on_b7.win_by_ron = true;
    ASSERT_TRUE(on_b7.scoreBestReading());
    EXPECT_TRUE(on_b7.yaku.empty());
    EXPECT_EQ(on_b7.basic_points, 0);
}

TEST(Scoring, GiveHanOfAnEmptyHandIsZero) {
    const LogicalHand h;
    EXPECT_EQ(h.giveHan(), 0);
    LogicalHand scored;
    scored.calculatePoints(true);
    EXPECT_EQ(scored.basic_points, 0);
    EXPECT_EQ(scored.bandName(), "");
}

// Mended rule: every payment is rounded up to the next 100.
TEST(Payments, EachPaymentRoundsUpToAHundred) {
    struct Case {
        int32_t basic;
        bool dealer, ron;
        int32_t ron_pay, dealer_pay, non_dealer_pay, each, total;
    };
    const std::vector<Case> cases = {
        {240, false, true, 1000, 0, 0, 0, 1000},
        {240, true, true, 1500, 0, 0, 0, 1500},
        {400, false, true, 1600, 0, 0, 0, 1600},
        {1920, true, true, 11600, 0, 0, 0, 11600},
        {2000, true, true, 12000, 0, 0, 0, 12000},
        {320, false, false, 0, 700, 400, 0, 1500},
        {640, false, false, 0, 1300, 700, 0, 2700},
        {640, true, false, 0, 0, 0, 1300, 3900},
        {2000, false, false, 0, 4000, 2000, 0, 8000},
        {8000, false, false, 0, 16000, 8000, 0, 32000},
        {240, true, false, 0, 0, 0, 500, 1500},
        {480, true, true, 2900, 0, 0, 0, 2900},
        {960, true, false, 0, 0, 0, 2000, 6000},
        {0, false, true, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const Payments p = paymentsFor(c.basic, c.dealer, c.ron);
        const std::string what = std::to_string(c.basic) + (c.dealer ? " dealer" : " non-dealer") +
                                 (c.ron ? " ron" : " tsumo");
        if (c.ron) {
            EXPECT_EQ(p.ron, c.ron_pay) << what;
        } else if (c.dealer) {
            EXPECT_EQ(p.each, c.each) << what;
        } else {
            EXPECT_EQ(p.dealer, c.dealer_pay) << what;
            EXPECT_EQ(p.non_dealer, c.non_dealer_pay) << what;
        }
        EXPECT_EQ(p.total, c.total) << what;
    }
    EXPECT_EQ(roundUpToHundred(960), 1000);
    EXPECT_EQ(roundUpToHundred(1000), 1000);
    EXPECT_EQ(roundUpToHundred(1001), 1100);
}

}  // namespace
}  // namespace riichi
