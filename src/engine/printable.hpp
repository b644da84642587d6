#pragma once
// Text from outside (a record's names and results, a file's name) made safe to print on a
// terminal or a screen: control characters would move a terminal's cursor, change its
// colours or its title. Valid UTF-8 passes through.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// `text` with every control character written out: C0 and DEL as "\x1b", C1 (U+0080 ..
/// U+009F) as "\u009b", a byte that is no part of valid UTF-8 as "\xff". `keep_breaks`
/// lets newlines and tabs through (for a block of lines).
std::string printable(std::string_view text, bool keep_breaks = false);

/// Length of the well-formed UTF-8 sequence that starts `s` (its first byte 0x80 or
/// above), or 0 for none (an overlong form, a surrogate, beyond U+10FFFF, cut short).
size_t utf8SequenceLength(std::string_view s);

}  // namespace engine
