// PlayerHand: tile handling, discards, the logical form, layout and dimming.
#include "table/player_hand.hpp"

#include <algorithm>

#include "ai/visible_tiles.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "table/player_controller.hpp"
#include "table/round_presentation.hpp"
#include "table/tile_controller.hpp"

namespace riichi {

namespace {
constexpr int kDefaultLayer = 0;

TileLocation handLocation(int32_t seat) {
    return static_cast<TileLocation>(11 + 10 * seat);
}
}  // namespace

PlayerHand::PlayerHand(engine::SceneObject& object, TileController& table, int32_t seat,
                       uint64_t ai_seed)
    : this_hand(handLocation(seat)),
      this_discards(seat),
      tc(&table),
      visible_tiles(table.visible_tiles.get()),
      direction(static_cast<TileValue>(static_cast<int32_t>(TileValue::east) + seat)),
      doras(&table.wall->doras),
      ura_doras(&table.wall->ura_doras),
      object_(&object) {
    nagashi_possible = true;
    AISeat s;
    s.this_hand = this_hand;
    s.direction = direction;
    s.discard_requests = &discard_requests;
    s.keep_requests = &keep_requests;
    s.swap_forbidden = &swap_forbidden;
    s.logic = &logic;
    s.to_logical_hand = [this] { return toLogicalHand(); };
    s.standing = [this] {
        Standing st;
        if (!tc) return st;
        st.points = tc->points;
        st.last_round = tc->isLastRound();
        st.dealer = tc->dealerSeat();
        st.deposits = tc->bet_pool / 1000;
        st.honba = tc->honba;
        return st;
    };
    ai = std::make_unique<AIController>(std::move(s), false, ai_seed);
}

PlayerHand::~PlayerHand() = default;

bool PlayerHand::human() const {
    return tc && this_discards == tc->this_player;
}

// ---- tile handling -------------------------------------------------------------------

void PlayerHand::addTile(MahjongTile& tile) {
    tiles.push_back(&tile);
    if (tile.object) tile.object->setParent(object_, false);
    last_tile_added = &tile;
    last_tile_drawn = &tile;
    displayHand();
}

void PlayerHand::discardTile(MahjongTile& tile) {
    if (tile.object) tile.object->setLayer(kDefaultLayer);
    const auto it = std::find(tiles.begin(), tiles.end(), &tile);
    if (it == tiles.end()) {
        engine::debugLog("Discard not found in hand! Uh-oh!");
        return;
    }
    tiles.erase(it);
    swap_forbidden.clear();
    visible_tiles->discardTile(tile, static_cast<DiscardDir>(this_discards));
    if (const int32_t k = tile.toData().realKind(); k >= 0)
        discarded_kinds[static_cast<size_t>(k)] = true;
    passed_ron = false;  // a passed ron binds only until the seat's next discard

    // A wait the discarded tile gave is gone, with the discard that led to it.
    const MahjongTileData value = tile.toData();
    for (size_t i = 0; i < logic.waits.size();) {
        if (logic.waits[i].tile == value) {
            const MahjongTileData removal =
                i < logic.removals.size() ? logic.removals[i] : MahjongTileData();
            logic.waits.erase_at(i);
            for (size_t r = 0; r < logic.removals.size(); ++r)
                if (logic.removals[r] == removal) {
                    logic.removals.erase_at(r);
                    break;
                }
            // The entry that moved up into position i is examined next.
        } else {
            ++i;
        }
    }
    last_tile_added = nullptr;
    sortHand();
    displayHand();
}

MahjongTile* PlayerHand::discard(PlayerType player_type) {
    legit_player_type = player_type;
    if (player_type == PlayerType::network) return nullptr;
    if (player_type == PlayerType::ai) {
        // A riichi hand throws each drawn tile; its shape is fixed.
        if (riichi && auto_discard && last_tile_added) {
            MahjongTile* t = last_tile_added;
            discardTile(*t);
            return t;
        }
        if (plc && plc->outside)
            if (MahjongTile* t = plc->outside->chooseDiscard(*this, false)) {
                discardTile(*t);
                return t;
            }
        return getAIDiscard();
    }
    const bool tutor = tc && tc->pd && tc->pd->ENABLE_TUTOR;
    if (tutor && !tutor_tile) {
        if (MahjongTile* hint = getAIDiscard()) {
            tutor_tile = hint;
            VisibleTiles::highlightTile(hint);
        }
    }
    if (!plc || !plc->tile_click) return nullptr;
    if (tutor_tile) {
        VisibleTiles::unhighlightTile(tutor_tile);
        tutor_tile = nullptr;
    }
    return discardSelectedTile();
}

MahjongTile* PlayerHand::riichiDiscard(PlayerType player_type, MahjongTile* declared) {
    legit_player_type = player_type;
    if (player_type == PlayerType::network) return nullptr;
    if (declared && isRemovable(declared) &&
        std::find(tiles.begin(), tiles.end(), declared) != tiles.end()) {
        discardTile(*declared);
        if (human()) updateFuritenIndicator();
        return declared;
    }
    if (player_type == PlayerType::ai) {
        // The riichi discard must keep the hand tenpai, whoever makes it: a choice that
        // would not is replaced by the first discard that does.
        legit_player_type = PlayerType::human;  // fetch the choice without discarding
        MahjongTile* choice =
            plc && plc->outside ? plc->outside->chooseDiscard(*this, true) : nullptr;
        if (!choice) choice = getAIDiscard();
        legit_player_type = player_type;
        if (!choice) return nullptr;
        if (!isRemovable(choice)) {
            MahjongTile* keeps = nullptr;
            for (MahjongTile* t : tiles)
                if (isRemovable(t)) {
                    keeps = t;
                    break;
                }
            if (keeps) {
                engine::debugLog("riichi discard kept tenpai: ", keeps->toData().getShortName(),
                                 " instead of ", choice->toData().getShortName());
                choice = keeps;
            }
        }
        discardTile(*choice);
        return choice;
    }
    MahjongTile* click = plc ? plc->tile_click : nullptr;
    if (!click) return nullptr;
    if (!isRemovable(click)) {
        engine::debugLog(
            "You would no longer be in tenpai if you removed this tile, please pick another.");
        return nullptr;
    }
    return discardSelectedTile();
}

MahjongTile* PlayerHand::discardSelectedTile() {
    if (!plc || !plc->tile_click || tiles.empty()) return nullptr;
    MahjongTile* click = plc->tile_click;
    MahjongTile* chosen = tiles.back();  // not found among the others: the drawn tile
    for (size_t i = 0; i + 1 < tiles.size(); ++i)
        if (tiles[i] == click) chosen = click;
    if (swapForbidden(chosen->toData())) {
        engine::debugLog("discard refused: ", chosen->toData().getShortName(),
                         " would swap the tile just called");
        plc->tile_click = nullptr;
        return nullptr;
    }
    discardTile(*chosen);
    if (human()) updateFuritenIndicator();
    return chosen;
}

MahjongTile* PlayerHand::getAIDiscard() {
    if (!ai) return nullptr;
    if (!ai->working) ai->updateHand();
    const MahjongTileData v = ai->requestDiscard();
    if (!v.isValid()) return nullptr;
    MahjongTile* tile = mahjongTileDataToMahjongTile(v);
    if (!tile) {
        engine::debugLog("Discard not found in hand! Uh-oh!");
        return nullptr;
    }
    if (legit_player_type != PlayerType::human) discardTile(*tile);
    return tile;
}

bool PlayerHand::isRemovable(const MahjongTile* tile) const {
    if (!tile) return false;
    const MahjongTileData v = tile->toData();
    return std::find(logic.removals.begin(), logic.removals.end(), v) != logic.removals.end();
}

void PlayerHand::sortHand() {
    std::stable_sort(tiles.begin(), tiles.end(), [](const MahjongTile* a, const MahjongTile* b) {
        return a->toData().getInt() < b->toData().getInt();
    });
}

void PlayerHand::displayHand() {
    if (last_tile_added) {
        const auto it = std::find(tiles.begin(), tiles.end(), last_tile_added);
        if (it != tiles.end()) tiles.erase(it);
        sortHand();
        tiles.push_back(last_tile_added);
    }
    const float animation_time = tc ? tc->ANIMATION_TIME : 0;
    float x = first_layout_ ? -1.0f : -7.0f;
    first_layout_ = false;
    for (MahjongTile* t : tiles) {
        t->tile_location = this_hand;
        if (t == last_tile_added && !is_dealing) x += 0.5f;
        t->moveTile({x, 0, 0}, is_dealing, animation_time * 0.05f);
        t->setFaceUp();
        if (t->object) t->object->setLocalEulerAngles({90, 90, -90});
        x += 2 / global_tile_scale;
    }
}

MahjongTile* PlayerHand::mahjongTileDataToMahjongTile(const MahjongTileData& value) const {
    // The very tile asked for (a red five or a plain one) before any other of its kind.
    for (MahjongTile* t : tiles)
        if (t->toData() == value && t->toData().red_five == value.red_five) return t;
    for (MahjongTile* t : tiles)
        if (t->toData() == value) return t;
    return nullptr;
}

bool PlayerHand::swapForbidden(const MahjongTileData& tile) const {
    return std::find(swap_forbidden.begin(), swap_forbidden.end(), tile) != swap_forbidden.end();
}

int32_t PlayerHand::distinctOrphanKinds() const {
    std::array<bool, 34> seen{};
    int32_t n = 0;
    for (const MahjongTile* t : tiles) {
        const MahjongTileData d = t->toData();
        const int32_t k = d.realKind();
        if (k < 0 || !d.isTerminalOrHonor() || seen[static_cast<size_t>(k)]) continue;
        seen[static_cast<size_t>(k)] = true;
        ++n;
    }
    return n;
}

void PlayerHand::flushTiles() {
    tiles.clear();
    last_tile_added = nullptr;
    last_tile_drawn = nullptr;
    stealable_discard = nullptr;
    callable_drawn_tile = nullptr;
}

void PlayerHand::clearMelds() {
    melds.clear();
    open = false;
}

LogicalHand PlayerHand::toLogicalHand() const {
    LogicalHand h;
    for (const MahjongTile* t : tiles) h.tiles.push_back(t->toData());
    for (const auto& m : melds)
        if (m->open || m->meld_type == MeldType::quad) h.melds.push_back(m->toData());
    h.roundFlags() = roundFlags();
    h.seat_wind = static_cast<int32_t>(seat_wind);
    h.table_wind = static_cast<int32_t>(table_wind);
    h.win_by_ron = ron_taken;
    h.direction = static_cast<DiscardDir>(this_discards);
    h.doras = doras;
    h.ura_doras = ura_doras;
    if (last_tile_drawn) {
        h.last_tile_drawn = last_tile_drawn->toData();
        // The tile the hand would win on: the drawn tile, or the claimed discard of a ron.
        h.winning_tile = h.last_tile_drawn;
    }
    h.visible_tiles = visible_tiles;
    if (tc) h.rules = tc->rules;
    return h;
}

// ---- dimming -------------------------------------------------------------------------

void PlayerHand::dimHand(ButtonCall type, float alpha) {
    std::vector<MahjongTile*> bright;
    switch (type) {
        case ButtonCall::pon:
            if (stealable_discard) bright = givePonPair(*stealable_discard);
            break;
        case ButtonCall::chi:
            bright = giveChiPair(stealable_discard, chi_choice);
            break;
        case ButtonCall::kan:
            if (stealable_discard) bright = giveDiscardKanTriple(*stealable_discard);
            if (bright.empty() && last_tile_added) {
                bright = giveClosedKanTriple(*last_tile_added);
                if (bright.size() < 4) bright = {last_tile_added};  // an added kan
            }
            break;
        case ButtonCall::riichi:
            for (MahjongTile* t : tiles)
                if (isRemovable(t)) bright.push_back(t);
            break;
        case ButtonCall::nine_terminals:
            for (MahjongTile* t : tiles)
                if (t->toData().isTerminalOrHonor()) bright.push_back(t);
            break;
    }
    engine::debugLog("undimmed tiles is: ", static_cast<int>(bright.size()));
    dimHand(bright, alpha);
}

void PlayerHand::dimHand(const std::vector<MahjongTile*>& keep_bright, float alpha) {
    for (const MahjongTile* k : keep_bright)
        if (std::find(tiles.begin(), tiles.end(), k) == tiles.end()) {
            engine::debugLog("Tile in undim list does not exist");
            return;
        }
    for (MahjongTile* t : tiles) {
        if (!t->object) continue;
        if (std::find(keep_bright.begin(), keep_bright.end(), t) == keep_bright.end())
            VisibleTiles::makeGhost(*t->object, alpha);
        else
            VisibleTiles::unGhost(*t->object);
    }
}

void PlayerHand::unDimHand() {
    for (MahjongTile* t : tiles)
        if (t->object) VisibleTiles::unGhost(*t->object);
}

std::string PlayerHand::handString() const {
    return toLogicalHand().getHandString(false);
}

void PlayerHand::removeTiles(const std::vector<MahjongTile*>& taken) {
    for (MahjongTile* t : taken) {
        const auto it = std::find(tiles.begin(), tiles.end(), t);
        if (it != tiles.end()) tiles.erase(it);
        if (last_tile_added == t) last_tile_added = nullptr;
    }
    // The hand closes up behind the tiles that went to the meld.
    displayHand();
}

}  // namespace riichi
