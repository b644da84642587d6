// Round statistics and the two run logs, on real tables: the round lines, the 50-round
// block, the 700-round training step, the files against a whole-run model, and a log
// that cannot be written.
#include "menus/stat_controller.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../table_access.hpp"
#include "../tile_text.hpp"
#include "engine/log.hpp"
#include "table/match_runner.hpp"

namespace riichi {
namespace {

namespace fs = std::filesystem;

// Reads in binary mode so the comparisons see the exact bytes, line endings included. A file that
// can't be opened yields an empty string, not an error.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Lines come back without their newline. A newline at the very end adds no extra entry, but empty
// lines inside are kept: "a\n\nb\n" gives "a", "" and "b". The line counts below depend on both.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) out.push_back(line);
    return out;
}

MeldGroup groupOf(const std::string& text) {
    MeldGroup g;
    for (const MahjongTileData& d : tilesOf(text)) g.push_back(d);
    return g;
}

// Fixture with a real seeded table and a folder of its own. Each test builds its StatController
// itself, so it can prepare the folder or set options first. Since the controller is a local of
// the test body, it is gone before the folder is removed and the runner destroyed.
class StatsTest : public ::testing::Test {
  public:
    StatsTest()
        : runner(options()),
          // Per build folder and test, so test programs running side by side never share one.
          folder(fs::path(RIICHI_BINARY_DIR) / "menus-test-logs" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name()) {
        // A run that was killed never reached the destructor, so its logs may still lie here and
        // would upset the checks that a file doesn't exist yet.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~StatsTest() override { fs::remove_all(folder); }

  protected:
    // Static, because it is called while the first member is still being built and must not touch
    // the object. The fixed seed makes the table the same on every run.
    static MatchOptions options() {
        MatchOptions o;
        o.seed = 31;
        return o;
    }

    TileController& tc() { return *runner.table; }
    PlayerHand& hand(int seat) { return *tc().hands[static_cast<size_t>(seat)]; }

    /// Gives a seat's logical hand the melds (groups split by '|') and scoring lists a
    /// settled win leaves in it.
    PlayerHand& winner(int seat, const std::string& melds, const std::vector<YakuType>& yaku,
                       const std::vector<YakumanType>& yakuman = {}) {
        // This is the table's own hand, not a copy: a second call for the same seat replaces what
        // the first one left, and a reference returned earlier then shows the new contents.
        LogicalHand& logic = hand(seat).logic;
        logic.melds.clear();
        // An empty string gives no groups at all, so the hand ends up without melds.
        std::istringstream in(melds);
        std::string group;
        while (std::getline(in, group, '|')) {
            const MeldGroup g = groupOf(group);
            // Only the tile count decides the type: "b8 b8" becomes a pair, while "b2 b3 b4" and
            // "m3 m3 m3" both become triples.
            logic.melds.push_back(
                MeldData(g, g.size() == 2 ? MeldType::pair : MeldType::triple, false));
        }
        logic.yaku.clear();
        for (YakuType y : yaku) logic.yaku.push_back(y);
        logic.yakuman.clear();
        for (YakumanType y : yakuman) logic.yakuman.push_back(y);
        return hand(seat);
    }

    MatchRunner runner;
    fs::path folder;
};

// Equal points for all seats, for tests where the score passed in doesn't matter. They differ from
// the 20000 each seat starts with in the controller, so a credited win remains visible.
const std::array<int32_t, 4> kPoints{25000, 25000, 25000, 25000};

TEST_F(StatsTest, FirstRoundsWriteTheLossAndWinLinesButNoFileBeforeTheBlock) {
    StatController sc(tc(), folder);
    EXPECT_EQ(tc().roundStats(), &sc) << "the controller plugs itself into its table";
    engine::LogCapture log;

    // A null winner stands for a round nobody won: it counts as played, and the rate is 0 wins in
    // 1 round.
    sc.updatePoints(kPoints, nullptr);
    EXPECT_EQ(sc.report.lastLine(), "Loss.\t\t0.000000 win rate");
    EXPECT_EQ(sc.games_played, 1);
    EXPECT_EQ(sc.games_won, 0);
    EXPECT_TRUE(log.contains("Games played: 1"));
    EXPECT_TRUE(log.contains("Loss.\t\t0.000000 win rate"));

    const PlayerHand& south = winner(1, "b2 b3 b4|c5 c6 c7|m3 m3 m3|dr dr dr|b8 b8",
                                     {YakuType::riichi, YakuType::yakuhai});
    // Now 1 win in 2 rounds, hence 0.500000. Of the four scores passed, only south's 33000
    // replaces its 20000; the 21000 and 23000 of the others must not show up in the controller's
    // points.
    sc.updatePoints({21000, 33000, 23000, 23000}, &south);
    EXPECT_EQ(sc.report.lastLine(),
              "south Win!\t0.500000 win rate\tHAND: b2 b3 b4 c5 c6 c7 m3 m3 m3 dr dr dr b8 b8 "
              "\tYAKU: riichi yakuhai ");
    EXPECT_EQ(sc.wins, (std::array<int32_t, 4>{0, 1, 0, 0}));
    EXPECT_EQ(sc.points, (std::array<int32_t, 4>{20000, 33000, 20000, 20000}))
        << "only the winner's points are taken";
    EXPECT_FALSE(fs::exists(folder / "mahjonglog.txt")) << "the round log is written every 50";
}

// The smallest case of the rate: 1 win in 1 round. The yaku list is empty here, so the line must
// name the yakuman instead.
TEST_F(StatsTest, AFirstRoundSouthWinHasAFullRate) {
    StatController sc(tc(), folder);
    const PlayerHand& south = winner(1, "ww ww ww|b1 b1", {}, {YakumanType::daisuushii});
    sc.updatePoints(kPoints, &south);
    EXPECT_EQ(sc.report.lastLine(),
              "south Win!\t1.000000 win rate\tHAND: ww ww ww b1 b1 \tYAKUMAN: daisuushii ");
    EXPECT_EQ(sc.games_won, 1);
}

TEST_F(StatsTest, HandAndYakuStrings) {
    struct Case {
        std::vector<YakuType> yaku;
        std::vector<YakumanType> yakuman;
        std::string expected;
    };
    const Case cases[] = {
        {{YakuType::tanyao, YakuType::dora, YakuType::dora}, {}, "YAKU: tanyao dora dora "},
        {{}, {YakumanType::kokushi}, "YAKUMAN: kokushi "},
        {{YakuType::riichi}, {YakumanType::tenhou}, "YAKU: riichi "},  // yaku win over yakuman
        {{}, {}, ""},
    };
    // Every case rewrites the hand of seat 2, which works because the string is built before the
    // next call to winner().
    for (const Case& c : cases)
        EXPECT_EQ(StatController::getYakuString(&winner(2, "c1 c2 c3", c.yaku, c.yakuman)),
                  c.expected);
    // A null hand gives an empty string without even the "HAND: " or "YAKU: " prefix, whereas an
    // existing hand without melds still gives the prefix.
    EXPECT_EQ(StatController::getYakuString(nullptr), "");
    EXPECT_EQ(StatController::getWinningHandString(nullptr), "");
    EXPECT_EQ(StatController::getWinningHandString(&winner(0, "", {})), "HAND: ");
}

TEST_F(StatsTest, TheFiftiethRoundAppendsTheBlockAndWritesTheRoundLog) {
    StatController sc(tc(), folder);
    const PlayerHand& west = winner(2, "m1 m2 m3|wn wn", {YakuType::tanyao});
    for (int i = 1; i <= 50; ++i) {
        sc.updatePoints(kPoints, i % 7 == 0 ? &west : nullptr);
        // Checked one round before the block, to show that the file appears with round 50 and not
        // earlier.
        if (i == 49) {
            EXPECT_FALSE(fs::exists(folder / "mahjonglog.txt"));
        }
    }
    const std::string text = readFile(folder / "mahjonglog.txt");
    const std::vector<std::string> lines = splitLines(text);
    // Fifty round lines plus the block's six: the rule, the count and one rate for each of the
    // four seats.
    ASSERT_EQ(lines.size(), 56u);
    EXPECT_EQ(lines[0], "Loss.\t\t0.000000 win rate");
    EXPECT_EQ(lines[6], "west Win!\t0.142857 win rate\tHAND: m1 m2 m3 wn wn \tYAKU: tanyao ");
    EXPECT_EQ(lines[49], "Loss.\t\t0.140000 win rate");
    const std::vector<std::string> block(lines.begin() + 50, lines.end());
    EXPECT_EQ(block,
              (std::vector<std::string>{"-----------------", "50 games played",
                                        "east winrate: 0.000000", "south winrate: 0.000000",
                                        "west winrate: 0.140000", "north winrate: 0.000000"}));
    EXPECT_EQ(text.back(), '\n');
}

TEST_F(StatsTest, UpdateAIPersonalitiesGivesEverySeatAPerturbedCopyOfTheBest) {
    StatController sc(tc(), folder);
    // Taken by value, since the update below also overwrites the personality of seat 1 itself.
    const AIPersonality best = hand(1).ai->ai;
    EXPECT_EQ(tc().getBestPersonalityString(1), best.getString());
    // A copy of the table's generator in its present state. Drawing from it in seat order predicts
    // the four perturbed copies without advancing the table's own generator, so it has to be taken
    // before the update, and the update has to draw in the same order.
    engine::Random replay = tc().random();
    std::array<AIPersonality, 4> expected;
    for (AIPersonality& p : expected) p = AIPersonality::copyOf(best, replay);

    tc().updateAIPersonalities(1);
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_EQ(hand(seat).ai->ai.getString(), expected[static_cast<size_t>(seat)].getString())
            << "seat " << seat << " (the human's and the best seat's controllers too)";
    EXPECT_EQ(sc.report.lastLine(), "Best personality: south\n\n" + best.getString());
    // The report entry contains newlines of its own, and the writer adds one more at its end.
    EXPECT_EQ(readFile(folder / "mahjonglog.txt"),
              "Best personality: south\n\n" + best.getString() + "\n")
        << "the line is written at once";

    engine::LogCapture log;
    const std::string before = hand(0).ai->ai.getString();
    // Seats 4 and -1 lie just outside the range 0 to 3. Neither call may change a personality, and
    // together they leave the two log lines counted below.
    tc().updateAIPersonalities(4);
    EXPECT_EQ(tc().getBestPersonalityString(-1), "");
    EXPECT_EQ(hand(0).ai->ai.getString(), before);
    EXPECT_EQ(log.count("seat"), 2u);
}

TEST_F(StatsTest, The700thRoundTrainsOnTheBestScoreAndResetsTheCounters) {
    StatController sc(tc(), folder);
    const PlayerHand& west = winner(2, "m1 m2 m3|wn wn", {YakuType::tanyao});
    const PlayerHand& north = winner(3, "c1 c2 c3|dw dw", {YakuType::yakuhai});
    // North's 43000 is the highest score passed in, but it comes only with rounds north doesn't
    // win, so it is never credited.
    const std::array<int32_t, 4> pts{12000, 14000, 31000, 43000};
    // West wins once (31000 points), north twice but is credited below west's score.
    sc.updatePoints(pts, &west);
    // A credit overwrites the seat's earlier one: north ends at 29000, neither the sum nor the
    // larger 30000. West then leads by score, 31000 to 29000, while north leads by wins, 2 to 1,
    // so the outcome shows which of the two measures was used.
    sc.updatePoints({12000, 14000, 31000, 30000}, &north);
    sc.updatePoints({12000, 14000, 31000, 29000}, &north);
    // 696 losses after the three wins make 699 rounds, which leaves the training step to the
    // single call further down.
    for (int i = 4; i < 700; ++i) sc.updatePoints(pts, nullptr);
    ASSERT_EQ(sc.getMaxScoreIndex(), 2);
    ASSERT_EQ(sc.getMaxWinIndex(), 3);

    // The best personality and the generator are captured just before the step, because training
    // overwrites the first and advances the second.
    const AIPersonality best = hand(2).ai->ai;
    engine::Random replay = tc().random();
    // Distinct scores and a non-zero honba, so that a reset of the match by the training step
    // could not go unnoticed.
    TableAccess::of(tc()).points = {1000, 2000, 3000, 4000};
    TableAccess::of(tc()).honba = 3;
    engine::LogCapture log;
    sc.updatePoints(pts, nullptr);

    EXPECT_EQ(readFile(folder / "relevantlog.txt"), "west won with 31000 points\n\nPersonality:\n" +
                                                        best.getString() +
                                                        "\nTraining on score game!\n\n");
    // The hands must be visited in seat order, as each copy uses up draws from the replayed
    // generator.
    for (PlayerHand* h : tc().hands)
        EXPECT_EQ(h->ai->ai.getString(), AIPersonality::copyOf(best, replay).getString());
    EXPECT_EQ(sc.games_played, 0);
    EXPECT_EQ(sc.games_won, 0);
    EXPECT_EQ(sc.wins, (std::array<int32_t, 4>{}));
    EXPECT_EQ(sc.points, (std::array<int32_t, 4>{20000, 20000, 31000, 29000}))
        << "the side points stay for the next step's choice";
    EXPECT_EQ(sc.numScoreGames, 1);
    EXPECT_EQ(sc.numWinGames, 0);
    EXPECT_EQ(tc().view().points, (std::array<int32_t, 4>{1000, 2000, 3000, 4000}))
        << "the match under way keeps its points";
    EXPECT_EQ(tc().view().honba, 3);

    const std::vector<std::string> lines = splitLines(readFile(folder / "mahjonglog.txt"));
    // 700 round lines, 14 blocks of six, then the best personality (its own empty lines).
    ASSERT_GT(lines.size(), 784u);
    // 700 round lines and 14 × 6 block lines make 784, so index 783 is the last line of the last
    // block. North's rate there is 2/700 = 0.002857.
    EXPECT_EQ(lines[783], "north winrate: 0.002857");
    EXPECT_EQ(lines[784], "Best personality: west");
    EXPECT_EQ(log.count("Printing relevant log"), 1u);
    const std::vector<std::string> debug = log.lines();
    ASSERT_GE(debug.size(), 2u);
    // The round count is logged after the counters were reset, hence 0 and not 700.
    EXPECT_EQ(debug[debug.size() - 2], "Games played: 0");
    EXPECT_EQ(debug.back(), sc.report.lastLine());
}

/// The logs as the plain reading has them: every line of the run kept, each file
/// rewritten whole at each write.
struct WholeRunModel {
    // The same starting values as the controller: 20000 points for each seat and no wins.
    std::array<int32_t, 4> points{20000, 20000, 20000, 20000}, wins{};
    int32_t played = 0, won = 0, score_games = 0, win_games = 0;
    std::vector<std::string> report, relevant;
    std::string report_file, relevant_file;

