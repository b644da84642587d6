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
    if (const std::optional<SeatAction> a = computerAnswer()) tc->submit(this_player, *a);
}

std::optional<SeatAction> PlayerController::computerAnswer() {
    PlayerHand& h = *marked_hand;
    const bool seeker = h.ai && h.ai->ai.kokushi_seeker;
    // Nine terminals is weighed first, on its own: after that the other offers alone.
    if (h.nine_terminals_available && !h.tsumo_available) {
        // A poor hand ends the round; one close to thirteen orphans plays on for them.
        if (!seeker && h.distinctOrphanKinds() < kPlayOnForOrphans)
            return SeatAction::nineTerminals();
        if (!otherOffers()) return SeatAction::pass();
    }
    if (h.ai && h.ai->tier() != AIController::Tier::normal && !h.ron_available &&
        !h.tsumo_available &&
        (h.riichi_available || h.closed_kan_available || h.added_kan_available)) {
        // A Strong or Expert seat chooses among the offers on its own draw.
        const AIController::DrawnOffers take = h.ai->chooseDrawnOffers(
            {h.riichi_available, h.closed_kan_available, h.added_kan_available});
        if (!take.riichi && !take.closed_kan && !take.added_kan) return SeatAction::pass();
        h.ai->named_call = StrongCall{};
        if (take.riichi) return SeatAction::riichi();
        if (take.closed_kan) return SeatAction::closedKan();
        return SeatAction::addedKan();
    }
    if (h.ron_available || h.tsumo_available || h.riichi_available ||
        (h.closed_kan_available && !seeker))
        return firstAvailableAnswer();
    const int32_t answer = h.ai ? h.ai->requestCall(call, h.chi_available) : 0;
    if (answer == 0) return SeatAction::pass();
    if (answer == 1) return firstAvailableAnswer();
    return std::nullopt;  // still thinking
}

bool PlayerController::otherOffers() const {
    const PlayerHand& h = *marked_hand;
    return h.discard_kan_available || h.closed_kan_available || h.added_kan_available ||
           h.pon_available || h.chi_available || h.ron_available || h.tsumo_available ||
           h.riichi_available;
}

SeatAction PlayerController::firstAvailableAnswer() {
    PlayerHand& h = *marked_hand;
    // A Strong seat's yes to a discard names its call; made when it is open.
    const StrongCall named = h.ai && !h.ron_available ? h.ai->named_call : StrongCall{};
    if (h.ai) h.ai->named_call = StrongCall{};
    if (named.call && named.type == MeldType::straight && h.chi_available) {
        int32_t choice = 1;
        for (int32_t c = 1; c <= h.numChiAvailable(h.stealable_discard); ++c) {
            int32_t low = h.stealable_discard->toData().realKind();
            for (const MahjongTile* t : h.giveChiPair(h.stealable_discard, c))
                low = std::min(low, t->toData().realKind());
            if (low == named.low) choice = c;
        }
        return SeatAction::chi(choice);
    }
    if (named.call && named.type == MeldType::quad && h.discard_kan_available)
        return SeatAction::openKan();
    if (named.call && named.type != MeldType::straight && h.pon_available) return SeatAction::pon();
    if (h.ron_available) return SeatAction::ron();
    if (h.tsumo_available) return SeatAction::tsumo();
    if (h.riichi_available) return SeatAction::riichi();
    if (h.discard_kan_available) return SeatAction::openKan();
    if (h.closed_kan_available) return SeatAction::closedKan();
    if (h.added_kan_available) return SeatAction::addedKan();
    if (h.chi_available) return SeatAction::chi(1);
    if (h.pon_available) return SeatAction::pon();
    return SeatAction::pass();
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
    SeatAction a = SeatAction::pass();
    switch (type) {
        case CallType::pon:
            a = SeatAction::pon();
            break;
        case CallType::chi:
            a = SeatAction::chi();  // the shape the taps on the hand have chosen
            break;
        case CallType::kan:
            a = h.discard_kan_available  ? SeatAction::openKan()
                : h.closed_kan_available ? SeatAction::closedKan()
                                         : SeatAction::addedKan();
            break;
        case CallType::riichi:
            a = SeatAction::riichi();
            break;
        case CallType::nine_terminals:
            a = SeatAction::nineTerminals();
            break;
    }
    // An offer is answered once: a later press (the same frame's or a slow finger's)
    // finds nothing on offer and must not undo the call it made.
    const SubmitResult r = tc->submit(this_player, a);
    if (r != SubmitResult::accepted) {
        engine::debugLog("call press ignored: no ", static_cast<int>(type), " on offer");
        return;
    }
}

void PlayerController::declineAvailableCall() {
    tc->submit(this_player, SeatAction::pass());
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
    // A win already taken cannot be passed (the table finds none on offer).
    tc->submit(this_player, SeatAction::passWin());
}

void PlayerController::delayWinButton() {
    PlayerHand& h = *marked_hand;
    // One win per offer: the presses after the first (before the table moves on, or
    // after it) find it taken and do nothing.
    const bool ron = h.ron_available;
    if (tc->submit(this_player, ron ? SeatAction::ron() : SeatAction::tsumo()) !=
        SubmitResult::accepted) {
        engine::debugLog("win press ignored: ",
                         h.ron_taken || h.tsumo_taken ? "already taken" : "no win on offer");
        return;
    }
    // Where several rons all win, the table settles them together once every seat has
    // answered the discard (the ron is taken: the seat has answered).
    const bool table_settles = ron && tc->rules.multiple_ron;
    if (!table_settles) tc->state = TileController::TurnState::win;
    engine::analyticsEvent("human_win", {{"human_win", ""}});
    if (ui) {
        ui->disableFuritenIndicator();
        ui->disableValidNoYakuIndicator();
        ui->disableCallButtons();
        ui->disableWinButton();
    }
    if (!ron && tc->sec) tc->sec->playRandomTsumo();
    if (table_settles) return;
    if (ron && tc->sec) tc->sec->playRandomRon();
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
