// Yaku and dora of a decomposed hand.
#include <algorithm>
#include <utility>

#include "rules/logical_hand.hpp"

namespace riichi {

using Y = LogicalHand::YakuType;

void LogicalHand::updateMeldNumbers(int32_t& pairs, int32_t& straights, int32_t& triples,
                                    int32_t& quads) const {
    for (const MeldData& m : melds) {
        switch (m.meld_type) {
            case MeldType::pair:
                ++pairs;
                break;
            case MeldType::straight:
                ++straights;
                break;
            case MeldType::triple:
                ++triples;
                break;
            case MeldType::quad:
                ++quads;
                break;
            default:
                break;
        }
    }
}

int32_t LogicalHand::countTerminals() const {
    int32_t n = 0;
    for (const MeldData& m : melds)
        for (const MahjongTileData& t : m.group) n += t.isNumberTerminal();
    return n;
}

int32_t LogicalHand::countHonours() const {
    int32_t n = 0;
    for (const MeldData& m : melds)
        for (const MahjongTileData& t : m.group) n += t.isHonor();
    return n;
}

void LogicalHand::sortMeldsByHonour() {
    const size_t n = std::min(melds.size(), MeldList::capacity());
    bool honour[MeldList::capacity()];
    for (size_t i = 0; i < n; ++i) honour[i] = melds[i].honourOnlyMeld();
    // An exchange sort (each honour meld trades places with the first later
    // non-honour meld), not a stable partition: it is the order the winning
    // hand is listed in.
    for (size_t i = 0; i < n; ++i) {
        if (!honour[i]) continue;
        for (size_t j = i + 1; j < n; ++j) {
            if (honour[j]) continue;
            std::swap(melds[i], melds[j]);
            std::swap(honour[i], honour[j]);
            break;
        }
    }
}

namespace {
bool twoIdenticalStraightPairs(const MeldList& melds) {
    int32_t first[4];
    int n = 0;
    for (const MeldData& m : melds)
        if (m.meld_type == MeldType::straight && n < 4) first[n++] = m.group[0].toInt();
    if (n != 4) return false;
    std::sort(first, first + 4);
    return first[0] == first[1] && first[2] == first[3];
}
}  // namespace

static bool distinctPairs(const MeldList& melds) {
    for (size_t i = 0; i < melds.size(); ++i) {
        if (melds[i].meld_type != MeldType::pair) return false;
        for (size_t j = 0; j < i; ++j)
            if (melds[j].group[0] == melds[i].group[0]) return false;
    }
    return true;
}

static int32_t countMatches(const LogicalHand& h, const TileList& list);

void LogicalHand::countYaku() {
    yaku.clear();
    dora_count = 0;
    ura_dora_count = 0;
    if (checkNagashiMangan()) yaku.push_back(Y::nagashimangan);
    if (melds.size() < 5) return;

    int32_t P = 0, St = 0, Tr = 0, Q = 0;
    updateMeldNumbers(P, St, Tr, Q);
    // Kind counts of the whole hand (as regurgitateMelds(false) lists it), for
    // the dora count; -1 marks a hand with a tile that is not a real tile.
    int8_t kinds[34] = {};
    bool kinds_ok = true;
    terminals = honours = 0;
    for (const MeldData& m : melds) {
        for (const MahjongTileData& t : m.group) {
            terminals += t.isNumberTerminal();
            honours += t.isHonor();
            const int32_t k = t.realKind();
            if (k < 0)
                kinds_ok = false;
            else
                ++kinds[k];
        }
    }
    if (melds.size() != 7)
        for (const MahjongTileData& t : tiles) {
            const int32_t k = t.realKind();
            if (k < 0)
                kinds_ok = false;
            else
                ++kinds[k];
        }
    const bool standard = Q + Tr + St == 4 && P == 1;
    const bool seven_pairs = !open && P == 7 && melds.size() == 7;
    const bool complete = standard || seven_pairs;
    if (standard) yaku.push_back(Y::generic);

    // Pinfu: closed, four straights, a pair of no value, won on a two-sided wait.
    if (standard && St == 4 && !open && !pairIsYakuhai() && open_wait) yaku.push_back(Y::pinfu);
    // Last tile: haitei is a self-draw, houtei a ron, on any complete shape.
    if (complete && haitei_possible && !win_by_ron) yaku.push_back(Y::haitei);
    if (complete && houtei_possible && win_by_ron) yaku.push_back(Y::houtei);

    if (complete && honours == 0 && terminals == 0) yaku.push_back(open ? Y::kuitan : Y::tanyao);
    if (standard && St >= 3 && checkIttsu()) yaku.push_back(Y::ittsu);
    if (complete && rinshan_possible && !win_by_ron) yaku.push_back(Y::rinshan);
    if (complete && chankan_possible && win_by_ron) yaku.push_back(Y::chankan);
    if (ippatsu_possible) yaku.push_back(Y::ippatsu);
    if (riichi) yaku.push_back(double_riichi ? Y::doubleriichi : Y::riichi);
    if (standard && !open && St >= 2 && checkIipeikou()) yaku.push_back(Y::iipeikou);
    if (standard)
        for (int32_t n = checkYakuhai(); n > 0; --n) yaku.push_back(Y::yakuhai);
    if (standard && St >= 3 && checkSanshokuDoujun()) yaku.push_back(Y::sanshokudoujun);
    if (standard && Tr + Q >= 3 && checkSanshokuDoukou()) yaku.push_back(Y::sanshokudoukou);
    if (Q + Tr == 4 && P == 1) yaku.push_back(Y::toitoi);
    if (standard && Tr + Q >= 3 && checkSanankou()) yaku.push_back(Y::sanankou);
    if (standard && Q == 3) yaku.push_back(Y::sankantsu);
    // Junchan replaces chanta: a hand is one or the other.
    if (standard && checkJunchan())
        yaku.push_back(Y::junchan);
    else if (standard && checkChanta())
        yaku.push_back(Y::chanta);
    // Two pairs of identical straights in this reading (the shape test alone
    // would also pass a reading of the same tiles as triples).
    if (standard && !open && St == 4 && twoIdenticalStraightPairs(melds))
        yaku.push_back(Y::ryanpeikou);
    if (standard && honours >= 8 && checkShousangen()) yaku.push_back(Y::shousangen);
    if (complete && checkHonroutou()) yaku.push_back(Y::honroutou);
    if (honours > 0) sortMeldsByHonour();
    if (complete) {
        if (checkChinitsu())
            yaku.push_back(Y::chinitsu);
        else if (checkHonitsu())
            yaku.push_back(Y::honitsu);
    }
    // Seven pair melds only come from a seven-pairs reading (distinct kinds,
    // and not the two-identical-straights shape, which reads as melds).
    if (seven_pairs && distinctPairs(melds)) yaku.push_back(Y::chiitoitsu);
    if (!yaku.empty() && !open && !win_by_ron) yaku.push_back(Y::mentsumo);
    yaku.remove(Y::generic);
    if (yaku.empty()) return;
    auto countOf = [&](const TileList& list) {
        if (!kinds_ok) return countMatches(*this, list);
        int32_t n = 0;
        for (const MahjongTileData& d : list) {
            const int32_t k = d.realKind();
            n += k >= 0 ? kinds[k] : 0;
        }
        return n;
    };
    dora_count = countOf(*doras);
    if (dora_count > 0) yaku.push_back(Y::dora);
    if (yaku.contains(Y::riichi) || yaku.contains(Y::doubleriichi)) {
        ura_dora_count = countOf(*ura_doras);
        if (ura_dora_count > 0) yaku.push_back(Y::uradora);
    }
}

void LogicalHand::removeImpliedYaku() {
    if (yaku.contains(Y::ryanpeikou)) yaku.remove(Y::chiitoitsu);
    if (yaku.contains(Y::shousangen)) {
        yaku.remove(Y::yakuhai);
        yaku.remove(Y::yakuhai);
    }
    if (yaku.contains(Y::honroutou)) yaku.remove(Y::chanta);
    if (yaku.contains(Y::ryanpeikou)) yaku.remove(Y::iipeikou);
}

bool LogicalHand::checkNagashiMangan() const {
    if (!nagashi_possible) return false;
    for (const MeldData& m : melds)
        if (m.open) return false;
    return true;
}

bool LogicalHand::checkIttsu() const {
    // The first suit (in order of appearance) with three or more straights.
    for (const MeldData& m : melds) {
        if (m.meld_type != MeldType::straight) continue;
        int32_t n = 0;
        bool has[10] = {};
        for (const MeldData& o : melds) {
            if (o.meld_type != MeldType::straight || o.meld_suit != m.meld_suit) continue;
            ++n;
            TileValue low = o.group[0].val;
            for (const MahjongTileData& t : o.group)
                if (t.val < low) low = t.val;
            const int32_t v = static_cast<int32_t>(low);
            if (v >= 1 && v <= 9) has[v] = true;
        }
        if (n > 2) return has[1] && has[4] && has[7];
    }
    return false;
}

bool LogicalHand::checkIipeikou() const {
    for (size_t i = 0; i < melds.size(); ++i)
        for (size_t j = i + 1; j < melds.size(); ++j)
            if (melds[i].meld_type == MeldType::straight &&
                melds[j].meld_type == MeldType::straight && melds[i].group[0] == melds[j].group[0])
                return true;
    return false;
}

int32_t LogicalHand::checkYakuhai() const {
    int32_t n = 0;
    for (const MeldData& m : melds) {
        if (m.meld_type != MeldType::triple && m.meld_type != MeldType::quad) continue;
        const MahjongTileData& t = m.group[0];
        if (t.suit == TileSuit::dragon) ++n;
        if (t.suit == TileSuit::wind) {
            n += t.value() == seat_wind;
            n += t.value() == table_wind;
        }
    }
    return n;
}

namespace {
// Melds of the given types with the same first value in all three number suits;
// a fourth straight of that value (an iipeikou beside it) does not spoil it.
bool sanshoku(const MeldList& melds, MeldType a, MeldType b) {
    uint8_t suits_by_value[10] = {};
    for (const MeldData& m : melds) {
        if (m.meld_type != a && m.meld_type != b) continue;
        const int32_t s = static_cast<int32_t>(m.meld_suit);
        const int32_t v = m.group[0].value();
        if (s < 0 || s > 2 || v < 1 || v > 9) continue;
        suits_by_value[v] |= static_cast<uint8_t>(1 << s);
    }
    for (uint8_t mask : suits_by_value)
        if (mask == 7) return true;
    return false;
}
}  // namespace

bool LogicalHand::checkSanshokuDoujun() const {
    return sanshoku(melds, MeldType::straight, MeldType::straight);
}
// Quads are triples for this yaku.
bool LogicalHand::checkSanshokuDoukou() const {
    return sanshoku(melds, MeldType::triple, MeldType::quad);
}

bool LogicalHand::checkSanankou() const {
    // Closed quads are concealed sets too; a triple completed by ron is not.
    int32_t n = 0;
    for (const MeldData& m : melds) n += m.concealedSet();
    return n >= 3;
}

bool LogicalHand::checkSankantsu() const {
    int32_t n = 0;
    for (const MeldData& m : melds) n += m.meld_type == MeldType::quad;
    return n == 3;
}

bool LogicalHand::checkChanta() const {
    for (const MeldData& m : melds)
        if (!m.terminalInMeld() && !m.honourOnlyMeld()) return false;
    return true;
}

bool LogicalHand::checkJunchan() const {
    for (const MeldData& m : melds)
        if (!m.terminalInMeld()) return false;
    return true;
}

bool LogicalHand::checkShousangen() const {
    int32_t sets = 0, pairs = 0;
    for (const MeldData& m : melds) {
        if (m.meld_suit != TileSuit::dragon) continue;
        sets += m.meld_type == MeldType::triple || m.meld_type == MeldType::quad;
        pairs += m.meld_type == MeldType::pair;
    }
    return sets == 2 && pairs == 1;
}

bool LogicalHand::checkHonroutou() const {
    for (const MeldData& m : melds)
        if (!m.terminalOnlyMeld() && !m.honourOnlyMeld()) return false;
    return true;
}

bool LogicalHand::checkChinitsu() const {
    if (melds.empty()) return false;
    for (const MeldData& m : melds)
        if (m.meld_suit != melds[0].meld_suit) return false;
    return true;
}

bool LogicalHand::checkHonitsu() const {
    if (melds.empty()) return false;
    for (const MeldData& m : melds)
        if (m.meld_suit != melds[0].meld_suit && m.meld_suit != TileSuit::wind &&
            m.meld_suit != TileSuit::dragon)
            return false;
    return true;
}

// Tiles of the whole hand (as regurgitateMelds(false) lists them) equal to an entry of `list`.
static int32_t countMatches(const LogicalHand& h, const TileList& list) {
    if (list.empty()) return 0;
    int32_t n = 0;
    auto match = [&](const MahjongTileData& t) {
        for (const MahjongTileData& d : list) n += t == d;
    };
    if (h.melds.size() != 7)
        for (const MahjongTileData& t : h.tiles) match(t);
    for (const MeldData& m : h.melds)
        for (const MahjongTileData& t : m.group) match(t);
    return n;
}

bool LogicalHand::checkDora() {
    dora_count = countMatches(*this, *doras);
    return dora_count > 0;
}

bool LogicalHand::checkUraDora() {
    ura_dora_count = countMatches(*this, *ura_doras);
    return ura_dora_count > 0;
}

}  // namespace riichi
