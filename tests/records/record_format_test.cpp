// The log format: call strings, tile codes, a hand-written record, and the reader's errors.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "records/match_record.hpp"
#include "records/replay.hpp"

namespace riichi::records {
namespace {

TEST(RecordFormat, CallStringsReadBackAsWritten) {
    struct Case {
        const char* text;
        CallEntry::Kind kind;
        int32_t called, from;
    };
    const Case cases[] = {
        {"c131214", CallEntry::Kind::chi, 13, 1},
        {"p121212", CallEntry::Kind::pon, 12, 1},
        {"4545p45", CallEntry::Kind::pon, 45, 3},
        {"27p2727", CallEntry::Kind::pon, 27, 2},
        {"m39393939", CallEntry::Kind::open_kan, 39, 1},
        {"39m393939", CallEntry::Kind::open_kan, 39, 2},
        {"393939m39", CallEntry::Kind::open_kan, 39, 3},
        {"414141a41", CallEntry::Kind::closed_kan, 41, 0},
        {"k17171717", CallEntry::Kind::added_kan, 17, 1},
        {"1717k1717", CallEntry::Kind::added_kan, 17, 3},
    };
    for (const Case& c : cases) {
        CallEntry e;
        ASSERT_TRUE(parseCall(c.text, e)) << c.text;
        EXPECT_EQ(e.kind, c.kind) << c.text;
        EXPECT_EQ(e.called, c.called) << c.text;
        EXPECT_EQ(e.from, c.from) << c.text;
        EXPECT_EQ(callText(e), c.text);
    }
    for (const char* bad : {"", "p12", "x121212", "c1213", "p10p1010", "12121212", "pp121212",
                            "1212p1", "12a121212"}) {
        CallEntry e;
        EXPECT_FALSE(parseCall(bad, e)) << bad;
    }
}

TEST(RecordFormat, TileCodesCoverTheSetAndRedFivesAreFives) {
    int32_t kinds = 0;
    for (int32_t code = 0; code < 70; ++code) {
        const MahjongTileData t = tileFromCode(code);
        if (!t.isValid() || code > 47) continue;
        ++kinds;
        EXPECT_EQ(tileCode(t), code);
    }
    EXPECT_EQ(kinds, 34);
    EXPECT_EQ(tileFromCode(51), tileFromCode(15));
    EXPECT_EQ(tileFromCode(53), tileFromCode(35));
    EXPECT_EQ(tileFromCode(35).suit, TileSuit::bamboo);
    EXPECT_EQ(tileFromCode(25).suit, TileSuit::circle);
    EXPECT_EQ(tileFromCode(46), MahjongTileData(TileValue::green, TileSuit::dragon));
    EXPECT_FALSE(isTileCode(10));
    EXPECT_FALSE(isTileCode(48));
}

// The dealer throws its drawn red dragon and seat 1 wins on it, a white dragon triple
// waiting on a single tile beside a red dragon, a value pair: 50 fu, 1 han, 1600 points. Written by
// hand, as another program would write it.
constexpr const char* kHandWritten = R"rec({"title":["hand-written"],"name":["A","B","C","D"],
"rule":{"disp":"east only","aka":0},
"log":[[[0,0,0],[25000,25000,25000,25000],[41],[],
[14,15,16,17,18,19,21,22,23,31,32,33,41],[47],[60],
[11,12,13,24,25,26,37,38,39,45,45,45,47],[],[],
[11,12,13,27,28,29,34,35,36,42,42,43,43],[],[],
[14,15,16,21,22,23,31,32,33,44,44,46,46],[],[],
["和了",[-1600,1600,0,0],[1,0,1,"50符1飜1600点","役牌 白(1飜)"]]]]})rec";

TEST(RecordFormat, AHandWrittenRoundReplaysOnTheTable) {
    MatchRecord m;
    std::string error;
    ASSERT_TRUE(readRecord(kHandWritten, m, error)) << error;
    ASSERT_EQ(m.rounds.size(), 1u);
    EXPECT_EQ(m.rule.winds, 1);
    std::vector<ReplayAction> actions;
    ASSERT_TRUE(roundActions(m.rounds[0], actions, error)) << error;
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[1].describe(), "seat 0 discards dr (tsumogiri)");
    EXPECT_EQ(actions[2].kind, ReplayAction::Kind::ron);

    // One round of an east-only match is not the whole match: the rounds replay, and the
    // missing rest is named.
    const ReplayReport r = checkRecord(m);
    ASSERT_EQ(r.rounds.size(), 1u);
    EXPECT_NE(r.rounds[0].summary.find("seat 1 ron from seat 0: 50符1飜1600点"), std::string::npos)
        << r.rounds[0].summary << " / " << r.problem;
    EXPECT_FALSE(r.consistent);
    EXPECT_EQ(r.problem, "the record ends after round E1, but the match goes on");
    EXPECT_EQ(r.final_points, (std::array<int32_t, 4>{23400, 26600, 25000, 25000}));
}

