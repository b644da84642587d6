#pragma once
// riichi-mjai's command line and its loop over standard input, as a library so tests
// and the fuzz target drive the program itself.

#include <iosfwd>
#include <string>
#include <vector>

#include "mjai/bot.hpp"

namespace riichi::mjai {

struct CliOptions {
    int32_t player_id = -1;
    BotOptions bot;
    bool help = false;
};

/// Reads the arguments (without the program name): "" or why they are refused.
std::string parseCliArgs(const std::vector<std::string>& args, CliOptions& out);
const char* cliUsage();

/// Builds the rules' lookup tables (built on first use, some tens of milliseconds), so a
/// thread can build them while the first line is awaited.
void warmUp();

/// Plays one seat: a line in, a reply out (flushed) when one is due, until the input
/// ends or the game does. Problems go to `err`, one line each. Answers the exit status.
int runBot(const CliOptions& options, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace riichi::mjai
