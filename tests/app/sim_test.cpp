#include <gtest/gtest.h>

#include "app/sim/sim_options.hpp"
#include "app/sim/sim_run.hpp"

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
        {"--out", ""}};
    for (const auto& args : bad) {
        SimOptions b;
        EXPECT_NE(parseSimArgs(args, b), "") << args[0];
    }
    SimOptions d;
    EXPECT_EQ(parseSimArgs({}, d), "");
    EXPECT_EQ(d.matches, 1) << "one match by default";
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

}  // namespace
}  // namespace riichi::sim
