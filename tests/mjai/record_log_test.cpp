// A saved match told again as mjai events.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "../records/recorded_match.hpp"
#include "engine/json.hpp"
#include "mjai/record_log.hpp"

namespace riichi::mjai {
namespace {

// Two rons on one discard are two hora events, one per winner, whose deltas add up to
// the round's and whose last scores are the next round's start.
TEST(RecordLog, ADoubleRonIsAHoraPerWinner) {
    const records::MatchRecord m = records::playRecorded(48, 1, nullptr, RulePreset::standard);
    ASSERT_GE(m.rounds.size(), 3u);
    const records::RoundLog& r = m.rounds[1];
    ASSERT_EQ(r.result.wins.size(), 2u) << "the seed no longer plays a double ron";
    std::string text, why;
    ASSERT_TRUE(recordToMjai(m, text, why)) << why;
    std::vector<engine::Json> horas;
    int kyoku = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        engine::Json e;
        std::string error;
        ASSERT_TRUE(engine::parseJson(line, e, error)) << error;
        const std::string type = e.find("type")->string();
        kyoku += type == "start_kyoku";
        if (kyoku == 2 && type == "hora") horas.push_back(e);
    }
    ASSERT_EQ(horas.size(), 2u) << text;
    auto four = [](const engine::Json& e, const char* key) {
        std::array<int32_t, 4> v{};
        for (size_t s = 0; s < 4; ++s) v[s] = e.find(key)->items()[s].asInt();
        return v;
    };
    for (size_t n = 0; n < 2; ++n) {
        EXPECT_EQ(horas[n].find("actor")->asInt(), r.result.wins[n].winner);
        EXPECT_EQ(horas[n].find("target")->asInt(), r.result.wins[n].from);
        EXPECT_EQ(four(horas[n], "deltas"), r.result.wins[n].deltas);
    }
    EXPECT_EQ(four(horas[1], "scores"), m.rounds[2].scores);
}

}  // namespace
}  // namespace riichi::mjai
