#pragma once
// The one random source. Every program seeds it from --seed, so a run, a
// failing test or a bug report replays exactly. The generator and the
// range reductions are our own (not std:: distributions), so a seed gives
// the same numbers with every standard library.

#include <cstdint>

namespace engine {

class Random {
  public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }

    void reseed(uint64_t seed);
    uint64_t next();
    /// Uniform integer in [lo, hi) ; answers lo when the range is empty.
    int32_t range(int32_t lo, int32_t hi);
    /// Uniform float in [0, 1).
    float unit();
    /// Uniform float in [0, 1], both ends included.
    float unitInclusive();
    /// Uniform float in [lo, hi).
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); }

  private:
    uint64_t s_[4];
};

/// The process-wide source used where nothing more specific is injected.
Random& defaultRandom();

}  // namespace engine
