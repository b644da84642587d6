#include "presentation/effects.hpp"

#include <algorithm>
#include <cmath>

namespace riichi {

void ParticleSystem::emit(engine::Random& random) {
    particles_.clear();
    particles_.reserve(static_cast<size_t>(count));
    // Gold, red and ivory sparks: the colours of the win banner and the tiles.
    static constexpr float kColors[3][3] = {
        {2.2f, 1.7f, 0.5f}, {2.0f, 0.5f, 0.4f}, {1.8f, 1.8f, 1.6f}};
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.position = origin;
        const float angle = random.unit() * 6.2831853f;
        const float up = 4.0f + random.unit() * 6.0f;
        const float out = 2.0f + random.unit() * 5.0f;
        p.velocity = {std::cos(angle) * out, up, std::sin(angle) * out};
        p.euler = {random.unit() * 360, random.unit() * 360, 0};
        p.spin = {random.unit() * 400 - 200, random.unit() * 400 - 200, 0};
        p.base_size = p.size = 0.08f + random.unit() * 0.1f;
        const auto& c = kColors[random.range(0, 3)];
        std::copy(c, c + 3, p.color);
        particles_.push_back(p);
    }
    elapsed_ = 0;
}

void ParticleSystem::update(float dt) {
    if (finished()) {
        particles_.clear();
        return;
    }
    elapsed_ += dt;
    const float fade = std::max(0.0f, 1.0f - elapsed_ / duration);
    for (Particle& p : particles_) {
        p.velocity.y -= 9.8f * dt;
        p.position = {p.position.x + p.velocity.x * dt, p.position.y + p.velocity.y * dt,
                      p.position.z + p.velocity.z * dt};
        // The felt stops them; they settle and shrink away.
        if (p.position.y < 0.05f) {
            p.position.y = 0.05f;
            p.velocity = {p.velocity.x * 0.5f, -p.velocity.y * 0.3f, p.velocity.z * 0.5f};
        }
        p.euler = {p.euler.x + p.spin.x * dt, p.euler.y + p.spin.y * dt, 0};
        p.size = p.base_size * (0.3f + 0.7f * fade);
    }
}

engine::Routine ParticleController::play(engine::Random& random) {
    shown = true;
    explosion_ps.emit(random);
    co_await engine::seconds(explosion_ps.duration);
    shown = false;
}

engine::Routine AnimationDelay::start() {
    state = "delay";
    co_await engine::seconds(start_delay);
    waited = true;
}

}  // namespace riichi
