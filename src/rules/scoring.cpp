// Han, fu and points, and the choice of the best-scoring reading of a win.
#include <algorithm>
#include <bit>
#include <compare>

#include "engine/log.hpp"
#include "rules/logical_hand.hpp"
#include "rules/shape.hpp"
#include "rules/yaku_table.hpp"

namespace riichi {

using Y = LogicalHand::YakuType;
using W = WaitTile::WaitType;

// ---- han ------------------------------------------------------------------------------

int32_t LogicalHand::hanOf(YakuType y) const {
    const size_t i = static_cast<size_t>(y);
    if (i >= closed_han_values.size()) return 0;
    if (y == Y::dora) return closed_han_values[i] * dora_count;
    if (y == Y::uradora) return closed_han_values[i] * ura_dora_count;
    if (y == Y::aka_dora) return closed_han_values[i] * aka_dora_count;
    return open ? open_han_values[i] : closed_han_values[i];
}

int32_t LogicalHand::giveHan() const {
    if (yaku.empty() && yakuman.empty()) return 0;
    if (!yakuman.empty()) {
        engine::debugLog("Shouldn't be calling giveHan for yakuman scoring...");
        return 0;
    }
    int32_t han = 0;
    for (YakuType y : yaku) han += hanOf(y);
    return han;
}

// ---- fu -------------------------------------------------------------------------------

bool LogicalHand::pairIsYakuhai() const {
    return HandFacts(*this).pairIsYakuhai(seat_wind, table_wind);
}

int32_t LogicalHand::giveFu(bool win_by_ron_in, FuItems* items) const {
    return giveFu(win_by_ron_in, items, HandFacts(*this));
}

int32_t LogicalHand::giveFu(bool win_by_ron_in, FuItems* items, const HandFacts& facts) const {
    auto add = [items](const char* reason, int32_t fu) {
        if (items && fu != 0) items->push_back(FuItem{reason, fu});
        return fu;
    };
    if (items) items->clear();
    if (yaku.contains(Y::chiitoitsu)) return add("seven pairs", 25);

    int32_t fu = add("base", 20);
    for (const HandFacts::Meld& m : facts.melds) {
        const bool outside = m.outside();
        if (m.type == MeldType::triple) {
            if (m.completed_by_ron)
                fu += add(outside ? "ron-completed triple of terminals or honours"
                                  : "ron-completed triple of simples",
                          outside ? 4 : 2);
            else if (m.open)
                fu +=
                    add(outside ? "open triple of terminals or honours" : "open triple of simples",
                        outside ? 4 : 2);
            else
                fu += add(
                    outside ? "closed triple of terminals or honours" : "closed triple of simples",
                    outside ? 8 : 4);
        } else if (m.type == MeldType::quad) {
            if (m.open)
                fu += add(outside ? "open quad of terminals or honours" : "open quad of simples",
                          outside ? 16 : 8);
            else
                fu +=
                    add(outside ? "closed quad of terminals or honours" : "closed quad of simples",
                        outside ? 32 : 16);
        }
    }
    if (closed_wait)
        fu += add("closed wait", 2);
    else if (edge_wait)
        fu += add("edge wait", 2);
    else if (pair_wait)
        fu += add("single wait", 2);
    // A double wind pair adds 2 in the classic rules, 4 where the rule set says so.
    if (facts.pairIsYakuhai(seat_wind, table_wind)) {
        if (rules.double_wind_pair_four_fu && facts.pairIsDoubleWind(seat_wind, table_wind))
            fu += add("double wind pair", 4);
        else
            fu += add("value pair", 2);
    }
    if (win_by_ron_in) {
        if (!open) fu += add("closed ron", 10);
    } else if (!yaku.contains(Y::pinfu)) {
        fu += add("self-draw", 2);
    }
    const int32_t rounded = (fu + 9) / 10 * 10;
    add("rounding", rounded - fu);
    fu = rounded;
    // An open hand without any fu is still worth 30.
    if (open && fu < 30) {
        add("open hand minimum", 30 - fu);
        fu = 30;
    }
    return fu;
}

// ---- points ---------------------------------------------------------------------------

namespace {
// Basic points of han short of every limit band, at this fu.
int32_t pointsBelowLimit(int32_t han, int32_t fu) {
    // 3 han from 70 fu and 4 han from 40 fu are rounded up to mangan.
    if ((han == 3 && fu >= 70) || (han == 4 && fu >= 40)) return kMangan.basic_points;
    return std::min(kMangan.basic_points, fu * (1 << (han + 2)));
}
}  // namespace

void LogicalHand::calculatePoints(bool win_by_ron_in) {
    calculatePoints(win_by_ron_in, HandFacts(*this));
}

void LogicalHand::calculatePoints(bool win_by_ron_in, const HandFacts& facts) {
    basic_points = 0;
    if (!yakuman.empty()) {
        for (YakumanType y : yakuman)
            basic_points += yakuman_multipliers[static_cast<size_t>(y)] * kYakumanBasicPoints;
        return;
    }
    if (yaku.empty()) return;
    const int32_t han = giveHan();
    if (han <= 0) return;
    if (const LimitBand* band = limitBandForHan(han)) {
        basic_points = band->basic_points;
        return;
    }
    basic_points = pointsBelowLimit(han, giveFu(win_by_ron_in, nullptr, facts));
}

std::string LogicalHand::bandName() const {
    if (!yakuman.empty()) {
        int32_t n = 0;
        for (YakumanType y : yakuman) n += yakuman_multipliers[static_cast<size_t>(y)];
        if (n == 1) return "yakuman";
        if (n == 2) return "double yakuman";
        if (n == 3) return "triple yakuman";
        return std::to_string(n) + "x yakuman";
    }
    if (basic_points <= 0) return "";
    const LimitBand* band = limitBandOf(giveHan(), basic_points);
    return band ? band->name : "";
}

Payments paymentsFor(int32_t basic_points, bool winner_is_dealer, bool win_by_ron) {
    Payments p;
    if (basic_points <= 0) return p;
    if (win_by_ron) {
        p.ron = roundUpToHundred(basic_points * (winner_is_dealer ? 6 : 4));
        p.total = p.ron;
    } else if (winner_is_dealer) {
        p.each = roundUpToHundred(basic_points * 2);
        p.total = 3 * p.each;
    } else {
        p.dealer = roundUpToHundred(basic_points * 2);
        p.non_dealer = roundUpToHundred(basic_points);
        p.total = p.dealer + 2 * p.non_dealer;
    }
    return p;
}

// ---- the best reading ---------------------------------------------------------------

void LogicalHand::resetWaitFlags() {
    open_wait = closed_wait = edge_wait = pair_wait = two_pair_wait = false;
}

void LogicalHand::countAndScore() {
    // One pass over the melds serves every rule below.
    HandFacts facts(*this);
    countAndScore(facts);
}

void LogicalHand::countAndScore(HandFacts& facts) {
    yaku.clear();
    dora_count = ura_dora_count = 0;
    countYakuman(facts);
    if (yakuman.empty()) {
        countYaku(facts);
        removeImpliedYaku();
    }
    calculatePoints(win_by_ron, facts);
}

namespace {

enum class Shape : int8_t { standard, seven_pairs, thirteen_orphans };

// One way to score the win: a reading, and which of its melds the winning tile completed.
struct Candidate {
    Shape shape = Shape::standard;
    int16_t reading = -1;
    shape::Role role = shape::Role::pair;
    int16_t meld_kind = -1;  // pair or triple kind, or a straight's lowest kind
    W wait = W::notsure;
};

// How a scored reading ranks against the others of the same win: by the points it pays,
// then, between readings that pay the same, by more han, then by more fu (the reading a
// scorer would name). A reading that scores nothing has no fu rank: among those the
// first found stays. So does it when only the wait is asked (the tenpai search): the
// wait kinds the computer seats weigh stay those of the first best-paying reading.
struct ReadingRank {
    int32_t basic_points = -1;
    int64_t han = 0;  // a yakuman counts as 13 per multiple
    int32_t fu = 0;
    // NOLINTNEXTLINE(modernize-use-nullptr): the defaulted comparison has no pointer
    auto operator<=>(const ReadingRank&) const = default;
};

W straightWait(int start, int win) {
    if (win == start + 1) return W::middle;
    if (win == start) return start % 9 == 6 ? W::edge : W::open;
    return start % 9 == 0 ? W::edge : W::open;
}

}  // namespace

struct ReadingScorer {
    using Facts = LogicalHand::HandFacts;
    LogicalHand& h;
    const MeldList kept;
    const shape::ReadingList& readings;
    // The kept melds, and the kinds of the whole hand: every reading holds the
    // same tiles, so a candidate only adds the facts of its own melds.
    const Facts kept_facts;

