#include "review/review.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "ai/expert_tier.hpp"
#include "records/replay.hpp"
#include "records/round_actions.hpp"
#include "rules/shanten.hpp"

namespace riichi::review {

using records::ReplayAction;
using records::RoundLog;

const char* decisionName(DecisionKind kind) {
    switch (kind) {
        case DecisionKind::discard:
            return "discard";
        case DecisionKind::riichi:
            return "riichi";
        case DecisionKind::call:
            return "call";
        case DecisionKind::kan:
            return "kan";
    }
    return "discard";
}

namespace {

// ---- the estimate's constants ----------------------------------------------------------------
// What a hand is worth when it wins, before its dora: a closed hand usually goes on to
// riichi, an open one is cheap. Rough averages of wins at our own tables.
constexpr float kClosedWin = 5200;
constexpr float kOpenWin = 3000;
constexpr float kDoraWin = 1400;  // each dora held adds about this much
// Deal-in: a tile of danger 1 against a riichi deals in about this often, and a riichi's
// hand costs about this much (its ura and ippatsu included).
constexpr float kDealInRate = 0.13f;
constexpr float kDealInCost = 6400;
// Each tile the seat itself does not take may still be a ron: three seats discard.
constexpr float kRonFactor = 2.2f;
// Riichi against quiet, when the two disagree: what a ready hand gains by declaring
// (one han more, ura dora) against what it risks (the deposit, no way to fold).
constexpr float kRiichiGain = 1800;
constexpr float kRiichiRisk = 2400;

std::string kindName(int32_t kind) {
    return kind >= 0 && kind < 34 ? MahjongTileData::fromInt(kind).getShortName() : "?";
}

// Unseen copies from the seat's point of view: what it neither holds nor sees.
int32_t unseenTotal(const TableView& v) {
    int32_t seen = 0;
    // Own melds are among the seen tiles already.
    for (int32_t k = 0; k < 34; ++k)
        seen += v.seen[static_cast<size_t>(k)] + v.hand[static_cast<size_t>(k)];
    return std::max(1, 136 - seen);
}

int32_t doraHeld(const TableView& v) {
    int32_t n = 0;
    for (const MahjongTileData& d : v.doras) {
        const int32_t k = d.realKind();
        if (k < 0) continue;
        n += v.hand[static_cast<size_t>(k)];
        for (const MeldData& m : v.melds)
            for (const MahjongTileData& t : m.group) n += t.realKind() == k;
    }
    return n;
}

bool isOpen(const TableView& v) {
    return std::any_of(v.melds.begin(), v.melds.end(), [](const MeldData& m) { return m.open; });
}

// The chance to go from `shanten` to a win within `draws` own draws. The first step
// is taken with chance `p` a draw (the hand's own effective tiles); the later ones with
// the acceptance hands usually have there (a ready hand's wait about six tiles, a hand
// one step away about twenty), out of `unseen`. The last step also wins by ron.
float winChance(int32_t shanten, float p, int32_t draws, float unseen) {
    if (shanten < 0) return 1;
    const int32_t steps = std::min(shanten + 1, 7);
    std::array<float, 8> at{};  // at[j]: chance of having made j steps
    at[0] = 1;
    for (int32_t d = 0; d < draws; ++d) {
        for (int32_t j = steps - 1; j >= 0; --j) {
            const int32_t left = steps - j;  // steps still to go, this one included
            float q = j == 0 ? p : (left == 1 ? 6.0f / unseen : 20.0f / unseen);
            if (left == 1) q = std::min(0.95f, q * kRonFactor);
            at[static_cast<size_t>(j) + 1] += at[static_cast<size_t>(j)] * q;
            at[static_cast<size_t>(j)] *= 1 - q;
        }
    }
    return at[static_cast<size_t>(steps)];
}

float handValue(const TableView& v, int32_t shanten) {
    // A closed ready hand may declare at once: riichi's han is as good as held.
    const bool riichi = v.in_riichi || (!isOpen(v) && shanten == 0);
    const float base = isOpen(v) ? kOpenWin : (riichi ? kClosedWin * 1.25f : kClosedWin);
    return base + kDoraWin * static_cast<float>(doraHeld(v));
}

MeldData meldOf(const records::CallEntry& c) {
    MeldData m;
    // Every kind holds its own tiles and the called one (a closed kan's fourth tile, an
    // added kan's added tile).
    for (int32_t code : c.own) m.group.push_back(records::tileFromCode(code));
    m.group.push_back(records::tileFromCode(c.called));
    switch (c.kind) {
        case records::CallEntry::Kind::chi:
            m.meld_type = MeldType::straight;
            break;
        case records::CallEntry::Kind::pon:
            m.meld_type = MeldType::triple;
            break;
        default:
            m.meld_type = MeldType::quad;
    }
    m.open = c.kind != records::CallEntry::Kind::closed_kan;
    m.meld_suit = m.group.empty() ? TileSuit::bamboo : m.group[0].suit;
    m.sortMeldData();
    return m;
}

// ---- the table as the reviewed seat sees it -----------------------------------------------
// The match's last round: the fourth deal of its last wind.
bool isLastRound(const records::MatchRecord& record, const RoundLog& round) {
    return round.kyoku % 4 == 3 && round.kyoku / 4 == record.rule.winds - 1;
}

class Board {
  public:
    Board(const RoundLog& round, int32_t seat, const std::array<int32_t, 4>& points,
          bool last_round)
        : round_(round), seat_(seat), points_(points), last_round_(last_round) {
        for (size_t s = 0; s < 4; ++s)
            for (int32_t code : round.seats[s].hand) take(static_cast<int32_t>(s), code);
        for (size_t i = 0; i < round.dora.size() && i < 1; ++i) revealIndicator();
    }

