// Seats played by outside mjai programs: our own Strong tier through riichi-mjai plays
// exactly as in-process seats do, a program that misbehaves is counted and replaced, and
// the match log as mjai events is whole and consistent.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/sim_options.hpp"
#include "app/sim/sim_run.hpp"
#include "mjai/bot.hpp"

namespace riichi::sim {
namespace {

namespace fs = std::filesystem;

const std::string kBot = std::string(RIICHI_BINARY_DIR) + "/src/app/riichi-mjai";

std::string readAll(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& f : fs::directory_iterator(folder)) files.push_back(f.path());
    std::sort(files.begin(), files.end());
    std::string all;
    for (const fs::path& f : files) {
        std::ifstream in(f, std::ios::binary);
        all += f.filename().string() + "\n";
        all.append(std::istreambuf_iterator<char>(in), {});
    }
    return all;
}

fs::path freshFolder(const std::string& name) {
    // One folder a process: two builds' suites may run on one machine at once.
    const fs::path p =
        fs::path(testing::TempDir()) / ("mjai-seat-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// The whole run as mjai events, with `outside` seats played through riichi-mjai.
std::string mjaiRun(const std::string& name, RulePreset rules, const std::vector<int>& outside,
                    SimSummary* summary = nullptr) {
    SimOptions o;
    o.seed = 21;
    o.matches = 2;
    o.rules = rules;
    o.check = true;
    // A sanitizer build on a loaded machine may take seconds to start the program or to
    // answer; a late answer would change the play, and lateness is tested on its own.
    o.mjai_wait_ms = 60000;
    o.seat_tiers = {AITier::strong, AITier::strong, AITier::strong, AITier::strong};
    const std::string rule_name = rules == RulePreset::standard ? "standard" : "classic";
    for (int seat : outside)
        o.outside[static_cast<size_t>(seat)] = kBot + " --tier strong --rules " + rule_name;
    o.export_mjai_dir = freshFolder(name).string();
    const SimSummary s = runSimulation(o, {}, {});
    EXPECT_EQ(s.problem, "") << name;
    EXPECT_EQ(s.matches, 2) << name;
    for (int seat : outside) {
        const mjai::OutsideCounts& c = s.outside_counts[static_cast<size_t>(seat)];
        EXPECT_GT(c.decisions, 0) << name;
        EXPECT_EQ(c.late + c.illegal + c.unreadable, 0) << name << " seat " << seat;
        EXPECT_FALSE(c.exited) << name << ": " << c.exit_note;
    }
    if (summary) *summary = s;
    std::string all = readAll(o.export_mjai_dir);
    fs::remove_all(o.export_mjai_dir);
    return all;
}

// The bridge loses nothing the tier reads: one, two and four Strong seats played through
// riichi-mjai give the very events of the same seeds played in-process.
TEST(MjaiSeats, OurStrongTierThroughTheBridgePlaysAsInProcess) {
    for (const RulePreset rules : {RulePreset::classic, RulePreset::standard}) {
        const std::string base = mjaiRun("in-process", rules, {});
        ASSERT_NE(base.find("\"end_game\""), std::string::npos);
        const std::vector<std::vector<int>> seatings = {{2}, {1, 3}, {0, 1, 2, 3}};
        for (const std::vector<int>& seats : seatings) {
            const std::string name = "outside-" + std::to_string(seats.size());
            EXPECT_EQ(mjaiRun(name, rules, seats), base)
                << name << " seats under " << presetName(rules);
        }
    }
}

// The exported log is whole: one object a line, a game from start to end, and every
// seat's picture rebuilt from it meets no impossible event.
TEST(MjaiSeats, TheMatchLogIsWholeAndConsistent) {
    SimSummary s;
    const std::string all = mjaiRun("log", RulePreset::standard, {}, &s);
    std::istringstream in(all);
    std::vector<std::unique_ptr<mjai::Bot>> seats;
    std::string line;
    int games = 0;
    std::array<int32_t, 4> last_scores{};
    while (std::getline(in, line)) {
        if (line.rfind("match-", 0) == 0) continue;  // a file's name
        mjai::Json e;
        std::string error;
        ASSERT_TRUE(engine::parseJson(line, e, error)) << error << ": " << line;
        ASSERT_TRUE(e.isObject());
        const std::string type = e.find("type")->string();
        if (type == "start_game") {
            seats.clear();
            for (int32_t i = 0; i < 4; ++i)
                seats.push_back(std::make_unique<mjai::Bot>(
                    i, mjai::BotOptions{AIController::Tier::normal, Rules::of(RulePreset::standard),
                                        1, false}));
        }
        ASSERT_EQ(seats.size(), 4u) << "an event before start_game";
        for (auto& seat : seats) {
            std::vector<std::string> problems;
            seat->onLine(line, problems);
            EXPECT_TRUE(problems.empty()) << line << ": " << problems.front();
        }
        if (type == "end_game") {
            ++games;
            for (size_t i = 0; i < 4; ++i) last_scores[i] = e.find("scores")->items()[i].asInt();
        }
    }
    EXPECT_EQ(games, 2);
    int32_t total = 0;
    for (int32_t p : last_scores) total += p;
    EXPECT_EQ(total, 100000) << "the points of a finished game add up";
}

// A program that answers too late, illegally, with garbage and then exits: the match is
// played to its end, each kind is counted, and the Strong tier takes the seat over.
TEST(MjaiSeats, AMisbehavingProgramIsCountedAndReplaced) {
    SimOptions o;
    const std::string script = std::string(RIICHI_SOURCE_DIR) + "/tests/app/misbehaving_bot.sh";
    ASSERT_EQ(parseSimArgs({"--seats", "strong,mjai:" + script + ",strong,strong", "--mjai-wait",
                            "200", "--seed", "3", "--check"},
                           o),
              "");
    EXPECT_EQ(o.outside[1], script);
    const SimSummary s = runSimulation(o, {}, {});
    EXPECT_EQ(s.problem, "");
    EXPECT_EQ(s.matches, 1);
    const mjai::OutsideCounts& c = s.outside_counts[1];
    EXPECT_GE(c.late, 1);
    EXPECT_GE(c.illegal, 1);
    EXPECT_GE(c.unreadable, 1);
    EXPECT_TRUE(c.exited);
    const std::string text = summaryText(s);
    EXPECT_NE(text.find("mjai:" + script), std::string::npos) << text;
    EXPECT_NE(text.find("exited"), std::string::npos) << text;
    EXPECT_NE(summaryJson(s).find("\"exited\":true"), std::string::npos);
}

TEST(MjaiSeats, SeatsNameOutsidePrograms) {
    SimOptions o;
    EXPECT_EQ(parseSimArgs({"--seats", "normal,mjai:bot --fast,strong,normal"}, o), "");
    EXPECT_EQ(o.outside[1], "bot --fast");
    EXPECT_EQ(o.outside[0], "");
    for (const char* bad : {"normal,mjai:,strong,normal", "normal,mjai: ,strong,normal",
                            "normal,normal,normal,mjai:a,b"}) {
        SimOptions b;
        EXPECT_NE(parseSimArgs({"--seats", bad}, b), "") << bad;
    }
    SimOptions r;
    EXPECT_NE(parseSimArgs({"--rotate", "--export-mjai", "/tmp/x"}, r), "");
}

}  // namespace
}  // namespace riichi::sim
