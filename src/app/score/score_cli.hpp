#pragma once
// riichi-score as a function: the program's main() only forwards to it, and
// the tests drive it with string streams.

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace riichi {

/// Runs riichi-score with `args` (program name not included). Results go to
/// `out`, refusals to `err`; `in` is read by `--batch -` (an FdInput's stream tells a
/// failed read from the end). Answers the exit status: 0 on success, 2 when the
/// input was refused or could not be read, 1 when memory ran out or the results
/// could not be written to `out`.
int runScoreCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                std::istream& in);

}  // namespace riichi