    Position position() const {
        Position p;
        TableView& v = p.view;
        v.hand = hands_[static_cast<size_t>(seat_)];
        v.melds = melds_[static_cast<size_t>(seat_)];
        v.seen = seen_;
        for (size_t s = 0; s < 4; ++s) {
            v.rivers[s] = rivers_[s];
            v.called[s] = called_[s];
        }
        v.riichi_at = riichi_at_;
        v.self = seat_;
        v.in_riichi = riichi_at_[static_cast<size_t>(seat_)] >= 0;
        v.doras = doras_;
        const int32_t dealer = round_.dealer();
        v.seat_wind = static_cast<int32_t>(TileValue::east) + (seat_ - dealer + 4) % 4;
        v.round_wind = static_cast<int32_t>(TileValue::east) + std::min(round_.kyoku / 4, 3);
        v.standing.points = points_;
        v.standing.last_round = last_round_;
        v.standing.dealer = dealer;
        v.standing.deposits = round_.deposits + riichis_;
        v.standing.honba = round_.honba;
        p.live_left = std::max(0, 70 - live_drawn_ - kans_);
        p.turn = turns_;
        p.dealer = dealer;
        p.points = points_[static_cast<size_t>(seat_)];
        return p;
    }

    void apply(const ReplayAction& a) {
        const size_t s = static_cast<size_t>(a.seat);
        switch (a.kind) {
            case ReplayAction::Kind::draw:
                take(a.seat, a.tile);
                if (!a.replacement) ++live_drawn_;
                break;
            case ReplayAction::Kind::discard: {
                drop(a.seat, a.tile);
                rivers_[s].push_back(records::tileFromCode(a.tile));
                addSeen(a.tile);
                if (a.riichi) {
                    riichi_at_[s] = rivers_[s].count() - 1;
                    points_[s] -= 1000;
                    ++riichis_;
                }
                if (a.seat == seat_) ++turns_;
                break;
            }
            case ReplayAction::Kind::chi:
            case ReplayAction::Kind::pon:
            case ReplayAction::Kind::open_kan: {
                for (int32_t code : a.call.own) drop(a.seat, code);
                const MeldData m = meldOf(a.call);
                melds_[s].push_back(m);
                for (const MahjongTileData& t : m.group) called_[s].push_back(t);
                // The claimed tile was already seen in the river; the seat's own tiles now show.
                for (int32_t code : a.call.own) see(a.seat, code);
                if (a.kind == ReplayAction::Kind::open_kan) {
                    ++kans_;
                    revealIndicator();
                }
                break;
            }
            case ReplayAction::Kind::closed_kan: {
                // The table's visible counts leave a kan from the hand out (its tiles lie
                // in the calls, not counted again); the seats read those counts, so the
                // review does too and a tier agrees with its own play.
                std::vector<int32_t> four = a.call.own;
                four.push_back(a.call.called);
                for (int32_t code : four) drop(a.seat, code);
                const MeldData m = meldOf(a.call);
                melds_[s].push_back(m);
                for (const MahjongTileData& t : m.group) called_[s].push_back(t);
                ++kans_;
                revealIndicator();
                break;
            }
            case ReplayAction::Kind::added_kan: {
                drop(a.seat, a.tile);
                const int32_t k = records::kindOfCode(a.tile);
                for (MeldData& m : melds_[s])
                    if (m.meld_type == MeldType::triple && m.group[0].realKind() == k) {
                        m.group.push_back(records::tileFromCode(a.tile));
                        m.meld_type = MeldType::quad;
                    }
                called_[s].push_back(records::tileFromCode(a.tile));
                ++kans_;
                revealIndicator();
                break;
            }
            default:
                break;
        }
    }

