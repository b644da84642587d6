#include "mjai/record_log.hpp"

#include "mjai/table_log.hpp"
#include "records/replay.hpp"

namespace riichi::mjai {

bool recordToMjai(const records::MatchRecord& record, std::string& out, std::string& why) {
    out.clear();
    Json names = Json::array();
    for (const std::string& n : record.names) names.push(n);
    // The replay starts its match before the observer joins; the game's start is told here.
    Json start = Json::object({{"type", "start_game"}, {"names", std::move(names)}});
    start.dumpTo(out);
    out += '\n';
    TableLog log(-1);
    log.sink = [&out](const Json& e) {
        e.dumpTo(out);
        out += '\n';
    };
    const records::ReplayReport report = records::checkRecord(record, &log);
    if (!report.consistent) {
        why = report.problem;
        out.clear();
        return false;
    }
    return true;
}

}  // namespace riichi::mjai
