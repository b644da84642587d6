#pragma once
// Self-play: tables of four computer seats, one per job thread, playing matches
// through the same table code as the game, and the totals they report.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/sim/sim_options.hpp"
#include "mjai/outside_seat.hpp"
#include "table/match_runner.hpp"
#include "table/table_services.hpp"

namespace riichi {
class TileController;
}

namespace riichi::sim {

struct SeatTotals {
    int64_t wins = 0;
    int64_t deal_ins = 0;            // rons this seat paid
    int64_t riichi = 0;              // rounds in which it declared riichi
    int64_t calls = 0;               // rounds in which it claimed a discard
    int64_t win_value = 0;           // points gained by its wins, honba and deposits included
    int64_t placement_sum = 0;       // 1 .. 4 per finished match
    int64_t placement_squares = 0;   // sum of the squared placements, for their spread
    int64_t deal_in_value = 0;       // points its deal-ins cost it
    int64_t facing_riichi = 0;       // rounds in which another seat declared riichi
    int64_t deal_ins_in_riichi = 0;  // deal-ins in those rounds

    void add(const SeatTotals& o);
};

/// The seats of one tier taken together. With --rotate each set of four matches (one
/// seed, the tiers in each seat order) gives one placement: its seats' average.
struct TierTotals {
    SeatTotals seats;
    int64_t seat_rounds = 0;
    int64_t seat_matches = 0;
    int64_t sets = 0;
    double set_placement_sum = 0, set_placement_squares = 0;
};

struct SimSummary {
    uint64_t seed = 1;
    int32_t jobs = 1;
    int32_t winds = 1;
    int64_t rounds = 0;
    int64_t matches = 0;  // finished matches
    int64_t exhaustive_draws = 0;
    RulePreset rules = RulePreset::classic;
    std::array<int64_t, 6> abortive_draws{};  // by AbortiveDraw (none unused)
    std::array<SeatTotals, 4> seats{};
    std::array<AITier, 4> seat_tiers{};          // each seat's tier
    bool rotated = false;                        // --rotate: every seat played every tier
    std::array<TierTotals, kTierCount> tiers{};  // by AITier
    double seconds = 0;
    // Seats played by outside mjai programs (their commands; empty for ours), kept out of
    // the tiers' totals, and what went wrong with each.
    std::array<std::string, 4> outside{};
    std::array<mjai::OutsideCounts, 4> outside_counts{};
    std::string problem;         // the first broken invariant, if any
    std::string output_problem;  // why a log is incomplete (the first failure), if any

    void add(const SimSummary& o);
};

/// Makes the statistics and logs of one table, writing into `folder`; may answer null.
using StatsFactory =
    std::function<std::unique_ptr<RoundStats>(TileController& table, const std::string& folder)>;
/// Told now and then how many rounds are done of how many (0 when counting matches).
using Progress = std::function<void(int64_t rounds_done, int64_t matches_done)>;

/// The statistics and logs every simulated table keeps (sim_stats.cpp). The training
/// step resets the scores only when asked (--rounds, where no match is kept).
StatsFactory makeStats(bool reset_scores_after_training = false);

SimSummary runSimulation(const SimOptions& options, const StatsFactory& make_stats,
                         const Progress& progress);

/// --rotate: each seed's match played four times, the tiers turned one seat further
/// each time (sim_rotate.cpp). No logs are kept: training between rounds would let one
/// order's play change the next's.
SimSummary runRotation(const SimOptions& options, const Progress& progress);

/// The seats' tiers, seat 0 first.
using SeatTiers = std::array<AITier, 4>;

/// Adds one match's rounds and placements to `s`, with `tiers` the seats' tiers.
void countMatch(SimSummary& s, const MatchResult& m, const SeatTiers& tiers);

/// Places 1 .. 4 by final points; equal points go to the seat nearer the first dealer.
std::array<int, 4> placements(const std::array<int32_t, 4>& points);

/// The table of one simulated match: its seed, the options' length and deciding
/// threads, each seat on its tier of `tiers`, the invariants checked as asked (always in
/// debug and sanitizer builds).
std::unique_ptr<MatchRunner> makeRunner(const SimOptions& options, uint64_t seed,
                                        const SeatTiers& tiers);

/// The outside seats of a table: each `outside` command plays its seat (the table tells
/// it what the seat sees through `fan`, which the caller sets as the table's observer).
std::vector<std::unique_ptr<mjai::OutsideSeat>> seatOutside(
    MatchRunner& runner, const std::array<std::string, 4>& outside,
    std::chrono::milliseconds reply_wait, mjai::EventFan& fan);

/// The seed of job `k`'s table.
uint64_t jobSeed(uint64_t seed, int32_t k);

std::string summaryText(const SimSummary& s);
std::string summaryJson(const SimSummary& s);

}  // namespace riichi::sim
