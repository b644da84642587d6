#pragma once
// What the table asks of the world around it: the sound player, the settings and
// records, and the round statistics. Each is a small interface so the table runs
// headless with quiet stand-ins, and the game, the simulator and the tests each
// plug in their own. The round screen has its own interface (round_presentation.hpp).

#include <array>
#include <cstdint>
#include <string>

#include "table/settings.hpp"
#include "tiles/table_tile.hpp"

namespace riichi {

class PlayerHand;

/// The table's sounds: tile clicks (inherited), the wall-building rattle and the call
/// voices. Every operation may do nothing.
class TableSounds : public TileSounds {
  public:
    virtual void play_random_heavy_click() {}
    virtual void start_rattle() {}
    virtual void end_rattle() {}
    virtual void play_random_kan() {}
    virtual void play_random_pon() {}
    virtual void play_random_chi() {}
    virtual void play_random_riichi() {}
    virtual void playRandomRon() {}
    virtual void playRandomTsumo() {}
};

class SilentTableSounds final : public TableSounds {
  public:
    void play_random_quick_click() override {}
};

/// Indexes of the lifetime records the table counts.
enum class RecordIndex : int32_t {
    wins_by_tsumo = 0,
    wins_by_ron = 1,
    most_valuable_hand = 2,
    most_points_paid = 3,
    tiles_stolen = 4,
    times_played_into_ron = 5,
};

/// The settings value with the two operations the table needs of its store: records
/// are counted as read again, changed, saved. The stored settings file implements
/// reload() and save(); this one keeps everything in memory.
class TableSettings : public Settings {
  public:
    TableSettings() = default;
    TableSettings(const TableSettings&) = delete;
    TableSettings& operator=(const TableSettings&) = delete;
    virtual ~TableSettings() = default;

    /// Reads the stored records again (another program may have counted since).
    virtual void reload() {}
    /// Writes settings and records.
    virtual void save() {}

    int32_t record(RecordIndex i) const { return RECORDS[static_cast<size_t>(i)]; }
    void setRecord(RecordIndex i, int32_t v) { RECORDS[static_cast<size_t>(i)] = v; }
    /// One more of a record, kept within its range.
    void addToRecord(RecordIndex i, int32_t n) { setRecord(i, addPoints(record(i), n)); }
};

/// Told of every finished round (the statistics and logs).
class RoundStats {
  public:
    virtual ~RoundStats() = default;
    /// `winning_hand`: the first seat hand that took ron or tsumo, or null.
    virtual void updatePoints(const std::array<int32_t, 4>& points,
                              const PlayerHand* winning_hand) = 0;
    /// Appends a line to the round log (the training step's best personality).
    virtual void pushString(const std::string& input) { (void)input; }
    /// The first log that could not be written ("PATH: REASON"); empty while all could.
    virtual std::string writeFailure() const { return {}; }
};

}  // namespace riichi
