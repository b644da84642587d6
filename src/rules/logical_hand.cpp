// Construction, order, text forms, called melds and the small hand measures.
#include "rules/logical_hand.hpp"

#include <utility>

#include "engine/log.hpp"
#include "rules/yaku_table.hpp"

namespace riichi {
namespace {

using Y = LogicalHand::YakuType;

// The per-hand han and multiplier arrays, loaded from the yaku tables.
constexpr std::array<int32_t, LogicalHand::kYakuCount> hanColumn(bool open_hand) {
    std::array<int32_t, LogicalHand::kYakuCount> out{};
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = open_hand ? kYakuTable[i].open_han : kYakuTable[i].closed_han;
    return out;
}
constexpr std::array<int32_t, LogicalHand::kYakumanCount> multiplierColumn() {
    std::array<int32_t, LogicalHand::kYakumanCount> out{};
    for (size_t i = 0; i < out.size(); ++i) out[i] = kYakumanTable[i].multiplier;
    return out;
}
constexpr auto kClosedHan = hanColumn(false);
constexpr auto kOpenHan = hanColumn(true);
constexpr auto kYakumanMultipliers = multiplierColumn();

bool isOrphan(const MahjongTileData& t) {
    return t.isHonor() || t.isTerminal();
}

}  // namespace

const TileList& LogicalHand::noDoras() {
    static const TileList empty;
    return empty;
}

const char* LogicalHand::yakuName(YakuType y) {
    const auto i = static_cast<size_t>(y);
    return i < kYakuTable.size() ? kYakuTable[i].code : "unknown";
}

const char* LogicalHand::yakuLabel(YakuType y) {
    const auto i = static_cast<size_t>(y);
    return i < kYakuTable.size() ? kYakuTable[i].label : "unknown";
}

int32_t LogicalHand::countRedFives() const {
    int32_t n = 0;
    for (const MahjongTileData& t : tiles) n += t.red_five;
    for (const MeldData& m : melds)
        for (const MahjongTileData& t : m.group) n += t.red_five;
    return n;
}

const char* LogicalHand::yakumanName(YakumanType y) {
    const auto i = static_cast<size_t>(y);
    return i < kYakumanTable.size() ? kYakumanTable[i].code : "unknown";
}

LogicalHand::LogicalHand()
    : yakuman_multipliers(kYakumanMultipliers),
      closed_han_values(kClosedHan),
      open_han_values(kOpenHan) {
    last_tile_drawn = MahjongTileData::nullTile();
}

LogicalHand::LogicalHand(std::string_view tiles_string) : LogicalHand() {
    // Every single space separates two pieces; each piece is read as a short name.
    size_t start = 0;
    while (start <= tiles_string.size()) {
        size_t end = tiles_string.find(' ', start);
        if (end == std::string_view::npos) end = tiles_string.size();
        if (!tiles.push_back(MahjongTileData(tiles_string.substr(start, end - start)))) break;
        start = end + 1;
    }
}

LogicalHand LogicalHand::cloneHand() const {
    LogicalHand h;
    h.tiles = tiles;
    for (const MeldData& m : melds) {
        MeldData copy(m.group, m.meld_type, m.open);
        copy.meld_suit = m.meld_suit;
        h.melds.push_back(copy);
    }
    h.open = open;
    h.visible_tiles = visible_tiles;
    h.last_added_tile = last_added_tile;
    h.last_tile_drawn = last_tile_drawn;
    h.doras = doras;
    h.ura_doras = ura_doras;
    h.direction = direction;
    h.rules = rules;
    return h;
}

LogicalHand LogicalHand::scoringCopy() const {
    LogicalHand h;
    h.melds = melds;
    h.last_tile_drawn = last_tile_drawn;
    h.direction = direction;
    h.visible_tiles = visible_tiles;
    h.doras = doras;
    h.ura_doras = ura_doras;
    h.rules = rules;
    h.roundFlags() = roundFlags();
    h.win_by_ron = win_by_ron;
    h.discard_into_ron = discard_into_ron;
    h.table_wind = table_wind;
    h.seat_wind = seat_wind;
    h.yakuman_multipliers = yakuman_multipliers;
    h.closed_han_values = closed_han_values;
    h.open_han_values = open_han_values;
    return h;
}

// ---- order and text forms -------------------------------------------------------

void LogicalHand::sortHand(TileList& list) {
    // Insertion sort: lists are at most a hand long, and equal tiles are interchangeable.
    for (size_t i = 1; i < list.size(); ++i) {
        const MahjongTileData t = list[i];
        size_t j = i;
        while (j > 0 && tileOrderLess(t, list[j - 1])) {
            list[j] = list[j - 1];
            --j;
        }
        list[j] = t;
    }
}

void LogicalHand::sortHand() {
    sortHand(tiles);
}

TileList LogicalHand::regurgitateMelds(bool trim_kans) const {
    TileList out;
    // A seven-pairs decomposition keeps its tiles in `tiles` too.
    if (melds.size() != 7) out = tiles;
    for (const MeldData& m : melds)
        for (const MahjongTileData& t : m.group) out.push_back(t);
    if (trim_kans)
        for (const MeldData& m : melds)
            if (m.meld_type == MeldType::quad && !m.group.empty()) out.remove(m.group[0]);
    return out;
}

std::string LogicalHand::getHandStringRegurg() const {
    const TileList all = regurgitateMelds(false);
    std::string s;
    for (size_t i = 0; i < all.size(); ++i) {
        const bool last = i + 1 == all.size();
        if (!last && all[i] == MahjongTileData::nullTile()) {
            s += "BADTILE";
        } else {
            s += all[i].getShortName();
        }
        if (!last) s += ' ';
    }
    return s;
}

std::string LogicalHand::getHandString(bool direction_prefix) const {
    std::string s;
    if (direction_prefix) s = "True HAND: ";
    for (const MahjongTileData& t : tiles) {
        if (t == MahjongTileData::nullTile()) {
            s += "BADTILE";
        } else {
            s += t.getShortName();
            s += ' ';
        }
    }
    return s;
}

void LogicalHand::printTileList(const TileList& list) {
    if (!engine::logEnabled()) return;
    std::string s;
    for (const MahjongTileData& t : list) {
        s += t.getShortName();
        s += ' ';
    }
    engine::debugLog(s);
}

// ---- called melds -------------------------------------------------------------------

void LogicalHand::movePonToMelds(MeldData meld) {
    if (meld.group.empty()) return;
    tiles.push_back(meld.group[0]);
    for (const MahjongTileData& t : meld.group) {
        if (!tiles.remove(t)) {
            engine::debugLog("Could not find pon in logical hand, something's gone sideways.");
            return;
        }
    }
    meld.open = true;
    open = true;
    melds.push_back(meld);
}

void LogicalHand::moveChiToMelds(MeldData meld) {
    if (meld.group.size() < 3) return;
    tiles.push_back(meld.group[2]);
    for (const MahjongTileData& t : meld.group) {
        if (!tiles.remove(t)) {
            engine::debugLog("Could not find a tile in logical hand, the one that you stole?");
            return;
        }
    }
    meld.open = true;
    open = true;
    melds.push_back(meld);
    MeldData& added = melds.back();
    // Ascending whatever the meld's type, so a straight's first tile is its lowest.
    for (size_t i = 0; i < added.group.size(); ++i)
        for (size_t j = i + 1; j < added.group.size(); ++j)
            if (added.group[j].val < added.group[i].val) std::swap(added.group[i], added.group[j]);
}

MeldData* LogicalHand::findPonWithTile(const MahjongTileData& tile) {
    for (MeldData& m : melds)
        if (!m.group.empty() && m.group[0] == tile && m.meld_type == MeldType::triple) return &m;
    return nullptr;
}

void LogicalHand::checkOpenHand() {
    open = false;
    for (const MeldData& m : melds)
        if (m.open) open = true;
}

void LogicalHand::addCalledTiles(LogicalHand& temp) const {
    for (const MeldData& m : melds)
        for (const MahjongTileData& t : m.group) temp.tiles.push_back(t);
}

void LogicalHand::clearMelds() {
    melds.clear();
    open = false;
}

// ---- measures used by the computer seats ----------------------------------------------

int32_t LogicalHand::numKokushiTiles() const {
    bool seen[34] = {};
    int32_t others = 0;
    for (const MahjongTileData& t : tiles) {
        const int32_t k = t.toInt();
        if (isOrphan(t) && t.isValid()) continue;
        if (k >= 0 && k < 34) {
            if (!seen[k]) ++others;
            seen[k] = true;
        } else {
            ++others;  // an invalid tile is no orphan either
        }
    }
    return 13 - others;
}

int32_t LogicalHand::getNumUniquePair() const {
    int32_t counts[34] = {};
    for (const MahjongTileData& t : tiles) {
        const int32_t k = t.toInt();
        if (k >= 0 && k < 34) ++counts[k];
    }
    int32_t pairs = 0;
    for (int32_t c : counts) pairs += c == 2;
    return pairs;
}

bool LogicalHand::checkTanyao() {
    tanyao_possible = true;
    for (const MahjongTileData& t : tiles)
        if (t.isHonor() || t.isTerminal()) tanyao_possible = false;
    for (const MeldData& m : melds)
        for (const MahjongTileData& t : m.group)
            if (t.isHonor() || t.isTerminal()) tanyao_possible = false;
    return tanyao_possible;
}

bool LogicalHand::yakuhaiPossible() const {
    int32_t by_value[19] = {};
    auto count = [&](const MahjongTileData& t) {
        const int32_t v = t.value();
        if (t.isMyHonor(seat_wind) && v >= 0 && v < 19) ++by_value[v];
    };
    for (const MahjongTileData& t : tiles) count(t);
    for (const MeldData& m : melds)
        for (const MahjongTileData& t : m.group) count(t);
    for (int32_t c : by_value)
        if (c >= 3) return true;
    return false;
}

}  // namespace riichi
