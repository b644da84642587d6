// TileController: a match from its start to its summary, the order of the round-end
// buttons kept in one place for every screen, the headless runner and the replay.
#include "engine/log.hpp"
#include "table/tile_controller.hpp"

namespace riichi {

std::array<AIController::Tier, 4> opponentTiers(OpponentStrength strength) {
    AIController::Tier tier = AIController::Tier::normal;
    if (strength == OpponentStrength::strong) tier = AIController::Tier::strong;
    if (strength == OpponentStrength::expert) tier = AIController::Tier::expert;
    return {tier, tier, tier, tier};
}

void TileController::addObserver(TableEvents& o) {
    observers_.add(o);
    events = &observers_;
}

void TileController::removeObserver(TableEvents& o) {
    observers_.remove(o);
    if (observers_.empty()) events = nullptr;
}

void TileController::noteWin(int32_t seat, bool ron) {
    if (events) events->winDeclared(*this, seat, ron);
}

void TileController::setDeckSwap(const DeckSwap& swap) {
    secret_deck_indexes_original = swap.original;
    secret_deck_indexes_swapped = swap.swapped;
    new_deck_indexes = swap.added;
    new_deck_indexes_swapped = swap.added_swapped;
    secret_deck_swap = true;
}

void TileController::arrangeDeck(const std::vector<MahjongTile*>& deck) {
    mahjong_deck = deck;
    all_tiles = deck;
}

void TileController::setRoundStart(const std::array<int32_t, 4>& round_points,
                                   int32_t round_honba_count, int32_t deposits,
                                   TileValue dealer_wind, TileValue prevailing_wind) {
    points = round_points;
    honba = round_honba_count;
    bet_pool = deposits;
    seat_round = dealer_wind;
    table_round = prevailing_wind;
    updateWinds();
    updateDealer();
    current_turn = dealerSeat();
    ui->setPanelScores(points);
}

void TileController::startMatch(const MatchSetup& setup) {
    match_ = setup;
    summary_next_ = false;
    round_settled_ = false;
    if (setup.seed) random_.reseed(*setup.seed);
    setRules(setup.rules);
    resetData();
    if (setup.tiers)
        for (size_t i = 0; i < 4; ++i) {
            PlayerHand* h = hands[i];
            if (!h || !h->ai) continue;
            // The seam a worker calls changes only while none runs.
            h->ai->waitForWorkers();
            h->ai->setTier((*setup.tiers)[i]);
        }
    lookAwayMainMenu();
    if (setup.shuffle) shuffleDeck();
    resetTurnState();
    current_turn = dealerSeat();
    // A wall the match before had begun is not this match's: this one starts its own.
    stopBuildingWall();
    if (setup.build_wall) toggleBuildWall();
}

bool TileController::settleRound() {
    // The button and the timed advance may both press it.
    if (round_settled_) {
        engine::debugLog("settleRound: this round is already scored");
        return false;
    }
    round_settled_ = true;
    scoreHands(settledWinner(), true);
    return true;
}

bool TileController::nextRound() {
    const bool last = summary_next_;
    // What is left on the table goes to the first-placed seat before the final points;
    // the last round still ends, so the statistics count it.
    if (last) finishMatch();
    resetTurnState();
    endRound();
    if (last) return false;
    toggleBuildWall();
    return true;
}

void TileController::markLastRound() {
    summary_next_ = true;
    ui->prepareEndMatchMenu();
}

}  // namespace riichi
