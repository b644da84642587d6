// PlayerHand: what the seat may declare after its draw or on another seat's discard,
// furiten, and the flag groups.
#include <algorithm>

#include "ai/visible_tiles.hpp"
#include "engine/log.hpp"
#include "table/player_controller.hpp"
#include "table/player_hand.hpp"
#include "table/round_presentation.hpp"
#include "table/tile_controller.hpp"

namespace riichi {

namespace {
// A complete hand with something to score: a yakuman, or a yaku (dora alone is no
// yaku, and the list holds dora only beside one).
bool hasWinningYaku(const LogicalHand& h) {
    return !h.yakuman.empty() || !h.yaku.empty();
}
}  // namespace

// ---- after a draw --------------------------------------------------------------------

bool PlayerHand::checkForDrawnCall(MahjongTile& tile) {
    if (rinshan_possible) {
        logic = toLogicalHand();
        tenpai = logic.checkFourteenTenpai();
    }
    // A complete hand is tested whatever the kept tenpai flag says: the flag can be
    // stale (a dealt hand, a call), and the test is cheap.
    if (checkTsumo()) {
        tsumo_available = true;
        if (riichi) open = false;
    } else if (riichi) {
        return false;
    }
    if (tsumo_available) {
        logic.setWinningWaitFlag(tile.toData());
    } else {
        logic = toLogicalHand();
        tenpai = logic.checkFourteenTenpai();
        potential_pinfu = logic.potential_pinfu;
        if (human() && tenpai) updateFuritenIndicator();
    }
    // Riichi: closed, tenpai, not already declared, able to pay, and with a draw to come.
    if (tenpai && !riichi_taken && !riichi && !open && !tutorial_disable_riichi) {
        const std::string refused = tc ? tc->riichiRefusal(this_discards) : std::string();
        if (refused.empty())
            riichi_available = true;
        else
            engine::debugLog(refused);
    }
    // No kan on the round's last live draw.
    const bool may_kan = !riichi && (!tc || tc->mayDeclareKan());
    // Closed kan: four of a kind in hand, the drawn tile's or one held since the deal.
    if (may_kan && dealtClosedKan().isValid()) closed_kan_available = true;
    if (may_kan)
        for (const auto& m : melds)
            if (m->meld_type == MeldType::triple && !m->group.empty() &&
                MahjongTile::tileCompare(*m->group.front(), tile))
                added_kan_available = true;
    // Nine terminals: the seat's first draw, no call before it, nine different orphans.
    nine_terminals_available = tc && tc->rules.abortive_draws && tenhou_possible &&
                               !tc->call_made && distinctOrphanKinds() >= 9;
    callable_drawn_tile = &tile;
    waiting_on_call_response = closed_kan_available || added_kan_available || tsumo_available ||
                               riichi_available || nine_terminals_available;
    return waiting_on_call_response;
}

void PlayerHand::followDeal() {
    // While the deal runs nothing is offered; the hand only keeps its tenpai flag.
    logic = toLogicalHand();
    if (tiles.size() == 13) tenpai = logic.checkThirteenTenpai(logic.tiles).has_value();
}

bool PlayerHand::checkTsumo() {
    logic = toLogicalHand();
    if (tutorial_disable_tsumo) return false;
    logic.nagashi_possible = false;  // nagashi is scored only at an exhaustive draw
    const bool complete = logic.scoreBestReading();
    if (complete && !hasWinningYaku(logic)) {
        if (tc) tc->playerHandLog(*this);
    } else if (direction == TileValue::east && ui) {
        ui->disableValidNoYakuIndicator();
    }
    return complete && hasWinningYaku(logic);
}

// ---- after another seat's discard ------------------------------------------------------

bool PlayerHand::checkRon(const MahjongTile& discard, bool* complete_without_yaku) {
    if (complete_without_yaku) *complete_without_yaku = false;
    if (tutorial_disable_ron) return false;
    LogicalHand test = toLogicalHand();
    test.tiles.push_back(discard.toData());
    // Scored as the ron it would be: a triple the discard completes is open, and the
    // self-draw yaku cannot appear.
    test.win_by_ron = true;
    test.winning_tile = discard.toData();
    test.nagashi_possible = false;
    const bool complete = test.scoreBestReading();
    if (complete && !hasWinningYaku(test)) {
        if (tc) tc->playerHandLog(*this);
    } else if (direction == TileValue::east && ui) {
        ui->disableValidNoYakuIndicator();
    }
    if (complete && !hasWinningYaku(test) && complete_without_yaku) *complete_without_yaku = true;
    if (!complete || !hasWinningYaku(test)) return false;
    return !isFuriten();
}

bool PlayerHand::checkForDiscardCall(MahjongTile& discard) {
    bool without_yaku = false;
    if (checkRon(discard, &without_yaku)) {
        ron_available = true;
        logic.setWinningWaitFlag(discard.toData());
    } else {
        if (without_yaku && !isFuriten()) {
            // The tile completes the hand but gives it no yaku: letting it go is passing
            // a winning tile all the same, with the furiten that follows.
            engine::debugLog("furiten: seat ", this_discards, " passes ",
                             discard.toData().getShortName(), ", complete without a yaku");
            passWinningTile();
        }
        if (riichi) return false;
    }
    // Only a ron may take the round's last discard.
    const bool may_claim = !tc || tc->mayClaimDiscard();
    if (may_claim && givePonPair(discard).size() >= 2) pon_available = true;
    if (may_claim && giveDiscardKanTriple(discard).size() == 3) discard_kan_available = true;
    stealable_discard = &discard;
    waiting_on_call_response = pon_available || discard_kan_available || ron_available;
    return waiting_on_call_response;
}

bool PlayerHand::checkChi(MahjongTile& discard) {
    if (riichi || (tc && !tc->mayClaimDiscard())) return false;
    logic = toLogicalHand();
    chi_available = numChiAvailable(&discard) >= 1;
    stealable_discard = &discard;
    if (chi_available) waiting_on_call_response = true;
    return chi_available;
}

int32_t PlayerHand::numChiAvailable(const MahjongTile* discard) const {
    if (!discard) return 0;
    const MahjongTileData d = discard->toData();
    if (d.isHonor()) return 0;
    const int32_t v = static_cast<int32_t>(d.val);
    auto has = [&](int32_t value) {
        const MahjongTileData want(static_cast<TileValue>(value), d.suit);
        return std::find(logic.tiles.begin(), logic.tiles.end(), want) != logic.tiles.end();
    };
    int32_t n = 0;
    if (v >= 3 && has(v - 2) && has(v - 1)) ++n;
    if (v >= 2 && v <= 8 && has(v - 1) && has(v + 1)) ++n;
    if (v <= 7 && has(v + 1) && has(v + 2)) ++n;
    return n;
}

std::vector<MahjongTile*> PlayerHand::givePonPair(const MahjongTile& tile) const {
    std::vector<MahjongTile*> pair;
    for (MahjongTile* t : tiles)
        if (MahjongTile::tileCompare(*t, tile) && pair.size() < 2) pair.push_back(t);
    return pair;
}

std::vector<MahjongTile*> PlayerHand::giveDiscardKanTriple(const MahjongTile& tile) const {
    std::vector<MahjongTile*> same;
    for (MahjongTile* t : tiles)
        if (MahjongTile::tileCompare(*t, tile)) same.push_back(t);
    if (same.size() != 3) same.clear();
    return same;
}

std::vector<MahjongTile*> PlayerHand::giveClosedKanTriple(const MahjongTile& tile) const {
    std::vector<MahjongTile*> same;
    for (MahjongTile* t : tiles)
        if (MahjongTile::tileCompare(*t, tile)) same.push_back(t);
    return same;
}

Meld* PlayerHand::giveAddedKanTriple(const MahjongTile& tile) const {
    for (const auto& m : melds)
        if (m->meld_type == MeldType::triple && !m->group.empty() &&
            MahjongTile::tileCompare(*m->group.front(), tile))
            return m.get();
    return nullptr;
}

// ---- furiten -------------------------------------------------------------------------

std::array<bool, 34> PlayerHand::waitKinds() const {
    const LogicalHand h = toLogicalHand();
    return h.completingKinds(h.tiles);
}

bool PlayerHand::isFuriten() const {
    if (passed_ron || riichi_furiten) return true;
    const std::array<bool, 34> waits = waitKinds();
    for (size_t k = 0; k < waits.size(); ++k)
        if (waits[k] && discarded_kinds[k]) return true;
    return false;
}

void PlayerHand::passWinningTile() {
    passed_ron = true;
    if (riichi) riichi_furiten = true;
    updateFuritenIndicator();
}

void PlayerHand::updateFuritenIndicator() {
    if (!human()) return;
    furiten = false;
    if (ui) ui->disableFuritenIndicator();
    // The wait the seat has now: of its thirteen tiles, or while it chooses a discard
    // after a draw, of the tiles without the drawn one (the wait it keeps by throwing
    // it). What some other discard would leave is not this wait.
    bool waits_in_pond = false;
    const LogicalHand h = toLogicalHand();
    TileList concealed = h.tiles;
    if (concealed.count() % 3 == 2) {
        const auto drawn = std::find(tiles.begin(), tiles.end(), last_tile_added);
        if (drawn == tiles.end() || !last_tile_added)
            concealed.clear();
        else
            concealed.erase_at(static_cast<size_t>(drawn - tiles.begin()));
    }
    if (concealed.count() % 3 == 1) {
        const std::array<bool, 34> waits = h.completingKinds(concealed);
        for (size_t k = 0; k < waits.size(); ++k) waits_in_pond |= waits[k] && discarded_kinds[k];
    }
    if (waits_in_pond || passed_ron || riichi_furiten) {
        furiten = true;
        if (ui) ui->enableFuritenIndicator();
    }
}

// ---- flag groups ---------------------------------------------------------------------

bool PlayerHand::isWaitingOnCall() const {
    return pon_available || chi_available || closed_kan_available || discard_kan_available ||
           added_kan_available || ron_available || tsumo_available || riichi_available;
}

PlayerHand::CallType PlayerHand::callTypeTaken() const {
    if (pon_taken) return CallType::pon;
    if (chi_taken) return CallType::chi;
    if (closed_kan_taken) return CallType::closed_kan;
    if (discard_kan_taken) return CallType::discard_kan;
    if (added_kan_taken) return CallType::added_kan;
    if (ron_taken) return CallType::ron;
    if (tsumo_taken) return CallType::tsumo;
    return CallType::none;
}

void PlayerHand::resetCallFlags() {
    stealable_discard = nullptr;
    chi_choice = 0;
    riichi_available = riichi_taken = false;
    waiting_on_call_response = wants_to_call = false;
    added_kan_available = added_kan_taken = false;
    pon_available = pon_taken = false;
    chi_available = chi_taken = false;
    closed_kan_available = closed_kan_taken = false;
    discard_kan_available = discard_kan_taken = false;
    nine_terminals_available = nine_terminals_taken = false;
}

void PlayerHand::resetWinFlags() {
    riichi = double_riichi = false;
    haitei_possible = houtei_possible = false;
    wants_to_call = false;
    chankan_possible = potential_pinfu = rinshan_possible = false;
    ron_available = ron_taken = tsumo_available = tsumo_taken = false;
    auto_discard = furiten = has_closed_kan = false;
    logic.discard_into_ron = false;
    passed_ron = riichi_furiten = false;
    discarded_kinds.fill(false);
    ippatsu_possible = false;
    tiles_called_from = false;
    liable_seat = kNoSeat;
    nagashi_possible = true;
    if (plc) {
        plc->win_by_tsumo = false;
        plc->win_by_ron = false;
    }
}

}  // namespace riichi
