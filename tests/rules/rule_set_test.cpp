// The rules that differ between the presets: red fives in scoring (concealed, in a called
// meld, beside a dora indicator, in seven pairs) and the double wind pair's fu.
#include <gtest/gtest.h>

#include "hand_test_util.hpp"
#include "rules/logical_hand.hpp"
#include "rules/rule_set.hpp"

namespace riichi {
namespace {

using namespace riichi::testing;
using Y = YakuType;

TEST(RuleSet, ClassicIsTheDefaultAndStandardTurnsEveryRuleOn) {
    EXPECT_EQ(Rules{}, Rules::of(RulePreset::classic));
    const Rules s = Rules::of(RulePreset::standard);
    EXPECT_TRUE(s.red_fives && s.abortive_draws && s.kan_shortens_live_wall && s.no_swap_calling &&
                s.ronned_riichi_refunded && s.every_kan_ends_ippatsu &&
                s.double_wind_pair_four_fu && s.bust_ends_match);
    EXPECT_EQ(presetFromName("standard"), RulePreset::standard);
    EXPECT_EQ(presetFromName(presetName(RulePreset::classic)), RulePreset::classic);
    EXPECT_FALSE(presetFromName("Standard").has_value());
}

MeldData redPon() {
    return MeldData(T("b0"), T("b5"), T("b5"), MeldType::triple, true);
}

TEST(RedFives, EachIsOneHanOfItsOwnLineBesideTheYaku) {
    struct Case {
        const char* name;
        Win win;
        int aka;
        int han;
    };
    const std::vector<Case> cases = {
        {"concealed, riichi pinfu tsumo",
         {"b2 b3 b4 c0 c6 c7 m2 m3 m4 b6 b7 b8 m9 m9", "c5", kTsumo, {}, riichiOn},
         1,
         4},
        {"two red fives, one the winning tile",
         {"b2 b3 b4 c4 c0 c6 m0 m6 m7 b6 b7 b8 m9 m9", "m5", kRon, {}, riichiOn},
         2,
         4},  // riichi, pinfu, two aka
        {"in a called pon, with tanyao",
         {"c2 c3 c4 m3 m4 m5 b6 b7 b8 m6 m6", "m6", kRon, {redPon()}},
         1,
         2},
        // The indicator b4 makes every five of bamboo a dora: the red one counts twice.
        {"a red five that is also the dora",
         {"b2 b3 b4 b0 b6 b7 m2 m3 m4 c6 c7 c8 m9 m9", "b7", kRon, {}, riichiOn, "b5"},
         1,
         4},  // riichi, pinfu, dora, aka
        {"in seven pairs", {"c0 c5 b1 b1 m3 m3 we we dr dr b8 b8 m9 m9", "m9", kRon, {}}, 1, 3},
    };
    for (const Case& c : cases) {
        const auto s = score(c.win);
        ASSERT_TRUE(s->complete) << c.name;
        EXPECT_EQ(s->hand.aka_dora_count, c.aka) << c.name;
        EXPECT_EQ(countOf(s->hand.yaku, Y::aka_dora), 1) << c.name;
        EXPECT_EQ(s->hand.hanOf(Y::aka_dora), c.aka) << c.name;
        EXPECT_EQ(s->hand.giveHan(), c.han)
            << c.name << ": " << ::testing::PrintToString(yakuNames(s->hand.yaku));
    }
    EXPECT_EQ(LogicalHand::yakuLabel(Y::aka_dora), std::string("aka dora"));
    EXPECT_EQ(LogicalHand::yakuName(Y::aka_dora), std::string("aka_dora"));
}

TEST(RedFives, AreNoYakuOnTheirOwn) {
    // Open, no yaku: the red fives do not make it a win.
    const auto s = score({"b2 b3 b4 c0 c6 c7 m9 m9 b6 b7 b8", "b8", kRon, {chi("m1 m2 m3")}});
    EXPECT_TRUE(s->hand.yaku.empty());
    EXPECT_EQ(s->hand.basic_points, 0);
}

TEST(DoubleWindPair, FourFuUnderTheStandardRulesTwoUnderClassic) {
    // East pair for the dealer in an east round, a closed ron on a two-sided wait.
    for (const RulePreset p : {RulePreset::classic, RulePreset::standard}) {
        const auto s = score(
            {"we we b2 b3 b4 c4 c5 c6 m6 m7 m8 dr dr dr", "b4", kRon, {}, [p](LogicalHand& h) {
                 dealerSeat(h);
                 h.rules = Rules::of(p);
             }});
        ASSERT_TRUE(s->complete);
        FuItems items;
        const int fu = s->hand.giveFu(true, &items);
        bool four = false, two = false;
        for (const FuItem& i : items) {
            four = four || (std::string(i.reason) == "double wind pair" && i.fu == 4);
            two = two || (std::string(i.reason) == "value pair" && i.fu == 2);
        }
        if (p == RulePreset::standard) {
            EXPECT_TRUE(four && !two);
            EXPECT_EQ(fu, 50);  // 20 + 8 + 4 + 10 = 42
        } else {
            EXPECT_TRUE(two && !four);
            EXPECT_EQ(fu, 40);  // 20 + 8 + 2 + 10 = 40
        }
    }
    // A pair of the seat wind only stays at 2 under both.
    const auto south =
        score({"ws ws b2 b3 b4 c4 c5 c6 m6 m7 m8 dr dr dr", "b4", kRon, {}, [](LogicalHand& h) {
                   h.rules = Rules::of(RulePreset::standard);
               }});
    FuItems items;
    south->hand.giveFu(true, &items);
    bool two = false;
    for (const FuItem& i : items) two = two || std::string(i.reason) == "value pair";
    EXPECT_TRUE(two);
}

}  // namespace
}  // namespace riichi
