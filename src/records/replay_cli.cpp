#include "records/replay_cli.hpp"

#include <algorithm>

#include "engine/printable.hpp"
#include "records/replay.hpp"
#include "records/shuffle_check.hpp"

namespace riichi::records {

namespace {
const char* const kUsage =
    "usage: riichi-replay [--verify] FILE\n"
    "Replays a tenhou.net/6 match record on the table and prints each round's result.\n"
    "--verify also checks each round's wall: its SHA-256 with the salt against the\n"
    "recorded hash, and the wall against the deal, draws and indicators.\n"
    "Exit status: 0 when the table reaches the record's scores; 1 at the first\n"
    "inconsistency (its round and action are named); 2 when the file cannot be read.\n";
}

int runReplayCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << kUsage;
        return 0;
    }
    const bool verify = !args.empty() && args[0] == "--verify";
    const size_t at = verify ? 1 : 0;
    if (args.size() != at + 1 || args[at].empty() || args[at][0] == '-') {
        err << kUsage;
        return 2;
    }
    const std::string& file = args[at];
    // What the record says is printed with its control characters written out.
    using engine::printable;
    MatchRecord record;
    std::string error;
    if (!loadRecord(file, record, error)) {
        err << "riichi-replay: " << printable(error) << "\n";
        return 2;
    }
    if (verify && std::none_of(record.rounds.begin(), record.rounds.end(),
                               [](const RoundLog& r) { return r.shuffle.has_value(); })) {
        err << "riichi-replay: " << printable(file)
            << ": the record holds no shuffle data (no round lists its wall, salt and hash), "
               "so there is nothing to verify\n";
        return 1;
    }
    const ReplayReport report = checkRecord(record);
    for (const RoundReport& r : report.rounds)
        out << printable(r.name) << ": " << printable(r.summary) << "\n";
    if (!report.consistent) {
        out << std::flush;
        err << "riichi-replay: " << printable(file) << ": " << printable(report.problem) << "\n";
        return 1;
    }
    if (verify) {
        const ShuffleCheck check = checkShuffle(record);
        if (!check.verified) {
            out << std::flush;
            err << "riichi-replay: " << printable(file)
                << ": wall not verified: " << printable(check.problem) << "\n";
            return 1;
        }
        out << "walls verified: " << check.rounds << " rounds, each hash matches its wall and "
            << "salt, each wall the deal and draws\n";
    }
    out << "consistent: " << report.rounds.size() << " rounds, final points";
    for (int32_t p : report.final_points) out << " " << p;
    out << "\n";
    return out ? 0 : 1;
}

}  // namespace riichi::records
