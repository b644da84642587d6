#include "records/shuffle_check.hpp"

#include "records/round_actions.hpp"

namespace riichi::records {

namespace {
// Empty when the round's wall is the one its hash names and gives what the record says.
std::string checkRound(const RoundLog& round) {
    if (!round.shuffle) return "the record holds no wall for this round";
    const WallShuffle& w = *round.shuffle;
    if (w.wall.size() != 136)
        return "the wall lists " + std::to_string(w.wall.size()) + " tiles, not 136";
    std::array<int32_t, 136> codes{};
    std::array<int32_t, 34> count{};
    for (size_t i = 0; i < 136; ++i) {
        const int32_t k = kindOfCode(w.wall[i]);
        if (k < 0) return "the wall's tile " + std::to_string(i + 1) + " is no tile";
        if (++count[static_cast<size_t>(k)] > 4)
            return "the wall holds a fifth " + tileName(w.wall[i]);
        codes[i] = w.wall[i];
    }
    if (!sha256Available()) return "this build cannot compute SHA-256";
    if (w.salt.size() != 32) return "the salt is not 16 bytes of hex";
    const std::string hash = wallHash(w.wall, w.salt);
    if (hash.empty()) return "the salt is not 16 bytes of hex";
    if (hash != w.sha256) return "the hash does not match the wall and salt";
    std::vector<ReplayAction> actions;
    std::string error;
    if (!roundActions(round, actions, error)) return error;
    std::array<int32_t, 136> deck{};
    if (!roundDeck(round, actions, deck, error, &codes)) return error;
    return {};
}
}  // namespace

ShuffleCheck checkShuffle(const MatchRecord& record) {
    ShuffleCheck out;
    for (const RoundLog& round : record.rounds) {
        if (std::string why = checkRound(round); !why.empty()) {
            out.problem = "round " + round.name() + ": " + why;
            return out;
        }
        ++out.rounds;
    }
    out.verified = true;
    return out;
}

}  // namespace riichi::records
