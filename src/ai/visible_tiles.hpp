#pragma once
// VisibleTiles: the table's record of what lies open. Its counting side (how
// many copies of each kind every seat can see) is plain logic that works
// without a display and is what the computer seats read; its placing side lays
// discards and called melds out on the table, leaves ghost copies of stolen
// discards, dims discards and highlights tiles, through the tile objects'
// own operations.
//
// Sections: counting, placing discards, placing melds, dimming and
// highlights, reset.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math3d.hpp"
#include "engine/random.hpp"
#include "tiles/table_tile.hpp"
#include "tiles/tile_data.hpp"

namespace engine {
class SceneObject;
}

namespace riichi {

class VisibleTiles {
  public:
    static constexpr int kKinds = 34;
    static constexpr float kDimAlpha = 0.6f;  // discards while the human may call; ghost copies

    /// Counting only: no anchors and nothing is placed (tools, tests, worker snapshots).
    VisibleTiles() = default;
    /// On the table: `object` is the record's own scene object, the parent of the anchors
    /// made by start(). `random` gives the discard jitter and must outlive the record.
    VisibleTiles(engine::SceneObject& object, engine::Random& random);
    VisibleTiles(const VisibleTiles&) = delete;
    VisibleTiles& operator=(const VisibleTiles&) = delete;

    // ---- fields (indexed by DiscardDir: the table side a seat sits at) -------------
    std::array<std::vector<MahjongTile*>, 4> discards;  // each seat's row, in discard order
    std::array<std::vector<MahjongTile*>, 4> calls;     // each seat's called tiles, as placed
    std::array<int32_t, kKinds> visible_tiles{};        // visible copies per integer form
    // Position in each seat's row of its riichi discard; -1 while that seat is not in riichi.
    std::array<int32_t, 4> riichi_at{-1, -1, -1, -1};
    std::array<engine::SceneObject*, 4> discard_origin{};
    std::array<engine::SceneObject*, 4> calls_origin{};
    std::array<engine::Vec3, 4> tile_offset{};       // next discard, local to its anchor
    std::array<engine::Vec3, 4> call_tile_offset{};  // next called tile, local to its anchor
    float discard_origin_offset_x = 1.75f;
    float discard_origin_offset_z = 2.75f;
    float calls_x_offset = 21;                      // divided by the scale in start()
    float calls_z_offset = -21.5f;                  // divided by the scale in start()
    float global_tile_scale = 2;                    // every layout step below is divided by it
    bool jitter = false;                            // each discard gets a small random twist
    std::vector<engine::SceneObject*> ghost_tiles;  // translucent copies of stolen discards

    /// Table set-up, once, after the table objects exist and the layout fields are set:
    /// divides the call offsets by the scale and makes the eight anchors.
    void start();

    // ---- counting ------------------------------------------------------------------
    int32_t getNumTilesVisible(const MahjongTileData& tile) const;
    void updateVisibleTileArray(const MahjongTileData& tile);
    void resetVisibleTiles() { visible_tiles.fill(0); }

    // ---- placing -------------------------------------------------------------------
    /// Lays the tile at the end of seat `d`'s discard row, face up, and counts it.
    void discardTile(MahjongTile& tile, DiscardDir d);
    /// After discardTile of a riichi discard: turns it sideways and makes room for it.
    void riichiSpin(MahjongTile& tile, DiscardDir d);
    /// Chi, pon or open kan of `discard`, which the caller has laid sideways. Absent
    /// arguments are ignored.
    void addMeldToCall(Meld* meld, DiscardDir d, MahjongTile* discard);
    /// Closed kan (four tiles, closed) or added kan (the former pon with its fourth tile
    /// appended, open); the counts are not touched.
    void addMeldToCall(Meld* meld, DiscardDir d);
    /// The tiles of a meld called from a discard, in the order they go down for seat `d`
    /// (from its right to its left); the discard is found in its discarder's row.
    std::vector<MahjongTile*> placingOrder(const Meld& meld, DiscardDir d,
                                           MahjongTile& discard) const;

    // ---- dimming, ghosts and highlights --------------------------------------------
    void dimDiscards(const MahjongTile* discard, float alpha);
    void unDimDiscards();
    static void makeGhost(engine::SceneObject& object, float alpha);
    static void unGhost(engine::SceneObject& object);
    /// Leaves a translucent copy of the stolen discard in the row of `d`, its discarder.
    void makeGhostCopy(const MahjongTile& discard, DiscardDir d);
    void flipGhostTiles();
    static void highlightTile(MahjongTile* tile);
    static void unhighlightTile(MahjongTile* tile);

    // ---- reset ---------------------------------------------------------------------
    /// Empties the rows, calls and counts and destroys the ghost copies; the tiles
    /// themselves are left where they lie for the table to gather.
    void clearDiscardsAndCalls();

  private:
    void attach(MahjongTile& tile, engine::SceneObject* anchor) const;
    void placeCalled(MahjongTile& tile, DiscardDir d);

    engine::SceneObject* object_ = nullptr;
    engine::Random* random_ = nullptr;
};

const char* discardDirName(DiscardDir d);

}  // namespace riichi
