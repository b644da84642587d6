#include "app/sim/sim_options.hpp"

#include <charconv>
#include <optional>

namespace riichi::sim {

namespace {
template <class Int>
bool readNumber(const std::string& text, Int& out, Int lo, Int hi) {
    Int v{};
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || p != end || v < lo || v > hi) return false;
    out = v;
    return true;
}
// Four comma-separated tiers, seat 0 first.
bool readSeats(const std::string& text, std::array<AITier, 4>& out,
               std::array<std::string, 4>& outside) {
    std::array<AITier, 4> seats{};
    std::array<std::string, 4> commands{};
    size_t at = 0;
    for (size_t i = 0; i < 4; ++i) {
        const size_t end = i < 3 ? text.find(',', at) : text.size();
        if (end == std::string::npos) return false;
        const std::string seat = text.substr(at, end - at);
        if (seat.rfind("mjai:", 0) == 0) {
            // An outside program (its command holds no comma); Strong plays for it once
            // it has gone.
            commands[i] = seat.substr(5);
            if (commands[i].find_first_not_of(" \t") == std::string::npos ||
                commands[i].find(',') != std::string::npos)
                return false;
            seats[i] = AITier::strong;
        } else {
            const std::optional<AITier> tier = tierFromName(seat);
            if (!tier) return false;
            seats[i] = *tier;
        }
        at = end + 1;
    }
    out = seats;
    outside = commands;
    return true;
}
}  // namespace

const char* simUsage() {
    return "usage: riichi-sim [--rounds N | --matches N] [--winds 1|2] [--seed S] [--jobs J]\n"
           "                  [--out DIR] [--json] [--check] [--verbose] [--workers]\n"
           "                  [--seats T,T,T,T] [--rotate] [--export DIR]\n"
           "                  [--rules classic|standard] [--export-mjai DIR] [--mjai-wait MS]\n"
           "Four computer seats play through the table; the logs mahjonglog.txt and\n"
           "relevantlog.txt go into DIR (default: the current folder; with J > 1 each table\n"
           "writes into DIR/table-K). Without --rounds or --matches one match is played.\n"
           "Standard error shows the progress and warnings (a log that cannot be written);\n"
           "--seats gives each seat's strength (normal, strong or expert), seat 0 first\n"
           "(default normal,normal,normal,normal); --rotate plays each seed's match four times,\n"
           "the tiers turned one seat on each time, and keeps no logs.\n"
           "A seat mjai:CMD is played by an outside mjai program, started as CMD PLAYER_ID\n"
           "(CMD split on blanks, run without a shell) at each match; its late (--mjai-wait,\n"
           "default 2000 ms), illegal or unreadable replies are played as a pass or the drawn\n"
           "tile and counted, and once it exits the Strong tier plays the seat.\n"
           "--export-mjai writes each finished match to DIR as mjai events, one JSON object\n"
           "a line (match-SEED-TABLE-N.mjson).\n"
           "--export writes each finished match to DIR as a tenhou.net/6 log\n"
           "(match-SEED-TABLE-N.json; riichi-replay checks one).\n"
           "--verbose adds the table's debug sentences. --workers lets the seats decide on\n"
           "their worker threads, as in the game (slower; for the thread checks).\n"
           "--rules picks the rule set (default classic).\n"
           "Exit status: 0; 1 when an invariant broke or a log or the summary could not be\n"
           "written; 2 for bad arguments.\n";
}

std::string parseSimArgs(const std::vector<std::string>& args, SimOptions& o) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) -> bool {
            if (i + 1 >= args.size()) return false;
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--json") {
            o.json = true;
        } else if (a == "--check") {
            o.check = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--seats") {
            if (!value(v) || !readSeats(v, o.seat_tiers, o.outside))
                return "--seats needs four seats, each normal, strong, expert or mjai:CMD: "
                       "expert,strong,strong,mjai:riichi-mjai --tier strong";
        } else if (a == "--mjai-wait") {
            if (!value(v) || !readNumber<int32_t>(v, o.mjai_wait_ms, 1, 600000))
                return "--mjai-wait needs milliseconds from 1 to 600000";
        } else if (a == "--export-mjai") {
            if (!value(v) || v.empty()) return "--export-mjai needs a folder";
            o.export_mjai_dir = v;
        } else if (a == "--rotate") {
            o.rotate = true;
        } else if (a == "--rules") {
            const std::optional<RulePreset> p = value(v) ? presetFromName(v) : std::nullopt;
            if (!p) return "--rules is classic or standard";
            o.rules = *p;
        } else if (a == "--workers") {
            o.workers = true;
        } else if (a == "--rounds") {
            if (!value(v) || !readNumber<int64_t>(v, o.rounds, 1, 100000000))
                return "--rounds needs a count from 1 to 100000000";
        } else if (a == "--matches") {
            if (!value(v) || !readNumber<int64_t>(v, o.matches, 1, 10000000))
                return "--matches needs a count from 1 to 10000000";
        } else if (a == "--winds") {
            if (!value(v) || !readNumber<int32_t>(v, o.winds, 1, 2)) return "--winds is 1 or 2";
        } else if (a == "--seed") {
            if (!value(v) || !readNumber<uint64_t>(v, o.seed, 0, UINT64_MAX))
                return "--seed needs a whole number";
        } else if (a == "--jobs") {
            if (!value(v) || !readNumber<int32_t>(v, o.jobs, 1, 256))
                return "--jobs needs a count from 1 to 256";
        } else if (a == "--export") {
            if (!value(v) || v.empty()) return "--export needs a folder";
            o.export_dir = v;
        } else if (a == "--out") {
            if (!value(v) || v.empty()) return "--out needs a folder";
            o.out = v;
        } else {
            return "unknown argument \"" + a + "\"";
        }
    }
    if (o.rounds > 0 && o.matches > 0) return "--rounds and --matches exclude each other";
    if (o.rotate && !o.export_dir.empty()) return "--export does not go with --rotate";
    if (o.rotate && !o.export_mjai_dir.empty()) return "--export-mjai does not go with --rotate";
    if (o.rounds == 0 && o.matches == 0) o.matches = 1;
    return {};
}

}  // namespace riichi::sim
