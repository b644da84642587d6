// Paying a finished round: tenpai payments at an exhaustive draw, deposits carried to
// the next winner, ron and tsumo payments with honba, nagashi, and the riichi refusals.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/log.hpp"
#include "table_fixture.hpp"

namespace riichi::testing {
namespace {

constexpr PlayerType AI = PlayerType::ai;

// One tenpai and one noten hand per seat, none holding three of a kind (so no drawn
// tile can offer a closed kan); any mix of them fits in one set of tiles.
const std::array<const char*, 4> kTenpai = {
    "m1 m2 m3 m4 m5 m6 m7 m8 m9 c1 c1 c2 c3",   // waits c1 c4
    "b1 b2 b3 b4 b5 b6 c4 c5 c6 c7 c8 c9 b9",   // waits b9
    "m2 m3 m4 b6 b7 b8 c2 c3 c4 we we dw dw",   // waits we dw
    "m5 m6 m7 b2 b3 b4 c6 c7 c8 m8 m8 b7 b8"};  // waits b6 b9
const std::array<const char*, 4> kNoten = {
    "m1 m2 m3 m4 m5 m6 m7 m8 m9 c1 we ws dr", "b1 b2 b3 b4 b5 b6 c4 c5 c6 c7 c8 wn dg",
    "m2 m3 m4 b6 b7 b8 c2 c3 c4 we ww dw wn", "m5 m6 m7 b2 b3 b4 c6 c7 c8 m8 ws b7 dr"};

// Closed tanyao pinfu waiting on m2 m5, and hands that neither wait on it nor call.
const char* kPinfu = "b2 b3 b4 c3 c4 c5 c6 c7 c8 m3 m4 b6 b6";
const char* kJunk0 = "b1 b4 b7 c2 c5 c8 m3 m6 m9 we ws dw dg";
const char* kJunk1 = "b1 b9 c1 c9 m1 m8 we ws ww wn dw dg m5";  // throws m5 when asked
const char* kJunk3 = "b1 b4 b7 c2 c5 c8 m6 m9 we ws dw dg dr";

const char* const kKinds[34] = {"b1", "b2", "b3", "b4", "b5", "b6", "b7", "b8", "b9",
                                "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9",
                                "m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "m9",
                                "dw", "dg", "dr", "we", "ws", "ww", "wn"};

enum class Draw { any, simple, edge };  // edge: a terminal or an honour

bool isEdge(const MahjongTileData& d) {
    return d.isHonor() || d.isTerminal();
}

// All 70 live draws after the deal of `s`, the dealer drawing first; `want(seat, nth)`
// says what a seat's nth draw must be. Those that must be a simple or an edge are
// picked first from the tiles not yet used, the others get what is left. A seat that
// throws every drawn tile thus discards exactly these. A claim after draw `claim_after`
// (by the next seat) takes that seat's draw: the turns after it shift by one.
std::string liveDraws(const Script& s, int dealer, const std::function<Draw(int, int)>& want,
                      int claim_after = -1) {
    std::vector<MahjongTileData> pool;
    for (const char* k : kKinds)
        for (int c = 0; c < 4; ++c) pool.emplace_back(k);
    auto removeOne = [&](const MahjongTileData& d) {
        auto it = std::find(pool.begin(), pool.end(), d);
        if (it != pool.end()) pool.erase(it);
    };
    for (const std::string& h : s.hands)
        for (const MahjongTileData& d : tilesOf(h)) removeOne(d);
    for (const MahjongTileData& d : tilesOf(s.indicators + " " + s.replacements)) removeOne(d);

    constexpr int kDraws = 70;
    std::vector<MahjongTileData> draws(kDraws);
    std::vector<bool> filled(kDraws, false);
    auto take = [&](int i, const std::function<bool(const MahjongTileData&)>& ok) {
        auto it = std::find_if(pool.begin(), pool.end(), ok);
        if (it == pool.end()) {
            ADD_FAILURE() << "no tile left for draw " << i;
            return;
        }
        draws[static_cast<size_t>(i)] = *it;
        filled[static_cast<size_t>(i)] = true;
        pool.erase(it);
    };
    std::array<int, 4> nth{};
    for (int i = 0; i < kDraws; ++i) {
        const int seat = (dealer + i + (claim_after >= 0 && i > claim_after ? 1 : 0)) % 4;
        const Draw w = want(seat, nth[static_cast<size_t>(seat)]++);
        if (w == Draw::edge) take(i, isEdge);
        if (w == Draw::simple) take(i, [](const MahjongTileData& d) { return !isEdge(d); });
    }
    for (int i = 0; i < kDraws; ++i)
        if (!filled[static_cast<size_t>(i)]) take(i, [](const MahjongTileData&) { return true; });
    std::string out;
    for (const MahjongTileData& d : draws) out += d.getShortName() + " ";
    return out;
}

// Every seat throws each tile it draws and can neither win nor declare riichi, so the
// round runs to its exhaustive draw with the dealt hands unchanged.
void throwEveryDraw(TableFixture& f, const Script& s) {
    for (int seat = 0; seat < 4; ++seat) {
        PlayerHand& h = f.hand(seat);
        h.keep_requests = tilesOf(s.hands[static_cast<size_t>(seat)]);
        h.tutorial_disable_riichi = true;
        h.tutorial_disable_tsumo = true;
        h.tutorial_disable_ron = true;
    }
}

// A seat's first discard is a simple: no seat ends the round with nagashi by chance.
Draw firstDrawSimple(int, int nth) {
    return nth == 0 ? Draw::simple : Draw::any;
}

void nextRound(TableFixture& f) {
    f.tc->resetTurnState();
    f.tc->endRound();
    f.ui.disableEndRoundPanel();
}

void dealNext(TableFixture& f, const Script& s) {
    f.arrange(s);
    f.tc->toggleBuildWall();
    ASSERT_TRUE(f.runUntil([&] { return f.tc->view().hands_dealt; }, 100));
}

// ---- exhaustive draw -------------------------------------------------------------------

TEST(ExhaustiveDraw, TenpaiPaymentsByTheNumberOfTenpaiSeatsAndTheDealerRotation) {
    struct Case {
        std::array<bool, 4> tenpai;
        std::array<int32_t, 4> net;
    };
    const Case cases[] = {
        {{false, false, false, false}, {0, 0, 0, 0}},
        {{true, false, false, false}, {3000, -1000, -1000, -1000}},
        {{false, true, false, true}, {-1500, 1500, -1500, 1500}},
        {{true, true, true, false}, {1000, 1000, 1000, -3000}},
        {{true, true, true, true}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "tenpai " << c.tenpai[0] << c.tenpai[1] << c.tenpai[2] << c.tenpai[3]);
        TableFixture f({AI, AI, AI, AI});
        Script s;
        for (size_t i = 0; i < 4; ++i) s.hands[i] = c.tenpai[i] ? kTenpai[i] : kNoten[i];
        s.draws = liveDraws(s, 0, firstDrawSimple);
        throwEveryDraw(f, s);
        f.start(s);
        engine::LogCapture log;
        ASSERT_TRUE(f.runToRoundEnd()) << f.describe();
        EXPECT_EQ(f.tc->wall->liveTilesLeft(), 0);
        ASSERT_EQ(f.tc->settledWinner(), 4);
        EXPECT_EQ(f.tc->view().honba, 1) << "a draw adds a honba";
        f.tc->scoreHands(f.tc->settledWinner(), true);
        EXPECT_FALSE(log.contains("isn't 13 long"));
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(f.hand(static_cast<int>(i)).tenpai, c.tenpai[i]) << "seat " << i;
            EXPECT_EQ(f.tc->view().points[i], 25000 + c.net[i]) << "seat " << i;
        }
        EXPECT_EQ(f.tc->view().bet_pool, 0);
        f.expectInvariants();

        nextRound(f);
        // The dealer repeats when it was tenpai; the honba counts the draw either way.
        EXPECT_EQ(f.tc->view().seat_round, c.tenpai[0] ? TileValue::east : TileValue::south);
        EXPECT_EQ(f.tc->view().table_round, TileValue::east);
        EXPECT_EQ(f.tc->view().current_turn, c.tenpai[0] ? 0 : 1);
        EXPECT_EQ(f.hand(0).is_dealer, c.tenpai[0]);
        EXPECT_EQ(f.tc->view().honba, 1);
    }
}

TEST(ExhaustiveDraw, ARiichiDepositStaysOnTheTableForTheNextWinner) {
    TableFixture f({AI, AI, AI, AI});
    Script first;
    first.hands = {kNoten[0], kTenpai[1], kNoten[2], kNoten[3]};
    first.draws = liveDraws(first, 0, firstDrawSimple);
    throwEveryDraw(f, first);
    f.hand(1).tutorial_disable_riichi = false;
    f.start(first);
    ASSERT_TRUE(f.runToRoundEnd()) << f.describe();
    ASSERT_TRUE(f.hand(1).riichi);
    ASSERT_EQ(f.tc->settledWinner(), 4);
    f.tc->scoreHands(4, true);
    EXPECT_EQ(f.tc->view().bet_pool, 1000) << "the deposit is not handed back at a draw";
    EXPECT_EQ(f.tc->view().points, (std::array<int32_t, 4>{24000, 27000, 24000, 24000}));
    f.expectInvariants();

    // The dealer was noten: seat 1 deals the next round, with one honba on the table.
    nextRound(f);
    ASSERT_EQ(f.tc->dealerSeat(), 1);
    EXPECT_FALSE(f.hand(1).riichi);
    for (PlayerHand* h : f.tc->hands) {
        h->keep_requests.clear();
        h->tutorial_disable_riichi = h->tutorial_disable_tsumo = h->tutorial_disable_ron = false;
    }
    Script second;
    second.hands = {kJunk0, kJunk1, kPinfu, kJunk3};
    second.draws = "dr";
    second.indicators = "wn";
    f.requestDiscards(1, "m5");
    dealNext(f, second);
    ASSERT_TRUE(f.runToRoundEnd()) << f.describe();
    ASSERT_EQ(f.tc->view().winning_hand, 2);
    EXPECT_TRUE(f.plc(2).win_by_ron);
    const auto before = f.tc->view().points;
    f.tc->scoreHands(f.tc->settledWinner(), true);
    const int32_t ron = paymentsFor(f.hand(2).logic.basic_points, false, true).ron;
    EXPECT_EQ(f.tc->view().points[2] - before[2], ron + 300 + 1000);
    EXPECT_EQ(f.tc->view().points[1] - before[1], -(ron + 300));
    EXPECT_EQ(f.tc->view().points[0], before[0]);
    EXPECT_EQ(f.tc->view().points[3], before[3]);
    EXPECT_EQ(f.tc->view().bet_pool, 0);
    f.expectInvariants();
}

// ---- wins and honba ------------------------------------------------------------------------

TEST(WinPayments, NonDealerRonCollectsTheHonbaFromTheDiscarder) {
    TableFixture f({AI, AI, AI, AI});
    Script s;
    s.hands = {kJunk0, kJunk1, kPinfu, kJunk3};
    s.draws = "dr dr";
    s.indicators = "wn";  // the dora is the east wind: nobody's
    f.requestDiscards(0, "dr");
    f.requestDiscards(1, "m5");
    f.start(s);
    TableAccess::of(*f.tc).honba = 2;
    ASSERT_TRUE(f.runToRoundEnd()) << f.describe();
    ASSERT_EQ(f.tc->view().winning_hand, 2);
    EXPECT_EQ(f.tc->view().honba, 0) << "a non-dealer win clears the honba";
    f.tc->scoreHands(f.tc->settledWinner(), true);
    // Tanyao pinfu, 30 fu: 480 basic points, 1920 from the discarder, paid as 2000.
    EXPECT_EQ(f.hand(2).logic.basic_points, 480);
    EXPECT_EQ(paymentsFor(480, false, true).ron, 2000);
    EXPECT_EQ(f.tc->view().points,
              (std::array<int32_t, 4>{25000, 25000 - 2600, 25000 + 2600, 25000}));
    f.expectInvariants();
}

TEST(WinPayments, DealerTsumoCollectsTheHonbaFromEverySeatAndAddsOne) {
    TableFixture f({AI, AI, AI, AI});
    Script s;
    s.hands = {kPinfu, kJunk1, kNoten[2], kJunk3};
    s.draws = "dr wn ww ws m2";  // the dealer's second draw completes its hand
    s.indicators = "wn";
    f.hand(0).tutorial_disable_riichi = true;
    f.requestDiscards(0, "dr");
    f.requestDiscards(1, "wn");
    f.requestDiscards(2, "ww");
    f.requestDiscards(3, "ws");
    f.start(s);
    TableAccess::of(*f.tc).honba = 2;
    ASSERT_TRUE(f.runToRoundEnd()) << f.describe();
    ASSERT_EQ(f.tc->view().winning_hand, 0);
    EXPECT_FALSE(f.plc(0).win_by_ron);
    EXPECT_EQ(f.tc->view().honba, 3) << "a dealer win adds a honba";
    // A deposit seat 3 left on the table earlier goes with the win.
    TableAccess::of(*f.tc).points[3] -= 1000;
    TableAccess::of(*f.tc).bet_pool = 1000;
    f.tc->scoreHands(f.tc->settledWinner(), true);
    const Payments pay = paymentsFor(f.hand(0).logic.basic_points, true, false);
    EXPECT_EQ(pay.each % 100, 0);
    EXPECT_GE(pay.each, 2 * f.hand(0).logic.basic_points);
    EXPECT_EQ(f.tc->view().points[0], 25000 + 3 * (pay.each + 200) + 1000);
    for (size_t i = 1; i < 3; ++i) EXPECT_EQ(f.tc->view().points[i], 25000 - pay.each - 200) << i;
    // Seat 0's best hand is recorded at the hand's own value, without deposit and honba.
    EXPECT_EQ(f.settings.record(RecordIndex::most_valuable_hand), 3 * pay.each);
    f.expectInvariants();

    nextRound(f);
    EXPECT_EQ(f.tc->dealerSeat(), 0) << "the dealer repeats";
}

TEST(PointArithmetic, TotalsRecordsAndPanelsStayWithinRangeAtTheExtremes) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(addPoints(kMax, 1), kMax);
    EXPECT_EQ(addPoints(kMin, -1), kMin);
    EXPECT_EQ(addPoints(kMax, int64_t{kMin} * 2), kMin);
    EXPECT_EQ(addPoints(25000, -26000), -1000);
    EXPECT_EQ(panelScoreText(0, kMin), "You: -2,147,483,648");
    TableSettings records;
    records.setRecord(RecordIndex::tiles_stolen, kMax);
    records.addToRecord(RecordIndex::tiles_stolen, 1);
    EXPECT_EQ(records.record(RecordIndex::tiles_stolen), kMax);
}

