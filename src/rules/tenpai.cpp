// Tenpai and waits, on tile counts (shape.cpp): for each discard the tiles
// that complete the rest come from one look-up per suit, and each tile's
// kind of wait from a look-up per partial meld it could complete; where the
// readings disagree, the kind is the one the tile has in the best reading.
#include <algorithm>
#include <cstdint>

#include "engine/log.hpp"
#include "rules/logical_hand.hpp"
#include "rules/shape.hpp"

namespace riichi {

using W = WaitTile::WaitType;

namespace {

constexpr int kOrphans[13] = {0, 8, 9, 17, 18, 26, 27, 28, 29, 30, 31, 32, 33};

// Closed shapes worth trying at all for these thirteen tiles.
struct ClosedShapes {
    int seven_pairs_single = -1;    // six pairs and this single
    bool thirteen_orphans = false;  // orphans only, twelve or more kinds
};

// What closedShapes counts, on the fourteen tiles, so that a discard can be
// ruled out for both closed shapes without counting its thirteen again.
struct ClosedCounts {
    int pairs = 0, singles = 0, orphan_kinds = 0, orphan_tiles = 0;
    bool orphan[shape::kKinds] = {};
};

ClosedCounts closedCounts(const shape::Counts& c14) {
    ClosedCounts cc;
    for (int k : kOrphans) cc.orphan[k] = true;
    for (int k = 0; k < shape::kKinds; ++k) {
        cc.pairs += c14[k] == 2;
        cc.singles += c14[k] == 1;
        cc.orphan_kinds += cc.orphan[k] && c14[k] > 0;
        cc.orphan_tiles += cc.orphan[k] ? c14[k] : 0;
    }
    return cc;
}

// closedShapes of the fourteen tiles less one of kind rk, from their counts:
// the single of seven pairs is looked for only when six pairs are left.
ClosedShapes closedShapesWithout(const ClosedCounts& cc, const shape::Counts& c14, int rk) {
    ClosedShapes cs;
    const int n = c14[rk];
    const int pairs = cc.pairs - (n == 2) + (n == 3);
    const int singles = cc.singles - (n == 1) + (n == 2);
    const int orphan_tiles = cc.orphan_tiles - cc.orphan[rk];
    const int orphan_kinds = cc.orphan_kinds - (cc.orphan[rk] && n == 1);
    if (pairs == 6 && singles == 1) {
        // A broken pair of seven leaves its own kind single; otherwise it is looked for.
        if (n == 2 && cc.singles == 0) {
            cs.seven_pairs_single = rk;
        } else {
            for (int k = 0; k < shape::kKinds; ++k)
                if (c14[k] - (k == rk) == 1) cs.seven_pairs_single = k;
        }
    }
    cs.thirteen_orphans = orphan_tiles == 13 && orphan_kinds >= 12;
    return cs;
}

ClosedShapes closedShapes(const shape::Counts& c13, bool closed) {
    ClosedShapes cs;
    if (!closed || c13.total != 13) return cs;
    int pairs = 0, singles = 0, single = -1, orphan_kinds = 0, orphan_tiles = 0;
    for (int k = 0; k < shape::kKinds; ++k) {
        pairs += c13[k] == 2;
        if (c13[k] == 1) ++singles, single = k;
    }
    for (int k : kOrphans) {
        orphan_kinds += c13[k] > 0;
        orphan_tiles += c13[k];
    }
    if (pairs == 6 && singles == 1) cs.seven_pairs_single = single;
    cs.thirteen_orphans = orphan_tiles == 13 && orphan_kinds >= 12;
    return cs;
}

// Counts with a tile taken out, and their suit keys kept in step.
struct Less {
    shape::Counts counts;
    shape::SuitKeys keys;

