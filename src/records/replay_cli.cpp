#include "records/replay_cli.hpp"

#include "records/replay.hpp"

namespace riichi::records {

namespace {
const char* const kUsage =
    "usage: riichi-replay FILE\n"
    "Replays a tenhou.net/6 match record on the table and prints each round's result.\n"
    "Exit status: 0 when the table reaches the record's scores; 1 at the first\n"
    "inconsistency (its round and action are named); 2 when the file cannot be read.\n";
}

int runReplayCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << kUsage;
        return 0;
    }
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        err << kUsage;
        return 2;
    }
    MatchRecord record;
    std::string error;
    if (!loadRecord(args[0], record, error)) {
        err << "riichi-replay: " << error << "\n";
        return 2;
    }
    const ReplayReport report = checkRecord(record);
    for (const RoundReport& r : report.rounds) out << r.name << ": " << r.summary << "\n";
    if (!report.consistent) {
        out << std::flush;
        err << "riichi-replay: " << args[0] << ": " << report.problem << "\n";
        return 1;
    }
    out << "consistent: " << report.rounds.size() << " rounds, final points";
    for (int32_t p : report.final_points) out << " " << p;
    out << "\n";
    return out ? 0 : 1;
}

}  // namespace riichi::records
