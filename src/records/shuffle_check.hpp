#pragma once
// Checking the walls a record's table committed to: each round's hash is recomputed from
// its wall and salt, the wall must hold the 136 tiles (four of every kind), and it must
// give the round's starting hands, draws, replacement tiles and indicators where the
// record names them.

#include <string>

#include "records/match_record.hpp"

namespace riichi::records {

struct ShuffleCheck {
    bool verified = false;
    int32_t rounds = 0;   // rounds whose wall was checked
    std::string problem;  // the first mismatch, naming the round; empty when verified
};

/// Checks every round of `record`; a round without a shuffle entry is a mismatch.
ShuffleCheck checkShuffle(const MatchRecord& record);

}  // namespace riichi::records
