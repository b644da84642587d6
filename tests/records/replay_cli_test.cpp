// riichi-replay's answers: 0 for a record that replays, 1 naming the round and action
// where it does not, 2 for a file that is no record.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "../table/table_fixture.hpp"
#include "recorded_match.hpp"
#include "records/replay.hpp"
#include "records/replay_cli.hpp"

namespace riichi::records {
namespace {

struct CliRun {
    int status;
    std::string out, err;
};

CliRun replay(const std::filesystem::path& file) {
    std::ostringstream out, err;
    const int status = runReplayCli({file.string()}, out, err);
    return {status, out.str(), err.str()};
}

TEST(ReplayCli, ExitStatusTellsConsistentInconsistentAndUnreadable) {
    const std::string text = writeRecord(playRecorded(21, 1));
    ASSERT_FALSE(text.empty());

    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("riichi-replay-cli-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return dir / name;
    };

    const CliRun good = replay(write("good.json", text));
    EXPECT_EQ(good.status, 0) << good.err;
    EXPECT_EQ(good.out.rfind("E1: ", 0), 0u) << good.out;
    EXPECT_NE(good.out.find("consistent: "), std::string::npos);

    // The first round's dealer pays 1000 less than the table says.
    MatchRecord m;
    std::string error;
    ASSERT_TRUE(readRecord(text, m, error));
    m.rounds[0].result.deltas[0] += 1000;
    for (WinResult& w : m.rounds[0].result.wins) w.deltas[0] += 1000;
    const CliRun bad = replay(write("edited.json", writeRecord(m)));
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("round E1, action "), std::string::npos) << bad.err;

