#include "rules/shape.hpp"

#include <algorithm>
#include <vector>

namespace riichi::shape {
namespace {

constexpr std::array<int32_t, 10> kPow5 = {1, 5, 25, 125, 625, 3125, 15625, 78125, 390625,
                                           1953125};
constexpr uint8_t kMeldsOnly = 1;  // the suit splits into melds alone
constexpr uint8_t kWithPair = 2;   // the suit splits into melds and one pair

// Marks every count pattern that up to four melds (and optionally a pair) make.
void fill(std::vector<uint8_t>& table, std::array<int8_t, 9>& c, int32_t key, int first_meld,
          int melds_left) {
    table[static_cast<size_t>(key)] |= kMeldsOnly;
    for (int p = 0; p < 9; ++p)
        if (c[p] + 2 <= 4) table[static_cast<size_t>(key + 2 * kPow5[p])] |= kWithPair;
    if (melds_left == 0) return;
    // Meld kinds 0..8 are triples, 9..15 straights starting at 0..6.
    for (int m = first_meld; m < 16; ++m) {
        if (m < 9) {
            if (c[m] + 3 > 4) continue;
            c[m] += 3;
            fill(table, c, key + 3 * kPow5[m], m, melds_left - 1);
            c[m] -= 3;
        } else {
            const int s = m - 9;
            if (c[s] >= 4 || c[s + 1] >= 4 || c[s + 2] >= 4) continue;
            ++c[s], ++c[s + 1], ++c[s + 2];
            fill(table, c, key + kPow5[s] + kPow5[s + 1] + kPow5[s + 2], m, melds_left - 1);
            --c[s], --c[s + 1], --c[s + 2];
        }
    }
}

const std::vector<uint8_t>& suitTable() {
    static const std::vector<uint8_t> table = [] {
        std::vector<uint8_t> t(static_cast<size_t>(kPow5[9]), 0);
        std::array<int8_t, 9> c{};
        fill(t, c, 0, 0, 4);
        return t;
    }();
    return table;
}

int32_t suitKey(const Counts& counts, int suit) {
    int32_t key = 0;
    for (int i = 8; i >= 0; --i) key = key * 5 + counts[suit * 9 + i];
    return key;
}

int32_t suitSum(const Counts& counts, int suit) {
    int32_t s = 0;
    for (int i = 0; i < 9; ++i) s += counts[suit * 9 + i];
    return s;
}

// Every way one suit's counts split into melds only, as (triples, straights).
struct SuitSplit {
    engine::FixedList<int8_t, 4> triples;
    engine::FixedList<int8_t, 4> straights;
};
using SuitSplits = engine::FixedList<SuitSplit, 16>;

void splitSuit(std::array<uint8_t, 9>& c, int base, SuitSplit& cur, SuitSplits& out) {
    int i = 0;
    while (i < 9 && c[i] == 0) ++i;
    if (i == 9) {
        out.push_back(cur);
        return;
    }
    if (c[i] >= 3) {
        c[i] -= 3;
        cur.triples.push_back(static_cast<int8_t>(base + i));
        splitSuit(c, base, cur, out);
        cur.triples.pop_back();
        c[i] += 3;
    }
    if (i <= 6 && c[i + 1] > 0 && c[i + 2] > 0) {
        --c[i], --c[i + 1], --c[i + 2];
        cur.straights.push_back(static_cast<int8_t>(base + i));
        splitSuit(c, base, cur, out);
        cur.straights.pop_back();
        ++c[i], ++c[i + 1], ++c[i + 2];
    }
}

bool readingBefore(const Reading& a, const Reading& b) {
    if (a.pair != b.pair) return a.pair < b.pair;
    if (a.triples.size() != b.triples.size()) return a.triples.size() < b.triples.size();
    for (size_t i = 0; i < a.triples.size(); ++i)
        if (a.triples[i] != b.triples[i]) return a.triples[i] < b.triples[i];
    for (size_t i = 0; i < a.straights.size() && i < b.straights.size(); ++i)
        if (a.straights[i] != b.straights[i]) return a.straights[i] < b.straights[i];
    return false;
}

}  // namespace

Counts countTiles(const TileList& tiles) {
    Counts counts;
    for (const MahjongTileData& t : tiles) {
        if (!t.isValid()) {
            counts.bad = true;
            continue;
        }
        const int k = t.toInt();
        if (k < 0 || k >= kKinds || counts[k] >= 4) {
            counts.bad = true;
            continue;
        }
        ++counts[k];
        ++counts.total;
    }
    return counts;
}

bool isStandardComplete(const Counts& counts, int melds_needed) {
    if (counts.bad || melds_needed < 0 || counts.total != 3 * melds_needed + 2) return false;
    const auto& table = suitTable();
    int pairs = 0;
    for (int s = 0; s < 3; ++s) {
        const int32_t sum = suitSum(counts, s);
        const int32_t r = sum % 3;
        if (r == 1) return false;
        const uint8_t bits = table[static_cast<size_t>(suitKey(counts, s))];
        if (r == 0 && !(bits & kMeldsOnly)) return false;
        if (r == 2) {
            if (!(bits & kWithPair)) return false;
            ++pairs;
        }
    }
    for (int k = 27; k < kKinds; ++k) {
        const uint8_t c = counts[k];
        if (c == 1 || c == 4) return false;
        if (c == 2) ++pairs;
    }
    return pairs == 1;
}

bool isSevenPairs(const Counts& counts) {
    if (counts.bad || counts.total != 14) return false;
    for (uint8_t c : counts.c)
        if (c != 0 && c != 2) return false;
    return true;
}

bool isThirteenOrphans(const Counts& counts) {
    if (counts.bad || counts.total != 14) return false;
    static constexpr int kOrphans[13] = {0, 8, 9, 17, 18, 26, 27, 28, 29, 30, 31, 32, 33};
    int in_orphans = 0;
    for (int k : kOrphans) {
        if (counts[k] == 0 || counts[k] > 2) return false;
        in_orphans += counts[k];
    }
    return in_orphans == 14;
}

void enumerateStandard(const Counts& counts, int melds_needed, ReadingList& out) {
    out.clear();
    if (counts.bad || melds_needed < 0 || counts.total != 3 * melds_needed + 2) return;
    const auto& table = suitTable();
    for (int p = 0; p < kKinds; ++p) {
        if (counts[p] < 2) continue;
        Counts rest = counts;
        rest[p] -= 2;
        bool ok = true;
        for (int k = 27; k < kKinds && ok; ++k) ok = rest[k] == 0 || rest[k] == 3;
        for (int s = 0; s < 3 && ok; ++s)
            ok = table[static_cast<size_t>(suitKey(rest, s))] & kMeldsOnly &&
                 suitSum(rest, s) % 3 == 0;
        if (!ok) continue;

        SuitSplits splits[3];
        for (int s = 0; s < 3; ++s) {
            std::array<uint8_t, 9> c;
            for (int i = 0; i < 9; ++i) c[i] = rest[s * 9 + i];
            SuitSplit cur;
            splitSuit(c, s * 9, cur, splits[s]);
        }
        Reading base;
        base.pair = static_cast<int8_t>(p);
        for (int k = 27; k < kKinds; ++k)
            if (rest[k] == 3) base.triples.push_back(static_cast<int8_t>(k));
        for (const SuitSplit& a : splits[0])
            for (const SuitSplit& b : splits[1])
                for (const SuitSplit& c : splits[2]) {
                    Reading r;
                    r.pair = base.pair;
                    for (const SuitSplit* sp : {&a, &b, &c}) {
                        for (int8_t t : sp->triples) r.triples.push_back(t);
                        for (int8_t t : sp->straights) r.straights.push_back(t);
                    }
                    for (int8_t t : base.triples) r.triples.push_back(t);
                    std::sort(r.triples.begin(), r.triples.end());
                    std::sort(r.straights.begin(), r.straights.end());
                    out.push_back(r);
                }
    }
    std::stable_sort(out.begin(), out.end(), readingBefore);
}

}  // namespace riichi::shape
