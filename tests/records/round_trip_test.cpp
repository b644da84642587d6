// A seeded self-played match, recorded, written, read back and replayed on the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "recorded_match.hpp"
#include "records/replay.hpp"

namespace riichi::records {
namespace {

// A reader of the format knows a round's start from the one before: its start, its
// deltas, less 1000 for every riichi made in it (one whose declaring tile was ronned is
// not made). Answers the first round where that is not the record's start.
std::string readerSumProblem(const MatchRecord& m) {
    for (size_t i = 0; i + 1 < m.rounds.size(); ++i) {
        const RoundLog& r = m.rounds[i];
        std::array<int32_t, 4> next = r.scores;
        for (size_t s = 0; s < 4; ++s) {
            next[s] += r.result.deltas[s];
            const std::vector<DiscardEntry>& d = r.seats[s].discards;
            for (size_t k = 0; k < d.size(); ++k) {
                const bool ronned =
                    k + 1 == d.size() && r.result.kind == RoundResult::Kind::win &&
                    std::any_of(r.result.wins.begin(), r.result.wins.end(),
                                [&](const WinResult& w) {
                                    return w.from == static_cast<int32_t>(s) && w.winner != w.from;
                                });
                if (d[k].riichi && !ronned) next[s] -= 1000;
            }
        }
        if (next != m.rounds[i + 1].scores) return "after round " + r.name();
    }
    return {};
}

TEST(RoundTrip, SeededMatchesReplayToTheTablesScores) {
    int32_t red = 0;
    for (const RulePreset preset : {RulePreset::classic, RulePreset::standard})
        for (const uint64_t seed : {1u, 2u, 3u, 7u}) {
            const std::string where =
                std::string(presetName(preset)) + " seed " + std::to_string(seed);
            MatchResult played;
            const MatchRecord record = playRecorded(seed, 2, &played, preset);
            ASSERT_TRUE(played.finished) << played.problem;
            ASSERT_EQ(record.rounds.size(), played.rounds.size()) << where;
            ASSERT_TRUE(record.final_scores.has_value());
            EXPECT_EQ(*record.final_scores, played.final_points);
            EXPECT_EQ(record.rule.preset, presetName(preset));
            EXPECT_EQ(record.rule.aka, preset == RulePreset::standard);
            for (size_t i = 0; i < played.rounds.size(); ++i) {
                const RoundRecord& p = played.rounds[i];
                const std::string& name = record.rounds[i].result.name;
                EXPECT_EQ(record.rounds[i].result.kind == RoundResult::Kind::win,
                          isSeat(p.winner) && name != "流し満貫")
                    << where << " round " << i;
                if (isSeat(p.winner) || p.abortive != AbortiveDraw::none) continue;
                const auto tenpai = std::count(p.tenpai.begin(), p.tenpai.end(), true);
                EXPECT_EQ(name, tenpai == 0   ? "全員不聴"
                                : tenpai == 4 ? "全員聴牌"
                                              : "流局")
                    << where << " round " << i;
            }
            EXPECT_EQ(readerSumProblem(record), "") << where;
            for (const RoundLog& r : record.rounds)
                for (const SeatLog& s : r.seats)
                    red += static_cast<int32_t>(std::count_if(s.hand.begin(), s.hand.end(),
                                                              [](int32_t c) { return c > 50; }));

            const std::string text = writeRecord(record);
            MatchRecord back;
            std::string error;
            ASSERT_TRUE(readRecord(text, back, error)) << error;
            EXPECT_EQ(writeRecord(back), text);

            const ReplayReport report = checkRecord(back);
            EXPECT_TRUE(report.consistent) << where << ": " << report.problem;
            EXPECT_EQ(report.final_points, played.final_points);
            EXPECT_EQ(report.rounds.size(), record.rounds.size());
        }
    EXPECT_GT(red, 0) << "the standard matches dealt red fives";
}

// What a reader of the format expects of the rule block and the draws' names.
TEST(Recorder, TheRuleBlockAndTheDrawsAreWrittenAsReadersOfTheFormatExpect) {
    struct Case {
        RulePreset preset;
        int32_t winds;
        const char* disp;
        const char* name;
    };
    for (const Case& c : {Case{RulePreset::classic, 1, "東喰", "Classic, east only"},
                          Case{RulePreset::standard, 2, "南喰赤", "Standard, east and south"}}) {
        const RuleBlock r = ruleBlock(c.preset, c.winds, 25000);
        EXPECT_EQ(r.disp, c.disp);
        EXPECT_EQ(r.name, c.name);
    }
    MatchRecord m = playRecorded(3, 1, nullptr, RulePreset::standard);
    ASSERT_FALSE(m.rounds.empty());
    m.rounds[0].result = RoundResult{};
    m.rounds[0].result.name = "九種九牌";
    const std::string text = writeRecord(m);
    EXPECT_NE(text.find("[\"九種九牌\"]"), std::string::npos) << "no deltas: " << text;
    EXPECT_NE(text.find("\"name\":\"Standard, east only\""), std::string::npos) << text;
    MatchRecord back;
    std::string error;
    ASSERT_TRUE(readRecord(text, back, error)) << error;
    EXPECT_EQ(back.rule.name, "Standard, east only");
    EXPECT_EQ(back.rule.disp, "東喰赤");
}

TEST(Recorder, AnUnfinishedMatchIsNotHandedOn) {
    MatchOptions o;
    o.seed = 4;
    o.behaviour = AIController::Behaviour::evaluator;
    MatchRunner runner(o);
    MatchRecorder recorder;
    int finished = 0;
    recorder.on_match_finished = [&](const MatchRecord&) { ++finished; };
    runner.table->addObserver(recorder);
    const MatchResult part = runner.playMatch(2);
    EXPECT_FALSE(part.finished);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(recorder.record().rounds.size(), 2u);
    // A new match starts the record afresh; only its own rounds are handed on.
    runner.table->removeObserver(recorder);
    MatchRunner next(o);
    next.table->addObserver(recorder);
    ASSERT_TRUE(next.playMatch().finished);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(recorder.record().rounds.front().scores,
              (std::array<int32_t, 4>{25000, 25000, 25000, 25000}));
}

// Each damage is refused with the round and the action where record and table part.
TEST(DamagedRecords, AreRefusedNamingRoundAndAction) {
    const MatchRecord good = playRecorded(3, 1);
    ASSERT_GE(good.rounds.size(), 4u);
    struct Case {
        const char* what;
        std::function<void(MatchRecord&)> damage;
        const char* expected;  // a part of the problem
    };
    const std::vector<Case> cases = {
        {"a discard of a tile not held",
         [](MatchRecord& m) {
             SeatLog& dealer = m.rounds[0].seats[0];
             std::array<int32_t, 34> held{};
             for (int32_t c : dealer.hand) ++held[static_cast<size_t>(kindOfCode(c))];
             if (!dealer.draws[0].call)
                 ++held[static_cast<size_t>(kindOfCode(dealer.draws[0].tile))];
             for (int32_t k = 0; k < 34; ++k)
                 if (held[static_cast<size_t>(k)] == 0) {
                     DiscardEntry d;
                     d.tile = tileCode(MahjongTileData::fromInt(k));
                     dealer.discards[0] = d;
                     break;
                 }
         },
         "round E1, action 2 (seat 0 discards"},
        {"a fifth copy",
         [](MatchRecord& m) {
             for (size_t i = 0; i < 5; ++i) m.rounds[1].seats[1].hand[i] = 11;
         },
         "round E2, the starting hands: a fifth m1 (seat 1, starting hand)"},
        {"a wrong delta",
         [](MatchRecord& m) {
             m.rounds[2].result.deltas[0] += 100;
             if (!m.rounds[2].result.wins.empty()) m.rounds[2].result.wins[0].deltas[0] += 100;
         },
         "the table pays"},
        {"a yaku added",
         [](MatchRecord& m) {
             for (RoundLog& r : m.rounds)
                 if (!r.result.wins.empty()) {
                     r.result.wins[0].yaku.push_back("一発(1飜)");
                     return;
                 }
         },
         ", the record says "},
        {"rounds missing at the end", [](MatchRecord& m) { m.rounds.pop_back(); },
         "but the match goes on"},
        {"a draw list cut short", [](MatchRecord& m) { m.rounds[3].seats[2].draws.resize(2); },
         ", action "},
    };
    for (const Case& c : cases) {
        MatchRecord m = good;
        c.damage(m);
        // Through the file's text, as a hand-edited file would come.
        MatchRecord read;
        std::string error;
        ASSERT_TRUE(readRecord(writeRecord(m), read, error)) << c.what << ": " << error;
        const ReplayReport r = checkRecord(read);
        EXPECT_FALSE(r.consistent) << c.what;
        EXPECT_NE(r.problem.find(c.expected), std::string::npos) << c.what << ": " << r.problem;
        EXPECT_GE(r.round, 0) << c.what;
    }
    std::string text = writeRecord(good);
    text.resize(text.size() / 2);
    MatchRecord cut;
    std::string error;
    EXPECT_FALSE(readRecord(text, cut, error));
    EXPECT_NE(error.find("line "), std::string::npos) << error;
}

TEST(ReplaySession, SeeksAnyActionForwardAndBack) {
    ReplaySession session(playRecorded(5, 1));
    ASSERT_GE(session.roundCount(), 2);
    const RoundLog& first = session.record().rounds[0];
    const std::vector<ReplayAction>& actions = session.actions(0);
    ASSERT_GT(actions.size(), 10u);

    ASSERT_TRUE(session.seek(0, 0)) << session.problem();
    for (size_t s = 0; s < 4; ++s) {
        std::vector<int32_t> held;
        for (const MahjongTile* t : session.table()->hands[s]->tiles)
            held.push_back(tileCode(t->toData()));
        std::sort(held.begin(), held.end());
        EXPECT_EQ(held, first.seats[s].hand) << "seat " << s;
    }
    ASSERT_TRUE(session.seek(0, 1));
    EXPECT_EQ(session.table()->hands[static_cast<size_t>(first.dealer())]->tiles.size(), 14u);

    auto rows = [&] {
        std::array<size_t, 4> n{};
        for (size_t s = 0; s < 4; ++s) n[s] = session.table()->visible_tiles->discards[s].size();
        return n;
    };
    ASSERT_TRUE(session.seek(0, 9));
    const auto at9 = rows();
    ASSERT_TRUE(session.stepBack());
    ASSERT_TRUE(session.stepBack());
    EXPECT_EQ(session.currentAction(), 7);
    ASSERT_TRUE(session.stepForward());
    ASSERT_TRUE(session.stepForward());
    EXPECT_EQ(rows(), at9);

    // The round's end: the result paid, as the record says.
    const int32_t n = static_cast<int32_t>(actions.size());
    ASSERT_TRUE(session.seek(0, n)) << session.problem();
    for (size_t s = 0; s < 4; ++s)
        EXPECT_EQ(session.table()->view().points[s], first.scores[s] + first.result.deltas[s]);

    // Jumps by round, and back across a round's start to the previous round's end.
    ASSERT_TRUE(session.nextRound());
    EXPECT_EQ(session.currentRound(), 1);
    EXPECT_EQ(session.table()->view().points, session.record().rounds[1].scores);
    ASSERT_TRUE(session.stepBack());
    EXPECT_EQ(session.currentRound(), 0);
    EXPECT_EQ(session.currentAction(), n);
    EXPECT_FALSE(session.seek(session.roundCount(), 0));
}

}  // namespace
}  // namespace riichi::records
