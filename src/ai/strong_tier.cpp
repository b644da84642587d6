// The Strong tier. Sections: reading the hand (yaku in reach, value), danger,
// the discard (efficiency, then push or fold), calls.

#include "ai/strong_tier.hpp"

#include <algorithm>
#include <bit>

namespace riichi {
namespace {

// ---- reading the hand ------------------------------------------------------------------

constexpr int32_t kWindBase = 27;  // integer form of east
constexpr int32_t kFirstDragon = 31;

int32_t windKind(int32_t wind) {
    return kWindBase + wind - static_cast<int32_t>(TileValue::east);
}

bool isValueHonour(const TableView& v, int32_t k) {
    return k >= kFirstDragon || k == windKind(v.seat_wind) || k == windKind(v.round_wind);
}

bool isSimple(int32_t k) {
    return k < 27 && k % 9 != 0 && k % 9 != 8;
}

int32_t calledCount(const TableView& v) {
    return v.melds.count();
}

bool handOpen(const TableView& v) {
    for (const MeldData& m : v.melds)
        if (m.open) return true;
    return false;
}

int32_t meldKind(const MeldData& m) {
    for (const MahjongTileData& t : m.group)
        if (t.realKind() >= 0) return t.realKind();
    return -1;
}

// A yaku the hand already holds or keeps by playing on: a value-honour triplet, all
// simples, or one number suit with honours.
bool keepsYaku(const TableView& v, const TileCounts& hand, const MeldList& melds) {
    for (int32_t k = kWindBase; k < 34; ++k)
        if (isValueHonour(v, k) && hand[k] >= 3) return true;
    bool simples = true;
    int suits = 0;  // bit per number suit held
    auto note = [&](int32_t k) {
        simples = simples && isSimple(k);
        if (k < 27) suits |= 1 << (k / 9);
    };
    for (int32_t k = 0; k < 34; ++k)
        if (hand[k] > 0) note(k);
    for (const MeldData& m : melds) {
        const int32_t k = meldKind(m);
        if (k < 0) continue;
        if (m.meld_type != MeldType::straight && isValueHonour(v, k)) return true;
        for (const MahjongTileData& t : m.group)
            if (t.realKind() >= 0) note(t.realKind());
    }
    return simples || std::popcount(static_cast<unsigned>(suits)) <= 1;
}

int32_t doraCount(const TableView& v, const TileCounts& hand) {
    int32_t n = 0;
    for (const MahjongTileData& d : v.doras) {
        const int32_t k = d.realKind();
        if (k < 0) continue;
        n += hand[k];
        for (const MeldData& m : v.melds)
            for (const MahjongTileData& t : m.group) n += t.realKind() == k;
    }
    return n;
}

// What the hand can be worth, as a factor on its effective tiles: dora, value-honour
// pairs and triplets, all simples in reach, and riichi for a closed hand.
float valueFactor(const TableView& v, const TileCounts& hand) {
    float han = static_cast<float>(doraCount(v, hand));
    int outside = 0;  // terminals and honours left in the hand
    for (int32_t k = 0; k < 34; ++k) {
        if (hand[k] == 0) continue;
        if (k >= kWindBase && isValueHonour(v, k))
            han += hand[k] >= 3 ? 1.0f : hand[k] == 2 ? 0.5f : 0.0f;
        if (!isSimple(k)) outside += hand[k];
    }
    han += outside == 0 ? 1.0f : outside <= 2 ? 0.4f : 0.0f;
    if (!handOpen(v)) han += 1.0f;
    return 1.0f + 0.35f * han;
}

// ---- danger ------------------------------------------------------------------------------

bool inRiver(const TileList& river, int32_t k, int32_t from) {
    for (int32_t i = std::max(from, 0); i < river.count(); ++i)
        if (river[static_cast<size_t>(i)].realKind() == k) return true;
    return false;
}

int32_t unseenCopies(const TableView& v, int32_t k) {
    return std::max(0, 4 - v.seen[k] - v.hand[k]);
}

std::array<int32_t, 4> threats(const TableView& v) {
    std::array<int32_t, 4> out{};
    for (int32_t s = 0; s < 4; ++s) out[s] = s != v.self && v.riichi_at[s] >= 0;
    return out;
}

bool anyThreat(const TableView& v) {
    const auto t = threats(v);
    return std::count(t.begin(), t.end(), 1) > 0;
}

float dangerOfAll(const TableView& v, int32_t kind) {
    float d = 0;
    for (int32_t s = 0; s < 4; ++s)
        if (s != v.self) d += dangerAgainst(v, s, kind);
    return d;
}

// ---- the discard ---------------------------------------------------------------------------

struct Scored {
    DiscardOption option;
    float efficiency = 0;  // effective tiles weighed by value
    float danger = 0;
};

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
        for (const DiscardOption& o : discardOptions(drawn, calledCount(v), seen))
            best = std::max(best,
                            static_cast<float>(o.effective.unseen) * (o.shanten < 0 ? 4.0f : 1.0f));
        total += best * static_cast<float>(std::max(1, unseenCopies(v, k)));
        ++n;
    }
    return n ? total / static_cast<float>(n) : 0;
}

}  // namespace