    // Each entry gets one newline, so an entry that already ends in one leaves an empty line
    // behind it in the file.
    static std::string whole(const std::vector<std::string>& lines) {
        std::string s;
        for (const std::string& l : lines) s += l + "\n";
        return s;
    }
    // The comparison is strict, so on a tie the lowest seat wins; with all values equal that is
    // seat 0.
    static int32_t maxIndex(const std::array<int32_t, 4>& a) {
        int32_t b = 0;
        for (int32_t i = 1; i < 4; ++i)
            if (a[static_cast<size_t>(i)] > a[static_cast<size_t>(b)]) b = i;
        return b;
    }
    // Must run before the controller sees the same round. On a training round it reads the
    // personalities from the table, and the controller's step replaces them.
    void round(TileController& tc, const std::array<int32_t, 4>& in, const PlayerHand* w) {
        ++played;
        const auto r = [](int32_t a, int32_t b) {
            return StatController::rate(static_cast<float>(a) / static_cast<float>(b));
        };
        if (!w) {
            report.push_back("Loss.\t\t" + r(won, played) + " win rate");
        } else {
            // The hand's this_discards serves as its seat index, both for the counters and for the
            // side's name.
            const auto s = static_cast<size_t>(w->this_discards);
            ++wins[s];
            points[s] = in[s];
            ++won;
            report.push_back(std::string(sideName(w->this_discards)) + " Win!\t" + r(won, played) +
                             " win rate\t" + StatController::getWinningHandString(w) + "\t" +
                             StatController::getYakuString(w));
        }
        // The file text changes only here and at a training step. Lines of later rounds are in the
        // report but not yet in the file: after 60 rounds the file still ends with the block of
        // round 50.
        if (played % 50 == 0) {
            report.push_back("-----------------");
            report.push_back(std::to_string(played) + " games played");
            for (int32_t s = 0; s < 4; ++s)
                report.push_back(std::string(sideName(s)) +
                                 " winrate: " + r(wins[static_cast<size_t>(s)], played));
            report_file = whole(report);
        }
        // 700 is a multiple of 50, so the last block has already been added and the personality
        // entry follows it.
        if (played % 700 == 0) {
            // The relevant log always names the seat with the best score, even on a step that
            // trains on wins. The seat to copy is chosen separately below, and the two may differ.
            const int32_t b = maxIndex(points);
            relevant.push_back(std::string(sideName(b)) + " won with " +
                               std::to_string(in[static_cast<size_t>(b)]) + " points\n");
            relevant.push_back("Personality:\n" + tc.getBestPersonalityString(b));
            const bool by_score = score_games <= 0;
            const int32_t t = by_score ? maxIndex(points) : maxIndex(wins);
            report.push_back("Best personality: " + std::string(sideName(t)) + "\n\n" +
                             tc.getBestPersonalityString(t));
            report_file = whole(report);
            if (by_score) {
                win_games = 0;
                ++score_games;
            } else {
                ++win_games;
            }
            relevant.push_back(by_score ? "Training on score game!\n" : "Training on win game!\n");
            // The eleventh win step brings win_games to 11 and clears score_games, so the next
            // step goes by score again and sets win_games back to 0.
            if (win_games > 10) score_games = 0;
            relevant_file = whole(relevant);
            // Rounds and wins start again, but points are kept and carry over into the next step's
            // choice.
            played = won = 0;
            wins.fill(0);
        }
    }
};

TEST_F(StatsTest, FilesAfterManyRoundsMatchTheWholeRunModelAndTheTrainingCycle) {
    StatController sc(tc(), folder);
    std::array<const PlayerHand*, 4> winners{
        &winner(0, "b1 b2 b3|we we", {YakuType::mentsumo}),
        &winner(1, "b4 b5 b6|c7 c8 c9|ws ws", {YakuType::pinfu, YakuType::dora}),
        &winner(2, "m7 m7 m7|dg dg", {YakuType::toitoi}),
        &winner(3, "m2 m3 m4|wn wn", {}, {YakumanType::daisangen}),
    };
    WholeRunModel model;
    engine::Random schedule(5);
    // Thirteen training steps cover one whole cycle, 1 + 11 + 1. The 123 rounds beyond them reach
    // two more blocks and leave 23 lines that are in the report but not yet in the file.
    const int rounds = 13 * 700 + 123;
    for (int i = 1; i <= rounds; ++i) {
        std::array<int32_t, 4> pts;
        for (int32_t& p : pts) p = schedule.range(0, 60000);
        const int32_t pick = schedule.range(0, 7);  // 3 in 7 rounds end without a winner
        const PlayerHand* w = pick < 4 ? winners[static_cast<size_t>(pick)] : nullptr;
        // The model goes first, while the table still holds the personalities from before a
        // possible training step.
        model.round(tc(), pts, w);
        sc.updatePoints(pts, w);
        // None of these rounds falls on a multiple of 50, so the file is compared between two
        // writes. At round 997 the current count is 297, and the file must end with the block of
        // 250.
        if (i % 997 == 0) {
            ASSERT_EQ(readFile(folder / "mahjonglog.txt"), model.report_file) << "round " << i;
        }
    }
    EXPECT_EQ(readFile(folder / "mahjonglog.txt"), model.report_file);
    EXPECT_EQ(readFile(folder / "relevantlog.txt"), model.relevant_file);
    // Counts entries, not lines of text: a personality entry counts once although it spans several
    // lines.
    EXPECT_EQ(sc.report.size(), static_cast<int64_t>(model.report.size()));
    EXPECT_EQ(sc.report.lastLine(), model.report.back());

    std::vector<std::string> choices;
    // "Training on " is 12 characters long, so the next three are "sco" or "win".
    for (const std::string& l : splitLines(model.relevant_file))
        if (l.rfind("Training on ", 0) == 0) choices.push_back(l.substr(12, 3));
    std::vector<std::string> cycle{"sco"};
    cycle.insert(cycle.end(), 11, "win");
    cycle.push_back("sco");
    EXPECT_EQ(choices, cycle) << "one step by score, eleven by wins, then score again";
    EXPECT_EQ(sc.numScoreGames, 1);
    EXPECT_EQ(sc.numWinGames, 0);
}

// Only a table that plays rounds without matches starts its points again on training.
TEST_F(StatsTest, TheTrainingStepResetsTheScoresOnlyWhereNoMatchIsKept) {
    for (const bool reset : {false, true}) {
        StatController sc(tc(), folder);
        sc.reset_scores_after_training = reset;
        // One round short of the step, so a single call triggers it.
        sc.games_played = StatController::kTrainingRounds - 1;
        TableAccess::of(tc()).points = {1000, 2000, 3000, 94000};
        TableAccess::of(tc()).honba = 2;
        TableAccess::of(tc()).bet_pool = 0;
        sc.updatePoints(kPoints, nullptr);
        EXPECT_EQ(sc.games_played, 0) << "the step ran";
        const int32_t start = tc().settings().STARTING_POINTS;
        const std::array<int32_t, 4> want = reset
                                                ? std::array<int32_t, 4>{start, start, start, start}
                                                : std::array<int32_t, 4>{1000, 2000, 3000, 94000};
        EXPECT_EQ(tc().view().points, want);
        EXPECT_EQ(tc().view().honba, reset ? 0 : 2);
    }
}

TEST_F(StatsTest, ARunRewritesItsLogsFromTheStart) {
    // The old line is there before the controller exists. With 56 lines and a loss line first,
    // nothing of it can remain.
    std::ofstream(folder / "mahjonglog.txt") << "an old run\n";
    StatController sc(tc(), folder);
    for (int i = 0; i < 50; ++i) sc.updatePoints(kPoints, nullptr);
    const std::vector<std::string> lines = splitLines(readFile(folder / "mahjonglog.txt"));
    ASSERT_EQ(lines.size(), 56u);
    EXPECT_EQ(lines[0], "Loss.\t\t0.000000 win rate");
}

TEST_F(StatsTest, WritingEachRoundAppendsItsLineAndANewRunStartsTheFileAgain) {
    // The second run finds the 57 lines of the first in the same folder, and its file must hold
    // just one line after its first round.
    for (int run = 0; run < 2; ++run) {
        StatController sc(tc(), folder);
        sc.write_each_round = true;
        for (int i = 1; i <= 51; ++i) {
            sc.updatePoints(kPoints, nullptr);
            const std::vector<std::string> lines = splitLines(readFile(folder / "mahjonglog.txt"));
            // Fifty round lines, the block's six, then the 51st round.
            ASSERT_EQ(lines.size(), static_cast<size_t>(i < 50 ? i : i + 6)) << run << " " << i;
            EXPECT_EQ(lines.back(), sc.report.lastLine());
        }
    }
}

TEST_F(StatsTest, AnUnwritableFolderIsReportedOncePerLogAndPlayGoesOn) {
    // A plain file stands where the folder should be, so no log can be opened beneath it.
    const fs::path not_a_folder = folder / "plain-file";
    std::ofstream(not_a_folder) << "x";
    StatController sc(tc(), not_a_folder);
    engine::LogCapture log;
    // Every third round has a winner, and these go round all four seats: rounds 0, 3, 6 and 9 give
    // seats 0, 3, 2 and 1. The 1400 rounds hold 28 blocks and two training steps, so each log
    // fails more than once but may be reported only once.
    for (int i = 0; i < 1400; ++i) sc.updatePoints(kPoints, i % 3 ? nullptr : &hand(i % 4));
    sc.pushString("one more line");
    EXPECT_EQ(log.count("Cannot write"), 2u);
    EXPECT_EQ(log.count("mahjonglog.txt"), 1u);
    EXPECT_EQ(log.count("relevantlog.txt"), 1u);
    EXPECT_EQ(log.count("Printing relevant log"), 2u) << "both training steps ran";
    EXPECT_EQ(sc.games_played, 0);
    EXPECT_EQ(sc.report.lastLine(), "one more line");
}

TEST_F(StatsTest, RealMatchesReportEveryRoundAndTrainMidMatch) {
    StatController sc(tc(), folder);
    // Forty rounds short of a training step, so it comes in the middle of a match.
    constexpr int kHead = 660;
    // The training step comes with the 40th real round.
    sc.games_played = kHead;
    std::array<std::string, 4> before;
    for (int seat = 0; seat < 4; ++seat)
        before[static_cast<size_t>(seat)] = hand(seat).ai->ai.getString();

    int rounds = 0, wins = 0;
    std::string expected;  // the start of the previous round's line
    // Told of each round before the table reports it, so the newest line is the last round's.
    const auto checkLastLine = [&] {
        if (rounds == 0) return;
        const int total = kHead + rounds;
        const std::string line = sc.report.lastLine();
        // The multiple of 700 is tested first, since it is also a multiple of 50 and its
        // personality entry comes after the block. For a block or training round the last line
        // isn't the round's own, so the hand check below is skipped.
        const std::string start = total % 700 == 0  ? "Best personality: "
                                  : total % 50 == 0 ? "north winrate: "
                                                    : expected;
        EXPECT_EQ(line.rfind(start, 0), 0u) << line;
        if (start.find("Win!") == std::string::npos) return;
        // A real win: the hand's every meld is listed (at least fourteen tiles), then its yaku.
        const size_t from = line.find("\tHAND: "), to = line.rfind('\t');
        // The tile list starts after the 7 characters of "\tHAND: " and ends at the last tab, the
        // one before the yaku.
        ASSERT_NE(from, std::string::npos) << line;
        std::istringstream hand_part(line.substr(from + 7, to - from - 7));
        int tiles = 0;
        for (std::string t; hand_part >> t;) ++tiles;
        EXPECT_GE(tiles, 14) << line;
    };
    // Runs before the current round's line exists, so it first checks the previous round and then
    // works out what the current line must begin with.
    runner.on_round = [&](const RoundRecord& r) {
        checkLastLine();
        const PlayerHand* w = nullptr;
        // If several hands have taken a win, the first in seat order is the one expected in the
        // line.
        for (const PlayerHand* h : tc().hands)
            if (h->ron_taken || h->tsumo_taken) {
                w = h;
                break;
            }
        expected = w ? std::string(sideName(w->this_discards)) + " Win!\t" : "Loss.\t\t";
        ++rounds;
        wins += r.winner < 4;
    };
    // Whole matches are played until at least 60 rounds are done, which takes the run past the
    // training step at round 40.
    while (rounds < 60) {
        const MatchResult m = runner.playMatch();
        ASSERT_TRUE(m.finished) << m.problem;
    }
    // No further round follows to check the last line, so it is done here.
    checkLastLine();
    ASSERT_GT(wins, 0);
    // Holds because exactly one training step took 700 off the count.
    EXPECT_EQ(sc.games_played, kHead + rounds - 700);
    const std::string relevant = readFile(folder / "relevantlog.txt");
    EXPECT_NE(relevant.find("Training on score game!\n"), std::string::npos);
    const std::string round_log = readFile(folder / "mahjonglog.txt");
    EXPECT_NE(round_log.find("\n700 games played\n"), std::string::npos);
    // The best seat's copy may by chance come out unchanged; every other seat's cannot.
    int best = 0;
    while (best < 4 && relevant.rfind(sideName(best), 0) != 0) ++best;
    // The relevant log begins with the name of the best-scoring seat. This first step trains on
    // score, so it is also the seat whose personality was copied.
    ASSERT_LT(best, 4) << relevant;
    EXPECT_NE(round_log.find("Best personality: " + std::string(sideName(best)) + "\n\n" +
                             before[static_cast<size_t>(best)]),
              std::string::npos);
    for (int seat = 0; seat < 4; ++seat)
        if (seat != best) {
            EXPECT_NE(hand(seat).ai->ai.getString(), before[static_cast<size_t>(seat)]) << seat;
        }
}

}  // namespace
}  // namespace riichi
