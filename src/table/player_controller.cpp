#include "table/player_controller.hpp"

#include <algorithm>

#include "engine/analytics.hpp"
#include "engine/debug_break.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "table/player_hand.hpp"
#include "table/tile_controller.hpp"

namespace riichi {

namespace {
constexpr float kCallDim = 0.6f;
// Distinct terminals and honours at which a computer seat keeps a nine-terminals hand.
constexpr int32_t kPlayOnForOrphans = 11;
}  // namespace

PlayerController::PlayerController(TileController& table, int32_t seat)
    : tc(&table), ui(table.ui), this_player(seat) {}

void PlayerController::update() {
    PlayerHand* hand = marked_hand;
    if (!hand || !tc) return;
    if (is_human) {
        humanStep();
        return;
    }
    if (anyCallAvailable() && hand->waiting_on_call_response) {
        if (outside)
            outside->answerOffers(*this, *hand);
        else
            aiResolveCalls();
    }
}

bool PlayerController::anyCallAvailable() const {
    const PlayerHand* h = marked_hand;
    return h && (h->discard_kan_available || h->closed_kan_available || h->added_kan_available ||
                 h->pon_available || h->chi_available || h->ron_available || h->tsumo_available ||
                 h->riichi_available || h->nine_terminals_available);
}

// ---- computer seat -------------------------------------------------------------------

void PlayerController::aiResolveCalls() {
    PlayerHand& h = *marked_hand;
    const bool seeker = h.ai && h.ai->ai.kokushi_seeker;
    if (h.nine_terminals_available && !h.tsumo_available) {
        h.nine_terminals_available = false;
        // A poor hand ends the round; one close to thirteen orphans plays on for them.
        if (!seeker && h.distinctOrphanKinds() < kPlayOnForOrphans) {
            h.resetCallFlags();
            h.nine_terminals_taken = true;
            h.wants_to_call = true;
            h.waiting_on_call_response = false;
            call_button_pressed = true;
            return;
        }
        if (!anyCallAvailable()) {
            h.waiting_on_call_response = false;
            return;
        }
    }
    if (h.ai && h.ai->tier() != AIController::Tier::normal && !h.ron_available &&
        !h.tsumo_available &&
        (h.riichi_available || h.closed_kan_available || h.added_kan_available)) {
        // A Strong or Expert seat chooses among the offers on its own draw.
        const AIController::DrawnOffers take = h.ai->chooseDrawnOffers(
            {h.riichi_available, h.closed_kan_available, h.added_kan_available});
        h.riichi_available = take.riichi;
        h.closed_kan_available = take.closed_kan;
        h.added_kan_available = take.added_kan;
        if (!anyCallAvailable()) return declineAICall();
        return takeFirstAvailableCall();
    }
    if (h.ron_available || h.tsumo_available || h.riichi_available ||
        (h.closed_kan_available && !seeker)) {
        takeFirstAvailableCall();
        return;
    }
    const int32_t answer = h.ai ? h.ai->requestCall(call, h.chi_available) : 0;
    if (answer == 0) {
        declineAICall();
    } else if (answer == 1) {
        takeFirstAvailableCall();
    }
}

void PlayerController::declineAICall() {
    PlayerHand& h = *marked_hand;
    if (h.stealable_discard) VisibleTiles::unhighlightTile(h.stealable_discard);
    h.resetCallFlags();
    h.wants_to_call = false;
    h.waiting_on_call_response = false;
}

void PlayerController::takeFirstAvailableCall() {
    PlayerHand& h = *marked_hand;
    // A Strong seat's yes to a discard names its call; made when it is open.
    const StrongCall named = h.ai && !h.ron_available ? h.ai->named_call : StrongCall{};
    if (h.ai) h.ai->named_call = StrongCall{};
    // NOLINTBEGIN(bugprone-branch-clone): a named call first, then the offers by priority
    if (named.call && named.type == MeldType::straight && h.chi_available) {
        h.chi_taken = true;
        h.chi_choice = 1;
        for (int32_t c = 1; c <= h.numChiAvailable(h.stealable_discard); ++c) {
            int32_t low = h.stealable_discard->toData().realKind();
            for (const MahjongTile* t : h.giveChiPair(h.stealable_discard, c))
                low = std::min(low, t->toData().realKind());
            if (low == named.low) h.chi_choice = c;
        }
    } else if (named.call && named.type == MeldType::quad && h.discard_kan_available) {
        h.discard_kan_taken = true;
    } else if (named.call && named.type != MeldType::straight && h.pon_available) {
        h.pon_taken = true;
    } else if (h.ron_available) {
        h.ron_taken = true;
    } else if (h.tsumo_available) {
        h.tsumo_taken = true;
    } else if (h.riichi_available) {
        h.riichi_taken = true;
        h.riichi = true;
        // A computer seat's riichi opens ippatsu as the human's does.
        h.ippatsu_possible = true;
        h.double_riichi = h.tenhou_possible;
    } else if (h.discard_kan_available) {
        h.discard_kan_taken = true;
    } else if (h.closed_kan_available) {
        h.closed_kan_taken = true;
    } else if (h.added_kan_available) {
        h.added_kan_taken = true;
    } else if (h.chi_available) {
        h.chi_taken = true;
        h.chi_choice = 1;
    } else if (h.pon_available) {
        h.pon_taken = true;
    }
    // NOLINTEND(bugprone-branch-clone)
    h.wants_to_call = true;
    h.waiting_on_call_response = false;
    call_button_pressed = true;
}

// ---- human seat ----------------------------------------------------------------------

void PlayerController::humanStep() {
    PlayerHand& h = *marked_hand;
    // A win is taken once: from the press on, its button is gone.
    const bool win_open = (h.ron_available || h.tsumo_available) && !h.ron_taken && !h.tsumo_taken;
    if (ui) {
        if (win_open)
            ui->enableWinButton();
        else
            ui->disableWinButton();
    }
    // Offers the screen declines by itself are not shown first.
    const bool calls_disabled =
        ui && (ui->tutorial_disable_calls || (ui->toggle_no_calls && stealOffered(h)));
    if (h.ron_available || h.tsumo_available || call_button_enabled || calls_disabled ||
        h.ron_taken || h.tsumo_taken)
        return;
    std::vector<CallType> calls;
    if (h.discard_kan_available || h.closed_kan_available || h.added_kan_available)
        calls.push_back(CallType::kan);
    if (h.pon_available) calls.push_back(CallType::pon);
    if (h.chi_available) {
        calls.push_back(CallType::chi);
        h.chi_choice = 1;
        if (h.numChiAvailable(h.stealable_discard) > 1 && ui) ui->enableMobileChiScrolling();
    }
    if (h.riichi_available && !h.riichi_taken) calls.push_back(CallType::riichi);
    if (h.nine_terminals_available) calls.push_back(CallType::nine_terminals);
    if (calls.empty()) {
        if (ui) ui->disableCallButtons();
        call_button_enabled = false;
        return;
    }
    if (ui) ui->enableCallButton(calls);
    // Each shown button dims the hand to the tiles its call would use.
    for (CallType c : calls) h.dimHand(c, kCallDim);
    call_button_enabled = true;
}

void PlayerController::takeACall(CallType type) {
    PlayerHand& h = *marked_hand;
    // An offer is answered once: a later press (the same frame's or a slow finger's)
    // finds nothing on offer and must not undo the call it made.
    const bool offered = [&] {
        switch (type) {
            case CallType::pon:
                return h.pon_available;
            case CallType::chi:
                return h.chi_available;
            case CallType::kan:
                return h.discard_kan_available || h.closed_kan_available || h.added_kan_available;
            case CallType::riichi:
                return h.riichi_available;
            case CallType::nine_terminals:
                return h.nine_terminals_available;
        }
        return false;
    }();
    if (!offered) {
        engine::debugLog("call press ignored: no ", static_cast<int>(type), " on offer");
        return;
    }
    switch (type) {
        case CallType::pon:
            h.pon_taken = h.pon_available;
            h.pon_available = false;
            break;
        case CallType::chi:
            h.chi_taken = h.chi_available;
            h.chi_available = false;
            break;
        case CallType::kan:
            h.discard_kan_taken = h.discard_kan_available;
            h.closed_kan_taken = h.closed_kan_available;
            h.added_kan_taken = h.added_kan_available;
            h.discard_kan_available = h.closed_kan_available = h.added_kan_available = false;
            break;
        case CallType::riichi:
            h.riichi_taken = h.riichi_available;
            h.ippatsu_possible = h.riichi_taken;
            h.riichi_available = false;
            break;
        case CallType::nine_terminals:
            h.nine_terminals_taken = h.nine_terminals_available;
            break;
    }
    h.nine_terminals_available = false;
    // One answer per offer: the calls not taken are gone with it (else the seat's next
    // step, while the table waits on the others, would offer them again).
    h.pon_available = h.chi_available = false;
    h.discard_kan_available = h.closed_kan_available = h.added_kan_available = false;
    h.riichi_available = false;
    h.unDimHand();
    // Double riichi: the seat's first discard, with no call made before it.
    if (h.riichi_taken && h.tenhou_possible) h.double_riichi = true;
    h.wants_to_call = true;
    h.waiting_on_call_response = false;
    call_button_enabled = false;
    call_button_pressed = true;
    if (ui) ui->disableCallButtons();
}

void PlayerController::declineAvailableCall() {
    PlayerHand& h = *marked_hand;
    if (h.stealable_discard) VisibleTiles::unhighlightTile(h.stealable_discard);
    call_button_enabled = false;
    h.resetCallFlags();
    h.wants_to_call = false;
    h.waiting_on_call_response = false;
    if (is_human) {
        if (ui) ui->disableCallButtons();
        h.unDimHand();
    }
}

void PlayerController::declineCallsBesideWin() {
    PlayerHand& h = *marked_hand;
    if (!(h.pon_available || h.chi_available || h.discard_kan_available || h.closed_kan_available ||
          h.added_kan_available || h.riichi_available || h.nine_terminals_available))
        return;
    h.pon_available = h.chi_available = false;
    h.discard_kan_available = h.closed_kan_available = h.added_kan_available = false;
    h.riichi_available = false;
    h.nine_terminals_available = false;
    call_button_enabled = false;
    if (is_human) {
        if (ui) ui->disableCallButtons();
        h.unDimHand();
    }
}

void PlayerController::declineWin() {
    PlayerHand& h = *marked_hand;
    // A win already taken cannot be passed.
    if ((!h.ron_available && !h.tsumo_available) || h.ron_taken || h.tsumo_taken) return;
    if (h.ron_available) h.passWinningTile();
    // A riichi hand that lets its winning tile go is furiten for the round as well.
    if (h.tsumo_available && h.riichi) h.riichi_furiten = true;
    h.ron_available = false;
    h.tsumo_available = false;
    if (ui) ui->disableWinButton();
    if (h.isWaitingOnCall()) {
        // Other offers (a kan, a pon) stay open: the call buttons come up next frame.
        call_button_enabled = false;
        return;
    }
    declineAvailableCall();
}

void PlayerController::delayWinButton() {
    PlayerHand& h = *marked_hand;
    // One win per offer: the presses after the first (before the table moves on, or
    // after it) find it taken and do nothing.
    if (!(h.ron_available || h.tsumo_available) || h.ron_taken || h.tsumo_taken) {
        engine::debugLog("win press ignored: ",
                         h.ron_taken || h.tsumo_taken ? "already taken" : "no win on offer");
        return;
    }
    // Where several rons all win, the table settles them together once every seat has
    // answered the discard.
    const bool table_settles = h.ron_available && tc->rules.multiple_ron;
    if (!table_settles) tc->state = TileController::TurnState::win;
    engine::analyticsEvent("human_win", {{"human_win", ""}});
    if (ui) {
        ui->disableFuritenIndicator();
        ui->disableValidNoYakuIndicator();
        ui->disableCallButtons();
        ui->disableWinButton();
    }
    h.tsumo_taken = h.tsumo_available;
    if (h.tsumo_taken && tc->sec) tc->sec->playRandomTsumo();
    h.ron_taken = h.ron_available;
    if (table_settles) {
        h.wants_to_call = true;
        h.waiting_on_call_response = false;
        return;
    }
    if (h.ron_taken && tc->sec) tc->sec->playRandomRon();
    tc->scene().routines().start(delayedWin(), this);
}

engine::Routine PlayerController::delayedWin() {
    co_await engine::seconds(0.5);
    winButton();
}

void PlayerController::winButton() {
    PlayerHand& h = *marked_hand;
    if (is_human && ui) ui->disableCallButtons();
    if (h.ron_available) {
        h.ron_taken = true;
        if (tc->sec) tc->sec->playRandomRon();
    } else if (h.tsumo_available) {
        h.tsumo_taken = true;
        if (tc->sec) tc->sec->playRandomTsumo();
    }
    h.wants_to_call = true;
    h.waiting_on_call_response = false;
    win_by_ron = isSeat(tc->ron_discarder) && h.ron_taken;
    if (win_by_ron) tc->addRon(*this, h);
    win_by_tsumo = !win_by_ron;
    tc->sortCountMeldsHonors(this_player);
    if (!h.logic.yakuman.empty() || !h.logic.yaku.empty()) {
        // The seat whose win is carried out is the round's winner; any other ron claim
        // on the same tile is dropped.
        tc->winning_hand = this_player;
        for (PlayerHand* other : tc->hands)
            if (other != &h) other->ron_taken = other->ron_available = false;
        tc->state = TileController::TurnState::win_run_once;
        if (ui) ui->updateWinBanner(h.direction);
        tc->noteWin(this_player, win_by_ron);
    } else {
        engine::debugLog("NO YAKU IN HANDS, SERIOUS MISTRIGGER OCCURED");
        engine::debugBreak();
    }
    h.resetCallFlags();
}

void PlayerController::updateWind(TileValue seat_wind, TileValue table_wind) {
    if (marked_hand) {
        marked_hand->seat_wind = seat_wind;
        marked_hand->table_wind = table_wind;
    }
    // The round screen follows the screen's own seat, whoever plays it (the simulator's
    // seat 0 is a computer seat and its matches must still end).
    if (ui && this_player == tc->this_player) ui->updateWind(seat_wind, table_wind);
}

void PlayerController::initLogicalHand() {
    if (!marked_hand) return;
    marked_hand->updateLogic();
    marked_hand->logic.checkValid();
}

}  // namespace riichi
