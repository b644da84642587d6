// riichi-sim: four computer seats play each other through the table code.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/sim/sim_options.hpp"
#include "app/sim/sim_run.hpp"
#include "engine/log.hpp"

int main(int argc, char** argv) {
    using namespace riichi::sim;
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    SimOptions o;
    const std::string error = parseSimArgs(args, o);
    if (!error.empty()) {
        std::cerr << "riichi-sim: " << error << "\n" << simUsage();
        return 2;
    }
    if (o.help) {
        std::cout << simUsage();
        return 0;
    }
    // Warnings (a log that cannot be written) always; the debug sentences when asked.
    engine::addStderrLogSink(o.verbose ? engine::LogLevel::debug : engine::LogLevel::warning,
                             "riichi-sim: ");
    const bool tty = isatty(STDERR_FILENO) != 0;
    const int64_t total = o.rounds > 0 ? o.rounds : o.matches;
    const char* unit = o.rounds > 0 ? "rounds" : "matches";
    int64_t last_plain = -1;
    auto progress = [&](int64_t rounds, int64_t matches) {
        const int64_t done = o.rounds > 0 ? rounds : matches;
        const int percent = total > 0 ? static_cast<int>(100 * done / total) : 100;
        if (tty) {
            const int bar = percent * 30 / 100;
            std::fprintf(stderr, "\r[%.*s%*s] %3d%% %lld/%lld %s", bar,
                         "##############################", 30 - bar, "", percent,
                         static_cast<long long>(done), static_cast<long long>(total), unit);
            if (done >= total) std::fprintf(stderr, "\n");
        } else if (percent / 10 != last_plain) {
            last_plain = percent / 10;
            std::fprintf(stderr, "%lld/%lld %s\n", static_cast<long long>(done),
                         static_cast<long long>(total), unit);
        }
    };
    const SimSummary s = runSimulation(o, makeStats(o.rounds > 0), progress);
    std::cout << (o.json ? summaryJson(s) + "\n" : summaryText(s)) << std::flush;
    bool complete = true;
    if (!std::cout) {
        std::cerr << "riichi-sim: the summary could not be written to standard output\n";
        complete = false;
    }
    if (!s.output_problem.empty()) {
        std::cerr << "riichi-sim: the logs of this run are incomplete: " << s.output_problem
                  << "\n";
        complete = false;
    }
    return s.problem.empty() && complete ? 0 : 1;
}
