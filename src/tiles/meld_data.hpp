#pragma once
// Melds and waits as values: what logical hands hold and the rules read.

#include <cstdint>
#include <string>

#include "tiles/tile_data.hpp"

namespace riichi {

enum class MeldType : int32_t { none = 0, straight = 1, pair = 2, triple = 3, quad = 4 };

using MeldGroup = engine::FixedList<MahjongTileData, 4>;

struct MeldData {
    MeldGroup group;
    MeldType meld_type = MeldType::none;
    TileSuit meld_suit = TileSuit::bad_suit;  // the suit of the first tile
    bool open = false;  // called from another seat (added and discard quads too; closed quads not)
    // The triple was completed by the tile won on by ron: it scores as an open
    // triple for fu and for the concealed-triple yaku, though the hand stays closed.
    bool completed_by_ron = false;

    MeldData() = default;
    template <size_t N>
    MeldData(const engine::FixedList<MahjongTileData, N>& init_group, MeldType init_type,
             bool is_open)
        : meld_type(init_type), open(is_open) {
        for (const auto& t : init_group) group.push_back(t);
        // An empty group takes the suit of a default tile value.
        meld_suit = group.empty() ? TileSuit::bamboo : group[0].suit;
    }
    MeldData(MahjongTileData first, MahjongTileData second, MahjongTileData third,
             MeldType init_type, bool is_open)
        : meld_type(init_type), meld_suit(first.suit), open(is_open) {
        group.push_back(first);
        group.push_back(second);
        group.push_back(third);
    }
    MeldData(MahjongTileData first, MahjongTileData second)
        : meld_type(MeldType::pair), meld_suit(first.suit) {
        group.push_back(first);
        group.push_back(second);
    }

    TileValue firstValue() const { return group.empty() ? TileValue::bad_value : group[0].val; }
    const MahjongTileData& first() const { return group[0]; }
    void sortMeldData();
    void turnPonIntoKan(const MahjongTileData& tile);
    bool isGreen() const;
    bool terminalInMeld() const;
    bool terminalOnlyMeld() const;
    /// Some tile is an honour; the rules only form melds that are all honours or none.
    bool honourOnlyMeld() const {
        for (const auto& t : group)
            if (t.isHonor()) return true;
        return false;
    }
    bool honourOrTerminalOnly() const { return terminalOnlyMeld() || honourOnlyMeld(); }
    /// Counts as a concealed triple (or quad) for fu and the concealed-triple yaku.
    bool concealedSet() const {
        return (meld_type == MeldType::triple || meld_type == MeldType::quad) && !open &&
               !completed_by_ron;
    }
    /// Three or four tiles in a straight line of one suit (callers pass ascending lists).
    template <size_t N>
    static bool isStraight(const engine::FixedList<MahjongTileData, N>& list) {
        if (list.size() != 3 && list.size() != 4) return false;
        return isAdjacent(list[0], list[1]) && isAdjacent(list[1], list[2]);
    }
    std::string getString() const;
    void printMeld() const;
};

struct WaitTile {
    enum class WaitType : int32_t {
        open = 0,      // two-sided wait on a run
        edge = 1,      // one-sided wait on a run ending at one or nine
        twopair = 2,   // either of two pairs
        middle = 3,    // inside a run
        pair = 4,      // single tile for the pair
        notsure = 5,   // not determined
        thirteen = 6,  // thirteen-sided thirteen orphans
        koku_single = 7
    };
    MahjongTileData tile;
    WaitType type = WaitType::notsure;

    WaitTile() = default;
    WaitTile(MahjongTileData t, WaitType w) : tile(t), type(w) {}
    bool operator==(const WaitTile& o) const { return tile == o.tile && type == o.type; }
};

const char* waitTypeName(WaitTile::WaitType w);
const char* meldTypeName(MeldType m);

}  // namespace riichi
