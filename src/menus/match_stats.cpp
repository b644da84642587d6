#include "menus/match_stats.hpp"

#include <algorithm>
#include <map>
#include <numeric>

#include "presentation/table_info.hpp"
#include "records/yaku_names.hpp"
#include "rules/logical_hand.hpp"
#include "table/match_score.hpp"

namespace riichi {

using records::CallEntry;
using records::MatchRecord;
using records::RoundLog;

double PlayerStatistics::averagePlacement() const {
    if (matches <= 0) return 0;
    int64_t sum = 0;
    for (size_t i = 0; i < 4; ++i) sum += static_cast<int64_t>(i + 1) * placements[i];
    return static_cast<double>(sum) / matches;
}

double PlayerStatistics::averageReturnedTenths() const {
    return standard_matches > 0 ? static_cast<double>(returned_tenths) / standard_matches : 0;
}

double PlayerStatistics::averageWinValue() const {
    return wins > 0 ? static_cast<double>(win_value) / static_cast<double>(wins) : 0;
}

double PlayerStatistics::averageDealInValue() const {
    return deal_ins > 0 ? static_cast<double>(deal_in_value) / static_cast<double>(deal_ins) : 0;
}

bool finalPoints(const MatchRecord& record, std::array<int32_t, 4>& out) {
    if (record.final_scores) {
        out = *record.final_scores;
        return true;
    }
    if (record.rounds.empty()) return false;
    const RoundLog& last = record.rounds.back();
    for (size_t i = 0; i < 4; ++i) out[i] = last.scores[i] + last.result.deltas[i];
    return true;
}

int32_t placeOf(const std::array<int32_t, 4>& points, int32_t seat) {
    const std::array<int32_t, 4> order = placementOrder(points);
    return static_cast<int32_t>(std::find(order.begin(), order.end(), seat) - order.begin());
}

std::string yakuDisplayName(std::string_view log_yaku, bool dora_too) {
    // The name without its han ("(2飜)") and without the tile a yakuhai names ("役牌 中").
    std::string_view name = log_yaku.substr(0, log_yaku.find('('));
    name = name.substr(0, name.find(' '));
    static const std::map<std::string, std::string, std::less<>> kNames = [] {
        std::map<std::string, std::string, std::less<>> m;
        using Y = LogicalHand::YakuType;
        using K = LogicalHand::YakumanType;
        // Later entries do not replace earlier ones: tanyao and kuitan share a name, and
        // the closed one is the name players use.
        m.emplace(records::yakuLogName(Y::tanyao), LogicalHand::yakuName(Y::tanyao));
        for (int i = 0; i < LogicalHand::kYakuCount; ++i)
            m.emplace(records::yakuLogName(static_cast<Y>(i)),
                      LogicalHand::yakuName(static_cast<Y>(i)));
        for (int i = 0; i < LogicalHand::kYakumanCount; ++i)
            m.emplace(records::yakumanLogName(static_cast<K>(i)),
                      LogicalHand::yakumanName(static_cast<K>(i)));
        // Wind yakuhai are written by the wind they count for.
        m.emplace("場風", LogicalHand::yakuName(Y::yakuhai));
        m.emplace("自風", LogicalHand::yakuName(Y::yakuhai));
        return m;
    }();
    static const std::map<std::string, std::string, std::less<>> kDora = {
        {"ドラ", "dora"}, {"裏ドラ", "uradora"}, {"赤ドラ", "akadora"}};
    if (const auto d = kDora.find(name); d != kDora.end()) return dora_too ? d->second : "";
    const auto it = kNames.find(name);
    return it != kNames.end() ? it->second : std::string("other");
}

namespace {

bool isClaim(const records::DrawEntry& d) {
    return d.call &&
           (d.call->kind == CallEntry::Kind::chi || d.call->kind == CallEntry::Kind::pon ||
            d.call->kind == CallEntry::Kind::open_kan);
}

}  // namespace

MatchFigures matchFigures(const MatchRecord& m, int32_t seat) {
    MatchFigures f;
    f.ended_at = m.ended_at;
    if (seat < 0 || seat > 3) return f;
    const auto s = static_cast<size_t>(seat);
    std::array<int32_t, 4> points{};
    if (finalPoints(m, points)) {
        f.place = placeOf(points, seat);
        if (m.rule.preset == "standard") {
            f.standard = true;
            f.returned_tenths = returnedScoreTenths(points, m.rule.starting_points)[s];
        }
    }
    std::map<std::string, int64_t> yaku;
    for (const RoundLog& r : m.rounds) {
        ++f.rounds;
        const records::SeatLog& mine = r.seats[s];
        if (std::any_of(mine.discards.begin(), mine.discards.end(),
                        [](const records::DiscardEntry& d) { return d.riichi; }))
            ++f.riichi;
        if (std::any_of(mine.draws.begin(), mine.draws.end(), isClaim)) ++f.calls;
        if (r.result.kind != records::RoundResult::Kind::win) continue;
        bool won = false, dealt_in = false;
        for (const records::WinResult& w : r.result.wins) {
            if (w.winner == seat) {
                won = true;
                const int64_t value = records::handValue(w);
                f.win_value += value;
                f.best_hand = std::max(f.best_hand, value);
                for (const std::string& y : w.yaku)
                    if (std::string name = yakuDisplayName(y); !name.empty()) ++yaku[name];
            } else if (w.from == seat) {
                dealt_in = true;
                f.deal_in_value -= w.deltas[s];
            }
        }
        f.wins += won;
        f.deal_ins += dealt_in;
    }
    f.yaku.assign(yaku.begin(), yaku.end());
    return f;
}

PlayerStatistics statisticsOf(const std::vector<MatchFigures>& matches) {
    PlayerStatistics st;
    // Oldest first (an unknown time, 0, counts as the oldest); equal times keep their order.
    std::vector<size_t> order(matches.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return matches[a].ended_at < matches[b].ended_at; });
    std::map<std::string, int64_t> yaku;
    std::vector<int32_t> places;  // 1 .. 4, oldest first
    for (const size_t index : order) {
        const MatchFigures& f = matches[index];
        if (f.place >= 0 && f.place <= 3) {
            ++st.placements[static_cast<size_t>(f.place)];
            ++st.matches;
            places.push_back(f.place + 1);
            if (f.standard) {
                ++st.standard_matches;
                st.returned_tenths += f.returned_tenths;
            }
        }
        st.rounds += f.rounds;
        st.wins += f.wins;
        st.deal_ins += f.deal_ins;
        st.riichi += f.riichi;
        st.calls += f.calls;
        st.win_value += f.win_value;
        st.best_hand = std::max(st.best_hand, f.best_hand);
        st.deal_in_value += f.deal_in_value;
        for (const auto& [name, count] : f.yaku) yaku[name] += count;
    }
    for (const auto& [name, count] : yaku) st.top_yaku.emplace_back(name, count);
    std::stable_sort(st.top_yaku.begin(), st.top_yaku.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    if (st.top_yaku.size() > 10) st.top_yaku.resize(10);
    const size_t first = places.size() > 100 ? places.size() - 100 : 0;
    int64_t sum = 0;
    for (size_t i = first; i < places.size(); ++i) {
        sum += places[i];
        st.placement_trend.push_back(static_cast<double>(sum) / static_cast<double>(i - first + 1));
    }
    return st;
}

PlayerStatistics computeStatistics(const std::vector<MatchRecord>& records, int32_t seat) {
    if (seat < 0 || seat > 3) return {};
    std::vector<MatchFigures> figures;
    figures.reserve(records.size());
    for (const MatchRecord& m : records) figures.push_back(matchFigures(m, seat));
    return statisticsOf(figures);
}

}  // namespace riichi
