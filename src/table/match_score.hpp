#pragma once
// The score players compare matches by: each seat's final points less the 30,000 return,
// in thousands, with the placement bonus (+15, +5, -5, -15) and the first place taking
// what the other seats returned beyond their start (20 from a 25,000 start), so the four
// scores add up to zero.

#include <array>
#include <cstdint>
#include <string>

namespace riichi {

/// Each seat's score in tenths of a thousand (+207 for +20.7); places by points, equal
/// points to the seat nearer the first dealer.
std::array<int32_t, 4> returnedScoreTenths(const std::array<int32_t, 4>& final_points,
                                           int32_t starting_points);
/// "+20.7", "-3.0", "0.0".
std::string returnedScoreText(int32_t tenths);

}  // namespace riichi
