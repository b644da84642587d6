// Fits the chances the Expert tier reads from self-play match records, and prints them
// as the header src/ai/expert_tables.hpp. Every round of every record in the folders
// given is replayed action by action with each seat's hand known, and counted:
//   - each discard against each ready seat, by the discard's danger class as the
//     discarding seat saw it (riichi seats and the others apart): dealt in or not;
//   - each seat not in riichi at each discard of another: ready or not, by its calls
//     and its discards so far;
//   - each seat's hand after each of its discards, by how far from ready, its turn,
//     a riichi on the table and an open hand: won the round, dealt in later; a ready
//     hand by its live winning tiles and whether it declared riichi, is closed or open;
//   - each ron's cost to the seat that paid, by the winner's riichi and deal;
//   - the share of wins by the winner's own draw.
// Cells with few samples lean on a neighbour (a prior of a few samples' weight).
//
// usage: expert_fit DIR... > src/ai/expert_tables.hpp

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ai/expert_tier.hpp"
#include "ai/strong_detail.hpp"
#include "records/match_record.hpp"
#include "records/round_actions.hpp"
#include "rules/shanten.hpp"

namespace {

using namespace riichi;
using records::ReplayAction;
using Kind = ReplayAction::Kind;

struct Rate {
    double hits = 0, trials = 0;
    void add(bool hit) {
        trials += 1;
        hits += hit ? 1 : 0;
    }
    // The rate, leaning on `prior` with the weight of `w` samples.
    double value(double prior, double w = 20) const { return (hits + prior * w) / (trials + w); }
};

struct Mean {
    double sum = 0, n = 0;
    void add(double v) {
        sum += v;
        n += 1;
    }
    double value(double prior, double w = 5) const { return (sum + prior * w) / (n + w); }
};

constexpr int32_t T = kTurnBuckets;

struct Fit {
    std::array<Rate, kDangerClasses> riichi_deal_in, open_deal_in;
    std::array<std::array<Rate, T>, 5> ready_chance;  // [calls][turn]
    std::array<std::array<std::array<std::array<Rate, 2>, 2>, T>, 4>
        win;  // [sh-1][t][facing][open]
    std::array<Mean, 4> ukeire;
    std::array<std::array<std::array<Rate, 3>, T>, kLiveBuckets> ready_win;  // [live][t][mode]
    std::array<std::array<std::array<Rate, 2>, T>, 5> later;                 // [state][t][facing]
    std::array<std::array<Mean, 2>, 2> cost;                                 // [riichi][dealer]
    Rate tsumo;
    std::array<std::array<Mean, kHanBuckets>, 3> value;  // [mode][han read], a non-dealer's
    int64_t records = 0, rounds = 0;
};

// A seat's own position after one of its discards, its outcome filled at the round's end.
struct Position {
    int32_t seat, sh, turn, facing, open, live, mode, ukeire;
    int32_t action;  // index of the discard
    int32_t han;     // the han the hand reads as (strong_detail::expectedHan, bucketed)
};

struct SeatState {
    TileCounts hand{};
    MeldList melds;
    bool open = false;
    bool riichi = false;
    bool ready = false;
};

void addTile(TileCounts& c, int32_t code) {
    const int32_t k = records::kindOfCode(code);
    if (k >= 0) ++c[k];
}

void takeTile(TileCounts& c, int32_t code) {
    const int32_t k = records::kindOfCode(code);
    if (k >= 0 && c[k] > 0) --c[k];
}

void fitRound(const records::RoundLog& round, Fit& fit) {
    std::vector<ReplayAction> actions;
    std::string error;
    if (!records::roundActions(round, actions, error)) return;
    ++fit.rounds;
    TableView view;  // the table as it lies; `hand` and `self` set per question
    view.standing.dealer = round.dealer();
    view.round_wind = static_cast<int32_t>(round.kyoku < 4 ? TileValue::east : TileValue::south);
    std::array<SeatState, 4> seats;
    for (int32_t s = 0; s < 4; ++s)
        for (int32_t code : round.seats[static_cast<size_t>(s)].hand)
            addTile(seats[static_cast<size_t>(s)].hand, code);
    int32_t indicators = 0;
    auto reveal = [&] {
        if (indicators >= static_cast<int32_t>(round.dora.size())) return;
        const int32_t k = records::kindOfCode(round.dora[static_cast<size_t>(indicators)]);
        ++indicators;
        if (k < 0) return;
        ++view.seen[k];
        // The dora is the next kind in its suit (winds and dragons in their own cycles).
        const int32_t d = k < 27   ? k / 9 * 9 + (k % 9 + 1) % 9
                          : k < 31 ? 27 + (k - 27 + 1) % 4
                                   : 31 + (k - 31 + 1) % 3;
        view.doras.push_back(MahjongTileData::fromInt(d));
    };
    reveal();

    // Who won, on what.
    std::array<bool, 4> won{};
    for (const ReplayAction& a : actions)
        if (a.kind == Kind::tsumo || a.kind == Kind::ron) won[static_cast<size_t>(a.seat)] = true;
    std::array<int32_t, 4> dealt_in_at{-1, -1, -1, -1};  // action index of the seat's deal-in
    for (size_t i = 0; i < actions.size(); ++i)
        if (actions[i].kind == Kind::ron && actions[i].from >= 0) {
            // The discard just before the ron (or the added kan).
            for (size_t j = i; j-- > 0;)
                if (actions[j].seat == actions[i].from &&
                    (actions[j].kind == Kind::discard || actions[j].kind == Kind::added_kan)) {
                    dealt_in_at[static_cast<size_t>(actions[i].from)] = static_cast<int32_t>(j);
                    break;
                }
        }
    std::vector<Position> positions;

    auto refreshReady = [&](int32_t s) {
        SeatState& st = seats[static_cast<size_t>(s)];
        st.ready = shanten(st.hand, st.melds.count()).best() == 0;
    };
    for (int32_t s = 0; s < 4; ++s) refreshReady(s);

    for (size_t i = 0; i < actions.size(); ++i) {
        const ReplayAction& a = actions[i];
        const size_t p = static_cast<size_t>(std::clamp(a.seat, 0, 3));
        SeatState& me = seats[p];
        switch (a.kind) {
            case Kind::draw:
                addTile(me.hand, a.tile);
                break;
            case Kind::discard: {
                const int32_t k = records::kindOfCode(a.tile);
                if (k < 0) break;
                view.self = a.seat;
                view.hand = me.hand;
                // Who rons this discard.
                std::array<bool, 4> ron{};
                for (size_t j = i + 1; j < actions.size() && actions[j].kind == Kind::ron; ++j)
                    ron[static_cast<size_t>(actions[j].seat)] = true;
                for (int32_t s = 0; s < 4; ++s) {
                    if (s == a.seat) continue;
                    const SeatState& other = seats[static_cast<size_t>(s)];
                    const int32_t turn = view.rivers[static_cast<size_t>(s)].count();
                    if (!other.riichi)
                        fit.ready_chance[static_cast<size_t>(
                            std::min(view.called[static_cast<size_t>(s)].count() / 3, 4))]
                                        [static_cast<size_t>(turnBucket(turn))]
                                            .add(other.ready);
                    if (!other.ready) continue;
                    const size_t c = static_cast<size_t>(dangerClass(view, s, k));
                    (other.riichi ? fit.riichi_deal_in : fit.open_deal_in)[c].add(
                        ron[static_cast<size_t>(s)]);
                }
                --me.hand[k];
                view.rivers[p].push_back(MahjongTileData::fromInt(k));
                ++view.seen[k];
                if (a.riichi) {
                    me.riichi = true;
                    view.riichi_at[p] = view.rivers[p].count() - 1;
                }
                refreshReady(a.seat);
                // The seat's own position now.
                Position pos{};
                pos.seat = a.seat;
                pos.action = static_cast<int32_t>(i);
                pos.turn = turnBucket(view.rivers[p].count());
                for (size_t s = 0; s < 4; ++s)
                    pos.facing = pos.facing || (s != p && seats[s].riichi);
                pos.open = me.open;
                pos.sh = shanten(me.hand, me.melds.count()).best();
                const EffectiveTiles eff = effectiveTiles(me.hand, me.melds.count(), view.seen);
                pos.live = eff.unseen;
                pos.ukeire = eff.unseen;
                pos.mode = me.riichi ? 0 : me.open ? 2 : 1;
                view.melds = me.melds;
                view.seat_wind =
                    static_cast<int32_t>(TileValue::east) + (a.seat - round.dealer() + 4) % 4;
                pos.han =
                    hanBucket(strong_detail::expectedHan(view, me.hand, me.melds, pos.mode == 0));
                view.melds.clear();
                positions.push_back(pos);
                break;
            }
            case Kind::chi:
            case Kind::pon:
            case Kind::open_kan: {
                for (int32_t code : a.call.own) takeTile(me.hand, code);
                const int32_t called_kind = records::kindOfCode(a.tile);
                std::array<MahjongTileData, 3> t{};
                t[0] = MahjongTileData::fromInt(std::max(called_kind, 0));
                for (size_t j = 0; j < 2 && j < a.call.own.size(); ++j)
                    t[j + 1] =
                        MahjongTileData::fromInt(std::max(records::kindOfCode(a.call.own[j]), 0));
                me.melds.push_back(MeldData(t[0], t[1], t[2],
                                            a.kind == Kind::chi   ? MeldType::straight
                                            : a.kind == Kind::pon ? MeldType::triple
                                                                  : MeldType::quad,
                                            true));
                me.open = true;
                view.called[p].push_back(t[0]);
                for (int32_t code : a.call.own) {
                    const int32_t kk = records::kindOfCode(code);
                    if (kk < 0) continue;
                    view.called[p].push_back(MahjongTileData::fromInt(kk));
                    ++view.seen[kk];
                }
                if (a.kind == Kind::open_kan) reveal();
                refreshReady(a.seat);
                break;
            }
            case Kind::closed_kan: {
                const int32_t k = records::kindOfCode(a.tile);
                if (k < 0) break;
                me.hand[k] = 0;
                const MahjongTileData t = MahjongTileData::fromInt(k);
                me.melds.push_back(MeldData(t, t, t, MeldType::quad, false));
                for (int n = 0; n < 4; ++n) view.called[p].push_back(t);
                view.seen[k] = 4;
                reveal();
                break;
            }
            case Kind::added_kan: {
                const int32_t k = records::kindOfCode(a.tile);
                if (k < 0) break;
                takeTile(me.hand, a.tile);
                view.called[p].push_back(MahjongTileData::fromInt(k));
                ++view.seen[k];
                reveal();
                break;
            }
            case Kind::tsumo:
            case Kind::ron:
            case Kind::exhaustive_draw:
                break;
        }
    }
    for (const Position& pos : positions) {
        const size_t s = static_cast<size_t>(pos.seat);
        const bool win = won[s];
        const bool later = dealt_in_at[s] > pos.action;
        const size_t t = static_cast<size_t>(pos.turn), f = static_cast<size_t>(pos.facing);
        if (pos.sh <= 0) {
            fit.ready_win[static_cast<size_t>(liveBucket(pos.live))][t]
                         [static_cast<size_t>(pos.mode)]
                             .add(win);
            fit.later[pos.mode == 0 ? 0 : 1][t][f].add(later);
        } else {
            const size_t i = static_cast<size_t>(std::min(pos.sh, 4) - 1);
            fit.win[i][t][f][static_cast<size_t>(pos.open)].add(win);
            fit.ukeire[i].add(pos.ukeire);
            fit.later[1 + std::min<size_t>(static_cast<size_t>(pos.sh), 3)][t][f].add(later);
        }
    }
    // What each win was worth: its payments, without honba and deposits.
    int32_t sticks = round.deposits;
    for (const ReplayAction& a : actions) sticks += a.kind == Kind::discard && a.riichi;
    std::array<double, 4> win_value{};
    for (const records::WinResult& w : round.result.wins) {
        const size_t s = static_cast<size_t>(std::clamp(w.winner, 0, 3));
        double v = w.deltas[s] - 300.0 * round.honba * (w.from == w.winner ? 3 : 1);
        if (&w == &round.result.wins.front()) v -= 1000.0 * sticks;
        win_value[s] = w.winner == round.dealer() ? v / 1.5 : v;
    }
    for (const Position& pos : positions)
        if (won[static_cast<size_t>(pos.seat)])
            fit.value[static_cast<size_t>(pos.mode)][static_cast<size_t>(pos.han)].add(
                win_value[static_cast<size_t>(pos.seat)]);
    // Costs and the own-draw share.
    for (const records::WinResult& w : round.result.wins) {
        const bool tsumo = w.from == w.winner;
        fit.tsumo.add(tsumo);
        if (tsumo || w.from < 0 || w.from > 3) continue;
        const size_t winner = static_cast<size_t>(std::clamp(w.winner, 0, 3));
        fit.cost[seats[winner].riichi ? 1 : 0][w.winner == round.dealer() ? 1 : 0].add(
            -w.deltas[static_cast<size_t>(w.from)]);
    }
}

std::string num(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.4ff", v);
    return b;
}

template <class F>
std::string list(int32_t n, F f) {
    std::string s = "{";
    for (int32_t i = 0; i < n; ++i) s += (i ? ", " : "") + f(i);
    return s + "}";
}

void print(const Fit& f) {
    // Priors: the class's mean over all classes, a neighbour's cell.
    Rate all_riichi, all_open;
    for (const Rate& r : f.riichi_deal_in) all_riichi.hits += r.hits, all_riichi.trials += r.trials;
    for (const Rate& r : f.open_deal_in) all_open.hits += r.hits, all_open.trials += r.trials;
    std::printf(
        "#pragma once\n"
        "// Chances the Expert tier reads, fitted on self-play records by bench/expert_fit\n"
        "// (bench/README.md gives the command). Generated: refit rather than edit.\n"
        "// Fitted on %lld records, %lld rounds.\n\n"
        "#include <cstdint>\n\n"
        "namespace riichi::expert_tables {\n\n",
        static_cast<long long>(f.records), static_cast<long long>(f.rounds));
    const double pr = all_riichi.value(0.05, 0), po = all_open.value(0.05, 0);
    std::printf("// Deal-in rate of a discard against a ready riichi seat, by danger class.\n");
    std::printf("inline constexpr float kRiichiDealIn[%d] = %s;\n", kDangerClasses,
                list(kDangerClasses, [&](int32_t c) {
                    return num(c == 0 ? 0.0 : f.riichi_deal_in[static_cast<size_t>(c)].value(pr));
                }).c_str());
    std::printf("// The same against a ready seat not in riichi.\n");
    std::printf("inline constexpr float kOpenDealIn[%d] = %s;\n", kDangerClasses,
                list(kDangerClasses, [&](int32_t c) {
                    return num(c == 0 ? 0.0 : f.open_deal_in[static_cast<size_t>(c)].value(po));
                }).c_str());
    std::printf("// Chance a seat not in riichi is ready, by its calls and its discards.\n");
    std::printf(
        "inline constexpr float kReadyChance[5][%d] = %s;\n", T,
        list(5, [&](int32_t c) {
            return list(T, [&](int32_t t) {
                return num(f.ready_chance[static_cast<size_t>(c)][static_cast<size_t>(t)].value(
                    0.1 + 0.1 * c));
            });
        }).c_str());
    std::printf(
        "// Chance to win the round from 1, 2, 3, 4+ steps from ready, by turn, a riichi on\n"
        "// the table and an open hand.\n");
    std::printf("inline constexpr float kWinChance[4][%d][2][2] = %s;\n", T,
                list(4, [&](int32_t i) {
                    return list(T, [&](int32_t t) {
                        return list(2, [&](int32_t fa) {
                            return list(2, [&](int32_t o) {
                                return num(f.win[static_cast<size_t>(i)][static_cast<size_t>(t)]
                                                [static_cast<size_t>(fa)][static_cast<size_t>(o)]
                                                    .value(0.1 / (i + 1)));
                            });
                        });
                    });
                }).c_str());
    std::printf("// Mean unseen effective tiles 1, 2, 3, 4+ steps from ready.\n");
    std::printf("inline constexpr float kMeanUkeire[4] = %s;\n",
                list(4, [&](int32_t i) {
                    return num(f.ukeire[static_cast<size_t>(i)].value(20.0 + 10 * i));
                }).c_str());
    std::printf(
        "// Chance a ready hand wins, by its live winning tiles, turn and mode (riichi,\n"
        "// closed quiet, open).\n");
    std::printf(
        "inline constexpr float kReadyWin[%d][%d][3] = %s;\n", kLiveBuckets, T,
        list(kLiveBuckets, [&](int32_t l) {
            return list(T, [&](int32_t t) {
                const auto& cell = f.ready_win[static_cast<size_t>(l)][static_cast<size_t>(t)];
                const double riichi = cell[0].value(0.05 * l);
                return list(3, [&](int32_t m) {
                    return num(m == 0 ? riichi : cell[static_cast<size_t>(m)].value(riichi));
                });
            });
        }).c_str());
    std::printf(
        "// Chance to deal in later in the round: ready in riichi, ready otherwise, 1, 2, 3+\n"
        "// steps from ready; by turn and a riichi on the table.\n");
    std::printf("inline constexpr float kLaterDealIn[5][%d][2] = %s;\n", T,
                list(5, [&](int32_t s) {
                    return list(T, [&](int32_t t) {
                        return list(2, [&](int32_t fa) {
                            return num(f.later[static_cast<size_t>(s)][static_cast<size_t>(t)]
                                              [static_cast<size_t>(fa)]
                                                  .value(0.05));
                        });
                    });
                }).c_str());
    std::printf("// Mean points a deal-in pays, by the winner's riichi and deal.\n");
    std::printf("inline constexpr float kDealInCost[2][2] = %s;\n",
                list(2, [&](int32_t r) {
                    return list(2, [&](int32_t d) {
                        return num(f.cost[static_cast<size_t>(r)][static_cast<size_t>(d)].value(
                            d ? 7000 : 5000));
                    });
                }).c_str());
    std::printf(
        "// Mean points of a non-dealer's win (a dealer's are half as much again), by the\n"
        "// hand's mode (riichi, closed quiet, open) and the han it read as when it was\n"
        "// played: 0 .. %d, %d+.\n",
        kHanBuckets - 2, kHanBuckets - 1);
    std::printf("inline constexpr float kWinValue[3][%d] = %s;\n", kHanBuckets,
                list(3, [&](int32_t m) {
                    return list(kHanBuckets, [&](int32_t h) {
                        return num(f.value[static_cast<size_t>(m)][static_cast<size_t>(h)].value(
                            1000.0 * (1 << std::min(h, 3)) + 1000, 10));
                    });
                }).c_str());
    std::printf("// Share of wins on the winner's own draw.\n");
    std::printf("inline constexpr float kTsumoShare = %s;\n\n", num(f.tsumo.value(0.4)).c_str());
    std::printf("}  // namespace riichi::expert_tables\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: expert_fit DIR... > src/ai/expert_tables.hpp\n");
        return 2;
    }
    Fit fit;
    for (int i = 1; i < argc; ++i) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(argv[i], ec)) {
            if (entry.path().extension() != ".json") continue;
            records::MatchRecord record;
            std::string error;
            if (!records::loadRecord(entry.path(), record, error)) {
                std::fprintf(stderr, "%s: %s\n", entry.path().c_str(), error.c_str());
                continue;
            }
            ++fit.records;
            for (const records::RoundLog& r : record.rounds) fitRound(r, fit);
        }
        if (ec) {
            std::fprintf(stderr, "%s: %s\n", argv[i], ec.message().c_str());
            return 1;
        }
    }
    if (fit.rounds == 0) {
        std::fprintf(stderr, "no rounds read\n");
        return 1;
    }
    print(fit);
    return 0;
}
