#pragma once
// riichi-sim's command line.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ai/tier.hpp"
#include "rules/rule_set.hpp"

namespace riichi::sim {

struct SimOptions {
    int64_t rounds = 0;   // play this many rounds in all (0: count matches instead)
    int64_t matches = 0;  // play this many whole matches in all
    int32_t winds = 1;    // match length: 1 or 2 prevailing winds
    uint64_t seed = 1;
    int32_t jobs = 1;        // independent tables, one thread each
    std::string out = ".";   // folder of the logs
    std::string export_dir;  // --export: a match record file per finished match, when set
    bool json = false;       // the summary as one JSON object
    bool check = false;      // check the table invariants every round (always in debug builds)
    bool verbose = false;    // the table's and the rules' debug sentences on stderr
    bool workers = false;    // seats decide on their worker threads, as in the game
    bool help = false;
    RulePreset rules = RulePreset::classic;  // the rule set every match is played by
    // --seats: each seat's tier, by seat.
    std::array<AITier, 4> seat_tiers{};
    // --rotate: each seed's match in all four seat orders of the tiers (sim_rotate.cpp).
    bool rotate = false;
    // --seats mjai:CMD: the command of an outside mjai program playing that seat, by seat
    // (empty for our own tiers). Such a seat falls back on the Strong tier.
    std::array<std::string, 4> outside{};
    int32_t mjai_wait_ms = 2000;  // --mjai-wait: how long an outside seat's reply may take
    std::string export_mjai_dir;  // --export-mjai: a match log as mjai events per match
};

/// Reads the arguments (without the program name). Answers an empty string, or the
/// reason the arguments are refused.
std::string parseSimArgs(const std::vector<std::string>& args, SimOptions& out);

const char* simUsage();

}  // namespace riichi::sim
