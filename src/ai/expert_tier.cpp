// The Expert tier. Sections: danger classes, the seats that may be ready, what a hand
// is worth (points, then places), the value of a discard, the choices.

#include "ai/expert_tier.hpp"

#include <algorithm>
#include <cmath>

#include "ai/expert_tables.hpp"
#include "ai/strong_detail.hpp"

namespace riichi {

using namespace strong_detail;
namespace tables = expert_tables;

namespace {

constexpr float kUnheld = -1e9f;

int32_t seatWindOf(const TableView& v, int32_t side) {
    return static_cast<int32_t>(TileValue::east) + (side - v.standing.dealer + 8) % 4;
}

int32_t visibleCopies(const TableView& v, int32_t k) {
    return v.seen[k] + v.hand[k];
}

// A shape of two tiles beside `kind` (`step` -1: below, +1: above) that waits on it:
// 0 open, 1 one chance (three copies of a shape tile visible), 2 blocked (suji, or every
// copy of a shape tile visible).
int32_t shapeState(const TableView& v, int32_t opp, int32_t kind, int32_t step) {
    const int32_t a = kind + step, b = kind + 2 * step;
    if (visibleCopies(v, a) >= 4 || visibleCopies(v, b) >= 4) return 2;
    const int32_t r = kind % 9 + 3 * step;
    if (r >= 0 && r <= 8 && inRiver(v.rivers[static_cast<size_t>(opp)], kind + 3 * step, 0))
        return 2;
    if (visibleCopies(v, a) >= 3 || visibleCopies(v, b) >= 3) return 1;
    return 0;
}

// A same-suit tile within two ranks of `kind` among the seat's first six discards (and
// before its riichi).
bool nearEarlyDiscard(const TableView& v, int32_t opp, int32_t kind) {
    const TileList& river = v.rivers[static_cast<size_t>(opp)];
    const int32_t at = v.riichi_at[static_cast<size_t>(opp)];
    const int32_t end = std::min<int32_t>(river.count(), at >= 0 ? std::min(at, 6) : 6);
    for (int32_t i = 0; i < end; ++i) {
        const int32_t k = river[static_cast<size_t>(i)].realKind();
        if (k < 0 || k >= 27 || k / 9 != kind / 9) continue;
        const int32_t d = std::abs(k - kind);
        if (d >= 1 && d <= 2) return true;
    }
    return false;
}

}  // namespace

int32_t dangerClass(const TableView& v, int32_t opp, int32_t kind) {
    if (opp < 0 || opp > 3 || kind < 0 || kind >= 34) return 0;
    const size_t o = static_cast<size_t>(opp);
    const int32_t at = v.riichi_at[o];
    if (inRiver(v.rivers[o], kind, 0)) return 0;
    if (at >= 0)
        for (size_t s = 0; s < 4; ++s)
            if (s != o && inRiver(v.rivers[s], kind, at + 1)) return 0;
    const int32_t left = unseenCopies(v, kind);
    if (kind >= kWindBase) {
        if (left == 0) return 0;
        const bool value = kind >= kFirstDragon || kind == windKind(v.round_wind) ||
                           kind == windKind(seatWindOf(v, opp));
        return (value ? 4 : 1) + std::min(left, 3) - 1;
    }
    const int32_t r = kind % 9;
    const int32_t group = std::min({r, 8 - r, 3});
    int32_t index;
    if (group <= 1) {
        index = group * 3 + shapeState(v, opp, kind, r <= 1 ? 1 : -1);
    } else {
        int32_t a = shapeState(v, opp, kind, -1), b = shapeState(v, opp, kind, 1);
        if (a > b) std::swap(a, b);
        static constexpr int32_t kPair[3][3] = {{0, 1, 2}, {1, 3, 4}, {2, 4, 5}};
        index = (group == 2 ? 6 : 12) + kPair[a][b];
    }
    return 7 + (nearEarlyDiscard(v, opp, kind) ? 18 : 0) + index;
}

namespace {

// ---- the seats that may be ready --------------------------------------------------------

struct Threat {
    bool riichi = false;
    float ready = 0;  // chance the seat is ready now
    float cost = 0;   // points a deal-in to it costs, before places
    int32_t flush = -1;
};

std::array<Threat, 4> threatsOf(const TableView& v) {
    std::array<Threat, 4> out{};
    for (int32_t s = 0; s < 4; ++s) {
        if (s == v.self) continue;
        Threat& t = out[static_cast<size_t>(s)];
        const bool dealer = s == v.standing.dealer;
        const TileList& called = v.called[static_cast<size_t>(s)];
        if (v.riichi_at[static_cast<size_t>(s)] >= 0) {
            t.riichi = true;
            t.ready = 1;
            t.cost = tables::kDealInCost[1][dealer ? 1 : 0];
            continue;
        }
        const int32_t calls = std::min<int32_t>(called.count() / 3, 4);
        t.ready = tables::kReadyChance[calls][turnBucket(v.rivers[static_cast<size_t>(s)].count())];
        int32_t shown = 0;  // dora and value triplets in its calls: a dearer hand
        for (const MahjongTileData& c : called) {
            const int32_t k = c.realKind();
            for (const MahjongTileData& d : v.doras) shown += d.realKind() == k;
        }
        for (int32_t i = 0; i + 2 < called.count(); i += 3) {
            const int32_t k = called[static_cast<size_t>(i)].realKind();
            if (k == called[static_cast<size_t>(i) + 1].realKind() &&
                (k >= kFirstDragon || k == windKind(v.round_wind) ||
                 k == windKind(seatWindOf(v, s))))
                shown += 1;
        }
        t.cost = tables::kDealInCost[0][dealer ? 1 : 0] * (1.0f + 0.3f * std::min(shown, 4));
        t.flush = calls > 0 ? flushSuit(called) : -1;
    }
    return out;
}

// ---- what a hand is worth ---------------------------------------------------------------

// The place of `side` by `points` (ties to the seat nearer the first dealer).
int32_t placeOf(const std::array<int32_t, 4>& points, int32_t side) {
    int32_t above = 0;
    for (int32_t j = 0; j < 4; ++j)
        if (points[static_cast<size_t>(j)] > points[static_cast<size_t>(side)] ||
            (points[static_cast<size_t>(j)] == points[static_cast<size_t>(side)] && j < side))
            ++above;
    return above;
}

// In the last round a place is worth this many points, and the points themselves count
// for a fifth: only the final places matter.
constexpr float kPlaceWorth = 9000;
constexpr float kLastRoundPoints = 0.2f;

// What a win of `points` is worth to the seat: its points, or in the last round mostly
// the places it climbs (a ron from each other seat alike).
float winWorth(const TableView& v, float points) {
    const float gain = points + 1000.0f * static_cast<float>(v.standing.deposits) +
                       300.0f * static_cast<float>(v.standing.honba);
    if (!v.standing.last_round) return gain;
    const int32_t now = placeOf(v.standing.points, v.self);
    float places = 0;
    int32_t payers = 0;
    for (int32_t s = 0; s < 4; ++s) {
        if (s == v.self) continue;
        std::array<int32_t, 4> p = v.standing.points;
        p[static_cast<size_t>(v.self)] += static_cast<int32_t>(gain);
        p[static_cast<size_t>(s)] -= static_cast<int32_t>(points);
        places += static_cast<float>(now - placeOf(p, v.self));
        ++payers;
    }
    return kLastRoundPoints * gain + kPlaceWorth * places / static_cast<float>(payers);
}

// What a deal-in of `cost` to `winner` costs the seat.
float lossWorth(const TableView& v, int32_t winner, float cost) {
    if (!v.standing.last_round) return cost;
    std::array<int32_t, 4> p = v.standing.points;
    p[static_cast<size_t>(v.self)] -= static_cast<int32_t>(cost);
    p[static_cast<size_t>(winner)] += static_cast<int32_t>(cost);
    const int32_t lost = placeOf(p, v.self) - placeOf(v.standing.points, v.self);
    return kLastRoundPoints * cost + kPlaceWorth * static_cast<float>(lost);
}

// A win ends the round: the wins of the seats that may be ready go with it. Their wins
// cost the seat its share of a tsumo and, by a ron from a third seat, ground against a
// rival; this share of a deal-in's cost, by each seat's chance to be ready, stands for
// both.
constexpr float kStoppedShare = 0.5f;

struct Context {
    std::array<Threat, 4> threats;
    std::array<float, 4> loss{};  // lossWorth of a deal-in to each seat
    float mean_loss = 0;          // a later deal-in, to whichever seat it comes
    float stopped = 0;            // what a win of its own keeps the ready seats from taking
    bool facing_riichi = false;
    float readiness = 0;  // the chances that a seat is ready, summed
    int32_t turn = 0;     // the seat's discards after this one
    bool dealer = false;
};

Context contextOf(const TableView& v) {
    Context c;
    c.threats = threatsOf(v);
    float weight = 0;
    for (int32_t s = 0; s < 4; ++s) {
        const Threat& t = c.threats[static_cast<size_t>(s)];
        if (s == v.self) continue;
        c.loss[static_cast<size_t>(s)] = lossWorth(v, s, t.cost);
        c.facing_riichi = c.facing_riichi || t.riichi;
        c.readiness += t.ready;
        weight += std::max(t.ready, 0.05f);
        c.mean_loss += std::max(t.ready, 0.05f) * c.loss[static_cast<size_t>(s)];
    }
    c.mean_loss = weight > 0 ? c.mean_loss / weight : tables::kDealInCost[0][0];
    for (int32_t s = 0; s < 4; ++s)
        if (s != v.self)
            c.stopped += c.threats[static_cast<size_t>(s)].ready * c.loss[static_cast<size_t>(s)];
    c.stopped *= kStoppedShare;
    c.turn = v.rivers[static_cast<size_t>(v.self)].count() + 1;
    c.dealer = v.self == v.standing.dealer;
    return c;
}

// Expected loss of discarding `kind` now: each seat's chance to be ready, to wait on it,
// and the cost.
float dangerNow(const TableView& v, const Context& c, int32_t kind) {
    float loss = 0;
    bool dora = false;
    for (const MahjongTileData& d : v.doras) dora = dora || d.realKind() == kind;
    for (int32_t s = 0; s < 4; ++s) {
        const Threat& t = c.threats[static_cast<size_t>(s)];
        if (s == v.self || t.ready <= 0) continue;
        const int32_t cls = dangerClass(v, s, kind);
        float rate = t.riichi ? tables::kRiichiDealIn[cls] : tables::kOpenDealIn[cls];
        // An open hand all in one suit waits in that suit.
        if (!t.riichi && t.flush >= 0 && kind < 27 && kind / 9 != t.flush) rate *= 0.2f;
        // A win on a dora holds it: one more han.
        loss += t.ready * rate * c.loss[static_cast<size_t>(s)] * (dora ? 1.4f : 1.0f);
    }
    return loss;
}

// ---- the value of a hand after a discard ---------------------------------------------

enum class Mode : int32_t { riichi = 0, quiet = 1, open = 2 };

struct HandState {
    float win = 0;         // chance to win the round
    float worth = 0;       // what the win is worth
    float later_loss = 0;  // expected loss of later discards
};

// The hand `after` (13 tiles less three a call), `sh` steps from ready with `effective`
// unseen effective tiles (for a ready hand: live winning tiles that bring a yaku).
HandState handState(const TableView& v, const Context& c, const TileCounts& after,
                    const MeldList& melds, int32_t sh, int32_t effective, Mode mode) {
    HandState h;
    const int32_t tb = turnBucket(c.turn);
    const int32_t facing = c.facing_riichi ? 1 : 0;
    const bool open = handOpen(melds);
    const YakuReading y = readYaku(v, after, melds);
    const float han = expectedHan(v, after, melds, mode == Mode::riichi);
    if (sh <= 0) {
        h.win = tables::kReadyWin[liveBucket(effective)][tb][static_cast<int32_t>(mode)];
        // A closed hand without a yaku wins quietly only on its own draw.
        if (mode == Mode::quiet && !open && y.han == 0) h.win *= tables::kTsumoShare;
        h.later_loss = tables::kLaterDealIn[mode == Mode::riichi ? 0 : 1][tb][facing] * c.mean_loss;
    } else {
        const int32_t i = std::min(sh, 4) - 1;
        const float u = static_cast<float>(std::max(effective, 1)) / tables::kMeanUkeire[i];
        h.win =
            tables::kWinChance[i][tb][facing][open ? 1 : 0] * std::clamp(std::sqrt(u), 0.4f, 1.6f);
        if (open) h.win *= std::max(y.path, 0.05f);
        h.later_loss = tables::kLaterDealIn[1 + std::min(sh, 3)][tb][facing] * c.mean_loss;
    }
    // What such hands won in play: dora, fu, ura dora and tsumo included.
    const float points =
        tables::kWinValue[static_cast<int32_t>(mode)][hanBucket(han)] * (c.dealer ? 1.5f : 1.0f);
    h.worth = winWorth(v, points) + c.stopped;
    return h;
}

float valueOf(const HandState& h) {
    return h.win * h.worth - h.later_loss;
}

// The riichi stick: lost unless the hand wins.
float stickCost(const TableView& v) {
    return 1000.0f * (v.standing.last_round ? kLastRoundPoints : 1.0f);
}

// The value of each discard of the view's hand.
struct Valued {
    Scored scored;
    float value = 0;
};

engine::FixedList<Valued, 14> valueDiscards(const TableView& v, const Context& c) {
    engine::FixedList<Valued, 14> out;
    const bool open = handOpen(v.melds);
    for (const Scored& s : scoreOptions(v)) {
        TileCounts after = v.hand;
        --after[s.option.kind];
        const int32_t sh = s.option.shanten, eff = s.option.effective.unseen;
        float value;
        if (open) {
            value = valueOf(handState(v, c, after, v.melds, sh, eff, Mode::open));
        } else if (sh > 0) {
            value = valueOf(handState(v, c, after, v.melds, sh, eff, Mode::quiet));
        } else {
            // A closed ready hand: the better of riichi (the stick lost unless it wins) and
            // quiet play.
            const HandState r = handState(v, c, after, v.melds, sh, eff, Mode::riichi);
            value = std::max(valueOf(r) - stickCost(v) * (1 - r.win),
                             valueOf(handState(v, c, after, v.melds, sh, eff, Mode::quiet)));
        }
        out.push_back({s, value - dangerNow(v, c, s.option.kind)});
    }
    return out;
}

// Discards within this many points of the best are told apart by efficiency.
constexpr float kEfficiencyMargin = 30;
// A quick call may cost this much against keeping the hand closed (the calls of a hand
// kept closed now are in its closed value, so a call now is undervalued).
constexpr float kCallSlack = 600;
// Riichi must beat quiet play by this much: the tables, fitted on seats that nearly
// always declare, know little of quiet hands and overrate the declaration.
constexpr float kRiichiMargin = 200;
// Below this summed chance that another seat is ready, the Strong tier's discard.
constexpr float kThreatened = 0.3f;

bool threatened(const Context& c) {
    return c.facing_riichi || c.readiness >= kThreatened;
}

}  // namespace

std::array<float, 34> expertDiscardValues(const TableView& v) {
    std::array<float, 34> out;
    out.fill(kUnheld);
    const Context c = contextOf(v);
    for (const Valued& d : valueDiscards(v, c))
        out[static_cast<size_t>(d.scored.option.kind)] = d.value;
    return out;
}

int32_t expertDiscard(const TableView& v) {
    if (v.in_riichi) return strongDiscard(v);
    const Context c = contextOf(v);
    if (!threatened(c)) return strongDiscard(v);
    const engine::FixedList<Valued, 14> valued = valueDiscards(v, c);
    if (valued.empty()) return -1;
    float top = valued[0].value;
    for (const Valued& d : valued) top = std::max(top, d.value);
    // Within a few points of the best, the more efficient discard: the tables cannot tell
    // such discards apart, the effective tiles can.
    const Valued* best = nullptr;
    for (const Valued& d : valued)
        if (d.value >= top - kEfficiencyMargin && (!best || moreEfficient(d.scored, best->scored)))
            best = &d;
    return best->scored.option.kind;
}

bool expertRiichi(const TableView& v) {
    const Context c = contextOf(v);
    // With nobody likely ready, the Strong tier's riichi, as with the discard: played
    // against Strong seats it placed better than the tables' riichi-or-quiet measure.
    if (!threatened(c)) return strongRiichi(v);
    float riichi = kUnheld, quiet = kUnheld;
    for (const Scored& s : scoreOptions(v)) {
        if (s.option.shanten > 0) continue;
        TileCounts after = v.hand;
        --after[s.option.kind];
        const float danger = dangerNow(v, c, s.option.kind);
        const int32_t live = s.option.effective.unseen;
        const HandState r = handState(v, c, after, v.melds, 0, live, Mode::riichi);
        riichi = std::max(riichi, valueOf(r) - stickCost(v) * (1 - r.win) - danger);
        const HandState q = handState(v, c, after, v.melds, 0, live, Mode::quiet);
        quiet = std::max(quiet, valueOf(q) - danger);
    }
    // Quiet play can still fold: any discard that leaves the hand not ready stays open.
    for (const Valued& d : valueDiscards(v, c))
        if (d.scored.option.shanten > 0) quiet = std::max(quiet, d.value);
    return riichi > quiet + kRiichiMargin;
}

bool expertKan(const TableView& v, int32_t kind) {
    return strongKan(v, kind);
}

StrongCall expertCallChoice(const TableView& v, int32_t offered, bool chi_open) {
    StrongCall none;
    if (offered < 0 || offered >= 34) return none;
    const Context c = contextOf(v);
    const int32_t called = v.melds.count();
    const bool open = handOpen(v.melds);
    // Keeping the hand: its value as it stands, waiting for the next draw.
    const int32_t now = shanten(v.hand, called).best();
    const EffectiveTiles eff = effectiveTiles(v.hand, called, v.seen);
    int32_t effective = eff.unseen;
    if (now == 0 && open) effective = winsWithYaku(v, v.hand, v.melds, eff.kinds);
    const Mode keep_mode = open ? Mode::open : now <= 0 ? Mode::riichi : Mode::quiet;
    const float keep = valueOf(handState(v, c, v.hand, v.melds, now, effective, keep_mode));
    // The leader in the last round calls only into a yaku it holds.
    const bool leading_last = v.standing.last_round && placeOf(v.standing.points, v.self) == 0;

    float best_value = keep;
    StrongCall best;
    // The best value after each meld: the pon, then the chi whose lowest tile lies two,
    // one or no steps below the offered tile.
    std::array<float, 4> meld_value;
    meld_value.fill(kUnheld);
    auto meldIndex = [&](MeldType type, int32_t low) {
        return type == MeldType::straight ? static_cast<size_t>(3 - (offered - low)) : 0;
    };
    forEachCall(
        v, offered, chi_open,
        [&](const TileCounts& hand, const MeldList& melds, const TileCounts& seen, MeldType type,
            int32_t low) {
            TableView after_call = v;
            after_call.hand = hand;
            after_call.melds = melds;
            after_call.seen = seen;
            for (const DiscardOption& o : discardOptions(hand, called + 1, after_call.seen)) {
                TileCounts after = hand;
                --after[o.kind];
                const YakuReading y = readYaku(v, after, melds);
                if (y.path < 0.35f || (leading_last && y.han == 0)) continue;
                int32_t live = o.effective.unseen;
                int32_t sh = o.shanten;
                if (sh == 0) {
                    live = winsWithYaku(v, after, melds, o.effective.kinds);
                    if (live == 0) continue;
                }
                if (sh >= now) continue;  // a call must bring the hand closer
                const float value =
                    valueOf(handState(after_call, c, after, melds, sh, live, Mode::open)) -
                    dangerNow(after_call, c, o.kind);
                float& m = meld_value[meldIndex(type, low)];
                m = std::max(m, value);
                if (value > best_value) {
                    best_value = value;
                    best = {true, type, low};
                }
            }
        });
    // With nobody threatening, the quick calls of the Strong tier stand unless they cost
    // more than a little: the tables value a hand by how such hands fared, and the
    // fare of a hand that calls later is in its closed value.
    if (!threatened(c)) {
        const StrongCall quick = strongCallChoice(v, offered, chi_open);
        const MeldType as = quick.type == MeldType::quad ? MeldType::triple : quick.type;
        if (quick.call && meld_value[meldIndex(as, quick.low)] >= keep - kCallSlack) return quick;
    }
    // No open kan: it shows the hand and gives every seat a dora for one draw.
    return best.call ? best : none;
}

}  // namespace riichi
