// riichi-score: scores a winning hand given on the command line.
#include <iostream>
#include <string>
#include <vector>

#include "app/score/score_cli.hpp"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return riichi::runScoreCli(args, std::cout, std::cerr, std::cin);
}
