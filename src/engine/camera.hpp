#pragma once
// A camera of the scene: its pose, perspective or orthographic view, whether it draws
// at all and which display layers it draws. Headless, so the camera moves and the
// round screen's camera choice are tested without a window; the renderer draws
// through it.

#include <cstdint>

#include "engine/math3d.hpp"

namespace engine {

/// Display layers the game uses (SceneObject::layer()).
inline constexpr int kDefaultLayer = 0;
inline constexpr int kCurrentHandLayer = 8;  // "CurrentHand": the human's hand tiles

struct CameraPose {
    Vec3 position{0, 26.1f, -20.32f};
    Vec3 euler{55.87f, 0, 0};     // degrees, z then x then y
    float fov = 35;               // vertical, degrees
    float ortho_half_height = 0;  // above 0: an orthographic view this many units half high
    bool enabled = true;
    uint32_t culling_mask = ~0u;  // bit n set: objects on layer n are drawn

    Mat4 world() const;
    /// The vertical field of view used at this aspect (width / height): narrower screens
    /// (a phone held upright) widen it so the table's width still fits as on 16:9.
    float fovFor(float aspect) const;
    bool drawsLayer(int layer) const {
        return layer >= 0 && layer < 32 && (culling_mask >> layer & 1u) != 0;
    }
    void showLayer(int layer, bool shown) {
        if (layer < 0 || layer >= 32) return;
        if (shown)
            culling_mask |= 1u << layer;
        else
            culling_mask &= ~(1u << layer);
    }
};

}  // namespace engine