  private:
    void take(int32_t seat, int32_t code) {
        const int32_t k = records::kindOfCode(code);
        if (k < 0) return;
        auto& h = hands_[static_cast<size_t>(seat)][static_cast<size_t>(k)];
        h = static_cast<int8_t>(h + 1);
    }
    void drop(int32_t seat, int32_t code) {
        const int32_t k = records::kindOfCode(code);
        if (k < 0) return;
        auto& h = hands_[static_cast<size_t>(seat)][static_cast<size_t>(k)];
        if (h > 0) h = static_cast<int8_t>(h - 1);
    }
    // A tile a call shows (its own tiles; the claimed one was seen in the river) counts as
    // seen for every seat, the caller's own included, as the table counts it.
    void see(int32_t, int32_t code) { addSeen(code); }
    void addSeen(int32_t code) {
        const int32_t k = records::kindOfCode(code);
        if (k < 0) return;
        seen_[static_cast<size_t>(k)] =
            static_cast<int8_t>(std::min(4, seen_[static_cast<size_t>(k)] + 1));
    }
    void revealIndicator() {
        if (indicators_ >= round_.dora.size()) return;
        const int32_t code = round_.dora[indicators_++];
        addSeen(code);
        MahjongTileData d = records::tileFromCode(code);
        if (!d.isValid()) return;
        d.setDora();
        doras_.push_back(d);
    }

