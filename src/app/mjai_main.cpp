// riichi-mjai: one seat played by our tiers over the mjai protocol.
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "mjai/mjai_cli.hpp"

int main(int argc, char** argv) {
    using namespace riichi::mjai;
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    CliOptions o;
    const std::string error = parseCliArgs(args, o);
    if (!error.empty()) {
        std::cerr << "riichi-mjai: " << error << "\n" << cliUsage();
        return 2;
    }
    if (o.help) {
        std::cout << cliUsage();
        return 0;
    }
    // The tables are built while the referee has not yet sent anything to answer.
    std::thread warm(warmUp);
    const int status = runBot(o, std::cin, std::cout, std::cerr);
    warm.join();
    return status;
}
