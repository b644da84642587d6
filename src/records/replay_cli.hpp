#pragma once
// riichi-replay's command: reads a match record, replays it on the table and prints
// each round's result. Exit status 0 when table and record agree, 1 at the first
// inconsistency (its round and action on standard error), 2 for unreadable input.

#include <ostream>
#include <string>
#include <vector>

namespace riichi::records {

int runReplayCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace riichi::records
