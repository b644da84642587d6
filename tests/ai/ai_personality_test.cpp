#include "ai/ai_personality.hpp"

#include <gtest/gtest.h>

namespace riichi {
namespace {

TEST(AIPersonality, TextFormOfTheBaseValues) {
    const std::string s = AIPersonality::base().getString();
    EXPECT_EQ(s.rfind("love_of_pairs: 15.29342\nlove_of_melds: 65.15829\n", 0), 0u) << s;
    EXPECT_NE(s.find("\nflat_open_aversion: 1\n"), std::string::npos);
    EXPECT_NE(s.find("\naversion_to_open_no_yaku: 0.01\n"), std::string::npos);
    EXPECT_EQ(s.substr(s.size() - 25), "chiitoitsu_threshold: 6\n\n");
    EXPECT_EQ(s.find("kokushi"), std::string::npos);
    EXPECT_EQ(s.find("mutation"), std::string::npos);
}

TEST(AIPersonality, PerturbationChangesAFifthOfTheValuesOnAverage) {
    engine::Random random(42);
    const AIPersonality b = AIPersonality::base();
    int changed = 0, threshold_changed = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const AIPersonality p = AIPersonality::make(random);
        const float before[] = {b.love_of_pairs,
                                b.love_of_melds,
                                b.honor_love,
                                b.honor_hate,
                                b.wind_hate,
                                b.sacred_discard_hate,
                                b.willingness_to_let_go,
                                b.partial_meld_love,
                                b.dora_love,
                                b.dora_call_love,
                                b.flat_open_aversion,
                                b.reliance_on_the_odds,
                                b.aversion_to_open,
                                b.aversion_to_open_no_yaku,
                                b.other_interpretation_value,
                                b.chiitoitsu_weight,
                                b.melds_weight};
        const float after[] = {p.love_of_pairs,
                               p.love_of_melds,
                               p.honor_love,
                               p.honor_hate,
                               p.wind_hate,
                               p.sacred_discard_hate,
                               p.willingness_to_let_go,
                               p.partial_meld_love,
                               p.dora_love,
                               p.dora_call_love,
                               p.flat_open_aversion,
                               p.reliance_on_the_odds,
                               p.aversion_to_open,
                               p.aversion_to_open_no_yaku,
                               p.other_interpretation_value,
                               p.chiitoitsu_weight,
                               p.melds_weight};
        for (size_t k = 0; k < 17; ++k) changed += before[k] != after[k];
        threshold_changed += p.chiitoitsu_threshold != 6;
        // Each change stays inside its interval: love_of_melds moves at most 10 x 2.
        EXPECT_LE(std::abs(p.love_of_melds - b.love_of_melds), 20.0f);
        EXPECT_GE(p.flat_open_aversion - b.flat_open_aversion, -6.0f);
        EXPECT_LE(p.flat_open_aversion - b.flat_open_aversion, 4.0f);
    }
    EXPECT_NEAR(static_cast<double>(changed) / n, 3.4, 0.1);
    EXPECT_NEAR(static_cast<double>(threshold_changed) / n, 0.16, 0.02);
}

TEST(AIPersonality, ACopyTakesTheWeightsButNotTheMutationSettings) {
    engine::Random random(3);
    AIPersonality src = AIPersonality::base();
    src.mutation_rate = 0;  // a copy perturbs with the usual rate whatever its source says
    src.kokushi_seeker = true;
    src.love_of_melds = 1000;
    int moved = 0;
    for (int i = 0; i < 200; ++i) {
        const AIPersonality c = AIPersonality::copyOf(src, random);
        EXPECT_FLOAT_EQ(c.mutation_rate, 0.2f);
        EXPECT_FALSE(c.kokushi_seeker);
        EXPECT_NEAR(c.love_of_melds, 1000, 20);
        moved += c.love_of_melds != 1000;
    }
    EXPECT_GT(moved, 10);
}

}  // namespace
}  // namespace riichi
