#include "tiles/short_names.hpp"

#include "engine/debug_break.hpp"

namespace riichi {

const char* suitName(TileSuit s) {
    switch (s) {
        case TileSuit::bamboo:
            return "bamboo";
        case TileSuit::circle:
            return "circle";
        case TileSuit::man:
            return "man";
        case TileSuit::wind:
            return "wind";
        case TileSuit::dragon:
            return "dragon";
        default:
            return "bad_suit";
    }
}

const char* valueName(TileValue v) {
    static const char* const names[] = {
        "zero", "one",  "two",   "three", "four",  "five",  "six",   "seven", "eight",    "nine",
        "ten",  "east", "south", "west",  "north", "white", "green", "red",   "bad_value"};
    const int32_t i = static_cast<int32_t>(v);
    if (i < 0 || i > 18) return "bad_value";
    return names[i];
}

const char* sideName(int32_t side) {
    static const char* const names[] = {"east", "south", "west", "north"};
    return side >= 0 && side < 4 ? names[side] : "bad_side";
}

MahjongTileData::MahjongTileData(std::string_view short_name) {
    const char c0 = short_name.size() > 0 ? short_name[0] : '\0';
    const char c1 = short_name.size() > 1 ? short_name[1] : '\0';
    switch (c0) {
        case 'b':
            suit = TileSuit::bamboo;
            break;
        case 'c':
            suit = TileSuit::circle;
            break;
        case 'd':
            suit = TileSuit::dragon;
            break;
        case 'm':
            suit = TileSuit::man;
            break;
        case 'w':
            suit = TileSuit::wind;
            break;
        default:
            engine::debugBreak();
            break;
    }
    if (c1 == '0' && suit != TileSuit::wind && suit != TileSuit::dragon) {
        val = TileValue::five;
        red_five = true;
    } else if (c1 >= '0' && c1 <= '9') {
        val = static_cast<TileValue>(c1 - '0');
    } else {
        switch (c1) {
            case 'e':
                val = TileValue::east;
                break;
            case 's':
                val = TileValue::south;
                break;
            case 'n':
                val = TileValue::north;
                break;
            case 'g':
                val = TileValue::green;
                break;
            case 'r':
                val = TileValue::red;
                break;
            case 'w':
                val = suit == TileSuit::wind ? TileValue::west : TileValue::white;
                break;
            default:
                engine::debugBreak();
                break;
        }
    }
    int_value = computeInt(val, suit);
}

std::string MahjongTileData::getName() const {
    std::string s = valueName(val);
    s += ' ';
    s += suitName(suit);
    return s;
}

std::string MahjongTileData::getShortName() const {
    std::string s(1, suitName(suit)[0]);
    if (red_five && val == TileValue::five && suit <= TileSuit::man)
        s += '0';
    else if (suit == TileSuit::wind || suit == TileSuit::dragon)
        s += valueName(val)[0];
    else
        s += std::to_string(value());
    return s;
}

bool parseShortName(std::string_view s, MahjongTileData& out) {
    // Checked before the lenient reader runs, so bad input never asks for a debug break.
    if (s.size() != 2 || std::string_view("bcdmw").find(s[0]) == std::string_view::npos ||
        std::string_view("0123456789eswngr").find(s[1]) == std::string_view::npos)
        return false;
    const MahjongTileData t(s);
    // One of the 34 real tiles, written exactly as it is read ("w3" or "dn" are not).
    if (t.realKind() < 0 || t.getShortName() != s) return false;
    out = t;
    return true;
}

namespace {
std::string quoted(std::string_view token) {
    std::string q = "\"";
    for (char ch : token) {
        if (static_cast<unsigned char>(ch) < 0x20 || ch == '"' || ch == '\\' ||
            static_cast<unsigned char>(ch) >= 0x7f) {
            static const char* hex = "0123456789abcdef";
            q += "\\x";
            q += hex[(static_cast<unsigned char>(ch) >> 4) & 15];
            q += hex[static_cast<unsigned char>(ch) & 15];
        } else {
            q += ch;
        }
    }
    q += '"';
    return q;
}
}  // namespace

ParseError parseTileList(std::string_view text, TileList& out) {
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (i >= text.size()) break;
        size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\t') ++j;
        const std::string_view token = text.substr(i, j - i);
        MahjongTileData t;
        if (!parseShortName(token, t)) {
            // Keep the message short even for a huge bad token.
            return ParseError{"unknown tile " + quoted(token.substr(0, 16))};
        }
        if (out.full()) return ParseError{"too many tiles at " + quoted(token)};
        out.push_back(t);
        i = j;
    }
    return {};
}

std::string tileListString(const TileList& tiles) {
    std::string s;
    for (const auto& t : tiles) {
        if (!s.empty()) s += ' ';
        s += t.getShortName();
    }
    return s;
}

}  // namespace riichi
