#pragma once
// A saved match record told again as mjai events: the record is replayed on our table
// (as MATCH HISTORY and riichi-replay do) and what the table does is written down.

#include <string>

#include "records/match_record.hpp"

namespace riichi::mjai {

/// The whole match of `record` as mjai events, one JSON object a line, all hands open.
/// False, with why (naming the round and action), when the record does not replay.
bool recordToMjai(const records::MatchRecord& record, std::string& out, std::string& why);

}  // namespace riichi::mjai
