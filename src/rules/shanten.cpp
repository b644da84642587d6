// Shanten by table: each number suit's count pattern (base 5, rank 1 lowest
// digit) indexes the best it can give towards the standard form for every
// block budget, with and without the pair; the honours use a second table of
// the same kind without runs. A query combines four entries.
//
// The value of a reading is 2 per set, 1 per partial set (pair, two of a run)
// and 1 for the pair, with at most four sets and partial sets in all: then
// shanten = 8 - value. Every block counts the same however many copies the
// hand holds itself, as in the usual count.

#include "rules/shanten.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace riichi {
namespace {

constexpr int kBudgets = 5;  // 0 .. 4 sets and partial sets
// values[h][n]: best value with at most n blocks and at most h pairs (0 or 1).
struct SuitValue {
    std::array<std::array<uint8_t, kBudgets>, 2> v{};
};

constexpr int32_t pow5(int e) {
    int32_t r = 1;
    for (int i = 0; i < e; ++i) r *= 5;
    return r;
}

// Only patterns a hand can hold are filled; larger ones stay zero and are never asked.
constexpr int kMaxTilesInSuit = 14;

std::vector<SuitValue> buildTable(int ranks, bool runs) {
    std::vector<SuitValue> table(static_cast<size_t>(pow5(ranks)));
    std::array<int32_t, 9> place{};
    for (int r = 0; r < ranks; ++r) place[r] = pow5(r);
    std::array<int, 9> c{};
    for (int32_t idx = 1; idx < pow5(ranks); ++idx) {
        int32_t rest = idx;
        int total = 0;
        for (int r = 0; r < ranks; ++r) {
            c[r] = rest % 5;
            rest /= 5;
            total += c[r];
        }
        if (total > kMaxTilesInSuit) continue;
        int i = 0;
        while (c[i] == 0) ++i;
        SuitValue& out = table[idx];
        // The lowest tile left over, or the first of a block that starts at it.
        out = table[idx - place[i]];
        auto block = [&](int32_t removed, int gain) {
            const SuitValue& from = table[idx - removed];
            for (int h = 0; h < 2; ++h)
                for (int n = 1; n < kBudgets; ++n)
                    out.v[h][n] = std::max<uint8_t>(out.v[h][n], from.v[h][n - 1] + gain);
        };
        if (c[i] >= 3) block(3 * place[i], 2);
        if (c[i] >= 2) {
            block(2 * place[i], 1);
            const SuitValue& from = table[idx - 2 * place[i]];
            for (int n = 0; n < kBudgets; ++n)
                out.v[1][n] = std::max<uint8_t>(out.v[1][n], from.v[0][n] + 1);
        }
        if (runs) {
            if (i + 2 < ranks && c[i + 1] > 0 && c[i + 2] > 0)
                block(place[i] + place[i + 1] + place[i + 2], 2);
            if (i + 1 < ranks && c[i + 1] > 0) block(place[i] + place[i + 1], 1);
            if (i + 2 < ranks && c[i + 2] > 0) block(place[i] + place[i + 2], 1);
        }
    }
    return table;
}

SuitValue combine(const SuitValue& a, const SuitValue& b) {
    SuitValue c;
    for (int n = 0; n < kBudgets; ++n) {
        uint8_t best0 = 0;
        uint8_t best1 = 0;
        for (int k = 0; k <= n; ++k) {
            best0 = std::max<uint8_t>(best0, a.v[0][k] + b.v[0][n - k]);
            best1 = std::max<uint8_t>(
                best1, std::max(a.v[0][k] + b.v[1][n - k], a.v[1][k] + b.v[0][n - k]));
        }
        c.v[0][n] = best0;
        c.v[1][n] = best1;
    }
    return c;
}

// Suits give only a few dozen distinct values, so each pattern keeps a small id
// (a 2 MB table for the number suits) and the combination of two ids is looked up
// as well: a query is four pattern lookups and two combination lookups.
struct Tables {
    std::vector<SuitValue> values;  // by id
    std::vector<uint8_t> suit;      // number-suit pattern -> id
    std::vector<uint8_t> honours;   // honour pattern -> id
    std::vector<uint16_t> two;      // id * 256 + id, two number suits -> id
    std::vector<uint16_t> three;    // id of two suits * 256 + id of the third -> id

