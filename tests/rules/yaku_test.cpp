// Yaku of scored wins (the best reading), and the counting operations used on
// an already decomposed hand. Unless a case says otherwise the winner sits
// south in an east round and is not the dealer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hand_test_util.hpp"
#include "rules/logical_hand.hpp"

namespace riichi {
namespace {

using namespace riichi::testing;
using Y = YakuType;

// One row of a test table. The yaku list and the han total are compared separately because the
// list can't show a value: ittsu gives the same list closed and open, but 2 han against 1.
struct YakuCase {
    const char* name;
    Win win;
    std::vector<YakuType> yaku;  // after implied yaku are removed; order does not matter
    int han;
};

// Scores the rows in turn and names the failing one. ASSERT_TRUE returns from this helper alone,
// so an incomplete hand ends its table early while the calling test carries on with what follows.
void expectYaku(const std::vector<YakuCase>& cases) {
    for (const YakuCase& c : cases) {
        const auto s = score(c.win);
        ASSERT_TRUE(s->complete) << c.name;
        // Checked before giveHan, which logs a message and returns 0 for a hand holding yakuman.
        EXPECT_TRUE(s->hand.yakuman.empty()) << c.name;
        EXPECT_EQ(yakuNames(s->hand.yaku), yakuNames(c.yaku)) << c.name;
        EXPECT_EQ(s->hand.giveHan(), c.han) << c.name;
    }
}

const auto ippatsu = [](LogicalHand& h) {
    h.riichi = true;
    h.ippatsu_possible = true;
};
// Both flags are set, yet double riichi replaces riichi in the result: with a wn pair as ura-dora
// the total is 2 + 2 = 4 han, not 5.
const auto doubleRiichi = [](LogicalHand& h) {
    h.riichi = true;
    h.double_riichi = true;
};
const auto haitei = [](LogicalHand& h) { h.haitei_possible = true; };
const auto houtei = [](LogicalHand& h) { h.houtei_possible = true; };
const auto rinshan = [](LogicalHand& h) { h.rinshan_possible = true; };
const auto chankan = [](LogicalHand& h) { h.chankan_possible = true; };

// A closed hand with a triple and no other yaku.
constexpr const char* kPlain = "b1 b2 b3 b7 b7 b7 c4 c5 c6 m7 m8 m9 wn wn";
// Four runs, a c9 pair.
constexpr const char* kRuns = "b1 b2 b3 b6 b7 b8 c3 c4 c5 m5 m6 m7 c9 c9";

TEST(Yaku, ClosedTsumoAloneIsMentsumoAndRonHasNone) {
    expectYaku({{"tsumo", {kPlain, "c5", kTsumo}, {Y::mentsumo}, 1}});
    const auto ron = score({kPlain, "c5", kRon});
    // The ron is finished in shape, so complete stays true; the lack of a yaku shows as zero basic
    // points instead.
    ASSERT_TRUE(ron->complete);
    EXPECT_TRUE(ron->hand.yaku.empty());
    EXPECT_EQ(ron->hand.basic_points, 0);
}

// Pinfu needs a closed hand of four runs, a pair without value and a two-sided wait. The closed
// rows that miss it win by tsumo, so mentsumo remains and the loss shows as 1 han instead of 2.
TEST(Yaku, Pinfu) {
    // The winning tile decides the wait in kRuns: b8 joins b6-b7, which b5 would also fill, so it
    // is two-sided. b3 joins b1-b2 at the edge and b7 fits between b6 and b8, so neither gives
    // pinfu. For a south seat in an east round, ws and we pairs have value and wn does not.
    expectYaku({
        {"tsumo on a two-sided wait", {kRuns, "b8", kTsumo}, {Y::pinfu, Y::mentsumo}, 2},
        {"north pair is no value pair here",
         {"b1 b2 b3 b6 b7 b8 c3 c4 c5 m5 m6 m7 wn wn", "b8", kRon},
         {Y::pinfu},
         1},
        {"b1 on 2-3 is two-sided", {kRuns, "b1", kRon}, {Y::pinfu}, 1},
        {"seat-wind pair",
         {"b1 b2 b3 b6 b7 b8 c3 c4 c5 m5 m6 m7 ws ws", "b8", kTsumo},
         {Y::mentsumo},
         1},
        {"round-wind pair",
         {"b1 b2 b3 b6 b7 b8 c3 c4 c5 m5 m6 m7 we we", "b8", kTsumo},
         {Y::mentsumo},
         1},
        {"dragon pair",
         {"b1 b2 b3 b6 b7 b8 c3 c4 c5 m5 m6 m7 dr dr", "b8", kTsumo},
         {Y::mentsumo},
         1},
        {"edge wait", {kRuns, "b3", kTsumo}, {Y::mentsumo}, 1},
        {"closed wait", {kRuns, "b7", kTsumo}, {Y::mentsumo}, 1},
        // b6 completes the pair or the 4-5 run; the run reading gives pinfu.
        {"single-or-two-sided b6 reads two-sided",
         {"b4 b5 b6 b6 b6 c1 c2 c3 c4 c5 c6 m7 m8 m9", "b6", kRon},
         {Y::pinfu},
         1},
        // b3 completes 2_4 or 4-5; the two-sided reading gives pinfu.
        {"closed-or-two-sided b3 reads two-sided",
         {"b2 b3 b3 b4 b4 b5 c1 c2 c3 m6 m7 m8 c9 c9", "b3", kTsumo},
         {Y::pinfu, Y::mentsumo},
         2},
        {"open hand",
         {"b2 b3 b4 c3 c4 c5 m5 m6 m7 c7 c7", "c5", kRon, {chi("b6 b7 b8")}},
         {Y::kuitan},
         1},
    });
}

// The yaku is tanyao when closed and kuitan when open. The open row wins by tsumo but lists no
// mentsumo, because that needs a closed hand.
TEST(Yaku, AllSimples) {
    expectYaku({
        {"closed", {"b2 b3 b4 b6 b6 b6 c3 c4 c5 m4 m5 m6 c7 c7", "c5", kRon}, {Y::tanyao}, 1},
        {"open", {"b2 b3 b4 c3 c4 c5 m4 m5 m6 c7 c7", "c5", kTsumo, {pon("b6")}}, {Y::kuitan}, 1},
    });
}

// Ura-dora count per matching tile. Riichi, ippatsu and three b7 make 1 + 1 + 3 = 5. Without
// riichi or double riichi the same three b7 add nothing and mentsumo stays at 1.
TEST(Yaku, RiichiIppatsuAndUraDora) {
    expectYaku({
        {"riichi, ippatsu and three ura",
         {kPlain, "c5", kRon, {}, ippatsu, "", "b7"},
         {Y::riichi, Y::ippatsu, Y::uradora},
         5},
        // Mended rule: double riichi earns ura-dora like riichi.
        {"double riichi with ura",
         {kPlain, "c5", kRon, {}, doubleRiichi, "", "wn"},
         {Y::doubleriichi, Y::uradora},
         4},
        {"ura without riichi counts nothing",
         {kPlain, "c5", kTsumo, {}, {}, "", "b7"},
         {Y::mentsumo},
         1},
    });
}

// Dora raise a hand that has a yaku but are none themselves. In kPlain three b7 and one c5 are
// four dora: 1 + 4 = 5 han beside mentsumo, but 0 on a ron with nothing else. In the last row the
// dr triple gives 1 and the b5 quad 4.
TEST(Yaku, Dora) {
    expectYaku({
        {"dora beside a yaku", {kPlain, "c5", kTsumo, {}, {}, "b7 c5"}, {Y::mentsumo, Y::dora}, 5},
        {"dora alone make no yaku", {kPlain, "c5", kRon, {}, {}, "b7 c5"}, {}, 0},
        {"open hand, every tile of a quad",
         {"b1 b2 b3 c4 c5 c6 wn wn", "c6", kRon, {pon("dr"), closedKan("b5")}, {}, "b5"},
         {Y::yakuhai, Y::dora},
         5},
    });
    // Two indicators showing the same tile count twice.
    const auto s =
        score({"b1 b2 b3 b5 b6 b7 c4 c5 c6 m7 m8 m9 wn wn", "b7", kRon, {}, {}, "b5 b5"});
    // Dora take one list entry however many there are, and hanOf carries the amount: one b5 in the
    // hand, named twice, makes 2.
    EXPECT_EQ(yakuNames(s->hand.yaku), yakuNames({Y::pinfu, Y::dora}));
    EXPECT_EQ(s->hand.dora_count, 2);
    EXPECT_EQ(s->hand.hanOf(Y::dora), 2);
}

// Opening the hand lowers ittsu and sanshokudoujun from 2 han to 1 and removes iipeikou. Winning
// on b5 between b4 and b6, or on m3 at the edge, keeps pinfu out of the closed totals.
TEST(Yaku, RunYaku) {
    // The ryanpeikou tiles also read as seven pairs, but the reading as doubled runs scores 3 han
    // against 2. A we pair is the round wind and blocks pinfu. With a c5 pair, b4 on the two-sided
    // b2-b3 adds pinfu and tanyao: 3 + 1 + 1 = 5.
    expectYaku({
        {"iipeikou",
         {"b2 b2 b3 b3 b4 b4 c5 c6 c7 m1 m2 m3 wn wn", "c7", kRon},
         {Y::iipeikou, Y::pinfu},
         2},
        {"no iipeikou when open",
         {"b2 b3 b4 c5 c6 c7 dr dr dr m1 m1", "c7", kRon, {chi("b2 b3 b4")}},
         {Y::yakuhai},
         1},
        {"ittsu closed", {"b1 b2 b3 b4 b5 b6 b7 b8 b9 c2 c3 c4 m9 m9", "b5", kRon}, {Y::ittsu}, 2},
        {"ittsu open",
         {"b4 b5 b6 b7 b8 b9 c2 c3 c4 m9 m9", "b5", kRon, {chi("b1 b2 b3")}},
         {Y::ittsu},
         1},
        {"sanshoku closed",
         {"b1 b2 b3 c1 c2 c3 m1 m2 m3 b7 b8 b9 c5 c5", "m3", kRon},
         {Y::sanshokudoujun},
         2},
        {"sanshoku open",
         {"b1 b2 b3 m1 m2 m3 b7 b8 b9 c5 c5", "m3", kRon, {chi("c1 c2 c3")}},
         {Y::sanshokudoujun},
         1},
        // Mended rule: a fourth run of the same value (an iipeikou) does not spoil sanshoku.
        {"sanshoku beside iipeikou",
         {"b1 b2 b3 b1 b2 b3 c1 c2 c3 m1 m2 m3 c5 c5", "m3", kRon},
         {Y::sanshokudoujun, Y::iipeikou},
         3},
        {"ryanpeikou, never seven pairs",
         {"b2 b2 b3 b3 b4 b4 m6 m6 m7 m7 m8 m8 we we", "b4", kRon},
         {Y::ryanpeikou},
         3},
        {"ryanpeikou with pinfu and tanyao",
         {"b2 b2 b3 b3 b4 b4 m6 m6 m7 m7 m8 m8 c5 c5", "b4", kRon},
         {Y::ryanpeikou, Y::pinfu, Y::tanyao},
         5},
    });
}

// A dragon triple counts once for any seat. A wind triple counts once as seat wind and once as
// round wind, so we gives 2 to an east seat in an east round, and wn gives a south seat there 0.
TEST(Yaku, ValueTriplesCountPerValue) {
    struct Case {
        const char* triple;
        int32_t seat, round;
        int yakuhai;
    };
    const std::vector<Case> cases = {
        {"dr", kSouth, kEast, 1}, {"dw", kSouth, kEast, 1}, {"we", kEast, kEast, 2},
        {"we", kSouth, kEast, 1}, {"ws", kSouth, kEast, 1}, {"wn", kSouth, kEast, 0},
        {"ww", kWest, kWest, 2},  {"ws", kWest, kSouth, 1},
    };
    for (const Case& c : cases) {
        const std::string t = c.triple;
        std::string concealed;
        for (int i = 0; i < 3; ++i) (concealed += t) += ' ';
        concealed += "b1 b2 b3 c4 c5 c6 m7 m8 m9 c9 c9";
        const int32_t seat = c.seat;
        const int32_t round = c.round;
        // The pointer from c_str stays valid because concealed outlives this call and is not
        // changed after it.
        const auto s = score({concealed.c_str(), "b3", kTsumo, {}, [=](LogicalHand& h) {
                                  h.seat_wind = seat;
                                  h.table_wind = round;
                                  h.is_dealer = seat == kEast;
                              }});
        ASSERT_TRUE(s->complete) << t;
        EXPECT_EQ(countOf(s->hand.yaku, Y::yakuhai), c.yakuhai) << t << " " << seat << " " << round;
    }
    // A quad counts like a triple.
    const auto kan = score({"b1 b2 b3 c4 c5 c6 m7 m8 m9 c9 c9", "b3", kTsumo, {closedKan("dg")}});
    EXPECT_EQ(countOf(kan->hand.yaku, Y::yakuhai), 1);
    // A pair is never a value triple, even of the double east.
    const auto pair =
        score({"we we b1 b2 b3 c4 c5 c6 m7 m8 m9 b7 b7 b7", "b3", kTsumo, {}, dealerSeat});
    EXPECT_EQ(yakuNames(pair->hand.yaku), yakuNames({Y::mentsumo}));
}

// The tile that finishes a triple decides its standing. With dr drawn, b2, c4 and dr are three
// concealed triples: 2 + 1 + 1 = 4 han. With dr taken by ron, sanankou goes and 1 han for dr is
// left. A ron that finishes a run, like b7 or b9 here, leaves the triples concealed.
TEST(Yaku, TripleYaku) {
    // Quads serve as triples. Three closed ones on a tsumo give 2 for sankantsu, 2 for sanankou
    // and 1 for mentsumo; with two of them open, sankantsu stands alone.
    expectYaku({
        {"sanshoku of triples with three concealed triples",
         {"b3 b3 b3 c3 c3 c3 m3 m3 m3 b5 b6 b7 dr dr", "b7", kRon},
         {Y::sanshokudoukou, Y::sanankou},
         4},
        // Mended rule: quads count for sanshokudoukou, and it keeps 2 han when open.
        {"sanshoku of triples with a quad, open",
         {"b3 b3 b3 b5 b6 b7 dr dr", "b7", kRon, {pon("c3"), openKan("m3")}},
         {Y::sanshokudoukou},
         2},
        {"toitoi on a single wait",
         {"m5 m5 m5 m7 m7 m7 wn wn", "wn", kRon, {pon("b2"), pon("c8")}},
         {Y::toitoi},
         2},
        {"toitoi on a shanpon ron",
         {"m5 m5 m5 m7 m7 m7 wn wn", "m7", kRon, {pon("b2"), pon("c8")}},
         {Y::toitoi},
         2},
        {"sanankou by tsumo on a shanpon",
         {"b2 b2 b2 c4 c4 c4 b7 b8 b9 m6 m6 dr dr dr", "dr", kTsumo},
         {Y::sanankou, Y::yakuhai, Y::mentsumo},
         4},
        // Mended rule: the triple completed by the ron counts as open.
        {"no sanankou when the ron completes the third",
         {"b2 b2 b2 c4 c4 c4 b7 b8 b9 m6 m6 dr dr dr", "dr", kRon},
         {Y::yakuhai},
         1},
        {"a closed quad is a concealed triple",
         {"c4 c4 c4 m6 m6 m6 b7 b8 b9 dr dr", "b9", kRon, {closedKan("b2")}},
         {Y::sanankou},
         2},
        // Mended rule: sankantsu counts open quads too.
        {"sankantsu with open quads",
         {"b7 b8 b9 wn wn", "b9", kRon, {openKan("b2"), openKan("c4"), closedKan("m6")}},
         {Y::sankantsu},
         2},
        {"three closed quads",
         {"b7 b8 b9 wn wn", "b9", kTsumo, {closedKan("b2"), closedKan("c4"), closedKan("m6")}},
         {Y::sankantsu, Y::sanankou, Y::mentsumo},
         5},
    });
}

// Opening the hand costs chanta and junchan one han each. Honroutou adds 2 to what the shape
// earns: with toitoi it is 2 + 2 + 1 = 5, where the 1 comes from dr, as wn is neither seat nor
// round wind.
TEST(Yaku, TerminalYaku) {
    expectYaku({
        {"chanta closed",
         {"b1 b2 b3 c7 c8 c9 m9 m9 m9 wn wn wn dr dr", "c7", kRon},
         {Y::chanta},
         2},
        {"chanta open",
         {"c7 c8 c9 m9 m9 m9 wn wn wn dr dr", "c7", kRon, {chi("b1 b2 b3")}},
         {Y::chanta},
         1},
        // Mended rule: junchan replaces chanta.
        {"junchan closed",
         {"b1 b2 b3 c7 c8 c9 m1 m2 m3 m7 m8 m9 b9 b9", "c7", kRon},
         {Y::junchan},
         3},
        {"junchan open",
         {"c7 c8 c9 m1 m2 m3 m7 m8 m9 b9 b9", "c7", kRon, {chi("b1 b2 b3")}},
         {Y::junchan},
         2},
        // Mended rule: honroutou is 2 han beside toitoi or seven pairs, never with chanta.
        {"honroutou with toitoi",
         {"wn wn wn dr dr dr m1 m1", "dr", kRon, {pon("b1"), pon("c9")}},
         {Y::toitoi, Y::honroutou, Y::yakuhai},
         5},
        {"honroutou with seven pairs",
         {"b1 b1 b9 b9 c1 c1 m9 m9 we we dr dr wn wn", "wn", kTsumo},
         {Y::chiitoitsu, Y::honroutou, Y::mentsumo},
         5},
    });
}

// The 4 han of shousangen replace the yakuhai of dw and dg. A ws triple is a separate value for
// the south seat: 4 + 1 + 3 for honitsu + 2 for sanankou = 10.
TEST(Yaku, Dragons) {
    expectYaku({
        {"shousangen covers its two dragon triples",
         {"dw dw dw dg dg dg dr dr b1 b2 b3 c4 c5 c6", "c6", kRon},
         {Y::shousangen},
         4},
        {"shousangen keeps a seat-wind triple",
         {"dw dw dw dg dg dg dr dr ws ws ws c4 c5 c6", "c6", kRon},
         {Y::shousangen, Y::yakuhai, Y::honitsu, Y::sanankou},
         10},
    });
}

// A called set costs one han: honitsu drops from 3 to 2, chinitsu from 6 to 5. The wn triple has
// no value for this winner, so no yakuhai enters the totals.
TEST(Yaku, OneSuit) {
    expectYaku({
        {"honitsu closed",
         {"b1 b2 b3 b4 b5 b6 b7 b7 b7 wn wn wn dr dr", "b6", kRon},
         {Y::honitsu},
         3},
        {"honitsu open",
         {"b1 b2 b3 b4 b5 b6 b7 b7 b7 dr dr", "b6", kRon, {pon("wn")}},
         {Y::honitsu},
         2},
        {"chinitsu closed",
         {"b1 b1 b1 b2 b2 b3 b4 b5 b6 b6 b6 b7 b8 b9", "b8", kRon},
         {Y::chinitsu},
         6},
        {"chinitsu open",
         {"b1 b1 b1 b2 b2 b3 b4 b5 b6 b6 b6", "b4", kRon, {chi("b7 b8 b9")}},
         {Y::chinitsu},
         5},
    });
}

// Mended rule: seven pairs also earn tanyao, honitsu, chinitsu, honroutou,
// haitei, houtei and double riichi.
TEST(Yaku, SevenPairs) {
    // Three suits, a terminal and honours leave the bare 2 han of seven pairs, so a row's extra
    // comes from its setter, tsumo or dora. The last row is 2 + 1 + 1 + 2 for the c8 pair = 6.
    constexpr const char* kPairs = "b1 b1 b4 b4 c2 c2 c8 c8 m5 m5 we we dr dr";
    expectYaku({
        {"plain", {kPairs, "dr", kRon}, {Y::chiitoitsu}, 2},
        {"tanyao",
         {"b2 b2 b4 b4 c3 c3 c6 c6 m5 m5 m8 m8 b7 b7", "b7", kRon},
         {Y::chiitoitsu, Y::tanyao},
         3},
        {"honitsu",
         {"b1 b1 b3 b3 b5 b5 b8 b8 we we dr dr wn wn", "wn", kRon},
         {Y::chiitoitsu, Y::honitsu},
         5},
        {"chinitsu",
         {"b1 b1 b2 b2 b4 b4 b5 b5 b7 b7 b8 b8 b9 b9", "b9", kRon},
         {Y::chiitoitsu, Y::chinitsu},
         8},
        {"haitei", {kPairs, "dr", kTsumo, {}, haitei}, {Y::chiitoitsu, Y::mentsumo, Y::haitei}, 4},
        {"houtei", {kPairs, "dr", kRon, {}, houtei}, {Y::chiitoitsu, Y::houtei}, 3},
        {"double riichi",
         {kPairs, "dr", kRon, {}, doubleRiichi},
         {Y::chiitoitsu, Y::doubleriichi},
         4},
        {"riichi tsumo with a dora pair",
         {kPairs, "dr", kTsumo, {}, riichiOn, "c8"},
         {Y::chiitoitsu, Y::riichi, Y::mentsumo, Y::dora},
         6},
    });
}

// A closed quad keeps the hand closed, so the rinshan row still earns mentsumo. In the chankan row
// c6 completes the two-sided c4-c5, which adds pinfu: 1 + 1 = 2.
TEST(Yaku, WinningMoments) {
    expectYaku({
        {"haitei", {kPlain, "c5", kTsumo, {}, haitei}, {Y::mentsumo, Y::haitei}, 2},
        {"houtei", {kPlain, "c5", kRon, {}, houtei}, {Y::houtei}, 1},
        {"rinshan",
         {"b1 b2 b3 c4 c5 c6 m7 m8 m9 wn wn", "c6", kTsumo, {closedKan("dr")}, rinshan},
         {Y::rinshan, Y::mentsumo, Y::yakuhai},
         3},
        // Mended rule: robbing an added quad is worth 1 han.
        {"chankan",
         {"b1 b2 b3 c4 c5 c6 c7 c8 c9 m2 m3 m4 wn wn", "c6", kRon, {}, chankan},
         {Y::chankan, Y::pinfu},
         2},
    });
}

TEST(Yaku, IncompleteHandScoresNothing) {
    auto s = score({"b1 b2 b3 c4 c5 c6 m7 m8 m9 dr dr we ws wn", "wn", kTsumo});
    EXPECT_FALSE(s->complete);
    EXPECT_TRUE(s->hand.yaku.empty());
    EXPECT_TRUE(s->hand.yakuman.empty());
    EXPECT_EQ(s->hand.basic_points, 0);
}

// ---- counting on a decomposed hand ------------------------------------------------------

TEST(YakuCounting, ShousangenDropsTwoValueTriplesWhenImpliedYakuGo) {
    // Built without score, so the test takes the steps itself: checkValid decomposes the tiles,
    // countYaku fills the list, and removeImpliedYaku trims it.
    LogicalHand h("dw dw dw dg dg dg dr dr b1 b2 b3 c4 c5 c6");
    h.seat_wind = kSouth;
    h.win_by_ron = true;
    ASSERT_TRUE(h.checkValid());
    h.countYaku();
    // One each for the dw and dg triples; the dr pair adds none.
    EXPECT_EQ(countOf(h.yaku, Y::yakuhai), 2);
    EXPECT_TRUE(h.hasYaku(Y::shousangen));
    EXPECT_FALSE(h.hasYaku(Y::generic));
    h.removeImpliedYaku();
    EXPECT_EQ(yakuNames(h.yaku), yakuNames({Y::shousangen}));
}

TEST(YakuCounting, DoubleEastTripleCountsTwice) {
    LogicalHand h("we we we b1 b2 b3 c4 c5 c6 m7 m8 m9 c9 c9");
    h.seat_wind = kEast;
    h.table_wind = kEast;
    ASSERT_TRUE(h.checkValid());
    EXPECT_EQ(h.checkYakuhai(), 2);
}

TEST(YakuCounting, UndecomposedHandCanOnlyBeNagashiMangan) {
    // These thirteen tiles are never passed to checkValid, so countYaku has no sets to work from
    // and the nagashi flag is what yields a yaku.
    LogicalHand h("b1 b9 c1 c5 m9 we ws ww dr dg c3 c3 m2");
    h.nagashi_possible = true;
    h.countYaku();
    EXPECT_EQ(yakuNames(h.yaku), yakuNames({Y::nagashimangan}));
    h.calculatePoints(false);
    EXPECT_EQ(h.basic_points, 2000);

    // One called set rules it out even though the flag is still set.
    LogicalHand called = handWith("b1 b9 c1 c5 m9 we ws ww dr dg", {pon("c3")});
    called.nagashi_possible = true;
    called.countYaku();
    EXPECT_TRUE(called.yaku.empty());
}

}  // namespace
}  // namespace riichi
