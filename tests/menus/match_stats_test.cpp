// The player's statistics from a small fixture of match records: placements (ties,
// records without final points), the per-round rates and values (a double ron dealt
// into counts once), the yaku tally, and the placement trend's window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/match_stats.hpp"

namespace riichi {
namespace {

using records::CallEntry;
using records::MatchRecord;
using records::RoundLog;
using records::RoundResult;
using records::WinResult;

RoundLog round(std::array<int32_t, 4> scores) {
    RoundLog r;
    r.scores = scores;
    return r;
}

void win(RoundLog& r, int32_t winner, int32_t from, std::array<int32_t, 4> deltas,
         std::vector<std::string> yaku) {
    r.result.kind = RoundResult::Kind::win;
    r.result.name = "和了";
    WinResult w;
    w.winner = winner;
    w.from = from;
    w.deltas = deltas;
    w.yaku = std::move(yaku);
    r.result.wins.push_back(w);
    for (size_t i = 0; i < 4; ++i) r.result.deltas[i] += deltas[i];
}

MatchRecord match(int64_t ended_at, std::vector<RoundLog> rounds,
                  std::optional<std::array<int32_t, 4>> final_scores) {
    MatchRecord m;
    m.ended_at = ended_at;
    m.rounds = std::move(rounds);
    m.final_scores = final_scores;
    return m;
}

/// Three matches, given out of time order.
std::vector<MatchRecord> fixture() {
    // Ended first, 1st: a riichi ron won, then a pon and a deal-in.
    RoundLog a1 = round({25000, 25000, 25000, 25000});
    a1.seats[0].discards.push_back({11, false, true, {}});
    win(a1, 0, 2, {8000, 0, -8000, 0}, {"立直(1飜)", "平和(1飜)", "ドラ(2飜)"});
    RoundLog a2 = round({33000, 25000, 17000, 25000});
    CallEntry pon;
    pon.kind = CallEntry::Kind::pon;
    a2.seats[0].draws.push_back({0, pon});
    win(a2, 1, 0, {-3900, 3900, 0, 0}, {"役牌 白(1飜)"});
    MatchRecord a = match(100, {a1, a2}, std::array<int32_t, 4>{35000, 25000, 20000, 20000});

    // Ended last, 3rd on a tie with seat 3 (seat 0 is nearer the first dealer): a draw,
    // then a tsumo.
    RoundLog b1 = round({25000, 25000, 25000, 25000});
    RoundLog b2 = round({25000, 25000, 25000, 25000});
    win(b2, 0, 0, {4000, -2000, -1000, -1000},
        {"門前清自摸和(1飜)", "役牌 中(1飜)", "自風 東(1飜)"});
    MatchRecord b = match(300, {b1, b2}, std::array<int32_t, 4>{20000, 30000, 30000, 20000});

    // In between, 4th, its final points from its last round: a double ron dealt into.
    RoundLog c1 = round({25000, 25000, 25000, 25000});
    win(c1, 3, 0, {-12000, 0, 0, 12000}, {"国士無双(役満)"});
    win(c1, 1, 0, {-2000, 2000, 0, 0}, {"断幺九(1飜)"});
    MatchRecord c = match(200, {c1}, std::nullopt);
    return {b, a, c};
}

TEST(MatchStats, FromAFixtureOfRecords) {
    const PlayerStatistics st = computeStatistics(fixture());
    EXPECT_EQ(st.matches, 3);
    EXPECT_EQ(st.placements, (std::array<int32_t, 4>{1, 0, 1, 1}));
    EXPECT_NEAR(st.averagePlacement(), 8.0 / 3.0, 1e-9);
    EXPECT_EQ(st.rounds, 5);
    EXPECT_EQ(st.wins, 2);
    EXPECT_EQ(st.deal_ins, 2) << "a double ron is one deal-in";
    EXPECT_EQ(st.riichi, 1);
    EXPECT_EQ(st.calls, 1);
    EXPECT_DOUBLE_EQ(st.winRate(), 0.4);
    EXPECT_DOUBLE_EQ(st.dealInRate(), 0.4);
    EXPECT_DOUBLE_EQ(st.averageWinValue(), 6000);
    EXPECT_DOUBLE_EQ(st.averageDealInValue(), (3900 + 14000) / 2.0);
    // Yaku of the player's own wins only, dora left out, equal counts by name.
    using Y = std::pair<std::string, int64_t>;
    EXPECT_EQ(st.top_yaku,
              (std::vector<Y>{{"yakuhai", 2}, {"mentsumo", 1}, {"pinfu", 1}, {"riichi", 1}}));
    // In the order the matches ended: 1st, 4th, 3rd.
    ASSERT_EQ(st.placement_trend.size(), 3u);
    EXPECT_DOUBLE_EQ(st.placement_trend[0], 1);
    EXPECT_DOUBLE_EQ(st.placement_trend[1], 2.5);
    EXPECT_DOUBLE_EQ(st.placement_trend[2], 8.0 / 3.0);
    // Another seat's view of the same matches.
    const PlayerStatistics other = computeStatistics(fixture(), 1);
    EXPECT_EQ(other.wins, 2);
    EXPECT_EQ(other.deal_ins, 0);
}

TEST(MatchStats, NoRecordsAndTheTrendsWindow) {
    const PlayerStatistics none = computeStatistics({});
    EXPECT_EQ(none.matches, 0);
    EXPECT_EQ(none.averagePlacement(), 0);
    EXPECT_EQ(none.winRate(), 0);
    EXPECT_EQ(none.averageDealInValue(), 0);
    EXPECT_TRUE(none.placement_trend.empty());
    EXPECT_TRUE(none.top_yaku.empty());

    // 150 matches: the first 50 last, then 100 first: the trend covers the last 100 only.
    std::vector<MatchRecord> many;
    for (int i = 0; i < 150; ++i) {
        const int32_t mine = i < 50 ? 10000 : 40000;
        many.push_back(match(1000 + i, {}, std::array<int32_t, 4>{mine, 30000, 30000, 20000}));
    }
    const PlayerStatistics st = computeStatistics(many);
    EXPECT_EQ(st.matches, 150);
    EXPECT_EQ(st.placements, (std::array<int32_t, 4>{100, 0, 0, 50}));
    ASSERT_EQ(st.placement_trend.size(), 100u);
    EXPECT_DOUBLE_EQ(st.placement_trend.back(), 1.0);
    // A record with no rounds and no final points has no placement.
    EXPECT_EQ(computeStatistics({match(5, {}, std::nullopt)}).matches, 0);
}

// Standard matches also average the returned score; Classic ones have none to give.
TEST(MatchStats, StandardMatchesAverageTheReturnedScore) {
    std::vector<MatchRecord> records = {
        match(1, {}, std::array<int32_t, 4>{35700, 22200, 24500, 17600}),  // +40.7
        match(2, {}, std::array<int32_t, 4>{17600, 22200, 24500, 35700}),  // -27.4
        match(3, {}, std::array<int32_t, 4>{50000, 20000, 20000, 10000}),  // classic
    };
    records[0].rule.preset = records[1].rule.preset = "standard";
    const PlayerStatistics st = computeStatistics(records);
    EXPECT_EQ(st.matches, 3);
    EXPECT_EQ(st.standard_matches, 2);
    EXPECT_DOUBLE_EQ(st.averageReturnedTenths(), (407 - 274) / 2.0);
    EXPECT_EQ(computeStatistics({records[2]}).standard_matches, 0);
}

// A win's value is its hand's own, as the lifetime record of the most valuable hand has
// it: the honba and riichi sticks in the winner's gain are not part of it.
TEST(MatchStats, AWinsValueIsTheHandsOwn) {
    const std::vector<std::pair<std::string, int64_t>> cases = {
        {"30符1飜1000点", 1000},
        {"30符1飜300-500点", 1100},
        {"40符2飜1300点∀", 3900},
        {"満貫8000点", 8000},
        {"倍満4000-8000点", 16000},
        {"役満16000点∀", 48000},
        {"", 2300},
        {"満貫点", 2300},
        {"30符1飜x-500点", 2300},
    };
    for (const auto& [text, want] : cases) {
        WinResult w;
        w.winner = 1;
        w.deltas = {-1300, 2300, 0, -1000};  // a riichi stick and no honba beside 1,000
        w.points_text = text;
        EXPECT_EQ(records::handValue(w), want) << text;
    }

    // Two wins of the player's, one with a stick and two honba in its gain.
    RoundLog r1 = round({25000, 25000, 25000, 25000});
    win(r1, 0, 2, {2600, 0, -1600, 0}, {"立直(1飜)"});
    r1.result.wins[0].points_text = "40符1飜1000点";
    r1.honba = 2;
    RoundLog r2 = round({27600, 25000, 23400, 24000});
    win(r2, 0, 0, {2700, -1300, -700, -700}, {"門前清自摸和(1飜)"});
    r2.result.wins[0].points_text = "40符1飜700-1300点";
    const PlayerStatistics st =
        computeStatistics({match(1, {r1, r2}, std::array<int32_t, 4>{30300, 23700, 22700, 23300})});
    EXPECT_EQ(st.best_hand, 2700);
    EXPECT_DOUBLE_EQ(st.averageWinValue(), (1000 + 2700) / 2.0);
}

TEST(MatchStats, YakuNamesFromTheLogFormat) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"立直(1飜)", "riichi"},       {"断幺九(1飜)", "tanyao"},
        {"役牌 發(1飜)", "yakuhai"},   {"場風 南(1飜)", "yakuhai"},
        {"国士無双(役満)", "kokushi"}, {"ドラ(3飜)", ""},
        {"裏ドラ(1飜)", ""},           {"赤ドラ(1飜)", ""},
        {"人和(役満)", "other"},       {"", "other"},
    };
    for (const auto& [log, want] : cases) EXPECT_EQ(yakuDisplayName(log), want) << log;
}

}  // namespace
}  // namespace riichi
