/*
 * Turns JSON text into a tree of Json values and writes such a tree back as compact text. Parsing
 * is recursive descent over one shared position: value() looks at the first character and hands
 * over to the routine for that kind, and arrays and objects call value() again for what they hold.
 * The first failure stores its reason and unwinds as false through every level, and parse() then
 * puts the line and column in front of it. Writing walks the tree the same way, appending to a
 * single string, with names and strings going through one escaping routine.
 */
#include "engine/json.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "engine/printable.hpp"

namespace engine {

namespace {
// Bounds the recursion of value(), so deeply nested input ends in an error instead of using up the
// stack. The outermost value has depth 0: 64 nested arrays may hold a number, while a 65th may
// only be empty, since its items would have depth 65.
constexpr int kMaxDepth = 64;

// Encodes one code point in one to four bytes: the lead byte carries the length and the top bits,
// each following byte six more bits. U+00E9 gives 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
// Surrogates are not checked here; string() refuses or joins them first.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Holds the state of one parse. Every routine starts at pos_ and, on success, leaves it just past
// what it read; pos_ never goes beyond the end of the text, which the substr() calls rely on, as
// they throw when started past it. Both views must stay valid while the parser runs.
class Parser {
  public:
    Parser(std::string_view text, std::string_view noun) : text_(text), noun_(noun) {}

    // Accepts exactly one value with optional white space around it. On failure `out` may already
    // have been changed, for instance to an array with the items read so far, so callers should
    // use it only after true.
    bool parse(Json& out, std::string& error) {
        skipSpace();
        if (!value(out, 0)) {
            error = where() + error_;
            return false;
        }
        skipSpace();
        if (pos_ != text_.size()) {
            error = where() + "text after the end of " + std::string(noun_);
            return false;
        }
        return true;
    }

  private:
    std::string where() const {
        size_t line = 1, column = 1;
        for (size_t i = 0; i < pos_ && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
    }
    // Always answers false, so a routine can record the reason and give up in one statement.
    // Callers must return at once without moving pos_, because where() reads it afterwards to
    // place the error.
    bool fail(std::string why) {
        error_ = std::move(why);
        return false;
    }
    void skipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }
    // Checks only the word itself. In "truex" the x is left over, and whoever called value() then
    // refuses it as text that does not belong there.
    bool literal(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return fail("unknown word");
        pos_ += word.size();
        return true;
    }

    // Chooses the routine from the first character alone. It skips no white space itself, so each
    // caller does that beforehand.
    bool value(Json& out, int depth) {
        if (depth > kMaxDepth) return fail("nested too deeply");
        if (pos_ >= text_.size()) return fail(std::string(noun_) + " ends too early");
        const char c = text_[pos_];
        if (c == '{') return object(out, depth);
        if (c == '[') return array(out, depth);
        if (c == '"') {
            std::string s;
            if (!string(s)) return false;
            out = Json(std::move(s));
            return true;
        }
        if (c == 't') {
            out = Json(true);
            return literal("true");
        }
        if (c == 'f') {
            out = Json(false);
            return literal("false");
        }
        if (c == 'n') {
            out = Json();
            return literal("null");
        }
        if (c == '-' || (c >= '0' && c <= '9')) return number(out);
        return fail(std::string("unexpected character '") + c + "'");
    }

    bool number(Json& out) {
        const size_t start = pos_;
        if (text_[pos_] == '-') ++pos_;
        // Moves past a run of digits and answers whether there was at least one, which is how "-",
        // "1." and "1e" come to be refused.
        auto digits = [&] {
            const size_t from = pos_;
            while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
            return pos_ > from;
        };
        if (!digits()) return fail("a number needs digits");
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            if (!digits()) return fail("a number needs digits after its point");
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
            if (!digits()) return fail("a number needs digits in its exponent");
        }
        // strtod needs a terminated string, which a view into the text does not promise, so the
        // checked characters are copied out first.
        const std::string copy(text_.substr(start, pos_ - start));
        const double v = std::strtod(copy.c_str(), nullptr);
        // A number too large for a double, such as 1e999, comes back as infinity and is refused
        // here.
        if (!std::isfinite(v)) return fail("number out of range");
        out = Json(v);
        return true;
    }

