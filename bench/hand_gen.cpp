#include "bench/hand_gen.hpp"

#include <algorithm>

#include "engine/debug_break.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"

// Sections: kinds and counts | shapes | table state | generation | building | one-off hands

namespace riichi {

// ---- kinds and counts ------------------------------------------------------------

namespace {

constexpr int32_t kKinds = 34;
constexpr int32_t kFirstHonour = 27;
using Counts = std::array<int32_t, kKinds>;

constexpr std::array<int32_t, 13> kOrphanKinds = {0, 8, 9, 17, 18, 26, 27, 28, 29, 30, 31, 32, 33};

MahjongTileData tileOf(int32_t kind) {
    return MahjongTileData::fromInt(kind);
}

void sortTiles(TileList& list) {
    std::sort(list.begin(), list.end(), tileOrderLess);
}

// The generator's own guard: a fifth copy means a bug here, not in the rules.
void checkCopies(const GeneratedHand& hand, const char* where) {
    const Counts counts = kindCounts(hand, true);
    for (int32_t k = 0; k < kKinds; ++k) {
        if (counts[static_cast<size_t>(k)] > 4) {
            engine::debugLog("hand generator: ", where, " made ", counts[static_cast<size_t>(k)],
                             " copies of ", tileOf(k).getShortName());
            engine::debugBreak();
        }
    }
}

// ---- shapes ------------------------------------------------------------------------

enum class GroupKind { straight, triple, quad };

struct Group {
    GroupKind kind;
    int32_t first;  // integer form of the lowest tile
};

/// A number-suit run start (integer form) within `suit`, or any suit when suit < 0.
int32_t randomStraightStart(engine::Random& rng, int32_t suit) {
    const int32_t s = suit >= 0 ? suit : rng.range(0, 3);
    return s * 9 + rng.range(0, 7);
}

/// Any kind; for a flush only the suit's kinds and the honours, honours less often.
int32_t randomKind(engine::Random& rng, int32_t flush_suit) {
    if (flush_suit < 0) return rng.range(0, kKinds);
    if (rng.range(0, 4) == 0) return rng.range(kFirstHonour, kKinds);
    return flush_suit * 9 + rng.range(0, 9);
}

bool fits(const Counts& counts, const Group& g) {
    const auto at = [&](int32_t k) { return counts[static_cast<size_t>(k)]; };
    switch (g.kind) {
        case GroupKind::straight:
            return at(g.first) < 4 && at(g.first + 1) < 4 && at(g.first + 2) < 4;
        case GroupKind::triple:
            return at(g.first) <= 1;
        case GroupKind::quad:
            return at(g.first) == 0;
    }
    return false;
}

void take(Counts& counts, const Group& g) {
    const auto k = static_cast<size_t>(g.first);
    switch (g.kind) {
        case GroupKind::straight:
            ++counts[k];
            ++counts[k + 1];
            ++counts[k + 2];
            break;
        case GroupKind::triple:
            counts[k] += 3;
            break;
        case GroupKind::quad:
            counts[k] += 4;
            break;
    }
}

/// One group that still fits the counts; straights a little more often than triples.
Group randomGroup(engine::Random& rng, const Counts& counts, int32_t flush_suit, bool quad) {
    for (;;) {
        Group g{};
        if (quad) {
            g = {GroupKind::quad, randomKind(rng, flush_suit)};
        } else if (rng.range(0, 100) < 55) {
            g = {GroupKind::straight, randomStraightStart(rng, flush_suit)};
        } else {
            g = {GroupKind::triple, randomKind(rng, flush_suit)};
        }
        if (fits(counts, g)) return g;
    }
}

MeldData meldOf(const Group& g, bool open) {
    const MahjongTileData t = tileOf(g.first);
    switch (g.kind) {
        case GroupKind::straight:
            return MeldData(t, tileOf(g.first + 1), tileOf(g.first + 2), MeldType::straight, open);
        case GroupKind::triple:
            return MeldData(t, t, t, MeldType::triple, open);
        case GroupKind::quad: {
            const MeldGroup four = {t, t, t, t};
            return MeldData(four, MeldType::quad, open);
        }
    }
    return MeldData();
}

void appendGroup(TileList& list, const Group& g) {
    switch (g.kind) {
        case GroupKind::straight:
            for (int32_t d = 0; d < 3; ++d) list.push_back(tileOf(g.first + d));
            break;
        case GroupKind::triple:
            for (int32_t i = 0; i < 3; ++i) list.push_back(tileOf(g.first));
            break;
        case GroupKind::quad:
            for (int32_t i = 0; i < 4; ++i) list.push_back(tileOf(g.first));
            break;
    }
}

/// Moves a random concealed tile to the end: the tile the hand wins on.
void chooseWinningTile(engine::Random& rng, GeneratedHand& hand) {
    sortTiles(hand.concealed);
    const auto i = static_cast<size_t>(rng.range(0, hand.concealed.count()));
    const MahjongTileData win = hand.concealed[i];
    hand.concealed.erase_at(i);
    hand.concealed.push_back(win);
    hand.winning_tile = win;
}

/// Four groups and a pair; `quads` of the groups are quads, and each group is
/// called with probability `call_percent` (quads: open with one chance in two).
/// `min_calls` groups are called for certain (open hands).
void makeStandard(engine::Random& rng, GeneratedHand& hand, Counts& counts, int32_t flush_suit,
                  int32_t quads, int32_t call_percent, int32_t min_calls) {
    std::array<Group, 4> groups{};
    for (int32_t i = 0; i < 4; ++i) {
        groups[static_cast<size_t>(i)] = randomGroup(rng, counts, flush_suit, i < quads);
        take(counts, groups[static_cast<size_t>(i)]);
    }
    int32_t pair = 0;
    do {
        pair = randomKind(rng, flush_suit);
    } while (counts[static_cast<size_t>(pair)] > 2);
    counts[static_cast<size_t>(pair)] += 2;

    // Calls happen in any order, so the called ones are a random subset.
    for (size_t i = 3; i > 0; --i)
        std::swap(groups[i],
                  groups[static_cast<size_t>(rng.range(0, static_cast<int32_t>(i) + 1))]);

    int32_t called = 0;
    for (const Group& g : groups) {
        const bool call = called < min_calls || rng.range(0, 100) < call_percent;
        if (g.kind == GroupKind::quad) {
            hand.melds.push_back(meldOf(g, rng.range(0, 2) == 0));
        } else if (call) {
            hand.melds.push_back(meldOf(g, true));
            ++called;
        } else {
            appendGroup(hand.concealed, g);
        }
    }
    hand.concealed.push_back(tileOf(pair));
    hand.concealed.push_back(tileOf(pair));
}

void makeSevenPairs(engine::Random& rng, GeneratedHand& hand) {
    std::array<int32_t, kKinds> kinds{};
    for (int32_t k = 0; k < kKinds; ++k) kinds[static_cast<size_t>(k)] = k;
    // The first seven of a partial shuffle: seven distinct kinds.
    for (size_t i = 0; i < 7; ++i) {
        const auto j = static_cast<size_t>(rng.range(static_cast<int32_t>(i), kKinds));
        std::swap(kinds[i], kinds[j]);
        hand.concealed.push_back(tileOf(kinds[i]));
        hand.concealed.push_back(tileOf(kinds[i]));
    }
}

void makeThirteenOrphans(engine::Random& rng, GeneratedHand& hand) {
    for (const int32_t k : kOrphanKinds) hand.concealed.push_back(tileOf(k));
    hand.concealed.push_back(tileOf(kOrphanKinds[static_cast<size_t>(rng.range(0, 13))]));
}

HandShape randomShape(engine::Random& rng) {
    // The mix, in percent: ordinary wins dominate, as at the table.
    const int32_t r = rng.range(0, 100);
    if (r < 35) return HandShape::closed_standard;
    if (r < 65) return HandShape::open_standard;
    if (r < 77) return HandShape::with_quads;
    if (r < 82) return HandShape::flush;
    if (r < 97) return HandShape::seven_pairs;
    return HandShape::thirteen_orphans;
}

int32_t randomQuadCount(engine::Random& rng) {
    const int32_t r = rng.range(0, 100);
    if (r < 70) return 1;
    if (r < 95) return 2;
    if (r < 99) return 3;
    return 4;
}

// ---- table state -------------------------------------------------------------------

/// A kind for an indicator: any kind not already seen four times.
int32_t randomIndicator(engine::Random& rng, Counts& counts) {
    for (;;) {
        const int32_t k = rng.range(0, kKinds);
        if (counts[static_cast<size_t>(k)] < 4) {
            ++counts[static_cast<size_t>(k)];
            return k;
        }
    }
}

void setTableState(engine::Random& rng, GeneratedHand& hand) {
    hand.win_by_ron = rng.range(0, 2) == 0;
    hand.seat_wind = static_cast<int32_t>(TileValue::east) + rng.range(0, 4);
    hand.round_wind = static_cast<int32_t>(TileValue::east) + (rng.range(0, 10) < 6 ? 0 : 1);

    if (!hand.hasOpenMeld() && rng.range(0, 100) < 60) {
        hand.riichi = true;
        // A double riichi comes before any quad could be made.
        hand.double_riichi = hand.melds.empty() && rng.range(0, 100) < 8;
        hand.ippatsu = rng.range(0, 100) < 20;
    }

    int32_t quads = 0;
    for (const MeldData& m : hand.melds) quads += m.meld_type == MeldType::quad ? 1 : 0;
    const int32_t indicators = std::min(5, rng.range(1, 4) + quads);

    Counts counts = kindCounts(hand, false);
    for (int32_t i = 0; i < indicators; ++i)
        hand.dora_indicators.push_back(tileOf(randomIndicator(rng, counts)));
    if (hand.riichi) {
        for (int32_t i = 0; i < indicators; ++i)
            hand.ura_indicators.push_back(tileOf(randomIndicator(rng, counts)));
    }
}

}  // namespace

// ---- generation --------------------------------------------------------------------

const char* handShapeName(HandShape s) {
    switch (s) {
        case HandShape::closed_standard:
            return "closed standard";
        case HandShape::open_standard:
            return "open standard";
        case HandShape::with_quads:
            return "with quads";
        case HandShape::flush:
            return "flush";
        case HandShape::seven_pairs:
            return "seven pairs";
        case HandShape::thirteen_orphans:
            return "thirteen orphans";
    }
    return "unknown";
}

bool GeneratedHand::hasOpenMeld() const {
    return std::any_of(melds.begin(), melds.end(), [](const MeldData& m) { return m.open; });
}

bool GeneratedHand::hasClosedKan() const {
    return std::any_of(melds.begin(), melds.end(),
                       [](const MeldData& m) { return m.meld_type == MeldType::quad && !m.open; });
}

std::array<int32_t, 34> kindCounts(const GeneratedHand& hand, bool with_indicators) {
    Counts counts{};
    const auto count = [&](const MahjongTileData& t) {
        const int32_t k = t.toInt();
        if (k >= 0 && k < kKinds) ++counts[static_cast<size_t>(k)];
    };
    for (const auto& t : hand.concealed) count(t);
    for (const auto& m : hand.melds)
        for (const auto& t : m.group) count(t);
    if (with_indicators) {
        for (const auto& t : hand.dora_indicators) count(t);
        for (const auto& t : hand.ura_indicators) count(t);
    }
    return counts;
}

std::vector<GeneratedHand> generateHands(uint64_t seed, size_t n) {
    engine::Random rng(seed);
    std::vector<GeneratedHand> hands;
    hands.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        GeneratedHand hand;
        hand.shape = randomShape(rng);
        Counts counts{};
        // Each draw is its own statement: argument order is unspecified, and a
        // seed must give the same hands with every compiler.
        switch (hand.shape) {
            case HandShape::closed_standard:
                makeStandard(rng, hand, counts, -1, 0, 0, 0);
                break;
            case HandShape::open_standard: {
                const int32_t calls = rng.range(1, 5);
                makeStandard(rng, hand, counts, -1, 0, 0, calls);
                break;
            }
            case HandShape::with_quads: {
                const int32_t quads = randomQuadCount(rng);
                makeStandard(rng, hand, counts, -1, quads, 30, 0);
                break;
            }
            case HandShape::flush: {
                const int32_t suit = rng.range(0, 3);
                const int32_t call_percent = rng.range(0, 2) * 40;
                makeStandard(rng, hand, counts, suit, 0, call_percent, 0);
                break;
            }
            case HandShape::seven_pairs:
                makeSevenPairs(rng, hand);
                break;
            case HandShape::thirteen_orphans:
                makeThirteenOrphans(rng, hand);
                break;
        }
        chooseWinningTile(rng, hand);
        setTableState(rng, hand);
        checkCopies(hand, "generateHands");
        hands.push_back(hand);
    }
    return hands;
}

