#pragma once
// Seats and winds, and whose point of view each one takes.
//
// A seat (0 .. 3) is absolute: seat 0 is the human, seats 1, 2 and 3 the computer
// seats MIRELO, CORVAN and TAVI in turn order. Seat i is the table's hands[i] and
// plcs[i], owns discard row i and sits at the fixed table side east + i (a hand's
// `direction`, also the seat's DiscardDir); that side is no wind of the round.
// A seat wind is relative to the round's dealer: the dealer is east, the seat after it
// south. The table's `seat_round` is the dealer's table side (seat seat_round - 11
// deals) and `table_round` the prevailing wind.

#include <cstdint>

namespace riichi {

/// No seat: no winner, no discarder to charge, no hand found.
inline constexpr int32_t kNoSeat = 4;

constexpr bool isSeat(int32_t seat) {
    return seat >= 0 && seat < kNoSeat;
}

}  // namespace riichi
