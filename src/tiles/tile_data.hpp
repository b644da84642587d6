#pragma once
// One tile as a plain value, its integer form (0 .. 33, the index of every
// per-kind table) and its two-letter short name ("b1" .. "dr").

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/fixed_list.hpp"

namespace riichi {

enum class TileSuit : int32_t {
    bamboo = 0,
    circle = 1,
    man = 2,
    wind = 3,
    dragon = 4,
    bad_suit = 5
};

// There is no member 0 and none 10: winds start at 11 so that value + 16 is the integer form.
enum class TileValue : int32_t {
    one = 1,
    two,
    three,
    four,
    five,
    six,
    seven,
    eight,
    nine,
    east = 11,
    south = 12,
    west = 13,
    north = 14,
    white = 15,
    green = 16,
    red = 17,
    bad_value = 18
};

/// A seat's fixed table side (absolute seat i, seat 0 the human, sits at east + i); no
/// wind of the round.
enum class DiscardDir : int32_t { east = 0, south = 1, west = 2, north = 3 };

/// "east", "south", "west", "north" for a table side 0 .. 3 (a DiscardDir or a
/// wall number); "bad_side" otherwise.
const char* sideName(int32_t side);

enum class TileLocation : int32_t {
    wall = 0,
    discards = 1,
    east_hand = 11,
    south_hand = 21,
    west_hand = 31,
    north_hand = 41
};

const char* suitName(TileSuit s);
const char* valueName(TileValue v);

struct MahjongTileData {
    TileValue val = TileValue::bad_value;
    TileSuit suit = TileSuit::bad_suit;
    int32_t int_value = -1;  // integer form cached at construction; not kept in step by + and -
    // A red five (short name "b0", "c0", "m0"): a dora of its own. The rules see a plain
    // five, so equality and order ignore it.
    bool red_five = false;

    constexpr MahjongTileData() = default;
    constexpr MahjongTileData(TileValue val_in, TileSuit suit_in)
        : val(val_in), suit(suit_in), int_value(computeInt(val_in, suit_in)) {}
    /// From an integer form; out-of-range input gives a tile that fails isValid.
    static constexpr MahjongTileData fromInt(int32_t i) {
        MahjongTileData t;
        t.int_value = i;
        if (i >= 27 && i <= 30) {
            t.suit = TileSuit::wind;
            t.val = static_cast<TileValue>(i - 16);
        } else if (i >= 31) {
            t.suit = TileSuit::dragon;
            t.val = static_cast<TileValue>(i - 16);
        } else if (i <= 8) {
            t.suit = TileSuit::bamboo;
            t.val = static_cast<TileValue>(i + 1);
        } else if (i > 17) {
            t.suit = TileSuit::man;
            t.val = static_cast<TileValue>(i - 17);
        } else {
            t.suit = TileSuit::circle;
            t.val = static_cast<TileValue>(i - 8);
        }
        return t;
    }
    /// Reads a short name the lenient way (only two characters looked at; a bad
    /// character asks for a debug break and leaves the null part). Use
    /// parseShortName for outside input.
    explicit MahjongTileData(std::string_view short_name);

    static constexpr MahjongTileData nullTile() { return MahjongTileData(); }

    static constexpr int32_t computeInt(TileValue v, TileSuit s) {
        const int32_t vi = static_cast<int32_t>(v);
        if (s == TileSuit::wind || s == TileSuit::dragon) return vi + 16;
        return vi + 9 * static_cast<int32_t>(s) - 1;
    }

    constexpr bool operator==(const MahjongTileData& o) const {
        return val == o.val && suit == o.suit;
    }
    constexpr int32_t hashCode() const {
        return static_cast<int32_t>(suit) + 17 * static_cast<int32_t>(val);
    }

