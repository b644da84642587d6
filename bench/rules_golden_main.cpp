// Prints the rules engine's answers on the benchmark set (rules_golden.hpp);
// with --digest, only their digest; with --score-batch, the complete hands as
// riichi-score --batch input.
#include <cstdio>
#include <cstring>
#include <iostream>

#include "bench/rules_golden.hpp"

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--digest") == 0) {
        std::printf("%016llx\n", static_cast<unsigned long long>(riichi::rulesGoldenDigest()));
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--score-batch") == 0) {
        riichi::writeScoreBatch(std::cout);
        return 0;
    }
    std::ios::sync_with_stdio(false);
    riichi::writeRulesGolden(std::cout);
    return 0;
}
