#include "tiles/table_tile.hpp"

#include <utility>

namespace riichi {

MahjongTile::MahjongTile(TileValue v, TileSuit s) : tile_suit(s), tile_value(v), data(v, s) {
    generateName();
    setFaceUp();
}

MahjongTile::MahjongTile(const MahjongTile& tile)
    : tile_suit(tile.tile_suit),
      tile_value(tile.tile_value),
      tile_location(tile.tile_location),
      tile_name(tile.tile_name),
      data(tile.tile_value, tile.tile_suit) {}

void MahjongTile::generateName() {
    const int32_t v = static_cast<int32_t>(tile_value);
    tile_name = (v >= 1 && v <= 9) ? std::to_string(v) : valueName(tile_value);
    tile_name += ' ';
    tile_name += suitName(tile_suit);
}

bool MahjongTile::isAdjacent(const MahjongTile& second) const {
    if (second.data.isHonor() || second.tile_suit != tile_suit) return false;
    const int32_t d = static_cast<int32_t>(tile_value) - static_cast<int32_t>(second.tile_value);
    return d == 1 || d == -1;
}

MeldData Meld::toData() const {
    MeldData m;
    for (const MahjongTile* t : group) m.group.push_back(t->toData());
    m.open = open;
    m.meld_type = meld_type;
    m.meld_suit = group.empty() ? TileSuit::bad_suit : group[0]->tile_suit;
    return m;
}

void Meld::sortMeld() {
    for (size_t i = 0; i < group.size(); ++i)
        for (size_t j = i + 1; j < group.size(); ++j)
            if (group[j]->tile_value < group[i]->tile_value) std::swap(group[i], group[j]);
}

void Meld::addGroup(const std::vector<MahjongTile*>& new_group) {
    group.insert(group.end(), new_group.begin(), new_group.end());
}

bool Meld::terminalInMeld() const {
    for (const MahjongTile* t : group)
        if (t->data.isNumberTerminal()) return true;
    return false;
}

bool Meld::terminalOnlyMeld() const {
    for (const MahjongTile* t : group)
        if (!t->data.isNumberTerminal()) return false;
    return true;
}

bool Meld::honourInMeld() const {
    for (const MahjongTile* t : group)
        if (t->data.isHonor()) return true;
    return false;
}

}  // namespace riichi
