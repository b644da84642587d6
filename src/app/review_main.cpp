// riichi-review: reviews one seat's play in a match record with a computer tier.
#include <iostream>
#include <string>
#include <vector>

#include "review/review_cli.hpp"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return riichi::review::runReviewCli(args, std::cout, std::cerr);
}
