#pragma once
// riichi-review's command: reviews one seat's play in a tenhou.net/6 match record and
// prints each decision (as text, or as JSON lines) and the summary. Exit status 0 on a
// review, 1 when the record does not replay (its round and action on standard error),
// 2 for bad arguments or an unreadable file.

#include <ostream>
#include <string>
#include <vector>

namespace riichi::review {

int runReviewCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace riichi::review