    bool hex4(uint32_t& cp) {
        if (pos_ + 4 > text_.size()) return fail("a \\u escape needs four hex digits");
        cp = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = text_[pos_++];
            cp <<= 4;
            if (h >= '0' && h <= '9')
                cp |= static_cast<uint32_t>(h - '0');
            else if (h >= 'a' && h <= 'f')
                cp |= static_cast<uint32_t>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                cp |= static_cast<uint32_t>(h - 'A' + 10);
            else
                return fail("a \\u escape needs four hex digits");
        }
        return true;
    }

    // Unescapes into `out`, starting on the opening quote and ending just past the closing one.
    // Values and member names both come through here.
    bool string(std::string& out) {
        ++pos_;  // the opening quote
        while (true) {
            if (pos_ >= text_.size()) return fail("a string is not closed");
            const char c = text_[pos_++];
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20)
                return fail("a control character in a string");
            if (c != '\\') {
                // The plain run up to the next quote, backslash or control character at once.
                size_t end = pos_;
                while (end < text_.size() && text_[end] != '"' && text_[end] != '\\' &&
                       static_cast<unsigned char>(text_[end]) >= 0x20)
                    ++end;
                out += c;
                out.append(text_.substr(pos_, end - pos_));
                pos_ = end;
                continue;
            }
            if (pos_ >= text_.size()) return fail("a string is not closed");
            const char e = text_[pos_++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    uint32_t cp = 0;
                    if (!hex4(cp)) return false;
                    // Code points above U+FFFF are written as two escapes, a high surrogate
                    // followed by a low one. Either half alone is no character and has no valid
                    // UTF-8 form, so it is refused.
                    if (cp >= 0xD800 && cp < 0xDC00) {
                        uint32_t low = 0;
                        if (text_.substr(pos_, 2) != "\\u") return fail("a lone surrogate");
                        pos_ += 2;
                        if (!hex4(low)) return false;
                        if (low < 0xDC00 || low >= 0xE000) return fail("a lone surrogate");
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xDC00 && cp < 0xE000) {
                        return fail("a lone surrogate");
                    }
                    appendUtf8(out, cp);
                    break;
                }
                default:
                    return fail(std::string("unknown escape \\") + e);
            }
        }
    }

    bool array(Json& out, int depth) {
        ++pos_;
        out = Json::array();
        skipSpace();
        // The empty array is settled before the loop, so inside it a value must follow every
        // comma: "[1,]" fails when value() meets the bracket.
        if (pos_ < text_.size() && text_[pos_] == ']') {
            ++pos_;
            return true;
        }
        while (true) {
            skipSpace();
            Json item;
            if (!value(item, depth + 1)) return false;
            out.push(std::move(item));
            skipSpace();
            if (pos_ >= text_.size()) return fail("an array is not closed");
            if (text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (text_[pos_] == ']') {
                ++pos_;
                return true;
            }
            return fail("expected ',' or ']' in an array");
        }
    }

    bool object(Json& out, int depth) {
        ++pos_;
        // Members are gathered here and reach `out` only at the closing brace, so an object that
        // fails to parse leaves its own `out` untouched.
        std::vector<Json::Member> members;
        // Where each name stands, so a repeated name is found without a scan of the
        // members before it: a long object costs time linear in its size. Small objects
        // (nearly all) scan.
        constexpr size_t kScanned = 8;
        std::unordered_map<std::string, size_t> places;
        // A repeated name keeps its first place but takes the last value: {"a":1,"b":2,"a":3}
        // becomes a = 3, then b = 2.
        const auto add = [&](std::string key, Json v) {
            if (members.size() < kScanned) {
                for (Json::Member& m : members)
                    if (m.first == key) {
                        m.second = std::move(v);
                        return;
                    }
            } else {
                // The map is filled once, when the ninth name arrives and eight members stand.
                // From then on each new name enters it below, so it always matches `members`.
                if (places.empty())
                    for (size_t i = 0; i < members.size(); ++i) places.emplace(members[i].first, i);
                // The name is copied into the map because the original is still to be moved into
                // the member list. The index stored is the one the new member is about to get.
                const auto [it, added] = places.emplace(key, members.size());
                if (!added) {
                    members[it->second].second = std::move(v);
                    return;
                }
            }
            members.emplace_back(std::move(key), std::move(v));
        };
        const auto done = [&] {
            out = Json::object(std::move(members));
            return true;
        };
        skipSpace();
        if (pos_ < text_.size() && text_[pos_] == '}') {
            ++pos_;
            return done();
        }
        while (true) {
            skipSpace();
            // A name is required after each comma, so "{"a":1,}" is refused here; the empty object
            // was dealt with before the loop.
            if (pos_ >= text_.size() || text_[pos_] != '"') return fail("expected a member name");
            std::string key;
            if (!string(key)) return false;
            skipSpace();
            if (pos_ >= text_.size() || text_[pos_] != ':') return fail("expected ':'");
            ++pos_;
            skipSpace();
            Json v;
            if (!value(v, depth + 1)) return false;
            add(std::move(key), std::move(v));
            skipSpace();
            if (pos_ >= text_.size()) return fail("an object is not closed");
            if (text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (text_[pos_] == '}') {
                ++pos_;
                return done();
            }
            return fail("expected ',' or '}' in an object");
        }
    }

    std::string_view text_;
    std::string_view noun_;  // what the text is, for the messages ("the record")
    size_t pos_ = 0;
    std::string error_;
};

}  // namespace

