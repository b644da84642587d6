#pragma once
// Every answer the rules engine gives on the benchmark's hands, as text: the
// scoring of each win, the tenpai search of each fourteen-tile hand, the
// first-fit check, and the completing kinds and leftover of every thirteen
// tiles left by one discard. Two builds that print the same text give the
// same results on the whole set, however differently they reach them.

#include <cstdint>
#include <ostream>

namespace riichi {

/// Writes the answers on the benchmark's complete and one-off hands.
void writeRulesGolden(std::ostream& out);

/// The benchmark's complete hands as riichi-score --batch lines, one a hand.
void writeScoreBatch(std::ostream& out);

/// FNV-1a (64 bits) of writeRulesGolden's text.
uint64_t rulesGoldenDigest();

}  // namespace riichi