// Seat 2 pons the dealer's first m5 while seat 1's next entry is its chi of the dealer's
// second m5: a pon comes before a chi on the same tile, whatever the turn order.
TEST(RecordFormat, AClaimIsReadByPrecedenceNotTurnOrder) {
    constexpr const char* kRecord = R"rec({"title":["pon before chi"],"name":["A","B","C","D"],
"rule":{"disp":"east only","aka":0},
"log":[[[0,0,0],[25000,25000,25000,25000],[41],[],
[15,15,21,22,23,31,32,33,41,41,42,43,44],[46,47],[15,15],
[14,16,24,25,26,34,35,36,11,11,45,45,46],["c151416"],[11],
[15,15,17,18,19,27,28,29,37,38,39,12,13],["15p1515"],[12],
[17,18,19,27,28,29,37,38,39,12,13,44,44],[47],[60],
["流局",[0,0,0,0]]]]})rec";
    MatchRecord m;
    std::string error;
    ASSERT_TRUE(readRecord(kRecord, m, error)) << error;
    std::vector<ReplayAction> actions;
    ASSERT_TRUE(roundActions(m.rounds[0], actions, error)) << error;
    std::vector<std::string> seen;
    for (const ReplayAction& a : actions) seen.push_back(a.describe());
    ASSERT_GE(seen.size(), 9u);
    EXPECT_EQ(actions[2].kind, ReplayAction::Kind::pon) << seen[2];
    EXPECT_EQ(actions[2].seat, 2);
    EXPECT_EQ(actions[8].kind, ReplayAction::Kind::chi) << seen[8];
    EXPECT_EQ(actions[8].seat, 1);
}

TEST(RecordFormat, UnreadableRecordsSayWhere) {
    struct Case {
        std::string text;
        const char* expected;  // a part of the error
    };
    std::string twelve = kHandWritten;
    twelve.erase(twelve.find("[14,15,16,17,") + 1, 3);
    std::string bad_tile = kHandWritten;
    bad_tile[bad_tile.find("[47],[60]") + 1] = '1';
    bad_tile[bad_tile.find("[17],[60]") + 2] = '0';
    std::string bad_call = kHandWritten;
    bad_call.replace(bad_call.find("[47],[60]"), 9, "[\"p1212\"],[60]");
    const Case cases[] = {
        {"", "line 1, column 1: the record ends too early"},
        {"{\"log\":[", "the record ends too early"},
        {"[1,2]", "the record is not a JSON object"},
        {"{\"name\":[\"a\"],\"log\":[]}", "\"name\" must list 4 player names"},
        {"{\"log\":[]}", "the record holds no round"},
        {"{\"log\":[[1]]}", "round 1: a round is a list of 17 entries"},
        {twelve, "round E1: seat 0's hand does not hold 13 tiles"},
        {bad_tile, "round E1: seat 0's draw 1: 10 is not a tile"},
        {bad_call, "round E1: seat 0's draw 1: \"p1212\" is not a tile or a claim"},
        {std::string(kHandWritten) + "x", "text after the end of the record"},
        {std::string(200, '['), "nested too deeply"},
    };
    for (const Case& c : cases) {
        MatchRecord m;
        std::string error;
        EXPECT_FALSE(readRecord(c.text, m, error)) << c.expected;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    }
}

TEST(RecordFormat, NumbersBeyondWhatAMatchHoldsAreRefused) {
    // Each would overflow a sum of points, a total over the records, or the writer.
    const std::string base = kHandWritten;
    const auto rebuilt = [&](const std::function<void(MatchRecord&)>& change) {
        MatchRecord m;
        std::string error;
        EXPECT_TRUE(readRecord(base, m, error)) << error;
        change(m);
        return writeRecord(m);
    };
    const std::pair<std::string, const char*> cases[] = {
        {rebuilt([](MatchRecord& m) {
             m.rounds[0].result.deltas = {2147483647, 0, 0, 0};
             m.rounds[0].result.kind = RoundResult::Kind::draw;
             m.rounds[0].result.name = "流局";
             m.rounds[0].result.wins.clear();
         }),
         "a payment out of range"},
        {rebuilt([](MatchRecord& m) { m.rule.starting_points = 2147483647; }),
         "starting points out of range"},
        {rebuilt([](MatchRecord& m) {
             m.final_scores = {{2147483647, 0, 0, -2147483647}};
         }),
         "a final score out of range"},
        {rebuilt([](MatchRecord& m) {
             RoundResult& r = m.rounds[0].result;
             r.kind = RoundResult::Kind::win;
             r.name = "和了";
             r.wins.assign(4, WinResult{});
         }),
         "more than 3 wins"},
        {rebuilt([](MatchRecord& m) {
             RoundResult& r = m.rounds[0].result;
             r.kind = RoundResult::Kind::win;
             r.name = "和了";
             r.wins.assign(1, WinResult{});
             r.wins[0].yaku.assign(33, "立直(1飜)");
         }),
         "more than 32 yaku"},
    };
    for (const auto& [text, expected] : cases) {
        MatchRecord m;
        std::string error;
        EXPECT_FALSE(readRecord(text, m, error)) << expected;
        EXPECT_NE(error.find(expected), std::string::npos) << "got: " << error;
    }
}

TEST(RecordFormat, TheWriterSumsIn64Bits) {
    MatchRecord m;
    std::string error;
    ASSERT_TRUE(readRecord(kHandWritten, m, error)) << error;
    m.rule.starting_points = -25000;
    m.final_scores = {{2147483647, 0, 0, 0}};
    EXPECT_NE(writeRecord(m).find("\"sc\":[2147483647,2147508.647,"), std::string::npos);
}

TEST(RecordFormat, AFileOverTheCapIsRefusedUnread) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("riichi-record-cap-" + std::to_string(::getpid()));
    std::string text = kHandWritten;
    // Still a record: blanks after its end.
    text.resize(kMaxRecordFileBytes + 1, ' ');
    std::ofstream(file, std::ios::binary) << text;
    MatchRecord m;
    std::string error;
    EXPECT_FALSE(loadRecord(file, m, error));
    EXPECT_NE(error.find("larger than 1048576 bytes"), std::string::npos) << error;
    text.resize(kMaxRecordFileBytes);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    EXPECT_TRUE(loadRecord(file, m, error)) << error;
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace riichi::records