    const RoundLog& round_;
    int32_t seat_;
    std::array<int32_t, 4> points_;
    bool last_round_ = false;
    int32_t riichis_ = 0;
    std::array<TileCounts, 4> hands_{};
    std::array<MeldList, 4> melds_;
    std::array<TileList, 4> rivers_;
    std::array<TileList, 4> called_;
    std::array<int32_t, 4> riichi_at_{-1, -1, -1, -1};
    TileCounts seen_{};
    TileList doras_;
    size_t indicators_ = 0;
    int32_t live_drawn_ = 0;
    int32_t kans_ = 0;
    int32_t turns_ = 0;
};

float maxThreat(const TableView& v) {
    float t = 0;
    for (int32_t s = 0; s < 4; ++s)
        if (s != v.self) t = std::max(t, threatOf(v, s));
    return t;
}

Choice passChoice(const Position& p) {
    Choice c;
    c.text = "pass";
    const int32_t called = p.view.melds.count();
    // NOLINTNEXTLINE(bugprone-signed-char-misuse): a small number, -1 when complete
    c.shanten = shanten(p.view.hand, called).best();
    const EffectiveTiles e = effectiveTiles(p.view.hand, called, p.view.seen);
    c.effective_kinds = e.kindCount();
    c.effective_unseen = e.unseen;
    const float pr = static_cast<float>(e.unseen) / static_cast<float>(unseenTotal(p.view));
    c.value = winChance(c.shanten, pr, p.live_left / 4, static_cast<float>(unseenTotal(p.view))) *
              handValue(p.view, c.shanten);
    return c;
}

// The best discard's estimate of a 14-tile position (after a call: the hand it would hold).
Choice bestDiscard(const Position& p) {
    Choice best;
    best.value = -1e9f;
    for (int32_t k = 0; k < 34; ++k) {
        if (p.view.hand[static_cast<size_t>(k)] == 0) continue;
        const Choice c = judgeDiscard(p, k);
        if (c.value > best.value) best = c;
    }
    return best;
}

bool canPon(const TableView& v, int32_t k) {
    return v.hand[static_cast<size_t>(k)] >= 2;
}
bool canChi(const TableView& v, int32_t k) {
    if (k >= 27) return false;
    const int32_t n = k % 9;
    auto has = [&](int32_t d) {
        const int32_t m = n + d;
        const int32_t kind = k + d;
        return m >= 0 && m < 9 && v.hand[static_cast<size_t>(kind)] > 0;
    };
    return (has(-2) && has(-1)) || (has(-1) && has(1)) || (has(1) && has(2));
}

// The next action that answers a discard (a claim or a win on it), if any.
const ReplayAction* claimAfter(const std::vector<ReplayAction>& actions, size_t i) {
    if (i + 1 >= actions.size()) return nullptr;
    const ReplayAction& n = actions[i + 1];
    switch (n.kind) {
        case ReplayAction::Kind::chi:
        case ReplayAction::Kind::pon:
        case ReplayAction::Kind::open_kan:
        case ReplayAction::Kind::ron:
            return &n;
        default:
            return nullptr;
    }
}

void finish(Review& r) {
    r.discards = 0;
    r.agreed = 0;
    r.kept_best_shanten = 0;
    r.kept_best_acceptance = 0;
    r.avoidable_deal_ins = 0;
    r.total_cost = 0;
    for (const Decision& d : r.decisions) {
        r.agreed += d.agree;
        r.total_cost += d.cost;
        r.avoidable_deal_ins += d.avoidable_deal_in;
        if (d.kind == DecisionKind::discard) {
            ++r.discards;
            r.kept_best_shanten += d.best_shanten;
            r.kept_best_acceptance += d.best_acceptance;
        }
    }
    r.rating = ratingFor(r.total_cost, static_cast<int32_t>(r.decisions.size()));
    std::vector<int32_t> order(r.decisions.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        return r.decisions[static_cast<size_t>(a)].cost > r.decisions[static_cast<size_t>(b)].cost;
    });
    r.costliest.clear();
    for (int32_t i : order) {
        if (r.costliest.size() >= 5 || r.decisions[static_cast<size_t>(i)].cost <= 0) break;
        r.costliest.push_back(i);
    }
}

std::string whereOf(const RoundLog& round, const Position& p) {
    return round.name() + ", turn " + std::to_string(p.turn + 1);
}

// The reviewing tier's choices: the Expert's by expected points, else the Strong tier's.
int32_t tierDiscard(AITier t, const TableView& v) {
    return t == AITier::expert ? expertDiscard(v) : strongDiscard(v);
}
bool tierRiichi(AITier t, const TableView& v) {
    return t == AITier::expert ? expertRiichi(v) : strongRiichi(v);
}
StrongCall tierCall(AITier t, const TableView& v, int32_t offered, bool chi_open) {
    return t == AITier::expert ? expertCallChoice(v, offered, chi_open)
                               : strongCallChoice(v, offered, chi_open);
}
bool tierKan(AITier t, const TableView& v, int32_t kind) {
    return t == AITier::expert ? expertKan(v, kind) : strongKan(v, kind);
}

bool mayRiichi(const Position& p) {
    return !isOpen(p.view) && p.points >= 1000 && p.live_left >= 4 &&
           shanten(p.view.hand, p.view.melds.count()).best() <= 0;
}

}  // namespace

std::array<float, 34> expertValues(const Position& p) {
    TableView v = p.view;
    v.in_riichi = mayRiichi(p) && expertRiichi(p.view);
    return expertDiscardValues(v);
}

Decision judgeDiscardDecision(const Position& p, int32_t played, AITier tier) {
    Decision d;
    d.kind = DecisionKind::discard;
    d.player = judgeDiscard(p, played);
    // Riichi is chosen before the discard: a seat that declares then throws only what
    // keeps the hand ready.
    TableView tier_view = p.view;
    tier_view.in_riichi = mayRiichi(p) && tierRiichi(tier, p.view);
    int32_t tier_kind = tierDiscard(tier, tier_view);
    if (tier_kind < 0) tier_kind = played;
    d.tier = judgeDiscard(p, tier_kind);
    d.agree = tier_kind == played;
    int32_t best_sh = 99, best_acc = -1;
    std::array<Choice, 34> all{};
    for (int32_t k = 0; k < 34; ++k) {
        if (p.view.hand[static_cast<size_t>(k)] == 0) continue;
        all[static_cast<size_t>(k)] = judgeDiscard(p, k);
        best_sh = std::min(best_sh, all[static_cast<size_t>(k)].shanten);
    }
    for (int32_t k = 0; k < 34; ++k)
        if (p.view.hand[static_cast<size_t>(k)] > 0 &&
            all[static_cast<size_t>(k)].shanten == best_sh)
            best_acc = std::max(best_acc, all[static_cast<size_t>(k)].effective_unseen);
    d.best_shanten = d.player.shanten == best_sh;
    d.best_acceptance = d.best_shanten && d.player.effective_unseen == best_acc;
    if (tier == AITier::expert) {
        // The tier's own measure: its expected points of each discard.
        const std::array<float, 34> values = expertDiscardValues(tier_view);
        d.tier.value = values[static_cast<size_t>(tier_kind)];
        if (played >= 0 && played < 34) d.player.value = values[static_cast<size_t>(played)];
    }
    d.cost = d.agree ? 0 : std::max(0.0f, d.tier.value - d.player.value);
    return d;
}

