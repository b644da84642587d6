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
    const bool kokushi = checkKokushi();
    if (kokushi) yakuman.push_back(YM::kokushi);
    // A first-draw win with the thirteen orphans is both yakuman.
    if ((melds.size() >= 5 || kokushi) && tenhou_possible)
        yakuman.push_back(is_dealer ? YM::tenhou : YM::chiihou);
    if (melds.size() < 5) return;
    bool honour = false;
    int32_t quads = 0;
    for (const MeldData& m : melds) {
        honour = honour || m.group[0].isHonor();
        quads += m.meld_type == MeldType::quad;
    }
    const bool standard = standardDecomposition(melds);
    // Tests that cannot pass on this hand are skipped: the honour yakuman
    // without honour melds, the four-set ones without four melds and a pair.
    if (honour && checkDaisangen()) yakuman.push_back(YM::daisangen);
    if (checkRyuuiisou()) yakuman.push_back(YM::ryuuiisou);
    if (!honour && checkChinroutou()) yakuman.push_back(YM::chinroutou);
    if (!honour && !open && checkChuurenpoutou()) yakuman.push_back(YM::chuurenpoutou);
    if (standard && checkSuuankou()) yakuman.push_back(YM::suuankou);
    if (standard && honour && checkShousuushii()) yakuman.push_back(YM::shousuushii);
    if (standard && honour && checkDaisuushii()) yakuman.push_back(YM::daisuushii);
    if (standard && quads == 4) yakuman.push_back(YM::suukantsu);
    if (honour) {
        sortMeldsByHonour();
        if (checkTsuuiisou()) yakuman.push_back(YM::tsuuiisou);
    }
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
    // Taking out one tile leaves 1112345678999 of one suit exactly when the
    // fourteen tiles are of that suit and cover the pattern.
    int32_t counts[10] = {};
    int32_t total = 0;
    TileSuit suit = TileSuit::bad_suit;
    for (const MeldData& m : melds) {
        for (const MahjongTileData& t : m.group) {
            if (t.isHonor() || !t.isValid()) return false;
            if (total == 0) suit = t.suit;
            if (t.suit != suit) return false;
            const int32_t v = t.value();
            if (v < 1 || v > 9) return false;
            ++counts[v];
            ++total;
        }
    }
    if (total != 14 || counts[1] < 3 || counts[9] < 3) return false;
    for (int v = 2; v <= 8; ++v)
        if (counts[v] < 1) return false;
    return true;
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

bool LogicalHand::checkTsuuiisou() const {
    return !melds.empty() && melds[0].honourOnlyMeld();
}

}  // namespace riichi
