// TileController::submit: every seat's choice, checked against its offers and carried
// out here once, whoever made it.
#include <algorithm>

#include "table/tile_controller.hpp"

namespace riichi {

const char* submitResultName(SubmitResult r) {
    switch (r) {
        case SubmitResult::accepted:
            return "accepted";
        case SubmitResult::no_seat:
            return "no such seat";
        case SubmitResult::not_offered:
            return "not offered";
        case SubmitResult::not_its_turn:
            return "not the seat's discard";
        case SubmitResult::not_in_hand:
            return "not in the hand";
        case SubmitResult::bad_choice:
            return "no such chi shape";
        case SubmitResult::nothing_to_cancel:
            return "no riichi to take back";
    }
    return "";
}

namespace {
bool holds(const PlayerHand& h, const MahjongTile* t) {
    return std::find(h.tiles.begin(), h.tiles.end(), t) != h.tiles.end();
}
}  // namespace

SubmitResult TileController::submit(int32_t seat, const SeatAction& a) {
    if (!isSeat(seat)) return SubmitResult::no_seat;
    const auto s = static_cast<size_t>(seat);
    PlayerHand& h = *hands[s];
    PlayerController& p = *plcs[s];
    using K = SeatAction::Kind;
    switch (a.kind) {
        case K::discard: {
            // The table asks a computer seat for its discard itself; the others post theirs
            // here and the table takes it at its next step.
            const bool turn = seat == current_turn &&
                              (state == TurnState::discard || state == TurnState::riichi_discard);
            if (!turn || player_types[s] == PlayerType::ai) return SubmitResult::not_its_turn;
            if (a.tile && !holds(h, a.tile)) return SubmitResult::not_in_hand;
            p.tile_click = a.tile;
            return SubmitResult::accepted;
        }
        case K::riichi:
            if (!h.riichi_available) return SubmitResult::not_offered;
            if (a.tile && !holds(h, a.tile)) return SubmitResult::not_in_hand;
            riichi_offers_[s] = {h.riichi_available, h.closed_kan_available, h.added_kan_available,
                                 h.nine_terminals_available};
            riichi_tile_[s] = a.tile;
            h.riichi_taken = true;
            // Ippatsu opens with the declaration; on the seat's first discard with no call
            // before it, the riichi is double.
            h.ippatsu_possible = true;
            h.double_riichi = h.tenhou_possible;
            answered(h, p);
            return SubmitResult::accepted;
        case K::cancel_riichi:
            return cancelRiichi(seat);
        case K::pon:
            if (!h.pon_available) return SubmitResult::not_offered;
            h.pon_taken = true;
            break;
        case K::chi: {
            if (!h.chi_available) return SubmitResult::not_offered;
            if (a.chi_choice != 0) {
                if (a.chi_choice < 1 || a.chi_choice > h.numChiAvailable(h.stealable_discard))
                    return SubmitResult::bad_choice;
                h.chi_choice = a.chi_choice;
            } else if (h.chi_choice == 0) {
                h.chi_choice = 1;
            }
            h.chi_taken = true;
            break;
        }
        case K::open_kan:
            if (!h.discard_kan_available) return SubmitResult::not_offered;
            h.discard_kan_taken = true;
            break;
        case K::closed_kan: {
            if (!h.closed_kan_available) return SubmitResult::not_offered;
            const MahjongTileData held = h.dealtClosedKan();
            if (a.tile && held.isValid() && a.tile->toData().realKind() != held.realKind())
                return SubmitResult::not_offered;
            h.closed_kan_taken = true;
            break;
        }
        case K::added_kan:
            if (!h.added_kan_available) return SubmitResult::not_offered;
            h.added_kan_taken = true;
            break;
        case K::ron:
            if (!h.ron_available || h.ron_taken) return SubmitResult::not_offered;
            h.ron_taken = true;
            break;
        case K::tsumo:
            if (!h.tsumo_available || h.tsumo_taken) return SubmitResult::not_offered;
            h.tsumo_taken = true;
            break;
        case K::nine_terminals:
            if (!h.nine_terminals_available) return SubmitResult::not_offered;
            h.nine_terminals_taken = true;
            break;
        case K::pass:
            return passOffers(h, p, a.keep_calls);
    }
    answered(h, p);
    return SubmitResult::accepted;
}

void TileController::answered(PlayerHand& h, PlayerController& p) {
    // One answer per offer: the calls not taken go with it (else the seat's next step,
    // while the table waits on the others, would offer them again). A win on offer stays
    // the table's to carry out or withdraw.
    h.pon_available = h.chi_available = false;
    h.discard_kan_available = h.closed_kan_available = h.added_kan_available = false;
    h.riichi_available = false;
    h.nine_terminals_available = false;
    h.wants_to_call = true;
    h.waiting_on_call_response = false;
    p.call_button_pressed = true;
    if (p.is_human) {
        h.unDimHand();
        p.call_button_enabled = false;
        if (p.ui) p.ui->disableCallButtons();
    }
}

SubmitResult TileController::passOffers(PlayerHand& h, PlayerController& p, bool keep_calls) {
    const bool win_open = (h.ron_available || h.tsumo_available) && !h.ron_taken && !h.tsumo_taken;
    if (win_open) {
        if (h.ron_available) h.passWinningTile();
        // A riichi hand that lets its winning tile go is furiten for the round as well.
        if (h.tsumo_available && h.riichi) h.riichi_furiten = true;
        h.ron_available = false;
        h.tsumo_available = false;
        if (p.ui) p.ui->disableWinButton();
    } else if (keep_calls) {
        return SubmitResult::not_offered;
    }
    if (keep_calls && h.isWaitingOnCall()) {
        // Other offers (a kan, a pon) stay open: the call buttons come up next frame.
        p.call_button_enabled = false;
        return SubmitResult::accepted;
    }
    if (h.stealable_discard) VisibleTiles::unhighlightTile(h.stealable_discard);
    p.call_button_enabled = false;
    h.resetCallFlags();
    h.wants_to_call = false;
    h.waiting_on_call_response = false;
    if (p.is_human) {
        if (p.ui) p.ui->disableCallButtons();
        h.unDimHand();
    }
    return SubmitResult::accepted;
}

SubmitResult TileController::cancelRiichi(int32_t seat) {
    const auto s = static_cast<size_t>(seat);
    PlayerHand& h = *hands[s];
    const bool declared =
        seat == current_turn && state == TurnState::drawn_call && h.riichi_taken && !h.riichi;
    const bool paid = seat == current_turn && state == TurnState::riichi_discard && h.riichi;
    if (!declared && !paid) return SubmitResult::nothing_to_cancel;
    if (paid) {
        // The deposit comes back: no riichi is made until its declaring tile is thrown.
        points[s] = addPoints(points[s], 1000);
        bet_pool -= 1000;
        ui->clearPanelScores();
        ui->setPanelScores(points);
        h.unDimHand();
    }
    h.riichi = h.riichi_taken = false;
    h.ippatsu_possible = h.double_riichi = false;
    riichi_tile_[s] = nullptr;
    // Back to the choice the draw offered: the riichi and what stood beside it.
    const DrawnOffers& o = riichi_offers_[s];
    h.riichi_available = o.riichi;
    h.closed_kan_available = o.closed_kan;
    h.added_kan_available = o.added_kan;
    h.nine_terminals_available = o.nine_terminals;
    h.wants_to_call = false;
    h.waiting_on_call_response = true;
    plcs[s]->call_button_enabled = false;
    plcs[s]->tile_click = nullptr;
    state = TurnState::drawn_call;
    return SubmitResult::accepted;
}

}  // namespace riichi
