#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/sim/sim_options.hpp"
#include "app/sim/sim_run.hpp"
#include "engine/log.hpp"
#include "menus/stat_controller.hpp"

namespace riichi::sim {
namespace {

TEST(SimArgs, ReadsEveryOptionAndRefusesNonsense) {
    SimOptions o;
    EXPECT_EQ(parseSimArgs({"--rounds", "50", "--winds", "2", "--seed", "9", "--jobs", "3", "--out",
                            "/tmp/x", "--json"},
                           o),
              "");
    EXPECT_EQ(o.rounds, 50);
    EXPECT_EQ(o.winds, 2);
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(o.jobs, 3);
    EXPECT_EQ(o.out, "/tmp/x");
    EXPECT_TRUE(o.json);

    const std::vector<std::vector<std::string>> bad = {
        {"--rounds"},        {"--rounds", "0"},
        {"--rounds", "12x"}, {"--winds", "3"},
        {"--jobs", "-1"},    {"--seed", "abc"},
        {"--frobnicate"},    {"--rounds", "5", "--matches", "2"},
        {"--out", ""},       {"--rules", "modern"},
        {"--rules"}};
    for (const auto& args : bad) {
        SimOptions b;
        EXPECT_NE(parseSimArgs(args, b), "") << args[0];
    }
    SimOptions d;
    EXPECT_EQ(parseSimArgs({}, d), "");
    EXPECT_EQ(d.matches, 1) << "one match by default";
}

// The standard rules' summary adds their abortive draws; the classic one stays as it was.
TEST(Sim, TheStandardRulesReportTheirAbortiveDraws) {
    SimOptions o;
    ASSERT_EQ(parseSimArgs({"--rules", "standard", "--rounds", "300", "--seed", "4", "--check"}, o),
              "");
    EXPECT_EQ(o.rules, RulePreset::standard);
    const SimSummary s = runSimulation(o, {}, {});
    EXPECT_EQ(s.problem, "");
    int64_t aborted = 0;
    for (int64_t n : s.abortive_draws) aborted += n;
    EXPECT_GT(aborted, 0) << "nine terminals alone come about once in a hundred rounds";
    EXPECT_NE(summaryText(s).find("rules standard, abortive draws " + std::to_string(aborted)),
              std::string::npos)
        << summaryText(s);
    EXPECT_NE(summaryJson(s).find("\"abortive_draws\":{\"nine_terminals\":"), std::string::npos);
    SimOptions c;
    c.rounds = 20;
    const SimSummary classic = runSimulation(c, {}, {});
    EXPECT_EQ(summaryText(classic).find("abortive"), std::string::npos);
    EXPECT_EQ(summaryJson(classic).find("abortive"), std::string::npos);
}

TEST(Sim, TheSameSeedGivesTheSameRun) {
    SimOptions o;
    o.rounds = 40;
    o.seed = 5;
    o.check = true;
    const SimSummary a = runSimulation(o, {}, {});
    const SimSummary b = runSimulation(o, {}, {});
    EXPECT_EQ(a.rounds, 40);
    EXPECT_EQ(a.problem, "");
    std::string ja = summaryJson(a), jb = summaryJson(b);
    // Everything but the time taken.
    auto strip = [](std::string j) {
        const size_t p = j.find(",\"seconds\"");
        const size_t q = j.find(",\"seats\"");
        return j.erase(p, q - p);
    };
    EXPECT_EQ(strip(ja), strip(jb));
}

TEST(SimArgs, SeatsNameFourTiers) {
    SimOptions o;
    EXPECT_EQ(parseSimArgs({"--seats", "strong,normal,expert,strong"}, o), "");
    EXPECT_EQ(o.seat_tiers,
              (SeatTiers{AITier::strong, AITier::normal, AITier::expert, AITier::strong}));
    for (const char* bad : {"strong,normal,normal", "strong,normal,normal,normal,normal",
                            "strong,,normal,normal", "Strong,normal,normal,normal", ""}) {
        SimOptions b;
        EXPECT_NE(parseSimArgs({"--seats", bad}, b), "") << bad;
    }
    SimOptions d;
    EXPECT_EQ(parseSimArgs({}, d), "");
    EXPECT_EQ(d.seat_tiers, SeatTiers{}) << "four normal seats by default";
}

// A short match of mixed tiers keeps every table invariant, round by round.
TEST(Sim, MixedTiersPlayCleanly) {
    SimOptions o;
    o.rounds = 60;
    o.seed = 11;
    o.check = true;
    o.seat_tiers = {AITier::strong, AITier::normal, AITier::strong, AITier::expert};
    const SimSummary s = runSimulation(o, {}, {});
    EXPECT_EQ(s.rounds, 60);
    EXPECT_EQ(s.problem, "");
    EXPECT_NE(summaryText(s).find("strong      2"), std::string::npos) << summaryText(s);
    EXPECT_NE(summaryText(s).find("expert      1"), std::string::npos) << summaryText(s);
}

// Strong seats decide their own riichi: the table goes on whether a ready seat declares
// or stays quiet, and both happen.
TEST(Sim, StrongSeatsDeclareOrStayQuiet) {
    SimOptions o;
    o.rounds = 150;
    o.seed = 4;
    o.check = true;
    o.seat_tiers.fill(AITier::strong);
    engine::LogCapture log;
    const SimSummary s = runSimulation(o, {}, {});
    EXPECT_EQ(s.problem, "");
    int64_t riichi = 0;
    for (const SeatTotals& t : s.seats) riichi += t.riichi;
    EXPECT_GT(riichi, 0);
    EXPECT_GT(log.count("stays quiet rather than declare riichi"), 0u);
}

// Each seed is played in the four seat orders: the strong seat sits every seat once per
// seed, and the run replays exactly however the seeds fall to the jobs.
TEST(Sim, RotationPlaysEverySeedInEveryOrder) {
    SimOptions o;
    EXPECT_EQ(parseSimArgs({"--matches", "3", "--rotate", "--seats", "strong,normal,normal,normal",
                            "--jobs", "2", "--check"},
                           o),
              "");
    EXPECT_TRUE(o.rotate);
    const SimSummary s = runSimulation(o, {}, {});
    EXPECT_EQ(s.problem, "");
    EXPECT_EQ(s.matches, 12);
    const TierTotals& strong = s.tiers[1];
    const TierTotals& normal = s.tiers[0];
    EXPECT_EQ(strong.sets, 3);
    EXPECT_EQ(strong.seat_matches, 12);
    EXPECT_EQ(normal.seat_matches, 36);
    EXPECT_EQ(3 * strong.seat_rounds, normal.seat_rounds);
    EXPECT_EQ(strong.seat_rounds, s.rounds) << "one strong seat in every round";
    // Every place is taken once per match, so the two tiers' places add up.
    EXPECT_EQ(strong.seats.placement_sum + normal.seats.placement_sum, 12 * (1 + 2 + 3 + 4));
    EXPECT_NE(summaryText(s).find("duplicate: 3 seeds"), std::string::npos) << summaryText(s);
    o.jobs = 1;
    const SimSummary again = runSimulation(o, {}, {});
    EXPECT_EQ(again.rounds, s.rounds);
    EXPECT_EQ(again.tiers[1].seats.wins, strong.seats.wins);
    EXPECT_EQ(again.tiers[1].seats.placement_sum, strong.seats.placement_sum);
}

TEST(Sim, JobsShareTheWork) {
    SimOptions o;
    o.matches = 5;
    o.jobs = 3;
    o.check = true;
    const SimSummary s = runSimulation(o, {}, {});
    EXPECT_EQ(s.matches, 5);
    EXPECT_EQ(s.problem, "");
    int64_t places = 0;
    for (const SeatTotals& t : s.seats) places += t.placement_sum;
    EXPECT_EQ(places, 5 * (1 + 2 + 3 + 4));
}

TEST(Sim, LogsThatCannotBeWrittenLeaveTheRunIncomplete) {
    namespace fs = std::filesystem;
    // Runs of other builds may share the temporary folder.
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("riichi_sim_logs_test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "blocked" / "mahjonglog.txt");  // a folder where the log goes
    std::ofstream(dir / "a-file").put('x');
    SimOptions o;
    o.rounds = StatController::kBlockRounds;  // the round log is first written here
    o.seed = 3;
    struct Case {
        fs::path out;
        int32_t jobs;
        std::string problem;  // empty: a whole run
    };
    for (const Case& c : {Case{dir / "ok", 1, ""},
                          Case{dir / "blocked", 1,
                               "cannot write " + (dir / "blocked" / "mahjonglog.txt").string() +
                                   ": Is a directory"},
                          Case{dir / "a-file" / "logs", 2, "cannot make the log folder"}}) {
        o.out = c.out.string();
        o.jobs = c.jobs;
        engine::LogCapture log;
        const SimSummary s = runSimulation(o, makeStats(), {});
        EXPECT_EQ(s.rounds, o.rounds) << "play goes on";
        if (c.problem.empty()) {
            EXPECT_EQ(s.output_problem, "");
            EXPECT_TRUE(fs::is_regular_file(c.out / "mahjonglog.txt"));
        } else {
            EXPECT_EQ(s.output_problem.rfind(c.problem, 0), 0u) << s.output_problem;
            // Told when it happens, once per log.
            EXPECT_EQ(log.count(s.output_problem.substr(s.output_problem.find(' ') + 1)), 1u);
        }
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace riichi::sim
