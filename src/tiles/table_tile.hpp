#pragma once
// The table-side tile and meld: one of the 136 tile objects, and a called meld
// or closed quad made of them. A tile is tied to a scene object (tag "tile")
// once the table has made it; before that (and in rules-only code) it is a
// plain value whose facing is still kept.
//
// Orientation of a tile object: at zero rotation it stands upright showing its
// face toward -z; turned 90 degrees about its local x it lies face up, 270 face
// down. Its local z is therefore the axis a lying tile spins about (sideways
// calls, riichi discards, discard jitter).

#include <memory>
#include <string>
#include <vector>

#include "engine/math3d.hpp"
#include "tiles/animation.hpp"
#include "tiles/meld_data.hpp"
#include "tiles/tile_data.hpp"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace riichi {

class TileController;  // the table driver that made the tile; only carried here

/// The tile sounds a table object asks for. The presentation's sound player
/// implements it; headless tables use SilentTileSounds.
class TileSounds {
  public:
    TileSounds() = default;
    TileSounds(const TileSounds&) = delete;
    TileSounds& operator=(const TileSounds&) = delete;
    virtual ~TileSounds() = default;
    /// A random light click on the tile sound source: the end of a sounding tile move.
    virtual void play_random_quick_click() = 0;
};

class SilentTileSounds final : public TileSounds {
  public:
    void play_random_quick_click() override {}
};

/// What the table lends each of its tile objects. One per table, shared by all its
/// tiles (held by pointer); the animation time is the table's setting itself, so a
/// change of ANIMATION_TIME reaches every tile at once.
struct TileContext {
    TileController* tc = nullptr;           // may stay null (tests, tools)
    engine::SceneObject* table = nullptr;   // a reset tile goes back under it; null: top level
    TileSounds* sounds = nullptr;           // null: no sound
    MovingObjects* moving = nullptr;        // null: moves are not listed; the caller plays them
    const float* ANIMATION_TIME = nullptr;  // 0 or null puts a moved tile in place at once

    float animationTime() const { return ANIMATION_TIME ? *ANIMATION_TIME : 0; }
};

/// Local x angles (degrees) of a lying tile object.
inline constexpr float kFaceUpAngle = 90;
inline constexpr float kFaceDownAngle = 270;
/// Turns an object about its local x to lie face up or down, keeping its other two angles.
void turnFaceUp(engine::SceneObject& object);
void turnFaceDown(engine::SceneObject& object);

class MahjongTile {
  public:
    enum class FacingDir : int32_t { up = 0, down = 1 };

    TileSuit tile_suit = TileSuit::bad_suit;
    TileValue tile_value = TileValue::bad_value;
    TileLocation tile_location = TileLocation::wall;
    TileController* parent_tile_controller = nullptr;
    std::string tile_name;  // "5 bamboo", "east wind"
    MahjongTileData data;
    std::unique_ptr<AnimationController> animation_controller;  // null until attached
    TileSounds* sound_controller = nullptr;                     // the table's; null: silent
    FacingDir facing = FacingDir::down;
    engine::SceneObject* object = nullptr;  // the scene object; owned by the scene
    const TileContext* context = nullptr;   // the table's; null until attached

    MahjongTile() = default;
    MahjongTile(TileValue v, TileSuit s);
    /// Copies suit, value, location and name (not the table links).
    MahjongTile(const MahjongTile& tile);
    MahjongTile& operator=(const MahjongTile&) = delete;
    ~MahjongTile();

    /// The table's creation step: ties the tile to `obj` (tagged "tile"), names it,
    /// turns it face up, fills `data`, gives it a move queue and the table's sounds.
    /// `ctx` must outlive the tile.
    void attach(engine::SceneObject& obj, const TileContext& ctx);
    /// A new tile with a new scene object of its name under `parent`, already attached.
    static std::unique_ptr<MahjongTile> make(engine::Scene& scene, TileValue v, TileSuit s,
                                             const TileContext& ctx,
                                             engine::SceneObject* parent = nullptr);

    void generateName();

    // ---- scene operations (facing is kept without an object; the rest need one) --------
    /// Queues a move to `new_pos` in its parent's space: with `play_sound` a move of
    /// `duration` ending in a click first; then with ANIMATION_TIME 0 the tile is put
    /// there at once, otherwise a second move of `duration` is queued (clicking at its
    /// end when `play_sound`).
    void moveTile(const engine::Vec3& new_pos, bool play_sound, float duration);
    void clearTileAnimationQueue();
    void setFaceUp();
    void setFaceDown();
    void flipTile();
    /// Parents the tile to `parent` keeping its local numbers, local rotation (0, 0, 180).
    void layDown(engine::SceneObject& parent);
    /// The same with local rotation (0, 0, 90): a called tile.
    void laySideways(engine::SceneObject& parent);
    /// Turned a quarter about its parent's vertical from the row direction. Judged in the
    /// parent's space, so it holds alike for every seat's row, however that row is turned.
    bool isSideways() const;
    /// Location wall; detached to the world origin, then under the table at its local
    /// origin with zero rotation; face down.
    void resetTile();

    /// Adds to tile_value only; `data` keeps the tile's identity.
    void addValue(int32_t num) {
        tile_value = static_cast<TileValue>(static_cast<int32_t>(tile_value) + num);
    }
    const MahjongTileData& toData() const { return data; }
    bool isAdjacent(const MahjongTile& second) const;

    static bool tileCompare(const MahjongTile& a, const MahjongTile& b) {
        return a.tile_suit == b.tile_suit && a.tile_value == b.tile_value;
    }
    static bool tileThreeSuitCompare(const MahjongTile& a, const MahjongTile& b,
                                     const MahjongTile& c) {
        return a.tile_suit == b.tile_suit && b.tile_suit == c.tile_suit;
    }
};

class Meld {
  public:
    std::vector<MahjongTile*> group;  // the tiles belong to the table
    MeldType meld_type = MeldType::none;
    bool open = false;

    MeldData toData() const;
    void sortMeld();
    void addGroup(const std::vector<MahjongTile*>& new_group);
    bool terminalInMeld() const;
    bool terminalOnlyMeld() const;
    bool honourInMeld() const;
    std::string getString() const { return toData().getString(); }
};

}  // namespace riichi
