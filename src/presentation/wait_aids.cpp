#include "presentation/wait_aids.hpp"

#include <algorithm>
#include <array>

#include "ai/visible_tiles.hpp"
#include "rules/logical_hand.hpp"
#include "table/player_hand.hpp"

namespace riichi {

const char* furitenReasonText(FuritenReason reason) {
    switch (reason) {
        case FuritenReason::own_discard:
            return "own discard";
        case FuritenReason::riichi_pass:
            return "riichi pass";
        case FuritenReason::passed_win:
            return "passed win";
        default:
            return "";
    }
}

bool WaitReading::noYaku() const {
    return ready() &&
           std::none_of(waits.begin(), waits.end(), [](const WaitAid& w) { return w.yaku; });
}

int32_t WaitReading::unseenTotal() const {
    int32_t n = 0;
    for (const WaitAid& w : waits) n += w.unseen;
    return n;
}

namespace {

// Copies of each kind the seat sees: its own tiles (concealed and in melds) and what
// lies open on the table (ponds, called melds, dora indicators).
std::array<int32_t, 34> seenCounts(const PlayerHand& hand) {
    std::array<int32_t, 34> seen{};
    if (hand.visible_tiles)
        for (size_t k = 0; k < seen.size(); ++k) seen[k] = hand.visible_tiles->visible_tiles[k];
    for (const MahjongTile* t : hand.tiles)
        if (const int32_t k = t->toData().realKind(); k >= 0) ++seen[static_cast<size_t>(k)];
    // Called melds are counted by the table as they are laid out; closed quads are not.
    for (const auto& m : hand.melds)
        if (!m->open)
            for (const MahjongTile* t : m->group)
                if (const int32_t k = t->toData().realKind(); k >= 0)
                    ++seen[static_cast<size_t>(k)];
    return seen;
}

// The reading of `concealed` (thirteen or fewer with the melds), `discarded` the kind the
// seat is about to throw (null for none): its discard ends a passed win's furiten and
// joins the pond.
WaitReading readingOf(const PlayerHand& hand, const LogicalHand& base, const TileList& concealed,
                      const MahjongTileData& discarded, const std::array<int32_t, 34>& seen) {
    WaitReading r;
    const std::array<bool, 34> kinds = base.completingKinds(concealed);
    bool in_pond = false;
    for (size_t k = 0; k < kinds.size(); ++k) {
        if (!kinds[k]) continue;
        const MahjongTileData tile = MahjongTileData::fromInt(static_cast<int32_t>(k));
        in_pond |= hand.discarded_kinds[k] || tile == discarded;
        // Scored as the ron it would be, as the table's ron check does.
        LogicalHand test = base;
        test.tiles = concealed;
        test.tiles.push_back(tile);
        test.win_by_ron = true;
        test.winning_tile = tile;
        test.nagashi_possible = false;
        const bool yaku = test.scoreBestReading() && (!test.yakuman.empty() || !test.yaku.empty());
        r.waits.push_back({tile, std::max(0, 4 - seen[k]), yaku});
    }
    if (!r.ready()) return r;
    r.closed =
        std::none_of(hand.melds.begin(), hand.melds.end(), [](const auto& m) { return m->open; });
    if (in_pond)
        r.furiten = FuritenReason::own_discard;
    else if (hand.riichi_furiten)
        r.furiten = FuritenReason::riichi_pass;
    else if (hand.passed_ron && !discarded.isValid())
        r.furiten = FuritenReason::passed_win;
    return r;
}

bool choosingDiscard(const PlayerHand& hand) {
    return hand.tiles.size() % 3 == 2;
}

}  // namespace

WaitReading currentWait(const PlayerHand& hand) {
    const LogicalHand base = hand.toLogicalHand();
    TileList concealed = base.tiles;
    if (choosingDiscard(hand)) {
        // After a draw the wait the seat had is the one without the drawn tile.
        const MahjongTile* drawn = hand.last_tile_added;
        if (!drawn) return {};
        const auto it = std::find(hand.tiles.begin(), hand.tiles.end(), drawn);
        if (it == hand.tiles.end()) return {};
        concealed.erase_at(static_cast<size_t>(it - hand.tiles.begin()));
    } else if (hand.tiles.size() % 3 != 1) {
        return {};
    }
    return readingOf(hand, base, concealed, MahjongTileData(), seenCounts(hand));
}

std::vector<DiscardAid> discardAids(const PlayerHand& hand) {
    std::vector<DiscardAid> out;
    if (!choosingDiscard(hand)) return out;
    const LogicalHand base = hand.toLogicalHand();
    const std::array<int32_t, 34> seen = seenCounts(hand);
    std::array<bool, 34> done{};
    for (size_t i = 0; i < hand.tiles.size(); ++i) {
        MahjongTile* tile = hand.tiles[i];
        const MahjongTileData kind = tile->toData();
        const int32_t k = kind.realKind();
        if (k < 0 || done[static_cast<size_t>(k)]) continue;
        done[static_cast<size_t>(k)] = true;
        // The table refuses a swap after a call: no mark invites that discard.
        if (hand.swapForbidden(kind)) continue;
        TileList concealed = base.tiles;
        concealed.erase_at(i);
        WaitReading r = readingOf(hand, base, concealed, kind, seen);
        if (r.ready()) out.push_back({tile, std::move(r)});
    }
    return out;
}

}  // namespace riichi
