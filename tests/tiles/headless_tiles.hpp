#pragma once
// The small headless table every tile-object test needs: a scene with a table
// anchor, the table's list of moving objects, its sounds and the context its
// tiles share (animation_time 0 unless a test sets it).

#include "engine/scene.hpp"
#include "tiles/animation.hpp"
#include "tiles/table_tile.hpp"

namespace riichi {

template <class Sounds = SilentTileSounds>
struct HeadlessTiles {
    engine::Scene scene;
    engine::SceneObject& table = scene.create("Table");
    MovingObjects moving;
    Sounds sounds;
    float animation_time = 0;
    TileContext ctx{nullptr, &table, &sounds, &moving, &animation_time};
};

}  // namespace riichi
