// TileController: the claim that wins after a discard, the drawing seat's choice, and
// carrying claims out (melds, voices, the visible-tile record).
#include <algorithm>

#include "engine/debug_break.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "table/tile_controller.hpp"

namespace riichi {

namespace {
DiscardDir dirOf(const PlayerHand& h) {
    return static_cast<DiscardDir>(h.this_discards);
}

// A carried-out call: the seat's answer is spent, and the call is heard.
void callHeard(PlayerController& plc, TableSounds* sec, void (TableSounds::*voice)()) {
    plc.call_button_pressed = false;
    plc.tile_click = nullptr;
    if (!sec) return;
    sec->play_random_heavy_click();
    (sec->*voice)();
}

// No swap-calling: the called kind stays in the hand for the discard after the call, and
// so does the kind at the other end of a chi's run (called 3 with 4-5: not the 6 either).
// A hand with nothing else left may discard anything.
void forbidSwaps(PlayerHand& hand, const MahjongTileData& called, const MeldData* chi) {
    hand.swap_forbidden.clear();
    hand.swap_forbidden.push_back(called.plain());
    if (chi && chi->group.size() == 3) {
        int32_t low = 10;
        for (const MahjongTileData& t : chi->group) low = std::min(low, t.value());
        const MahjongTileData other = called.value() == low       ? called + 3
                                      : called.value() == low + 2 ? called - 3
                                                                  : MahjongTileData::nullTile();
        if (other.isValid()) hand.swap_forbidden.push_back(other);
    }
    for (const MahjongTile* t : hand.tiles)
        if (!hand.swapForbidden(t->toData())) return;
    engine::debugLog("no swap-call restriction: the hand holds nothing else to discard");
    hand.swap_forbidden.clear();
}

// After a call the hand may wait on other tiles: the fourteen-tile test again.
void retestTenpai(PlayerHand& hand) {
    hand.tenpai = hand.logic.checkFourteenTenpai();
}
}  // namespace

bool TileController::givePrecedence() {
    const int32_t d = current_turn;
    bool anyone = false;
    for (int32_t i = 0; i < 4; ++i)
        if (i != d && hands[static_cast<size_t>(i)]->wants_to_call) anyone = true;
    if (!anyone) return false;

    if (rules.multiple_ron && settleSeveralRons(d)) return true;
    // Ron: the first claimant in turn order after the discarder wins (head bump); the
    // other claims on the same tile are dropped (where several rons all win, they were
    // kept in extra_wins_ above).
    for (int32_t k = 1; k < 4; ++k) {
        const int32_t i = (d + k) % 4;
        PlayerHand& h = *hands[static_cast<size_t>(i)];
        if (!h.ron_taken) continue;
        for (int32_t j = 0; j < 4; ++j)
            if (j != i) {
                hands[static_cast<size_t>(j)]->ron_taken = false;
                hands[static_cast<size_t>(j)]->ron_available = false;
            }
        hands[static_cast<size_t>(d)]->tiles_called_from = true;
        pending_added_kan_ = false;
        refundRonnedRiichi(d);
        if (sec) sec->playRandomRon();
        current_turn = i;
        state = TurnState::win_run_once;
        plcs[static_cast<size_t>(i)]->winButton();
        return true;
    }

    // The claimed tile is read before the claim's flags are reset.
    auto toldMeld = [&](int32_t seat, PlayerHand::CallType kind, int32_t from) {
        const PlayerHand& h = *hands[static_cast<size_t>(seat)];
        if (events && !h.melds.empty())
            events->meldMade(*this, seat, kind, *h.melds.back(), from, h.stealable_discard);
    };
    auto claimed = [&](int32_t seat) {
        hands[static_cast<size_t>(d)]->tiles_called_from = true;
        // A call ends every ippatsu and every first-draw chance.
        for (PlayerHand* h : hands) h->ippatsu_possible = false;
        call_made = true;
        updateTenhou();
        visible_tiles->makeGhostCopy(*hands[static_cast<size_t>(seat)]->stealable_discard,
                                     static_cast<DiscardDir>(d));
        current_turn = seat;
    };
    for (int32_t i = 0; i < 4; ++i) {
        if (i == d) continue;
        PlayerHand& h = *hands[static_cast<size_t>(i)];
        PlayerController& p = *plcs[static_cast<size_t>(i)];
        if (h.pon_taken && h.stealable_discard) {
            claimed(i);
            addPon(p, h);
            noteLiability(i, d);
            toldMeld(i, PlayerHand::CallType::pon, d);
            for (PlayerHand* o : hands) o->resetCallFlags();
            state = TurnState::discard;
            return true;
        }
        if (h.discard_kan_taken && h.stealable_discard) {
            claimed(i);
            addDiscardKan(p, h);
            noteLiability(i, d);
            toldMeld(i, PlayerHand::CallType::discard_kan, d);
            for (PlayerHand* o : hands) o->resetCallFlags();
            state = TurnState::draw_dead;
            return true;
        }
    }
    for (int32_t i = 0; i < 4; ++i) {
        if (i == d) continue;
        PlayerHand& h = *hands[static_cast<size_t>(i)];
        if (h.chi_taken && h.stealable_discard) {
            claimed(i);
            addChi(*plcs[static_cast<size_t>(i)], h);
            toldMeld(i, PlayerHand::CallType::chi, d);
            for (PlayerHand* o : hands) o->resetCallFlags();
            state = TurnState::discard;
            return true;
        }
    }
    engine::debugLog("your taken flags aren't set properly");
    for (PlayerHand* o : hands) o->resetCallFlags();
    return false;
}

bool TileController::settleSeveralRons(int32_t discarder) {
    extra_wins_.clear();
    std::vector<int32_t> rons;
    for (int32_t k = 1; k < 4; ++k) {
        const int32_t i = (discarder + k) % 4;
        if (hands[static_cast<size_t>(i)]->ron_taken) rons.push_back(i);
    }
    if (rons.size() >= 3) {
        engine::debugLog("three rons on seat ", discarder, "'s tile: an abortive draw");
        refundRonnedRiichi(discarder);
        pending_added_kan_ = false;
        abortiveDraw(AbortiveDraw::three_rons);
        return true;
    }
    // The later winners are scored now, before the tile moves into the first one's hand.
    for (size_t n = 1; n < rons.size(); ++n) {
        const PlayerHand& h = *hands[static_cast<size_t>(rons[n])];
        const MahjongTile* tile = h.stealable_discard;
        if (!tile) continue;
        LogicalHand l = h.toLogicalHand();
        l.tiles.push_back(tile->toData());
        l.win_by_ron = true;
        l.last_tile_drawn = l.winning_tile = tile->toData();
        l.nagashi_possible = false;
        l.scoreBestReading();
        if (l.yaku.empty() && l.yakuman.empty()) continue;
        l.calculatePoints(true);
        extra_wins_.push_back(ExtraWin{rons[n], std::move(l)});
        engine::debugLog("seat ", rons[n], " also wins on seat ", discarder, "'s tile");
    }
    return false;
}

void TileController::resolveDrawnCall(PlayerHand& hand) {
    if (hand.waiting_on_call_response) return;
    if (!hand.wants_to_call) {
        state = TurnState::discard;
        return;
    }
    const int32_t seat = playerHandToIndex(&hand);
    PlayerController& plc = *plcs[static_cast<size_t>(seat)];
    if (hand.nine_terminals_taken) {
        abortiveDraw(AbortiveDraw::nine_terminals);
        return;
    }
    if (hand.closed_kan_taken) {
        const size_t melds_before = hand.melds.size();
        addClosedKan(plc, hand);
        if (events && hand.melds.size() > melds_before)
            events->meldMade(*this, seat, PlayerHand::CallType::closed_kan, *hand.melds.back(),
                             seat, hand.callable_drawn_tile);
        hand.resetCallFlags();
        call_made = true;
        updateTenhou();
        state = TurnState::draw_dead;
        return;
    }
    if (hand.added_kan_taken) {
        MahjongTile* added = hand.callable_drawn_tile;
        const Meld* quad = added ? hand.giveAddedKanTriple(*added) : nullptr;
        addAddedKan(plc, hand);
        if (events && quad && quad->meld_type == MeldType::quad)
            events->meldMade(*this, seat, PlayerHand::CallType::added_kan, *quad, seat, added);
        hand.resetCallFlags();
        call_made = true;
        updateTenhou();
        // Robbing the quad: the first seat in turn order after the kan seat that can win
        // on the added tile is offered the ron.
        state = TurnState::draw_dead;
        if (!added) return;
        for (int32_t k = 1; k < 4; ++k) {
            PlayerHand& other = *hands[static_cast<size_t>((seat + k) % 4)];
            const bool was = other.chankan_possible;
            other.chankan_possible = true;  // the ron test scores the robbing yaku
            if (other.checkRon(*added)) {
                other.ron_available = true;
                other.waiting_on_call_response = true;
                other.stealable_discard = added;
                hand.logic.discard_into_ron = true;
                ron_discarder = seat;
                for (PlayerController* p : plcs) p->call = added->toData();
                pending_added_kan_ = true;
                state = TurnState::call;
                return;
            }
            other.chankan_possible = was;
        }
        return;
    }
    if (hand.tsumo_taken) {
        if (sec) sec->playRandomTsumo();
        state = TurnState::win_run_once;
        plc.winButton();
        return;
    }
    if (hand.riichi_taken) {
        if (sec) sec->play_random_riichi();
        hand.riichi = true;
        points[static_cast<size_t>(seat)] = addPoints(points[static_cast<size_t>(seat)], -1000);
        ui->clearPanelScores();
        ui->setPanelScores(points);
        bet_pool += 1000;
        state = TurnState::riichi_discard;
        hand.resetCallFlags();
        // The riichi discard must keep tenpai: the discards that do are found afresh
        // (a hand that was also offered tsumo skipped that search).
        hand.updateLogic();
        retestTenpai(hand);
        return;
    }
}

// ---- carrying claims out -------------------------------------------------------------

void TileController::addPon(PlayerController& plc, PlayerHand& hand) {
    MahjongTile* discard = hand.stealable_discard;
    Meld* meld = hand.makeMeldForPon(*discard);
    discard->laySideways(hand.object());
    visible_tiles->addMeldToCall(meld, dirOf(hand), discard);
    if (meld) {
        hand.logic.movePonToMelds(meld->toData());
        hand.pon_available = false;
        callHeard(plc, sec, &TableSounds::play_random_pon);
        hand.open = true;
        if (rules.no_swap_calling) forbidSwaps(hand, discard->toData(), nullptr);
    }
    hand.updateLogic();
    retestTenpai(hand);
}

void TileController::addChi(PlayerController& plc, PlayerHand& hand) {
    MahjongTile* discard = hand.stealable_discard;
    Meld* meld = hand.makeMeldForChi(discard);
    if (meld) {
        discard->laySideways(hand.object());
        visible_tiles->addMeldToCall(meld, dirOf(hand), discard);
        hand.logic.moveChiToMelds(meld->toData());
        hand.chi_available = false;
        callHeard(plc, sec, &TableSounds::play_random_chi);
        hand.open = true;
        if (rules.no_swap_calling) {
            const MeldData run = meld->toData();
            forbidSwaps(hand, discard->toData(), &run);
        }
    } else {
        engine::debugLog("Couldn't make a meld for chi? Guess I'll just give up");
        engine::debugBreak();
    }
    hand.updateLogic();
    if (meld) meld->sortMeld();
    retestTenpai(hand);
}

void TileController::addDiscardKan(PlayerController& plc, PlayerHand& hand) {
    MahjongTile* discard = hand.stealable_discard;
    Meld* meld = hand.makeAndAddMeldForDiscardKan(*discard);
    discard->laySideways(hand.object());
    visible_tiles->addMeldToCall(meld, dirOf(hand), discard);
    hand.discard_kan_available = false;
    hand.open = true;
    callHeard(plc, sec, &TableSounds::play_random_kan);
    hand.updateLogic();
    retestTenpai(hand);
}

void TileController::addClosedKan(PlayerController& plc, PlayerHand& hand) {
    const MahjongTileData kind = hand.dealtClosedKan();
    MahjongTile* tile = kind.isValid() ? hand.mahjongTileDataToMahjongTile(kind) : nullptr;
    if (tile)
        hand.callable_drawn_tile = tile;
    else
        tile = hand.callable_drawn_tile;
    if (!tile) return;
    Meld* meld = hand.makeAndAddMeldForClosedKan(*tile);
    visible_tiles->addMeldToCall(meld, dirOf(hand));
    hand.has_closed_kan = true;
    hand.updateLogic();
    hand.closed_kan_available = hand.closed_kan_taken = false;
    callHeard(plc, sec, &TableSounds::play_random_kan);
}

void TileController::addAddedKan(PlayerController& plc, PlayerHand& hand) {
    MahjongTile* tile = hand.callable_drawn_tile;
    Meld* meld = tile ? hand.giveAddedKanTriple(*tile) : nullptr;
    if (!meld) {
        engine::debugLog("Could not find the called triple for an added kan");
        return;
    }
    hand.turnPonIntoKan(*meld, *tile);
    tile->laySideways(hand.object());
    visible_tiles->addMeldToCall(meld, dirOf(hand));
    hand.added_kan_available = hand.added_kan_taken = false;
    hand.open = true;
    callHeard(plc, sec, &TableSounds::play_random_kan);
    hand.updateLogic();
    retestTenpai(hand);
}

void TileController::addRon(PlayerController& /*plc*/, PlayerHand& hand) {
    MahjongTile* tile = hand.stealable_discard;
    if (!tile) return;
    // A robbed quad gives its added tile up and stays the pon it was.
    for (PlayerHand* other : hands) {
        if (other == &hand) continue;
        for (const auto& m : other->melds) {
            auto it = std::find(m->group.begin(), m->group.end(), tile);
            if (it == m->group.end()) continue;
            m->group.erase(it);
            m->meld_type = MeldType::triple;
            other->updateLogic();
        }
    }
    hand.addTile(*tile);
    hand.updateLogic();
}

void TileController::noteLiability(int32_t seat, int32_t discarder) {
    if (!rules.pao || !isSeat(seat) || !isSeat(discarder)) return;
    PlayerHand& h = *hands[static_cast<size_t>(seat)];
    if (h.melds.empty() || h.melds.back()->group.empty()) return;
    const TileSuit claimed = h.melds.back()->group.front()->toData().suit;
    int32_t sets = 0;
    for (const auto& m : h.melds)
        if (!m->group.empty() && m->group.front()->toData().suit == claimed &&
            (m->meld_type == MeldType::triple || m->meld_type == MeldType::quad))
            ++sets;
    const bool dragons = claimed == TileSuit::dragon && sets == 3;
    const bool winds = claimed == TileSuit::wind && sets == 4;
    if (!dragons && !winds) return;
    h.liable_seat = discarder;
    h.liable_for = dragons ? YakumanType::daisangen : YakumanType::daisuushii;
    engine::debugLog("pao: seat ", discarder, " is liable for seat ", seat, "'s ",
                     dragons ? "big three dragons" : "big four winds");
}

int32_t TileController::liableSeat(int32_t winner) const {
    if (!rules.pao || !isSeat(winner)) return kNoSeat;
    const PlayerHand& h = *hands[static_cast<size_t>(winner)];
    if (!isSeat(h.liable_seat) || h.liable_seat == winner) return kNoSeat;
    return h.logic.yakuman.contains(h.liable_for) ? h.liable_seat : kNoSeat;
}

void TileController::addTsumo(PlayerController& /*plc*/, PlayerHand& /*hand*/) {
    if (sec) sec->playRandomTsumo();
}

}  // namespace riichi
