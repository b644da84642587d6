// SeatState: following the events, and the rules questions a reply asks.
#include "mjai/seat_state.hpp"

#include <algorithm>

#include "mjai/mjai_tiles.hpp"

namespace riichi::mjai {

namespace {

// The riichi deposit: the score needed to declare, and the amount taken off when reach_accepted
// brings no scores of its own.
constexpr int32_t kRiichiCost = 1000;
// Declaring needs at least this many live tiles, so 4 left is enough and 3 is not.
constexpr int32_t kRiichiMinLiveTiles = 4;
// Compared with the kans of all four seats together.
constexpr int32_t kMaxKans = 4;

// A complete shape with both lists empty is no win.
bool hasWinningYaku(const LogicalHand& h) {
    return !h.yakuman.empty() || !h.yaku.empty();
}

}  // namespace

// Prefers the same red or plain tile, then the first of the same kind, and gives -1 when the kind
// is missing. Asking for a red five among plain ones therefore finds the first plain five.
int findTile(const TileList& list, const MahjongTileData& tile) {
    int kind_at = -1;
    for (int i = 0; i < list.count(); ++i) {
        const MahjongTileData& t = list[static_cast<size_t>(i)];
        if (!(t == tile)) continue;
        if (t.red_five == tile.red_five) return i;
        if (kind_at < 0) kind_at = i;
    }
    return kind_at;
}

// A missing key, a value that is no integer and a number outside 0 to 3 all give -1, so callers
// need one test before using the seat as an index.
int32_t seatOf(const Json& e, const char* key) {
    const Json* v = e.find(key);
    if (!v || !v->isInt() || v->asInt() < 0 || v->asInt() > 3) return -1;
    return v->asInt();
}

// Fails on "?" as well, because parseTile refuses it, so a hidden tile counts as missing.
bool tileOf(const Json& e, const char* key, MahjongTileData& out) {
    const Json* v = e.find(key);
    return v && v->isString() && parseTile(v->string(), out);
}

bool tilesOf(const Json& e, const char* key, TileList& out) {
    const Json* v = e.find(key);
    return v && tileListOf(*v, out);
}

// Appends to the list without clearing it, and after a failure the tiles before the bad one
// remain. Callers therefore pass an empty list and drop it on false.
bool tileListOf(const Json& v, TileList& out) {
    if (!v.isArray()) return false;
    for (const Json& item : v.items()) {
        MahjongTileData t;
        if (!item.isString() || !parseTile(item.string(), t) ||
            out.count() >= static_cast<int>(TileList::capacity()))
            return false;
        out.push_back(t);
    }
    return true;
}

SeatState::SeatState(int32_t self_in, Rules rules_in) : self(self_in), rules(rules_in) {}

// ---- events ------------------------------------------------------------------------

std::string SeatState::apply(const Json& e) {
    const Json* type = e.find("type");
    if (!e.isObject() || !type || !type->isString()) return "an event is an object with a type";
    const std::string& t = type->string();
    const int32_t actor = seatOf(e, "actor");
    // These change nothing and are accepted outside a round too.
    if (t == "start_game" || t == "end_game" || t == "none" || t == "error") return {};
    if (t == "start_kyoku") return startKyoku(e);
    if (t == "end_kyoku") {
        in_round = false;
        return {};
    }
    // Handled before the in_round test, so a second hora for the same discard still updates the
    // scores after the first has closed the round.
    if (t == "hora" || t == "ryukyoku") {
        in_round = false;
        return scoresFrom(e);
    }
    if (!in_round) return t + " outside a round";
    // This and reach_accepted come before the missed-win check below: they can follow a discard
    // while a win on it is still open, and must not count as passing it.
    if (t == "dora") {
        MahjongTileData marker;
        if (!tileOf(e, "dora_marker", marker)) return "dora without a dora_marker tile";
        visible.updateVisibleTileArray(marker);
        // The marker itself has been counted as seen; the copy is turned into the dora it points
        // to.
        MahjongTileData dora = marker;
        dora.setDora();
        if (doras.count() < static_cast<int>(TileList::capacity())) doras.push_back(dora);
        return {};
    }
    if (t == "reach_accepted") {
        if (actor < 0) return "reach_accepted without an actor";
        ++kyotaku;
        // Scores or deltas in the event already include the deposit, so the fixed 1000 is taken
        // off just when both are absent.
        if (e.find("scores")) return scoresFrom(e);
        if (e.find("deltas")) return scoresFrom(e);
        scores[static_cast<size_t>(actor)] -= kRiichiCost;
        return {};
    }
    if (actor < 0) return t + " without an actor seat";
    // A win offered on the last tile and not taken: furiten until the own next discard.
    if (pending_win_ && !(t == "hora" && actor == self)) {
        // Lasts until the own next discard clears it, while riichi_furiten stays until the next
        // start_kyoku.
        passed_ron = true;
        if (riichi) riichi_furiten = true;
    }
    pending_win_ = false;
    if (t == "tsumo") return tsumo(actor, e);
    if (t == "dahai") return dahai(actor, e);
    if (t == "chi") return claim(actor, e, MeldType::straight);
    if (t == "pon") return claim(actor, e, MeldType::triple);
    if (t == "daiminkan") return claim(actor, e, MeldType::quad);
    if (t == "ankan") return ankan(actor, e);
    if (t == "kakan") return kakan(actor, e);
    if (t == "reach") {
        if (in_riichi[static_cast<size_t>(actor)] || reach_pending >= 0)
            return "reach by a seat already in riichi";
        // The declaration is complete with the seat's next dahai, which marks the river and clears
        // this. Until then another reach is refused.
        reach_pending = actor;
        if (actor == self) {
            riichi = true;
            ippatsu = true;
            // tenhou_possible falls with the own first discard or with a call by any seat, so this
            // holds just for an undisturbed first turn.
            double_riichi = tenhou_possible && !call_made;
        }
        return {};
    }
    return "unknown event type " + t;
}

// Checks everything it requires before changing any state, so a refused event leaves the former
// round as it was. Honba, kyotaku and scores are optional and keep their earlier values when
// missing.
std::string SeatState::startKyoku(const Json& e) {
    MahjongTileData wind, marker;
    const Json* kyoku_in = e.find("kyoku");
    const int32_t oya_in = seatOf(e, "oya");
    if (!tileOf(e, "bakaze", wind) || !wind.isHonor() || wind.suit != TileSuit::wind)
        return "start_kyoku without a bakaze wind";
    if (!kyoku_in || !kyoku_in->isInt() || oya_in < 0) return "start_kyoku without kyoku and oya";
    if (!tileOf(e, "dora_marker", marker)) return "start_kyoku without a dora_marker tile";
    const Json* tehais = e.find("tehais");
    TileList own;
    // Just this seat's row is read, so the other three may hold "?" tiles.
    if (!tehais || !tehais->isArray() || tehais->items().size() != 4 ||
        !tileListOf(tehais->items()[static_cast<size_t>(self)], own) || own.count() != 13)
        return "start_kyoku without this seat's thirteen tiles";
    bakaze = wind.val;
    kyoku = kyoku_in->asInt();
    oya = oya_in;
    if (const Json* h = e.find("honba"); h && h->isInt()) honba = h->asInt();
    if (const Json* k = e.find("kyotaku"); k && k->isInt()) kyotaku = k->asInt();
    if (const Json* s = e.find("scores"); s && s->isArray() && s->items().size() == 4)
        for (size_t i = 0; i < 4; ++i)
            if (s->items()[i].isInt()) scores[i] = s->items()[i].asInt();
    in_round = true;
    hand = own;
    sortHand();
    drawn = last_added = MahjongTileData::nullTile();
    melds.clear();
    for (auto& m : seat_melds) m.clear();
    // The rivers and calls hold pointers into store_, so they are emptied before store_ is
    // cleared.
    for (auto& r : visible.discards) r.clear();
    for (auto& c : visible.calls) c.clear();
    visible.resetVisibleTiles();
    visible.riichi_at.fill(-1);
    store_.clear();
    doras.clear();
    visible.updateVisibleTileArray(marker);
    MahjongTileData dora = marker;
    dora.setDora();
    doras.push_back(dora);
    live = kLiveTilesAtDeal;
    kans = 0;
    replacement_next = rinshan = false;
    riichi = double_riichi = ippatsu = false;
    tenhou_possible = true;
    call_made = open = has_closed_kan = false;
    in_riichi.fill(false);
    reach_pending = -1;
    passed_ron = riichi_furiten = false;
    discarded_kinds.fill(false);
    swap_forbidden.clear();
    offered = MahjongTileData::nullTile();
    offered_by = -1;
    offered_kakan = false;
    pending_win_ = tsumo_win_offered_ = false;
    return {};
}

// Every seat's draw takes a tile from the live count, but the tile itself matters just for this
// seat. The win check comes last because it reads drawn, rinshan and live.
std::string SeatState::tsumo(int32_t actor, const Json& e) {
    const bool replacement = replacement_next;
    replacement_next = false;
    offered = MahjongTileData::nullTile();
    offered_by = -1;
    // The draw after a kan leaves the count alone unless the rules make kans shorten the live
    // wall: with 20 left, an ordinary draw gives 19 and a replacement stays at 20.
    if (!replacement || rules.kan_shortens_live_wall) --live;
    if (live < 0) {
        live = 0;
        return "tsumo with no live tile left";
    }
    if (actor != self) return {};
    MahjongTileData t;
    if (!tileOf(e, "pai", t)) return "own tsumo without a tile";
    // Between turns the concealed part holds 13, 10, 7, 4 or 1 tiles, three fewer for each meld,
    // so the remainder by three is 1 before a draw and 2 when a discard is due.
    if (hand.count() % 3 != 1) return "own tsumo while holding " + std::to_string(hand.count());
    hand.push_back(t);
    drawn = last_added = t;
    rinshan = replacement;
    // Remembered so that a discard made instead of the win can be recognised in dahai.
    tsumo_win_offered_ = winsByTsumo();
    return {};
}

// An own discard is taken from the hand and ends the chances tied to the turn; another seat's is
// tested as a possible win. Either way it enters the river and becomes the offered tile.
std::string SeatState::dahai(int32_t actor, const Json& e) {
    MahjongTileData t;
    if (!tileOf(e, "pai", t)) return "dahai without a tile";
    if (actor == self) {
        const int at = findTile(hand, t);
        if (at < 0 || hand.count() % 3 != 2) return "own dahai of " + tileName(t) + " not held";
        // From here on the tile really held is used, so its red mark is right in the river even
        // when the event's differs.
        t = hand[static_cast<size_t>(at)];
        hand.erase_at(static_cast<size_t>(at));
        sortHand();
        drawn = MahjongTileData::nullTile();
        // A tsumo passed in riichi: furiten for the rest of the round.
        if (tsumo_win_offered_ && riichi && reach_pending != self) riichi_furiten = true;
        tsumo_win_offered_ = false;
        discarded_kinds[static_cast<size_t>(t.realKind())] = true;
        // Furiten from a passed ron ends with the own discard; riichi furiten is not touched here.
        passed_ron = false;
        swap_forbidden.clear();
        tenhou_possible = false;
        rinshan = false;
        // The declaring discard keeps the one-turn chance, because reach_pending is still this
        // seat; the next own discard ends it.
        if (reach_pending != self) ippatsu = false;
    }
    MahjongTile& kept = keep(t);
    visible.discards[static_cast<size_t>(actor)].push_back(&kept);
    visible.updateVisibleTileArray(t);
    if (reach_pending == actor) {
        // The place of the declaring tile in the river, counted from 0: a riichi on the seventh
        // discard stores 6.
        visible.riichi_at[static_cast<size_t>(actor)] =
            static_cast<int32_t>(visible.discards[static_cast<size_t>(actor)].size()) - 1;
        in_riichi[static_cast<size_t>(actor)] = true;
        reach_pending = -1;
    }
    offered = t;
    offered_by = actor;
    offered_kakan = false;
    if (actor != self) {
        bool complete = false;
        winsOn(t, false, complete);
        // Judged by shape and not by yaku: letting a completing tile go brings furiten even when
        // it could not have been won on. A hand already furiten has nothing to miss.
        pending_win_ = complete && !furitenFor();
    }
    return {};
}

// Chi, pon and open kan share these steps. All checks come before the tables are changed, and
// takeFromHand, the last of them, alters the hand just when it succeeds.
std::string SeatState::claim(int32_t actor, const Json& e, MeldType type) {
    const int32_t target = seatOf(e, "target");
    MahjongTileData t;
    TileList consumed;
    if (target < 0 || target == actor) return "call without another seat as its target";
    if (!tileOf(e, "pai", t) || !tilesOf(e, "consumed", consumed))
        return "call without its tile and consumed tiles";
    // The claimed tile is not among the consumed ones, so a kan lists 3 and a chi or pon 2.
    const int need = type == MeldType::quad ? 3 : 2;
    if (consumed.count() != need)
        return "call with " + std::to_string(consumed.count()) + " consumed";
    // The seat before actor 0 is (0 + 3) % 4 = 3.
    if (type == MeldType::straight && target != (actor + 3) % 4)
        return "chi from a seat other than the one before";
    TileList group;
    group.push_back(t);
    for (const MahjongTileData& c : consumed) group.push_back(c);
    // Sorting lets the run be tested as low, low + 1, low + 2, and the swap rule below reads the
    // low end from group[0].
    if (type == MeldType::straight) {
        std::sort(group.begin(), group.end(),
                  [](const MahjongTileData& a, const MahjongTileData& b) {
                      return a.getInt() < b.getInt();
                  });
        for (int i = 1; i < 3; ++i)
            if (group[static_cast<size_t>(i)].suit != group[0].suit || group[0].isHonor() ||
                group[static_cast<size_t>(i)].value() != group[0].value() + i)
                return "chi that is no run";
    } else {
        for (const MahjongTileData& c : group)
            if (!(c == t)) return "pon or kan of different tiles";
    }
    if (actor == self && !takeFromHand(consumed)) return "own call of tiles not held";
    const MeldData meld(group, type, true);
    seat_melds[static_cast<size_t>(actor)].push_back(meld);
    // The record counts the discard again with its meld; it was counted in the river.
    if (const int32_t k = t.getInt(); k >= 0 && k < VisibleTiles::kKinds)
        --visible.visible_tiles[static_cast<size_t>(k)];
    for (const MahjongTileData& c : group) {
        visible.calls[static_cast<size_t>(actor)].push_back(&keep(c));
        visible.updateVisibleTileArray(c);
    }
    endOfChances();
    offered = MahjongTileData::nullTile();
    offered_by = -1;
    // The next tsumo, whoever makes it, is then treated as the replacement draw.
    if (type == MeldType::quad) {
        ++kans;
        replacement_next = true;
    }
    // For another seat the public record is enough; what follows concerns the own hand.
    if (actor != self) return {};
    melds.push_back(meld);
    open = true;
    last_added = t;
    drawn = MahjongTileData::nullTile();
    // Bars discarding the claimed kind and, for a chi at an end of the run, the tile that would
    // fit the other end. Calling 3 with 4 and 5 bars 3 and 6; calling 5 with 3 and 4 bars 5 and 2;
    // calling the middle tile bars just itself.
    if (rules.no_swap_calling && type != MeldType::quad) {
        swap_forbidden.push_back(t.plain());
        if (type == MeldType::straight) {
            const int32_t low = group[0].value();
            const MahjongTileData other = t.value() == low       ? t.plain() + 3
                                          : t.value() == low + 2 ? t.plain() - 3
                                                                 : MahjongTileData::nullTile();
            // Calling 7 for 7-8-9 would lead to 10, and 3 for 1-2-3 to 0, so neither adds a second
            // barred tile.
            if (other.isValid() && other.value() >= 1 && other.value() <= 9)
                swap_forbidden.push_back(MahjongTileData(other.val, other.suit));
        }
        bool any_other = false;
        for (const MahjongTileData& h : hand)
            if (std::find(swap_forbidden.begin(), swap_forbidden.end(), h) == swap_forbidden.end())
                any_other = true;
        // A discard is due after the call, so when all tiles left are barred the bar is lifted
        // rather than leaving no move.
        if (!any_other) swap_forbidden.clear();
    }
    return {};
}

// All four tiles come from the caller's hand, so there is no target and no offered tile. The meld
// is stored as closed, and open stays as it was.
std::string SeatState::ankan(int32_t actor, const Json& e) {
    TileList consumed;
    if (!tilesOf(e, "consumed", consumed) || consumed.count() != 4)
        return "ankan without four consumed tiles";
    for (const MahjongTileData& c : consumed)
        if (!(c == consumed[0])) return "ankan of different tiles";
    if (actor == self) {
        if (riichi) return "ankan in riichi";
        if (!takeFromHand(consumed)) return "own ankan of tiles not held";
        has_closed_kan = true;
        drawn = MahjongTileData::nullTile();
    }
    const MeldData meld(consumed, MeldType::quad, false);
    seat_melds[static_cast<size_t>(actor)].push_back(meld);
    if (actor == self) melds.push_back(meld);
    for (const MahjongTileData& c : consumed)
        visible.calls[static_cast<size_t>(actor)].push_back(&keep(c));
    call_made = true;
    tenhou_possible = false;
    // Unlike a claimed discard, which ends ippatsu in any case, a closed or added kan does so
    // under this rule alone.
    if (rules.every_kan_ends_ippatsu) ippatsu = false;
    ++kans;
    replacement_next = true;
    return {};
}

// Turns an earlier pon into a quad. An own pon is kept twice, in melds and in seat_melds, and both
// copies must change together or the own hand and the public record would disagree.
std::string SeatState::kakan(int32_t actor, const Json& e) {
    MahjongTileData t;
    if (!tileOf(e, "pai", t)) return "kakan without its tile";
    auto& list = seat_melds[static_cast<size_t>(actor)];
    auto pon = std::find_if(list.begin(), list.end(), [&](const MeldData& m) {
        return m.meld_type == MeldType::triple && !m.group.empty() && m.group[0] == t;
    });
    if (pon == list.end()) return "kakan without its pon";
    if (actor == self) {
        TileList one;
        one.push_back(t);
        // Comes before either copy is changed, so a refusal leaves the pon as it was.
        if (!takeFromHand(one)) return "own kakan of a tile not held";
        drawn = MahjongTileData::nullTile();
        for (MeldData& m : melds)
            if (m.meld_type == MeldType::triple && m.group[0] == t) {
                m.group.push_back(t);
                m.meld_type = MeldType::quad;
                break;
            }
    }
    pon->group.push_back(t);
    pon->meld_type = MeldType::quad;
    visible.calls[static_cast<size_t>(actor)].push_back(&keep(t));
    call_made = true;
    tenhou_possible = false;
    if (rules.every_kan_ends_ippatsu) ippatsu = false;
    ++kans;
    replacement_next = true;
    // The added tile can be robbed, so it is offered like a discard, with the flag marking it as a
    // kan's tile.
    offered = t;
    offered_by = actor;
    offered_kakan = true;
    if (actor != self) {
        bool complete = false;
        // The same missed-win test as after a discard, scored as robbing the kan.
        winsOn(t, true, complete);
        pending_win_ = complete && !furitenFor();
    }
    return {};
}

// Full scores win over deltas, and with neither the scores stay as they are. A delta of -1000 on
// 25000 gives 24000; entries that are no integers are skipped.
std::string SeatState::scoresFrom(const Json& e) {
    if (const Json* s = e.find("scores"); s && s->isArray() && s->items().size() == 4) {
        for (size_t i = 0; i < 4; ++i)
            if (s->items()[i].isInt()) scores[i] = s->items()[i].asInt();
    } else if (const Json* d = e.find("deltas"); d && d->isArray() && d->items().size() == 4) {
        for (size_t i = 0; i < 4; ++i)
            if (d->items()[i].isInt()) scores[i] += d->items()[i].asInt();
    }
    return {};
}

// Works on a copy, so either all the tiles leave the hand or none do. Each tile found is removed
// before the next search, so two equal tiles need two held.
bool SeatState::takeFromHand(const TileList& tiles) {
    TileList rest = hand;
    for (const MahjongTileData& t : tiles) {
        const int at = findTile(rest, t);
        if (at < 0) return false;
        rest.erase_at(static_cast<size_t>(at));
    }
    hand = rest;
    sortHand();
    return true;
}

void SeatState::sortHand() {
    std::stable_sort(
        hand.begin(), hand.end(),
        [](const MahjongTileData& a, const MahjongTileData& b) { return a.getInt() < b.getInt(); });
}

// Callers store the address of the result in the rivers and calls, so the element must stay in
// place while store_ grows. The red mark is set afterwards because the constructor takes just
// value and suit.
MahjongTile& SeatState::keep(const MahjongTileData& tile) {
    MahjongTile& kept = store_.emplace_back(tile.val, tile.suit);
    kept.data.red_five = tile.red_five;
    return kept;
}

// What a claimed discard ends for this seat, whoever called. The other two kans set these flags
// themselves, since ippatsu depends on a rule there.
void SeatState::endOfChances() {
    ippatsu = false;
    call_made = true;
    tenhou_possible = false;
}

// ---- the logical hand ----------------------------------------------------------------

TileValue SeatState::seatWind() const {
    // Seats are counted on from the dealer, who is east. With self 1 and oya 3, (1 - 3 + 4) % 4 =
    // 2, two winds past east; adding 4 keeps the remainder from being negative.
    return static_cast<TileValue>(static_cast<int32_t>(TileValue::east) + (self - oya + 4) % 4);
}

// A fresh copy for scoring, which the questions below may change freely. Its doras and visible
// tiles are pointers into this object, so it must not outlive the SeatState or be kept across
// events.
LogicalHand SeatState::toLogicalHand() const {
    LogicalHand h;
    h.tiles = hand;
    for (const MeldData& m : melds) h.melds.push_back(m);
    h.tenhou_possible = tenhou_possible;
    h.riichi = riichi;
    h.open = open;
    h.seat_wind = static_cast<int32_t>(seatWind());
    h.table_wind = static_cast<int32_t>(bakaze);
    h.ippatsu_possible = ippatsu;
    h.rinshan_possible = rinshan;
    h.double_riichi = double_riichi;
    // The last live tile, drawn by this seat and not as a kan's replacement.
    h.haitei_possible = drawn.isValid() && !rinshan && live == 0;
    h.direction = static_cast<DiscardDir>(self);
    h.doras = &doras;
    h.is_dealer = self == oya;
    h.has_closed_kan = has_closed_kan;
    if (last_added.isValid()) {
        h.last_tile_drawn = last_added;
        h.winning_tile = last_added;
    }
    h.visible_tiles = &visible;
    h.rules = rules;
    // With a discard due, the check runs on a second copy because it changes the hand it is called
    // on; just tenpai and potential_pinfu are carried back.
    if (hand.count() % 3 == 2) {
        LogicalHand test = h;
        h.tenpai = test.checkFourteenTenpai();
        h.potential_pinfu = test.potential_pinfu;
    } else {
        h.tenpai = h.checkThirteenTenpai(h.tiles).has_value();
    }
    return h;
}

// ---- questions -----------------------------------------------------------------------

bool SeatState::winsOn(const MahjongTileData& tile, bool chankan) const {
    bool complete = false;
    return winsOn(tile, chankan, complete);
}

// Answers two things: complete tells whether the tile finishes the shape, the result whether it
// also has a yaku. dahai and kakan need the first for furiten. With a discard due, both are false.
bool SeatState::winsOn(const MahjongTileData& tile, bool chankan, bool& complete) const {
    complete = false;
    if (hand.count() % 3 != 1) return false;
    LogicalHand test = toLogicalHand();
    test.tiles.push_back(tile);
    test.win_by_ron = true;
    test.winning_tile = tile;
    test.nagashi_possible = false;
    test.chankan_possible = chankan;
    // A win on the last discard needs an empty live wall, and a robbed kan is not a discard.
    test.houtei_possible = !chankan && live == 0;
    test.haitei_possible = false;
    test.rinshan_possible = false;
    complete = test.scoreBestReading();
    return complete && hasWinningYaku(test);
}

bool SeatState::winsByTsumo() const {
    // A call clears drawn, so a hand waiting to discard after a chi or pon is not taken for a
    // self-drawn win.
    if (hand.count() % 3 != 2 || !drawn.isValid()) return false;
    LogicalHand test = toLogicalHand();
    test.nagashi_possible = false;
    return test.scoreBestReading() && hasWinningYaku(test);
}

// A single discarded wait blocks ron on all of them: waiting on 3 and 6 with a 3 in the own river,
// the 6 cannot be won from another seat either.
bool SeatState::furitenFor() const {
    if (passed_ron || riichi_furiten) return true;
    const LogicalHand h = toLogicalHand();
    const std::array<bool, 34> waits = h.completingKinds(h.tiles);
    for (size_t k = 0; k < waits.size(); ++k)
        if (waits[k] && discarded_kinds[k]) return true;
    return false;
}

bool SeatState::riichiAllowed() const {
    // A closed kan does not set open, so it leaves riichi possible.
    if (riichi || open || hand.count() % 3 != 2 || !drawn.isValid()) return false;
    if (scores[static_cast<size_t>(self)] < kRiichiCost || live < kRiichiMinLiveTiles) return false;
    return toLogicalHand().tenpai;
}

// The kinds whose discard leaves the hand tenpai, each listed once; empty when there are none. The
// check fills removals on the local copy.
TileList SeatState::readyDiscards() const {
    LogicalHand h = toLogicalHand();
    TileList out;
    if (!h.checkFourteenTenpai()) return out;
    for (const MahjongTileData& r : h.removals)
        if (!out.contains(r) && out.count() < static_cast<int>(TileList::capacity()))
            out.push_back(r);
    return out;
}

// Gives the first kind held four times, in hand order, or the null tile. A kan also needs a live
// tile left and fewer than four made at the table.
MahjongTileData SeatState::closedKanKind() const {
    if (riichi || kans >= kMaxKans || live <= 0 || hand.count() % 3 != 2)
        return MahjongTileData::nullTile();
    for (const MahjongTileData& t : hand) {
        int n = 0;
        for (const MahjongTileData& u : hand) n += u == t ? 1 : 0;
        // Returned without the red mark, since it stands for the kind and not for one of the four
        // tiles.
        if (n == 4) return t.plain();
    }
    return MahjongTileData::nullTile();
}

// Repeats count once, so two 1m, a 9m and an E make three kinds.
int32_t SeatState::distinctOrphanKinds() const {
    std::array<bool, 34> seen{};
    int32_t n = 0;
    for (const MahjongTileData& t : hand) {
        const int32_t k = t.realKind();
        if (k < 0 || !t.isTerminalOrHonor() || seen[static_cast<size_t>(k)]) continue;
        seen[static_cast<size_t>(k)] = true;
        ++n;
    }
    return n;
}

bool SeatState::nineTerminalsAllowed() const {
    // tenhou_possible and call_made limit this to the seat's first draw with no call before it;
    // nine different kinds are enough.
    return rules.abortive_draws && tenhou_possible && !call_made && drawn.isValid() &&
           distinctOrphanKinds() >= 9;
}

}  // namespace riichi::mjai
