// TileController: the frame, the turn state machine, draws, discard offers and the
// hand evaluation the round asks for.
//
// Sections: frame, state machine, draws and offers, evaluation, end of round, checks.
#include "table/tile_controller.hpp"

#include <algorithm>
#include <set>

#include "engine/analytics.hpp"
#include "engine/frame_driver.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "table/headless_presentation.hpp"

namespace riichi {

namespace {
constexpr int kHumanHandLayer = 8;
constexpr float kDiscardDim = 0.6f;
constexpr float kRiichiDim = 0.7f;

bool listsYaku(const LogicalHand& h) {
    return !h.yaku.empty() || !h.yakuman.empty();
}
}  // namespace

// ---- frame ---------------------------------------------------------------------------

void TileController::attach(engine::FrameDriver& driver) {
    driver.addCallback(engine::FramePhase::TableDriver, [this] { update(); });
    driver.addCallback(engine::FramePhase::SeatControllers, [this] {
        for (PlayerController* p : plcs) p->update();
    });
    if (auto* headless = dynamic_cast<HeadlessRoundPresentation*>(ui))
        driver.addCallback(engine::FramePhase::Presenters, [headless] { headless->update(); });
    driver.addCallback(engine::FramePhase::Animations, [this] {
        updateAnimations(static_cast<float>(scene_->clock().deltaTime()));
    });
}

void TileController::update() {
    const TableKeys k = keys;
    keys = TableKeys{};
    if (k.f) spawnRandomTile();
    if (k.s) shuffleDeck();
    if (k.one) displayDeck();
    if (k.two) hideDeck();
    scene_->clock().setTimeScale(is_paused ? 0 : 1);
    if (k.escape && unpause_allowed && !looking_at_main_menu) togglePause();
    if (is_paused || looking_at_main_menu) return;
    if (should_build_wall) buildWallStep();
    if (!hands_dealt || dealing_in_progress) return;
    is_animating = !master_animation_list.idle();
    if (is_animating) return;
    step();
}

void TileController::updateAnimations(float dt) {
    master_animation_list.updateAnimations(dt);
}

void TileController::togglePause() {
    is_paused = !is_paused;
    ui->showPauseMenu(is_paused);
}

void TileController::unpause() {
    is_paused = false;
    ui->showPauseMenu(false);
}

void TileController::stopAllRoutines() {
    engine::RoutineRunner& r = scene_->routines();
    r.stopOwnedBy(this);
    for (PlayerController* p : plcs) r.stopOwnedBy(p);
    deal_routine_ = 0;
    dealing_in_progress = false;
}

void TileController::resetData() {
    seat_round = table_round = TileValue::east;
    current_turn = 0;
    points.fill(match_.starting_points);
    // A new match starts with nothing on the table.
    honba = 0;
    round_honba = 0;
    pay_honba = false;
    bet_pool = 0;
    ui->clearPanelScores();
    ui->setPanelScores(points);
    updateWinds();
    updateDealer();
    if (events) events->matchStarted(*this);
}

void TileController::applyOpponentStrength() {
    if (!pd) return;
    const std::array<AIController::Tier, 4> tiers = opponentTiers(pd->OPPONENT_STRENGTH);
    for (size_t i = 0; i < 4; ++i) {
        PlayerHand* h = hands[i];
        if (!h || !h->ai) continue;
        // The seam a worker calls changes only while none runs.
        h->ai->waitForWorkers();
        h->ai->setTier(tiers[i]);
    }
}

void TileController::leaveMatch(bool end_round) {
    if (end_round) endRound();
    summary_next_ = false;
    resetScore();
    unpause();
    lookAtMainMenu();
    stopAllRoutines();
    stopBuildingWall();
    PlayerHand& human = *hands[static_cast<size_t>(this_player)];
    human.ron_available = false;
    human.tsumo_available = false;
    plcs[static_cast<size_t>(this_player)]->call_button_enabled = false;
}

void TileController::resetScore() {
    points.fill(match_.starting_points);
    ui->clearPanelScores();
    ui->setPanelScores(points);
    honba = 0;
    pay_honba = false;
    bet_pool = 0;
}

void TileController::updateDealer() {
    for (int32_t i = 0; i < 4; ++i) hands[static_cast<size_t>(i)]->is_dealer = i == dealerSeat();
}

// ---- state machine -------------------------------------------------------------------

void TileController::step() {
    PlayerHand& hand = *hands[static_cast<size_t>(current_turn)];
    const PlayerType type = player_types[static_cast<size_t>(current_turn)];
    switch (state) {
        case TurnState::draw: {
            visible_tiles->flipGhostTiles();
            clearRonClaims();
            riichi_discarder_ = kNoSeat;
            MahjongTile* tile = drawTile();
            if (!tile) {
                exhaustiveDraw(true);
                return;
            }
            if (events) events->tileDrawn(*this, current_turn, *tile, false);
            sortCountMeldsHonors(current_turn);
            if (wall->isLastTile()) {
                judgeNagashi();
                hand.haitei_possible = true;
            } else {
                hand.nagashi_possible = false;
            }
            state = hand.checkForDrawnCall(*tile) ? TurnState::drawn_call : TurnState::discard;
            break;
        }
        case TurnState::discard: {
            MahjongTile* tile = hand.discard(type);
            if (!tile) return;
            plcs[static_cast<size_t>(current_turn)]->tile_click = nullptr;  // taken
            if (events) events->tileDiscarded(*this, current_turn, *tile, false);
            hand.ippatsu_possible = false;
            // The seat's own first discard ends its first-draw chance; a replacement
            // tile's chance ends with the discard that follows it.
            hand.tenhou_possible = false;
            hand.rinshan_possible = false;
            nextRoundDiscard(*tile);
            state = TurnState::call;
            break;
        }
        case TurnState::call: {
            for (const PlayerHand* h : hands)
                if (h->waiting_on_call_response) return;
            visible_tiles->unDimDiscards();
            if (givePrecedence()) return;
            if (pending_added_kan_) {
                // Nobody robbed the quad: its seat takes its replacement tile.
                pending_added_kan_ = false;
                state = TurnState::draw_dead;
                return;
            }
            if (rules.abortive_draws) {
                if (const AbortiveDraw kind = abortiveAfterDiscard(); kind != AbortiveDraw::none) {
                    abortiveDraw(kind);
                    return;
                }
            }
            current_turn = giveNextTurn(current_turn);
            state = TurnState::draw;
            break;
        }
        case TurnState::draw_dead: {
            clearRonClaims();
            MahjongTile* tile = drawDeadTile();
            if (!tile) {
                exhaustiveDraw(false);
                return;
            }
            wall->revealDora();
            if (rules.kan_shortens_live_wall) wall->shortenLiveWall();
            // The kan is made once its replacement is drawn (a robbed quad never gets here).
            if (rules.every_kan_ends_ippatsu)
                for (PlayerHand* h : hands) h->ippatsu_possible = false;
            if (events) events->tileDrawn(*this, current_turn, *tile, true);
            sortCountMeldsHonors(current_turn);
            // The replacement emptied the live wall: the round ends after this discard.
            if (liveWallExhausted()) judgeNagashi();
            hand.rinshan_possible = true;
            if (hand.checkForDrawnCall(*tile)) {
                state = TurnState::drawn_call;
            } else {
                hand.rinshan_possible = false;
                state = TurnState::discard;
            }
            break;
        }
        case TurnState::drawn_call:
            for (const PlayerHand* h : hands)
                if (h->waiting_on_call_response) return;
            resolveDrawnCall(hand);
            break;
        case TurnState::riichi_discard: {
            dimRiichiTiles();
            MahjongTile*& declared = riichi_tile_[static_cast<size_t>(current_turn)];
            if (declared && !hand.isRemovable(declared)) {
                engine::debugLog("riichi tile ", declared->toData().getShortName(),
                                 " would not keep the hand ready: the seat chooses another");
                declared = nullptr;
            }
            MahjongTile* tile = hand.riichiDiscard(type, declared);
            if (!tile) return;
            declared = nullptr;
            plcs[static_cast<size_t>(current_turn)]->tile_click = nullptr;
            if (events) events->tileDiscarded(*this, current_turn, *tile, true);
            visible_tiles->riichiSpin(*tile, static_cast<DiscardDir>(current_turn));
            hand.unDimHand();
            hand.tenhou_possible = false;
            hand.rinshan_possible = false;
            riichi_discarder_ = current_turn;
            nextRoundDiscard(*tile);
            hand.auto_discard = true;
            if (engine::SceneObject* stick = riichi_stick_gos[static_cast<size_t>(current_turn)])
                stick->setActive(true);
            state = TurnState::call;
            break;
        }
        case TurnState::win_run_once:
            endOfRound();
            break;
        case TurnState::win:
            break;
    }
}

// ---- draws and offers ----------------------------------------------------------------

MahjongTile* TileController::drawTile() {
    MahjongTile* tile = wall->getNextTile();
    if (!tile) {
        state = TurnState::win_run_once;
        current_turn = 0;
        return nullptr;
    }
    PlayerHand& hand = *hands[static_cast<size_t>(current_turn)];
    hand.addTile(*tile);
    if (current_turn == this_player && tile->object) tile->object->setLayer(kHumanHandLayer);
    return tile;
}

MahjongTile* TileController::drawDeadTile() {
    MahjongTile* tile = wall->deadWallDraw();
    wall->nullifyDeadWallDraw();
    if (!tile) {
        state = TurnState::win_run_once;
        ui->updateWinBanner(TileValue::bad_value);
        current_turn = 0;
        return nullptr;
    }
    hands[static_cast<size_t>(current_turn)]->addTile(*tile);
    if (current_turn == this_player && tile->object) tile->object->setLayer(kHumanHandLayer);
    return tile;
}

void TileController::clearRonClaims() {
    // A ron is on one discard only: a new draw or a new discard ends every earlier claim.
    for (PlayerHand* h : hands) h->logic.discard_into_ron = false;
    ron_discarder = kNoSeat;
}

void TileController::nextRoundDiscard(MahjongTile& discard) {
    if (game_round == 0) return;
    clearRonClaims();
    PlayerHand& discarder = *hands[static_cast<size_t>(current_turn)];
    bool any_claim = false;
    for (int32_t i = 0; i < 4; ++i) {
        if (i == current_turn) continue;
        PlayerHand& h = *hands[static_cast<size_t>(i)];
        // The round's last discard: after the last live draw, or after the replacement
        // tile that left the live wall empty.
        if (discarder.haitei_possible || liveWallExhausted()) h.houtei_possible = true;
        bool claim = h.checkForDiscardCall(discard);
        if (i == giveNextTurn(current_turn)) claim = h.checkChi(discard) || claim;
        if (h.ron_available) {
            discarder.logic.discard_into_ron = true;
            ron_discarder = current_turn;
        }
        if (claim || any_claim) {
            any_claim = true;
            for (PlayerController* p : plcs) p->call = discard.toData();
            if (i == this_player) visible_tiles->dimDiscards(&discard, kDiscardDim);
        }
    }
    ++game_round;
    updateTenhou();
}

void TileController::updateTenhou() {
    // A seat's first-draw chance ends with its own first discard (taken there); any call
    // ends it for every seat.
    if (!call_made) return;
    for (PlayerHand* h : hands) h->tenhou_possible = false;
}

void TileController::judgeNagashi() {
    for (int32_t i = 0; i < 4; ++i) {
        PlayerHand& h = *hands[static_cast<size_t>(i)];
        h.nagashi_possible = checkNagashiDiscards(i) && !h.tiles_called_from;
    }
}

bool TileController::checkNagashiDiscards(int32_t seat) const {
    for (const MahjongTile* t : visible_tiles->discards[static_cast<size_t>(seat)])
        if (!t->toData().isHonor() && !t->toData().isTerminal()) return false;
    return true;
}

int32_t TileController::playerHandToIndex(const PlayerHand* hand) const {
    for (int32_t i = 0; i < 4; ++i)
        if (hands[static_cast<size_t>(i)] == hand) return i;
    return kNoSeat;
}

// ---- evaluation ----------------------------------------------------------------------

void TileController::sortCountMeldsHonors(int32_t seat) {
    PlayerHand& hand = *hands[static_cast<size_t>(seat)];
    if (hand.tiles.empty()) return;
    hand.logic = hand.toLogicalHand();
    // Nagashi is judged only at the exhaustive draw, never on a hand of fourteen.
    hand.logic.nagashi_possible = false;
    hand.logic.scoreBestReading();
    if (load_debug_hand && debug_hand) {
        debug_hand->seat_wind = seat_round;
        debug_hand->table_wind = table_round;
        debug_hand->logic = debug_hand->toLogicalHand();
        debug_hand->logic.scoreBestReading();
    }
}

void TileController::dimRiichiTiles() {
    PlayerHand& hand = *hands[static_cast<size_t>(current_turn)];
    std::vector<MahjongTile*> bright;
    for (MahjongTile* t : hand.tiles)
        if (hand.isRemovable(t)) bright.push_back(t);
    hand.dimHand(bright, kRiichiDim);
}

void TileController::playerHandLog(const PlayerHand& hand) {
    // One text per thread: the simulator runs a table per thread, and the report only
    // keeps the same hand from being sent twice in a row.
    thread_local std::string hand_analytics_string;
    const LogicalHand h = hand.toLogicalHand();
    const std::string text = "LOGIC: " + h.getHandString(false) +
                             "  LOGIC REGURG: " + h.getHandStringRegurg() +
                             "  SEAT WIND: " + valueName(hand.seat_wind);
    if (text != hand_analytics_string) {
        hand_analytics_string = text;
        engine::debugLog(text);
        const engine::AnalyticsResult r = engine::analyticsEvent(
            "valid_no_yaku", {{std::string("DIR: ") + valueName(hand.direction), text}});
        engine::debugLog(engine::analyticsResultName(r));
        engine::debugLog(engine::stackTrace());
    }
    // The indicator is the human's: a computer seat's hand stays its own secret.
    if (hand.direction == TileValue::east) ui->enableValidNoYakuIndicator();
}

// ---- end of round --------------------------------------------------------------------

void TileController::exhaustiveDraw(bool live_wall) {
    winning_hand = kNoSeat;
    ui->updateWinBanner(TileValue::bad_value);
    if (live_wall) {
        for (PlayerHand* h : hands) {
            // The last tile's drawer has discarded once more since nagashi was judged.
            h->nagashi_possible = h->nagashi_possible && checkNagashiDiscards(h->this_discards);
            h->logic = h->toLogicalHand();
            h->logic.countYaku();
            if (!h->logic.yaku.empty()) {
                h->logic.calculatePoints(false);
                ui->updateWinBanner(h->direction);
            }
        }
    }
    state = TurnState::win_run_once;
}

const char* abortiveDrawName(AbortiveDraw kind) {
    switch (kind) {
        case AbortiveDraw::nine_terminals:
            return "nine terminals";
        case AbortiveDraw::four_winds:
            return "four winds";
        case AbortiveDraw::four_riichi:
            return "four riichi";
        case AbortiveDraw::four_kans:
            return "four kans";
        case AbortiveDraw::three_rons:
            return "three rons";
        default:
            return "";
    }
}

void TileController::abortiveDraw(AbortiveDraw kind) {
    engine::debugLog("abortive draw: ", abortiveDrawName(kind));
    abortive_draw = kind;
    winning_hand = kNoSeat;
    for (PlayerHand* h : hands) h->resetCallFlags();
    ui->updateWinBanner(TileValue::bad_value);
    state = TurnState::win_run_once;
}

AbortiveDraw TileController::abortiveAfterDiscard() const {
    bool all_riichi = true;
    int32_t kans = 0, kan_seats = 0;
    for (const PlayerHand* h : hands) {
        all_riichi = all_riichi && h->riichi;
        int32_t own = 0;
        for (const auto& m : h->melds) own += m->meld_type == MeldType::quad;
        kans += own;
        kan_seats += own > 0;
    }
    if (all_riichi) return AbortiveDraw::four_riichi;
    if (kans >= 4 && kan_seats > 1) return AbortiveDraw::four_kans;
    // Four winds: each seat's one discard so far is the same wind, with no call between.
    if (call_made) return AbortiveDraw::none;
    const auto& rows = visible_tiles->discards;
    for (const auto& row : rows)
        if (row.size() != 1) return AbortiveDraw::none;
    const MahjongTileData first = rows[0].front()->toData();
    if (first.suit != TileSuit::wind) return AbortiveDraw::none;
    for (const auto& row : rows)
        if (!(row.front()->toData() == first)) return AbortiveDraw::none;
    return AbortiveDraw::four_winds;
}

void TileController::refundRonnedRiichi(int32_t discarder) {
    if (!rules.ronned_riichi_refunded || discarder != riichi_discarder_ || !isSeat(discarder))
        return;
    PlayerHand& h = *hands[static_cast<size_t>(discarder)];
    if (!h.riichi) return;
    engine::debugLog("riichi not made: its declaring tile is ronned; 1000 back to seat ",
                     discarder);
    h.riichi = h.double_riichi = false;
    points[static_cast<size_t>(discarder)] =
        addPoints(points[static_cast<size_t>(discarder)], 1000);
    bet_pool -= 1000;
    if (engine::SceneObject* stick = riichi_stick_gos[static_cast<size_t>(discarder)])
        stick->setActive(false);
    ui->clearPanelScores();
    ui->setPanelScores(points);
}

bool TileController::dealerWon() const {
    const int32_t dealer = dealerSeat();
    if (isSeat(winning_hand) && winning_hand == dealer) return true;
    return std::any_of(extra_wins_.begin(), extra_wins_.end(),
                       [dealer](const ExtraWin& w) { return w.seat == dealer; });
}

void TileController::endOfRound() {
    // The winner is the seat whose win was carried out; at an exhaustive draw, the
    // highest seat with nagashi.
    // NOLINTNEXTLINE(bugprone-branch-clone): no winner for two reasons
    if (abortive_draw != AbortiveDraw::none) {
        winning_hand = kNoSeat;
    } else if (!isSeat(winning_hand)) {
        for (int32_t i = 3; i >= 0; --i)
            if (hands[static_cast<size_t>(i)]->logic.hasYaku(YakuType::nagashimangan)) {
                winning_hand = i;
                break;
            }
    } else if (!listsYaku(hands[static_cast<size_t>(winning_hand)]->logic)) {
        winning_hand = kNoSeat;
    }
    // Every win collects the honba on the table; a dealer win or a draw adds one, a
    // non-dealer win clears them.
    round_honba = honba;
    pay_honba = isSeat(winning_hand) && honba > 0;
    if (!isSeat(winning_hand) || dealerWon())
        ++honba;
    else
        honba = 0;
    ui->resetTextDisplacement();
    ui->enableEndRoundPanel();
    if (!isSeat(winning_hand)) extra_wins_.clear();
    if (isSeat(winning_hand)) {
        ui->updateYakuText(*plcs[static_cast<size_t>(winning_hand)]);
        ui->addSpriteHand(winning_hand);
        // Every further winner after the first, each with its own hand and lines.
        for (const ExtraWin& w : extra_wins_) {
            PlayerHand& h = *hands[static_cast<size_t>(w.seat)];
            h.logic = w.hand;
            plcs[static_cast<size_t>(w.seat)]->win_by_ron = true;
            plcs[static_cast<size_t>(w.seat)]->win_by_tsumo = false;
            ui->updateYakuText(*plcs[static_cast<size_t>(w.seat)]);
            ui->addSpriteHand(w.seat);
            noteWin(w.seat, true);
        }
    }
    ui->enableNextRoundButton();
    state = TurnState::win;
}

MahjongTile* TileController::tileForObject(const engine::SceneObject* object) const {
    if (!object) return nullptr;
    for (MahjongTile* t : all_tiles)
        if (t->object == object) return t;
    return nullptr;
}

// ---- checks --------------------------------------------------------------------------

std::string TileController::checkTileAccounting() const {
    std::vector<int> seen(all_tiles.size(), 0);
    std::vector<int> in_row(all_tiles.size(), 0);
    auto index = [&](const MahjongTile* t) -> int {
        for (size_t i = 0; i < all_tiles.size(); ++i)
            if (all_tiles[i] == t) return static_cast<int>(i);
        return -1;
    };
    std::string problem;
    auto count = [&](const MahjongTile* t, std::vector<int>& into, const char* where) {
        if (!t) return;
        const int i = index(t);
        if (i < 0) {
            problem += std::string("a tile in ") + where + " is not one of the set; ";
            return;
        }
        ++into[static_cast<size_t>(i)];
    };
    for (const auto& s : wall->master_tile_list)
        if (s) {
            count(s->top, seen, "the wall");
            count(s->bot, seen, "the wall");
        }
    for (const auto& s : wall->dead_wall)
        if (s) {
            count(s->top, seen, "the dead wall");
            count(s->bot, seen, "the dead wall");
        }
    for (const MahjongTile* t : wall->dropped_tiles) count(t, seen, "the dead wall");
    if (wall->temp) count(wall->temp, seen, "the wall");
    for (const MahjongTile* t : mahjong_deck) count(t, seen, "the deck");
    for (const PlayerHand* h : hands) {
        for (const MahjongTile* t : h->tiles) count(t, seen, "a hand");
        for (const auto& m : h->melds)
            for (const MahjongTile* t : m->group) count(t, seen, "a meld");
    }
    for (const auto& row : visible_tiles->discards)
        for (const MahjongTile* t : row) count(t, in_row, "a discard row");
    if (all_tiles.size() != 136)
        problem += "the set has " + std::to_string(all_tiles.size()) + " tiles; ";
    std::array<int, 3> red{};
    for (const MahjongTile* t : all_tiles)
        if (t->toData().red_five) ++red[static_cast<size_t>(t->toData().suit) % 3];
    for (int n : red)
        if (n != (rules.red_fives ? 1 : 0)) {
            problem += "the set has " + std::to_string(n) + " red fives of a suit; ";
            break;
        }
    for (size_t i = 0; i < all_tiles.size(); ++i) {
        // A claimed discard stays listed in its row (as the discard it was) and lies in
        // the meld or hand that claimed it: it is placed once, by the meld or the hand.
        const int places = seen[i] > 0 ? seen[i] : in_row[i];
        if (places != 1 || in_row[i] > 1)
            problem += all_tiles[i]->tile_name + " is in " + std::to_string(places) + " places; ";
    }
    return problem;
}

}  // namespace riichi
