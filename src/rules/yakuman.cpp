// Yakuman of a hand: thirteen orphans on the concealed tiles, the rest on a decomposition.
#include "rules/logical_hand.hpp"

namespace riichi {

using YM = LogicalHand::YakumanType;

namespace {
// Exactly four melds and one pair (called melds and quads included).
bool standardDecomposition(const MeldList& melds) {
    if (melds.size() != 5) return false;
    int pairs = 0;
    for (const MeldData& m : melds) pairs += m.meld_type == MeldType::pair;
    return pairs == 1;
}
}  // namespace

void LogicalHand::countYakuman() {
    yakuman.clear();
    if (checkKokushi()) yakuman.push_back(YM::kokushi);
    if (melds.size() >= 5 && tenhou_possible) yakuman.push_back(is_dealer ? YM::tenhou : YM::chiihou);
    if (melds.size() < 5) return;
    if (checkDaisangen()) yakuman.push_back(YM::daisangen);
    if (checkRyuuiisou()) yakuman.push_back(YM::ryuuiisou);
    if (checkChinroutou()) yakuman.push_back(YM::chinroutou);
    if (checkChuurenpoutou()) yakuman.push_back(YM::chuurenpoutou);
    if (checkSuuankou()) yakuman.push_back(YM::suuankou);
    if (checkShousuushii()) yakuman.push_back(YM::shousuushii);
    if (checkDaisuushii()) yakuman.push_back(YM::daisuushii);
    if (checkSuukantsu()) yakuman.push_back(YM::suukantsu);
    sortMeldsByHonour();
    if (checkTsuuiisou()) yakuman.push_back(YM::tsuuiisou);
}

bool LogicalHand::checkDaisangen() const {
    int32_t sets = 0;
    for (const MeldData& m : melds)
        sets += m.meld_suit == TileSuit::dragon &&
                (m.meld_type == MeldType::triple || m.meld_type == MeldType::quad);
    return sets == 3;
}

bool LogicalHand::checkRyuuiisou() const {
    for (const MeldData& m : melds)
        if (!m.isGreen()) return false;
    return true;
}

bool LogicalHand::checkChinroutou() const {
    for (const MeldData& m : melds)
        if (!m.terminalOnlyMeld()) return false;
    return true;
}

bool LogicalHand::checkChuurenpoutou() const {
    if (open) return false;
    TileList all;
    for (const MeldData& m : melds)
        for (const MahjongTileData& t : m.group) all.push_back(t);
    if (all.size() != 14) return false;
    static constexpr int32_t kPattern[13] = {1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9};
    // Take out each tile in turn; the other thirteen must be 1112345678999 of its suit.
    for (size_t skip = 0; skip < all.size(); ++skip) {
        const TileSuit suit = all[skip].suit;
        if (suit != TileSuit::bamboo && suit != TileSuit::circle && suit != TileSuit::man)
            continue;
        int32_t counts[10] = {};
        bool same_suit = true;
        for (size_t i = 0; i < all.size(); ++i) {
            if (i == skip) continue;
            if (all[i].suit != suit) {
                same_suit = false;
                break;
            }
            const int32_t v = all[i].value();
            if (v >= 1 && v <= 9) ++counts[v];
        }
        if (!same_suit) continue;
        int32_t want[10] = {};
        for (int32_t v : kPattern) ++want[v];
        bool match = true;
        for (int v = 1; v <= 9; ++v) match = match && counts[v] == want[v];
        if (match) return true;
    }
    return false;
}

bool LogicalHand::checkSuuankou() const {
    if (!standardDecomposition(melds)) return false;
    for (const MeldData& m : melds) {
        if (m.meld_type == MeldType::pair) continue;
        // A triple completed by ron is open, so a ron needs the single wait.
        if (!m.concealedSet()) return false;
    }
    return true;
}

bool LogicalHand::checkShousuushii() const {
    if (!standardDecomposition(melds)) return false;
    int32_t winds = 0;
    bool pair_wind = false;
    for (const MeldData& m : melds) {
        if (m.meld_type == MeldType::pair)
            pair_wind = m.group[0].suit == TileSuit::wind;
        else
            winds += m.group[0].suit == TileSuit::wind;
    }
    return pair_wind && winds == 3;
}

bool LogicalHand::checkDaisuushii() const {
    if (!standardDecomposition(melds)) return false;
    int32_t winds = 0;
    for (const MeldData& m : melds)
        if (m.meld_type != MeldType::pair) winds += m.group[0].suit == TileSuit::wind;
    return winds == 4;
}

bool LogicalHand::checkSuukantsu() const {
    if (!standardDecomposition(melds)) return false;
    int32_t quads = 0;
    for (const MeldData& m : melds) quads += m.meld_type == MeldType::quad;
    return quads == 4;
}

bool LogicalHand::checkTsuuiisou() const { return !melds.empty() && melds[0].honourOnlyMeld(); }

}  // namespace riichi
