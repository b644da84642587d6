#pragma once
// What happens at our table told as mjai events: as one seat sees it (the others'
// draws and dealt tiles hidden as "?"), for a seat played by another program, or
// all open, for a match log. Seats are the table's, seat 0 the first dealer, which
// is what mjai's player ids count from.

#include <array>
#include <cstdint>
#include <functional>

#include "engine/json.hpp"
#include "table/table_events.hpp"

namespace riichi::mjai {

using engine::Json;

class TableLog : public TableEvents {
  public:
    /// `viewer`: the seat whose view is told, or -1 for everything open.
    explicit TableLog(int32_t viewer) : viewer_(viewer) {}

    /// Each event as it is made.
    std::function<void(Json event)> sink;

    /// The viewer's riichi is told now, before its declaring discard is asked for (the
    /// seat's program answers that event); the discard then comes without a second one.
    void declareRiichi(int32_t seat);

    void matchStarted(const TileController& table) override;
    void roundDealt(const TileController& table) override;
    void tileDrawn(const TileController& table, int32_t seat, const MahjongTile& tile,
                   bool replacement) override;
    void tileDiscarded(const TileController& table, int32_t seat, const MahjongTile& tile,
                       bool riichi) override;
    void meldMade(const TileController& table, int32_t seat, PlayerHand::CallType kind,
                  const Meld& meld, int32_t from, const MahjongTile* tile) override;
    void roundScored(const TileController& table, int32_t winner, bool ron, int32_t payer,
                     const std::array<int32_t, 4>& before) override;
    void matchFinished(const TileController& table) override;

  private:
    void emit(Json e);
    /// A riichi whose discard nobody won on is accepted before the next event.
    void acceptRiichi(const TileController& table);
    void newDoras(const TileController& table);
    bool hidden(int32_t seat) const { return viewer_ >= 0 && seat != viewer_; }

    int32_t viewer_;
    int32_t riichi_told_ = -1;     // declareRiichi's seat, until its discard
    int32_t riichi_pending_ = -1;  // a riichi discard not yet accepted
    size_t doras_told_ = 0;
    std::array<const MahjongTile*, 4> drawn_{};  // each seat's last drawn tile
};

/// Every observer in turn (the table tells one).
class EventFan : public TableEvents {
  public:
    std::vector<TableEvents*> to;

    void matchStarted(const TileController& t) override;
    void roundDealt(const TileController& t) override;
    void tileDrawn(const TileController& t, int32_t seat, const MahjongTile& tile,
                   bool replacement) override;
    void tileDiscarded(const TileController& t, int32_t seat, const MahjongTile& tile,
                       bool riichi) override;
    void meldMade(const TileController& t, int32_t seat, PlayerHand::CallType kind,
                  const Meld& meld, int32_t from, const MahjongTile* tile) override;
    void roundScored(const TileController& t, int32_t winner, bool ron, int32_t payer,
                     const std::array<int32_t, 4>& before) override;
    void matchFinished(const TileController& t) override;
};

}  // namespace riichi::mjai
