#pragma once
// Many hands in one run: each line of the input is one hand's arguments,
// written as shell words or as a JSON array of strings.

#include <array>
#include <istream>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace riichi::score {

/// The longest batch line read (bytes, its newline not counted; named in the help). A
/// hand's arguments take a few hundred bytes; a longer line is refused unread.
inline constexpr size_t kMaxBatchLineBytes = 65536;
/// The most words a batch line may split into: every option of a hand fits many times.
inline constexpr size_t kMaxBatchWords = 256;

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
/// object for a refused line, a line longer than kMaxBatchLineBytes too). Blank
/// lines and lines starting with # are skipped. Answers 0 when every line was
/// scored, else 2; a failed read of `in` (an FdInput's) is told on `err` and
/// answers 2 as well.
int runBatch(std::istream& in, std::ostream& out, std::ostream& err);

/// Input from a file descriptor (not owned) whose failed read is an error, not an end
/// of input: a read refused (standard input a directory, a device error) throws
/// std::system_error naming `name`. Standard streams cannot tell the two apart.
class FdInput final : public std::streambuf {
  public:
    FdInput(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}

  protected:
    int_type underflow() override;

  private:
    int fd_;
    std::string name_;
    std::array<char, 65536> buffer_{};
};

}  // namespace riichi::score