float dangerAgainst(const TableView& v, int32_t opponent, int32_t kind) {
    const int32_t at = v.riichi_at[opponent];
    if (opponent == v.self || at < 0) return 0;
    // Its own discards, and what passed it after the riichi without a ron.
    if (inRiver(v.rivers[opponent], kind, 0)) return 0;
    for (int32_t s = 0; s < 4; ++s)
        if (s != opponent && inRiver(v.rivers[s], kind, at + 1)) return 0;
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
            return kabe || (suji_rank >= 0 && suji_rank <= 8 &&
                            inRiver(v.rivers[opponent], kind + 3 * step, 0));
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
    }
    for (const MahjongTileData& t : v.doras)
        if (t.realKind() == kind) d *= 1.4f;
    return d;
}

int32_t strongDiscard(const TableView& v) {
    const DiscardOptions options = discardOptions(v.hand, calledCount(v), v.seen);
    if (options.empty()) return -1;
    engine::FixedList<Scored, 14> scored;
    int32_t best_shanten = Shanten::kNoShanten;
    for (const DiscardOption& o : options) {
        Scored s;
        s.option = o;
        TileCounts after = v.hand;
        --after[o.kind];
        s.efficiency = static_cast<float>(o.effective.unseen) * valueFactor(v, after);
        s.danger = dangerOfAll(v, o.kind);
        best_shanten = std::min(best_shanten, o.shanten);
        scored.push_back(s);
    }
    auto efficient = [&](const Scored& a, const Scored& b) {
        if (a.option.shanten != b.option.shanten) return a.option.shanten < b.option.shanten;
        return a.efficiency > b.efficiency;
    };

    if (anyThreat(v)) {
        const Scored& top = *std::min_element(scored.begin(), scored.end(), efficient);
        TileCounts after = v.hand;
        --after[top.option.kind];
        const float value = valueFactor(v, after);
        const int32_t turn = v.rivers[v.self].count();
        const bool push =
            (best_shanten <= 0 && (top.option.effective.unseen >= 4 || value >= 1.7f)) ||
            (best_shanten == 1 && value >= 2.0f && turn < 9);
        if (!push) {
            // Folding: the safest tile, efficiency only between equally safe ones.
            return std::min_element(scored.begin(), scored.end(),
                                    [&](const Scored& a, const Scored& b) {
                                        if (a.danger != b.danger) return a.danger < b.danger;
                                        return efficient(a, b);
                                    })
                ->option.kind;
        }
        // Pushing: keep the closest shape, trading effective tiles against danger.
        for (Scored& s : scored) s.efficiency *= 1.0f - 0.5f * std::min(s.danger, 1.5f) / 1.5f;
    }

    std::sort(scored.begin(), scored.end(), efficient);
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

bool strongCall(const TableView& v, int32_t offered) {
    if (offered < 0 || offered >= 34) return false;
    const int32_t called = calledCount(v);
    const int32_t now = shanten(v.hand, called).best();
    if (anyThreat(v) && now >= 2) return false;  // folding hands stay closed
    // The hand after calling: the meld's tiles leave the concealed part, then the best
    // discard follows.
    auto worthIt = [&](std::initializer_list<int32_t> from_hand, MeldType type) {
        TileCounts hand = v.hand;
        for (int32_t k : from_hand) {
            if (hand[k] == 0) return false;
            --hand[k];
        }
        MeldList melds = v.melds;
        const auto* k = from_hand.begin();
        melds.push_back(MeldData(MahjongTileData::fromInt(offered), MahjongTileData::fromInt(k[0]),
                                 MahjongTileData::fromInt(k[1]), type, true));
        if (!keepsYaku(v, hand, melds)) return false;
        int32_t after = Shanten::kNoShanten;
        for (int32_t d = 0; d < 34; ++d) {
            if (hand[d] == 0) continue;
            --hand[d];
            after = std::min<int32_t>(after, standardShanten(hand, called + 1));
            ++hand[d];
        }
        return after < now;
    };
    if (v.hand[offered] >= 2 && worthIt({offered, offered}, MeldType::triple)) return true;
    if (offered >= 27) return false;
    const int32_t r = offered % 9;
    if (r >= 2 && worthIt({offered - 2, offered - 1}, MeldType::straight)) return true;
    if (r >= 1 && r <= 7 && worthIt({offered - 1, offered + 1}, MeldType::straight)) return true;
    if (r <= 6 && worthIt({offered + 1, offered + 2}, MeldType::straight)) return true;
    return false;
}

}  // namespace riichi
