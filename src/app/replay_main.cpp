// riichi-replay: checks a match record by replaying it on the table.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "engine/printable.hpp"
#include "records/replay_cli.hpp"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    try {
        return riichi::records::runReplayCli(args, std::cout, std::cerr);
    } catch (const std::exception& e) {
        // Nothing a record holds may end the program unexplained: a fault of ours, said so.
        std::cerr << "riichi-replay: internal error: " << engine::printable(e.what()) << "\n";
        return 2;
    }
}