    Tables() {
        auto intern = [&](const SuitValue& v) {
            for (size_t id = 0; id < values.size(); ++id)
                if (values[id].v == v.v) return static_cast<uint16_t>(id);
            values.push_back(v);
            return static_cast<uint16_t>(values.size() - 1);
        };
        auto ids = [&](const std::vector<SuitValue>& full) {
            std::vector<uint8_t> out(full.size());
            for (size_t i = 0; i < full.size(); ++i) out[i] = static_cast<uint8_t>(intern(full[i]));
            return out;
        };
        suit = ids(buildTable(9, true));
        const size_t suit_ids = values.size();
        honours = ids(buildTable(7, false));
        two.assign(suit_ids * 256, 0);
        for (size_t a = 0; a < suit_ids; ++a)
            for (size_t b = 0; b < suit_ids; ++b)
                two[a * 256 + b] = intern(combine(values[a], values[b]));
        const size_t two_ids = values.size();
        three.assign(two_ids * 256, 0);
        for (size_t a = 0; a < two_ids; ++a)
            for (size_t b = 0; b < suit_ids; ++b)
                three[a * 256 + b] = intern(combine(values[a], values[b]));
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

// The standard form from the four table indices (three suits, then honours).
struct StandardIndex {
    std::array<int32_t, 4> idx{};

    explicit StandardIndex(const TileCounts& c) {
        for (int s = 0; s < 3; ++s) {
            int32_t v = 0;
            for (int r = 8; r >= 0; --r) v = v * 5 + c[9 * s + r];
            idx[s] = v;
        }
        int32_t v = 0;
        for (int r = 6; r >= 0; --r) v = v * 5 + c[27 + r];
        idx[3] = v;
    }

    int32_t shanten(const Tables& t, int32_t called) const {
        const int budget = std::clamp(4 - called, 0, 4);
        const uint16_t ab = t.two[t.suit[idx[0]] * 256u + t.suit[idx[1]]];
        const SuitValue& abc = t.values[t.three[ab * 256u + t.suit[idx[2]]]];
        const SuitValue& h = t.values[t.honours[idx[3]]];
        int best = 0;
        for (int k = 0; k <= budget; ++k)
            best = std::max(
                {best, abc.v[0][k] + h.v[1][budget - k], abc.v[1][k] + h.v[0][budget - k]});
        return 8 - 2 * (4 - budget) - best;
    }
};

constexpr uint64_t kOrphanMask = (1ull << 0) | (1ull << 8) | (1ull << 9) | (1ull << 17) |
                                 (1ull << 18) | (1ull << 26) | (0x7Full << 27);

// Kinds held, kinds held twice or more, and the same over terminals and honours.
struct FormCounts {
    int kinds = 0;
    int pairs = 0;
    int orphan_kinds = 0;
    int orphan_pairs = 0;

    explicit FormCounts(const TileCounts& c) {
        // Eight kinds at a time, a byte each: 1 where the kind is held once or more,
        // twice or more, summed over the words byte by byte; a multiply then sums a
        // word's bytes into its top byte.
        constexpr uint64_t kLow = 0x0101010101010101ull;
        uint64_t bad = 0, once = 0, twice = 0, orphan_once = 0, orphan_twice = 0;
        for (int part = 0; part < 5; ++part) {
            uint64_t x = 0;
            std::memcpy(&x, c.data() + 8 * static_cast<ptrdiff_t>(part), part < 4 ? 8 : 2);
            // Only counts 0 .. 4 are read this way (three bits each).
            bad |= (x | (x + 0x7B7B7B7B7B7B7B7Bull)) & 0x8080808080808080ull;
            const uint64_t at_least_two = (x >> 1 | x >> 2) & kLow;
            const uint64_t at_least_one = at_least_two | (x & kLow);
            // Each byte sums at most five words' bits: no carry into the next.
            once += at_least_one;
            twice += at_least_two;
            orphan_once += at_least_one & kOrphanBytes[static_cast<size_t>(part)];
            orphan_twice += at_least_two & kOrphanBytes[static_cast<size_t>(part)];
        }
        kinds = static_cast<int>((once * kLow) >> 56);
        pairs = static_cast<int>((twice * kLow) >> 56);
        orphan_kinds = static_cast<int>((orphan_once * kLow) >> 56);
        orphan_pairs = static_cast<int>((orphan_twice * kLow) >> 56);
        if (bad == 0) return;
        kinds = pairs = orphan_kinds = orphan_pairs = 0;
        for (int k = 0; k < 34; ++k)
            for (int n = 1; n <= std::min<int>(c[k], 2); ++n) reach(k, n);
    }
    // kOrphanMask as a byte per kind, eight kinds a word.
    static constexpr std::array<uint64_t, 5> kOrphanBytes = [] {
        std::array<uint64_t, 5> out{};
        for (int k = 0; k < 34; ++k)
            if ((kOrphanMask >> k) & 1u)
                out[static_cast<size_t>(k / 8)] |= uint64_t{1} << (8 * (k % 8));
        return out;
    }();
    /// The counts after one more copy of `kind`, of which `held` were held.
    FormCounts drawn(int kind, int held) const {
        FormCounts d = *this;
        if (held < 2) d.reach(kind, held + 1);
        return d;
    }
    // The kind has just reached `copies` held: 1 counts a kind, 2 a pair.
    void reach(int k, int copies) {
        const int orphan = (kOrphanMask >> k) & 1u;
        if (copies == 1) {
            ++kinds;
            orphan_kinds += orphan;
        } else {
            ++pairs;
            orphan_pairs += orphan;
        }
    }
    int sevenPairs() const { return 6 - std::min(pairs, 7) + std::max(0, 7 - kinds); }
    int thirteenOrphans() const { return 13 - orphan_kinds - (orphan_pairs > 0 ? 1 : 0); }
};

Shanten allForms(const StandardIndex& si, const FormCounts& fc, int32_t called) {
    Shanten s;
    s.standard = static_cast<int8_t>(si.shanten(tables(), called));
    if (called == 0) {
        s.seven_pairs = static_cast<int8_t>(fc.sevenPairs());
        s.thirteen_orphans = static_cast<int8_t>(fc.thirteenOrphans());
    }
    return s;
}

int32_t suitOf(int32_t kind) {
    return kind < 27 ? kind / 9 : 3;
}
int32_t placeOf(int32_t kind) {
    return pow5(kind < 27 ? kind % 9 : kind - 27);
}

}  // namespace

int8_t Shanten::best() const {
    return std::min({standard, seven_pairs, thirteen_orphans});
}

int32_t EffectiveTiles::kindCount() const {
    return std::popcount(kinds);
}

TileCounts countTiles(const TileList& tiles) {
    TileCounts c{};
    for (const MahjongTileData& t : tiles) {
        const int32_t k = t.realKind();
        if (k >= 0) ++c[k];
    }
    return c;
}

int32_t standardShanten(const TileCounts& concealed, int32_t called_melds) {
    return StandardIndex(concealed).shanten(tables(), called_melds);
}

Shanten shanten(const TileCounts& concealed, int32_t called_melds) {
    return allForms(StandardIndex(concealed), FormCounts(concealed), called_melds);
}

EffectiveTiles effectiveTiles(const TileCounts& concealed, int32_t called_melds,
                              const TileCounts& seen) {
    const Tables& t = tables();
    StandardIndex si(concealed);
    FormCounts fc(concealed);
    const int base = allForms(si, fc, called_melds).best();
    EffectiveTiles out;
    for (int32_t k = 0; k < 34; ++k) {
        const int held = concealed[k];  // NOLINT(bugprone-signed-char-misuse): a count
        if (held >= 4) continue;
        const int32_t s = suitOf(k);
        const int32_t p = placeOf(k);
        si.idx[s] += p;
        int now = si.shanten(t, called_melds);
        if (called_melds == 0 && now >= base) {
            const FormCounts drawn = fc.drawn(k, held);
            now = std::min({now, drawn.sevenPairs(), drawn.thirteenOrphans()});
        }
        si.idx[s] -= p;
        if (now < base) {
            out.kinds |= 1ull << k;
            out.unseen += std::max(0, 4 - held - seen[k]);
        }
    }
    return out;
}

DiscardOptions discardOptions(const TileCounts& concealed, int32_t called_melds,
                              const TileCounts& seen) {
    DiscardOptions out;
    TileCounts hand = concealed;
    TileCounts river = seen;
    for (int32_t k = 0; k < 34; ++k) {
        if (hand[k] == 0) continue;
        --hand[k];
        ++river[k];
        DiscardOption o;
        o.kind = k;
        // NOLINTNEXTLINE(bugprone-signed-char-misuse): a small number, -1 when complete
        o.shanten = shanten(hand, called_melds).best();
        o.effective = effectiveTiles(hand, called_melds, river);
        out.push_back(o);
        ++hand[k];
        --river[k];
    }
    return out;
}

}  // namespace riichi
