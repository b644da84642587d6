// PlayerHand: making table melds from claimed tiles, chi shapes and the closed-kan kind.
#include <algorithm>

#include "engine/debug_break.hpp"
#include "engine/log.hpp"
#include "table/player_hand.hpp"

namespace riichi {

namespace {
std::string shortName(const MahjongTile& t) {
    return t.toData().getShortName();
}
}  // namespace

Meld* PlayerHand::makeMeldForPon(MahjongTile& discard) {
    const std::vector<MahjongTile*> pair = givePonPair(discard);
    if (pair.size() < 2 || !pon_taken) {
        engine::debugLog("A pon pair does not exist, cannot create pon in makeMeldForPon");
        engine::debugLog(shortName(discard), "    ", handString());
        engine::debugBreak();
        return nullptr;
    }
    auto meld = std::make_unique<Meld>();
    meld->group = {&discard, pair[0], pair[1]};
    meld->meld_type = MeldType::triple;
    meld->open = true;
    removeTiles(pair);
    melds.push_back(std::move(meld));
    return melds.back().get();
}

Meld* PlayerHand::makeAndAddMeldForDiscardKan(MahjongTile& discard) {
    const std::vector<MahjongTile*> triple = giveDiscardKanTriple(discard);
    if (triple.size() != 3 || !discard_kan_taken) {
        engine::debugLog("Could not find discard kan triple in makeAndAddMeldForDiscardKan");
        return nullptr;
    }
    auto meld = std::make_unique<Meld>();
    meld->group = {&discard, triple[0], triple[1], triple[2]};
    meld->meld_type = MeldType::quad;
    meld->open = true;
    removeTiles(triple);
    melds.push_back(std::move(meld));
    return melds.back().get();
}

Meld* PlayerHand::makeMeldForChi(MahjongTile* discard) {
    if (!discard) {
        engine::debugLog("make meld for chi, discarded argument was null");
        return nullptr;
    }
    const std::vector<MahjongTile*> pair = giveChiPair(discard, chi_choice);
    if (pair.size() != 2 || !chi_taken) {
        engine::debugLog("Couldn't find a chi pair in makeMeldForChi");
        engine::debugLog(shortName(*discard), "    ", handString());
        return nullptr;
    }
    auto meld = std::make_unique<Meld>();
    meld->group = {pair[0], pair[1], discard};
    meld->meld_type = MeldType::straight;
    meld->open = true;
    removeTiles(pair);
    melds.push_back(std::move(meld));
    return melds.back().get();
}

Meld* PlayerHand::makeAndAddMeldForClosedKan(MahjongTile& tile) {
    std::vector<MahjongTile*> four = giveClosedKanTriple(tile);
    auto meld = std::make_unique<Meld>();
    meld->meld_type = MeldType::quad;
    meld->open = false;
    if (four.size() < 4) {
        engine::debugLog("Couldn't find a kan triple in makeMeldForClosedKan");
        engine::debugLog(shortName(tile), "    ", handString());
        engine::debugBreak();
    } else {
        four.resize(4);
        meld->group = four;
        removeTiles(four);
    }
    melds.push_back(std::move(meld));
    return melds.back().get();
}

void PlayerHand::turnPonIntoKan(Meld& meld, MahjongTile& tile) {
    removeTiles({&tile});
    meld.group.push_back(&tile);
    meld.meld_type = MeldType::quad;
    meld.open = true;
}

std::vector<MahjongTile*> PlayerHand::addChiPair(const MahjongTileData& first,
                                                 const MahjongTileData& second) const {
    MahjongTile* a = mahjongTileDataToMahjongTile(first);
    MahjongTile* b = mahjongTileDataToMahjongTile(second);
    if (!a) engine::debugLog("couldn't find ", first.getShortName(), " in ", handString());
    if (!b) engine::debugLog("couldn't find ", second.getShortName(), " in ", handString());
    if (!a || !b) {
        engine::debugLog("couldn't make a chi pair in addChiPair");
        engine::debugLog("looking for tiles: ", first.getShortName(), " ", second.getShortName(),
                         "in", handString());
        return {};
    }
    return {a, b};
}

std::vector<MahjongTile*> PlayerHand::giveChiPair(const MahjongTile* discard, int32_t choice) {
    if (!discard || choice <= 0 || choice > numChiAvailable(discard)) return {};
    logic = toLogicalHand();
    const MahjongTileData d = discard->toData();
    const int32_t v = static_cast<int32_t>(d.val);
    auto tile = [&](int32_t value) {
        return MahjongTileData(static_cast<TileValue>(value), d.suit);
    };
    auto has = [&](int32_t value) {
        return std::find(logic.tiles.begin(), logic.tiles.end(), tile(value)) != logic.tiles.end();
    };
    std::vector<std::pair<int32_t, int32_t>> shapes;
    if (v >= 3 && has(v - 2) && has(v - 1)) shapes.emplace_back(v - 2, v - 1);
    if (v >= 2 && v <= 8 && has(v - 1) && has(v + 1)) shapes.emplace_back(v - 1, v + 1);
    if (v <= 7 && has(v + 1) && has(v + 2)) shapes.emplace_back(v + 1, v + 2);
    if (static_cast<size_t>(choice) > shapes.size()) return {};
    const auto& [lo, hi] = shapes[static_cast<size_t>(choice - 1)];
    return addChiPair(tile(lo), tile(hi));
}

void PlayerHand::increaseChiChoice() {
    const int32_t n = numChiAvailable(stealable_discard);
    chi_choice = chi_choice + 1 > n ? 1 : chi_choice + 1;
    unDimHand();
    dimHand(ButtonCall::chi, 0.6f);
}

void PlayerHand::decreaseChiChoice() {
    const int32_t n = numChiAvailable(stealable_discard);
    chi_choice = chi_choice <= 1 ? n : chi_choice - 1;
    unDimHand();
    dimHand(ButtonCall::chi, 0.6f);
}

MahjongTileData PlayerHand::dealtClosedKan() const {
    // Kinds in order of first appearance in the hand.
    std::vector<std::pair<MahjongTileData, int>> groups;
    for (const MahjongTileData& t : logic.tiles) {
        auto it =
            std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == t; });
        if (it == groups.end())
            groups.emplace_back(t, 1);
        else
            ++it->second;
    }
    for (const auto& [t, n] : groups)
        if (n > 3) return t;
    return MahjongTileData();
}

}  // namespace riichi
