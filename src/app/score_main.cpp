// riichi-score: scores a winning hand given on the command line.
#include <iostream>
#include <string>
#include <vector>

#include "app/score/batch.hpp"
#include "app/score/score_cli.hpp"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    // Standard input read directly, so that a failed read is seen as one.
    riichi::score::FdInput stdin_input(0, "standard input");
    std::istream in(&stdin_input);
    return riichi::runScoreCli(args, std::cout, std::cerr, in);
}
