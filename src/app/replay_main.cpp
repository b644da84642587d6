// riichi-replay: checks a match record by replaying it on the table.
#include <iostream>
#include <string>
#include <vector>

#include "records/replay_cli.hpp"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return riichi::records::runReplayCli(args, std::cout, std::cerr);
}
