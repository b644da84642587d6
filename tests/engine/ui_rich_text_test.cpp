// Rich text: the tag reader on nested, bad and unclosed tags, and layout with
// the fixed metrics (size 10: 5 px a glyph, 6 px bold, lines 10 px tall).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/rich_text.hpp"

namespace engine::ui {
namespace {

const Color kRed = Color::rgb(0xff0000);

TEST(RichTextParse, NestedTagsStyleTheirRuns) {
    const RichText t =
        parseRichText("a<b>b<i>c<color=red>d</color></i></b><color=#00ff0080>e</color>");
    ASSERT_EQ(t.runs.size(), 5u);
    EXPECT_EQ(t.runs[0], (TextRun{"a", std::nullopt, false, false, false}));
    EXPECT_EQ(t.runs[1], (TextRun{"b", std::nullopt, true, false, false}));
    EXPECT_EQ(t.runs[2], (TextRun{"c", std::nullopt, true, true, false}));
    EXPECT_EQ(t.runs[3], (TextRun{"d", kRed, true, true, false}));
    ASSERT_TRUE(t.runs[4].color.has_value());
    EXPECT_FLOAT_EQ(t.runs[4].color->g, 1.0f);
    EXPECT_NEAR(t.runs[4].color->a, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(t.plainText(), "abcde");
}

TEST(RichTextParse, WhatIsNoTagStaysText) {
    struct Case {
        std::string source;
        std::string plain;
    };
    const std::vector<Case> cases = {
        {"<u>x</u>", "<u>x</u>"},                    // unknown tags
        {"</b>x", "</b>x"},                          // closes nothing
        {"<color=nocolour>x", "<color=nocolour>x"},  // bad colour name
        {"<color=#12345>x", "<color=#12345>x"},      // bad hex length
        {"<color=#gg0000>x", "<color=#gg0000>x"},    // bad hex digit
        {"a < b > c", "a < b > c"},
        {"<<b>x", "<x"},  // the first '<' is text, the second opens a tag
        {"<b", "<b"},
        {"", ""},
        {"<b>open to the end", "open to the end"},
        {"<color=\"red\">q</color>", "q"},
    };
    for (const Case& c : cases) EXPECT_EQ(parseRichText(c.source).plainText(), c.plain) << c.source;
}

TEST(RichTextParse, ClosingTagsCloseTheirOwnKindAndLinesBreak) {
    // Closed out of order: each closes the innermost tag of its kind.
    const RichText t = parseRichText("<b><i>x</b>y</i>z\n<color=blue>w");
    ASSERT_EQ(t.runs.size(), 5u);
    EXPECT_TRUE(t.runs[0].bold && t.runs[0].italic);
    EXPECT_TRUE(!t.runs[1].bold && t.runs[1].italic);
    EXPECT_TRUE(!t.runs[2].bold && !t.runs[2].italic);
    EXPECT_TRUE(t.runs[3].line_break);
    EXPECT_EQ(t.runs[4], (TextRun{"w", Color::rgb(0x0000ff), false, false, false}));
}

TEST(TextLayout, WrapsBetweenWordsAndBreaksLongWords) {
    const FixedFontMetrics font;
    // Width 30 holds 6 glyphs.
    const TextLayout l = layoutText(parseRichText("ab cd efghijklm n"), font, 10, 30.0f);
    std::vector<std::string> lines;
    for (const TextLine& line : l.lines) {
        std::string s;
        for (const PlacedRun& r : line.runs) s += r.text;
        lines.push_back(s);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"ab cd", "efghij", "klm n"}));
    EXPECT_FLOAT_EQ(l.lines[0].width, 25);
    EXPECT_FLOAT_EQ(l.lines[2].y, 20);
    EXPECT_FLOAT_EQ(l.height, 30);
    EXPECT_FLOAT_EQ(l.width, 30);
}

TEST(TextLayout, StylesSplitRunsAndAlignmentShiftsThem) {
    const FixedFontMetrics font;
    const TextLayout l =
        layoutText(parseRichText("a<b>bb</b>\nc"), font, 10, 40.0f, TextAlign::Right);
    ASSERT_EQ(l.lines.size(), 2u);
    ASSERT_EQ(l.lines[0].runs.size(), 2u);
    EXPECT_FLOAT_EQ(l.lines[0].width, 5 + 12);
    EXPECT_FLOAT_EQ(l.lines[0].runs[0].x, 40 - 17);
    EXPECT_FLOAT_EQ(l.lines[0].runs[1].x, 40 - 12);
    EXPECT_TRUE(l.lines[0].runs[1].bold);
    EXPECT_FLOAT_EQ(l.lines[1].runs[0].x, 35);
}

TEST(TextLayout, BestFitTakesTheLargestSizeThatFits) {
    const FixedFontMetrics font;
    const RichText t = parseRichText("abcd efgh");
    // Unwrapped, 9 glyphs in 90 px: size 20 exactly; taller boxes change nothing.
    EXPECT_EQ(bestFitSize(t, font, 4, 40, {90, 100}, false), 20);
    // Wrapped in 40 x 40: at 20 each word fills a line of its own, 40 px in all; in 40 x 30
    // two lines must be at most 15 tall, and one line would need size 8.
    EXPECT_EQ(bestFitSize(t, font, 4, 40, {40, 40}, true), 20);
    EXPECT_EQ(bestFitSize(t, font, 4, 40, {40, 30}, true), 15);
    // Nothing fits: the minimum.
    EXPECT_EQ(bestFitSize(t, font, 8, 40, {10, 5}, true), 8);
}

TEST(TextLayout, PreferredSizeIsUnwrappedUnlessAWidthIsGiven) {
    const FixedFontMetrics font;
    const RichText t = parseRichText("abcd efgh\nij");
    EXPECT_EQ(preferredTextSize(t, font, 10, std::nullopt), (Vec2{45, 20}));
    EXPECT_EQ(preferredTextSize(t, font, 10, 25.0f), (Vec2{20, 30}));
}

}  // namespace
}  // namespace engine::ui
