#pragma once
// The wall of a round: 136 shuffled tiles stacked two high into four walls of
// 17 stacks, broken at a random stack, a dead wall of seven stacks set aside,
// live draws in a fixed circular order, dora indicators and replacement tiles.
//
// Everything is decided by stack indexes, so the wall works on tiles without
// scene objects too; where a tile has one, the wall also places and turns it.
//
// Stack numbering: build order 0 .. 67; stacks 0 .. 16 form wall 0 (east),
// 17 .. 33 wall 1, 34 .. 50 wall 2, 51 .. 67 wall 3.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math3d.hpp"
#include "engine/random.hpp"
#include "tiles/table_tile.hpp"
#include "tiles/tile_data.hpp"

namespace engine {
class SceneObject;
}

namespace riichi {

class TileController;  // the table driver; only carried here

enum class WallDir : int32_t { east = 0, south = 1, west = 2, north = 3 };
const char* wallDirName(WallDir d);

/// One stack of the wall: two tiles, the top drawn first.
struct MahjongTileStack {
    MahjongTile* top = nullptr;  // empty once taken
    MahjongTile* bot = nullptr;  // empty once taken
    float global_tile_scale = 2;
};

class WallController {
  public:
    static constexpr int kStacks = 68;
    static constexpr int kStacksPerWall = 17;
    static constexpr int kDeadWallStacks = 7;

    /// Makes the "Dead Wall" anchor and the four wall anchors under `object` (the wall
    /// controller's own scene object). The break is drawn from `random`, which must
    /// outlive the wall.
    WallController(engine::SceneObject& object, engine::Random& random);
    WallController(const WallController&) = delete;
    WallController& operator=(const WallController&) = delete;

    // ---- fields ------------------------------------------------------------------
    // The 68 stacks in build order; an entry is null once its stack has gone to the dead
    // wall (a null entry is how a live draw knows it has reached the dead wall).
    std::vector<std::unique_ptr<MahjongTileStack>> master_tile_list;
    std::vector<std::unique_ptr<MahjongTileStack>> dead_wall;  // 0 .. 6 in wall order
    engine::SceneObject* dead_wall_origin;                     // anchor "Dead Wall"
    int32_t dead_wall_draw_index = 6;  // replacement cursor: dead-wall stack drawn next
    float global_tile_scale = 2;
    // Dora and ura-dora tiles (the successors of the indicators and of the tiles under
    // them), in reveal order. Logical hands point at these lists, so they stay in place.
    TileList doras;
    TileList ura_doras;
    // The revealed indicators and the tiles under them, in reveal order, as the table
    // shows them (they may leave the dead wall with a replacement draw later).
    std::vector<MahjongTileData> dora_indicators;
    std::vector<MahjongTileData> ura_dora_indicators;
    std::array<engine::SceneObject*, 4> walls;  // anchors "east Wall" .. "north Wall"
    float wall_offset_x = 9;
    float wall_offset_z = 9;
    int32_t active_wall = 0;    // wall that receives the next stack: stacks built / 17
    bool dont_shuffle = false;  // scripted rounds: always break at stack 0
    TileController* tc = nullptr;
    MahjongTile* temp = nullptr;       // first tile of a pair waiting for its partner
    int32_t current_active_stack = 0;  // stack that live draws take from
    int32_t dora_index = 4;            // dead-wall stack of the next indicator
    // Told of every revealed indicator (the visible-tile record counts it); may be empty.
    std::function<void(const MahjongTileData& indicator)> on_dora_revealed;
    // Tiles dropped from the dead wall by replacement draws (and the live tiles a kan
    // gives up where the rules say so): never drawn, still lying where they were (the indicators
    // among them stay face up). Kept so every tile of the round can still be accounted for; emptied
    // by flushTiles.
    std::vector<MahjongTile*> dropped_tiles;

    // ---- operations --------------------------------------------------------------
    /// Feeds the next tile of the deck: every second tile completes a stack (the earlier
    /// one of the pair at the bottom).
    void addTile(MahjongTile& tile);
    /// After all 68 stacks exist: chooses the break, sets the dead wall aside, sets the
    /// draw position and reveals the first indicator.
    void breakWall();
    /// The next live tile; null once the live wall is exhausted.
    MahjongTile* getNextTile();
    /// Right after a live draw: whether that was the last live tile.
    bool isLastTile() const;
    /// Turns the next indicator face up and lists one dora and one ura-dora; five at most.
    void revealDora();
    /// One replacement draw after a kan (null when none is left); always followed by
    /// nullifyDeadWallDraw.
    MahjongTile* deadWallDraw();
    void nullifyDeadWallDraw();
    /// The live wall gives up its last tile (the one that would be drawn last), as it does
    /// for each kan where the dead wall is kept at fourteen; nothing once it is empty.
    void shortenLiveWall();
    /// Empties every stack and list for the next round.
    void flushTiles();
    /// Appends a stack to the dead wall, its tiles moving under the dead-wall anchor.
    void addToDeadWall(std::unique_ptr<MahjongTileStack> stack);
    static WallDir indexToWallDir(int32_t index) { return static_cast<WallDir>(index / 17); }
    /// Local position (in its wall) of the next stack to be built; sets active_wall.
    engine::Vec3 getNextStackPos();

    /// Live tiles still in the wall (top and bottom of every live stack).
    int liveTilesLeft() const;

  private:
    void placeInWall(MahjongTile& tile, const engine::Vec3& pos) const;
    void shiftStack(int32_t index, float dx) const;

    engine::Random& random_;
};

}  // namespace riichi
