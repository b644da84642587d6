// Yakuman of a hand: thirteen orphans on the concealed tiles, the rest on a decomposition.
#include "rules/logical_hand.hpp"
#include "rules/shape.hpp"

namespace riichi {

using YM = LogicalHand::YakumanType;

void LogicalHand::countYakuman() {
    HandFacts facts(*this);
    countYakuman(facts);
}

void LogicalHand::countYakuman(HandFacts& f) {
    yakuman.clear();
    const bool kokushi = checkKokushi();
    if (kokushi) yakuman.push_back(YM::kokushi);
    // A first-draw win with the thirteen orphans is both yakuman. Only a self-drawn
    // win is a first-draw win: a ron on another seat's first discard is not.
    if ((melds.size() >= 5 || kokushi) && tenhou_possible && !win_by_ron)
        yakuman.push_back(is_dealer ? YM::tenhou : YM::chiihou);
    if (melds.size() < 5) return;
    const bool honour = f.first_honour;
    const bool standard = f.standard();
    // Tests that cannot pass on this hand are skipped: the honour yakuman
    // without honour melds, the four-set ones without four melds and a pair,
    // the nine gates without fourteen simples-or-terminals holding six terminals.
    if (honour && f.daisangen()) yakuman.push_back(YM::daisangen);
    if (f.ryuuiisou()) yakuman.push_back(YM::ryuuiisou);
    if (!honour && f.chinroutou()) yakuman.push_back(YM::chinroutou);
    if (!honour && !open && f.chuurenpoutouPossible() && checkChuurenpoutou())
        yakuman.push_back(YM::chuurenpoutou);
    if (standard && f.suuankou()) yakuman.push_back(YM::suuankou);
    if (standard && honour && f.shousuushii()) yakuman.push_back(YM::shousuushii);
    if (standard && honour && f.daisuushii()) yakuman.push_back(YM::daisuushii);
    if (standard && f.suukantsu()) yakuman.push_back(YM::suukantsu);
    if (honour) {
        sortMeldsByHonour(f);
        if (f.tsuuiisou()) yakuman.push_back(YM::tsuuiisou);
    }
}

// ---- the yakuman rules, on meld facts ------------------------------------------------

// Exactly four melds and one pair (called melds and quads included).
bool LogicalHand::HandFacts::standard() const {
    return melds.size() == 5 && pairs == 1;
}

bool LogicalHand::HandFacts::daisangen() const {
    int32_t sets = 0;
    for (const Meld& m : melds) sets += m.suit == TileSuit::dragon && m.isSet();
    return sets == 3;
}

bool LogicalHand::HandFacts::ryuuiisou() const {
    for (const Meld& m : melds)
        if (!m.all_green) return false;
    return true;
}

bool LogicalHand::HandFacts::chinroutou() const {
    for (const Meld& m : melds)
        if (!m.all_terminal) return false;
    return true;
}

// What checkChuurenpoutou needs before it counts values: fourteen tiles, none
// an honour, at least six of them ones and nines.
bool LogicalHand::HandFacts::chuurenpoutouPossible() const {
    return meld_tiles == 14 && honours == 0 && terminals >= 6;
}

bool LogicalHand::HandFacts::suuankou() const {
    if (!standard()) return false;
    for (const Meld& m : melds) {
        if (m.type == MeldType::pair) continue;
        // A triple completed by ron is open, so a ron needs the single wait.
        if (!m.concealedSet()) return false;
    }
    return true;
}

bool LogicalHand::HandFacts::shousuushii() const {
    if (!standard()) return false;
    int32_t winds = 0;
    bool pair_wind = false;
    for (const Meld& m : melds) {
        if (m.type == MeldType::pair)
            pair_wind = m.first.suit == TileSuit::wind;
        else
            winds += m.first.suit == TileSuit::wind;
    }
    return pair_wind && winds == 3;
}

bool LogicalHand::HandFacts::daisuushii() const {
    if (!standard()) return false;
    int32_t winds = 0;
    for (const Meld& m : melds)
        if (m.type != MeldType::pair) winds += m.first.suit == TileSuit::wind;
    return winds == 4;
}

bool LogicalHand::HandFacts::suukantsu() const {
    return standard() && quads == 4;
}

// Once sorted by honour, the first meld is an honour meld only when all are.
bool LogicalHand::HandFacts::tsuuiisou() const {
    return !melds.empty() && melds[0].any_honour;
}

// ---- the public checks -----------------------------------------------------------------

bool LogicalHand::checkDaisangen() const {
    return HandFacts(*this).daisangen();
}

bool LogicalHand::checkRyuuiisou() const {
    return HandFacts(*this).ryuuiisou();
}

bool LogicalHand::checkChinroutou() const {
    return HandFacts(*this).chinroutou();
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
    return HandFacts(*this).suuankou();
}

bool LogicalHand::checkShousuushii() const {
    return HandFacts(*this).shousuushii();
}

bool LogicalHand::checkDaisuushii() const {
    return HandFacts(*this).daisuushii();
}

bool LogicalHand::checkSuukantsu() const {
    return HandFacts(*this).suukantsu();
}

bool LogicalHand::checkTsuuiisou() const {
    return HandFacts(*this).tsuuiisou();
}

}  // namespace riichi
