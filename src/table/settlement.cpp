// TileController: paying a finished round, the next round, and the end of a match.
#include <algorithm>

#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "table/tile_controller.hpp"

namespace riichi {

namespace {
size_t at(int32_t seat) {
    return static_cast<size_t>(seat);
}
}  // namespace

int32_t TileController::settledWinner() const {
    if (!isSeat(winning_hand)) return kNoSeat;
    const LogicalHand& l = hands[at(winning_hand)]->logic;
    return l.yaku.empty() && l.yakuman.empty() ? kNoSeat : winning_hand;
}

int32_t TileController::whoDealtIntoRon() const {
    // The table keeps the seat the ron was on; a logical hand's flag is lost whenever
    // that hand is rebuilt.
    if (isSeat(ron_discarder)) return ron_discarder;
    for (int32_t i = 0; i < 4; ++i)
        if (hands[at(i)]->logic.discard_into_ron) return i;
    engine::debugLog("could not find who dealt into ron");
    return kNoSeat;
}

void TileController::movePoints(int32_t from, int32_t to, int64_t amount) {
    points[at(from)] = addPoints(points[at(from)], -amount);
    points[at(to)] = addPoints(points[at(to)], amount);
}

void TileController::receiveTenpaiPayment(int32_t seat, int32_t amount) {
    for (int32_t i = 0; i < 4; ++i) {
        if (i == seat) continue;
        movePoints(i, seat, amount);
    }
}

void TileController::repayTenpaiError(int32_t amount) {
    for (int32_t i = 0; i < 4; ++i) {
        if (!hands[at(i)]->tenpai) continue;
        for (int32_t j = 0; j < 4; ++j) {
            if (hands[at(j)]->tenpai) continue;
            movePoints(i, j, amount);
        }
    }
}

void TileController::returnRiichiBets() {
    for (int32_t i = 0; i < 4; ++i)
        if (hands[at(i)]->riichi) {
            points[at(i)] = addPoints(points[at(i)], 1000);
            bet_pool -= 1000;
        }
    if (bet_pool != 0) engine::debugLog("YO THE NUMBERS JUST DON'T ADD UP (in returnRiichiBets)");
}

void TileController::payHonba(int32_t winner, bool win_by_ron, int32_t dealt_into_ron) {
    if (pay_honba && round_honba > 0) {
        const int64_t h = round_honba;
        if (win_by_ron) {
            // Nobody to charge: nothing is paid, so the table's points stay whole.
            if (isSeat(dealt_into_ron)) movePoints(dealt_into_ron, winner, 300 * h);
        } else if (const int32_t liable = liableSeat(winner); isSeat(liable)) {
            movePoints(liable, winner, 300 * h);  // the liable seat pays a tsumo's honba too
        } else {
            for (int32_t i = 0; i < 4; ++i) {
                if (i == winner) continue;
                movePoints(i, winner, 100 * h);
            }
        }
    }
    pay_honba = false;
}

void TileController::scoreHands(int32_t winner, bool animate) {
    const std::array<int32_t, 4> old = points;
    // A bust ends the match where the rule set says so: the next button opens the summary.
    auto endOnBust = [this] {
        if (!rules.bust_ends_match || ui->tutorial_endless_rounds) return;
        for (int32_t p : points)
            if (p < 0) {
                engine::debugLog("a seat's points fell below zero: the match is over");
                markLastRound();
                return;
            }
    };
    if (abortive_draw != AbortiveDraw::none) {
        // Nobody pays; the deposits stay on the table for the next winner.
        if (events) events->roundScored(*this, kNoSeat, false, kNoSeat, old);
        if (animate) ui->animateScores(old, points);
        judgeMatchEnd(winner);
        return;
    }
    if (!isSeat(winner)) {
        int32_t tenpai_seats = 0;
        for (int32_t i = 0; i < 4; ++i) {
            PlayerHand& h = *hands[at(i)];
            h.logic = h.toLogicalHand();
            if (h.logic.regurgitateMelds(true).count() == 13) {
                h.tenpai = h.logic.checkThirteenTenpai(h.logic.tiles).has_value();
            } else {
                engine::debugLog(discardDirName(static_cast<DiscardDir>(i)),
                                 " isn't 13 long so end of round tenpai check failed");
            }
            tenpai_seats += h.tenpai ? 1 : 0;
        }
        for (int32_t i = 0; i < 4; ++i)
            if (hands[at(i)]->tenpai) receiveTenpaiPayment(i, 1000);
        if (tenpai_seats == 2) repayTenpaiError(250);
        if (events) events->roundScored(*this, kNoSeat, false, kNoSeat, old);
        if (animate) ui->animateScores(old, points);
        judgeMatchEnd(winner);
        endOnBust();
        // Riichi deposits stay on the table for the next winner.
        return;
    }

    PlayerHand& hand = *hands[at(winner)];
    const bool ron = plcs[at(winner)]->win_by_ron;
    hand.logic.calculatePoints(ron);
    const int32_t basic = hand.logic.basic_points;
    engine::debugLog(winner, " won, win by ron: ", ron ? "True" : "False");
    int32_t payer = kNoSeat;
    if (ron) {
        payer = whoDealtIntoRon();
        engine::debugLog("payee: ", payer);
    }
    const Payments pay = paymentsFor(basic, hand.is_dealer, ron);
    // Pao: the liable seat's share is the liable yakuman's part of the hand, as a ron.
    const int32_t liable = liableSeat(winner);
    int32_t liable_basic = 0;
    if (isSeat(liable) && liable != payer) {
        const int32_t multiplier =
            hand.logic.yakuman_multipliers[static_cast<size_t>(hand.liable_for)];
        liable_basic = std::min(basic, 8000 * std::max(multiplier, 1));
    }
    const int32_t liable_ron =
        liable_basic > 0 ? paymentsFor(liable_basic, hand.is_dealer, true).ron : 0;
    if (ron) {
        // A ron nobody dealt into is paid by nobody: the winner gets nothing for it.
        if (isSeat(payer)) movePoints(payer, winner, pay.ron - liable_ron / 2);
        if (liable_ron > 0) movePoints(liable, winner, liable_ron / 2);
    } else {
        if (liable_ron > 0) movePoints(liable, winner, liable_ron);
        const int32_t rest = basic - liable_basic;
        const Payments left = rest > 0 ? paymentsFor(rest, hand.is_dealer, false) : Payments{};
        for (int32_t i = 0; i < 4; ++i) {
            if (i == winner) continue;
            const int32_t owed = hand.is_dealer            ? left.each
                                 : hands[at(i)]->is_dealer ? left.dealer
                                                           : left.non_dealer;
            movePoints(i, winner, owed);
        }
    }
    // The hand's own value, before the deposits and the honba it also collects.
    const int64_t hand_value = int64_t{points[at(winner)]} - old[at(winner)];
    if (bet_pool > 0) {
        points[at(winner)] = addPoints(points[at(winner)], bet_pool);
        bet_pool = 0;
    }

    // For the records: the hand's value, and the winner's gain with the deposits.
    last_win_payment_ = {hand_value, int64_t{points[at(winner)]} - old[at(winner)]};

    // Each further ron on the same discard: its own hand's value, from the discarder.
    if (ron && isSeat(payer))
        for (const ExtraWin& w : extra_wins_)
            movePoints(payer, w.seat,
                       paymentsFor(w.hand.basic_points, hands[at(w.seat)]->is_dealer, true).ron);
    payHonba(winner, ron, payer);
    if (events) events->roundScored(*this, winner, ron, payer, old);
    ui->animateScores(old, points);
    judgeMatchEnd(winner);
    endOnBust();
}

void TileController::endRound() {
    const PlayerHand* stat_winner = nullptr;
    for (const PlayerHand* h : hands)
        if (h->ron_taken || h->tsumo_taken) {
            stat_winner = h;
            break;
        }
    if (stats) stats->updatePoints(points, stat_winner);

    if (events) events->roundEnded(*this);
    engine::debugLog("Round over.");
    round_settled_ = false;
    resetTiles();
    resetLayers();
    hands_dealt = false;
    for (MahjongTile* t : all_tiles)
        if (t->object) VisibleTiles::unGhost(*t->object);
    for (PlayerHand* h : hands) {
        h->logic.clearMelds();
        h->clearMelds();
        h->resetWinFlags();
        h->resetCallFlags();
        h->tenhou_possible = false;
        h->is_dealing = false;
        if (h->tutor_tile) {
            VisibleTiles::unhighlightTile(h->tutor_tile);
            h->tutor_tile = nullptr;
        }
    }
    for (engine::SceneObject* stick : riichi_stick_gos)
        if (stick) stick->setActive(false);
    ui->disableFuritenIndicator();
    game_round = 0;
    current_turn = 0;

    const int32_t dealer = dealerSeat();
    const bool dealer_stays = abortive_draw != AbortiveDraw::none ||
                              (!isSeat(winning_hand) ? hands[at(dealer)]->tenpai : dealerWon());
    abortive_draw = AbortiveDraw::none;
    if (!dealer_stays) {
        if (seat_round == TileValue::north) {
            seat_round = TileValue::east;
            table_round = table_round == TileValue::north
                              ? TileValue::east
                              : static_cast<TileValue>(static_cast<int32_t>(table_round) + 1);
        } else {
            seat_round = static_cast<TileValue>(static_cast<int32_t>(seat_round) + 1);
        }
    }
    updateWinds();
    updateDealer();
    current_turn = dealerSeat();

    for (MahjongTile* t : all_tiles) VisibleTiles::unhighlightTile(t);
    hands[at(this_player)]->riichi_available = false;
    hands[at(this_player)]->riichi_taken = false;
    ui->resetTextDisplacement();
    if (shuffle_tiles) shuffleDeck();
    ron_discarder = kNoSeat;
    riichi_discarder_ = kNoSeat;
    extra_wins_.clear();
    call_made = false;
    pending_added_kan_ = false;
}

void TileController::updateWinds() {
    for (int32_t i = 0; i < 4; ++i) plcs[at(i)]->updateWind(seatWind(i), table_round);
    if (ui->tutorial_endless_rounds || seat_round != TileValue::north) return;
    // Where the last round extends, its end decides (judgeMatchEnd), not its start.
    if (rules.last_round_extends) return;
    if (isLastRound()) markLastRound();
}

bool TileController::isLastRound() const {
    if (ui->tutorial_endless_rounds || seat_round != TileValue::north) return false;
    return (table_round == TileValue::east && match_.winds == 1) ||
           (table_round == TileValue::south && match_.winds == 2);
}

int32_t TileController::firstPlacedSeat() const {
    int32_t best = 0;
    for (int32_t i = 1; i < 4; ++i)
        if (points[at(i)] > points[at(best)]) best = i;
    return best;
}

bool TileController::judgeMatchEnd(int32_t winner) {
    constexpr int32_t kTarget = 30000;
    if (!rules.last_round_extends || ui->tutorial_endless_rounds) return false;
    const int32_t length = match_.winds == 2 ? 2 : 1;  // in prevailing winds
    const int32_t wind = static_cast<int32_t>(table_round) - static_cast<int32_t>(TileValue::east);
    const bool north_deals = seat_round == TileValue::north;
    const bool sudden_death = wind >= length;
    if (!sudden_death && !(wind == length - 1 && north_deals)) return false;
    const bool aborted = abortive_draw != AbortiveDraw::none;
    const int32_t dealer = dealerSeat();
    const bool dealer_keeps =
        aborted || (isSeat(winner) ? winner == dealer || dealerWon() : hands[at(dealer)]->tenpai);
    const bool target =
        std::any_of(points.begin(), points.end(), [](int32_t p) { return p >= kTarget; });
    bool ends = false;
    const char* why = "";
    if (sudden_death && target) {
        ends = true, why = "a seat has 30000 in the sudden-death wind";
    } else if (sudden_death && north_deals && !dealer_keeps) {
        ends = true, why = "the sudden-death wind is over";
    } else if (!sudden_death && target && !dealer_keeps) {
        ends = true, why = "the last dealer gave up the deal";
    } else if (!sudden_death && target && !aborted && firstPlacedSeat() == dealer) {
        ends = true, why = "the last dealer finished first";
    }
    if (ends) {
        engine::debugLog("the match is over: ", why);
        markLastRound();
    } else if (!sudden_death && !dealer_keeps) {
        engine::debugLog("nobody has 30000 after the last round: sudden death into the next wind");
    }
    return ends;
}

void TileController::finishMatch() {
    if (bet_pool > 0) {
        const int32_t best = firstPlacedSeat();
        engine::debugLog("deposits left on the table go to seat ", best, ": ", bet_pool);
        points[at(best)] = addPoints(points[at(best)], bet_pool);
        bet_pool = 0;
        ui->setPanelScores(points);
    }
    if (events) events->matchFinished(*this);
}

}  // namespace riichi