    constexpr int32_t value() const { return static_cast<int32_t>(val); }
    constexpr bool isHonor() const { return suit == TileSuit::wind || suit == TileSuit::dragon; }
    constexpr bool isTerminal() const { return val == TileValue::one || val == TileValue::nine; }
    /// One or nine of a number suit.
    constexpr bool isNumberTerminal() const { return !isHonor() && isTerminal(); }
    constexpr bool isTerminalOrHonor() const { return isHonor() || isTerminal(); }
    constexpr bool isGreen() const {
        if (suit == TileSuit::dragon) return val == TileValue::green;
        if (suit != TileSuit::bamboo) return false;
        return val == TileValue::two || val == TileValue::three || val == TileValue::four ||
               val == TileValue::six || val == TileValue::eight;
    }
    /// The computer seats' value-honour measure: the seat wind, east, or any dragon.
    constexpr bool isMyHonor(int32_t seat_wind) const {
        return value() == seat_wind || val == TileValue::east || suit == TileSuit::dragon;
    }
    constexpr bool isValid() const {
        const int32_t v = value();
        if (suit == TileSuit::bad_suit || val == TileValue::bad_value || v == 0 || int_value == -1)
            return false;
        const bool in_range = static_cast<uint32_t>(int_value) <= 34u;
        const bool real_suit = static_cast<int32_t>(suit) >= 0 && static_cast<int32_t>(suit) <= 4;
        if ((v >= 1 && v <= 9) || (v >= 15 && v <= 17 && suit == TileSuit::dragon))
            return in_range && real_suit;
        return in_range && v >= 11 && v <= 14 && suit == TileSuit::wind;
    }

    constexpr int32_t toInt() const { return computeInt(val, suit); }
    constexpr int32_t getInt() const { return int_value; }

    /// Changes the value by n keeping suit and int_value (never the red mark); the null
    /// tile when the result is invalid.
    constexpr MahjongTileData operator+(int32_t n) const {
        MahjongTileData t = *this;
        t.red_five = false;
        t.val = static_cast<TileValue>(value() + n);
        return t.isValid() ? t : nullTile();
    }
    constexpr MahjongTileData operator-(int32_t n) const { return *this + (-n); }

    /// Turns a dora indicator into the dora it shows, in place (a plain tile: a red
    /// indicator shows the six).
    constexpr void setDora() {
        red_five = false;
        switch (val) {
            case TileValue::nine:
                val = TileValue::one;
                break;
            case TileValue::north:
                val = TileValue::east;
                break;
            case TileValue::red:
                val = TileValue::white;
                break;
            default:
                val = static_cast<TileValue>(value() + 1);
                break;
        }
    }

    /// The integer form when this is one of the 34 real tiles, else -1 (a
    /// wind-suited nine made by arithmetic is not a real tile).
    constexpr int32_t realKind() const {
        const int32_t k = toInt();
        if (k < 0 || k > 33) return -1;
        const int32_t v = value();
        if (k < 27) return suit <= TileSuit::man && v >= 1 && v <= 9 ? k : -1;
        if (k < 31) return suit == TileSuit::wind ? k : -1;
        return suit == TileSuit::dragon ? k : -1;
    }

    /// The same tile without its red mark.
    constexpr MahjongTileData plain() const {
        MahjongTileData t = *this;
        t.red_five = false;
        return t;
    }

    std::string getName() const;
    /// "b1" .. "dr"; a red five is "b0", "c0" or "m0".
    std::string getShortName() const;
};

constexpr bool isHonor(const MahjongTileData& a) {
    return a.isHonor();
}
constexpr bool isGreen(const MahjongTileData& a) {
    return a.isGreen();
}
constexpr bool sameSuit(const MahjongTileData& a, const MahjongTileData& b) {
    return a.suit == b.suit;
}
/// a if b's value is lower, else b (on a tie: b).
constexpr MahjongTileData max(const MahjongTileData& a, const MahjongTileData& b) {
    return b.val < a.val ? a : b;
}
/// a if a's value is lower, else b (on a tie: b).
constexpr MahjongTileData min(const MahjongTileData& a, const MahjongTileData& b) {
    return a.val < b.val ? a : b;
}
constexpr bool isAdjacent(const MahjongTileData& a, const MahjongTileData& b) {
    if (a.isHonor() || a.suit != b.suit) return false;
    const int32_t d = a.value() - b.value();
    return d == 1 || d == -1;
}
constexpr bool isKanchan(const MahjongTileData& a, const MahjongTileData& b) {
    if (a.isHonor() || a.suit != b.suit) return false;
    const MahjongTileData lo = a.val < b.val ? a : b;
    const MahjongTileData hi = a.val < b.val ? b : a;
    return hi.value() - lo.value() == 2 && (lo + 2).isValid();
}

/// Big enough for any hand with its melds and any odd input the rules must refuse.
inline constexpr size_t kTileListCapacity = 40;
using TileList = engine::FixedList<MahjongTileData, kTileListCapacity>;

/// Order of the sorted hand: suit, then value (b1..b9, c1..c9, m1..m9, we ws ww wn, dw dg dr).
constexpr bool tileOrderLess(const MahjongTileData& a, const MahjongTileData& b) {
    return a.suit < b.suit || (a.suit == b.suit && a.val < b.val);
}

}  // namespace riichi