// ---- the estimate ---------------------------------------------------------------------------

Position afterDiscard(const Position& p, int32_t kind) {
    Position q = p;
    auto& h = q.view.hand[static_cast<size_t>(kind)];
    if (h > 0) h = static_cast<int8_t>(h - 1);
    q.view.rivers[static_cast<size_t>(q.view.self)].push_back(MahjongTileData::fromInt(kind));
    return q;
}

Choice judgeDiscard(const Position& p, int32_t kind) {
    Choice c;
    c.discard = kind;
    c.text = kindName(kind);
    const Position q = afterDiscard(p, kind);
    const int32_t called = q.view.melds.count();
    // NOLINTNEXTLINE(bugprone-signed-char-misuse): a small number, -1 when complete
    c.shanten = shanten(q.view.hand, called).best();
    TileCounts seen = p.view.seen;
    seen[static_cast<size_t>(kind)] =
        static_cast<int8_t>(std::min(4, seen[static_cast<size_t>(kind)] + 1));
    const EffectiveTiles e = effectiveTiles(q.view.hand, called, seen);
    c.effective_kinds = e.kindCount();
    c.effective_unseen = e.unseen;
    const float pr = static_cast<float>(e.unseen) / static_cast<float>(unseenTotal(q.view));
    // Someone else may win first: a threat shortens the round for everybody.
    const float hurry = 1 - 0.35f * maxThreat(p.view);
    float value =
        winChance(c.shanten, pr, p.live_left / 4, static_cast<float>(unseenTotal(q.view))) *
        handValue(q.view, c.shanten) * hurry;
    for (int32_t s = 0; s < 4; ++s) {
        if (s == p.view.self) continue;
        const float threat = threatOf(p.view, s);
        const float danger = threat > 0 ? dangerAgainst(p.view, s, kind) : 0;
        c.danger[static_cast<size_t>(s)] = danger;
        // An open hand's win is cheaper than a riichi's.
        const float cost = threat >= 1 ? kDealInCost : kDealInCost * 0.6f;
        value -= threat * danger * kDealInRate * cost;
    }
    c.value = value;
    return c;
}

int32_t ratingFor(double total_cost, int32_t decisions) {
    if (decisions <= 0) return 100;
    const double per = total_cost / decisions;
    return static_cast<int32_t>(std::lround(100.0 * std::exp(-per / 150.0)));
}

int32_t Review::nextMistake(int32_t from) const {
    for (int32_t i = std::max(0, from + 1); i < static_cast<int32_t>(decisions.size()); ++i)
        if (!decisions[static_cast<size_t>(i)].agree) return i;
    return -1;
}

int32_t Review::previousMistake(int32_t from) const {
    for (int32_t i = std::min(from, static_cast<int32_t>(decisions.size())) - 1; i >= 0; --i)
        if (!decisions[static_cast<size_t>(i)].agree) return i;
    return -1;
}

int32_t defaultSeat(const records::MatchRecord& record) {
    for (size_t s = 0; s < 4; ++s)
        if (record.names[s] == "YOU") return static_cast<int32_t>(s);
    return 0;
}

// ---- reviewing a record -------------------------------------------------------------------

