#include "app/game/table_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/raycast.hpp"
#include "engine/scene.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/window/gl_renderer.hpp"
#include "table/player_hand.hpp"
#include "table/tile_controller.hpp"
#include "tiles/tile_material.hpp"

namespace riichi {

namespace {
float aspectOf(int width, int height, float fallback) {
    return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : fallback;
}
}  // namespace

MahjongTile* pickTile(const TileController& table, const TableCameras& cameras, int width,
                      int height, engine::ui::Vec2 at) {
    const float aspect = aspectOf(width, height, 1.0f);
    MahjongTile* best = nullptr;
    for (int ci = 1; ci >= 0; --ci) {
        const engine::CameraPose& cam = cameras[static_cast<size_t>(ci)];
        if (!cam.enabled) continue;
        const engine::Ray ray = engine::rayThroughPixel(
            cam.world(), cam.fovFor(aspect), cam.ortho_half_height, width, height, at.x, at.y);
        float nearest = 1e30f;
        for (MahjongTile* t : table.all_tiles) {
            const engine::SceneObject* o = t->object;
            if (!o || !o->activeInHierarchy() || !cam.drawsLayer(o->layer())) continue;
            const auto d = engine::rayHitsBox(ray, o->localToWorld(), engine::kTileHalfExtents);
            if (d && *d < nearest) {
                nearest = *d;
                best = t;
            }
        }
        if (best) return best;
    }
    return nullptr;
}

void putHandOnCloseUpLayer(const TileController& table) {
    const PlayerHand* hand = table.hands[0];
    for (const MahjongTile* t : table.all_tiles)
        if (t->object) t->object->setLayer(engine::kDefaultLayer);
    if (!hand) return;
    for (const MahjongTile* t : hand->tiles)
        if (t->object) t->object->setLayer(engine::kCurrentHandLayer);
}

HumanPointer readTablePointer(const TileController& table, TableCameras& cameras, int width,
                              int height, const engine::InputState& input, bool over_ui,
                              bool camera_moving, const TouchZoomIn& zoom, bool& held) {
    const engine::ui::UiCanvas::PointerSample now = engine::ui::UiCanvas::samplePointer(input);
    HumanPointer pointer;
    pointer.position = now.position;
    pointer.hovered_tile =
        over_ui ? nullptr : pickTile(table, cameras, width, height, now.position);
    pointer.primary_pressed = now.pressed && !over_ui;
    pointer.primary_released = now.released;
    pointer.secondary_pressed = input.buttonPressed(engine::PointerButton::Secondary) && !over_ui;
    if (!camera_moving && !over_ui) {
        if (now.pressed && !pointer.hovered_tile && !held) {
            held = true;
            zoom.pointerDown(cameras[0], &cameras[1]);
        } else if (held && !now.held) {
            held = false;
            zoom.pointerUp(cameras[0], &cameras[1]);
        }
    }
    return pointer;
}

engine::ui::Image& addMenuBackdrop(engine::ui::UiNode& root) {
    auto& backdrop = root.add<engine::ui::Image>("menu backdrop", "sprites/menu_backdrop");
    backdrop.stretchToParent();
    backdrop.setTint({1, 1, 1, 1});
    backdrop.setRaycastTarget(false);
    return backdrop;
}

bool toRendererUv(const UvRect& r, float uv[4]) {
    uv[0] = r.u0;
    uv[1] = r.v0;
    uv[2] = r.u1;
    uv[3] = r.v1;
    return r.u1 > r.u0;
}

void hookTileLooks(engine::GlRenderer& renderer) {
    renderer.look_of = [](const engine::SceneObject& tile, engine::GlRenderer::Look& look) {
        const TileMaterial* m = tile.getBehaviour<TileMaterial>();
        if (!m) return;
        if (m->alpha_blend) {
            look.translucent = true;
            look.alpha = m->alpha;
        }
        if (m->emission && (m->emission_color.r || m->emission_color.g || m->emission_color.b)) {
            look.tint[0] = 1 + m->emission_color.r / 255.0f * 0.6f;
            look.tint[1] = 1 + m->emission_color.g / 255.0f * 0.6f;
            look.tint[2] = 1 + m->emission_color.b / 255.0f * 0.6f;
        }
    };
}

std::optional<engine::ui::Vec2> screenPointOf(const TableCameras& cameras, int width, int height,
                                              const engine::SceneObject& o) {
    const float aspect = aspectOf(width, height, 1.0f);
    for (int ci = 1; ci >= 0; --ci) {
        const engine::CameraPose& cam = cameras[static_cast<size_t>(ci)];
        if (!cam.enabled || !cam.drawsLayer(o.layer())) continue;
        const auto px = engine::pixelOfPoint(cam.world(), cam.fovFor(aspect), cam.ortho_half_height,
                                             width, height, o.localToWorld().translationPart());
        if (px) return engine::ui::Vec2{(*px)[0], (*px)[1]};
    }
    return std::nullopt;
}

}  // namespace riichi
