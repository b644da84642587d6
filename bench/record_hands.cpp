// Plays evaluator self-play matches and writes every computer decision's snapshot,
// one line each, for the evaluator benchmark and tests:
//   record_hands --seed 1 --matches 12 --winds 1 --out bench/data/selfplay_hands.txt
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bench/selfplay_recorder.hpp"

int main(int argc, char** argv) {
    riichi::SelfPlayOptions o;
    std::string out = "selfplay_hands.txt";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        const char* value = argv[i + 1];
        if (flag == "--seed") {
            o.seed = std::strtoull(value, nullptr, 10);
        } else if (flag == "--matches") {
            o.matches = std::atoi(value);
        } else if (flag == "--winds") {
            o.winds = std::atoi(value);
        } else if (flag == "--out") {
            out = value;
        } else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    std::string problem;
    const auto decisions = riichi::recordSelfPlay(o, problem);
    if (!problem.empty()) std::fprintf(stderr, "%s\n", problem.c_str());
    if (!riichi::writeDecisions(out, decisions)) {
        std::fprintf(stderr, "cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%zu decisions written to %s\n", decisions.size(), out.c_str());
    return problem.empty() ? 0 : 1;
}
