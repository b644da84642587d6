/*
 * Escapes text byte by byte: ASCII is decided on the spot, while higher bytes go to the sequence
 * check, whose length says how much to copy, with 0 meaning one byte becomes hex. No state is kept
 * between calls.
 */
#include "engine/printable.hpp"

#include <cstdint>

namespace engine {

namespace {

constexpr char kHex[] = "0123456789abcdef";

void hexByte(std::string& out, const char* prefix, unsigned char b) {
    out += prefix;
    out += kHex[b >> 4];
    out += kHex[b & 15];
}

}  // namespace

size_t utf8SequenceLength(std::string_view s) {
    if (s.empty()) return 0;
    const auto b = [&s](size_t i) { return static_cast<unsigned char>(s[i]); };
    // The bound is tested first, so a sequence cut short fails here instead of reading past the
    // end.
    const auto cont = [&](size_t i) { return i < s.size() && (b(i) & 0xc0) == 0x80; };
    const unsigned char c = b(0);
    // 0xc0 and 0xc1 could start only overlong forms. ASCII falls through to 0 too, so callers must
    // handle it beforehand.
    if (c >= 0xc2 && c <= 0xdf) return cont(1) ? 2 : 0;
    if (c >= 0xe0 && c <= 0xef) {
        if (!cont(1) || !cont(2)) return 0;
        if (c == 0xe0 && b(1) < 0xa0) return 0;   // overlong
        if (c == 0xed && b(1) >= 0xa0) return 0;  // surrogate
        return 3;
    }
    if (c >= 0xf0 && c <= 0xf4) {
        if (!cont(1) || !cont(2) || !cont(3)) return 0;
        if (c == 0xf0 && b(1) < 0x90) return 0;   // overlong
        if (c == 0xf4 && b(1) >= 0x90) return 0;  // above U+10FFFF
        return 4;
    }
    return 0;
}

std::string printable(std::string_view text, bool keep_breaks) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto u = static_cast<unsigned char>(text[i]);
        if (u < 0x20 || u == 0x7f) {
            if (keep_breaks && (u == '\n' || u == '\t'))
                out += text[i];
            else
                hexByte(out, "\\x", u);
            continue;
        }
        if (u < 0x80) {
            out += text[i];
            continue;
        }
        const size_t len = utf8SequenceLength(text.substr(i));
        if (len == 0) {
            // Only this byte is consumed; e2 41 gives "\xe2", then "A".
            hexByte(out, "\\x", u);
        } else if (len == 2 && u == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0) {
            // After 0xc2 the second byte equals the code point: c2 9b is U+009B.
            hexByte(out, "\\u00", static_cast<unsigned char>(text[i + 1]));  // C1
            ++i;
        } else {
            out.append(text.substr(i, len));
            // The loop's own increment steps over the last byte.
            i += len - 1;
        }
    }
    return out;
}

}  // namespace engine
