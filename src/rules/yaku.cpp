// Yaku and dora of a decomposed hand.
#include <algorithm>
#include <utility>

#include "rules/logical_hand.hpp"
#include "rules/shape.hpp"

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
    HandFacts facts(*this);
    sortMeldsByHonour(facts);
}

void LogicalHand::sortMeldsByHonour(HandFacts& facts) {
    const size_t n = std::min(melds.size(), facts.melds.size());
    // An exchange sort (each honour meld trades places with the first later
    // non-honour meld), not a stable partition: it is the order the winning
    // hand is listed in.
    for (size_t i = 0; i < n; ++i) {
        if (!facts.melds[i].any_honour) continue;
        for (size_t j = i + 1; j < n; ++j) {
            if (facts.melds[j].any_honour) continue;
            std::swap(melds[i], melds[j]);
            std::swap(facts.melds[i], facts.melds[j]);
            break;
        }
    }
}

// ---- meld facts -----------------------------------------------------------------------

// Facts are gathered in locals and stored once: a store through a reference or
// to a byte array may alias the tiles being read, which would reload them per tile.

LogicalHand::HandFacts::Meld LogicalHand::HandFacts::of(const MeldData& m) {
    using TF = shape::TileFacts;
    uint8_t any = 0, all = TF::kHonour | TF::kNumberTerminal | TF::kGreen;
    int terminal_tiles = 0, honour_tiles = 0;
    TileValue low = m.group[0].val;
    for (const MahjongTileData& t : m.group) {
        const uint8_t bits = shape::tileFacts(t).bits;
        any |= bits;
        all &= bits;
        terminal_tiles += (bits & TF::kNumberTerminal) != 0;
        honour_tiles += (bits & TF::kHonour) != 0;
        if (t.val < low) low = t.val;
    }
    Meld f;
    f.first = m.group[0];
    f.type = m.meld_type;
    f.suit = m.meld_suit;
    f.low = low;
    f.open = m.open;
    f.completed_by_ron = m.completed_by_ron;
    f.any_honour = (any & TF::kHonour) != 0;
    f.any_terminal = (any & TF::kNumberTerminal) != 0;
    f.all_terminal = (all & TF::kNumberTerminal) != 0;
    f.all_green = (all & TF::kGreen) != 0;
    f.tiles = static_cast<int8_t>(m.group.count());
    f.terminal_tiles = static_cast<int8_t>(terminal_tiles);
    f.honour_tiles = static_cast<int8_t>(honour_tiles);
    return f;
}

namespace {
// Adds the copies of each kind in `tiles` to `copies`; false when one is not a real tile.
template <class Tiles>
bool countKinds(const Tiles& tiles, std::array<int8_t, shape::kKinds>& copies) {
    bool real = true;
    for (const MahjongTileData& t : tiles) {
        const int8_t k = shape::tileFacts(t).kind;
        if (k < 0)
            real = false;
        else
            ++copies[static_cast<uint8_t>(k)];
    }
    return real;
}
}  // namespace

LogicalHand::HandFacts::HandFacts(const LogicalHand& h) {
    std::array<int8_t, shape::kKinds> copies{};
    bool real = true;
    for (const MeldData& m : h.melds) {
        add(of(m));
        real = countKinds(m.group, copies) && real;
    }
    // A seven-pairs decomposition keeps its tiles in `tiles` too.
    if (h.melds.size() != 7) real = countKinds(h.tiles, copies) && real;
    kinds = copies;
    kinds_ok = real;
}

LogicalHand::HandFacts::HandFacts(const MeldList& kept, const shape::Counts& concealed) {
    std::array<int8_t, shape::kKinds> copies{};
    for (size_t k = 0; k < copies.size(); ++k) copies[k] = static_cast<int8_t>(concealed.c[k]);
    bool real = true;
    for (const MeldData& m : kept) {
        add(of(m));
        real = countKinds(m.group, copies) && real;
    }
    kinds = copies;
    kinds_ok = real;
}

// ---- the yaku rules, on meld facts --------------------------------------------------

bool LogicalHand::HandFacts::pairIsYakuhai(int32_t seat, int32_t round) const {
    for (const Meld& m : melds) {
        if (m.type != MeldType::pair) continue;
        const MahjongTileData& t = m.first;
        return t.suit == TileSuit::dragon ||
               (t.suit == TileSuit::wind && (t.value() == round || t.value() == seat));
    }
    return false;
}

bool LogicalHand::HandFacts::pairIsDoubleWind(int32_t seat, int32_t round) const {
    for (const Meld& m : melds)
        if (m.type == MeldType::pair)
            return m.first.suit == TileSuit::wind && m.first.value() == round && round == seat;
    return false;
}

bool LogicalHand::HandFacts::ittsu() const {
    // The first suit (in order of appearance) with three or more straights.
    for (const Meld& m : melds) {
        if (m.type != MeldType::straight) continue;
        int32_t n = 0;
        bool has[10] = {};
        for (const Meld& o : melds) {
            if (o.type != MeldType::straight || o.suit != m.suit) continue;
            ++n;
            const int32_t v = static_cast<int32_t>(o.low);
            if (v >= 1 && v <= 9) has[v] = true;
        }
        if (n > 2) return has[1] && has[4] && has[7];
    }
    return false;
}

