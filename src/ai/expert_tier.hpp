#pragma once
// The Expert tier: every choice by one measure, expected points. For each discard it
// weighs the chance to win and what the hand is worth against the chance to deal in
// to each seat that may be ready and what that costs, and later losses while the hand
// plays on; riichi or quiet, and a call or not, by the same measure. In the match's
// last round the points are read as places. The chances come from tables fitted on
// self-play records (expert_tables.hpp, refitted by bench/expert_fit); nothing is
// learnt while it plays. With nobody threatening, it discards as the Strong tier does.

#include <cstdint>

#include "ai/strong_tier.hpp"

namespace riichi {

/// The classes a discard's danger against one seat is fitted by:
///   0          safe: that seat's own discard, or passed after its riichi without a ron;
///   1 .. 6     honours: unseen copies 1, 2, 3 (plain), then 1, 2, 3 (value to that seat);
///   7 ..       number tiles by rank group (1/9, 2/8, 3/7, 4-6) and the state of each
///              shape that waits on it (open, one chance, blocked by suji or kabe),
///              doubled for a tile near one that seat threw early.
inline constexpr int32_t kDangerClasses = 43;
int32_t dangerClass(const TableView& view, int32_t opponent, int32_t kind);

/// Buckets of the fitted tables: a seat's discards so far (0-2, 3-5, .. 15+) and the
/// live copies of a ready hand's winning tiles (0 .. 7, 8+).
inline constexpr int32_t kTurnBuckets = 6;
inline constexpr int32_t kLiveBuckets = 9;
constexpr int32_t turnBucket(int32_t discards) {
    return discards < 0 ? 0 : discards / 3 >= kTurnBuckets ? kTurnBuckets - 1 : discards / 3;
}
constexpr int32_t liveBucket(int32_t live) {
    return live < 0 ? 0 : live >= kLiveBuckets ? kLiveBuckets - 1 : live;
}
/// The han a hand reads as (yaku in shape, dora, riichi), rounded: 0 .. 5, 6+.
inline constexpr int32_t kHanBuckets = 7;
constexpr int32_t hanBucket(float han) {
    // han is never negative, where adding a half and truncating rounds to nearest.
    const int32_t h = static_cast<int32_t>(han + 0.5f);  // NOLINT(bugprone-incorrect-roundings)
    return h < 0 ? 0 : h >= kHanBuckets ? kHanBuckets - 1 : h;
}

/// The Expert tier's discard: an integer form held in `view.hand`, or -1 when it is empty.
int32_t expertDiscard(const TableView& view);
/// Whether to call `offered` and how (a chi only when `chi_open`).
StrongCall expertCallChoice(const TableView& view, int32_t offered, bool chi_open);
/// Whether a ready 14-tile hand declares riichi rather than stay quiet.
bool expertRiichi(const TableView& view);
/// Whether to make a kan of `kind` on the seat's own draw.
bool expertKan(const TableView& view, int32_t kind);

/// The expected points of each discard of `view.hand` (by integer form; unheld kinds
/// hold a large negative value), for tests and the decision benchmark.
std::array<float, 34> expertDiscardValues(const TableView& view);

}  // namespace riichi
