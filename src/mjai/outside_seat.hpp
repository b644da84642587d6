#pragma once
// A seat of our table played by an outside mjai program: started as `COMMAND PLAYER_ID`
// at each match's start, told the seat's own view as mjai events, and asked at each
// decision with one line holding every event since the last one (the offers the
// table makes listed as possible_actions on the event that asks). Its reply is checked
// against those offers: a late (2 s by default), illegal or unreadable one is played as
// a pass, or as the drawn tile's discard when a discard is due, and counted. A program
// that ends is replaced by the seat's own computer controller for the rest of the run.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "mjai/child_process.hpp"
#include "mjai/table_log.hpp"
#include "table/player_controller.hpp"

namespace riichi::mjai {

/// What went wrong with one outside seat, counted over a run.
struct OutsideCounts {
    int64_t late = 0;
    int64_t illegal = 0;
    int64_t unreadable = 0;
    int64_t decisions = 0;  // lines that asked for a reply
    bool exited = false;    // it ended (or never started) and the controller took over
    std::string exit_note;  // when and why, for the report

    void add(const OutsideCounts& o);
};

class OutsideSeat final : public OutsidePlayer, public TableEvents {
  public:
    /// `command`: the program and its arguments, split on blanks (the seat is appended).
    OutsideSeat(std::string command, int32_t seat,
                std::chrono::milliseconds reply_wait = std::chrono::milliseconds(2000));
    ~OutsideSeat() override;

    const std::string command;
    const int32_t seat;
    OutsideCounts counts;

    // ---- OutsidePlayer ------------------------------------------------------------------
    void answerOffers(PlayerController& plc, PlayerHand& hand) override;
    MahjongTile* chooseDiscard(PlayerHand& hand, bool riichi) override;

    // ---- TableEvents: the seat's view, kept until the next question ----------------------
    void matchStarted(const TileController& table) override;
    void roundDealt(const TileController& table) override {
        ++rounds_;
        pending_discard_.reset();
        log_.roundDealt(table);
    }
    void tileDrawn(const TileController& table, int32_t s, const MahjongTile& tile,
                   bool replacement) override {
        log_.tileDrawn(table, s, tile, replacement);
    }
    void tileDiscarded(const TileController& table, int32_t s, const MahjongTile& tile,
                       bool riichi) override {
        if (s == seat) pending_discard_.reset();
        log_.tileDiscarded(table, s, tile, riichi);
    }
    void meldMade(const TileController& table, int32_t s, PlayerHand::CallType kind,
                  const Meld& meld, int32_t from, const MahjongTile* tile) override {
        log_.meldMade(table, s, kind, meld, from, tile);
    }
    void roundScored(const TileController& table, int32_t winner, bool ron, int32_t payer,
                     const std::array<int32_t, 4>& before) override {
        log_.roundScored(table, winner, ron, payer, before);
    }
    void matchFinished(const TileController& table) override;
    /// Ends the program now (a run that stops within a match).
    void stop();

  private:
    /// Sends the events since the last question and reads one reply: its actions (an
    /// array reply gives several), or nothing when it was late, unreadable or gone.
    std::optional<std::vector<Json>> ask();
    void gone(const std::string& why);

    TableLog log_;
    ChildProcess child_;
    std::chrono::milliseconds reply_wait_;
    std::vector<Json> batch_;
    int64_t owed_ = 0;  // replies still to come to questions that timed out
    // A discard named with the answer to the draw's offers, for the discard that follows.
    std::optional<MahjongTileData> pending_discard_;
    int32_t rounds_ = 0;
};

}  // namespace riichi::mjai
