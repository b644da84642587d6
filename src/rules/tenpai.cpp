// Tenpai and waits. For each discard every one of the 34 kinds is tried as
// the winning tile on tile counts (shape.cpp), so no wait of any shape is
// missed; the kind of wait is the one the tile has in the best reading.
#include <algorithm>
#include <cstdint>

#include "engine/log.hpp"
#include "rules/logical_hand.hpp"
#include "rules/shape.hpp"

namespace riichi {

using W = WaitTile::WaitType;

namespace {

constexpr int kOrphans[13] = {0, 8, 9, 17, 18, 26, 27, 28, 29, 30, 31, 32, 33};

bool completes(const shape::Counts& c14, int needed, bool closed) {
    if (shape::isStandardComplete(c14, needed)) return true;
    return closed && (shape::isSevenPairs(c14) || shape::isThirteenOrphans(c14));
}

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

// Whether closedShapes can find either shape once one tile of kind rk is out.
bool closedShapePossible(const ClosedCounts& cc, const shape::Counts& c14, int rk) {
    const int n = c14[rk];
    const int pairs = cc.pairs - (n == 2) + (n == 3);
    const int singles = cc.singles - (n == 1) + (n == 2);
    const int orphan_tiles = cc.orphan_tiles - cc.orphan[rk];
    const int orphan_kinds = cc.orphan_kinds - (cc.orphan[rk] && n == 1);
    return (pairs == 6 && singles == 1) || (orphan_tiles == 13 && orphan_kinds >= 12);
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

// Counts with one or two tiles taken out, and their suit keys kept in step.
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

// The wait kinds that `t` has in the readings of thirteen tiles plus t, as a
// bit per WaitType: which partial meld t can complete with the rest still
// splitting into melds (and a pair).
uint32_t waitKinds(const shape::Counts& c13, const shape::SuitKeys& k13, int t, int needed,
                   bool seven_pairs) {
    uint32_t kinds = 0;
    auto mark = [&kinds](W w) { kinds |= 1u << static_cast<int>(w); };
    // One working copy, the partial meld taken out for each test and put back after.
    Less l{c13, k13};
    // Whether the rest still makes `melds` melds and a pair without a and b.
    auto restWithout = [&l](int a, int b, int melds) {
        l.take(a, 1);
        l.take(b, 1);
        const bool ok = shape::isStandardComplete(l.counts, l.keys, melds);
        l.take(a, -1);
        l.take(b, -1);
        return ok;
    };
    if (c13[t] >= 1) {
        l.take(t, 1);
        if (shape::isMeldsOnly(l.counts, l.keys, needed)) mark(W::pair);
        l.take(t, -1);
    }
    if (seven_pairs) mark(W::pair);
    if (needed >= 1) {
        const int m = needed - 1;
        if (c13[t] >= 2 && restWithout(t, t, m)) mark(W::twopair);
        if (t < 27) {
            const int pos = t % 9;
            if (pos >= 2 && c13[t - 2] && c13[t - 1] && restWithout(t - 2, t - 1, m))
                mark(pos == 2 ? W::edge : W::open);
            if (pos >= 1 && pos <= 7 && c13[t - 1] && c13[t + 1] && restWithout(t - 1, t + 1, m))
                mark(W::middle);
            if (pos <= 6 && c13[t + 1] && c13[t + 2] && restWithout(t + 1, t + 2, m))
                mark(pos == 6 ? W::edge : W::open);
        }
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
    // The pinfu hint of a two-sided wait on t: the two tiles beside it.
    auto pinfuHint = [this](const shape::Counts& c13, int t) {
        TileList leftover;
        const int pos = t % 9;
        if (pos <= 6 && c13[t + 1] && c13[t + 2]) {
            leftover.push_back(shape::kindTile(t + 1));
            leftover.push_back(shape::kindTile(t + 2));
        } else if (pos >= 2) {
            leftover.push_back(shape::kindTile(t - 2));
            leftover.push_back(shape::kindTile(t - 1));
        }
        potential_pinfu = !open && checkPotentialPinfu(leftover);
    };

    uint64_t held14 = 0;  // kinds among the concealed tiles, a bit each
    for (int k = 0; k < shape::kKinds; ++k)
        if (concealed[k]) held14 |= uint64_t{1} << k;
    const ClosedCounts closed_counts = closed ? closedCounts(concealed) : ClosedCounts{};
    const shape::HonourTally honours14 = shape::honourTally(concealed);

    for (const MahjongTileData& r : tiles) {
        const int rk = r.toInt();
        bool seen = false;
        for (const KindWaits& c : cache) seen = seen || c.kind == rk;
        if (seen) continue;
        KindWaits fresh;
        fresh.kind = static_cast<int16_t>(rk);
        const Less less = without(concealed, concealed_keys, rk);
        const shape::Counts& c13 = less.counts;
        const shape::OneTileProbe probe13(c13, less.keys, needed,
                                          shape::tallyWithout(honours14, concealed, rk));
        const ClosedShapes cs = closed && closedShapePossible(closed_counts, concealed, rk)
                                    ? closedShapes(c13, closed)
                                    : ClosedShapes{};
        uint64_t completing = 0;
        // A completing tile is held already or lies within two of a held
        // tile of its suit; only those are tried.
        const uint64_t held_kinds = concealed[rk] == 1 ? held14 & ~(uint64_t{1} << rk) : held14;
        uint64_t near = held_kinds & (uint64_t{0x7f} << 27);
        for (int g = 0; g < 3; ++g) {
            if (!probe13.groupCanTake(g)) continue;
            const uint64_t suit = held_kinds >> (9 * g) & 0x1ff;
            const uint64_t around = (suit | suit << 1 | suit << 2 | suit >> 1 | suit >> 2) & 0x1ff;
            near |= around << (9 * g);
        }
        if (!probe13.groupCanTake(3)) near &= ~(uint64_t{0x7f} << 27);
        for (uint64_t bits = near; bits; bits &= bits - 1) {
            const int t = __builtin_ctzll(bits);
            if (probe13.standardWith(t)) completing |= uint64_t{1} << t;
        }
        if (cs.seven_pairs_single >= 0) completing |= uint64_t{1} << cs.seven_pairs_single;
        if (cs.thirteen_orphans) {
            for (int t : kOrphans) {
                shape::Counts c14 = c13;
                ++c14[t];
                ++c14.total;
                if (shape::isThirteenOrphans(c14)) completing |= uint64_t{1} << t;
            }
        }
        for (uint64_t bits = completing; bits; bits &= bits - 1) {
            const int t = __builtin_ctzll(bits);
            if (held[t] - (t == rk) >= 4) continue;
            W kind = W::notsure;
            shape::Counts c14 = c13;
            ++c14[t];
            ++c14.total;
            if (cs.thirteen_orphans && shape::isThirteenOrphans(c14)) {
                bool distinct13 = true;
                for (int k : kOrphans) distinct13 = distinct13 && c13[k] == 1;
                kind = distinct13 ? W::thirteen : W::koku_single;
            } else {
                const uint32_t kinds =
                    waitKinds(c13, less.keys, t, needed, t == cs.seven_pairs_single);
                if (kinds != 0 && (kinds & (kinds - 1)) == 0)
                    kind = static_cast<W>(__builtin_ctz(kinds));
                else
                    pending.push_back(Pending{cache.size(), fresh.waits.size(), r, t});
            }
            fresh.waits.push_back(WaitTile(shape::kindTile(t), kind));
            if (kind == W::open) pinfuHint(c13, t);
        }
        if (engine::logEnabled() && !fresh.waits.empty()) {
            TileList rest;
            for (const WaitTile& wt : fresh.waits) rest.push_back(wt.tile);
            printTileList(rest);
        }
        cache.push_back(fresh);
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
            const int rk = p.discard.toInt();
            W kind = W::notsure;
            if (kept_only) {
                std::array<uint8_t, shape::kKinds> c14 = concealed.c;
                --c14[static_cast<size_t>(rk)];
                ++c14[static_cast<size_t>(p.tile)];
                probe.scoreReadings(c14, &kind);
            } else {
                probe.scoreBestReading();
                kind = waitFromFlags(probe);
            }
            cache[p.entry].waits[p.wait].type = kind;
            if (kind == W::open) pinfuHint(without(concealed, concealed_keys, rk).counts, p.tile);
        }
    }

    bool any = false;
    for (const MahjongTileData& r : tiles) {
        const int rk = r.toInt();
        for (const KindWaits& c : cache) {
            if (c.kind != rk) continue;
            for (const WaitTile& wt : c.waits) {
                waits.push_back(wt);
                removals.push_back(r);
            }
            any = any || !c.waits.empty();
            break;
        }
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
    const bool closed = !open && melds.empty();
    for (int t = 0; t < shape::kKinds; ++t) {
        if (held[t] >= 4) continue;
        shape::Counts c14 = c13;
        ++c14[t];
        ++c14.total;
        kinds[static_cast<size_t>(t)] = completes(c14, needed, closed);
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