bool reviewRecord(const records::MatchRecord& record, const ReviewOptions& options, Review& out,
                  std::string& error) {
    out = Review{};
    const int32_t seat = options.seat >= 0 ? options.seat : defaultSeat(record);
    if (seat > 3) {
        error = "seat " + std::to_string(seat) + " is no seat (0 .. 3)";
        return false;
    }
    out.seat = seat;
    out.tier = options.tier;
    if (options.check_replay) {
        const records::ReplayReport report = records::checkRecord(record);
        if (!report.consistent) {
            error = "the record does not replay: " + report.problem;
            return false;
        }
    }
    for (size_t ri = 0; ri < record.rounds.size(); ++ri) {
        const RoundLog& round = record.rounds[ri];
        std::vector<ReplayAction> actions;
        std::string why;
        if (!records::roundActions(round, actions, why)) {
            error = "round " + round.name() + ": " + why;
            return false;
        }
        Board board(round, seat, round.scores, isLastRound(record, round));
        for (size_t i = 0; i < actions.size(); ++i) {
            const ReplayAction& a = actions[i];
            const int32_t ai = static_cast<int32_t>(i);
            // ---- the seat's own discard (and riichi): judged before it is made
            if (a.kind == ReplayAction::Kind::discard && a.seat == seat) {
                const Position p = board.position();
                if (!p.view.in_riichi) {
                    const int32_t played = records::kindOfCode(a.tile);
                    Decision d = judgeDiscardDecision(p, played, options.tier);
                    d.round = static_cast<int32_t>(ri);
                    d.action = ai;
                    d.where = whereOf(round, p);
                    const bool may_riichi = mayRiichi(p);
                    const bool tier_riichi = may_riichi && tierRiichi(options.tier, p.view);
                    // Dealt in while a tile safe against the winner was held.
                    const ReplayAction* answer = claimAfter(actions, i);
                    if (answer && answer->kind == ReplayAction::Kind::ron) {
                        const int32_t winner = answer->seat;
                        bool safe_held = false;
                        for (int32_t k = 0; k < 34; ++k)
                            if (p.view.hand[static_cast<size_t>(k)] > 0 && k != played &&
                                threatOf(p.view, winner) > 0 &&
                                dangerAgainst(p.view, winner, k) <= 0)
                                safe_held = true;
                        d.avoidable_deal_in = safe_held && d.player.shanten >= 1;
                        // The deal-in itself is the loss the estimate cannot see beforehand.
                        if (d.avoidable_deal_in && !d.agree) {
                            const float lost = static_cast<float>(
                                -std::min(0, round.result.deltas[static_cast<size_t>(seat)]));
                            d.cost = std::max(d.cost, lost);
                        }
                    }
                    out.decisions.push_back(d);
                    // Riichi or quiet, where the discard left a closed hand ready (a discard
                    // that breaks the hand is judged as a discard).
                    if (may_riichi && (a.riichi || d.player.shanten == 0)) {
                        Decision r;
                        r.round = d.round;
                        r.action = ai;
                        r.where = d.where;
                        r.kind = DecisionKind::riichi;
                        r.player.take = a.riichi;
                        r.player.text = a.riichi ? "riichi" : "quiet";
                        r.tier.take = tier_riichi;
                        r.tier.text = r.tier.take ? "riichi" : "quiet";
                        r.player.shanten = r.tier.shanten = 0;
                        r.agree = r.player.take == r.tier.take;
                        if (!r.agree) {
                            const float threat = maxThreat(p.view);
                            r.cost = r.tier.take ? kRiichiGain * (1 - 0.5f * threat)
                                                 : kRiichiRisk * (0.3f + threat);
                        }
                        out.decisions.push_back(r);
                    }
                }
            }
            // ---- a call on another seat's discard, or the pass of one
            if (a.kind == ReplayAction::Kind::discard && a.seat != seat) {
                board.apply(a);
                const Position p = board.position();
                const int32_t k = records::kindOfCode(a.tile);
                const ReplayAction* answer = claimAfter(actions, i);
                const bool chi_open = (a.seat + 1) % 4 == seat;
                const bool could = !p.view.in_riichi && p.live_left > 0 && k >= 0 &&
                                   (canPon(p.view, k) || (chi_open && canChi(p.view, k)));
                // A claim by another seat that outranks ours leaves nothing to judge.
                const bool taken_by_other =
                    answer && answer->seat != seat &&
                    (answer->kind != ReplayAction::Kind::chi || !canPon(p.view, k));
                if (could && !taken_by_other) {
                    Decision d;
                    d.round = static_cast<int32_t>(ri);
                    d.action = ai + 1;
                    d.where = whereOf(round, p);
                    d.kind = DecisionKind::call;
                    const bool called =
                        answer && answer->seat == seat && answer->kind != ReplayAction::Kind::ron;
                    const StrongCall tier = tierCall(options.tier, p.view, k, chi_open);
                    const Choice pass = passChoice(p);
                    // What calling gives: the best discard after the simplest such call.
                    Choice call = pass;
                    if (tier.call || called) {
                        Position c = p;
                        auto& h = c.view.hand;
                        MeldData m;
                        if (called) {
                            m = meldOf(answer->call);
                            for (int32_t code : answer->call.own) {
                                const int32_t o = records::kindOfCode(code);
                                if (o >= 0 && h[static_cast<size_t>(o)] > 0)
                                    h[static_cast<size_t>(o)]--;
                            }
                        } else if (tier.type == MeldType::straight && tier.low >= 0) {
                            for (int32_t o = tier.low; o < tier.low + 3; ++o)
                                if (o != k && h[static_cast<size_t>(o)] > 0)
                                    h[static_cast<size_t>(o)]--;
                            m = MeldData(MahjongTileData::fromInt(tier.low),
                                         MahjongTileData::fromInt(tier.low + 1),
                                         MahjongTileData::fromInt(tier.low + 2), MeldType::straight,
                                         true);
                        } else {
                            h[static_cast<size_t>(k)] =
                                static_cast<int8_t>(std::max(0, h[static_cast<size_t>(k)] - 2));
                            m = MeldData(MahjongTileData::fromInt(k), MahjongTileData::fromInt(k),
                                         MahjongTileData::fromInt(k), MeldType::triple, true);
                        }
                        c.view.melds.push_back(m);
                        call = bestDiscard(c);
                    }
                    d.player = called ? call : pass;
                    d.tier = tier.call ? call : pass;
                    const char* what = [&] {
                        if (called)
                            return answer->kind == ReplayAction::Kind::chi
                                       ? "chi "
                                       : (answer->kind == ReplayAction::Kind::pon ? "pon "
                                                                                  : "kan ");
                        return "";
                    }();
                    d.player.take = called;
                    d.player.text = called ? std::string(what) + kindName(k) : "pass";
                    d.tier.take = tier.call;
                    d.tier.text =
                        tier.call
                            ? std::string(tier.type == MeldType::straight
                                              ? "chi "
                                              : (tier.type == MeldType::quad ? "kan " : "pon ")) +
                                  kindName(k)
                            : "pass";
                    d.agree = called == tier.call;
                    // A call the tier refuses usually leaves no yaku or folds a hand it
                    // should keep: at least a small loss even where the shapes look alike.
                    d.cost = d.agree ? 0 : std::max(250.0f, std::fabs(call.value - pass.value));
                    out.decisions.push_back(d);
                }
                continue;
            }
            // ---- a kan of the seat's own
            if ((a.kind == ReplayAction::Kind::closed_kan ||
                 a.kind == ReplayAction::Kind::added_kan) &&
                a.seat == seat) {
                const Position p = board.position();
                const int32_t k = records::kindOfCode(a.tile);
                Decision d;
                d.round = static_cast<int32_t>(ri);
                d.action = ai;
                d.where = whereOf(round, p);
                d.kind = DecisionKind::kan;
                d.player.take = true;
                d.player.text = "kan " + kindName(k);
                d.tier.take = k >= 0 && tierKan(options.tier, p.view, k);
                d.tier.text = d.tier.take ? d.player.text : "no kan";
                d.agree = d.tier.take;
                d.cost = d.agree ? 0 : 300.0f * (0.5f + maxThreat(p.view));
                out.decisions.push_back(d);
            }
            board.apply(a);
        }
    }
    finish(out);
    return true;
}

std::optional<Position> positionAt(const records::MatchRecord& record, int32_t seat, int32_t round,
                                   int32_t action) {
    if (seat < 0 || seat > 3 || round < 0 || round >= static_cast<int32_t>(record.rounds.size()))
        return std::nullopt;
    const RoundLog& log = record.rounds[static_cast<size_t>(round)];
    std::vector<ReplayAction> actions;
    std::string why;
    if (!records::roundActions(log, actions, why) || action < 0 ||
        action >= static_cast<int32_t>(actions.size()))
        return std::nullopt;
    Board board(log, seat, log.scores, isLastRound(record, log));
    for (int32_t i = 0; i < action; ++i) board.apply(actions[static_cast<size_t>(i)]);
    return board.position();
}

}  // namespace riichi::review
