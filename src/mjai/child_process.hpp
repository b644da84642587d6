#pragma once
// Another program run beside ours, spoken to a line at a time over its standard
// input and output. The command is split into words on blanks and run directly, with
// no shell, so nothing in it is ever interpreted: running it is the point, and the
// caller names it. Its standard error is left on ours.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace riichi::mjai {

/// The words of a command line, split on blanks (no quoting).
std::vector<std::string> splitCommand(std::string_view command);

class ChildProcess {
  public:
    enum class Read { line, late, ended };

    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();  // ends it (see finish)

    /// Starts `argv` (the first word looked up on PATH). Answers "" or why it did not start.
    std::string start(const std::vector<std::string>& argv);
    bool running() const { return pid_ > 0 && !ended_; }

    /// Writes one line (a newline is added); false once the program has gone.
    bool writeLine(std::string_view line);
    /// The next line it writes, waiting at most `wait`; `late` when none came in time,
    /// `ended` when its output closed.
    Read readLine(std::string& out, std::chrono::milliseconds wait);
    /// Closes its input, gives it `grace` to end, then kills it; reaps it either way.
    void finish(std::chrono::milliseconds grace = std::chrono::milliseconds(1000));

  private:
    pid_t pid_ = -1;
    int to_child_ = -1;
    int from_child_ = -1;
    bool ended_ = false;
    std::string buffer_;  // read and not yet a whole line
};

}  // namespace riichi::mjai
