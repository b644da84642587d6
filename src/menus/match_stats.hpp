#pragma once
// The player's statistics over their saved match records: placements, how often they
// win, deal in, declare riichi and call, what their wins and deal-ins are worth, the
// yaku they win with, and how their average placement has moved. Computed from parsed
// records alone (no table), so the statistics screen and its tests read the same.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/match_record.hpp"

namespace riichi {

struct PlayerStatistics {
    int32_t matches = 0;                  // records whose final points are known
    std::array<int32_t, 4> placements{};  // how many matches ended 1st .. 4th
    int64_t rounds = 0;
    int64_t wins = 0;      // rounds the seat won
    int64_t deal_ins = 0;  // rounds its discard (or added kan) was won on
    int64_t riichi = 0;    // rounds in which it declared riichi
    int64_t calls = 0;     // rounds in which it claimed a discard (chi, pon, open kan)
    // Its wins' own values (before honba and riichi sticks, as the lifetime record of the
    // most valuable hand counts them), their sum and the largest.
    int64_t win_value = 0;
    int64_t best_hand = 0;
    int64_t deal_in_value = 0;  // points its deal-ins cost it
    // The yaku of its wins, most often first (then by name), at most ten; dora are no yaku.
    std::vector<std::pair<std::string, int64_t>> top_yaku;
    // Over the last 100 matches, oldest first: the average placement of the matches up to
    // and including each one.
    std::vector<double> placement_trend;
    // Standard matches with known final points, and their returned scores' sum in tenths.
    int32_t standard_matches = 0;
    int64_t returned_tenths = 0;

    /// 0 when there is nothing to average.
    double averagePlacement() const;
    double winRate() const { return share(wins); }
    double dealInRate() const { return share(deal_ins); }
    double riichiRate() const { return share(riichi); }
    double callRate() const { return share(calls); }
    double averageWinValue() const;
    double averageDealInValue() const;
    /// The Standard matches' average returned score in tenths (0 with none).
    double averageReturnedTenths() const;

  private:
    double share(int64_t count) const {
        return rounds > 0 ? static_cast<double>(count) / static_cast<double>(rounds) : 0;
    }
};

/// One match's part of a seat's statistics: what the statistics need of a record, small
/// enough to keep for every record of the folder.
struct MatchFigures {
    int64_t ended_at = 0;  // seconds since 1970, 0 unknown
    int32_t place = -1;    // 0 .. 3, -1 when the final points are unknown
    int64_t rounds = 0, wins = 0, deal_ins = 0, riichi = 0, calls = 0;
    int64_t win_value = 0, deal_in_value = 0;  // as PlayerStatistics counts them
    int64_t best_hand = 0;
    std::vector<std::pair<std::string, int64_t>> yaku;  // display names, by name
    // A Standard match with known final points: the seat's returned score, in tenths.
    bool standard = false;
    int32_t returned_tenths = 0;
};
MatchFigures matchFigures(const records::MatchRecord& record, int32_t seat);

/// The statistics of matches' figures, taken in the order they ended (unknown times first,
/// as they are given).
PlayerStatistics statisticsOf(const std::vector<MatchFigures>& matches);
/// The statistics of `seat` (the player's seat 0 in the game's own records).
PlayerStatistics computeStatistics(const std::vector<records::MatchRecord>& records,
                                   int32_t seat = 0);

/// A match's final points: the record's own, or else the last round's start and payments
/// (riichi sticks left on the table are not counted then). False when it has no rounds.
bool finalPoints(const records::MatchRecord& record, std::array<int32_t, 4>& out);
/// The seat's place 0 .. 3 by points (equal points: the seat nearer the first dealer).
int32_t placeOf(const std::array<int32_t, 4>& points, int32_t seat);

/// A yaku as the log format writes it ("立直(1飜)", "役牌 中(1飜)", "国士無双(役満)") by the
/// name the end-of-round panel gives it ("riichi", "yakuhai", "kokushi"); "other" for a name
/// this game does not score. Dora (ura, red) are no yaku: "" unless `dora_too`, then
/// "dora", "uradora", "akadora".
std::string yakuDisplayName(std::string_view log_yaku, bool dora_too = false);

}  // namespace riichi
