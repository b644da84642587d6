// Batch scoring, with the two readers of a batch line:
//   shell words    a small POSIX-style splitter (quotes and backslashes, no expansion)
//   JSON array     one array of strings, read by the engine's JSON reader
//   runBatch       line by line: read, check, score, write one JSON line
#include "app/score/batch.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <system_error>

#include "app/score/score_hand.hpp"
#include "app/score/score_output.hpp"
#include "app/score/score_request.hpp"
#include "engine/json.hpp"

namespace riichi::score {
namespace {

bool isShellBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string column(size_t index) {
    return "column " + std::to_string(index + 1);
}

// Words are kept apart, a few dozen bytes each: a line of many tiny words would cost
// many times its size.
std::string tooManyWords() {
    return "more than " + std::to_string(kMaxBatchWords) +
           " words (a hand's arguments take far fewer)";
}

Words refuse(std::string error) {
    Words w;
    w.error = std::move(error);
    return w;
}

// ---- one batch line ------------------------------------------------------------------

/// Scores one line: the JSON result, or an error object.
bool scoreLine(std::string_view line, int64_t number, std::ostream& out) {
    size_t first = 0;
    while (first < line.size() && isShellBlank(line[first])) ++first;
    const Words w = first < line.size() && line[first] == '[' ? parseJsonStringArray(line)
                                                              : splitShellWords(line);
    if (!w.error.empty()) {
        writeErrorJson(number, w.error, out);
        return false;
    }
    CliCommand cmd;
    if (const ArgError e = parseScoreArgs(w.words, ArgSource::batch_line, cmd)) {
        writeErrorJson(number, e.message, out);
        return false;
    }
    writeScoreJson(scoreRequest(cmd.request), out);
    return true;
}

}  // namespace

// ---- public --------------------------------------------------------------------------

Words splitShellWords(std::string_view line) {
    Words w;
    std::string word;
    bool in_word = false;  // also true for a word made only of empty quotes
    size_t i = 0;
    const auto endWord = [&] {
        if (in_word) w.words.push_back(std::move(word));
        word.clear();
        in_word = false;
    };
    while (i < line.size()) {
        const char c = line[i];
        if (isShellBlank(c)) {
            endWord();
            if (w.words.size() > kMaxBatchWords) return refuse(tooManyWords());
            ++i;
        } else if (c == '#' && !in_word) {
            break;  // a comment to the end of the line
        } else if (c == '\\') {
            if (i + 1 >= line.size()) return refuse("a lone \\ at the end of the line");
            if (line[i + 1] != '\n') {
                word += line[i + 1];
                in_word = true;
            }
            i += 2;
        } else if (c == '\'') {
            const size_t close = line.find('\'', i + 1);
            if (close == std::string_view::npos)
                return refuse("unterminated ' quote starting at " + column(i));
            word.append(line.substr(i + 1, close - i - 1));
            in_word = true;
            i = close + 1;
        } else if (c == '"') {
            const size_t start = i++;
            for (;;) {
                if (i >= line.size())
                    return refuse("unterminated \" quote starting at " + column(start));
                const char d = line[i];
                if (d == '"') {
                    ++i;
                    break;
                }
                if (d == '\\' && i + 1 < line.size()) {
                    const char e = line[i + 1];
                    if (e == '"' || e == '\\' || e == '$' || e == '`') {
                        word += e;
                        i += 2;
                        continue;
                    }
                    if (e == '\n') {
                        i += 2;
                        continue;
                    }
                }
                word += d;
                ++i;
            }
            in_word = true;
        } else {
            word += c;
            in_word = true;
            ++i;
        }
    }
    endWord();
    if (w.words.size() > kMaxBatchWords) return refuse(tooManyWords());
    return w;
}

Words parseJsonStringArray(std::string_view text) {
    engine::Json j;
    std::string error;
    if (!engine::parseJson(text, j, error, "the line")) return refuse("JSON array: " + error);
    if (!j.isArray()) return refuse("JSON array: the line is no array");
    if (j.items().size() > kMaxBatchWords) return refuse(tooManyWords());
    Words w;
    for (size_t i = 0; i < j.items().size(); ++i) {
        if (!j.items()[i].isString())
            return refuse("JSON array: element " + std::to_string(i + 1) + " is not a string");
        w.words.push_back(j.items()[i].string());
    }
    return w;
}

int runBatch(std::istream& in, std::ostream& out, std::ostream& err) {
    std::streambuf& input = *in.rdbuf();
    constexpr int kEnd = std::char_traits<char>::eof();
    // The first byte after the leading blanks; -1 for a blank line.
    const auto firstWordChar = [](std::string_view line) {
        size_t first = 0;
        while (first < line.size() && isShellBlank(line[first])) ++first;
        return first < line.size() ? static_cast<int>(line[first]) : -1;
    };
    bool all_scored = true;
    int64_t number = 0;
    std::string line;
    try {
        for (;;) {
            // Read byte by byte to the newline, keeping at most the longest line allowed,
            // so a stream without newlines (/dev/zero) never grows the memory.
            line.clear();
            int c = kEnd;
            bool too_long = false;
            while ((c = input.sbumpc()) != kEnd && c != '\n') {
                if (line.size() == kMaxBatchLineBytes) {
                    too_long = true;
                    break;
                }
                line += static_cast<char>(c);
            }
            if (c == kEnd && line.empty()) break;
            ++number;
            if (too_long) {
                // Told at once, before the rest of the line has come (it may never end).
                if (firstWordChar(line) != '#') {
                    writeErrorJson(number,
                                   "line too long: more than " +
                                       std::to_string(kMaxBatchLineBytes) +
                                       " bytes (a hand's arguments take far fewer)",
                                   out);
                    out << '\n';
                    out.flush();
                    all_scored = false;
                }
                while ((c = input.sbumpc()) != kEnd && c != '\n') {
                }
                continue;
            }
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const int first = firstWordChar(line);
            if (first == -1 || first == '#') continue;
            all_scored = scoreLine(line, number, out) && all_scored;
            out << '\n';
            out.flush();  // a reader at the other end of a pipe sees each hand at once
        }
    } catch (const std::system_error& e) {
        err << "riichi-score: cannot read " << e.what() << "\n";
        return 2;
    }
    return all_scored ? 0 : 2;
}

FdInput::int_type FdInput::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
        if (n > 0) {
            setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
            return traits_type::to_int_type(buffer_[0]);
        }
        if (n == 0) return traits_type::eof();
        if (errno != EINTR) throw std::system_error(errno, std::generic_category(), name_);
    }
}

}  // namespace riichi::score
