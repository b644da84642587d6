#pragma once
// What happens at the table, told to its observers (the match recorder, a replay's
// seats, the lifetime records, an outside seat's log) in the order they were added. The
// table only calls out and never waits for or reads an answer, so an observer cannot
// change the play; with none attached each event costs one test.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "table/player_hand.hpp"

namespace riichi {

class TileController;
class MahjongTile;
class Meld;

class TableEvents {
  public:
    virtual ~TableEvents() = default;
    /// A new match: scores, winds and counters are reset (the first wall is not built yet).
    virtual void matchStarted(const TileController& table) { (void)table; }
    /// The deal is done: 13 tiles in every hand, the first indicator revealed.
    virtual void roundDealt(const TileController& table) { (void)table; }
    /// `seat` drew `tile`; `replacement`: from the dead wall after a kan.
    virtual void tileDrawn(const TileController& table, int32_t seat, const MahjongTile& tile,
                           bool replacement) {
        (void)table, (void)seat, (void)tile, (void)replacement;
    }
    /// `seat` discarded `tile`; `riichi`: the discard that declares riichi.
    virtual void tileDiscarded(const TileController& table, int32_t seat, const MahjongTile& tile,
                               bool riichi) {
        (void)table, (void)seat, (void)tile, (void)riichi;
    }
    /// `seat` made `meld` (`kind`: pon, chi, discard_kan, closed_kan or added_kan). A claim
    /// names the discarder `from` and the claimed tile; an added kan names the added tile.
    virtual void meldMade(const TileController& table, int32_t seat, PlayerHand::CallType kind,
                          const Meld& meld, int32_t from, const MahjongTile* tile) {
        (void)table, (void)seat, (void)kind, (void)meld, (void)from, (void)tile;
    }
    /// `seat`'s win is carried out (`ron`, else tsumo); the round is paid later.
    virtual void winDeclared(const TileController& table, int32_t seat, bool ron) {
        (void)table, (void)seat, (void)ron;
    }
    /// The round is paid: `winner` (kNoSeat for a draw), by ron from `payer` or by tsumo;
    /// `before` the points before the payments, the table's points after them.
    virtual void roundScored(const TileController& table, int32_t winner, bool ron, int32_t payer,
                             const std::array<int32_t, 4>& before) {
        (void)table, (void)winner, (void)ron, (void)payer, (void)before;
    }
    /// The match is over: the table's points are final (deposits left settled).
    virtual void matchFinished(const TileController& table) { (void)table; }
    /// The round is cleared from the table (the next-round button, or the match left
    /// during a round): whatever it counted is final.
    virtual void roundEnded(const TileController& table) { (void)table; }
};

/// The table's observers, each told every event in the order they were added.
class TableObservers final : public TableEvents {
  public:
    void add(TableEvents& o) {
        if (std::find(list_.begin(), list_.end(), &o) == list_.end()) list_.push_back(&o);
    }
    void remove(TableEvents& o) {
        list_.erase(std::remove(list_.begin(), list_.end(), &o), list_.end());
    }
    bool empty() const { return list_.empty(); }
    const std::vector<TableEvents*>& list() const { return list_; }

    void matchStarted(const TileController& t) override {
        for (TableEvents* o : list_) o->matchStarted(t);
    }
    void roundDealt(const TileController& t) override {
        for (TableEvents* o : list_) o->roundDealt(t);
    }
    void tileDrawn(const TileController& t, int32_t seat, const MahjongTile& tile,
                   bool replacement) override {
        for (TableEvents* o : list_) o->tileDrawn(t, seat, tile, replacement);
    }
    void tileDiscarded(const TileController& t, int32_t seat, const MahjongTile& tile,
                       bool riichi) override {
        for (TableEvents* o : list_) o->tileDiscarded(t, seat, tile, riichi);
    }
    void meldMade(const TileController& t, int32_t seat, PlayerHand::CallType kind,
                  const Meld& meld, int32_t from, const MahjongTile* tile) override {
        for (TableEvents* o : list_) o->meldMade(t, seat, kind, meld, from, tile);
    }
    void winDeclared(const TileController& t, int32_t seat, bool ron) override {
        for (TableEvents* o : list_) o->winDeclared(t, seat, ron);
    }
    void roundScored(const TileController& t, int32_t winner, bool ron, int32_t payer,
                     const std::array<int32_t, 4>& before) override {
        for (TableEvents* o : list_) o->roundScored(t, winner, ron, payer, before);
    }
    void matchFinished(const TileController& t) override {
        for (TableEvents* o : list_) o->matchFinished(t);
    }
    void roundEnded(const TileController& t) override {
        for (TableEvents* o : list_) o->roundEnded(t);
    }

  private:
    std::vector<TableEvents*> list_;
};

}  // namespace riichi
