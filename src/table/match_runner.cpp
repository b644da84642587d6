#include "table/match_runner.hpp"

namespace riichi {

MatchRunner::MatchRunner(const MatchOptions& o) : options(o) {
    settings.STARTING_POINTS = o.starting_points;
    settings.ANIMATION_TIME = o.animation_time;
    settings.FAST_WALL_BUILD = o.fast_wall_build;
    TableSetup setup;
    setup.ui = &ui;
    setup.pd = &settings;
    setup.seed = o.seed;
    setup.player_types = o.player_types;
    table = std::make_unique<TileController>(scene, setup);
    table->setRules(o.rules);
    for (int32_t i = 0; i < 4; ++i)
        if (o.player_types[static_cast<size_t>(i)] == PlayerType::ai) {
            AIController& ai = *table->hands[static_cast<size_t>(i)]->ai;
            ai.behaviour = o.behaviour;
            ai.run_inline = o.inline_decisions;
            ai.setTier(o.tiers[static_cast<size_t>(i)]);
        }
    driver = std::make_unique<engine::FrameDriver>(scene);
    table->attach(*driver);
}

MatchRunner::~MatchRunner() {
    // The table's routines and workers end before the scene goes.
    table.reset();
}

void MatchRunner::startMatch() {
    ui.resetNextRoundButton();
    MatchSetup setup;
    setup.rules = options.rules;
    setup.winds = options.winds;
    setup.starting_points = options.starting_points;
    // The seats' tiers were set as the runner was made: a caller may have wrapped their
    // choices since (a recorder of decisions), which a new tier would undo.
    table->startMatch(setup);
}

bool MatchRunner::playToRoundEnd() {
    auto ended = [this] {
        return table->state == TileController::TurnState::win && table->hands_dealt;
    };
    auto deciding = [this] {
        // Only a worker the table waits for: a call worker nobody collects any more
        // (the offer went to another seat) does not count.
        for (const PlayerHand* h : table->hands) {
            const AIController& ai = *h->ai;
            if (ai.working && !ai.work_done) return true;
            if (h->waiting_on_call_response && ai.call_working && !ai.call_work_done) return true;
        }
        return false;
    };
    if (ended()) return true;
    for (int32_t f = 0; f < options.max_frames_per_round; ++f) {
        driver->step();
        if (ended()) return true;
        // Without a window the frames cost nothing: while a seat's worker decides, wait
        // for it rather than spinning through empty frames.
        if (deciding())
            for (PlayerHand* h : table->hands) h->ai->waitForWorkers();
    }
    return false;
}

bool MatchRunner::settleAndContinue(RoundRecord& r) {
    TileController& tc = *table;
    r.winner = tc.settledWinner();
    r.abortive = tc.abortive_draw;
    r.seat_round = tc.seat_round;
    r.table_round = tc.table_round;
    r.honba_before = tc.round_honba;
    r.before = tc.points;
    r.accounting = tc.checkTileAccounting();
    if (isSeat(r.winner)) {
        const PlayerHand& w = *tc.hands[static_cast<size_t>(r.winner)];
        r.ron = tc.plcs[static_cast<size_t>(r.winner)]->win_by_ron;
        for (YakuType y : w.logic.yaku) r.yaku.push_back(y);
        for (YakumanType y : w.logic.yakuman) r.yakuman.push_back(y);
        if (r.ron) r.dealt_in = tc.ron_discarder;
        for (const TileController::ExtraWin& e : tc.extraWins()) r.more_winners.push_back(e.seat);
    }
    tc.settleRound();
    r.after = tc.points;
    r.bet_pool_after = tc.bet_pool;
    for (size_t i = 0; i < 4; ++i) {
        const PlayerHand& h = *tc.hands[i];
        r.tenpai[i] = h.tenpai;
        r.riichi[i] = h.riichi;
        for (const auto& m : h.melds) r.called[i] = r.called[i] || m->open;
    }
    if (on_round) on_round(r);
    return ui.pressNextRound(tc);
}

MatchResult MatchRunner::playMatch(int32_t round_limit) {
    MatchResult result;
    startMatch();
    for (int32_t index = 0;; ++index) {
        if (round_limit > 0 && index >= round_limit) {
            result.final_points = table->points;
            return result;
        }
        const int64_t start = scene.clock().frameCount();
        if (!playToRoundEnd()) {
            result.problem = "round " + std::to_string(index) + " did not end within " +
                             std::to_string(options.max_frames_per_round) + " frames";
            result.final_points = table->points;
            return result;
        }
        RoundRecord r;
        r.index = index;
        r.frames = static_cast<int32_t>(scene.clock().frameCount() - start);
        const bool more = settleAndContinue(r);
        if (check_invariants && result.problem.empty()) {
            int32_t sum = r.bet_pool_after;
            for (int32_t p : r.after) sum += p;
            if (!r.accounting.empty())
                result.problem = "round " + std::to_string(index) + ": " + r.accounting;
            else if (sum != 4 * options.starting_points)
                result.problem =
                    "round " + std::to_string(index) + ": points add up to " + std::to_string(sum);
        }
        result.rounds.push_back(std::move(r));
        if (!more) break;
    }
    result.final_points = table->points;
    result.finished = true;
    return result;
}

}  // namespace riichi
