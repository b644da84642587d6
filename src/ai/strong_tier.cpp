// The Strong tier. Sections: reading the hand (yaku in reach, value), threats and
// danger, the discard (efficiency, then push or fold), riichi and kans, calls.

#include "ai/strong_tier.hpp"

#include <algorithm>
#include <bit>

#include "ai/strong_detail.hpp"

namespace riichi {
namespace strong_detail {

// ---- reading the hand ------------------------------------------------------------------

int32_t windKind(int32_t wind) {
    return kWindBase + wind - static_cast<int32_t>(TileValue::east);
}

// Han a triplet of `k` is worth to this seat: dragons, its seat wind and the round wind.
int32_t honourHan(const TableView& v, int32_t k) {
    if (k < kWindBase) return 0;
    if (k >= kFirstDragon) return 1;
    return (k == windKind(v.seat_wind)) + (k == windKind(v.round_wind));
}

bool isSimple(int32_t k) {
    return k < 27 && k % 9 != 0 && k % 9 != 8;
}

bool handOpen(const MeldList& melds) {
    for (const MeldData& m : melds)
        if (m.open) return true;
    return false;
}

int32_t meldKind(const MeldData& m) {
    for (const MahjongTileData& t : m.group)
        if (t.realKind() >= 0) return t.realKind();
    return -1;
}

int32_t unseenCopies(const TableView& v, int32_t k) {
    return std::max(0, 4 - v.seen[k] - v.hand[k]);
}

// `hand` is the concealed part after a discard (or before a draw). A closed hand always
// has riichi and tsumo in reach; an open one needs a value triplet, all simples or one
// suit, counted as in reach when at most one or two tiles stand in the way.
YakuReading readYaku(const TableView& v, const TileCounts& hand, const MeldList& melds) {
    YakuReading r;
    bool melds_simple = true;
    int meld_suits = 0;  // bit per number suit among the melds
    for (const MeldData& m : melds) {
        const int32_t k = meldKind(m);
        if (k < 0) continue;
        if (m.meld_type != MeldType::straight) r.han += honourHan(v, k);
        for (const MahjongTileData& t : m.group) {
            const int32_t tk = t.realKind();
            if (tk < 0) continue;
            melds_simple = melds_simple && isSimple(tk);
            if (tk < 27) meld_suits |= 1 << (tk / 9);
        }
    }
    int outside = 0;               // terminals and honours in the concealed part
    std::array<int, 3> in_suit{};  // concealed tiles per number suit
    float honour_pairs = 0;        // value pairs that a third copy could still make
    for (int32_t k = 0; k < 34; ++k) {
        if (hand[k] == 0) continue;
        if (!isSimple(k)) outside += hand[k];
        if (k < 27) in_suit[static_cast<size_t>(k / 9)] += hand[k];
        if (honourHan(v, k) > 0) {
            if (hand[k] >= 3)
                r.han += honourHan(v, k);
            else if (hand[k] == 2 && unseenCopies(v, k) > 0)
                honour_pairs += unseenCopies(v, k) >= 2 ? 0.6f : 0.4f;
        }
    }
    const bool open = handOpen(melds);
    if (melds_simple && outside == 0) ++r.han;
    // One suit: the suit with most tiles, the others counted as tiles in the way.
    int best_suit = -1, best_count = -1;
    for (int s = 0; s < 3; ++s) {
        const int n = in_suit[static_cast<size_t>(s)] + ((meld_suits >> s) & 1) * 6;
        if (n > best_count) best_count = n, best_suit = s;
    }
    int off_suit = 0;
    for (int s = 0; s < 3; ++s)
        if (s != best_suit) off_suit += in_suit[static_cast<size_t>(s)];
    const bool meld_one_suit = (meld_suits & ~(1 << best_suit)) == 0;
    if (meld_one_suit && off_suit == 0) r.han += open ? 2 : 3;
    if (!open || r.han > 0) {
        r.path = 1;
        return r;
    }
    float path = honour_pairs;
    if (melds_simple) path = std::max(path, outside <= 1 ? 0.7f : outside == 2 ? 0.35f : 0.0f);
    if (meld_one_suit) path = std::max(path, off_suit <= 1 ? 0.7f : off_suit == 2 ? 0.35f : 0.0f);
    r.path = std::min(path, 0.9f);
    return r;
}

int32_t doraCount(const TableView& v, const TileCounts& hand, const MeldList& melds) {
    int32_t n = 0;
    for (const MahjongTileData& d : v.doras) {
        const int32_t k = d.realKind();
        if (k < 0) continue;
        n += hand[k];
        for (const MeldData& m : melds)
            for (const MahjongTileData& t : m.group) n += t.realKind() == k;
    }
    return n;
}

// Han the hand can expect at its win: the yaku it holds, dora, and riichi for a closed
// hand (`with_riichi`).
float expectedHan(const TableView& v, const TileCounts& hand, const MeldList& melds,
                  bool with_riichi) {
    const YakuReading y = readYaku(v, hand, melds);
    float han = static_cast<float>(y.han + doraCount(v, hand, melds));
    if (with_riichi && !handOpen(melds)) han += 1.0f;
    return han;
}

// The factor on a hand's effective tiles for what it can be worth; an open hand with no
// yaku in reach cannot win at all.
float valueFactor(const TableView& v, const TileCounts& hand, const MeldList& melds) {
    const YakuReading y = readYaku(v, hand, melds);
    float han = static_cast<float>(y.han + doraCount(v, hand, melds));
    if (!handOpen(melds)) han += 1.0f;
    return (1.0f + 0.35f * std::min(han, 6.0f)) * std::max(y.path, 0.05f);
}

// ---- threats and danger --------------------------------------------------------------

bool inRiver(const TileList& river, int32_t k, int32_t from) {
    for (int32_t i = std::max(from, 0); i < river.count(); ++i)
        if (river[static_cast<size_t>(i)].realKind() == k) return true;
    return false;
}

// The number suit an open hand's calls all lie in (honours aside), or -1.
int32_t flushSuit(const TileList& called) {
    int suits = 0;
    for (const MahjongTileData& t : called) {
        const int32_t k = t.realKind();
        if (k >= 0 && k < 27) suits |= 1 << (k / 9);
    }
    return std::popcount(static_cast<unsigned>(suits)) == 1
               ? std::countr_zero(static_cast<unsigned>(suits))
               : -1;
}

float maxThreat(const TableView& v) {
    float t = 0;
    for (int32_t s = 0; s < 4; ++s) t = std::max(t, threatOf(v, s));
    return t;
}

float riskOf(const TableView& v, int32_t kind) {
    float d = 0;
    for (int32_t s = 0; s < 4; ++s) {
        const float t = threatOf(v, s);
        if (t > 0) d += t * dangerAgainst(v, s, kind);
    }
    return d;
}

// ---- the discard ---------------------------------------------------------------------------

// The best weighed effective-tile count after one more draw and discard, averaged over
// the effective draws: the look one step ahead that splits tied discards.
float lookAhead(const TableView& v, const TileCounts& after_discard, const TileCounts& seen,
                uint64_t kinds) {
    float total = 0;
    int n = 0;
    for (uint64_t bits = kinds; bits; bits &= bits - 1) {
        const int32_t k = std::countr_zero(bits);
        TileCounts drawn = after_discard;
        ++drawn[k];
        float best = 0;
        for (const DiscardOption& o : discardOptions(drawn, v.melds.count(), seen))
            best = std::max(best,
                            static_cast<float>(o.effective.unseen) * (o.shanten < 0 ? 4.0f : 1.0f));
        total += best * static_cast<float>(std::max(1, unseenCopies(v, k)));
        ++n;
    }
    return n ? total / static_cast<float>(n) : 0;
}

// Unseen copies of the winning tiles `kinds` of a ready hand that complete it with a yaku
// in shape: an open hand wins on no other.
int32_t winsWithYaku(const TableView& v, const TileCounts& ready, const MeldList& melds,
                     uint64_t kinds) {
    int32_t n = 0;
    for (uint64_t bits = kinds; bits; bits &= bits - 1) {
        const int32_t k = std::countr_zero(bits);
        TileCounts won = ready;
        ++won[k];
        if (readYaku(v, won, melds).han > 0) n += unseenCopies(v, k);
    }
    return n;
}

engine::FixedList<Scored, 14> scoreOptions(const TableView& v) {
    engine::FixedList<Scored, 14> scored;
    const bool open = handOpen(v.melds);
    for (const DiscardOption& o : discardOptions(v.hand, v.melds.count(), v.seen)) {
        Scored s;
        s.option = o;
        TileCounts after = v.hand;
        --after[o.kind];
        if (open && o.shanten == 0) {
            // Ready only on the tiles that bring a yaku; on none, it is no nearer than one
            // tile away.
            s.option.effective.unseen = winsWithYaku(v, after, v.melds, o.effective.kinds);
            if (s.option.effective.unseen == 0) s.option.shanten = 1;
        }
        s.efficiency =
            static_cast<float>(s.option.effective.unseen) * valueFactor(v, after, v.melds);
        s.risk = riskOf(v, o.kind);
        scored.push_back(s);
    }
    return scored;
}

bool moreEfficient(const Scored& a, const Scored& b) {
    if (a.option.shanten != b.option.shanten) return a.option.shanten < b.option.shanten;
    return a.efficiency > b.efficiency;
}

// Whether to keep playing for the win against the threats on the table, from the
// hand's shanten, its value, its wait and the turn.
bool pushes(const TableView& v, const Scored& top) {
    const float threat = maxThreat(v);
    if (threat <= 0) return true;
    TileCounts after = v.hand;
    --after[top.option.kind];
    const float han = expectedHan(v, after, v.melds, true);
    const int32_t turn = v.rivers[static_cast<size_t>(v.self)].count();
    const int32_t live = top.option.effective.unseen;
    const bool strong_threat = threat >= 0.9f;
    switch (top.option.shanten) {
        case -1:
        case 0:
            return live >= 2 || han >= 2 || (!strong_threat && live >= 1);
        case 1:
            // Against an open hand without dora or a value triplet, a one-step hand is worth
            // more than the deal-ins it risks until late: folding it gives its yaku away.
            return (han >= 3 && turn < 12) || (!strong_threat && turn < 10 && han >= 2) ||
                   (threat <= 0.6f && turn < 12);
        default:
            return !strong_threat && turn < 7 && han >= 2;
    }
}

}  // namespace strong_detail

using namespace strong_detail;

float threatOf(const TableView& v, int32_t opponent) {
    if (opponent == v.self || opponent < 0 || opponent > 3) return 0;
    if (v.riichi_at[static_cast<size_t>(opponent)] >= 0) return 1;
    const TileList& called = v.called[static_cast<size_t>(opponent)];
    const int32_t melds = called.count() / 3;
    if (melds < 2) return 0;
    bool valuable = flushSuit(called) >= 0;
    for (const MahjongTileData& t : called) {
        const int32_t k = t.realKind();
        if (k < 0) continue;
        for (const MahjongTileData& d : v.doras) valuable = valuable || d.realKind() == k;
        valuable = valuable || k >= kFirstDragon || k == windKind(v.round_wind);
    }
    if (melds >= 3) return valuable ? 0.8f : 0.6f;
    return valuable ? 0.45f : 0.0f;
}

float dangerAgainst(const TableView& v, int32_t opponent, int32_t kind) {
    if (threatOf(v, opponent) <= 0) return 0;
    const size_t opp = static_cast<size_t>(opponent);
    const int32_t at = v.riichi_at[opp];
    // Its own discards, and what passed it after the riichi without a ron.
    if (inRiver(v.rivers[opp], kind, 0)) return 0;
    if (at >= 0)
        for (size_t s = 0; s < 4; ++s)
            if (s != opp && inRiver(v.rivers[s], kind, at + 1)) return 0;
    const int32_t left = unseenCopies(v, kind);
    float d;
    if (kind >= kWindBase) {
        d = left == 0 ? 0.0f : left == 1 ? 0.1f : kind >= kFirstDragon ? 0.45f : 0.35f;
    } else {
        const int32_t r = kind % 9;  // 0-based rank
        static constexpr float kBase[9] = {0.45f, 0.6f, 0.8f, 1.0f, 1.0f, 1.0f, 0.8f, 0.6f, 0.45f};
        d = kBase[r];
        // Two-sided waits on it: below (r-2, r-1) and above (r+1, r+2). Each is ruled out by
        // suji (the tile three away in its river would be furiten) or by kabe (every copy of
        // the neighbour seen).
        auto blocked = [&](int32_t step) {
            const int32_t neighbour = kind + step;
            const bool kabe = v.seen[neighbour] + v.hand[neighbour] >= 4;
            const int32_t suji_rank = r + 3 * step;
            return kabe ||
                   (suji_rank >= 0 && suji_rank <= 8 && inRiver(v.rivers[opp], kind + 3 * step, 0));
        };
        int open_shapes = 0;
        if (r >= 2 && !blocked(-1)) ++open_shapes;
        if (r <= 6 && !blocked(1)) ++open_shapes;
        const int shapes = (r >= 2) + (r <= 6);
        if (open_shapes == 0)
            d *= 0.35f;
        else if (open_shapes < shapes)
            d *= 0.7f;
        if (left <= 1) d *= 0.6f;
        // An open hand all in one suit waits in that suit: the others are nearly safe.
        if (at < 0) {
            const int32_t suit = flushSuit(v.called[opp]);
            if (suit >= 0 && kind / 9 != suit) d *= 0.25f;
        }
    }
    for (const MahjongTileData& t : v.doras)
        if (t.realKind() == kind) d *= 1.4f;
    return d;
}

int32_t strongDiscard(const TableView& v) {
    engine::FixedList<Scored, 14> scored = scoreOptions(v);
    if (scored.empty()) return -1;

    if (v.in_riichi) {
        // The declaring discard: the ready hand with the most live winning tiles, weighed by
        // value, the safer discard between equals.
        const Scored* best = nullptr;
        for (const Scored& s : scored)
            if (s.option.shanten <= 0 &&
                (!best || s.efficiency > best->efficiency ||
                 (s.efficiency == best->efficiency && s.risk < best->risk)))
                best = &s;
        if (best) return best->option.kind;
    }

    if (maxThreat(v) > 0) {
        const Scored& top = *std::min_element(scored.begin(), scored.end(), moreEfficient);
        float safest = top.risk;
        for (const Scored& s : scored) safest = std::min(safest, s.risk);
        // The most efficient tile goes anyway when it is about as safe as the safest: a
        // suji tile is not safe while the seat's own discards are held.
        if (!pushes(v, top) && top.risk > safest + 0.05f) {
            // Folding: the safest tile, efficiency only between equally safe ones.
            return std::min_element(scored.begin(), scored.end(),
                                    [&](const Scored& a, const Scored& b) {
                                        if (a.risk != b.risk) return a.risk < b.risk;
                                        return moreEfficient(a, b);
                                    })
                ->option.kind;
        }
        // Pushing: keep the closest shape, trading effective tiles against danger.
        for (Scored& s : scored) s.efficiency *= 1.0f - 0.6f * std::min(s.risk, 1.5f) / 1.5f;
    }

    std::sort(scored.begin(), scored.end(), moreEfficient);
    // Ties on the count (a loose honour against a loose terminal, two equal partial sets):
    // a look one step ahead, then honours and terminals go first.
    int tied = 1;
    while (tied < scored.count() && tied < 4 &&
           scored[tied].option.shanten == scored[0].option.shanten &&
           scored[tied].efficiency >= scored[0].efficiency - 0.01f)
        ++tied;
    if (tied == 1) return scored[0].option.kind;
    int32_t best = scored[0].option.kind;
    float best_ahead = -1;
    for (int i = 0; i < tied; ++i) {
        const DiscardOption& o = scored[static_cast<size_t>(i)].option;
        TileCounts after = v.hand;
        --after[o.kind];
        TileCounts seen = v.seen;
        ++seen[o.kind];
        float ahead = lookAhead(v, after, seen, o.effective.kinds);
        if (!isSimple(o.kind)) ahead += 0.5f;
        if (ahead > best_ahead) {
            best_ahead = ahead;
            best = o.kind;
        }
    }
    return best;
}

// ---- riichi and kans ------------------------------------------------------------------------

bool strongRiichi(const TableView& v) {
    const Scored* best = nullptr;
    const engine::FixedList<Scored, 14> scored = scoreOptions(v);
    for (const Scored& s : scored)
        if (s.option.shanten <= 0 && (!best || s.efficiency > best->efficiency)) best = &s;
    if (!best || best->option.effective.unseen == 0) return false;
    const int32_t live = best->option.effective.unseen;
    // Against a riichi, a wait of one or two tiles is not worth giving up the fold for.
    if (live <= 2 && maxThreat(v) >= 0.9f) return false;
    TileCounts after = v.hand;
    --after[best->option.kind];
    const YakuReading y = readYaku(v, after, v.melds);
    // Without a yaku the hand can only win by riichi (or by its own draw).
    if (y.han == 0) return true;
    // With a yaku, a thin wait wins more often quiet: the others do not fold against it.
    if (live <= 4) return false;
    const float quiet = expectedHan(v, after, v.melds, false);
    const int32_t turn = v.rivers[static_cast<size_t>(v.self)].count();
    // Worth a mangan already, or too late for the riichi to pay: stay quiet and keep the
    // others discarding into it.
    return quiet < 4 && turn < 14;
}

bool strongKan(const TableView& v, int32_t kind) {
    if (kind < 0 || kind >= 34 || maxThreat(v) >= 0.45f) return false;
    int32_t now = Shanten::kNoShanten;
    for (const DiscardOption& o : discardOptions(v.hand, v.melds.count(), v.seen))
        now = std::min(now, o.shanten);
    TileCounts after = v.hand;
    int32_t melds = v.melds.count();
    if (after[kind] == 4) {  // closed: four tiles leave the hand for a new quad
        after[kind] = 0;
        ++melds;
    } else if (after[kind] >= 1) {  // added: one tile joins its pon
        --after[kind];
    } else {
        return false;
    }
    return now <= 2 && shanten(after, melds).best() <= now;
}

// ---- calls ------------------------------------------------------------------------------

namespace {
bool leadsTheTable(const TableView& v) {
    const auto& p = v.standing.points;
    for (int32_t s = 0; s < 4; ++s)
        if (s != v.self && p[static_cast<size_t>(s)] >= p[static_cast<size_t>(v.self)])
            return false;
    return true;
}
}  // namespace

StrongCall strongCallChoice(const TableView& v, int32_t offered, bool chi_open) {
    StrongCall none;
    if (offered < 0 || offered >= 34) return none;
    const int32_t called = v.melds.count();
    const int32_t now = shanten(v.hand, called).best();
    const float threat = maxThreat(v);
    if (threat >= 0.9f && now >= 2) return none;  // folding hands stay closed

    struct Option {
        StrongCall call;
        int32_t shanten = Shanten::kNoShanten;
        float efficiency = 0;
        bool yaku_held = false;
    };
    Option best;
    // The hand after the meld's tiles leave the concealed part and the best discard follows.
    forEachCall(v, offered, chi_open,
                [&](const TileCounts& hand, const MeldList& melds, const TileCounts& seen,
                    MeldType type, int32_t low) {
                    for (const DiscardOption& o : discardOptions(hand, called + 1, seen)) {
                        TileCounts after = hand;
                        --after[o.kind];
                        const YakuReading y = readYaku(v, after, melds);
                        if (y.path < 0.35f) continue;
                        int32_t live = o.effective.unseen;
                        if (o.shanten == 0) {
                            live = winsWithYaku(v, after, melds, o.effective.kinds);
                            if (live == 0) continue;
                        }
                        const float eff = static_cast<float>(live) * valueFactor(v, after, melds);
                        if (o.shanten < best.shanten ||
                            (o.shanten == best.shanten && eff > best.efficiency)) {
                            best.shanten = o.shanten;
                            best.efficiency = eff;
                            best.call = {true, type, low};
                            best.yaku_held = y.han > 0;
                        }
                    }
                });
    if (!best.call.call || best.shanten >= now) return none;
    // Leading in the last round, a quick win ends the match: the call must hold its yaku,
    // not merely have one in reach.
    if (v.standing.last_round && leadsTheTable(v) && !best.yaku_held) return none;
    // Against a riichi only a call that makes the hand ready.
    if (threat >= 0.9f && best.shanten > 0) return none;
    // A pon of a third copy held: the open kan instead when it keeps the hand as close
    // and nobody threatens (one more draw, one more dora).
    if (best.call.type == MeldType::triple && v.hand[offered] == 3 && threat <= 0) {
        TileCounts hand = v.hand;
        hand[offered] = 0;
        if (standardShanten(hand, called + 1) <= best.shanten) best.call.type = MeldType::quad;
    }
    return best.call;
}

}  // namespace riichi
