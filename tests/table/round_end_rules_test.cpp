// The end of the live wall and the seat's right to win: no call on the last discard,
// no kan on the last draw, houtei after a replacement tile that empties a shortened live
// wall, the furiten of a winning tile passed without a yaku, and the riichi conditions.
#include <gtest/gtest.h>

#include <map>

#include "table_fixture.hpp"

namespace riichi::testing {
namespace {

constexpr PlayerType AI = PlayerType::ai;
constexpr RulePreset kClassic = RulePreset::classic;
constexpr RulePreset kStandard = RulePreset::standard;

// A computer seat that says yes to every call it is asked about; discards stay scripted.
void acceptCalls(PlayerHand& h) {
    h.ai->behaviour = AIController::Behaviour::evaluator;
    h.ai->evaluator_call = [](AIController&) { return 1; };
    h.ai->evaluator_discard = nullptr;
}

// The live draws of a round played to its last tile: `placed` (1-based draw -> tile)
// where given, the rest of the set elsewhere, the kinds in `keep_out` only where no
// draw reaches (the dead wall), each seat throwing what it draws.
std::string drawsOfWholeWall(const Script& s, RulePreset rules, int live_draws,
                             const std::map<int, std::string>& placed,
                             const std::string& keep_out) {
    std::map<std::string, int> left;  // tile name -> copies not yet used
    for (const char suit : {'b', 'c', 'm'})
        for (int v = 1; v <= 9; ++v) left[std::string(1, suit) + std::to_string(v)] = 4;
    for (const char* honour : {"we", "ws", "ww", "wn", "dw", "dg", "dr"}) left[honour] = 4;
    if (rules == kStandard)
        for (const char* five : {"b5", "c5", "m5"}) {
            left[five] = 3;
            left[std::string(1, five[0]) + "0"] = 1;
        }
    auto use = [&](const MahjongTileData& t) { --left[t.getShortName()]; };
    for (const std::string& h : s.hands)
        for (const MahjongTileData& t : tilesOf(h)) use(t);
    for (const MahjongTileData& t : tilesOf(s.replacements + " " + s.indicators)) use(t);
    for (const auto& [at, tile] : placed) use(T(tile));
    std::vector<std::string> free, held_back;
    const std::vector<MahjongTileData> out = tilesOf(keep_out);
    for (const auto& [name, n] : left) {
        const bool back = std::any_of(out.begin(), out.end(), [&](const MahjongTileData& t) {
            return T(name).plain() == t.plain();
        });
        for (int k = 0; k < n; ++k) (back ? held_back : free).push_back(name);
    }
    free.insert(free.end(), held_back.begin(), held_back.end());
    std::string draws;
    size_t next = 0;
    for (int d = 1; d <= live_draws; ++d) {
        const auto it = placed.find(d);
        draws += (it != placed.end() ? it->second : free.at(next++)) + " ";
        EXPECT_FALSE(it == placed.end() && next > free.size() - held_back.size())
            << "a kept-out tile would be drawn at " << d;
    }
    return draws;
}

// Every seat throws the tiles it draws, in draw order (no call changes the turns).
void throwWhatIsDrawn(TableFixture& f, const std::string& draws, int up_to) {
    const std::vector<MahjongTileData> d = tilesOf(draws);
    for (int k = 0; k < up_to && k < static_cast<int>(d.size()); ++k)
        f.hand(k % 4).discard_requests.push_back(d[static_cast<size_t>(k)]);
}

// Hands that cannot win or call anything but what a test hands them.
constexpr const char* kJunk = "b2 b6 c1 c4 c8 m2 m6 m9 we ws ww dw dg";

// ---- the last discard and the last draw ------------------------------------------------------

// Seat 1 throws the fourth m5; seat 2, next in turn, holds m4 m5 m5 m5 m6 and would chi,
// pon or kan it. Only where it is not the round's last discard.
TEST(LastTile, NoCallOnTheRoundsLastDiscard) {
    for (const RulePreset rules : {kClassic, kStandard})
        for (const int at : {66, 70}) {
            TableFixture f({AI, AI, AI, AI});
            f.useRules(rules);
            Script s;
            s.hands = {kJunk, "b1 b4 b7 c2 c5 c8 m3 m6 m9 we ws dw dg",
                       "m4 m5 m5 m5 m6 b1 b4 b7 c2 c6 c9 ww wn",
                       "b2 b5 b8 c3 c6 c9 m1 m8 ww wn dr dr b9"};
            s.draws = drawsOfWholeWall(s, rules, 70, {{at, rules == kStandard ? "m0" : "m5"}},
                                       "m3 m4 m6 m7");
            throwWhatIsDrawn(f, s.draws, 70);
            acceptCalls(f.hand(2));
            f.start(s);
            ASSERT_TRUE(f.runUntil([&] {
                return f.tc->view().state == TS::win || !f.hand(2).melds.empty();
            })) << f.describe();
            const std::string where =
                std::string(presetName(rules)) + ", draw " + std::to_string(at);
            if (at == 70) {
                EXPECT_TRUE(f.hand(2).melds.empty()) << where;
                EXPECT_EQ(f.tc->settledWinner(), kNoSeat) << where;
                EXPECT_EQ(f.tc->wall->liveTilesLeft(), 0) << where;
                f.expectInvariants();
            } else {
                EXPECT_EQ(f.hand(2).melds.size(), 1u) << where;
            }
        }
}

// Seat 1 holds three red dragons and draws the fourth; it has a pon of b1 as well, and
// draws the fourth b1 later. On the last draw neither kan is offered.
TEST(LastTile, NoKanOnTheLastLiveDraw) {
    for (const int at : {62, 66, 70}) {
        TableFixture f({AI, AI, AI, AI});
        Script s;
        s.hands = {
            "b9 c1 c4 c8 m1 m4 m8 we ws ww wn dw dg", "dr dr dr b4 b7 c2 c5 m3 m6 m9 we ws dg",
            "b2 b5 b8 c3 c6 c9 m2 m5 m7 ww wn dw dg", "b3 b6 b8 c3 c6 c9 m2 m5 m7 ww wn dw b9"};
        s.draws = drawsOfWholeWall(s, kClassic, 70, {{at, "dr"}}, "");
        throwWhatIsDrawn(f, s.draws, 70);
        acceptCalls(f.hand(1));
        f.start(s);
        ASSERT_TRUE(f.runUntil([&] {
            return f.tc->view().state == TS::win || !f.hand(1).melds.empty();
        })) << f.describe();
        EXPECT_EQ(f.hand(1).melds.empty(), at == 70) << "draw " << at;
        if (at == 70) f.expectInvariants();
    }
}

// Under Standard a kan on the second-to-last draw takes the last live tile away with its
// replacement: the discard that follows is the round's last, and a seat whose only yaku
// is houtei may ron it (the replacement tile itself is no haitei).
TEST(LastTile, TheDiscardAfterAReplacementThatEmptiedTheLiveWallIsHoutei) {
    TableFixture f({AI, AI, AI, AI});
    f.useRules(kStandard);
    Script s;
    s.hands = {"dr dr dr b7 c1 c4 c8 m1 m4 m8 ww wn ws",
               // Complete on b1 without a yaku (b4 would give it tanyao).
               "c2 c2 c2 c5 c6 c7 m3 m4 m5 b6 b6 b2 b3", "b5 b8 c3 c6 c9 m2 m6 m9 ww wn dw dg we",
               "b5 b9 c3 c6 c9 m2 m7 m9 ww wn dw dg we"};
    s.replacements = "b1";
    s.draws = drawsOfWholeWall(s, kStandard, 69, {{69, "dr"}}, "b1 b4");
    throwWhatIsDrawn(f, s.draws, 68);
    f.requestDiscards(0, "b1");
    acceptCalls(f.hand(0));
    f.hand(1).tutorial_disable_riichi = true;
    f.start(s);
    ASSERT_TRUE(f.runToRoundEnd()) << f.describe();
    ASSERT_EQ(f.hand(0).melds.size(), 1u) << f.describe();
    EXPECT_EQ(f.tc->wall->liveTilesLeft(), 0);
    ASSERT_EQ(f.tc->settledWinner(), 1) << f.describe();
    EXPECT_TRUE(f.plc(1).win_by_ron);
    EXPECT_TRUE(f.hand(1).logic.hasYaku(YakuType::houtei));
    for (const YakuType y : f.hand(1).logic.yaku)
        EXPECT_TRUE(y == YakuType::houtei || y == YakuType::dora || y == YakuType::aka_dora)
            << "houtei is its one yaku; " << static_cast<int>(y);
    f.expectInvariants();
}

// ---- furiten ---------------------------------------------------------------------------------

// Seat 3 waits on b1 (no yaku: no ron) and b4 (tanyao). When it lets the b1 of seat 1 go,
// the b4 of seat 2 in the same go-round is furiten for it; until its own discard.
TEST(Furiten, PassingAWinningTileWithoutAYakuIsFuritenToo) {
    for (const RulePreset rules : {kClassic, kStandard})
        for (const bool passed : {false, true}) {
            TableFixture f({AI, AI, AI, AI});
            f.useRules(rules);
            Script s;
            s.hands = {kJunk, "b1 b5 b8 c3 c6 c9 m2 m6 m9 we ws dw dg",
                       "b4 b8 c2 c6 c9 m1 m4 m7 ww wn dw dg dr",
                       "c2 c2 c2 c5 c6 c7 m3 m4 m5 b6 b6 b2 b3"};
            s.draws = "dr m9 m9 c9";
            f.requestDiscards(0, "dr");
            f.requestDiscards(1, passed ? "b1" : "m9");
            f.requestDiscards(2, "b4");
            f.requestDiscards(3, "c9");
            f.start(s);
            ASSERT_TRUE(f.runUntil([&] {
                return f.tc->view().state == TS::win ||
                       f.tc->visible_tiles->discards[3].size() == 1;
            })) << f.describe();
            const std::string where =
                std::string(presetName(rules)) + (passed ? ", b1 passed" : "");
            EXPECT_EQ(f.tc->settledWinner(), passed ? kNoSeat : 3) << where << f.describe();
            if (passed) {
                EXPECT_FALSE(f.hand(3).passed_ron) << "its own discard ends it: " << where;
            }
        }
}

// ---- riichi ----------------------------------------------------------------------------------

// Riichi needs 1,000 points to pay and four live tiles to come.
TEST(Riichi, NeedsAThousandPointsAndFourLiveTiles) {
    struct Case {
        int32_t points;
        int live;
        const char* refusal;
    };
    for (const RulePreset rules : {kClassic, kStandard})
        for (const Case& c : {Case{1000, 4, ""}, Case{999, 60, "riichi refused: 999 points left"},
                              Case{25000, 3, "riichi refused: 3 live tiles left"}}) {
            TableFixture f({AI, AI, AI, AI});
            f.useRules(rules);
            Script s;
            s.hands = {"b1 b2 b3 b4 b5 b6 b7 b8 b9 c1 c2 c3 we", kJunk, kJunk, kJunk};
            s.draws = "dr";
            f.requestDiscards(0, "dr");
            acceptCalls(f.hand(0));
            f.start(s);
            TableAccess::of(*f.tc).points[0] = c.points;
            TableAccess::of(*f.tc).points[1] += 25000 - c.points;  // the table's sum stays whole
            while (f.tc->wall->liveTilesLeft() > c.live + 1) f.tc->wall->shortenLiveWall();
            ASSERT_TRUE(f.runUntil([&] { return f.hand(0).tiles.size() == 14; }, 100));
            EXPECT_EQ(f.tc->riichiRefusal(0), c.refusal);
            ASSERT_TRUE(f.runUntil([&] { return f.tc->visible_tiles->discards[0].size() == 1; }))
                << f.describe();
            EXPECT_EQ(f.hand(0).riichi, std::string(c.refusal).empty())
                << presetName(rules) << " " << c.points << " points, " << c.live << " live";
        }
}

}  // namespace
}  // namespace riichi::testing
