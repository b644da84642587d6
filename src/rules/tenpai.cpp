// Tenpai and waits. For each discard every one of the 34 kinds is tried as
// the winning tile on tile counts (shape.cpp), so no wait of any shape is
// missed; the kind of wait is the one the tile has in the best reading.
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

// The wait kinds `t` could have in the readings of the completed counts; `all_same`
// tells whether they agree.
W readingWaitKinds(const shape::Counts& c13, const shape::Counts& c14, int t, int needed,
                   bool closed, bool& all_same) {
    all_same = true;
    W first = W::notsure;
    bool have = false;
    auto note = [&](W w) {
        if (!have) first = w, have = true;
        else if (w != first) all_same = false;
    };
    if (closed && shape::isThirteenOrphans(c14)) {
        bool distinct13 = true;
        for (int k : kOrphans) distinct13 = distinct13 && c13[k] == 1;
        return distinct13 ? W::thirteen : W::koku_single;
    }
    if (closed && shape::isSevenPairs(c14)) note(W::pair);
    shape::ReadingList readings;
    shape::enumerateStandard(c14, needed, readings);
    for (const shape::Reading& r : readings) {
        if (r.pair == t) note(W::pair);
        for (int8_t k : r.triples)
            if (k == t) note(W::twopair);
        for (int8_t s : r.straights) {
            if (t < s || t > s + 2) continue;
            if (t == s + 1) note(W::middle);
            else if (t == s) note(s % 9 == 6 ? W::edge : W::open);
            else note(s % 9 == 0 ? W::edge : W::open);
        }
    }
    return first;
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
    const TileList full = regurgitateMelds(true);
    if (full.size() != 14) return false;

    const shape::Counts concealed = shape::countTiles(tiles);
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

    struct KindWaits {
        bool done = false;
        engine::FixedList<WaitTile, 13> waits;
    };
    KindWaits per_kind[shape::kKinds];
    LogicalHand probe;  // scores a completed hand when the reading decides the wait kind
    bool probe_ready = false;
    bool any = false;

    for (const MahjongTileData& r : tiles) {
        const int rk = r.toInt();
        KindWaits& kw = per_kind[rk];
        if (!kw.done) {
            kw.done = true;
            shape::Counts c13 = concealed;
            --c13[rk];
            --c13.total;
            for (int t = 0; t < shape::kKinds; ++t) {
                if (held[t] - (t == rk) >= 4) continue;
                shape::Counts c14 = c13;
                ++c14[t];
                ++c14.total;
                if (!completes(c14, needed, closed)) continue;
                bool all_same = true;
                W kind = readingWaitKinds(c13, c14, t, needed, closed, all_same);
                if (!all_same) {
                    if (!probe_ready) {
                        probe = *this;
                        probe.waits.clear();
                        probe.removals.clear();
                        probe_ready = true;
                    }
                    probe.melds.resize_down(static_cast<size_t>(4 - needed));
                    probe.tiles = tiles;
                    probe.tiles.remove(r);
                    probe.winning_tile = shape::kindTile(t);
                    probe.tiles.push_back(probe.winning_tile);
                    probe.scoreBestReading();
                    kind = waitFromFlags(probe);
                }
                kw.waits.push_back(WaitTile(shape::kindTile(t), kind));
                if (kind == W::open) {
                    // The two tiles beside the wait, for the pinfu hint.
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
                }
            }
            if (engine::logEnabled() && !kw.waits.empty()) {
                TileList rest;
                for (const WaitTile& wt : kw.waits) rest.push_back(wt.tile);
                printTileList(rest);
            }
        }
        for (const WaitTile& wt : kw.waits) {
            waits.push_back(wt);
            removals.push_back(r);
        }
        any = any || !kw.waits.empty();
    }
    return any;
}

std::optional<TileList> LogicalHand::checkThirteenTenpai(const TileList& list) const {
    // `list` is the concealed part; this hand's melds stay as they are.
    const shape::Counts c13 = shape::countTiles(list);
    const int needed = 4 - melds.count();
    if (c13.bad || needed < 0 || list.count() != 3 * needed + 1) return std::nullopt;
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
        if (!completes(c14, needed, closed)) continue;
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
            for (int8_t k : r.triples)
                if (k == t) {
                    leftover.push_back(shape::kindTile(t));
                    leftover.push_back(shape::kindTile(t));
                    return leftover;
                }
            for (int8_t s : r.straights)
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
    return std::nullopt;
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
        case W::open: open_wait = true; break;
        case W::edge: edge_wait = true; break;
        case W::twopair: two_pair_wait = true; break;
        case W::middle: closed_wait = true; break;
        case W::pair: pair_wait = true; break;
        default: break;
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
