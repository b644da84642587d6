/*
 * Converts between the protocol's tile names and tile data, in both directions. Suited tiles are
 * built from a digit and a suit letter, honours from their place in one shared string, so both
 * directions depend on its order.
 */
#include "mjai/mjai_tiles.hpp"

namespace riichi::mjai {

namespace {
constexpr std::string_view kHonours = "ESWNPFC";  // east .. north, white, green, red
}  // namespace

bool parseTile(std::string_view name, MahjongTileData& out) {
    if (name.size() == 1) {
        const size_t at = kHonours.find(name[0]);
        if (at == std::string_view::npos) return false;
        // Honours follow the 27 suited kinds: E is 27, P is 31 and C is 33.
        out = MahjongTileData::fromInt(27 + static_cast<int32_t>(at));
        return true;
    }
    if (name.size() != 2 && name.size() != 3) return false;
    const char digit = name[0];
    if (digit < '1' || digit > '9') return false;
    TileSuit suit;
    switch (name[1]) {
        case 'm':
            suit = TileSuit::man;
            break;
        case 'p':
            suit = TileSuit::circle;
            break;
        case 's':
            suit = TileSuit::bamboo;
            break;
        default:
            return false;
    }
    const bool red = name.size() == 3;
    // A third character is allowed just for a red five, so "5mr" passes while "4mr" and "5mx"
    // fail.
    if (red && (name[2] != 'r' || digit != '5')) return false;
    out = MahjongTileData(static_cast<TileValue>(digit - '0'), suit);
    out.red_five = red;
    return true;
}

std::string tileName(const MahjongTileData& tile) {
    const int32_t k = tile.realKind();
    if (k < 0) return "?";
    // The reverse of the step in parseTile: kind 31 is place 4, which is P.
    if (k >= 27) return std::string(1, kHonours[static_cast<size_t>(k - 27)]);
    std::string s(1, static_cast<char>('0' + tile.value()));
    s += tile.suit == TileSuit::man ? 'm' : tile.suit == TileSuit::circle ? 'p' : 's';
    if (tile.red_five && tile.value() == 5) s += 'r';
    return s;
}

}  // namespace riichi::mjai