Json Json::array(std::vector<Json> items) {
    Json j;
    j.type_ = Type::array;
    j.items_ = std::move(items);
    return j;
}

Json Json::object(std::vector<Member> members) {
    Json j;
    j.type_ = Type::object;
    j.members_ = std::move(members);
    return j;
}

// True for whole numbers in the 32-bit signed range, so 3.0 counts while 2.5 and 3000000000 do
// not. The range test also rules out infinity, which equals its own floor.
bool Json::isInt() const {
    return type_ == Type::number && std::floor(number_) == number_ && number_ >= -2147483648.0 &&
           number_ <= 2147483647.0;
}

// Scans the members in order and answers null when the name is not among them. The pointer leads
// into this value's own storage, so do not keep it across a set() that may add a member.
const Json* Json::find(std::string_view key) const {
    for (const Member& m : members_)
        if (m.first == key) return &m.second;
    return nullptr;
}

// Replaces the value in place when the name exists, keeping the member order, and otherwise
// appends. Names therefore stay unique as long as members are added through here.
void Json::set(std::string key, Json value) {
    for (Member& m : members_)
        if (m.first == key) {
            m.second = std::move(value);
            return;
        }
    members_.emplace_back(std::move(key), std::move(value));
}

std::string Json::dump() const {
    std::string out;
    dumpTo(out);
    return out;
}

// Appends to the caller's string so that nested values share one buffer. No white space is
// written, and members come out in their stored order.
void Json::dumpTo(std::string& out) const {
    switch (type_) {
        case Type::null:
            out += "null";
            break;
        case Type::boolean:
            out += bool_ ? "true" : "false";
            break;
        case Type::number: {
            // Whole numbers go through an integer so that they print without a point or exponent:
            // 1000000 stays 1000000. The others get at most ten significant digits, so a third
            // becomes 0.3333333333.
            if (isInt()) {
                out += std::to_string(static_cast<int64_t>(number_));
            } else {
                char buf[32];
                std::snprintf(buf, sizeof buf, "%.10g", number_);
                out += buf;
            }
            break;
        }
        case Type::string:
            appendJsonString(out, string_);
            break;
        case Type::array:
            out += '[';
            for (size_t i = 0; i < items_.size(); ++i) {
                if (i) out += ',';
                items_[i].dumpTo(out);
            }
            out += ']';
            break;
        case Type::object:
            out += '{';
            for (size_t i = 0; i < members_.size(); ++i) {
                if (i) out += ',';
                appendJsonString(out, members_[i].first);
                out += ':';
                members_[i].second.dumpTo(out);
            }
            out += '}';
            break;
    }
}

bool parseJson(std::string_view text, Json& out, std::string& error, std::string_view noun) {
    return Parser(text, noun).parse(out, error);
}

// Appends `s` in quotes, escaping what JSON does not allow inside a string. Existing text in `out`
// is kept.
void appendJsonString(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (size_t i = 0; i < s.size(); ++i) {
        const char ch = s[i];
        const auto u = static_cast<unsigned char>(ch);
        if (u >= 0x80) {
            // Valid UTF-8 passes through; any other byte becomes U+FFFD so the text
            // stays valid JSON whatever it held.
            const size_t len = utf8SequenceLength(s.substr(i));
            if (len == 0) {
                out += "\\ufffd";
            } else {
                out.append(s.substr(i, len));
                // The loop adds one more, so this lands on the byte after the sequence.
                i += len - 1;
            }
            continue;
        }
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (u < 0x20 || u == 0x7f) {
                    out += "\\u00";
                    out += kHex[u >> 4];
                    out += kHex[u & 15];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

std::string jsonString(std::string_view s) {
    std::string out;
    appendJsonString(out, s);
    return out;
}

}  // namespace engine
