#pragma once
// Computer-seat decisions recorded from self-play: what the evaluator read of the
// seat's snapshot when it chose a discard or answered a call, stored one line per
// decision so the benchmark and the evaluator tests replay the same hands. The
// personality is not stored: replays choose their own.
//
// Line format, fields separated by '|':
//   D or C (discard or call) | seat 0..3 | concealed tiles in snapshot order |
//   called melds ("so:c1 c2 c3", type s/t/q/p, o/c for open or closed; ',' between) |
//   snapshot open, tenpai, table hand open (three 0/1 digits) | seat wind (11..14) |
//   dora tiles | 34 visible-copy counts (one digit each) | the seat's discard row |
//   the offered tile of a call ("-" for a discard)

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ai/ai_controller.hpp"
#include "rules/logical_hand.hpp"
#include "tiles/tile_data.hpp"

namespace riichi {

struct RecordedDecision {
    enum class Kind : int32_t { discard = 0, call = 1 };
    Kind kind = Kind::discard;
    int32_t seat = 0;
    TileList tiles;  // concealed, in the snapshot's order
    MeldList melds;
    bool open = false;
    bool tenpai = false;
    bool hand_open = false;  // the table hand's flag
    int32_t seat_wind = static_cast<int32_t>(TileValue::east);
    TileList doras;
    std::array<int32_t, 34> visible{};
    TileList discard_row;
    MahjongTileData offered;  // a call's tile; null for a discard

    /// What the controller's snapshot holds now.
    static RecordedDecision of(const AIController& c, Kind kind, int32_t seat);
    /// Puts the decision into the controller as its snapshot (sim_hand, counts, discard
    /// row, open flag, offered tile). sim_hand's dora list points at this record's, so the
    /// record must outlive the replay.
    void loadInto(AIController& c) const;

    std::string toLine() const;
    /// The decision of one line; none (and `error` says why) for a malformed line.
    static std::optional<RecordedDecision> fromLine(std::string_view line, std::string& error);
};

/// The decisions of a file written by writeDecisions; empty (and `error` set) when it
/// cannot be read or a line is malformed.
std::vector<RecordedDecision> readDecisions(const std::string& path, std::string& error);
bool writeDecisions(const std::string& path, const std::vector<RecordedDecision>& decisions);

/// A controller on no table, for replaying recorded decisions.
struct ReplaySeat {
    std::vector<MahjongTileData> discard_requests;
    std::vector<MahjongTileData> keep_requests;
    LogicalHand logic;
    AISeat seam();
};

}  // namespace riichi
