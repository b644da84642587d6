#pragma once
// How a table object is drawn, as far as the table logic changes it: the ghost
// (translucent) look of dimmed discards and stolen-discard copies, and the
// highlight glow. Carried by the object as a behaviour so template copies keep
// it; the renderer reads it, the table and the visible-tile record set it.

#include <cstdint>
#include <memory>

#include "engine/scene.hpp"

namespace riichi {

struct Color8 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Color8&) const = default;
};

class TileMaterial : public engine::Behaviour {
  public:
    enum class BlendFactor : int32_t { zero = 0, one = 1, src_alpha = 5, one_minus_src_alpha = 10 };

    static constexpr int32_t kTransparentQueue = 3000;

    BlendFactor src_blend = BlendFactor::one;
    BlendFactor dst_blend = BlendFactor::zero;
    bool depth_write = true;
    bool emission = true;
    bool alpha_test = true;
    bool alpha_blend = false;
    bool premultiplied_alpha = true;
    int32_t render_queue = kTransparentQueue;
    float red = 1, green = 1, blue = 1, alpha = 1;  // main colour, 0 .. 1
    Color8 emission_color{0, 0, 0, 255};

    TileMaterial() = default;
    TileMaterial(const TileMaterial&) = default;
    std::unique_ptr<engine::Behaviour> clone() const override {
        return std::make_unique<TileMaterial>(*this);
    }
    bool stepped() const override { return false; }  // read by the renderer, never stepped
    /// The object's material, added with the opaque defaults if it has none yet.
    static TileMaterial& of(engine::SceneObject& object) {
        if (TileMaterial* m = object.getBehaviour<TileMaterial>()) return *m;
        return object.addBehaviour<TileMaterial>();
    }
};

}  // namespace riichi
