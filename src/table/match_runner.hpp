#pragma once
// A whole match without a window: a scene, a table with the headless round screen,
// a fixed-step frame loop, and the round-end flow the round screen's buttons run
// (score, next round, summary). Tests and the simulator play through it.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/ai_controller.hpp"
#include "engine/frame_driver.hpp"
#include "engine/scene.hpp"
#include "table/headless_presentation.hpp"
#include "table/table_services.hpp"
#include "table/tile_controller.hpp"

namespace riichi {

struct MatchOptions {
    uint64_t seed = 1;
    int32_t winds = 1;  // match length: 1 (east) or 2 (east and south)
    std::array<PlayerType, 4> player_types{PlayerType::ai, PlayerType::ai, PlayerType::ai,
                                           PlayerType::ai};
    AIController::Behaviour behaviour = AIController::Behaviour::random;  // computer seats
    // Each computer seat's strength in evaluator mode, by seat index.
    std::array<AIController::Tier, 4> tiers{AIController::Tier::normal, AIController::Tier::normal,
                                            AIController::Tier::normal, AIController::Tier::normal};
    int32_t starting_points = 25000;
    Rules rules;               // the rule set of every match played
    float animation_time = 0;  // 0: tile moves are instant
    bool fast_wall_build = true;
    int32_t max_frames_per_round = 1000000;  // a round that takes longer is reported stuck
    // The computer seats decide on the frame loop's own thread (AIController::run_inline):
    // no window needs the frame kept free, so a hand-off to a worker per decision is waste.
    bool inline_decisions = true;
};

/// One finished and settled round.
struct RoundRecord {
    int32_t index = 0;  // 0-based within the match
    int32_t winner = kNoSeat;
    AbortiveDraw abortive = AbortiveDraw::none;
    bool ron = false;
    int32_t dealt_in = kNoSeat;         // the seat that paid the ron
    std::vector<int32_t> more_winners;  // further rons on the same discard, in turn order
    TileValue seat_round = TileValue::east, table_round = TileValue::east;
    int32_t honba_before = 0;
    int32_t bet_pool_after = 0;
    std::array<int32_t, 4> before{}, after{};
    std::array<bool, 4> tenpai{};
    std::array<bool, 4> riichi{};  // the seat declared riichi this round
    std::array<bool, 4> called{};  // the seat claimed a discard (chi, pon, open kan)
    std::vector<YakuType> yaku;
    std::vector<YakumanType> yakuman;
    std::string accounting;  // empty when all 136 tiles were each in one place
    int32_t frames = 0;
};

struct MatchResult {
    std::vector<RoundRecord> rounds;
    std::array<int32_t, 4> final_points{};
    bool finished = false;  // false: a round got stuck (see `problem`)
    std::string problem;
};

class MatchRunner {
  public:
    explicit MatchRunner(const MatchOptions& options);
    MatchRunner(const MatchRunner&) = delete;
    MatchRunner& operator=(const MatchRunner&) = delete;
    ~MatchRunner();

    const MatchOptions options;
    engine::Scene scene;
    HeadlessRoundPresentation ui;
    TableSettings settings;
    std::unique_ptr<TileController> table;
    std::unique_ptr<engine::FrameDriver> driver;
    /// Told of every round as it is settled, before the next one starts.
    std::function<void(const RoundRecord&)> on_round;

    /// A new match: scores, winds, shuffle, the wall build; the table is then playing.
    void startMatch();
    /// Steps frames until the round has ended (the end-of-round panel is up); answers
    /// false when it did not within the frame budget.
    bool playToRoundEnd();
    /// The score button, then the next-round button (or the summary in the last round).
    /// Answers false once the match is over.
    bool settleAndContinue(RoundRecord& record);
    /// Plays from startMatch to the summary; with `round_limit` > 0 it stops (unfinished)
    /// after that many rounds.
    MatchResult playMatch(int32_t round_limit = 0);
    /// Checks both table invariants after every round (the result's `problem` names a
    /// broken one; the match goes on).
    bool check_invariants = true;
};

}  // namespace riichi
