// The random source: replayable from a seed, range bounds held, empty ranges safe.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "engine/random.hpp"

namespace engine {
namespace {

// Advances r by n draws, so a second call on the same source carries on where the first one
// stopped. n must not be negative, because the cast would turn it into a huge reserve.
std::vector<uint64_t> draw(Random& r, int n) {
    std::vector<uint64_t> out;
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) out.push_back(r.next());
    return out;
}

TEST(RandomSource, ASeedReplaysTheSameSequence) {
    Random a(42), b(42), c(43);
    const std::vector<uint64_t> first = draw(a, 64);
    EXPECT_EQ(first, draw(b, 64));
    EXPECT_NE(first, draw(c, 64));
    // a has moved on by 64 draws here, so the replay holds just when reseeding discards the old
    // state.
    a.reseed(42);
    EXPECT_EQ(first, draw(a, 64));
    // Ranges replay too (the reduction is ours, not the standard library's).
    Random d(7), e(7);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(d.range(0, 136), e.range(0, 136));
}

TEST(RandomSource, IntegerRangesStayInBoundsAndReachBothEnds) {
    Random r(1);
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const int32_t v = r.range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // With 2000 draws over five values, a missing one would point to a biased reduction, not to
    // bad luck.
    EXPECT_EQ(seen, (std::set<int32_t>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(r.range(5, 6), 5);
}

// A span above 2^31: the offset must be added in 64 bits.
TEST(RandomSource, TheWholeInt32RangeStaysInBounds) {
    Random r(1);
    constexpr int32_t lo = std::numeric_limits<int32_t>::min();
    // hi minus lo is 2^32 - 1, which does not fit in an int32_t.
    constexpr int32_t hi = std::numeric_limits<int32_t>::max();
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        const int32_t v = r.range(lo, hi);
        ASSERT_LT(v, hi);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomSource, AnEmptyRangeAnswersItsLowerBound) {
    Random r(1);
    EXPECT_EQ(r.range(4, 4), 4);
    EXPECT_EQ(r.range(9, 3), 9);
    EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
}

TEST(RandomSource, FloatsStayInTheirHalfOpenRange) {
    Random r(3);
    // Each starts at the opposite end, so the draws pull them outwards.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 10000; ++i) {
        const float u = r.unit();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        lowest = std::min(lowest, u);
        highest = std::max(highest, u);
        const float f = r.range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LT(f, 1.0f);
    }
    // About 100 of the 10000 draws should fall in each outer hundredth, so a source that used just
    // part of the range would fail here.
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
}

}  // namespace
}  // namespace engine
