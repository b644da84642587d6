/*
 * Checks parsing, lookup and serialisation of JSON against exact bytes and error texts. Documents
 * go through parseJson into a Json, then are read with find and members or written back with dump.
 * Refused inputs must return false and leave a message in the error string.
 */
#include "engine/json.hpp"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(Json, ReadsAndWritesBack) {
    const std::string text =
        R"({"a":[1,-2.5,true,false,null],"s":"q\"\\\n\u00e9\ud83c\udc04","o":{}})";
    Json j;
    std::string error;
    ASSERT_TRUE(parseJson(text, j, error)) << error;
    // The surrogate pair d83c, dc04 joins into U+1F004, which is the four UTF-8 bytes f0 9f 80 84;
    // dump then writes those bytes rather than the escapes.
    EXPECT_EQ(j.find("s")->string(), "q\"\\\n\xc3\xa9\xf0\x9f\x80\x84");
    EXPECT_EQ(j.dump(),
              "{\"a\":[1,-2.5,true,false,null],\"s\":\"q\\\"\\\\\\n\xc3\xa9\xf0\x9f\x80\x84\","
              "\"o\":{}}");
}

TEST(Json, RepeatedNamesKeepTheirPlaceAndTheLastValue) {
    // Short objects scan their members, long ones look names up: both give the same.
    for (const int members : {3, 40}) {
        std::string text = "{";
        for (int i = 0; i < members; ++i) text += "\"k" + std::to_string(i) + "\":" + "0,";
        // Repeats k1, so the size stays at 3 or 40 and k1 keeps index 1 while its value turns from
        // 0 to 7.
        text += "\"k1\":7}";
        Json j;
        std::string error;
        ASSERT_TRUE(parseJson(text, j, error)) << error;
        ASSERT_EQ(j.members().size(), static_cast<size_t>(members));
        EXPECT_EQ(j.members()[1].first, "k1");
        EXPECT_EQ(j.find("k1")->asInt(), 7);
    }
}

TEST(Json, RefusalsSayWhere) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "line 1, column 1: the text ends too early"},
        {"[1,\n 2", "line 2, column 3: an array is not closed"},
        {"{\"a\" 1}", "expected ':'"},
        {"\"\\ud800\"", "a lone surrogate"},
        {"[1] 2", "text after the end of the text"},
        {"1e999", "number out of range"},
    };
    for (const auto& [text, expected] : cases) {
        Json j;
        std::string error;
        EXPECT_FALSE(parseJson(text, j, error)) << text;
        // A substring match, so most cases can leave out the position.
        EXPECT_NE(error.find(expected), std::string::npos) << text << " -> " << error;
    }
    Json j;
    std::string error;
    EXPECT_FALSE(parseJson(std::string(100, '['), j, error));
    EXPECT_NE(error.find("nested too deeply"), std::string::npos);
}

TEST(Json, StringsAreAlwaysValid) {
    EXPECT_EQ(jsonString("a\"b\\c\n\x01\x7f\x1b"), R"("a\"b\\c\n\u0001\u007f\u001b")");
    EXPECT_EQ(jsonString("\xc3\xa9"), "\"\xc3\xa9\"");
    EXPECT_EQ(jsonString("\xff\xc3"), R"("\ufffd\ufffd")");
    // These bytes encode the surrogate U+D800, invalid in UTF-8, so each of the three becomes its
    // own U+FFFD.
    EXPECT_EQ(Json(std::string("\xed\xa0\x80")).dump(), R"("\ufffd\ufffd\ufffd")");
}

}  // namespace
}  // namespace engine
