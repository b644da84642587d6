#pragma once
// The one-shot effects of the table: a burst of sparks (`ParticleController`, shown
// for the particle system's duration, then hidden) and a delayed animation start
// (`AnimationDelay`). Headless: the shell draws the particles this hands out.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math3d.hpp"
#include "engine/random.hpp"
#include "engine/routine.hpp"

namespace riichi {

/// A burst of small glowing sparks from one point, falling under gravity.
class ParticleSystem {
  public:
    struct Particle {
        engine::Vec3 position;
        engine::Vec3 velocity;  // units per second
        engine::Vec3 euler;     // degrees
        engine::Vec3 spin;      // degrees per second
        float size = 0.12f;
        float base_size = 0.12f;
        float color[3] = {1, 1, 1};
    };

    engine::Vec3 origin{0, 1, 0};
    float duration = 1.6f;  // seconds
    int count = 90;

    void emit(engine::Random& random);
    void update(float dt);
    /// The burst has run its duration (or never started).
    bool finished() const { return elapsed_ >= duration; }
    const std::vector<Particle>& particles() const { return particles_; }

  private:
    std::vector<Particle> particles_;
    float elapsed_ = 1e9f;
};

class ParticleController {
  public:
    ParticleSystem explosion_ps;
    bool shown = false;  // the effect object

    /// Shows the effect, waits the system's duration, hides it again.
    engine::Routine play(engine::Random& random);
    void update(float dt) {
        if (shown) explosion_ps.update(dt);
    }
};

/// Plays an animation state after a start delay.
class AnimationDelay {
  public:
    int32_t start_delay = 0;  // seconds
    std::string state;        // the animation state playing
    bool waited = false;

    /// Plays "delay", then waits `start_delay` seconds (followed by nothing).
    engine::Routine start();
};

}  // namespace riichi