bool LogicalHand::HandFacts::iipeikou() const {
    for (size_t i = 0; i < melds.size(); ++i)
        for (size_t j = i + 1; j < melds.size(); ++j)
            if (melds[i].type == MeldType::straight && melds[j].type == MeldType::straight &&
                melds[i].first == melds[j].first)
                return true;
    return false;
}

int32_t LogicalHand::HandFacts::yakuhai(int32_t seat, int32_t round) const {
    int32_t n = 0;
    for (const Meld& m : melds) {
        if (!m.isSet()) continue;
        const MahjongTileData& t = m.first;
        if (t.suit == TileSuit::dragon) ++n;
        if (t.suit == TileSuit::wind) {
            n += t.value() == seat;
            n += t.value() == round;
        }
    }
    return n;
}

// Melds of the given types with the same first value in all three number suits;
// a fourth straight of that value (an iipeikou beside it) does not spoil it.
bool LogicalHand::HandFacts::sanshoku(MeldType a, MeldType b) const {
    uint8_t suits_by_value[10] = {};
    for (const Meld& m : melds) {
        if (m.type != a && m.type != b) continue;
        const int32_t s = static_cast<int32_t>(m.suit);
        const int32_t v = m.first.value();
        if (s < 0 || s > 2 || v < 1 || v > 9) continue;
        suits_by_value[v] |= static_cast<uint8_t>(1 << s);
    }
    for (uint8_t mask : suits_by_value)
        if (mask == 7) return true;
    return false;
}

bool LogicalHand::HandFacts::sanankou() const {
    // Closed quads are concealed sets too; a triple completed by ron is not.
    int32_t n = 0;
    for (const Meld& m : melds) n += m.concealedSet();
    return n >= 3;
}

bool LogicalHand::HandFacts::sankantsu() const {
    return quads == 3;
}

bool LogicalHand::HandFacts::chanta() const {
    for (const Meld& m : melds)
        if (!m.any_terminal && !m.any_honour) return false;
    return true;
}

bool LogicalHand::HandFacts::junchan() const {
    for (const Meld& m : melds)
        if (!m.any_terminal) return false;
    return true;
}

// Two pairs of identical straights (the shape test alone would also pass a
// reading of the same tiles as triples).
bool LogicalHand::HandFacts::twoIdenticalStraightPairs() const {
    int32_t first[4];
    int n = 0;
    for (const Meld& m : melds)
        if (m.type == MeldType::straight && n < 4) first[n++] = m.first.toInt();
    if (n != 4) return false;
    std::sort(first, first + 4);
    return first[0] == first[1] && first[2] == first[3];
}

bool LogicalHand::HandFacts::shousangen() const {
    int32_t sets = 0, pair_count = 0;
    for (const Meld& m : melds) {
        if (m.suit != TileSuit::dragon) continue;
        sets += m.isSet();
        pair_count += m.type == MeldType::pair;
    }
    return sets == 2 && pair_count == 1;
}

bool LogicalHand::HandFacts::honroutou() const {
    for (const Meld& m : melds)
        if (!m.all_terminal && !m.any_honour) return false;
    return true;
}

bool LogicalHand::HandFacts::chinitsu() const {
    if (melds.empty()) return false;
    for (const Meld& m : melds)
        if (m.suit != melds[0].suit) return false;
    return true;
}

bool LogicalHand::HandFacts::honitsu() const {
    if (melds.empty()) return false;
    for (const Meld& m : melds)
        if (m.suit != melds[0].suit && m.suit != TileSuit::wind && m.suit != TileSuit::dragon)
            return false;
    return true;
}

// Seven pair melds of seven different kinds.
bool LogicalHand::HandFacts::distinctPairs() const {
    for (size_t i = 0; i < melds.size(); ++i) {
        if (melds[i].type != MeldType::pair) return false;
        for (size_t j = 0; j < i; ++j)
            if (melds[j].first == melds[i].first) return false;
    }
    return true;
}

// ---- counting the yaku ----------------------------------------------------------------

static int32_t countMatches(const LogicalHand& h, const TileList& list);

void LogicalHand::countYaku() {
    HandFacts facts(*this);
    countYaku(facts);
}

