/*
 * Turns the table's callbacks into mjai JSON events and hands each one to the sink as it happens.
 * Some events depend on earlier ones, so a little state is carried between callbacks: a riichi
 * already announced, a riichi discard still waiting to be accepted, the number of dora indicators
 * told, and each seat's last drawn tile by address. The callbacks must therefore arrive in playing
 * order, with the deal first in a round because it resets that state. Tiles drawn by or dealt to
 * hidden seats become "?", while discards and melds are named for everyone. The fan at the end
 * repeats each callback to a list of observers.
 */
#include "mjai/table_log.hpp"

#include "mjai/mjai_tiles.hpp"
#include "table/tile_controller.hpp"

namespace riichi::mjai {

namespace {

Json pointsOf(const std::array<int32_t, 4>& p) {
    Json a = Json::array();
    for (int32_t v : p) a.push(v);
    return a;
}

Json tileNames(const std::vector<MahjongTileData>& tiles) {
    Json a = Json::array();
    for (const MahjongTileData& t : tiles) a.push(tileName(t));
    return a;
}

// Only these five kinds have a reason of their own; any other value falls through to the default.
const char* abortiveReason(AbortiveDraw kind) {
    switch (kind) {
        case AbortiveDraw::nine_terminals:
            return "kyushukyuhai";
        case AbortiveDraw::four_winds:
            return "sufonrenda";
        case AbortiveDraw::four_riichi:
            return "suuchariichi";
        case AbortiveDraw::four_kans:
            return "suukaikan";
        case AbortiveDraw::three_rons:
            return "sanchaho";
        default:
            return "fanpai";  // the wall ran out
    }
}

}  // namespace

// Without a sink the event is dropped, but the callers still update their state, so a sink
// attached later continues from the right point.
void TableLog::emit(Json e) {
    if (sink) sink(std::move(e));
}

// Repeated calls for the same seat tell the riichi once. The remembered seat also keeps
// tileDiscarded from sending a second reach, and is cleared there by the next discard.
void TableLog::declareRiichi(int32_t seat) {
    if (riichi_told_ == seat) return;
    riichi_told_ = seat;
    emit(Json::object({{"type", "reach"}, {"actor", seat}}));
}

// Does nothing unless a riichi discard is pending, so callers may call it unconditionally. The
// 1000 points appear only in the deltas; the scores are the table's own at this moment and are not
// adjusted here.
void TableLog::acceptRiichi(const TileController& table) {
    if (riichi_pending_ < 0) return;
    std::array<int32_t, 4> deltas{};
    deltas[static_cast<size_t>(riichi_pending_)] = -1000;
    emit(Json::object({{"type", "reach_accepted"},
                       {"actor", riichi_pending_},
                       {"deltas", pointsOf(deltas)},
                       {"scores", pointsOf(table.view().points)}}));
    riichi_pending_ = -1;
}

// doras_told_ counts the indicators already told, so only the new ones go out: with 1 told and 2
// shown, one event is sent for index 1 and the count becomes 2.
void TableLog::newDoras(const TileController& table) {
    const std::vector<MahjongTileData>& shown = table.wall->dora_indicators;
    for (; doras_told_ < shown.size(); ++doras_told_)
        emit(Json::object({{"type", "dora"}, {"dora_marker", tileName(shown[doras_told_])}}));
}

void TableLog::matchStarted(const TileController& table) {
    (void)table;
    emit(Json::object(
        {{"type", "start_game"}, {"names", Json::array({"SEAT 0", "MIRELO", "CORVAN", "TAVI"})}}));
}

void TableLog::roundDealt(const TileController& table) {
    riichi_told_ = riichi_pending_ = -1;
    // Drawn tiles are compared by address, so a pointer left from the previous round must not
    // match a tile of this one.
    drawn_.fill(nullptr);
    const std::vector<MahjongTileData>& shown = table.wall->dora_indicators;
    // The first indicator travels inside start_kyoku, so counting starts at 1 and newDoras does
    // not repeat it.
    doras_told_ = shown.empty() ? 0 : 1;
    Json tehais = Json::array();
    for (int32_t seat = 0; seat < 4; ++seat) {
        Json tiles = Json::array();
        // A hidden hand still gives one "?" per tile, so its size stays readable.
        for (const MahjongTile* t : table.hands[static_cast<size_t>(seat)]->tiles)
            tiles.push(hidden(seat) ? "?" : tileName(t->toData()));
        tehais.push(std::move(tiles));
    }
    const int32_t dealer = table.dealerSeat();
    // The round number is the dealer's seat plus one, so dealer seat 2 gives kyoku 3. The pool is
    // told in deposits, not points: 2000 becomes kyotaku 2.
    emit(Json::object(
        {{"type", "start_kyoku"},
         {"bakaze", tileName(MahjongTileData(table.view().table_round, TileSuit::wind))},
         {"kyoku", dealer + 1},
         {"honba", table.view().honba},
         {"kyotaku", table.view().bet_pool / 1000},
         {"oya", dealer},
         {"dora_marker", shown.empty() ? "?" : tileName(shown[0])},
         {"scores", pointsOf(table.view().points)},
         {"tehais", std::move(tehais)}}));
}

void TableLog::tileDrawn(const TileController& table, int32_t seat, const MahjongTile& tile,
                         bool replacement) {
    (void)replacement;
    // The order matters: the last discard was not won on, so its riichi is accepted first, then
    // indicators turned since are told, and only then the draw.
    acceptRiichi(table);
    newDoras(table);
    drawn_[static_cast<size_t>(seat)] = &tile;
    emit(Json::object({{"type", "tsumo"},
                       {"actor", seat},
                       {"pai", hidden(seat) ? "?" : tileName(tile.toData())}}));
}

void TableLog::tileDiscarded(const TileController& table, int32_t seat, const MahjongTile& tile,
                             bool riichi) {
    (void)table;
    // The reach event must precede its discard, and is sent here only if declareRiichi has not
    // sent it. Acceptance waits for the next draw, meld or round end, since the discard may still
    // be won on.
    if (riichi) {
        if (riichi_told_ != seat) emit(Json::object({{"type", "reach"}, {"actor", seat}}));
        riichi_pending_ = seat;
    }
    riichi_told_ = -1;
    // Comparing addresses tells the drawn tile from an equal one already in the hand, which would
    // not count as tsumogiri.
    const bool tsumogiri = drawn_[static_cast<size_t>(seat)] == &tile;
    drawn_[static_cast<size_t>(seat)] = nullptr;
    emit(Json::object({{"type", "dahai"},
                       {"actor", seat},
                       {"pai", tileName(tile.toData())},
                       {"tsumogiri", tsumogiri}}));
}

void TableLog::meldMade(const TileController& table, int32_t seat, PlayerHand::CallType kind,
                        const Meld& meld, int32_t from, const MahjongTile* tile) {
    acceptRiichi(table);
    // A discard straight after a call comes from the hand, so no earlier draw may match it; after
    // a kan the replacement draw sets this again.
    drawn_[static_cast<size_t>(seat)] = nullptr;
    using K = PlayerHand::CallType;
    std::vector<MahjongTileData> consumed;
    bool skipped = false;
    // Only the first match with the called tile is left out, so a pon gives two consumed tiles, an
    // added kan three and a closed kan four. Empty places in the group are passed over.
    for (const MahjongTile* t : meld.group) {
        if (!t) continue;
        // The called or added tile is named apart; a closed kan consumes all four.
        if (kind != K::closed_kan && t == tile && !skipped) {
            skipped = true;
            continue;
        }
        consumed.push_back(t->toData());
    }
    const char* type = kind == K::pon           ? "pon"
                       : kind == K::chi         ? "chi"
                       : kind == K::discard_kan ? "daiminkan"
                       : kind == K::closed_kan  ? "ankan"
                                                : "kakan";
    Json e = Json::object({{"type", type}, {"actor", seat}});
    // Only calls on another seat's discard have a target; both closed and added kans go without.
    if (kind == K::pon || kind == K::chi || kind == K::discard_kan) e.set("target", from);
    if (kind != K::closed_kan && tile) e.set("pai", tileName(tile->toData()));
    e.set("consumed", tileNames(consumed));
    emit(std::move(e));
}

void TableLog::roundScored(const TileController& table, int32_t winner, bool ron, int32_t payer,
                           const std::array<int32_t, 4>& before) {
    std::array<int32_t, 4> deltas{};
    // The table's points must already be settled when this is called, as the deltas are their
    // difference from `before`.
    for (size_t i = 0; i < 4; ++i) deltas[i] = table.view().points[i] - before[i];
    // A riichi discard won on is never accepted.
    if (!(ron && isSeat(winner) && payer == riichi_pending_)) acceptRiichi(table);
    // Also drops a riichi that was won on, so it cannot be accepted in the next round.
    riichi_pending_ = -1;
    if (isSeat(winner)) {
        const PlayerHand& h = *table.hands[static_cast<size_t>(winner)];
        // One hora per winner on the tile: each further one its own hand's value from
        // the discarder, the first the rest (the honba and the deposits).
        std::vector<std::array<int32_t, 4>> shares = {deltas};
        if (ron && isSeat(payer))
            for (const TileController::ExtraWin& w : table.extraWins()) {
                // Moving each further winner's value out of the first share keeps the sum
                // unchanged. With totals of -10000 for the payer, +8000 for the first winner and
                // +2000 for the second, the second share is -2000 and +2000, leaving the first
                // -8000 and +8000.
                std::array<int32_t, 4> d{};
                const bool dealer = table.hands[static_cast<size_t>(w.seat)]->is_dealer;
                const int32_t value = paymentsFor(w.hand.basic_points, dealer, true).ron;
                d[static_cast<size_t>(w.seat)] = value;
                d[static_cast<size_t>(payer)] = -value;
                for (size_t i = 0; i < 4; ++i) shares.front()[i] -= d[i];
                shares.push_back(d);
            }
        std::array<int32_t, 4> scores = before;
        // Share 0 belongs to `winner` and share n to extra win n - 1, so both lists must keep the
        // same order. A tsumo has one share and names the winner as its own target.
        for (size_t n = 0; n < shares.size(); ++n) {
            const int32_t seat = n == 0 ? winner : table.extraWins()[n - 1].seat;
            const PlayerHand& wh = *table.hands[static_cast<size_t>(seat)];
            Json e = Json::object({{"type", "hora"},
                                   {"actor", seat},
                                   {"target", ron && isSeat(payer) ? payer : winner}});
            // Every hora takes the tile from the first winner's hand, as all of them won on the
            // same one.
            if (h.last_tile_drawn) e.set("pai", tileName(h.last_tile_drawn->toData()));
            if (wh.riichi) {
                // A copy is cut to the number of dora indicators shown, leaving the wall's list
                // intact: with 2 shown, at most 2 ura markers are told.
                std::vector<MahjongTileData> ura = table.wall->ura_dora_indicators;
                if (ura.size() > table.wall->dora_indicators.size())
                    ura.resize(table.wall->dora_indicators.size());
                e.set("uradora_markers", tileNames(ura));
            }
            for (size_t i = 0; i < 4; ++i) scores[i] += shares[n][i];
            e.set("deltas", pointsOf(shares[n]));
            // The last hora's scores are the table's (a riichi stick taken back is in them).
            e.set("scores", pointsOf(n + 1 == shares.size() ? table.view().points : scores));
            emit(std::move(e));
        }
    } else {
        // Without a winning seat the round is a draw, and the deltas carry whatever points changed
        // hands.
        emit(Json::object({{"type", "ryukyoku"},
                           {"reason", abortiveReason(table.view().abortive_draw)},
                           {"deltas", pointsOf(deltas)},
                           {"scores", pointsOf(table.view().points)}}));
    }
    emit(Json::object({{"type", "end_kyoku"}}));
}

void TableLog::matchFinished(const TileController& table) {
    emit(Json::object({{"type", "end_game"}, {"scores", pointsOf(table.view().points)}}));
}

// ---- the fan -------------------------------------------------------------------------------

void EventFan::matchStarted(const TileController& t) {
    // Observers are called one after another in list order, here and in the methods below. The fan
    // does not own them, so each pointer must stay valid while it is listed.
    for (TableEvents* e : to) e->matchStarted(t);
}
void EventFan::roundDealt(const TileController& t) {
    for (TableEvents* e : to) e->roundDealt(t);
}
void EventFan::tileDrawn(const TileController& t, int32_t seat, const MahjongTile& tile,
                         bool replacement) {
    for (TableEvents* e : to) e->tileDrawn(t, seat, tile, replacement);
}
void EventFan::tileDiscarded(const TileController& t, int32_t seat, const MahjongTile& tile,
                             bool riichi) {
    for (TableEvents* e : to) e->tileDiscarded(t, seat, tile, riichi);
}
void EventFan::meldMade(const TileController& t, int32_t seat, PlayerHand::CallType kind,
                        const Meld& meld, int32_t from, const MahjongTile* tile) {
    // The meld and tile are passed on as the same objects, which TableLog needs because it finds
    // the called tile by address.
    for (TableEvents* e : to) e->meldMade(t, seat, kind, meld, from, tile);
}
void EventFan::roundScored(const TileController& t, int32_t winner, bool ron, int32_t payer,
                           const std::array<int32_t, 4>& before) {
    for (TableEvents* e : to) e->roundScored(t, winner, ron, payer, before);
}
void EventFan::matchFinished(const TileController& t) {
    for (TableEvents* e : to) e->matchFinished(t);
}

}  // namespace riichi::mjai
