// The spark burst of the main scene: started over the winner's side as the round's end
// opens on a win, stepped each frame, and handed to the renderer to draw.
#include "app/game/main_scene.hpp"

#include <algorithm>

#include "engine/window/gl_renderer.hpp"
#include "presentation/ui_controller.hpp"
#include "table/tile_controller.hpp"

namespace riichi {

void MainScene::updateSparks(double dt) {
    // A burst of sparks over the winner's side as the round's end opens on a win.
    const bool panel = round_ui_->endRoundPanel() && round_ui_->endRoundPanel()->shown();
    if (panel && !end_panel_was_shown_ && isSeat(table_->view().winning_hand)) {
        static constexpr engine::Vec3 kSide[4] = {{0, 1, -8}, {8, 1, 0}, {0, 1, 8}, {-8, 1, 0}};
        sparks_.explosion_ps.origin = kSide[table_->view().winning_hand];
        scene_.routines().start(sparks_.play(effects_random_), this);
    }
    end_panel_was_shown_ = panel;
    sparks_.update(static_cast<float>(dt));
}

void MainScene::drawSparks() {
    if (sparks_.shown) {
        std::vector<engine::GlRenderer::Particle>& pts = particle_buffer_;
        pts.clear();
        for (const auto& s : sparks_.explosion_ps.particles()) {
            engine::GlRenderer::Particle q;
            q.position = s.position;
            q.euler = s.euler;
            q.size = s.size;
            std::copy(s.color, s.color + 3, q.color);
            pts.push_back(q);
        }
        p_.renderer.setParticles(pts);
    } else {
        p_.renderer.setParticles({});
    }
}

}  // namespace riichi
