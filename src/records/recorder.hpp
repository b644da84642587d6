#pragma once
// The match recorder: attached as the table's events observer, it writes down every
// round as the table plays it (starting hands, draws, discards and tsumogiri, claims,
// kans, riichi, indicators, result and payments) in the match record's own terms.
// Reading the table is all it does, so a recorded match plays exactly as an
// unrecorded one.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "records/match_record.hpp"
#include "table/settings.hpp"
#include "table/table_events.hpp"

namespace riichi::records {

class MatchRecorder final : public TableEvents {
  public:
    MatchRecorder() = default;

    /// Filled in before the match starts (title, names, rule block, seed).
    MatchRecord header;
    /// Told of a finished match: the whole record (the header's fields, every round,
    /// the final points).
    std::function<void(const MatchRecord&)> on_match_finished;

    /// The record so far (rounds fully played; the round in play is not listed).
    const MatchRecord& record() const { return record_; }
    /// Forgets the match in progress (the player left it).
    void discard();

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
    MatchRecord record_;
    RoundLog round_;
    bool in_round_ = false;
    bool in_match_ = false;
    std::array<const MahjongTile*, 4> drawn_{};  // each seat's tile just drawn, for tsumogiri
    // Each seat's pons by tile kind, for the added kan written in the pon's shape.
    std::array<std::map<int32_t, CallEntry>, 4> pons_;
};

/// The rule block of a match played by `preset` over `winds` prevailing winds.
RuleBlock ruleBlock(RulePreset preset, int32_t winds, int32_t starting_points);

/// A round's payments as the format writes them: the table's, and where a riichi whose
/// declaring tile was ronned still cost its deposit (the Classic rules), that 1000 in
/// the discarder's delta too, since a reader takes such a riichi as never made and would
/// not take it from the next round's start.
std::array<int32_t, 4> formatDeltas(const TileController& table, bool ron, int32_t payer,
                                    const std::array<int32_t, 4>& before);

/// The points text of a scored win ("30符2飜2000点", "満貫2000-4000点", "役満16000点∀").
std::string pointsText(int32_t fu, int32_t han, int32_t basic_points, bool yakuman, bool dealer,
                       bool ron);

}  // namespace riichi::records
