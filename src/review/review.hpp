#pragma once
// The review of one seat's play in a match record: at each of that seat's decisions
// (a discard, riichi or quiet, a call or a pass, a kan) the reviewing tier's own choice
// beside the seat's, with the shanten and effective tiles after each, each choice's
// danger against every seat that threatens, and an estimate of what the difference
// cost in points.
//
// The positions are rebuilt from the record alone (the dealt hands, the draws, the
// discards and the calls, in the order roundActions gives), from the reviewed seat's
// own point of view: what it holds and what lies open on the table. Nothing of the
// other seats' concealed tiles is read. The record is first replayed on the table
// (checkRecord): a record that does not replay is refused naming its round and action.
//
// Sections: the judged position, the review, reviewing a record, the estimate.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ai/strong_tier.hpp"
#include "ai/tier.hpp"
#include "records/match_record.hpp"

namespace riichi::review {

// ---- the judged position ----------------------------------------------------------------
/// A seat's view when it decides, with what the estimate needs beside the tier's view.
struct Position {
    TableView view;          // the seat's own view (its hand holds the drawn tile on a discard)
    int32_t live_left = 0;   // live-wall tiles still to be drawn
    int32_t turn = 0;        // the seat's own discards made so far this round
    int32_t dealer = 0;      // the round's dealer seat
    int32_t points = 25000;  // the seat's points before the decision
};

enum class DecisionKind : int32_t { discard = 0, riichi, call, kan };
const char* decisionName(DecisionKind kind);

/// One side of a decision: the seat's choice or the tier's.
struct Choice {
    // A discard's integer form; for the other kinds -1 (the yes/no is in `take`).
    int32_t discard = -1;
    bool take = false;  // riichi declared, call made, kan made
    std::string text;   // "5p", "riichi, 5p", "pon 7s", "pass", "kan 3m"
    // The hand after this choice (after the discard; for a pass, as it stands).
    int32_t shanten = 0;
    int32_t effective_kinds = 0;   // kinds that would bring it closer
    int32_t effective_unseen = 0;  // their unseen copies
    // The discard's danger against each seat (0 for a seat that does not threaten).
    std::array<float, 4> danger{};
    float value = 0;  // the estimate: expected points of the hand from here
};

struct Decision {
    int32_t round = 0;   // index into the record's rounds
    int32_t action = 0;  // index of the action in the round's replay order
    std::string where;   // "E2-1, turn 6"
    DecisionKind kind = DecisionKind::discard;
    Choice player;  // what the seat did
    Choice tier;    // what the reviewing tier would have done
    bool agree = true;
    float cost = 0;  // the estimate of the points the difference cost (0 when agreeing)
    // Discards only: whether the seat's discard kept the best shanten, and among those
    // the most effective tiles.
    bool best_shanten = true;
    bool best_acceptance = true;
    // The seat's discard dealt in while it held a tile safe against the winner.
    bool avoidable_deal_in = false;
};

// ---- the review -------------------------------------------------------------------------
struct Review {
    int32_t seat = 0;
    AITier tier = AITier::expert;
    std::vector<Decision> decisions;
    int32_t discards = 0;
    int32_t agreed = 0;
    int32_t kept_best_shanten = 0;
    int32_t kept_best_acceptance = 0;
    int32_t avoidable_deal_ins = 0;
    double total_cost = 0;
    int32_t rating = 100;            // 0 .. 100 from the estimated losses (monotone)
    std::vector<int32_t> costliest;  // indices into decisions, costliest first (at most 5)

    double agreement() const {
        return decisions.empty() ? 1.0 : static_cast<double>(agreed) / decisions.size();
    }
    /// Index of the next (or previous) disagreeing decision after (before) `from`; -1 none.
    int32_t nextMistake(int32_t from) const;
    int32_t previousMistake(int32_t from) const;
};

/// The rating of a review with these losses over this many decisions: 100 with no
/// loss, falling as the average loss a decision grows.
int32_t ratingFor(double total_cost, int32_t decisions);

// ---- reviewing a record -------------------------------------------------------------------
struct ReviewOptions {
    int32_t seat = -1;  // -1: the human seat (named "YOU" in the record, else seat 0)
    // The reviewing tier: the strongest there is unless asked otherwise.
    AITier tier = AITier::expert;
    bool check_replay = true;  // refuse a record that does not replay on the table
};

/// The seat a review takes by default: the one named "YOU" (the game's own records),
/// else seat 0.
int32_t defaultSeat(const records::MatchRecord& record);

/// Reviews the seat's play. False when the record cannot be replayed or read; `error`
/// names the round and action.
bool reviewRecord(const records::MatchRecord& record, const ReviewOptions& options, Review& out,
                  std::string& error);

// ---- the estimate ---------------------------------------------------------------------------
/// The expected points of a hand that discards `kind` from the position: the chance to
/// win from the shanten and effective tiles it leaves, times what the hand may be worth,
/// less each threatening seat's chance to be dealt in times what that costs.
Choice judgeDiscard(const Position& p, int32_t kind);

/// The seat's discard of `played` judged against `tier`'s own choice there (riichi
/// chosen first where the hand may declare), with the shanten and acceptance marks. The
/// Expert tier's cost is the difference of its own expected points; the others' that of
/// the estimate below.
Decision judgeDiscardDecision(const Position& p, int32_t played, AITier tier = AITier::expert);

/// The Expert tier's expected points of each discard from the position (riichi chosen
/// first where the hand may declare); unheld kinds hold a large negative value.
std::array<float, 34> expertValues(const Position& p);

/// The tier's name as the screens write it ("Expert", "Strong").
using riichi::tierLabel;

/// The reviewed seat's view in `round` of the record just before its action `action`
/// (the replay order of roundActions); empty when there is no such round or action.
std::optional<Position> positionAt(const records::MatchRecord& record, int32_t seat, int32_t round,
                                   int32_t action);

/// The position after `seat`'s discard of `kind` from a 14-tile hand: the tile is out.
Position afterDiscard(const Position& p, int32_t kind);

}  // namespace riichi::review
