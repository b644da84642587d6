#pragma once
// Small builders for rules tests: hands, called melds and wins written in the
// short-name notation, and readable forms of yaku lists for failure messages.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../tile_text.hpp"
#include "rules/logical_hand.hpp"
#include "tiles/meld_data.hpp"
#include "tiles/short_names.hpp"
#include "tiles/tile_data.hpp"

namespace riichi::testing {

// Called melds and quads as the seat puts them into a hand.
inline MeldData chi(std::string_view s) {
    return MeldData(tiles(s), MeldType::straight, true);
}
inline MeldData pon(std::string_view tile) {
    const MahjongTileData t = T(tile);
    return MeldData(t, t, t, MeldType::triple, true);
}
inline MeldData quad(std::string_view tile, bool open) {
    const MahjongTileData t = T(tile);
    return MeldData(TileList{t, t, t, t}, MeldType::quad, open);
}
inline MeldData openKan(std::string_view tile) {
    return quad(tile, true);
}
inline MeldData closedKan(std::string_view tile) {
    return quad(tile, false);
}

inline constexpr int32_t kEast = static_cast<int32_t>(TileValue::east);
inline constexpr int32_t kSouth = static_cast<int32_t>(TileValue::south);
inline constexpr int32_t kWest = static_cast<int32_t>(TileValue::west);
inline constexpr int32_t kNorth = static_cast<int32_t>(TileValue::north);

/// A hand of concealed tiles with its called melds (open or closed quads included).
inline LogicalHand handWith(std::string_view concealed,
                            std::initializer_list<MeldData> called = {}) {
    LogicalHand h(concealed);
    for (const MeldData& m : called) {
        h.melds.push_back(m);
        if (m.open) h.open = true;
    }
    return h;
}

/// A winning hand: `concealed` holds the winning tile too (for a ron the discard
/// simply sits among the concealed tiles). By default the winner is the south
/// seat (not the dealer) in an east round, so only dragons, south and east are
/// value tiles.
inline LogicalHand winHand(std::string_view concealed, std::string_view win, bool ron,
                           std::initializer_list<MeldData> called = {}) {
    LogicalHand h = handWith(concealed, called);
    h.seat_wind = kSouth;
    h.table_wind = kEast;
    h.is_dealer = false;
    h.winning_tile = T(win);
    h.win_by_ron = ron;
    if (!ron) h.last_tile_drawn = T(win);
    return h;
}

inline constexpr bool kRon = true;
inline constexpr bool kTsumo = false;

/// One win to score: the hand as the table would hand it over.
struct Win {
    const char* concealed;  // with the winning tile among them
    const char* win;
    bool ron;
    std::vector<MeldData> called = {};
    std::function<void(LogicalHand&)> setup = {};  // round flags, winds, dealer
    const char* doras = "";  // dora tiles (already advanced from the indicators)
    const char* uras = "";
};

/// A scored win; owns the dora lists the hand points at, so it stays put.
struct Scored {
    TileList doras;
    TileList uras;
    LogicalHand hand;
    bool complete = false;
};

inline std::unique_ptr<Scored> score(const Win& w) {
    auto s = std::make_unique<Scored>();
    s->hand = winHand(w.concealed, w.win, w.ron);
    for (const MeldData& m : w.called) {
        s->hand.melds.push_back(m);
        if (m.open) s->hand.open = true;
    }
    if (*w.doras) s->doras = tiles(w.doras);
    if (*w.uras) s->uras = tiles(w.uras);
    s->hand.doras = &s->doras;
    s->hand.ura_doras = &s->uras;
    if (w.setup) w.setup(s->hand);
    s->complete = s->hand.scoreBestReading();
    return s;
}

// Common round circumstances for Win::setup.
inline void riichiOn(LogicalHand& h) {
    h.riichi = true;
}
inline void dealerSeat(LogicalHand& h) {
    h.is_dealer = true;
    h.seat_wind = kEast;
}

inline std::vector<std::string> yakuNames(const LogicalHand::YakuList& list) {
    std::vector<std::string> out;
    for (YakuType y : list) out.emplace_back(LogicalHand::yakuName(y));
    std::sort(out.begin(), out.end());
    return out;
}
inline std::vector<std::string> yakuNames(std::initializer_list<YakuType> list) {
    std::vector<std::string> out;
    for (YakuType y : list) out.emplace_back(LogicalHand::yakuName(y));
    std::sort(out.begin(), out.end());
    return out;
}
inline std::vector<std::string> yakuNames(const std::vector<YakuType>& list) {
    std::vector<std::string> out;
    for (YakuType y : list) out.emplace_back(LogicalHand::yakuName(y));
    std::sort(out.begin(), out.end());
    return out;
}
inline std::vector<std::string> yakumanNames(const LogicalHand::YakumanList& list) {
    std::vector<std::string> out;
    for (YakumanType y : list) out.emplace_back(LogicalHand::yakumanName(y));
    std::sort(out.begin(), out.end());
    return out;
}
inline std::vector<std::string> yakumanNames(std::initializer_list<YakumanType> list) {
    std::vector<std::string> out;
    for (YakumanType y : list) out.emplace_back(LogicalHand::yakumanName(y));
    std::sort(out.begin(), out.end());
    return out;
}
inline std::vector<std::string> yakumanNames(const std::vector<YakumanType>& list) {
    std::vector<std::string> out;
    for (YakumanType y : list) out.emplace_back(LogicalHand::yakumanName(y));
    std::sort(out.begin(), out.end());
    return out;
}

inline int countOf(const LogicalHand::YakuList& list, YakuType y) {
    return static_cast<int>(std::count(list.begin(), list.end(), y));
}

/// Melds as "PAIR:  dw dw | RUN:  b1 b2 b3 | ..." for comparing decompositions.
inline std::string meldsString(const LogicalHand& h) {
    std::string s;
    for (size_t i = 0; i < h.melds.size(); ++i) {
        if (i) s += " | ";
        s += h.melds[i].getString();
        if (h.melds[i].open) s += " (open)";
    }
    return s;
}

inline std::string waitsString(const LogicalHand& h) {
    std::string s;
    for (size_t i = 0; i < h.waits.size(); ++i) {
        if (i) s += ", ";
        s += h.removals[i].getShortName() + "->" + h.waits[i].tile.getShortName() + ":" +
             waitTypeName(h.waits[i].type);
    }
    return s;
}

}  // namespace riichi::testing