    // The melds a reading is made of, built once per kind with their facts.
    struct KindMelds {
        MeldData pair, triple, straight;  // straight: only from a kind that starts one
        Facts::Meld pair_facts, triple_facts, straight_facts;
    };
    static const std::array<KindMelds, shape::kKinds>& kindMelds() {
        static const std::array<KindMelds, shape::kKinds> table = [] {
            std::array<KindMelds, shape::kKinds> t;
            for (int k = 0; k < shape::kKinds; ++k) {
                KindMelds& km = t[static_cast<size_t>(k)];
                const MahjongTileData tile = shape::kindTile(k);
                km.pair = MeldData(tile, tile);
                km.triple = MeldData(tile, tile, tile, MeldType::triple, false);
                if (k < 27 && k % 9 <= 6)
                    km.straight = MeldData(tile, shape::kindTile(k + 1), shape::kindTile(k + 2),
                                           MeldType::straight, false);
                km.pair_facts = Facts::of(km.pair);
                km.triple_facts = Facts::of(km.triple);
                km.straight_facts = Facts::of(km.straight);
            }
            return t;
        }();
        return table;
    }

    /// The facts of a standard candidate's melds, as apply gathers them.
    static Facts standardFacts(const LogicalHand& h, const Facts& kept_facts,
                               const shape::Reading& r, const Candidate& c) {
        const std::array<KindMelds, shape::kKinds>& table = kindMelds();
        Facts facts = kept_facts;
        facts.add(table[static_cast<size_t>(r.pair)].pair_facts);
        bool marked = false;
        for (uint8_t k : r.triples) {
            Facts::Meld f = table[k].triple_facts;
            if (!marked && c.role == shape::Role::triple && k == c.meld_kind) {
                f.completed_by_ron = h.win_by_ron;
                marked = true;
            }
            facts.add(f);
        }
        for (uint8_t k : r.straights) facts.add(table[k].straight_facts);
        return facts;
    }

