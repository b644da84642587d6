#pragma once
// One const picture of the table for the screens and the tutorial: the counters, the
// winds, each seat's tiles, pond, melds and offers, the state and the winner. Read
// through it, a screen cannot change the table; taking one copies a few hundred values.

#include <array>
#include <cstdint>
#include <vector>

#include "table/tile_controller.hpp"
#include "tiles/meld_data.hpp"
#include "tiles/tile_data.hpp"

namespace riichi {

/// What the table offers a seat now (the seat's answers are its own).
struct SeatOffers {
    bool pon = false, chi = false;
    bool closed_kan = false, discard_kan = false, added_kan = false;
    bool ron = false, tsumo = false, riichi = false, nine_terminals = false;
    bool any() const {
        return pon || chi || closed_kan || discard_kan || added_kan || ron || tsumo || riichi ||
               nine_terminals;
    }
};

struct SeatSnapshot {
    TileValue seat_wind = TileValue::east;
    bool dealer = false, riichi = false, open = false, tenpai = false, furiten = false;
    std::vector<MahjongTileData> hand;  // concealed tiles in display order
    std::vector<MahjongTileData> pond;  // the discards as they lie, in order
    std::vector<MeldData> melds;        // in the order made
    SeatOffers offers;
};

struct TableSnapshot {
    std::array<int32_t, 4> points{};
    int32_t honba = 0;
    int32_t round_honba = 0;  // the honba the round's win collects
    bool pays_honba = false;  // the round's win still collects them
    int32_t deposits = 0;     // riichi deposits on the table, in points
    int32_t starting_points = 0;
    int32_t match_winds = 1;
    TileValue table_round = TileValue::east;  // the prevailing wind
    TileValue dealer_wind = TileValue::east;  // seat dealer_wind - east deals
    int32_t dealer = 0;
    int32_t turn = 0;   // the seat to act
    int32_t human = 0;  // the seat the screen shows
    int32_t winner = kNoSeat;
    TileController::TurnState state = TileController::TurnState::draw;
    AbortiveDraw abortive = AbortiveDraw::none;
    bool hands_dealt = false, dealing = false, paused = false, summary_next = false;
    bool at_menu = true;          // the table is the menu's backdrop, no match shown
    int32_t live_tiles_left = 0;  // draws left in the live wall
    std::vector<MahjongTileData> dora_indicators, ura_dora_indicators;
    std::array<SeatSnapshot, 4> seats;

    const SeatSnapshot& seat(int32_t s) const { return seats[static_cast<size_t>(s)]; }
};

}  // namespace riichi
