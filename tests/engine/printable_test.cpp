/*
 * Checks that printable spells out control characters and invalid UTF-8 bytes as visible escapes
 * and leaves other text alone.
 */
#include "engine/printable.hpp"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(Printable, ControlCharactersAreWrittenOut) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain, 東 and 🀄", "plain, 東 and 🀄"},
        {"\x1b]0;title\x07", "\\x1b]0;title\\x07"},
        {"a\nb\tc\x7f", "a\\x0ab\\x09c\\x7f"},
        {"\xc2\x9b"
         "2J \xc2\xa0",
         "\\u009b2J \xc2\xa0"},  // C1 CSI; a no-break space stays
        {"\xff\xc3", "\\xff\\xc3"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(printable(in), out);
    // With true as second argument, newline and tab stay, but ESC is still escaped.
    EXPECT_EQ(printable("a\nb\tc\x1b", true), "a\nb\tc\\x1b");
}

}  // namespace
}  // namespace engine