    void take(int kind, int n) {
        counts[kind] = static_cast<uint8_t>(counts[kind] - n);
        counts.total -= n;
        shape::addToKeys(keys, kind, -n);
    }
};
Less without(const shape::Counts& c, const shape::SuitKeys& k, int a) {
    Less r{c, k};
    r.take(a, 1);
    return r;
}

uint64_t bit(int k) {
    return uint64_t{1} << k;
}

// The orphans that complete thirteen orphans on these thirteen tiles (closedShapes
// found them worth trying): all thirteen when each is held once, else the missing one.
uint64_t orphanWaits(const shape::Counts& c13) {
    uint64_t missing = 0;
    int held = 0;
    for (int k : kOrphans) {
        if (c13[k] == 0) missing |= bit(k);
        held += c13[k] > 0;
        if (c13[k] > 2) return 0;
    }
    if (held == 13) {
        uint64_t all = 0;
        for (int k : kOrphans) all |= bit(k);
        return all;
    }
    return held == 12 ? missing : 0;
}

// The wait kinds that `t` has in the readings of thirteen tiles plus t, as a
// bit per WaitType: which partial meld t can complete with the rest still
// splitting into melds (and a pair). `standard` says that t completes the
// standard shape; then every other group is fine as it stands, and each test
// is one look-up of t's own suit with that meld taken out.
uint32_t waitKinds(const shape::Counts& c13, const shape::SuitKeys& k13, int t, int needed,
                   bool standard, bool seven_pairs) {
    uint32_t kinds = 0;
    auto mark = [&kinds](W w) { kinds |= 1u << static_cast<int>(w); };
    if (seven_pairs) mark(W::pair);
    if (!standard) return kinds;
    if (t >= 27) {
        // The honour is the pair, or a triple made of a held pair.
        if (c13[t] == 1) mark(W::pair);
        if (c13[t] == 2 && needed >= 1) mark(W::twopair);
        return kinds;
    }
    using shape::detail::kPow5;
    const uint8_t* table = shape::detail::suitTable();
    const int s = t / 9, pos = t % 9;
    const int32_t key = k13.key[s] + kPow5[static_cast<size_t>(pos)];
    // The suit keeps the pair (or has none) once a meld is taken out.
    const uint8_t need =
        (k13.sum[s] + 1) % 3 == 2 ? shape::detail::kWithPair : shape::detail::kMeldsOnly;
    auto restWithout = [&](int a, int b, int c) {
        return (table[key - kPow5[static_cast<size_t>(a)] - kPow5[static_cast<size_t>(b)] -
                      kPow5[static_cast<size_t>(c)]] &
                need) != 0;
    };
    if (c13[t] >= 1 && need == shape::detail::kWithPair &&
        (table[key - 2 * kPow5[static_cast<size_t>(pos)]] & shape::detail::kMeldsOnly))
        mark(W::pair);
    if (needed >= 1) {
        if (c13[t] >= 2 && restWithout(pos, pos, pos)) mark(W::twopair);
        if (pos >= 2 && c13[t - 2] && c13[t - 1] && restWithout(pos - 2, pos - 1, pos))
            mark(pos == 2 ? W::edge : W::open);
        if (pos >= 1 && pos <= 7 && c13[t - 1] && c13[t + 1] && restWithout(pos - 1, pos, pos + 1))
            mark(W::middle);
        if (pos <= 6 && c13[t + 1] && c13[t + 2] && restWithout(pos, pos + 1, pos + 2))
            mark(pos == 6 ? W::edge : W::open);
    }
    return kinds;
}

W waitFromFlags(const LogicalHand& h) {
    if (h.open_wait) return W::open;
    if (h.closed_wait) return W::middle;
    if (h.edge_wait) return W::edge;
    if (h.pair_wait) return W::pair;
    if (h.two_pair_wait) return W::twopair;
    return W::notsure;
}

}  // namespace

bool LogicalHand::checkFourteenTenpai() {
    waits.clear();
    removals.clear();
    // The hand counted as regurgitateMelds(true) would list it: a quad as three.
    size_t full = tiles.size();
    for (const MeldData& m : melds)
        full += m.meld_type == MeldType::quad ? m.group.size() - 1 : m.group.size();
    if (full != 14) return false;

    const shape::Counts concealed = shape::countTiles(tiles);
    const shape::SuitKeys concealed_keys = shape::suitKeys(concealed);
    const int needed = 4 - melds.count();
    if (concealed.bad || needed < 0 || tiles.count() != 3 * needed + 2) return false;
    // Copies the hand already holds, quads with all four: a tile whose four
    // copies are all in the hand cannot be won on.
    shape::Counts held = concealed;
    for (const MeldData& m : melds) {
        if (m.meld_type != MeldType::straight && m.meld_type != MeldType::triple &&
            m.meld_type != MeldType::quad)
            return false;
        for (const MahjongTileData& t : m.group)
            if (t.isValid()) ++held[t.toInt()];
    }
    const bool closed = !open && melds.empty();

    // Waits per discard kind; copies of a discard share them.
    struct KindWaits {
        int16_t kind;
        engine::FixedList<WaitTile, 13> waits;
    };
    engine::FixedList<KindWaits, 14> cache;
    // Waits whose readings disagree on the kind; they are settled after the
    // search by scoring the completion in full, on one copy of the hand made
    // only when some wait needs it.
    struct Pending {
        size_t entry;  // in cache
        size_t wait;   // in that entry's waits
        MahjongTileData discard;
        int tile;
    };
    engine::FixedList<Pending, kWaitCapacity> pending;
    // The pinfu hint of a two-sided wait: it asks only whether the hand is
    // closed and holds no honour.
    const bool pinfu_hint = !open && checkPotentialPinfu(TileList{});
    bool any_open_wait = false;

    const ClosedCounts closed_counts = closed ? closedCounts(concealed) : ClosedCounts{};
    const shape::HonourTally honours14 = shape::honourTally(concealed);
    std::array<int8_t, shape::kKinds> entry_of;
    entry_of.fill(-1);

    for (const MahjongTileData& r : tiles) {
        const int rk = r.toInt();
        if (entry_of[static_cast<size_t>(rk)] >= 0) continue;
        entry_of[static_cast<size_t>(rk)] = static_cast<int8_t>(cache.size());
        cache.push_back(KindWaits{static_cast<int16_t>(rk), {}});
        KindWaits& fresh = cache.back();
        const Less less = without(concealed, concealed_keys, rk);
        const shape::Counts& c13 = less.counts;
        const ClosedShapes cs =
            closed ? closedShapesWithout(closed_counts, concealed, rk) : ClosedShapes{};
        const uint64_t standard = shape::standardWaits(
            c13, less.keys, needed, shape::tallyWithout(honours14, concealed, rk));
        uint64_t completing = standard;
        if (cs.seven_pairs_single >= 0) completing |= bit(cs.seven_pairs_single);
        const uint64_t orphans = cs.thirteen_orphans ? orphanWaits(c13) : 0;
        completing |= orphans;
        for (uint64_t bits = completing; bits; bits &= bits - 1) {
            const int t = __builtin_ctzll(bits);
            if (held[t] - (t == rk) >= 4) continue;
            W kind = W::notsure;
            if (orphans & bit(t)) {
                kind = orphans == bit(t) ? W::koku_single : W::thirteen;
            } else {
                const uint32_t kinds =
                    waitKinds(c13, less.keys, t, needed, (standard & bit(t)) != 0,
                              t == cs.seven_pairs_single);
                if (kinds != 0 && (kinds & (kinds - 1)) == 0)
                    kind = static_cast<W>(__builtin_ctz(kinds));
                else
                    pending.push_back(Pending{cache.size() - 1, fresh.waits.size(), r, t});
            }
            fresh.waits.push_back(WaitTile(shape::kindTile(t), kind));
            any_open_wait = any_open_wait || kind == W::open;
        }
        if (engine::logEnabled() && !fresh.waits.empty()) {
            TileList rest;
            for (const WaitTile& wt : fresh.waits) rest.push_back(wt.tile);
            printTileList(rest);
        }
    }

    if (!pending.empty()) {
        LogicalHand probe = scoringCopy();
        // With only called melds and quads, scoring would keep the melds as they
        // are, and the completion's counts are known: only the wait is asked.
        bool kept_only = true;
        for (const MeldData& m : melds)
            kept_only = kept_only && (m.open || m.meld_type == MeldType::quad);
        for (const Pending& p : pending) {
            // The last scoring may have reordered the melds: start again from ours.
            probe.melds = melds;
            probe.tiles = tiles;
            probe.tiles.remove(p.discard);
            probe.winning_tile = shape::kindTile(p.tile);
            probe.tiles.push_back(probe.winning_tile);
            W kind = W::notsure;
            if (kept_only) {
                std::array<uint8_t, shape::kKinds> c14 = concealed.c;
                --c14[static_cast<size_t>(p.discard.toInt())];
                ++c14[static_cast<size_t>(p.tile)];
                probe.scoreReadings(c14, &kind);
            } else {
                probe.scoreBestReading();
                kind = waitFromFlags(probe);
            }
            cache[p.entry].waits[p.wait].type = kind;
            any_open_wait = any_open_wait || kind == W::open;
        }
    }
    if (any_open_wait) potential_pinfu = pinfu_hint;

    bool any = false;
    for (const MahjongTileData& r : tiles) {
        const KindWaits& c = cache[static_cast<size_t>(entry_of[static_cast<size_t>(r.toInt())])];
        for (const WaitTile& wt : c.waits) {
            waits.push_back(wt);
            removals.push_back(r);
        }
        any = any || !c.waits.empty();
    }
    return any;
}

std::array<bool, 34> LogicalHand::completingKinds(const TileList& list) const {
    std::array<bool, 34> kinds{};
    const shape::Counts c13 = shape::countTiles(list);
    const int needed = 4 - melds.count();
    if (c13.bad || needed < 0 || list.count() != 3 * needed + 1) return kinds;
    shape::Counts held = c13;
    for (const MeldData& m : melds)
        for (const MahjongTileData& t : m.group)
            if (t.isValid()) ++held[t.toInt()];
    uint64_t completing = shape::standardWaits(c13, shape::suitKeys(c13), needed);
    const ClosedShapes cs = closedShapes(c13, !open && melds.empty());
    if (cs.seven_pairs_single >= 0) completing |= bit(cs.seven_pairs_single);
    if (cs.thirteen_orphans) completing |= orphanWaits(c13);
    for (uint64_t bits = completing; bits; bits &= bits - 1) {
        const int t = __builtin_ctzll(bits);
        kinds[static_cast<size_t>(t)] = held[t] < 4;
    }
    return kinds;
}

std::optional<TileList> LogicalHand::checkThirteenTenpai(const TileList& list) const {
    // `list` is the concealed part; this hand's melds stay as they are. The leftover is
    // told for the first kind that completes the hand.
    const std::array<bool, 34> completing = completingKinds(list);
    const auto first = std::find(completing.begin(), completing.end(), true);
    if (first == completing.end()) return std::nullopt;
    const int t = static_cast<int>(first - completing.begin());
    const shape::Counts c13 = shape::countTiles(list);
    const int needed = 4 - melds.count();
    const bool closed = !open && melds.empty();
    shape::Counts c14 = c13;
    ++c14[t];
    ++c14.total;
    TileList leftover;
    if (closed && shape::isThirteenOrphans(c14)) {
        for (int k : kOrphans)
            if (c13[k]) leftover.push_back(shape::kindTile(k));
        return leftover;
    }
    shape::ReadingList readings;
    shape::enumerateStandard(c14, needed, readings);
    for (const shape::Reading& r : readings) {
        if (r.pair == t) {
            leftover.push_back(shape::kindTile(t));
            return leftover;
        }
        for (uint8_t k : r.triples)
            if (k == t) {
                leftover.push_back(shape::kindTile(t));
                leftover.push_back(shape::kindTile(t));
                return leftover;
            }
        for (uint8_t s : r.straights)
            if (t >= s && t <= s + 2) {
                for (int k = s; k <= s + 2; ++k)
                    if (k != t) leftover.push_back(shape::kindTile(k));
                return leftover;
            }
    }
    // Seven pairs: the single tile.
    leftover.push_back(shape::kindTile(t));
    return leftover;
}

std::optional<WaitList> LogicalHand::findWaitTiles(const TileList& incomplete_melds,
                                                   const MahjongTileData& /*removed_tile*/) {
    WaitList w;
    switch (incomplete_melds.size()) {
        case 1:
            engine::debugLog("added a single tile wait for a pair");
            w.push_back(WaitTile(incomplete_melds[0], W::pair));
            return w;
        case 13:
            for (const MahjongTileData& t : incomplete_melds) w.push_back(WaitTile(t, W::thirteen));
            return w;
        case 2: {
            const MahjongTileData& a = incomplete_melds[0];
            const MahjongTileData& b = incomplete_melds[1];
            const int32_t x = a.toInt(), y = b.toInt();
            if (x == y) {
                w.push_back(WaitTile(a, W::twopair));
                return w;
            }
            const bool same_suit = a.suit == b.suit && !a.isHonor() && !b.isHonor();
            if (same_suit && y == x + 1) {
                if (a.val == TileValue::one) {
                    w.push_back(WaitTile(MahjongTileData::fromInt(y + 1), W::edge));
                } else if (b.val == TileValue::nine) {
                    w.push_back(WaitTile(MahjongTileData::fromInt(x - 1), W::edge));
                } else {
                    w.push_back(WaitTile(MahjongTileData::fromInt(y + 1), W::open));
                    w.push_back(WaitTile(MahjongTileData::fromInt(x - 1), W::open));
                    potential_pinfu = !open && checkPotentialPinfu(incomplete_melds);
                }
                return w;
            }
            if (same_suit && x == y + 1) {
                engine::debugLog("incomplete_melds wasn't sorted in findWaitTiles");
                return std::nullopt;
            }
            if (same_suit && (y - x == 2 || x - y == 2)) {
                w.push_back(WaitTile(MahjongTileData::fromInt((x + y) / 2), W::middle));
                return w;
            }
            return w;
        }
        case 12: {
            static const LogicalHand reference{"b1 b9 c1 c9 m1 m9 we ws ww wn dw dg dr"};
            TileList missing;
            for (const MahjongTileData& o : reference.tiles)
                if (!incomplete_melds.contains(o)) missing.push_back(o);
            if (missing.size() == 1) {
                w.push_back(WaitTile(missing[0], W::koku_single));
            } else {
                engine::debugLog("adding wait tiles failed in findWaitTiles, case 5");
            }
            return w;
        }
        default:
            return w;
    }
}

void LogicalHand::setWinningWaitFlag(const MahjongTileData& tile) {
    W kind = W::notsure;
    for (const WaitTile& wt : waits)
        if (wt.tile == tile) kind = wt.type;
    switch (kind) {
        case W::open:
            open_wait = true;
            break;
        case W::edge:
            edge_wait = true;
            break;
        case W::twopair:
            two_pair_wait = true;
            break;
        case W::middle:
            closed_wait = true;
            break;
        case W::pair:
            pair_wait = true;
            break;
        default:
            break;
    }
}

bool LogicalHand::checkPotentialPinfu(const TileList& incomplete_melds) const {
    for (const MahjongTileData& t : incomplete_melds) {
        if (t.val == TileValue::bad_value || t.suit == TileSuit::bad_suit) {
            engine::debugLog("bad incomplete melds in checkPotentialPinfu");
            return false;
        }
    }
    for (const MahjongTileData& t : tiles)
        if (t.isHonor()) return false;
    return true;
}

}  // namespace riichi
