#include "table/wall_shuffle.hpp"

#include <random>

#include "table/wall_controller.hpp"

namespace riichi {

int32_t recordTileCode(const MahjongTileData& t) {
    if (!t.isValid()) return 0;
    const int32_t v = t.value();
    // The format gives each red five a code of its own: 51 man, 52 pin, 53 sou.
    if (t.red_five && v == 5) {
        if (t.suit == TileSuit::man) return 51;
        if (t.suit == TileSuit::circle) return 52;
        if (t.suit == TileSuit::bamboo) return 53;
    }
    switch (t.suit) {
        case TileSuit::man:
            return 10 + v;
        case TileSuit::circle:
            return 20 + v;
        case TileSuit::bamboo:
            return 30 + v;
        case TileSuit::wind:
            return 41 + (v - static_cast<int32_t>(TileValue::east));
        case TileSuit::dragon:
            return 45 + (v - static_cast<int32_t>(TileValue::white));
        case TileSuit::bad_suit:
            break;
    }
    return 0;
}

namespace {
constexpr char kHex[] = "0123456789abcdef";

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

std::string wallHash(const std::vector<int32_t>& wall, std::string_view salt_hex) {
    if (salt_hex.size() % 2 != 0) return {};
    std::string bytes;
    bytes.reserve(wall.size() + salt_hex.size() / 2);
    for (const int32_t c : wall) {
        if (c < 0 || c > 255) return {};
        bytes += static_cast<char>(c);
    }
    for (size_t i = 0; i < salt_hex.size(); i += 2) {
        const int hi = hexDigit(salt_hex[i]), lo = hexDigit(salt_hex[i + 1]);
        if (hi < 0 || lo < 0) return {};
        bytes += static_cast<char>(hi * 16 + lo);
    }
    return sha256Hex(bytes);
}

WallShuffle commitWall(const WallController& wall) {
    WallShuffle out;
    std::vector<int32_t> codes;
    codes.reserve(136);
    auto add = [&](const MahjongTileStack* s) {
        if (!s) return;
        for (const MahjongTile* t : {s->bot, s->top})
            if (t) codes.push_back(recordTileCode(t->toData()));
    };
    for (const auto& s : wall.dead_wall) add(s.get());
    const auto n = static_cast<int32_t>(wall.master_tile_list.size());
    for (int32_t k = 0; k < n; ++k)
        add(wall.master_tile_list[static_cast<size_t>((wall.current_active_stack + k) % n)].get());
    if (codes.size() != 136 || wall.dead_wall.size() != WallController::kDeadWallStacks) return out;
    out.wall = std::move(codes);
    std::random_device entropy;
    for (int i = 0; i < 4; ++i) {
        const uint32_t word = entropy();
        for (int b = 0; b < 4; ++b) {
            const uint32_t byte = (word >> (8 * b)) & 0xff;
            out.salt += kHex[byte >> 4];
            out.salt += kHex[byte & 0xf];
        }
    }
    out.sha256 = wallHash(out.wall, out.salt);
    return out;
}

}  // namespace riichi