    EXPECT_EQ(replay(write("cut.json", text.substr(0, text.size() / 3))).status, 2);
    EXPECT_EQ(replay(dir / "missing.json").status, 2);
    EXPECT_EQ(replay(dir).status, 2);  // a folder
    std::filesystem::remove_all(dir);
}

TEST(ReplayCli, PrintsTheRecordsControlCharactersWrittenOut) {
    MatchRecord m = playRecorded(21, 1);
    // The points text is the record's own (the table does not check it); the yaku are
    // checked, so a changed one is named in the refusal.
    RoundLog* won = nullptr;
    for (RoundLog& r : m.rounds)
        if (!won && !r.result.wins.empty()) won = &r;
    ASSERT_NE(won, nullptr);
    won->result.wins[0].points_text =
        "\x1b]0;owned\x07\xc2\x9b"
        "2J8000点";
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("riichi-replay-escape-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file, std::ios::binary) << writeRecord(m);
    const CliRun shown = replay(file);
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find("\\x1b]0;owned\\x07\\u009b2J8000点"), std::string::npos) << shown.out;

    won->result.wins[0].yaku.push_back("\x1b[2J(1飜)");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << writeRecord(m);
    const CliRun refused = replay(file);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("\\x1b[2J"), std::string::npos) << refused.err;
    for (const std::string* text : {&shown.out, &shown.err, &refused.out, &refused.err}) {
        EXPECT_EQ(text->find('\x1b'), std::string::npos);
        EXPECT_EQ(text->find("\xc2\x9b"), std::string::npos);
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace riichi::records

namespace riichi::records {
namespace {

// A seeded Standard match whose second round is won by two rons on one discard.
TEST(ReplayCli, ADoubleRonIsWrittenAsTwoWinsAndVerifies) {
    MatchResult played;
    const MatchRecord m = playRecorded(48, 1, &played, RulePreset::standard);
    ASSERT_GE(m.rounds.size(), 2u);
    const RoundLog& r = m.rounds[1];
    ASSERT_EQ(r.result.wins.size(), 2u) << "the seed no longer plays a double ron";
    const WinResult& first = r.result.wins[0];
    const WinResult& second = r.result.wins[1];
    const int32_t from = first.from;
    EXPECT_EQ(second.from, from);
    // The first in turn order from the discarder is written first.
    EXPECT_LT((first.winner - from + 4) % 4, (second.winner - from + 4) % 4);
    // The second win is its hand's value alone, from the discarder; the round's deltas
    // are the two wins'.
    std::array<int32_t, 4> own{};
    own[static_cast<size_t>(second.winner)] = second.deltas[static_cast<size_t>(second.winner)];
    own[static_cast<size_t>(from)] = -own[static_cast<size_t>(second.winner)];
    EXPECT_EQ(second.deltas, own);
    EXPECT_GT(own[static_cast<size_t>(second.winner)], 0);
    for (size_t s = 0; s < 4; ++s)
        EXPECT_EQ(r.result.deltas[s], first.deltas[s] + second.deltas[s]) << "seat " << s;
    EXPECT_EQ(played.rounds[1].more_winners, std::vector<int32_t>{second.winner});

    const std::string text = writeRecord(m);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("riichi-double-ron-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file, std::ios::binary) << text;
    std::ostringstream out, err;
    EXPECT_EQ(runReplayCli({"--verify", file.string()}, out, err), 0) << err.str();
    std::filesystem::remove(file);
    // Both wins are told in the round's line.
    const std::string line = "ron from " + seatName(from);
    const std::string said = out.str();
    const size_t at = said.find(line);
    ASSERT_NE(at, std::string::npos) << said;
    EXPECT_NE(said.find(line, at + 1), std::string::npos) << said;

    // MATCH HISTORY's replay stands at the round's end with the record's points.
    MatchRecord back;
    std::string error;
    ASSERT_TRUE(readRecord(text, back, error)) << error;
    ReplaySession session(back);
    const int32_t n = static_cast<int32_t>(session.actions(1).size());
    ASSERT_TRUE(session.seek(1, n)) << session.problem();
    for (size_t s = 0; s < 4; ++s)
        EXPECT_EQ(session.table()->view().points[s], r.scores[s] + r.result.deltas[s])
            << "seat " << s;
    ASSERT_EQ(session.table()->extraWins().size(), 1u);
    EXPECT_EQ(session.table()->extraWins()[0].seat, second.winner);
}

}  // namespace
}  // namespace riichi::records

namespace riichi::records {
namespace {

// Three rons on the dealer's first discard, scripted under Standard: the record names
// the abortive draw, and its round replays (the three seats take their rons again).
TEST(ReplayCli, ThreeRonsAreWrittenAsTheirAbortiveDrawAndReplay) {
    constexpr PlayerType AI = PlayerType::ai;
    testing::TableFixture f({AI, AI, AI, AI});
    f.useRules(RulePreset::standard);
    MatchRecorder recorder;
    recorder.header.rule = ruleBlock(RulePreset::standard, 1, 25000);
    f.tc->addObserver(recorder);
    testing::Script s;
    s.hands = {"m5 b4 b7 c2 c5 c8 m9 we ws ww wn dw dg", "b2 b3 b4 c3 c4 c5 c6 c7 c8 m3 m4 b6 b6",
               "c2 c3 c4 b3 b4 b5 c6 c7 c8 b8 b8 m6 m7", "b4 b5 b6 c4 c5 c6 m2 m3 m4 b7 b7 m4 m6"};
    s.draws = "dr";
    s.indicators = "wn";
    f.requestDiscards(0, "m5");
    f.start(s);
    ASSERT_TRUE(f.runToRoundEnd()) << f.describe();
    f.tc->settleRound();
    ASSERT_EQ(recorder.record().rounds.size(), 1u);
    EXPECT_EQ(recorder.record().rounds[0].result.name, "三家和了");

    MatchRecord back;
    std::string error;
    ASSERT_TRUE(readRecord(writeRecord(recorder.record()), back, error)) << error;
    const ReplayReport report = checkRecord(back);
    ASSERT_EQ(report.rounds.size(), 1u);
    EXPECT_EQ(report.rounds[0].summary.rfind("三家和了", 0), 0u) << report.rounds[0].summary;
    // The record stops after its one round: only the match's end is missing.
    EXPECT_NE(report.problem.find("the match goes on"), std::string::npos) << report.problem;
}

}  // namespace
}  // namespace riichi::records
