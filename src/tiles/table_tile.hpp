#pragma once
// The table-side tile and meld: one of the 136 tile objects, and a called meld
// or closed quad made of them. Their place in the scene (moves, laying down,
// facing) is wired up by the table; here is what the rules side needs of them.

#include <string>
#include <vector>

#include "tiles/meld_data.hpp"
#include "tiles/tile_data.hpp"

namespace riichi {

class TileController;       // the table driver that made the tile
class AnimationController;  // the tile's move queue
class SoundController;      // the table's sound effects

class MahjongTile {
  public:
    enum class FacingDir : int32_t { up = 0, down = 1 };

    TileSuit tile_suit = TileSuit::bad_suit;
    TileValue tile_value = TileValue::bad_value;
    TileLocation tile_location = TileLocation::wall;
    TileController* parent_tile_controller = nullptr;
    std::string tile_name;  // "5 bamboo", "east wind"
    MahjongTileData data;
    AnimationController* animation_controller = nullptr;
    SoundController* sound_controller = nullptr;
    FacingDir facing = FacingDir::down;

    MahjongTile() = default;
    MahjongTile(TileValue v, TileSuit s);
    /// Copies suit, value, location and name (not the table links).
    MahjongTile(const MahjongTile& tile);
    MahjongTile& operator=(const MahjongTile&) = delete;

    void generateName();
    void setFaceUp() { facing = FacingDir::up; }
    void setFaceDown() { facing = FacingDir::down; }
    void flipTile() { facing = facing == FacingDir::up ? FacingDir::down : FacingDir::up; }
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
