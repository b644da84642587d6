// The returned score: 30,000 back, the placement bonus, and the first place's share.
#include <gtest/gtest.h>

#include <numeric>

#include "table/match_score.hpp"

namespace riichi {
namespace {

TEST(MatchScore, ReturnAndPlacementBonusAddUpToZero) {
    struct Case {
        std::array<int32_t, 4> points;
        int32_t start;
        std::array<int32_t, 4> tenths;
    };
    const Case cases[] = {
        {{35700, 22200, 24500, 17600}, 25000, {407, -128, -5, -274}},
        // Equal points: the seat nearer the first dealer places higher.
        {{30000, 30000, 20000, 20000}, 25000, {350, 50, -150, -250}},
        {{30000, 30000, 30000, 30000}, 30000, {150, 50, -50, -150}},
        {{-1200, 50000, 41200, 10000}, 25000, {-462, 550, 162, -250}},
    };
    for (const Case& c : cases) {
        const std::array<int32_t, 4> got = returnedScoreTenths(c.points, c.start);
        EXPECT_EQ(got, c.tenths);
        EXPECT_EQ(std::accumulate(got.begin(), got.end(), 0), 0);
    }
    EXPECT_EQ(returnedScoreText(407), "+40.7");
    EXPECT_EQ(returnedScoreText(-5), "-0.5");
    EXPECT_EQ(returnedScoreText(0), "0.0");
}

}  // namespace
}  // namespace riichi
