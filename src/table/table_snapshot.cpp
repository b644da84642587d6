/*
 * Copies the table's counters, winds, wall indicators and each seat's tiles into one struct held
 * by value. Tiles and melds go in as the data their toData() returns, not as pointers into the
 * live table. Where the wall, a hand or the discard rows are absent, the matching fields keep the
 * defaults set in the struct.
 */
#include "table/table_snapshot.hpp"

#include "ai/visible_tiles.hpp"

namespace riichi {

TableSnapshot TileController::snapshot() const {
    TableSnapshot s;
    s.points = points;
    s.honba = honba;
    s.round_honba = round_honba;
    s.pays_honba = pay_honba;
    s.deposits = bet_pool;
    s.starting_points = startingPoints();
    s.match_winds = match_.winds;
    s.table_round = table_round;
    s.dealer_wind = seat_round;
    s.dealer = dealerSeat();
    s.turn = current_turn;
    s.human = this_player;
    s.winner = winning_hand;
    s.state = state;
    s.abortive = abortive_draw;
    s.hands_dealt = hands_dealt;
    s.dealing = dealing_in_progress;
    s.paused = is_paused;
    s.summary_next = summary_next_;
    s.at_menu = looking_at_main_menu;
    // Without a wall the count stays 0 and both indicator lists stay empty, so 0 tiles left does
    // not by itself mean a wall played to its end.
    if (wall) {
        s.live_tiles_left = wall->liveTilesLeft();
        s.dora_indicators = wall->dora_indicators;
        s.ura_dora_indicators = wall->ura_dora_indicators;
    }
    for (size_t i = 0; i < 4; ++i) {
        const PlayerHand* h = hands[i];
        if (!h) continue;
        SeatSnapshot& seat = s.seats[i];
        seat.seat_wind = seatWind(static_cast<int32_t>(i));
        seat.dealer = h->is_dealer;
        seat.riichi = h->riichi;
        seat.open = h->open;
        seat.tenpai = h->tenpai;
        seat.furiten = h->furiten;
        for (const MahjongTile* t : h->tiles) seat.hand.push_back(t->toData());
        if (visible_tiles)
            for (const MahjongTile* t : visible_tiles->discards[i])
                seat.pond.push_back(t->toData());
        for (const auto& m : h->melds) seat.melds.push_back(m->toData());
        // Filled by position, so the order here must follow the declaration order in SeatOffers.
        // All nine are bools: a swapped pair would still compile and show a seat the wrong offer.
        seat.offers = {
            h->pon_available,         h->chi_available,       h->closed_kan_available,
            h->discard_kan_available, h->added_kan_available, h->ron_available,
            h->tsumo_available,       h->riichi_available,    h->nine_terminals_available};
    }
    return s;
}

}  // namespace riichi