    /// The wait of the best of these standard candidates, ranked as the full scoring
    /// ranks them (points, then han; the first of equals) but without building or
    /// scoring their melds: every reading of one win holds the same tiles, so the
    /// yaku that only read the tiles and the round are counted once, and each
    /// candidate adds the yaku and fu of its own melds and wait. False where a
    /// yakuman could score or a tile is not real: those are left to the full scoring.
    static bool bestWait(const LogicalHand& h, const Facts& kept_facts,
                         const shape::ReadingList& readings,
                         const engine::FixedList<Candidate, 96>& candidates, W* best_wait) {
        if (!kept_facts.kinds_ok || (h.tenhou_possible && !h.win_by_ron)) return false;
        const bool open = h.open;
        const auto han_of = [&h, open](Y y) {
            const size_t i = static_cast<size_t>(y);
            return open ? h.open_han_values[i] : h.closed_han_values[i];
        };
        // Yaku every candidate shares, from the first one's facts.
        const Facts first = standardFacts(
            h, kept_facts, readings[static_cast<size_t>(candidates[0].reading)], candidates[0]);
        uint32_t number_suits = 0;
        for (const Facts::Meld& m : first.melds)
            if (!m.any_honour) number_suits |= 1u << static_cast<int>(m.suit);
        const int suits = std::popcount(number_suits);
        // Honour-only hands, and every yakuman read from the tiles, go the full way (the
        // honour yakuman need nine honours or more, the terminal one no straight).
        if (suits == 0 || first.ryuuiisou() || first.suukantsu() ||
            (first.straights == 0 && first.chinroutou()) ||
            (first.honours >= 9 &&
             (first.daisangen() || first.shousuushii() || first.daisuushii())) ||
            (!open && first.chuurenpoutouPossible()))
            return false;
        int32_t shared_han = 0;
        bool shared_any = false;
        const auto shared = [&](bool has, Y y, int32_t n = 1) {
            if (!has || n <= 0) return;
            shared_han += n * han_of(y);
            shared_any = true;
        };
        const bool ron = h.win_by_ron;
        shared(h.nagashi_possible && !first.any_open, Y::nagashimangan);
        shared(h.haitei_possible && !ron, Y::haitei);
        shared(h.houtei_possible && ron, Y::houtei);
        shared(first.honours == 0 && first.terminals == 0, open ? Y::kuitan : Y::tanyao);
        shared(h.rinshan_possible && !ron, Y::rinshan);
        shared(h.chankan_possible && ron, Y::chankan);
        shared(h.ippatsu_possible, Y::ippatsu);
        shared(h.riichi, h.double_riichi ? Y::doubleriichi : Y::riichi);
        const bool shousangen = first.honours >= 8 && first.shousangen();
        const int32_t yakuhai = first.yakuhai(h.seat_wind, h.table_wind);
        // Shousangen takes the place of two of its dragons' yakuhai.
        if (yakuhai > 0) shared_any = true;
        shared(true, Y::yakuhai, shousangen ? yakuhai - 2 : yakuhai);
        shared(shousangen, Y::shousangen);
        shared(first.sankantsu(), Y::sankantsu);
        const bool honroutou = first.honroutou();
        shared(honroutou, Y::honroutou);
        shared(suits == 1 && first.honours == 0, Y::chinitsu);
        shared(suits == 1 && first.honours > 0, Y::honitsu);
        shared(!open && !ron, Y::mentsumo);
        // Dora count only beside a yaku.
        const auto count_of = [&first](const TileList& list) {
            int32_t n = 0;
            for (const MahjongTileData& d : list) {
                const int32_t k = d.realKind();
                n += k >= 0 ? first.kinds[static_cast<size_t>(k)] : 0;
            }
            return n;
        };
        const auto closed_han = [&h](Y y) { return h.closed_han_values[static_cast<size_t>(y)]; };
        int32_t dora_han = closed_han(Y::dora) * count_of(*h.doras);
        if (h.riichi) dora_han += closed_han(Y::uradora) * count_of(*h.ura_doras);
        dora_han += closed_han(Y::aka_dora) * h.aka_dora_count;

        // What the kept melds add to every candidate: straights and sets as a bit per
        // kind (the straight's lowest), their fu, and whether each has a terminal.
        uint32_t kept_straights = 0, kept_sets = 0;
        int32_t kept_straight_n = 0, kept_set_n = 0, kept_concealed = 0, kept_fu = 0;
        bool kept_junchan = true, kept_chanta = true;
        for (const Facts::Meld& m : kept_facts.melds) {
            const int k = m.first.toInt();
            const bool outside = m.outside();
            if (m.type == MeldType::straight) {
                // A straight listed from its lowest tile, as the readings are.
                if (m.any_honour || m.first.val != m.low || k < 0 || k >= 27) return false;
                if ((kept_straights >> k) & 1u) return false;  // two alike: left to the full way
                kept_straights |= 1u << k;
                ++kept_straight_n;
            } else if (m.type == MeldType::triple || m.type == MeldType::quad) {
                if (k >= 0 && k < 27) kept_sets |= 1u << k;
                ++kept_set_n;
                kept_concealed += m.concealedSet();
                if (m.type == MeldType::triple)
                    kept_fu += m.completed_by_ron || m.open ? (outside ? 4 : 2) : (outside ? 8 : 4);
                else
                    kept_fu += m.open ? (outside ? 16 : 8) : (outside ? 32 : 16);
            } else {
                return false;
            }
            kept_junchan = kept_junchan && m.any_terminal;
            kept_chanta = kept_chanta && (m.any_terminal || m.any_honour);
        }
        // Closed hands have no called straight for the two-straight yaku to meet.
        if (!open && kept_straight_n > 0) return false;
        const auto terminal = [](int k) { return k < 27 && (k % 9 == 0 || k % 9 == 8); };
        const int32_t seat = h.seat_wind, round = h.table_wind;
        const bool four_fu_double_wind = h.rules.double_wind_pair_four_fu;

        ReadingRank best_rank;
        for (size_t i = 0; i < candidates.size(); ++i) {
            // The rest all wait as the best so far does: whichever of them ranks
            // first, the answer is that wait.
            bool other = false;
            for (size_t j = i; j < candidates.size() && !other; ++j)
                other = candidates[j].wait != *best_wait;
            if (!other) break;
            const Candidate& c = candidates[i];
            const shape::Reading& r = readings[static_cast<size_t>(c.reading)];
            uint32_t straights = kept_straights, sets = kept_sets;
            bool twin_straights = false;
            bool junchan = kept_junchan && terminal(r.pair);
            bool chanta = kept_chanta && (terminal(r.pair) || r.pair >= 27);
            for (uint8_t k : r.straights) {
                twin_straights = twin_straights || ((straights >> k) & 1u);
                straights |= 1u << k;
                const bool end = k % 9 == 0 || k % 9 == 6;
                junchan = junchan && end;
                chanta = chanta && end;
            }
            int32_t fu = 20 + kept_fu;
            int32_t concealed = kept_concealed;
            bool marked = false;
            for (uint8_t k : r.triples) {
                if (k < 27) sets |= 1u << k;
                const bool outside = terminal(k) || k >= 27;
                junchan = junchan && terminal(k);
                chanta = chanta && outside;
                // The triple the winning tile completed by ron is not concealed.
                if (!marked && c.role == shape::Role::triple && k == c.meld_kind && ron) {
                    marked = true;
                    fu += outside ? 4 : 2;
                } else {
                    ++concealed;
                    fu += outside ? 8 : 4;
                }
            }
            const int32_t St = kept_straight_n + static_cast<int32_t>(r.straights.size());
            const int32_t TrQ = kept_set_n + static_cast<int32_t>(r.triples.size());
            if (TrQ == 4 && concealed == 4) return false;  // suuankou
            const int32_t pair_value = r.pair - 16;        // a wind's or dragon's TileValue
            const bool pair_dragon = r.pair >= 31;
            const bool pair_wind = r.pair >= 27 && !pair_dragon;
            const bool pair_yakuhai =
                pair_dragon || (pair_wind && (pair_value == round || pair_value == seat));
            const bool pinfu = St == 4 && !open && !pair_yakuhai && c.wait == W::open;
            // Two pairs of like straights: the four lowest kinds, ascending, pair up.
            const bool ryanpeikou = !open && St == 4 && r.straights[0] == r.straights[1] &&
                                    r.straights[2] == r.straights[3];
            int32_t han = shared_han;
            bool any = shared_any;
            const auto own = [&](bool has, Y y) {
                if (!has) return;
                han += han_of(y);
                any = true;
            };
            constexpr uint32_t kIttsu = 1u | 1u << 3 | 1u << 6;
            own(pinfu, Y::pinfu);
            own(St >= 3 &&
                    ((straights & kIttsu) == kIttsu || ((straights >> 9) & kIttsu) == kIttsu ||
                     ((straights >> 18) & kIttsu) == kIttsu),
                Y::ittsu);
            // Ryanpeikou takes the place of iipeikou, honroutou that of chanta.
            const bool iipeikou = !open && St >= 2 && twin_straights;
            if (iipeikou) any = true;
            own(iipeikou && !ryanpeikou, Y::iipeikou);
            own(St >= 3 && (straights & (straights >> 9) & (straights >> 18) & 0x1FFu) != 0,
                Y::sanshokudoujun);
            own(TrQ >= 3 && (sets & (sets >> 9) & (sets >> 18) & 0x1FFu) != 0, Y::sanshokudoukou);
            own(TrQ == 4, Y::toitoi);
            own(TrQ >= 3 && concealed >= 3, Y::sanankou);
            own(junchan, Y::junchan);
            chanta = chanta && !junchan;
            if (chanta) any = true;
            own(chanta && !honroutou, Y::chanta);
            own(ryanpeikou, Y::ryanpeikou);
            ReadingRank rank;
            rank.basic_points = 0;
            if (any) {
                han += dora_han;
                if (han > 0) {
                    if (const LimitBand* band = limitBandForHan(han)) {
                        rank.basic_points = band->basic_points;
                    } else {
                        if (c.wait == W::middle || c.wait == W::edge || c.wait == W::pair) fu += 2;
                        if (pair_yakuhai)
                            fu += four_fu_double_wind && pair_wind && pair_value == round &&
                                          round == seat
                                      ? 4
                                      : 2;
                        if (ron)
                            fu += open ? 0 : 10;
                        else if (!pinfu)
                            fu += 2;
                        fu = (fu + 9) / 10 * 10;
                        // An open hand without any fu is still worth 30.
                        if (open && fu < 30) fu = 30;
                        rank.basic_points = pointsBelowLimit(han, fu);
                    }
                }
                rank.han = han;
            }
            if (rank > best_rank) {
                best_rank = rank;
                *best_wait = c.wait;
            }
        }
        return true;
    }

