#pragma once
// What the reviews leave behind, and the discard drills built from them.
//
// ReviewStore is the file "reviews.txt" in the data folder: one line per reviewed match
// (its record's file name, when it ended, the rating and the counts), then one line per
// drill, a "what would you discard?" position taken from a reviewed match where the
// tier threw another tile (the costliest first), with how often it was answered right.
// A position answered right three times is retired. Lines it cannot read are dropped
// with a debug line; the file is small and rewritten whole.
//
// A drill from self-play names its match by seed ("self-play:SEED"): the seeded match
// is played again to rebuild it, so nothing but the line is kept.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "records/match_record.hpp"
#include "review/review.hpp"

namespace riichi::review {

struct ReviewEntry {
    std::string record;    // the record's file name in records/
    int64_t ended_at = 0;  // when the match ended, seconds since 1970
    int32_t rating = 0;
    int32_t decisions = 0;
    int32_t agreed = 0;
    int64_t loss = 0;  // the estimated points lost, summed
};

struct DrillEntry {
    std::string record;  // file name in records/, or "self-play:SEED"
    int32_t round = 0;
    int32_t action = 0;  // the discard's index in the round's replay order
    int32_t seat = 0;
    int32_t cost = 0;   // the estimate of what the seat's own discard cost
    int32_t right = 0;  // answers that matched the tier's
    static constexpr int32_t kRetiredAfter = 3;
    bool retired() const { return right >= kRetiredAfter; }
    bool selfPlay() const { return record.rfind("self-play:", 0) == 0; }
};

class ReviewStore {
  public:
    static constexpr const char* kFileName = "reviews.txt";
    static constexpr size_t kMaxDrills = 300;
    static constexpr size_t kMaxReviews = 500;

    /// Reads `path`; a missing file is an empty store. False only for a file that is there
    /// and cannot be read (its lines are then not known, and the store stays empty).
    bool load(const std::filesystem::path& path, std::string* error = nullptr);
    bool save(const std::filesystem::path& path, std::string* error = nullptr) const;
    std::string text() const;
    void parse(std::string_view text);

    /// Keeps a review of `record_name` (an earlier one of the same record is replaced) and
    /// its disagreeing discards as drills, costliest first.
    void addReview(const std::string& record_name, int64_t ended_at, const Review& review);
    /// Adds drills from a review of a self-played match of `seed`.
    void addSelfPlayDrills(uint64_t seed, const Review& review);

    const std::vector<ReviewEntry>& reviews() const { return reviews_; }
    const std::vector<DrillEntry>& drills() const { return drills_; }
    const ReviewEntry* reviewOf(const std::string& record_name) const;
    /// The ratings of the last `n` reviewed matches, oldest first (for the chart).
    std::vector<int32_t> recentRatings(size_t n) const;

    /// The next drill to ask: the costliest that is not retired, after `after` (an index,
    /// -1 for the first); -1 when none is left.
    int32_t nextDrill(int32_t after = -1) const;
    /// Counts an answer to drill `index`.
    void answered(int32_t index, bool right);
    /// Drills not yet retired.
    int32_t openDrills() const;

  private:
    void addDrills(const std::string& record, const Review& review);

    std::vector<ReviewEntry> reviews_;
    std::vector<DrillEntry> drills_;
};

/// A seeded match of computer seats of these tiers, recorded as the game records one.
records::MatchRecord playRecordedMatch(uint64_t seed, int32_t winds, std::array<AITier, 4> tiers);

/// A seeded self-played match (seat 0 Normal, two of the others Strong, east only), recorded as the
/// game records one: the source of drills before the player has reviewed a match, and what rebuilds
/// a self-play drill.
records::MatchRecord selfPlayRecord(uint64_t seed);

/// The position of a drill: the record's round at that discard, from the seat's view,
/// and the tier's judgement of it. Empty when the record has no such discard.
struct DrillPosition {
    Position position;
    Decision decision;               // the seat's choice and the tier's there
    std::array<float, 34> values{};  // the Expert's expected points of each discard
};
std::optional<DrillPosition> drillPosition(const records::MatchRecord& record,
                                           const DrillEntry& drill);

/// The answer to a drill: whether `chosen` (an integer form in the hand) is right (the
/// tier's tile, or one the Expert values within a few points of it), both choices judged, and the
/// one-line reason for the tier's ("keeps 2 more kinds", "safe against the riichi: its own
/// discard").
struct DrillAnswer {
    bool right = false;
    Choice chosen;
    Choice best;
    std::string reason;
};
DrillAnswer answerDrill(const DrillPosition& drill, int32_t chosen);

/// Why `best` is better than `other` in one line, from the position's threats.
std::string reasonFor(const Position& p, const Choice& best, const Choice& other);

}  // namespace riichi::review
