#pragma once
// The player's lifetime records (wins by tsumo and by ron, the most valuable hand, the
// most points paid, tiles stolen, times dealt into a ron), counted by watching the
// table. A count shows in the settings value at once; the store is read again and
// written once per round, as the round is cleared, so another program's counts made
// meanwhile are kept and a round costs one save.

#include <array>
#include <cstdint>

#include "table/table_events.hpp"
#include "table/table_services.hpp"

namespace riichi {

class LifetimeRecords final : public TableEvents {
  public:
    /// Counts for `seat` (the human's) into `store`.
    LifetimeRecords(TableSettings& store, int32_t seat) : store_(store), seat_(seat) {}
    LifetimeRecords(const LifetimeRecords&) = delete;
    LifetimeRecords& operator=(const LifetimeRecords&) = delete;
    /// What is counted and not yet saved is saved.
    ~LifetimeRecords() override { save(); }

    /// One more of a counted record.
    void count(RecordIndex record);
    /// A best (most valuable hand, most points paid): kept where it beats the record.
    void best(RecordIndex record, int64_t value);
    /// Reads the store again, counts this round's changes on top and writes it; nothing
    /// when the round changed nothing.
    void save();

    // TableEvents
    void meldMade(const TileController& table, int32_t seat, PlayerHand::CallType kind,
                  const Meld& meld, int32_t from, const MahjongTile* tile) override;
    void winDeclared(const TileController& table, int32_t seat, bool ron) override;
    void roundScored(const TileController& table, int32_t winner, bool ron, int32_t payer,
                     const std::array<int32_t, 4>& before) override;
    void roundEnded(const TileController& table) override;

  private:
    /// The table counts nothing while the tutorial plays.
    static bool counting(const TileController& table);

    TableSettings& store_;
    int32_t seat_;
    std::array<int32_t, 6> added_{};  // counts since the last save, by RecordIndex
    std::array<int64_t, 6> best_{};   // bests since the last save (0: none)
    bool changed_ = false;
};

}  // namespace riichi