void LogicalHand::countYaku(HandFacts& f) {
    yaku.clear();
    dora_count = 0;
    ura_dora_count = 0;
    if (checkNagashiMangan()) yaku.push_back(Y::nagashimangan);
    if (melds.size() < 5) return;

    const int32_t P = f.pairs, St = f.straights, Tr = f.triples, Q = f.quads;
    terminals = f.terminals;
    honours = f.honours;
    const bool standard = Q + Tr + St == 4 && P == 1;
    const bool seven_pairs = !open && P == 7 && melds.size() == 7;
    const bool complete = standard || seven_pairs;

    // Pinfu: closed, four straights, a pair of no value, won on a two-sided wait.
    if (standard && St == 4 && !open && !f.pairIsYakuhai(seat_wind, table_wind) && open_wait)
        yaku.push_back(Y::pinfu);
    // Last tile: haitei is a self-draw, houtei a ron, on any complete shape.
    if (complete && haitei_possible && !win_by_ron) yaku.push_back(Y::haitei);
    if (complete && houtei_possible && win_by_ron) yaku.push_back(Y::houtei);

    if (complete && honours == 0 && terminals == 0) yaku.push_back(open ? Y::kuitan : Y::tanyao);
    if (standard && St >= 3 && f.ittsu()) yaku.push_back(Y::ittsu);
    if (complete && rinshan_possible && !win_by_ron) yaku.push_back(Y::rinshan);
    if (complete && chankan_possible && win_by_ron) yaku.push_back(Y::chankan);
    if (ippatsu_possible) yaku.push_back(Y::ippatsu);
    if (riichi) yaku.push_back(double_riichi ? Y::doubleriichi : Y::riichi);
    if (standard && !open && St >= 2 && f.iipeikou()) yaku.push_back(Y::iipeikou);
    if (standard)
        for (int32_t n = f.yakuhai(seat_wind, table_wind); n > 0; --n) yaku.push_back(Y::yakuhai);
    if (standard && St >= 3 && f.sanshoku(MeldType::straight, MeldType::straight))
        yaku.push_back(Y::sanshokudoujun);
    if (standard && Tr + Q >= 3 && f.sanshoku(MeldType::triple, MeldType::quad))
        yaku.push_back(Y::sanshokudoukou);
    if (Q + Tr == 4 && P == 1) yaku.push_back(Y::toitoi);
    if (standard && Tr + Q >= 3 && f.sanankou()) yaku.push_back(Y::sanankou);
    if (standard && f.sankantsu()) yaku.push_back(Y::sankantsu);
    // Junchan replaces chanta: a hand is one or the other.
    if (standard && f.junchan())
        yaku.push_back(Y::junchan);
    else if (standard && f.chanta())
        yaku.push_back(Y::chanta);
    if (standard && !open && St == 4 && f.twoIdenticalStraightPairs())
        yaku.push_back(Y::ryanpeikou);
    if (standard && honours >= 8 && f.shousangen()) yaku.push_back(Y::shousangen);
    if (complete && f.honroutou()) yaku.push_back(Y::honroutou);
    if (honours > 0) sortMeldsByHonour(f);
    if (complete) {
        if (f.chinitsu())
            yaku.push_back(Y::chinitsu);
        else if (f.honitsu())
            yaku.push_back(Y::honitsu);
    }
    // Seven pair melds only come from a seven-pairs reading (distinct kinds,
    // and not the two-identical-straights shape, which reads as melds).
    if (seven_pairs && f.distinctPairs()) yaku.push_back(Y::chiitoitsu);
    // A standard shape alone earns the self-draw (the list never holds Y::generic).
    if ((standard || !yaku.empty()) && !open && !win_by_ron) yaku.push_back(Y::mentsumo);
    if (yaku.empty()) return;
    auto countOf = [&](const TileList& list) {
        if (!f.kinds_ok) return countMatches(*this, list);
        int32_t n = 0;
        for (const MahjongTileData& d : list) {
            const int32_t k = d.realKind();
            n += k >= 0 ? f.kinds[static_cast<size_t>(k)] : 0;
        }
        return n;
    };
    dora_count = countOf(*doras);
    if (dora_count > 0) yaku.push_back(Y::dora);
    if (riichi) {  // riichi or double riichi is in the list
        ura_dora_count = countOf(*ura_doras);
        if (ura_dora_count > 0) yaku.push_back(Y::uradora);
    }
    if (aka_dora_count > 0) yaku.push_back(Y::aka_dora);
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

// The public checks ask the rules above of this hand's melds as they stand.
bool LogicalHand::checkIttsu() const {
    return HandFacts(*this).ittsu();
}
bool LogicalHand::checkIipeikou() const {
    return HandFacts(*this).iipeikou();
}
int32_t LogicalHand::checkYakuhai() const {
    return HandFacts(*this).yakuhai(seat_wind, table_wind);
}
bool LogicalHand::checkSanshokuDoujun() const {
    return HandFacts(*this).sanshoku(MeldType::straight, MeldType::straight);
}
// Quads are triples for this yaku.
bool LogicalHand::checkSanshokuDoukou() const {
    return HandFacts(*this).sanshoku(MeldType::triple, MeldType::quad);
}
bool LogicalHand::checkSanankou() const {
    return HandFacts(*this).sanankou();
}
bool LogicalHand::checkSankantsu() const {
    return HandFacts(*this).sankantsu();
}
bool LogicalHand::checkChanta() const {
    return HandFacts(*this).chanta();
}
bool LogicalHand::checkJunchan() const {
    return HandFacts(*this).junchan();
}
bool LogicalHand::checkShousangen() const {
    return HandFacts(*this).shousangen();
}
bool LogicalHand::checkHonroutou() const {
    return HandFacts(*this).honroutou();
}
bool LogicalHand::checkChinitsu() const {
    return HandFacts(*this).chinitsu();
}
bool LogicalHand::checkHonitsu() const {
    return HandFacts(*this).honitsu();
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
