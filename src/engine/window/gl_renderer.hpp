#pragma once
// The 3D pass: the table (felt and rim) and every tile object of the scene, drawn
// as instanced boxes with an ivory face and a coloured back, lit by one directional
// light. Translucent copies ("ghost") are drawn after the solid tiles. Positions
// and angles come from the scene unchanged (left-handed, y up); only the view
// matrix flips z into OpenGL's space.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/camera.hpp"
#include "engine/math3d.hpp"

namespace engine {

class Scene;
class SceneObject;

/// Half extents of a tile object's box (width, height, thickness), for drawing and ray casts.
inline constexpr Vec3 kTileHalfExtents{0.475f, 0.65f, 0.375f};

class GlRenderer {
  public:
    GlRenderer() = default;
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Compiles the shaders and makes the meshes; answers false (logged) on failure.
    bool init();
    /// Draws one frame of `scene` into the current framebuffer of that size.
    void draw(const Scene& scene, const CameraPose& camera, int width, int height);
    /// The same through several cameras in order: each enabled one draws the layers of its
    /// mask over the earlier ones (the hand close-up camera draws "CurrentHand" last).
    void draw(const Scene& scene, std::span<const CameraPose* const> cameras, int width,
              int height);
    /// Tile backs: 1 green, 2 a darker blue (the two tile looks).
    void setTileset(int tileset) { tileset_ = tileset; }
    /// The tile under the pointer: drawn lifted a little and lit in the highlight colour.
    void setHover(const SceneObject* hovered) { hover_ = hovered; }
    /// The faces: an RGBA atlas (rows top to bottom), and for each tile object the
    /// rectangle (u0, v0, u1, v1) of its face in it; a tile without one shows a plain face.
    void setFaceAtlas(const uint8_t* rgba, int width, int height);
    std::function<bool(const SceneObject& tile, float uv[4])> face_of;
    /// How the table logic wants a tile drawn (its material); may be empty.
    struct Look {
        float tint[3] = {1, 1, 1};  // rgb multiplier; above 1 glows (the highlight)
        float alpha = 1;
        bool translucent = false;  // drawn with the ghosts, after the solid tiles
    };
    std::function<void(const SceneObject& tile, Look& look)> look_of;
    /// A small glowing box of the effects, in table space.
    struct Particle {
        Vec3 position;
        Vec3 euler;
        float size = 0.1f;
        float color[3] = {1, 1, 1};  // above 1 is brighter
    };
    /// The particles drawn from the next frame on (copied; the list is reused).
    void setParticles(std::span<const Particle> particles) {
        particles_.assign(particles.begin(), particles.end());
    }
    /// How far from the table's centre shadows are drawn (half the light view's width).
    void setShadowDistance(float distance) { shadow_distance_ = distance; }
    /// The low graphics setting: no shadow pass and a plain table.
    void setShadows(bool on) {
        if (on != shadows_) shadow_ready_ = false;
        shadows_ = on;
    }
    bool shadows() const { return shadows_; }

  private:
    struct Instance {
        float model[16];
        float tint[4];  // rgb multiplier, alpha
        float uv[4];    // the face's rectangle in the atlas; all 0: no face
    };
    void upload(uint32_t vbo, const std::vector<Instance>& batch, std::vector<Instance>& sent);
    void drawTiles(uint32_t vbo, size_t first, size_t count);
    void collect(const Scene& scene);

    uint32_t tile_program_ = 0, table_program_ = 0;
    uint32_t tile_vao_ = 0, tile_vbo_ = 0, tile_ibo_ = 0, instance_vbo_ = 0, ghost_vbo_ = 0;
    std::vector<Instance> sent_solid_, sent_ghosts_;  // what the two buffers hold
    uint32_t table_vao_ = 0, table_vbo_ = 0;
    int tile_index_count_ = 0;
    int tileset_ = 1;
    const SceneObject* hover_ = nullptr;
    int loc_view_proj_ = -1, loc_back_ = -1, loc_light_ = -1;
    int loc_table_view_proj_ = -1;
    uint32_t face_tex_ = 0;
    uint32_t depth_program_ = 0, shadow_fbo_ = 0, shadow_tex_ = 0;
    int loc_depth_light_ = -1, loc_tile_light_ = -1, loc_table_light_ = -1;
    float shadow_distance_ = 20;
    float shadow_drawn_distance_ = 0;
    bool shadow_had_hand_ = false;  // the distance the shadow map was drawn for
    bool shadow_ready_ = false;
    int frames_since_shadow_ = 0;
    using Model = std::array<float, 16>;
    std::vector<Model> shadow_models_;  // the casters the shadow map was drawn from
    int shadow_size_ = 0;
    bool shadows_ = true;
    uint32_t plain_table_program_ = 0;
    int loc_plain_view_proj_ = -1;
    // Reused every frame: no per-frame allocation once they have grown.
    std::vector<Instance> solid_, hand_, ghosts_, hand_ghosts_;
    size_t hand_first_ = 0;        // solid_ from here on: the tiles on the "CurrentHand" layer
    size_t ghost_hand_first_ = 0;  // ghosts_ likewise
    std::vector<Particle> particles_;
};

/// A program from one vertex and one fragment shader (the platform's first lines
/// added); 0, logged, when either fails.
unsigned int linkGlProgram(const char* vertex, const char* fragment);

/// Reads the current framebuffer and writes it as a PNG; answers false (logged) on failure.
bool saveScreenshot(const char* path, int width, int height);

}  // namespace engine