// ---- building ----------------------------------------------------------------------

LogicalHand GeneratedHand::build(TileList& dora_store, TileList& ura_store) const {
    const auto toDoras = [](const TileList& indicators, TileList& store) {
        store.clear();
        for (MahjongTileData t : indicators) {
            t.setDora();
            // setDora changes the value only; rebuild so the integer form matches.
            store.push_back(MahjongTileData(t.val, t.suit));
        }
    };
    toDoras(dora_indicators, dora_store);
    toDoras(ura_indicators, ura_store);

    LogicalHand h;
    h.tiles = concealed;
    h.melds = melds;
    h.open = hasOpenMeld();
    h.has_closed_kan = hasClosedKan();
    h.win_by_ron = win_by_ron;
    h.winning_tile = winning_tile;
    if (!win_by_ron) h.last_tile_drawn = winning_tile;
    h.riichi = riichi;
    h.double_riichi = double_riichi;
    h.ippatsu_possible = ippatsu;
    h.seat_wind = seat_wind;
    h.table_wind = round_wind;
    h.is_dealer = seat_wind == static_cast<int32_t>(TileValue::east);
    h.doras = &dora_store;
    h.ura_doras = &ura_store;
    return h;
}

// ---- one-off hands -----------------------------------------------------------------

std::vector<GeneratedHand> oneOffHands(const std::vector<GeneratedHand>& complete, uint64_t seed) {
    engine::Random rng(seed);
    std::vector<GeneratedHand> out;
    out.reserve(complete.size());
    for (const GeneratedHand& source : complete) {
        GeneratedHand hand = source;
        Counts counts = kindCounts(hand, true);
        const auto i = static_cast<size_t>(rng.range(0, hand.concealed.count()));
        const int32_t old_kind = hand.concealed[i].toInt();
        int32_t new_kind = old_kind;
        while (new_kind == old_kind || counts[static_cast<size_t>(new_kind)] >= 4)
            new_kind = rng.range(0, kKinds);

        hand.concealed[i] = tileOf(new_kind);
        // Keep the hand order with the winning tile last, as a real hand would be.
        const MahjongTileData win = hand.concealed.back();
        hand.concealed.pop_back();
        sortTiles(hand.concealed);
        hand.concealed.push_back(win);
        hand.winning_tile = win;
        checkCopies(hand, "oneOffHands");
        out.push_back(hand);
    }
    return out;
}

const std::vector<GeneratedHand>& benchCompleteHands() {
    static const std::vector<GeneratedHand> hands = generateHands(20240611, 10000);
    return hands;
}

const std::vector<GeneratedHand>& benchOneOffHands() {
    static const std::vector<GeneratedHand> hands = oneOffHands(benchCompleteHands(), 20240612);
    return hands;
}

}  // namespace riichi
