#include "ai/hand_interpretation.hpp"

#include <algorithm>
#include <bit>

#include "engine/log.hpp"

namespace riichi {

namespace {

constexpr int kKinds = 34;

/// A fresh tile of `t`'s value and suit, so its cached integer form names its own kind
/// (tile arithmetic keeps the integer form of the tile it started from).
MahjongTileData sameKind(const MahjongTileData& t) {
    return MahjongTileData(t.val, t.suit);
}

// Two tiles' partial meld, for every pair of kinds: the kinds it needs, in order.
struct NeededKinds {
    uint8_t count = 0;
    std::array<uint8_t, 2> kinds{};
};

// Built once from PartialMeld and AltMeld themselves, so the cached enumeration
// cannot drift from the tile rules. Static locals start once, thread-safely.
struct KindTables {
    std::array<std::array<NeededKinds, kKinds>, kKinds> needed{};
    std::array<std::array<std::array<bool, kKinds>, kKinds>, kKinds> meld{};

    KindTables() {
        for (int a = 0; a < kKinds; ++a) {
            const MahjongTileData ta = MahjongTileData::fromInt(a);
            for (int b = 0; b < kKinds; ++b) {
                const MahjongTileData tb = MahjongTileData::fromInt(b);
                if (const auto p = PartialMeld::checkForPartialMeld(ta, tb)) {
                    NeededKinds& n = needed[a][b];
                    for (const MahjongTileData& t : p->needed)
                        n.kinds[static_cast<size_t>(n.count++)] =
                            static_cast<uint8_t>(sameKind(t).toInt());
                }
                for (int c = 0; c < kKinds; ++c)
                    meld[a][b][c] = AltMeld(ta, tb, MahjongTileData::fromInt(c)).isValid();
            }
        }
    }
};

const KindTables& kindTables() {
    static const KindTables tables;
    return tables;
}

/// Pairs: kinds that occur exactly twice (equal tiles are adjacent in a sorted list).
template <class List>
int32_t pairsOfSorted(const List& sorted) {
    int32_t pairs = 0;
    for (size_t i = 0; i < sorted.size();) {
        size_t j = i;
        while (j < sorted.size() && sorted[j] == sorted[i]) ++j;
        if (j - i == 2) ++pairs;
        i = j;
    }
    return pairs;
}

/// The same for a list in any order.
int32_t pairsOf(const TileList& tiles) {
    if (tiles.empty()) return 0;
    int32_t pairs = 0;
    for (size_t i = 0; i < tiles.size(); ++i) {
        bool seen_before = false;
        for (size_t k = 0; k < i && !seen_before; ++k) seen_before = tiles[k] == tiles[i];
        if (seen_before) continue;
        int32_t copies = 0;
        for (const MahjongTileData& t : tiles) copies += t == tiles[i];
        if (copies == 2) ++pairs;
    }
    return pairs;
}

/// What one needed tile adds to a reading's score: reliance_on_the_odds x q squared,
/// with q = (4 - visible copies) / 4 in integer arithmetic.
float neededWeight(const VisibleTiles* visible, const MahjongTileData& needed,
                   const AIPersonality& ai) {
    const int32_t seen = visible ? visible->getNumTilesVisible(sameKind(needed)) : 0;
    const int32_t q = (4 - seen) / 4;
    return ai.reliance_on_the_odds * static_cast<float>(q * q);
}

}  // namespace

// ---- partial and complete melds --------------------------------------------------------

std::optional<PartialMeld> PartialMeld::checkForPartialMeld(const MahjongTileData& a,
                                                            const MahjongTileData& b) {
    PartialMeld p;
    if (a == b) {
        p.a = a;
        p.b = a;
        p.meld_type = MeldType::triple;
        p.needed.push_back(a);
        return p;
    }
    const MahjongTileData& lower = a.val < b.val ? a : b;
    const MahjongTileData& higher = a.val < b.val ? b : a;
    p.a = a;
    p.b = b;
    p.meld_type = MeldType::straight;
    if (a.isHonor() || a.suit != b.suit || !isAdjacent(a, b)) {
        if (!isKanchan(a, b)) return std::nullopt;
        p.needed.push_back(lower + 1);
        return p;
    }
    if (const MahjongTileData below = lower - 1; below.isValid()) p.needed.push_back(below);
    if (const MahjongTileData above = higher + 1; above.isValid()) p.needed.push_back(above);
    return p;
}

bool PartialMeld::completeMeld(const MahjongTileData& tile) const {
    return needed.contains(tile);
}

AltMeld::AltMeld(const MahjongTileData& a_in, const MahjongTileData& b_in,
                 const MahjongTileData& c_in) {
    const std::optional<PartialMeld> p = PartialMeld::checkForPartialMeld(a_in, b_in);
    if (!p || !p->completeMeld(c_in)) return;
    a = a_in;
    b = b_in;
    c = c_in;
    meld_type = p->meld_type;
}

// ---- one reading -----------------------------------------------------------------------

HandInterpretation::HandInterpretation(const LogicalHand& hand_in) : hand(hand_in) {
    num_pair = getNumPair();
}

HandInterpretation::HandInterpretation(const AltMeldList& melds_in, const LogicalHand& leftover)
    : hand(leftover), melds(melds_in), num_melds(melds_in.count()) {
    num_pair = getNumPair();
}

int32_t HandInterpretation::getNumPair() {
    clean_hand = hand.cloneHand();
    for (const AltMeld& m : melds) {
        clean_hand.tiles.remove(m.a);
        clean_hand.tiles.remove(m.b);
        clean_hand.tiles.remove(m.c);
    }
    return pairsOf(hand.tiles);
}

void HandInterpretation::generatePartialMelds() {
    if (partial_melds) return;
    partial_melds.emplace();
    const TileList& t = clean_hand.tiles;
    for (size_t i = 0; i < t.size(); ++i)
        for (size_t j = i + 1; j < t.size(); ++j)
            if (auto p = PartialMeld::checkForPartialMeld(t[i], t[j])) partial_melds->push_back(*p);
}

float HandInterpretation::scoreHand(const AIPersonality* ai) {
    if (!ai) return 0;
    generatePartialMelds();
    float v = 0;
    for (const PartialMeld& p : *partial_melds)
        for (const MahjongTileData& n : p.needed) v += neededWeight(hand.visible_tiles, n, *ai);
    return v;
}

int32_t HandInterpretation::getNumDora() const {
    int32_t n = 0;
    for (const MahjongTileData& t : clean_hand.tiles)
        for (const MahjongTileData& d : *clean_hand.doras) n += t == d;
    return n;
}

// ---- the readings of a hand ----------------------------------------------------------------

AIPossibleMelds::AIPossibleMelds(const LogicalHand& hand_in, const AIPersonality* ai_in)
    : hand(hand_in) {
    if (ai_in) ai = *ai_in;
    ReadingCache cache;
    build(cache);
}

AIPossibleMelds::AIPossibleMelds(const LogicalHand& hand_in, const AIPersonality* ai_in,
                                 ReadingCache& cache)
    : hand(hand_in) {
    if (ai_in) ai = *ai_in;
    build(cache);
}

void AIPossibleMelds::build(ReadingCache& cache) {
    if (!cache.orderKept(hand, ai ? &*ai : nullptr)) return;
    for (const int32_t id : cache.order_) {
        const ReadingCache::Node& node = cache.nodes_[static_cast<size_t>(id)];
        AltMeldList melds;
        for (const auto& m : node.melds)
            melds.push_back(AltMeld(MahjongTileData::fromInt(m[0]), MahjongTileData::fromInt(m[1]),
                                    MahjongTileData::fromInt(m[2])));
        // The enumeration runs on a copy of the hand, and each leftover is a copy of that.
        LogicalHand leftover = hand.cloneHand();
        leftover.tiles.clear();
        for (const uint8_t k : node.leftover) leftover.tiles.push_back(MahjongTileData::fromInt(k));
        all_melds.emplace_back(melds, leftover);
    }
    if (all_melds.size() > 1) actually_the_best_melds = all_melds.front();
}

const HandInterpretation* AIPossibleMelds::getBestHand() const {
    if (actually_the_best_melds) return &*actually_the_best_melds;
    return all_melds.empty() ? nullptr : &all_melds.front();
}

int32_t AIPossibleMelds::getNumMelds(const LogicalHand& hand) {
    ReadingCache cache;
    return cache.bestMelds(hand);
}

int32_t AIPossibleMelds::getNumMelds(const LogicalHand& hand, ReadingCache& cache) {
    return cache.bestMelds(hand);
}

// ---- the cache -----------------------------------------------------------------------------

size_t ReadingCache::KeyHash::operator()(const Key& k) const {
    uint64_t x = k.lo ^ (k.hi * 0x9e3779b97f4a7c15ULL);
    x ^= x >> 31;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 29;
    return static_cast<size_t>(x);
}

int32_t ReadingCache::nodeOf(const LogicalHand& hand) {
    if (hand.tiles.size() > static_cast<size_t>(kMaxTiles)) {
        engine::debugLog("Hand not read: ", hand.tiles.count(), " concealed tiles");
        return -1;
    }
    Kinds sorted;
    for (const MahjongTileData& t : hand.tiles) {
        const int32_t k = t.realKind();
        if (k < 0) {
            engine::debugLog("Hand not read: it holds ", t.getName(), ", which is no tile kind");
            return -1;
        }
        sorted.push_back(static_cast<uint8_t>(k));
    }
    // Kind order is the hand order (suit, then value).
    std::sort(sorted.begin(), sorted.end());
    return enumerate(sorted);
}

int32_t ReadingCache::enumerate(const Kinds& sorted) {
    Key key;
    for (size_t i = 0; i < sorted.size(); ++i) {
        const uint64_t code = static_cast<uint64_t>(sorted[i]) + 1;  // 0 ends the list
        if (i < 10)
            key.lo |= code << (6 * i);
        else
            key.hi |= code << (6 * (i - 10));
    }
    if (const auto it = index_.find(key); it != index_.end()) return it->second;

    // One level, exactly as the plain enumeration runs it: positions are not adjusted
    // for the tiles a found meld removes, and the last tile never joins a meld.
    const auto& meld = kindTables().meld;
    Kinds cur = sorted;
    Node node;
    engine::FixedList<int32_t, 6> children;
    for (int p = 0; p < cur.count() - 3; ++p)
        for (int q = p + 1; q < cur.count() - 2; ++q)
            for (int r = q + 1; r < cur.count() - 1; ++r) {
                const uint8_t a = cur[static_cast<size_t>(p)];
                const uint8_t b = cur[static_cast<size_t>(q)];
                const uint8_t c = cur[static_cast<size_t>(r)];
                if (!meld[a][b][c]) continue;
                Kinds child = cur;
                child.erase_at(static_cast<size_t>(p));
                children.push_back(enumerate(child));
                node.melds.push_back({a, b, c});
                cur.remove(c);
                cur.remove(b);
                cur.remove(a);
            }

    const auto id = static_cast<int32_t>(nodes_.size());
    if (!children.empty()) {
        node.leftover = cur;
        node.num_pair = pairsOfSorted(cur);
        // The recursive copies' readings come first, then this level's own; keep those
        // with the most melds, then the most pairs.
        auto better = [](int m1, int p1, int m2, int p2) {
            return m1 > m2 || (m1 == m2 && p1 > p2);
        };
        int best_m = node.melds.count(), best_p = node.num_pair;
        for (const int32_t c : children) {
            const Node& n = nodes_[static_cast<size_t>(c)];
            if (n.best_melds >= 0 && better(n.best_melds, n.best_pairs, best_m, best_p)) {
                best_m = n.best_melds;
                best_p = n.best_pairs;
            }
        }
        node.best_melds = best_m;
        node.best_pairs = best_p;
        node.kept_begin = static_cast<uint32_t>(kept_.size());
        for (const int32_t c : children) {
            const Node& n = nodes_[static_cast<size_t>(c)];
            if (n.best_melds != best_m || n.best_pairs != best_p) continue;
            const uint32_t from = n.kept_begin, count = n.kept_count;
            for (uint32_t i = 0; i < count; ++i) {
                const int32_t kept = kept_[from + i];
                kept_.push_back(kept);
            }
        }
        if (node.melds.count() == best_m && node.num_pair == best_p) kept_.push_back(id);
        node.kept_count = static_cast<uint32_t>(kept_.size()) - node.kept_begin;
    }
    nodes_.push_back(node);
    index_.emplace(key, id);
    return id;
}

void ReadingCache::setContext(const LogicalHand& hand, const AIPersonality* ai) {
    std::array<int32_t, 34> counts{};
    if (hand.visible_tiles) counts = hand.visible_tiles->visible_tiles;
    const TileList& doras = hand.doras ? *hand.doras : LogicalHand::noDoras();
    const float reliance = ai ? ai->reliance_on_the_odds : 0.0f;
    if (context_set_ && has_ai_ == (ai != nullptr) &&
        std::bit_cast<uint32_t>(reliance_) == std::bit_cast<uint32_t>(reliance) &&
        counts_ == counts && doras_ == doras)
        return;
    context_set_ = true;
    has_ai_ = ai != nullptr;
    reliance_ = reliance;
    counts_ = counts;
    doras_ = doras;
    for (Node& n : nodes_) n.scored = false;
    if (ai) {
        for (int k = 0; k < kKinds; ++k)
            needed_weight_[static_cast<size_t>(k)] =
                neededWeight(hand.visible_tiles, MahjongTileData::fromInt(k), *ai);
    }
    dora_weight_.fill(0);
    for (const MahjongTileData& d : doras)
        if (const int32_t k = d.realKind(); k >= 0) ++dora_weight_[static_cast<size_t>(k)];
}

void ReadingCache::scoreNode(Node& node) const {
    Kinds clean = node.leftover;
    for (const auto& m : node.melds) {
        clean.remove(m[0]);
        clean.remove(m[1]);
        clean.remove(m[2]);
    }
    float v = 0;
    if (has_ai_) {
        // The partial melds of every pair of clean tiles, in order, as scoreHand adds them.
        const auto& needed = kindTables().needed;
        for (size_t i = 0; i < clean.size(); ++i)
            for (size_t j = i + 1; j < clean.size(); ++j) {
                const NeededKinds& n = needed[clean[i]][clean[j]];
                for (uint8_t x = 0; x < n.count; ++x)
                    v += needed_weight_[static_cast<size_t>(n.kinds[static_cast<size_t>(x)])];
            }
    }
    int32_t dora = 0;
    for (const uint8_t k : clean) dora += dora_weight_[k];
    node.score = v;
    node.dora = dora;
    node.scored = true;
}

bool ReadingCache::orderKept(const LogicalHand& hand, const AIPersonality* ai) {
    order_.clear();
    const int32_t id = nodeOf(hand);
    if (id < 0) return false;
    setContext(hand, ai);
    const Node& top = nodes_[static_cast<size_t>(id)];
    order_.assign(kept_.begin() + top.kept_begin, kept_.begin() + top.kept_begin + top.kept_count);
    if (order_.size() > 1) {
        for (const int32_t k : order_)
            if (!nodes_[static_cast<size_t>(k)].scored) scoreNode(nodes_[static_cast<size_t>(k)]);
        std::stable_sort(order_.begin(), order_.end(), [this](int32_t x, int32_t y) {
            return nodes_[static_cast<size_t>(x)].score > nodes_[static_cast<size_t>(y)].score;
        });
    }
    return true;
}

const ReadingSummary& ReadingCache::summarize(const LogicalHand& hand, const AIPersonality* ai) {
    summary_.readings.clear();
    summary_.num_melds = 0;
    summary_.num_pair = 0;
    if (!orderKept(hand, ai) || order_.empty()) return summary_;
    for (const int32_t k : order_) {
        Node& n = nodes_[static_cast<size_t>(k)];
        if (!n.scored) scoreNode(n);
        summary_.readings.push_back({n.score, n.dora});
    }
    const Node& first = nodes_[static_cast<size_t>(order_.front())];
    summary_.num_melds = first.melds.count();
    summary_.num_pair = first.num_pair;
    return summary_;
}

int32_t ReadingCache::bestMelds(const LogicalHand& hand) {
    const int32_t id = nodeOf(hand);
    if (id < 0) return 0;
    const int32_t best = nodes_[static_cast<size_t>(id)].best_melds;
    return best < 0 ? 0 : best;
}

}  // namespace riichi
