// checkValid: the first-fit search that answers "is this hand complete" and
// leaves its first reading in `melds`. Scoring does not rely on that reading:
// scoreBestReading (scoring.cpp) weighs every reading.
#include <utility>

#include "engine/debug_break.hpp"
#include "engine/log.hpp"
#include "rules/logical_hand.hpp"
#include "rules/shape.hpp"

namespace riichi {
namespace {

// Kinds with three or four copies, in order of first appearance.
TileList tripleKinds(const TileList& list) {
    TileList kinds;
    for (size_t i = 0; i < list.size(); ++i) {
        if (kinds.contains(list[i])) continue;
        int n = 0;
        for (const MahjongTileData& t : list) n += t == list[i];
        if (n == 3 || n == 4) kinds.push_back(list[i]);
    }
    return kinds;
}

// Finds the last position j != i holding a tile of the same suit whose cached
// integer form is `target`; -1 when there is none.
int lastMatch(const TileList& list, size_t i, int32_t target) {
    int found = -1;
    for (size_t j = 0; j < list.size(); ++j)
        if (j != i && list[j].suit == list[i].suit && list[j].int_value == target)
            found = static_cast<int>(j);
    return found;
}

// The lowest straight of a sorted list as three positions; false when none.
bool findStraight(const TileList& list, int& a, int& b, int& c) {
    for (size_t i = 0; i + 2 < list.size(); ++i) {
        if (list[i].isHonor()) continue;
        const int j = lastMatch(list, i, list[i].int_value + 1);
        const int k = lastMatch(list, i, list[i].int_value + 2);
        if (j >= 0 && k >= 0) {
            a = static_cast<int>(i), b = j, c = k;
            return true;
        }
    }
    return false;
}

void erasePositions(TileList& list, int a, int b, int c) {
    // Highest position first so the others stay valid.
    int p[3] = {a, b, c};
    if (p[0] < p[1]) std::swap(p[0], p[1]);
    if (p[1] < p[2]) std::swap(p[1], p[2]);
    if (p[0] < p[1]) std::swap(p[0], p[1]);
    for (int x : p) list.erase_at(static_cast<size_t>(x));
}

}  // namespace

void LogicalHand::clearClosedMelds() {
    bool any = false;
    for (const MeldData& m : melds) any = any || !(m.open || m.meld_type == MeldType::quad);
    if (!any) return;
    MeldList kept;
    for (const MeldData& m : melds)
        if (m.open || m.meld_type == MeldType::quad) kept.push_back(m);
    melds = kept;
}

bool LogicalHand::checkValid() {
    clearClosedMelds();
    if (!open && checkChiitoitsu()) {
        sortHand();
        for (size_t i = 0; i + 1 < tiles.size(); i += 2)
            melds.push_back(MeldData(tiles[i], tiles[i + 1]));
        return true;
    }
    if (tiles.size() >= 20) {
        engine::debugLog(
            "There are at least 19 tiles in this hand so it's PROBABLY not what you wanted ",
            getHandString(true));
        engine::debugBreak();
        return false;
    }
    if (tiles.empty()) return false;

    for (int32_t index = 0; index < tiles.count(); ++index) {
        sortHand();
        if (!removePairAtIndex(index)) continue;
        const int32_t k = 5 - countPonsOrKans();
        for (int32_t assumed = 0; assumed < k; ++assumed) {
            if (assumed == 1) {
                const int32_t c = countTriples(regurgitateMelds(false));
                if (c == 0) continue;
                for (int32_t i = 0; i < c; ++i)
                    if (tryTriplesTest(1, i, c != 1)) return true;
            } else if (tryTriplesTest(assumed, 0, false)) {
                return true;
            }
        }
        replacePair();
    }
    return false;
}

bool LogicalHand::removePairAtIndex(int32_t index) {
    if (index < 0 || index + 1 >= tiles.count()) return false;
    const size_t i = static_cast<size_t>(index);
    if (!(tiles[i] == tiles[i + 1])) return false;
    melds.push_back(MeldData(tiles[i], tiles[i + 1]));
    tiles.erase_at(i + 1);
    tiles.erase_at(i);
    return true;
}

void LogicalHand::replacePair() {
    MeldList rest;
    for (const MeldData& m : melds) {
        if (m.meld_type == MeldType::pair) {
            for (const MahjongTileData& t : m.group) tiles.push_back(t);
        } else {
            rest.push_back(m);
        }
    }
    melds = rest;
    sortHand();
}

bool LogicalHand::tryTriplesTest(int32_t assumed_triples, int32_t triple_index_to_remove,
                                 bool repeat_triples_test) {
    for (int32_t n = 0; n < assumed_triples; ++n) {
        if (!removeTriple(triple_index_to_remove, repeat_triples_test)) {
            replaceTriplesTest();
            return false;
        }
    }
    // A complete reading uses every concealed tile; a hand of the wrong size
    // must not pass because the meld count happens to add up.
    if (assumed_triples == 4 && tiles.empty()) return true;
    if (assumed_triples + countChis() + countPonsOrKans() == 4 && tiles.empty()) return true;
    const int32_t need = 4 - assumed_triples - countChis() - countPonsOrKans();
    if (need >= 1) {
        int32_t taken = 0;
        while (taken < need && removeStraight()) ++taken;
        if (taken == need && tiles.empty()) return true;
    }
    replaceTriplesTest();
    return false;
}

void LogicalHand::replaceTriplesTest() {
    MeldList rest;
    for (const MeldData& m : melds) {
        if (m.meld_type != MeldType::pair && m.meld_type != MeldType::quad && !m.open) {
            for (const MahjongTileData& t : m.group) tiles.push_back(t);
        } else {
            rest.push_back(m);
        }
    }
    melds = rest;
}

bool LogicalHand::removeTriple(int32_t triples_only_index, bool repeat_triples_test) {
    sortHand();
    size_t p = 0;
    if (!repeat_triples_test) {
        bool found = false;
        for (size_t i = 0; i + 2 < tiles.size() && !found; ++i)
            if (tiles[i] == tiles[i + 1] && tiles[i + 1] == tiles[i + 2]) p = i, found = true;
        if (!found) return false;
    } else {
        const TileList kinds = tripleKinds(regurgitateMelds(false));
        if (kinds.empty() || triples_only_index < 0 || triples_only_index >= kinds.count())
            return false;
        const MahjongTileData kind = kinds[static_cast<size_t>(triples_only_index)];
        const int first = tiles.indexOf(kind);
        if (first < 0) return false;
        int n = 0;
        for (const MahjongTileData& t : tiles) n += t == kind;
        p = static_cast<size_t>(first);
        if (n < 3 || p + 2 >= tiles.size() || !(tiles[p + 1] == kind) || !(tiles[p + 2] == kind))
            return false;
    }
    melds.push_back(MeldData(tiles[p], tiles[p + 1], tiles[p + 2], MeldType::triple, false));
    tiles.erase_at(p + 2);
    tiles.erase_at(p + 1);
    tiles.erase_at(p);
    return true;
}

bool LogicalHand::removeStraight() {
    int a, b, c;
    if (!findStraight(tiles, a, b, c)) return false;
    melds.push_back(MeldData(tiles[static_cast<size_t>(a)], tiles[static_cast<size_t>(b)],
                             tiles[static_cast<size_t>(c)], MeldType::straight, false));
    erasePositions(tiles, a, b, c);
    return true;
}

bool LogicalHand::removeStraight(TileList& tile_list) {
    int a, b, c;
    if (!findStraight(tile_list, a, b, c)) return false;
    erasePositions(tile_list, a, b, c);
    return true;
}

int32_t LogicalHand::countStraights(TileList tile_list) {
    if (tile_list.size() < 3) return 0;
    int32_t n = 0;
    const size_t tries = tile_list.size() / 3;
    for (size_t i = 0; i < tries; ++i) n += removeStraight(tile_list);
    return n;
}

int32_t LogicalHand::countPonsOrKans() const {
    int32_t n = 0;
    for (const MeldData& m : melds)
        n += (m.meld_type == MeldType::triple && m.open) || m.meld_type == MeldType::quad;
    return n;
}

int32_t LogicalHand::countChis() const {
    int32_t n = 0;
    for (const MeldData& m : melds) n += m.meld_type == MeldType::straight && m.open;
    return n;
}

int32_t LogicalHand::countTriples(const TileList& list) {
    return tripleKinds(list).count();
}

namespace {
// Copies per kind; false when some tile is not a real tile (the callers then
// take the slow path that compares tiles as they are).
bool kindCounts(const TileList& list, int32_t (&counts)[34]) {
    for (int32_t& c : counts) c = 0;
    for (const MahjongTileData& t : list) {
        const int32_t k = t.realKind();
        if (k < 0) return false;
        ++counts[k];
    }
    return true;
}

// Two identical straights twice over, on kind counts: the shape, then the
// lowest straight of each suit taken as many times as the suit has threes.
bool ryanpeikouOnCounts(const int32_t (&counts)[34]) {
    int32_t multi = 0, fours = 0;
    for (int32_t c : counts) multi += c >= 2, fours += c == 4;
    const bool shape = multi == 7 || (multi == 6 && fours >= 1) || (multi == 5 && fours == 2) ||
                       (multi == 4 && fours > 2);
    if (!shape) return false;
    int32_t sum = 0;
    for (int s = 0; s < 3; ++s) {  // honours never make straights
        int32_t distinct[9], n_distinct = 0, all = 0;
        for (int i = 0; i < 9; ++i) {
            const int32_t c = counts[s * 9 + i];
            distinct[i] = c > 0 ? 1 + (multi != 7 && c == 4) : 0;
            n_distinct += distinct[i];
            all += c;
        }
        if (n_distinct <= 2 || all < 2 * n_distinct) continue;
        // Lowest straight first, as many tries as the list has threes.
        for (int32_t tries = n_distinct / 3; tries > 0; --tries) {
            int i = 0;
            while (i <= 6 && !(distinct[i] && distinct[i + 1] && distinct[i + 2])) ++i;
            if (i > 6) continue;
            --distinct[i], --distinct[i + 1], --distinct[i + 2];
            ++sum;
        }
    }
    return sum == 2;
}

}  // namespace

bool LogicalHand::checkChiitoitsu() const {
    int32_t counts[34];
    if (kindCounts(tiles, counts)) {
        int32_t pairs = 0;
        for (int32_t c : counts) pairs += c == 2;
        return pairs == 7 && !checkRyanpeikou(regurgitateMelds(false));
    }
    TileList kinds;
    int32_t pairs = 0;
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (kinds.contains(tiles[i])) continue;
        kinds.push_back(tiles[i]);
        int n = 0;
        for (const MahjongTileData& t : tiles) n += t == tiles[i];
        pairs += n == 2;
    }
    return pairs == 7 && !checkRyanpeikou(regurgitateMelds(false));
}