    /// Scores the hand as candidate `c` reads it; with `rank_fu`, answers the reading's
    /// fu when it scores (0 otherwise).
    int32_t apply(const Candidate& c, bool rank_fu = false) {
        h.melds = kept;
        h.resetWaitFlags();
        Facts facts = kept_facts;
        // A closed shape is always the first candidate (and never beside the
        // other), so the concealed tiles are still as the hand was given.
        switch (c.shape) {
            case Shape::thirteen_orphans:
                break;
            case Shape::seven_pairs:
                h.sortHand();
                for (size_t i = 0; i + 1 < h.tiles.size(); i += 2) {
                    h.melds.push_back(MeldData(h.tiles[i], h.tiles[i + 1]));
                    // The tiles are real (their counts had no bad tile), and a
                    // pair's facts are those of its kind.
                    const int8_t k = shape::tileFacts(h.tiles[i]).kind;
                    facts.add(kindMelds()[static_cast<uint8_t>(k)].pair_facts);
                }
                h.pair_wait = c.wait == W::pair;
                break;
            case Shape::standard: {
                const std::array<KindMelds, shape::kKinds>& table = kindMelds();
                const shape::Reading& r = readings[static_cast<size_t>(c.reading)];
                const KindMelds& pair = table[static_cast<size_t>(r.pair)];
                h.melds.push_back(pair.pair);
                facts.add(pair.pair_facts);
                bool marked = false;
                for (uint8_t k : r.triples) {
                    MeldData m = table[k].triple;
                    Facts::Meld f = table[k].triple_facts;
                    if (!marked && c.role == shape::Role::triple && k == c.meld_kind) {
                        m.completed_by_ron = f.completed_by_ron = h.win_by_ron;
                        marked = true;
                    }
                    h.melds.push_back(m);
                    facts.add(f);
                }
                for (uint8_t k : r.straights) {
                    h.melds.push_back(table[k].straight);
                    facts.add(table[k].straight_facts);
                }
                h.tiles.clear();
                switch (c.wait) {
                    case W::open:
                        h.open_wait = true;
                        break;
                    case W::edge:
                        h.edge_wait = true;
                        break;
                    case W::middle:
                        h.closed_wait = true;
                        break;
                    case W::pair:
                        h.pair_wait = true;
                        break;
                    case W::twopair:
                        h.two_pair_wait = true;
                        break;
                    default:
                        break;
                }
                break;
            }
        }
        h.countAndScore(facts);
        return rank_fu && h.basic_points > 0 ? h.giveFu(h.win_by_ron, nullptr, facts) : 0;
    }
};

bool LogicalHand::scoreBestReading() {
    clearClosedMelds();
    aka_dora_count = countRedFives();
    const shape::Counts counts = shape::countTiles(tiles);
    const int needed = 4 - melds.count();
    bool kept_ok = true;
    for (const MeldData& m : melds)
        kept_ok = kept_ok && (m.meld_type == MeldType::straight ||
                              m.meld_type == MeldType::triple || m.meld_type == MeldType::quad);
    if (counts.bad || !kept_ok || needed < 0 || tiles.count() != 3 * needed + 2) {
        // Not a hand of fourteen: answer as the first-fit search does.
        resetWaitFlags();
        const bool complete = checkValid();
        countAndScore();
        return complete || !yakuman.empty();
    }
    return scoreReadings(counts.c, nullptr);
}

bool LogicalHand::scoreReadings(const std::array<uint8_t, 34>& concealed,
                                WaitTile::WaitType* best_wait) {
    shape::Counts counts;
    counts.c = concealed;
    counts.total = tiles.count();
    const int needed = 4 - melds.count();

    MahjongTileData win = winning_tile;
    if (!win.isValid()) win = win_by_ron ? tiles.back() : last_tile_drawn;
    const int w = win.isValid() && tiles.contains(win) ? win.toInt() : -1;

    engine::FixedList<Candidate, 96> candidates;
    shape::ReadingList readings;
    const bool closed = !open && melds.empty();
    if (closed && shape::isThirteenOrphans(counts)) {
        Candidate c;
        c.shape = Shape::thirteen_orphans;
        candidates.push_back(c);
    }
    if (closed && shape::isSevenPairs(counts) && checkChiitoitsu(counts.c)) {
        Candidate c;
        c.shape = Shape::seven_pairs;
        c.wait = w >= 0 ? W::pair : W::notsure;
        candidates.push_back(c);
    }
    shape::enumerateStandard(counts, needed, readings);
    for (size_t ri = 0; ri < readings.size(); ++ri) {
        const shape::Reading& r = readings[ri];
        Candidate c;
        c.reading = static_cast<int16_t>(ri);
        if (w < 0) {
            candidates.push_back(c);
            continue;
        }
        if (r.pair == w) {
            c.role = shape::Role::pair, c.meld_kind = r.pair, c.wait = W::pair;
            candidates.push_back(c);
        }
        for (size_t i = 0; i < r.triples.size(); ++i) {
            if (r.triples[i] != w || (i > 0 && r.triples[i - 1] == w)) continue;
            c.role = shape::Role::triple, c.meld_kind = r.triples[i], c.wait = W::twopair;
            candidates.push_back(c);
        }
        // Straights only differ by their wait kind: one candidate per kind.
        bool straight_wait_seen[8] = {};
        for (size_t i = 0; i < r.straights.size(); ++i) {
            const int s = r.straights[i];
            if (w < s || w > s + 2) continue;
            const W kind = straightWait(s, w);
            if (straight_wait_seen[static_cast<int>(kind)]) continue;
            straight_wait_seen[static_cast<int>(kind)] = true;
            c.role = shape::Role::straight, c.meld_kind = static_cast<int16_t>(s);
            c.wait = kind;
            candidates.push_back(c);
        }
    }

    if (best_wait) {
        // Only the wait of the best candidate is asked. Within one reading the middle,
        // edge and single waits score alike (each is the same 2 fu), and so do a
        // two-sided wait and a self-drawn triple's (no fu, and no pinfu beside a
        // triple): of such twins the later can never rank above the earlier, the
        // first best candidate, and is dropped.
        auto wait_class = [this](W kind) {
            if (kind == W::middle || kind == W::edge || kind == W::pair) return 0;
            if (kind == W::twopair && win_by_ron) return 2;
            return 1;
        };
        size_t kept = 0;
        for (size_t i = 0; i < candidates.size(); ++i) {
            const Candidate& c = candidates[i];
            bool twin = false;
            for (size_t j = 0; j < kept && !twin; ++j)
                twin = c.shape == Shape::standard && candidates[j].shape == Shape::standard &&
                       candidates[j].reading == c.reading &&
                       wait_class(candidates[j].wait) == wait_class(c.wait);
            if (!twin) candidates[kept++] = c;
        }
        candidates.resize_down(kept);
        *best_wait = candidates.empty() ? W::notsure : candidates[0].wait;
        if (candidates.size() <= 1) return !candidates.empty();
    }
    if (candidates.empty()) {
        melds.resize_down(static_cast<size_t>(4 - needed));
        resetWaitFlags();
        sortHand();
        countAndScore();
        return false;
    }

    if (best_wait) {
        bool standard = true;
        for (const Candidate& c : candidates) standard = standard && c.shape == Shape::standard;
        const W first_wait = *best_wait;
        if (standard && !rules_detail::full_wait_ranking &&
            ReadingScorer::bestWait(*this, HandFacts(melds, counts), readings, candidates,
                                    best_wait))
            return true;
        *best_wait = first_wait;
    }
    ReadingScorer scorer{*this, melds, readings, HandFacts(melds, counts)};
    if (candidates.size() == 1) {
        scorer.apply(candidates[0]);
        return true;
    }
    // What a scored candidate leaves in the hand, kept for the best one.
    struct Snapshot {
        TileList tiles;
        MeldList melds;
        YakuList yaku;
        YakumanList yakuman;
        int32_t dora_count, ura_dora_count, honours, terminals, basic_points;
        bool open_wait, closed_wait, edge_wait, pair_wait, two_pair_wait;
    };
    Snapshot best_state;
    ReadingRank best_rank;
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (best_wait) {
            // The rest all wait as the best so far does: whichever of them ranks
            // first, the answer is that wait.
            bool other = false;
            for (size_t j = i; j < candidates.size() && !other; ++j)
                other = candidates[j].wait != *best_wait;
            if (!other) break;
        }
        ReadingRank rank;
        rank.fu = scorer.apply(candidates[i], best_wait == nullptr);
        rank.basic_points = basic_points;
        for (YakumanType y : yakuman)
            rank.han += int64_t{13} * yakuman_multipliers[static_cast<size_t>(y)];
        if (yakuman.empty()) rank.han = giveHan();
        if (rank > best_rank && best_wait) {
            best_rank = rank;
            *best_wait = candidates[i].wait;
        } else if (rank > best_rank) {
            best_rank = rank;
            best_state = Snapshot{tiles,          melds,     yaku,      yakuman,      dora_count,
                                  ura_dora_count, honours,   terminals, basic_points, open_wait,
                                  closed_wait,    edge_wait, pair_wait, two_pair_wait};
        }
    }
    if (best_wait) return true;
    tiles = best_state.tiles;
    melds = best_state.melds;
    yaku = best_state.yaku;
    yakuman = best_state.yakuman;
    dora_count = best_state.dora_count;
    ura_dora_count = best_state.ura_dora_count;
    honours = best_state.honours;
    terminals = best_state.terminals;
    basic_points = best_state.basic_points;
    open_wait = best_state.open_wait;
    closed_wait = best_state.closed_wait;
    edge_wait = best_state.edge_wait;
    pair_wait = best_state.pair_wait;
    two_pair_wait = best_state.two_pair_wait;
    return true;
}

}  // namespace riichi
