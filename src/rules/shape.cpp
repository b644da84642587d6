#include "rules/shape.hpp"

#include <algorithm>
#include <utility>
#include <vector>

namespace riichi::shape {
namespace {

using detail::kMeldsOnly;
using detail::kPow5;
using detail::kWithPair;

struct Tables {
    std::vector<uint8_t> shapes;  // kMeldsOnly, kWithPair
    std::vector<uint16_t> waits;  // suitWaitTable()
};

// A complete pattern one tile short of each of its tiles waits on that tile.
void markWaits(Tables& t, const std::array<int8_t, 9>& c, int32_t key) {
    for (int q = 0; q < 9; ++q)
        if (c[q] > 0) t.waits[static_cast<size_t>(key - kPow5[q])] |= static_cast<uint16_t>(1 << q);
}

// Marks every count pattern that up to four melds (and optionally a pair) make.
void fill(Tables& t, std::array<int8_t, 9>& c, int32_t key, int first_meld, int melds_left) {
    t.shapes[static_cast<size_t>(key)] |= kMeldsOnly;
    markWaits(t, c, key);
    for (int p = 0; p < 9; ++p)
        if (c[p] + 2 <= 4) {
            const int32_t with_pair = key + 2 * kPow5[p];
            t.shapes[static_cast<size_t>(with_pair)] |= kWithPair;
            c[p] += 2;
            markWaits(t, c, with_pair);
            c[p] -= 2;
        }
    if (melds_left == 0) return;
    // Meld kinds 0..8 are triples, 9..15 straights starting at 0..6.
    for (int m = first_meld; m < 16; ++m) {
        if (m < 9) {
            if (c[m] + 3 > 4) continue;
            c[m] += 3;
            fill(t, c, key + 3 * kPow5[m], m, melds_left - 1);
            c[m] -= 3;
        } else {
            const int s = m - 9;
            if (c[s] >= 4 || c[s + 1] >= 4 || c[s + 2] >= 4) continue;
            ++c[s], ++c[s + 1], ++c[s + 2];
            fill(t, c, key + kPow5[s] + kPow5[s + 1] + kPow5[s + 2], m, melds_left - 1);
            --c[s], --c[s + 1], --c[s + 2];
        }
    }
}

const Tables& buildSuitTables() {
    static const Tables tables = [] {
        Tables t;
        t.shapes.assign(static_cast<size_t>(kPow5[9]), 0);
        t.waits.assign(static_cast<size_t>(kPow5[9]), 0);
        std::array<int8_t, 9> c{};
        fill(t, c, 0, 0, 4);
        return t;
    }();
    return tables;
}

inline uint8_t suitBits(int32_t key) {
    static const uint8_t* const table = buildSuitTables().shapes.data();
    return table[key];
}

}  // namespace

const uint8_t* detail::suitTable() {
    static const uint8_t* const table = buildSuitTables().shapes.data();
    return table;
}

const uint16_t* detail::suitWaitTable() {
    static const uint16_t* const table = buildSuitTables().waits.data();
    return table;
}

namespace {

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

// Every way one suit's counts split into melds only, as (triples, straights), the
// kinds counted from the suit's lowest and each list ascending. Built once for
// every pattern of up to four melds, so a reading's suits are a look-up each.
struct SuitSplit {
    uint8_t n_triples = 0, n_straights = 0;
    uint8_t triples[4] = {}, straights[4] = {};
};

class SplitIndex {
  public:
    SplitIndex() {
        std::vector<std::pair<int32_t, SuitSplit>> all;
        std::array<int8_t, 9> c{};
        SuitSplit cur;
        collect(all, c, cur, 0, 0, 4);
        // Grouped by pattern; within a pattern the order does not matter (the
        // readings are sorted afterwards).
        std::stable_sort(all.begin(), all.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        keys_.assign(kSlots, -1);
        spans_.assign(kSlots, 0);
        for (size_t i = 0; i < all.size();) {
            size_t j = i;
            while (j < all.size() && all[j].first == all[i].first)
                splits_.push_back(all[j++].second);
            uint32_t slot = hash(all[i].first);
            while (keys_[slot] >= 0) slot = (slot + 1) & (kSlots - 1);
            keys_[slot] = all[i].first;
            spans_[slot] =
                static_cast<uint32_t>(splits_.size() - (j - i)) << 8 | static_cast<uint32_t>(j - i);
            i = j;
        }
    }
    /// The splits of a pattern (none for a pattern no melds make).
    std::pair<const SuitSplit*, uint32_t> find(int32_t key) const {
        for (uint32_t slot = hash(key);; slot = (slot + 1) & (kSlots - 1)) {
            if (keys_[slot] == key)
                return {splits_.data() + (spans_[slot] >> 8), spans_[slot] & 0xFF};
            if (keys_[slot] < 0) return {nullptr, 0};
        }
    }

  private:
    static constexpr uint32_t kSlots = 1u << 13;  // about 5,000 patterns
    static uint32_t hash(int32_t key) { return (static_cast<uint32_t>(key) * 2654435761u) >> 19; }

    // Melds in order of kind (triples 0..8, then straights from 0..6), so each
    // multiset of melds is met once.
    static void collect(std::vector<std::pair<int32_t, SuitSplit>>& all, std::array<int8_t, 9>& c,
                        SuitSplit& cur, int32_t key, int first_meld, int melds_left) {
        all.emplace_back(key, cur);
        if (melds_left == 0) return;
        for (int m = first_meld; m < 16; ++m) {
            if (m < 9) {
                if (c[m] + 3 > 4) continue;
                c[m] += 3;
                cur.triples[cur.n_triples++] = static_cast<uint8_t>(m);
                collect(all, c, cur, key + 3 * kPow5[m], m, melds_left - 1);
                --cur.n_triples;
                c[m] -= 3;
            } else {
                const int s = m - 9;
                if (c[s] >= 4 || c[s + 1] >= 4 || c[s + 2] >= 4) continue;
                ++c[s], ++c[s + 1], ++c[s + 2];
                cur.straights[cur.n_straights++] = static_cast<uint8_t>(s);
                collect(all, c, cur, key + kPow5[s] + kPow5[s + 1] + kPow5[s + 2], m,
                        melds_left - 1);
                --cur.n_straights;
                --c[s], --c[s + 1], --c[s + 2];
            }
        }
    }

    std::vector<SuitSplit> splits_;
    std::vector<int32_t> keys_;
    std::vector<uint32_t> spans_;  // first split << 8 | count
};

const SplitIndex& splitIndex() {
    static const SplitIndex index;
    return index;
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
    // Counted in locals: stores into the result could alias the tiles being read.
    std::array<uint8_t, kKinds> c{};
    int32_t total = 0;
    bool bad = false;
    for (const MahjongTileData& t : tiles) {
        const int k = tileFacts(t).kind;
        if (k < 0 || c[static_cast<size_t>(k)] >= 4) {
            bad = true;
            continue;
        }
        ++c[static_cast<size_t>(k)];
        ++total;
    }
    Counts counts;
    counts.c = c;
    counts.total = total;
    counts.bad = bad;
    return counts;
}

SuitKeys suitKeys(const Counts& counts) {
    SuitKeys k;
    for (int s = 0; s < 3; ++s) {
        k.key[s] = suitKey(counts, s);
        k.sum[s] = suitSum(counts, s);
    }
    return k;
}

bool isStandardComplete(const Counts& counts, const SuitKeys& keys, int melds_needed) {
    if (counts.bad || melds_needed < 0 || counts.total != 3 * melds_needed + 2) return false;
    int pairs = 0;
    for (int s = 0; s < 3; ++s) {
        const int32_t r = keys.sum[s] % 3;
        if (r == 1) return false;
        const uint8_t bits = suitBits(keys.key[s]);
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

bool isStandardComplete(const Counts& counts, int melds_needed) {
    return isStandardComplete(counts, suitKeys(counts), melds_needed);
}

uint64_t standardWaits(const Counts& counts, const SuitKeys& keys, int melds_needed) {
    return standardWaits(counts, keys, melds_needed, honourTally(counts));
}

uint64_t standardWaits(const Counts& counts, const SuitKeys& keys, int melds_needed,
                       const HonourTally& honours) {
    if (counts.bad || melds_needed < 0 || counts.total != 3 * melds_needed + 1) return 0;
    static const uint16_t* const waits = detail::suitWaitTable();
    // Each group as it stands: fine (melds, or melds and a pair), and whether it holds the pair.
    bool ok[3];
    int ones = 0, one_suit = -1, pair_suits = 0;
    for (int s = 0; s < 3; ++s) {
        const int32_t r = keys.sum[s] % 3;
        const uint8_t bits = suitBits(keys.key[s]);
        ok[s] = (r == 0 && (bits & kMeldsOnly)) || (r == 2 && (bits & kWithPair));
        if (r == 1) ++ones, one_suit = s;
        pair_suits += r == 2;
    }
    auto suitWaits = [&](int s) { return static_cast<uint64_t>(waits[keys.key[s]]) << (9 * s); };
    auto othersOk = [&](int s) { return ok[(s + 1) % 3] && ok[(s + 2) % 3] && honours.bad == 0; };
    // A suit one over a multiple of three must take the tile and then holds the pair.
    if (ones > 1) return 0;
    if (ones == 1)
        return othersOk(one_suit) && pair_suits + honours.pairs == 0 ? suitWaits(one_suit) : 0;
    // Otherwise a suit two over (its pair becoming a meld) or an honour takes it.
    uint64_t out = 0;
    for (int s = 0; s < 3; ++s)
        if (keys.sum[s] % 3 == 2 && othersOk(s) && pair_suits - 1 + honours.pairs == 1)
            out |= suitWaits(s);
    if (ok[0] && ok[1] && ok[2]) {
        for (int k = 27; k < kKinds; ++k) {
            const uint8_t n = counts[k];
            if ((n == 1 && honours.bad == 1 && pair_suits + honours.pairs == 0) ||
                (n == 2 && honours.bad == 0 && pair_suits + honours.pairs == 2))
                out |= uint64_t{1} << k;
        }
    }
    return out;
}

bool isMeldsOnly(const Counts& counts, const SuitKeys& keys, int melds) {
    if (counts.bad || melds < 0 || counts.total != 3 * melds) return false;
    for (int s = 0; s < 3; ++s)
        if (keys.sum[s] % 3 != 0 || !(suitBits(keys.key[s]) & kMeldsOnly)) return false;
    for (int k = 27; k < kKinds; ++k)
        if (counts[k] != 0 && counts[k] != 3) return false;
    return true;
}

bool isMeldsOnly(const Counts& counts, int melds) {
    return isMeldsOnly(counts, suitKeys(counts), melds);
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
    // Taken before any refusal, so the first question of a process builds it.
    const SplitIndex& index = splitIndex();
    out.clear();
    if (counts.bad || melds_needed < 0 || counts.total != 3 * melds_needed + 2) return;
    // The pair lies in the one suit whose count is 2 more than a multiple of
    // three (or is an honour pair); every other suit must split into melds.
    int32_t key[3], sum[3];
    int pair_suit = -1, odd = 0;
    for (int s = 0; s < 3; ++s) {
        key[s] = suitKey(counts, s);
        sum[s] = suitSum(counts, s);
        if (sum[s] % 3 == 1) return;
        if (sum[s] % 3 == 2)
            pair_suit = s, ++odd;
        else if (!(suitBits(key[s]) & kMeldsOnly))
            return;
    }
    int honour_pairs = 0;
    for (int k = 27; k < kKinds; ++k) {
        if (counts[k] == 1 || counts[k] == 4) return;
        honour_pairs += counts[k] == 2;
    }
    if (odd + honour_pairs != 1) return;
    if (pair_suit >= 0 && !(suitBits(key[pair_suit]) & kWithPair)) return;
    // Suits without the pair split the same way whatever the pair is.
    static const SuitSplit kNoMelds{};
    std::pair<const SuitSplit*, uint32_t> splits[3];
    for (int s = 0; s < 3; ++s) {
        if (s == pair_suit) continue;
        splits[s] = sum[s] == 0 ? std::pair{&kNoMelds, 1u} : index.find(key[s]);
    }
    engine::FixedList<uint8_t, 4> honour_triples;  // the pair kind is held twice, not thrice
    for (int k = 27; k < kKinds; ++k)
        if (counts[k] == 3) honour_triples.push_back(static_cast<uint8_t>(k));
    const int first = pair_suit >= 0 ? pair_suit * 9 : 27;
    const int last = pair_suit >= 0 ? first + 9 : kKinds;
    for (int p = first; p < last; ++p) {
        // An honour pair is the one honour kind held twice; the others are triples.
        if (counts[p] < 2 || (p >= 27 && counts[p] != 2)) continue;
        if (pair_suit >= 0) {
            const int32_t rest = key[pair_suit] - 2 * kPow5[p - first];
            if (!(suitBits(rest) & kMeldsOnly)) continue;
            splits[pair_suit] = sum[pair_suit] == 2 ? std::pair{&kNoMelds, 1u} : index.find(rest);
        }
        for (uint32_t ia = 0; ia < splits[0].second; ++ia)
            for (uint32_t ib = 0; ib < splits[1].second; ++ib)
                for (uint32_t ic = 0; ic < splits[2].second; ++ic) {
                    Reading r;
                    r.pair = static_cast<int16_t>(p);
                    const SuitSplit* parts[3] = {splits[0].first + ia, splits[1].first + ib,
                                                 splits[2].first + ic};
                    for (int s = 0; s < 3; ++s) {
                        const SuitSplit& sp = *parts[s];
                        const uint8_t base = static_cast<uint8_t>(9 * s);
                        for (int i = 0; i < sp.n_triples; ++i)
                            r.triples.push_back(static_cast<uint8_t>(base + sp.triples[i]));
                        for (int i = 0; i < sp.n_straights; ++i)
                            r.straights.push_back(static_cast<uint8_t>(base + sp.straights[i]));
                    }
                    // Suits in order, each lowest first, honours last: already ascending.
                    for (uint8_t t : honour_triples) r.triples.push_back(t);
                    out.push_back(r);
                }
    }
    // An insertion sort keeps equal readings in order, as a stable sort must,
    // without the buffer std::stable_sort would allocate.
    for (size_t i = 1; i < out.size(); ++i) {
        const Reading r = out[i];
        size_t j = i;
        for (; j > 0 && readingBefore(r, out[j - 1]); --j) out[j] = out[j - 1];
        out[j] = r;
    }
}

HonourTally honourTally(const Counts& counts) {
    HonourTally t;
    for (int k = 27; k < kKinds; ++k) {
        t.bad += counts[k] == 1 || counts[k] == 4;
        t.pairs += counts[k] == 2;
    }
    return t;
}

}  // namespace riichi::shape