bool LogicalHand::checkChiitoitsu(const std::array<uint8_t, 34>& concealed) const {
    // Without melds the whole hand is the concealed tiles, so the ryanpeikou
    // test reads the same counts.
    int32_t counts[34];
    int32_t pairs = 0;
    for (size_t k = 0; k < concealed.size(); ++k) {
        counts[k] = concealed[k];
        pairs += counts[k] == 2;
    }
    return pairs == 7 && !(!open && ryanpeikouOnCounts(counts));
}

bool LogicalHand::checkRyanpeikou(const TileList& list) const {
    if (open) return false;
    int32_t counts[34];
    if (kindCounts(list, counts)) return ryanpeikouOnCounts(counts);
    // Kinds with at least two copies, and how many of them have four.
    TileList kinds;
    int32_t multi = 0, fours = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (kinds.contains(list[i])) continue;
        kinds.push_back(list[i]);
        int n = 0;
        for (const MahjongTileData& t : list) n += t == list[i];
        multi += n >= 2;
        fours += n == 4;
    }
    const bool shape = multi == 7 || (multi == 6 && fours >= 1) || (multi == 5 && fours == 2) ||
                       (multi == 4 && fours > 2);
    if (!shape) return false;

    int32_t sum = 0;
    for (int s = 0; s <= 4; ++s) {
        const TileSuit suit = static_cast<TileSuit>(s);
        TileList distinct, all;
        for (const MahjongTileData& t : list) {
            if (t.suit != suit) continue;
            all.push_back(t);
            if (!distinct.contains(t)) distinct.push_back(t);
        }
        if (multi != 7) {
            const size_t n_distinct = distinct.size();
            for (size_t i = 0; i < n_distinct; ++i) {
                int n = 0;
                for (const MahjongTileData& t : list) n += t == distinct[i];
                if (n == 4) distinct.push_back(distinct[i]);
            }
        }
        sortHand(distinct);
        if (distinct.size() > 2 && all.size() >= 2 * distinct.size())
            sum += countStraights(distinct);
    }
    return sum == 2;
}

bool LogicalHand::checkKokushi() const {
    if (tiles.size() < 14) return false;
    // Fast refusal: any tile that is not an orphan ends it.
    for (const MahjongTileData& t : tiles)
        if (!t.isHonor() && !t.isTerminal()) return false;
    // Thirteen different orphans and one of them twice, all real tiles.
    if (!shape::isThirteenOrphans(shape::countTiles(tiles))) return false;
    engine::debugLog("Kokushi detected!");
    return true;
}

}  // namespace riichi
