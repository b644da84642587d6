#pragma once
// Replaying a match record on the real table, from the record alone.
//
// A round of the record is first read into the order the table plays it (roundActions:
// the draws, discards and claims of the four seats interleaved, checked against the
// tiles each seat holds). Its deck is then rebuilt (roundDeck: the dealt hands, the
// draws in turn, the dead wall's replacement tiles and indicators, the tiles nobody
// saw filled in), the table deals it, and four RecordSeats answer every offer and
// choose every discard as the record says. What the table then does, and what it pays
// at the end, is compared with the record: a record that does not replay names the
// round and the action where table and record part.
//
// ReplaySession is the viewer's interface: load a record, list its rounds and their
// actions, and set a headless table to any round after any number of its actions
// (step forward and back, jump by round). Its table and scene can be read and drawn.
// checkRecord replays a whole match on one table, round after round, the way
// riichi-replay does.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "records/match_record.hpp"
#include "records/round_actions.hpp"
#include "table/table_events.hpp"

namespace riichi {
class MatchRunner;
class TileController;
}  // namespace riichi
namespace engine {
class Scene;
}

namespace riichi::records {

// ---- the seats that play a record ------------------------------------------------------
/// Plays one round of a record on a table whose four seats are all PlayerType::human (so
/// the table waits for every choice) and watches that the table does what the record
/// says. Use: prepare() once the match is started or the previous round ended (before the
/// wall build), then update() once per frame before the table's own update (the frame's input
/// phase: the round screen clears a seat's tile choice after the table's step). The seats attach
/// themselves among the table's observers and pass every event on to `forward` (may be null).
class RecordSeats final : public TableEvents {
  public:
    RecordSeats(TileController& table, const RoundLog& round, std::vector<ReplayAction> actions,
                TableEvents* forward = nullptr);
    ~RecordSeats() override;
    RecordSeats(const RecordSeats&) = delete;
    RecordSeats& operator=(const RecordSeats&) = delete;

    /// Orders the table's deck for this round and breaks the wall at its first stack.
    /// `set_counters`: also sets the table's points, honba, deposits and winds to the
    /// record's (a round played on its own; a whole match keeps the table's).
    bool prepare(bool set_counters);
    /// Answers the table's offers and discards for the record's next action.
    void update();

    /// Actions the table has carried out so far (0 .. actions().size()).
    int32_t done() const { return done_; }
    const std::vector<ReplayAction>& actions() const { return actions_; }
    /// The round's result has been paid and matched the record.
    bool finished() const { return finished_; }
    /// Why table and record part ("round E2, action 14 (seat 1 discards 5p): ..."); empty
    /// while they agree.
    const std::string& problem() const { return problem_; }
    /// The payments the table made at the round's end.
    const std::array<int32_t, 4>& tableDeltas() const { return table_deltas_; }

    // TableEvents
    void roundDealt(const TileController& table) override;
    void tileDrawn(const TileController& table, int32_t seat, const MahjongTile& tile,
                   bool replacement) override;
    void tileDiscarded(const TileController& table, int32_t seat, const MahjongTile& tile,
                       bool riichi) override;
    void meldMade(const TileController& table, int32_t seat, PlayerHand::CallType kind,
                  const Meld& meld, int32_t from, const MahjongTile* tile) override;
    void roundScored(const TileController& table, int32_t winner, bool ron, int32_t payer,
                     const std::array<int32_t, 4>& before) override;
    void matchStarted(const TileController& table) override;
    void matchFinished(const TileController& table) override;

    /// Records why table and record part (the first reason stays), naming the next action.
    void fail(const std::string& why);

  private:
    void expect(ReplayAction::Kind kind, int32_t seat, int32_t tile, const std::string& seen);
    void answerOffers();
    void chooseDiscard();

    TileController& table_;
    const RoundLog& round_;
    std::vector<ReplayAction> actions_;
    TableEvents* forward_;
    int32_t done_ = 0;
    bool finished_ = false;
    std::string problem_;
    std::array<int32_t, 4> table_deltas_{};
};

// ---- checking a whole record -------------------------------------------------------------
struct RoundReport {
    std::string name;     // "E1", "S2-1"
    std::string summary;  // "seat 2 ron from seat 0: 30符2飜2000点, deltas -2000 +2000 0 0"
};

struct ReplayReport {
    bool consistent = false;
    std::vector<RoundReport> rounds;  // every round replayed, the failing one last
    std::string problem;              // the first inconsistency, naming round and action
    int32_t round = -1;               // its round index, -1 when none
    int32_t action = -1;              // its action index within the round, -1 when none
    std::array<int32_t, 4> final_points{};
};

/// Replays every round in turn on one table (scores, honba and deposits carried by the
/// table itself) and compares each round's start, actions and payments with the record.
/// `observer` (may be null) is told what happens at the table from the first deal on.
ReplayReport checkRecord(const MatchRecord& record, TableEvents* observer = nullptr);

// ---- the viewer's session -----------------------------------------------------------------
class ReplaySession {
  public:
    explicit ReplaySession(MatchRecord record);
    ~ReplaySession();
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    const MatchRecord& record() const { return record_; }
    int32_t roundCount() const { return static_cast<int32_t>(record_.rounds.size()); }
    /// The round's actions; empty when the round cannot be read (roundProblem says why).
    const std::vector<ReplayAction>& actions(int32_t round) const;
    const std::string& roundProblem(int32_t round) const;

    /// Sets the table to `round` after its first `count` actions (0: just dealt; the
    /// actions' size: the round ended and paid, the end-of-round panel's state). Answers
    /// false when the table could not get there; problem() names the round and action.
    bool seek(int32_t round, int32_t count);
    bool stepForward() { return seek(round_, action_ + 1); }
    bool stepBack() { return seek(round_, action_ - 1); }
    bool nextRound() { return seek(round_ + 1, 0); }
    bool previousRound() { return seek(round_ - 1, 0); }
    int32_t currentRound() const { return round_; }
    int32_t currentAction() const { return action_; }
    const std::string& problem() const { return problem_; }

    /// The table as it stands after the last seek (hands, melds, discard rows, wall,
    /// points), and the scene its tiles live in; null before the first successful seek.
    const TileController* table() const;
    engine::Scene* scene() const;
    /// The headless match the table plays in; its round screen (`ui`) holds what the
    /// end-of-round panel shows once a round's last action is reached (yaku lines, the
    /// score animation's from and to).
    const MatchRunner* runner() const { return runner_.get(); }

  private:
    bool startRound(int32_t round);

    MatchRecord record_;
    std::vector<std::vector<ReplayAction>> actions_;
    std::vector<std::string> round_problems_;
    std::unique_ptr<MatchRunner> runner_;
    std::unique_ptr<RecordSeats> seats_;
    int32_t round_ = 0;
    int32_t action_ = 0;
    std::string problem_;
};

}  // namespace riichi::records