// ---- nagashi -------------------------------------------------------------------------------

TEST(Nagashi, OnlyTerminalAndHonourDiscardsAreSettledAsAManganTsumo) {
    struct Case {
        int seat;               // the seat that draws (and throws) only edge tiles
        bool last_draw_simple;  // its very last draw is a simple instead
        int winner;             // 4: no nagashi
        std::array<int32_t, 4> net;
    };
    // Seat 1 draws the wall's last tile. Seat 3 is tenpai: no tenpai payment beside a
    // nagashi, and with no nagashi it is paid.
    const Case cases[] = {
        {2, false, 2, {-4000, -2000, 8000, -2000}},
        {0, false, 0, {12000, -4000, -4000, -4000}},
        {1, false, 1, {-4000, 8000, -2000, -2000}},
        {1, true, 4, {-1000, -1000, -1000, 3000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "seat " << c.seat << " last draw simple " << c.last_draw_simple);
        TableFixture f({AI, AI, AI, AI});
        Script s;
        s.hands = {kNoten[0], kNoten[1], kNoten[2], kTenpai[3]};
        s.draws = liveDraws(s, 0, [&](int seat, int nth) {
            if (seat != c.seat) return nth == 0 ? Draw::simple : Draw::any;
            return c.last_draw_simple && nth == 17 ? Draw::simple : Draw::edge;
        });
        throwEveryDraw(f, s);
        f.start(s);
        ASSERT_TRUE(f.runToRoundEnd()) << f.describe();
        ASSERT_EQ(f.tc->visible_tiles->discards[1].size(), 18u) << "seat 1 drew the last tile";
        EXPECT_EQ(f.tc->view().winning_hand, c.winner);
        ASSERT_EQ(f.tc->settledWinner(), c.winner);
        if (c.winner < 4) {
            EXPECT_TRUE(f.hand(c.winner).logic.hasYaku(YakuType::nagashimangan));
            EXPECT_FALSE(f.plc(c.winner).win_by_ron);
        }
        f.tc->scoreHands(c.winner, true);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(f.tc->view().points[i], 25000 + c.net[i]) << "seat " << i;
        f.expectInvariants();
    }
}

TEST(Nagashi, AClaimedDiscardEndsIt) {
    TableFixture f({AI, AI, AI, AI});
    Script s;
    // Seat 3 holds a pair of east winds and pons seat 2's first discard, an east wind.
    s.hands = {kNoten[0], kNoten[1], "m2 m3 m4 b6 b7 b8 c2 c3 c4 we ww dw wn",
               "m5 m6 m7 b2 b3 b4 c6 c7 c8 m8 we we dr"};
    s.draws = liveDraws(
        s, 0,
        [](int seat, int nth) {
            if (seat == 2) return Draw::edge;
            return nth == 0 ? Draw::simple : Draw::any;
        },
        2);
    throwEveryDraw(f, s);
    f.hand(2).keep_requests = tilesOf("m2 m3 m4 b6 b7 b8 c2 c3 c4 ww dw wn");
    f.requestDiscards(2, "we");
    f.hand(3).ai->behaviour = AIController::Behaviour::evaluator;
    f.hand(3).ai->evaluator_call = [](AIController&) { return 1; };
    f.start(s);
    ASSERT_TRUE(f.runUntil([&] { return !f.hand(3).melds.empty(); }, 100000)) << f.describe();
    f.hand(3).ai->behaviour = AIController::Behaviour::tutorial;
    ASSERT_TRUE(f.runToRoundEnd()) << f.describe();
    EXPECT_TRUE(f.hand(2).tiles_called_from);
    ASSERT_TRUE(f.tc->checkNagashiDiscards(2)) << "only its claim keeps seat 2 from nagashi";
    EXPECT_EQ(f.tc->settledWinner(), 4);
    f.expectInvariants();
}

// ---- riichi refusals -------------------------------------------------------------------------

TEST(RiichiRefused, ForLackOfPointsOrOfLiveTilesAndTheLogSaysWhich) {
    struct Case {
        int seat;
        int32_t points;  // the seat's points before its draw
        int live_after;  // live tiles left after its draw
        bool riichi;
        const char* log;  // the refusal, "" when allowed
    };
    // Seat 1 draws with 68, 64, ... 4, 0 tiles left after its draw; seat 2 with 67 ... 3.
    const Case cases[] = {
        {1, 900, 68, false, "riichi refused: 900 points left"},
        {1, 1000, 68, true, ""},
        {2, 25000, 3, false, "riichi refused: 3 live tiles left"},
        {1, 25000, 4, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "seat " << c.seat << ", " << c.points << " points, "
                                          << c.live_after << " live after");
        TableFixture f({AI, AI, AI, AI});
        Script s;
        for (size_t i = 0; i < 4; ++i) s.hands[i] = kNoten[i];
        s.hands[static_cast<size_t>(c.seat)] = kTenpai[static_cast<size_t>(c.seat)];
        s.draws = liveDraws(s, 0, firstDrawSimple);
        throwEveryDraw(f, s);
        f.start(s);
        // Riichi is offered from the draw the case is about, not before.
        ASSERT_TRUE(f.runUntil([&] {
            return f.tc->view().state == TS::draw && f.tc->view().current_turn == c.seat &&
                   f.tc->wall->liveTilesLeft() == c.live_after + 1;
        })) << f.describe();
        TableAccess::of(*f.tc).points[static_cast<size_t>(c.seat)] = c.points;
        f.hand(c.seat).tutorial_disable_riichi = false;
        engine::LogCapture log;
        ASSERT_TRUE(f.runUntil([&] {
            return f.tc->visible_tiles->discards[static_cast<size_t>(c.seat)].size() ==
                   static_cast<size_t>((70 - c.live_after - 1) / 4 + 1);
        })) << f.describe();
        EXPECT_EQ(f.hand(c.seat).riichi, c.riichi);
        EXPECT_EQ(f.tc->view().bet_pool, c.riichi ? 1000 : 0);
        EXPECT_EQ(f.tc->view().points[static_cast<size_t>(c.seat)],
                  c.points - (c.riichi ? 1000 : 0));
        if (*c.log)
            EXPECT_TRUE(log.contains(c.log));
        else
            EXPECT_FALSE(log.contains("riichi refused"));
    }
}

}  // namespace
}  // namespace riichi::testing
