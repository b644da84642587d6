/*
 * Expands one seed into four state words and draws every number from them through next(), so
 * results depend only on the seed and the order of calls.
 */
#include "engine/random.hpp"

namespace engine {
namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::reseed(uint64_t seed) {
    // splitmix advances seed by reference, so the four words differ and the state is not all zero,
    // where next() would stay at zero.
    for (auto& s : s_) s = splitmix(seed);
}

// xoshiro256**
uint64_t Random::next() {
    const uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

int32_t Random::range(int32_t lo, int32_t hi) {
    if (hi <= lo) return lo;
    // hi - lo < 2^32 always, so the span fits 32 bits.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo);
    // Lemire's multiply-shift with rejection: unbiased.
    uint64_t x = next() >> 32;
    uint64_t m = x * span;
    uint32_t low = static_cast<uint32_t>(m);
    // For span 6 the threshold is 2^32 mod 6 = 4, so a low of 0 to 3 is redrawn. The modulo is
    // skipped when low >= span.
    if (low < span) {
        const uint32_t threshold = static_cast<uint32_t>(0u - span) % span;
        while (low < threshold) {
            x = next() >> 32;
            m = x * span;
            low = static_cast<uint32_t>(m);
        }
    }
    // In 64 bits: for a span above 2^31 the offset does not fit an int32_t.
    return static_cast<int32_t>(static_cast<int64_t>(lo) + static_cast<int64_t>(m >> 32));
}

float Random::unit() {
    // 24 bits fit a float exactly, so the largest result is 16777215/16777216, still below 1.
    return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f);
}

float Random::unitInclusive() {
    return static_cast<float>(next() >> 40) * (1.0f / 16777215.0f);
}

Random& defaultRandom() {
    static Random r(1);
    return r;
}

}  // namespace engine
