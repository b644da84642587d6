#pragma once
// Many hands in one run: each line of the input is one hand's arguments,
// written as shell words or as a JSON array of strings.

#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace riichi::score {

struct Words {
    std::vector<std::string> words;
    std::string error;  // empty when the line was read
};

/// Splits a line the way a POSIX shell splits words: blanks separate,
/// '...' is literal, "..." honours \" \\ \$ \` escapes, a backslash outside
/// quotes escapes the next character, and an unquoted # starting a word begins
/// a comment. No expansions of any kind.
Words splitShellWords(std::string_view line);

/// Reads `["a", "b"]`: a JSON array whose elements are all strings, and
/// nothing after it but blanks.
Words parseJsonStringArray(std::string_view text);

/// Scores each line of `in` and writes one JSON line per hand (an error
/// object for a refused line). Blank lines and lines starting with # are
/// skipped. Answers 0 when every line was scored, else 2.
int runBatch(std::istream& in, std::ostream& out);

}  // namespace riichi::score
