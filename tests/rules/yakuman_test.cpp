// Yakuman of scored wins: which ones a hand earns, and what they are worth.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.hpp"
#include "hand_test_util.hpp"
#include "rules/logical_hand.hpp"

namespace riichi {
namespace {

using namespace riichi::testing;
using K = YakumanType;
using Y = YakuType;

// The list and the points are both checked because entries differ in worth: a single yakuman is
// 8000 basic points, while daisuushii is one entry worth 16000.
struct YakumanCase {
    const char* name;
    Win win;
    std::vector<YakumanType> yakuman;
    int32_t basic;
};

// The same flag serves both first-draw yakuman: it gives chiihou to the usual south seat, and
// tenhou once dealerSeat has made the winner the dealer.
const auto tenhouChance = [](LogicalHand& h) { h.tenhou_possible = true; };
const auto dealerTenhou = [](LogicalHand& h) {
    dealerSeat(h);
    h.tenhou_possible = true;
};

// Worths add up: four called wind triples are 16000 for daisuushii, and a dr pair in place of b5
// adds 8000 for tsuuiisou, 24000 in all. Because those triples are called, suuankou does not join
// the sum. Riichi and dora leave a kokushi at 8000.
TEST(Yakuman, EachYakumanAndItsWorth) {
    // A ron on wn that finishes the pair leaves all four triples concealed, so suuankou stands.
    // Seven pairs of honours hold pairs of the four winds but no wind triple, hence tsuuiisou
    // alone.
    const std::vector<YakumanCase> cases = {
        {"kokushi",
         {"b1 b9 c1 c9 m1 m9 we ws ww wn dw dg dr dr", "dr", kTsumo},
         {K::kokushi},
         8000},
        {"kokushi on the thirteen-sided wait",
         {"b1 b9 c1 c9 m1 m9 we ws ww wn dw dg dr b1", "b1", kRon},
         {K::kokushi},
         8000},
        {"daisangen",
         {"dw dw dw dg dg dg dr dr dr b1 b2 b3 c5 c5", "b3", kRon},
         {K::daisangen},
         8000},
        {"suuankou by tsumo",
         {"b2 b2 b2 c4 c4 c4 m6 m6 m6 dr dr dr wn wn", "dr", kTsumo},
         {K::suuankou},
         8000},
        {"suuankou by ron on the single wait",
         {"b2 b2 b2 c4 c4 c4 m6 m6 m6 dr dr dr wn wn", "wn", kRon},
         {K::suuankou},
         8000},
        {"suuankou with closed quads",
         {"m6 m6 m6 dr dr dr wn wn", "wn", kRon, {closedKan("b2"), closedKan("c4")}},
         {K::suuankou},
         8000},
        {"suukantsu, open and closed mixed",
         {"wn wn", "wn", kTsumo, {openKan("b2"), closedKan("c4"), openKan("m6"), closedKan("dr")}},
         {K::suukantsu},
         8000},
        {"shousuushii",
         {"we we we ws ws ws ww ww ww wn wn b1 b2 b3", "b3", kRon},
         {K::shousuushii},
         8000},
        {"daisuushii counts double",
         {"b5 b5", "b5", kRon, {pon("we"), pon("ws"), pon("ww"), pon("wn")}},
         {K::daisuushii},
         16000},
        {"daisuushii and tsuuiisou add up",
         {"dr dr", "dr", kRon, {pon("we"), pon("ws"), pon("ww"), pon("wn")}},
         {K::daisuushii, K::tsuuiisou},
         24000},
        {"tsuuiisou of seven pairs, no shousuushii",
         {"we we ws ws ww ww wn wn dw dw dg dg dr dr", "dr", kTsumo},
         {K::tsuuiisou},
         8000},
        // The ron completes the we triple of a shanpon: no suuankou.
        {"daisangen with tsuuiisou",
         {"dw dw dw dg dg dg dr dr dr we we we wn wn", "we", kRon},
         {K::daisangen, K::tsuuiisou},
         16000},
        {"ryuuiisou",
         {"b2 b2 b3 b3 b4 b4 b6 b6 b6 b8 b8 dg dg dg", "b4", kRon},
         {K::ryuuiisou},
         8000},
        {"chinroutou",
         {"m1 m1 m1 b9 b9 b9 c1 c1", "c1", kRon, {pon("b1"), pon("c9")}},
         {K::chinroutou},
         8000},
        {"chuurenpoutou",
         {"c1 c1 c1 c2 c3 c4 c5 c5 c6 c7 c8 c9 c9 c9", "c5", kTsumo},
         {K::chuurenpoutou},
         8000},
        {"tenhou",
         {"b1 b2 b3 b7 b7 b7 c4 c5 c6 m7 m8 m9 wn wn", "c5", kTsumo, {}, dealerTenhou},
         {K::tenhou},
         8000},
        {"chiihou",
         {"b1 b2 b3 b7 b7 b7 c4 c5 c6 m7 m8 m9 wn wn", "c5", kTsumo, {}, tenhouChance},
         {K::chiihou},
         8000},
        {"tenhou with suuankou",
         {"b2 b2 b2 c4 c4 c4 m6 m6 m6 dr dr dr wn wn", "dr", kTsumo, {}, dealerTenhou},
         {K::tenhou, K::suuankou},
         16000},
        {"dora add nothing to a yakuman",
         {"b1 b9 c1 c9 m1 m9 we ws ww wn dw dg dr dr", "dr", kTsumo, {}, riichiOn, "dr b1"},
         {K::kokushi},
         8000},
        // Mended rule: the thirteen orphans on the first draw are tenhou as well.
        {"tenhou with kokushi",
         {"b1 b9 c1 c9 m1 m9 we ws ww wn dw dg dr dr", "dr", kTsumo, {}, dealerTenhou},
         {K::kokushi, K::tenhou},
         16000},
        {"tenhou on seven pairs",
         {"b1 b1 b4 b4 c2 c2 c8 c8 m5 m5 we we dr dr", "dr", kTsumo, {}, dealerTenhou},
         {K::tenhou},
         8000},
    };
    for (const YakumanCase& c : cases) {
        const auto s = score(c.win);
        // Ends the whole test at the first incomplete hand, so the rows after it are not scored.
        ASSERT_TRUE(s->complete) << c.name;
        EXPECT_EQ(yakumanNames(s->hand.yakuman), yakumanNames(c.yakuman)) << c.name;
        EXPECT_EQ(s->hand.basic_points, c.basic) << c.name;
        // Yakuman are paid alone: no yaku are counted beside them.
        EXPECT_TRUE(s->hand.yaku.empty()) << c.name;
    }
}

// There is no han total here. A repeated entry matters, as two yakuhai stand for two value
// triples.
struct NoYakumanCase {
    const char* name;
    Win win;
    std::vector<YakuType> yaku;
};

// Each hand misses a yakuman by one condition. A ron on dr opens that triple, so three concealed
// ones remain; a called c1 rules out nine gates but leaves chinitsu; three wind triples would need
// a wind pair for shousuushii. In that last hand we is the round wind and ws the seat wind, giving
// two yakuhai, while ww gives none.
TEST(Yakuman, NearMissesScoreAsOrdinaryHands) {
    const std::vector<NoYakumanCase> cases = {
        // Mended rule: suuankou on a ron needs a single wait; the triple the ron
        // completed is open.
        {"four triples, ron on the shanpon",
         {"b2 b2 b2 c4 c4 c4 m6 m6 m6 dr dr dr wn wn", "dr", kRon},
         {Y::sanankou, Y::toitoi, Y::yakuhai}},
        {"three concealed triples and a called one",
         {"b2 b2 b2 c4 c4 c4 dr dr dr wn wn", "wn", kRon, {pon("m6")}},
         {Y::sanankou, Y::toitoi, Y::yakuhai}},
        {"nine gates with the c1 triple called",
         {"c2 c3 c4 c5 c5 c6 c7 c8 c9 c9 c9", "c5", kRon, {pon("c1")}},
         {Y::chinitsu}},
        {"three wind triples, no wind pair",
         {"we we we ws ws ws ww ww ww b1 b2 b3 dr dr", "b3", kRon},
         {Y::yakuhai, Y::yakuhai, Y::sanankou, Y::honitsu, Y::chanta}},
    };
    for (const NoYakumanCase& c : cases) {
        const auto s = score(c.win);
        ASSERT_TRUE(s->complete) << c.name;
        EXPECT_TRUE(s->hand.yakuman.empty()) << c.name;
        EXPECT_EQ(yakuNames(s->hand.yaku), yakuNames(c.yaku)) << c.name;
    }
}

// On a ron the basic points are multiplied by 4 for a non-dealer and by 6 for the dealer: 8000
// becomes 32000 or 48000, and the doubled 16000 becomes 64000.
TEST(Yakuman, NamesAndPayments) {
    const auto single = score({"dw dw dw dg dg dg dr dr dr b1 b2 b3 c5 c5", "b3", kRon});
    EXPECT_EQ(single->hand.bandName(), "yakuman");
    const Payments ron = paymentsFor(single->hand.basic_points, false, true);
    EXPECT_EQ(ron.ron, 32000);
    const Payments dealer_ron = paymentsFor(single->hand.basic_points, true, true);
    EXPECT_EQ(dealer_ron.ron, 48000);

    const auto doubled = score({"b5 b5", "b5", kRon, {pon("we"), pon("ws"), pon("ww"), pon("wn")}});
    EXPECT_EQ(doubled->hand.bandName(), "double yakuman");
    EXPECT_EQ(paymentsFor(doubled->hand.basic_points, false, true).ron, 64000);
}

TEST(Yakuman, GiveHanRefusesAYakumanHand) {
    const auto s = score({"b1 b9 c1 c9 m1 m9 we ws ww wn dw dg dr dr", "dr", kTsumo});
    ASSERT_FALSE(s->hand.yakuman.empty());
    // Has to exist before giveHan runs so that the message lands in it. Created after score, it
    // holds nothing that scoring logged.
    engine::LogCapture cap;
    EXPECT_EQ(s->hand.giveHan(), 0);
    EXPECT_TRUE(cap.contains("Shouldn't be calling giveHan for yakuman scoring..."));
}

TEST(YakumanCounting, WorksOnADecomposedHand) {
    LogicalHand h("c1 c1 c1 c2 c3 c4 c5 c5 c6 c7 c8 c9 c9 c9");
    // The order matters: checkValid decomposes the tiles, countYakuman reads the sets and fills
    // the list, and calculatePoints turns that list into basic points.
    ASSERT_TRUE(h.checkValid());
    h.countYakuman();
    EXPECT_EQ(yakumanNames(h.yakuman), yakumanNames({K::chuurenpoutou}));
    h.calculatePoints(false);
    EXPECT_EQ(h.basic_points, 8000);

    LogicalHand honours("we we we ws ws ws ww ww ww wn wn wn dr dr");
    ASSERT_TRUE(honours.checkValid());
    honours.countYakuman();
    EXPECT_EQ(yakumanNames(honours.yakuman),
              yakumanNames({K::suuankou, K::daisuushii, K::tsuuiisou}));
    honours.calculatePoints(false);
    // The sum of 8000 for suuankou, 16000 for daisuushii and 8000 for tsuuiisou.
    EXPECT_EQ(honours.basic_points, 32000);
}

}  // namespace
}  // namespace riichi
