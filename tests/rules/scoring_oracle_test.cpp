// A second scorer, written apart from the engine, over many seeded wins: it
// enumerates every reading (meld split and the meld the winning tile completes),
// scores each by the rules as this project plays them, and keeps the best. The
// engine's scoreBestReading must reach the same basic points and han.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "bench/hand_gen.hpp"
#include "hand_test_util.hpp"
#include "rules/logical_hand.hpp"

namespace riichi {
namespace {

using namespace riichi::testing;
using Counts = std::array<int, 34>;

enum class G { pair, triple, run, quad };
// `none` marks a group that does not hold the winning tile; it is also the wait kept by the
// thirteen orphans result, which kindFits relies on.
enum class Wait { none, open, edge, middle, single, shanpon };

// The last two fields default to false, so the two-value groups pushed by splits start out
// concealed and not completed by ron.
struct Group {
    G kind;
    int first;  // kind (integer form) of the lowest tile
    bool open = false;
    bool by_ron = false;  // a triple completed by the tile won on by ron
};

// Kinds run 0-26 for three suits of nine, 27-30 for the winds and 31-33 for the dragons; the
// helpers below all depend on this layout.
bool honourKind(int k) {
    return k >= 27;
}
// The k < 27 test is needed because honours also pass the modulo test: 27 % 9 is 0, which would
// make the east wind a terminal.
bool terminalKind(int k) {
    return k < 27 && (k % 9 == 0 || k % 9 == 8);
}
bool dragonKind(int k) {
    return k >= 31;
}
bool windKind(int k) {
    return k >= 27 && k <= 30;
}
// Turns a wind kind into TileValue numbering so that it can be compared with Facts::seat and
// Facts::round; this needs the four winds to be consecutive from east.
int windValue(int k) {
    return k - 27 + static_cast<int>(TileValue::east);
}
bool greenKind(int k) {
    return k == 1 || k == 2 || k == 3 || k == 5 || k == 7 || k == 32;
}

bool isSet(const Group& g) {
    return g.kind == G::triple || g.kind == G::quad;
}
// A triple finished by ron is not concealed even in a closed hand. That lowers both its fu and the
// count behind sanankou and suuankou.
bool concealedSet(const Group& g) {
    return isSet(g) && !g.open && !g.by_ron;
}
// A run holds a terminal when it starts at offset 0 (1-2-3) or 6 (7-8-9): first = 15 gives 6, the
// 7-8-9 of the second suit. Honour groups return false, so chanta tests for them separately.
bool hasTerminal(const Group& g) {
    if (g.kind == G::run) return g.first % 9 == 0 || g.first % 9 == 6;
    return terminalKind(g.first);
}
bool terminalOrHonourOnly(const Group& g) {
    return g.kind != G::run && (terminalKind(g.first) || honourKind(g.first));
}
int tilesIn(const Group& g) {
    return g.kind == G::pair ? 2 : g.kind == G::quad ? 4 : 3;
}

// Backtracking search: takes a group out of the counts, recurses, then puts it back, so c and cur
// are unchanged on return. `sets` and `pair` say what is still to be found. One split can appear
// twice in different orders (kinds 0 0 0 1 2 give pair then run, and run then pair), which only
// adds equal results.
void splits(Counts& c, int sets, bool pair, std::vector<Group>& cur,
            std::vector<std::vector<Group>>& out) {
    // The lowest kind left can only be the first tile of whatever group uses it, so trying a pair,
    // a triple and a run from here covers every split.
    size_t i = 0;
    while (i < 34 && c[i] == 0) ++i;
    if (i == 34) {
        if (sets == 0 && !pair) out.push_back(cur);
        return;
    }
    const int k = static_cast<int>(i);
    if (pair && c[i] >= 2) {
        c[i] -= 2;
        cur.push_back({G::pair, k});
        splits(c, sets, false, cur, out);
        cur.pop_back();
        c[i] += 2;
    }
    if (sets > 0 && c[i] >= 3) {
        c[i] -= 3;
        cur.push_back({G::triple, k});
        splits(c, sets - 1, pair, cur, out);
        cur.pop_back();
        c[i] += 3;
    }
    // The offset limit keeps a run inside its suit, and with k < 27 it also keeps i + 2 within the
    // array. Without it kinds 25, 26 and 27 would pass as a run.
    if (sets > 0 && k < 27 && k % 9 <= 6 && c[i + 1] > 0 && c[i + 2] > 0) {
        --c[i], --c[i + 1], --c[i + 2];
        cur.push_back({G::run, k});
        splits(c, sets - 1, pair, cur, out);
        cur.pop_back();
        ++c[i], ++c[i + 1], ++c[i + 2];
    }
}

struct Facts {
    bool closed, ron, riichi, double_riichi, ippatsu, haitei, houtei, rinshan, chankan, tenhou,
        dealer;
    int seat, round;
    std::vector<int> doras, uras;  // dora kinds, one entry per indicator
};

// For a yakuman only basic, yakuman and why are filled in; han and fu stay 0, so callers must not
// compare han in that case.
struct Result {
    int32_t basic = 0;
    int han = 0;
    int fu = 0;
    int yakuman = 0;  // in multiples of 8000
    Wait wait = Wait::none;
    std::string why;
};

// A kind listed twice counts twice: a triple of it under two indicators adds 6.
int doraCount(const Counts& all, const std::vector<int>& doras) {
    int n = 0;
    for (int d : doras) n += all[static_cast<size_t>(d)];
    return n;
}

// Checks limits from the top down, then uses fu * 2^(han + 2) capped at 2000. 4 han 30 fu gives 30
// * 64 = 1920 and stays below mangan; 3 han 70 fu gives 70 * 32 = 2240 and is cut to 2000.
int32_t basicOf(int han, int fu) {
    if (han >= 13) return 8000;
    if (han >= 11) return 6000;
    if (han >= 8) return 4000;
    if (han >= 6) return 3000;
    if (han >= 5) return 2000;
    return std::min<int32_t>(2000, fu * (1 << (han + 2)));
}

// Han shared by every shape: riichi, moments, and dora when there is a yaku.
int situationHan(const Facts& f, std::string& why) {
    int han = 0;
    auto add = [&](bool on, int h, const char* name) {
        if (!on) return;
        han += h;
        why += name;
        why += ' ';
    };
    // A hand may carry both riichi flags; the exclusion makes double riichi worth 2 han in total,
    // not 3.
    add(f.riichi && !f.double_riichi, 1, "riichi");
    add(f.double_riichi, 2, "doubleriichi");
    add(f.ippatsu, 1, "ippatsu");
    add(f.closed && !f.ron, 1, "mentsumo");
    add(f.haitei, 1, "haitei");
    add(f.houtei, 1, "houtei");
    add(f.chankan, 1, "chankan");
    return han;
}

// Must run after every yaku has been added, since a han of 0 here means the reading has no yaku
// and its dora are dropped.
int addDora(int han, const Counts& all, const Facts& f, std::string& why) {
    if (han == 0) return 0;  // dora never make a hand winnable
    const int d = doraCount(all, f.doras);
    const int u = f.riichi ? doraCount(all, f.uras) : 0;
    if (d) why += "dora" + std::to_string(d) + " ";
    if (u) why += "ura" + std::to_string(u) + " ";
    return han + d + u;
}

// Scores one reading with one chosen wait. The groups must include exactly one pair, because the
// pair pointer is dereferenced without a check; readings ensures this by asking splits for one.
Result scoreStandard(const std::vector<Group>& groups, Wait wait, const Facts& f) {
    Result r;
    r.wait = wait;
    // Counts are rebuilt from the groups so that called melds are included, and a quad contributes
    // all four tiles to the dora count.
    Counts all{};
    for (const Group& g : groups) {
        if (g.kind == G::run) {
            for (size_t d = 0; d < 3; ++d) ++all[static_cast<size_t>(g.first) + d];
        } else {
            all[static_cast<size_t>(g.first)] += tilesIn(g);
        }
    }
    const Group* pair = nullptr;
    int runs = 0, sets = 0, quads = 0, concealed = 0, dragon_sets = 0, wind_sets = 0;
    for (const Group& g : groups) {
        if (g.kind == G::pair) pair = &g;
        if (g.kind == G::run) ++runs;
        if (isSet(g)) {
            ++sets;
            if (dragonKind(g.first)) ++dragon_sets;
            if (windKind(g.first)) ++wind_sets;
        }
        if (g.kind == G::quad) ++quads;
        if (concealedSet(g)) ++concealed;
    }
    bool all_honour = true, all_terminal = true, all_green = true, all_simple = true;
    for (int k = 0; k < 34; ++k) {
        if (!all[static_cast<size_t>(k)]) continue;
        all_honour = all_honour && honourKind(k);
        all_terminal = all_terminal && terminalKind(k);
        all_green = all_green && greenKind(k);
        all_simple = all_simple && !honourKind(k) && !terminalKind(k);
    }

    // Yakuman first: they are paid alone.
    int y = 0;
    // Yakuman add up. Four concealed wind triples with a dragon pair give suuankou 1, daisuushii 2
    // and tsuuiisou 1: 4 in all, or 32000 basic points.
    auto yakuman = [&](bool on, int times, const char* name) {
        if (!on) return;
        y += times;
        r.why += name;
        r.why += ' ';
    };
    yakuman(f.tenhou, 1, f.dealer ? "tenhou" : "chiihou");
    yakuman(dragon_sets == 3, 1, "daisangen");
    yakuman(all_green, 1, "ryuuiisou");
    yakuman(all_terminal, 1, "chinroutou");
    // A shanpon ron leaves only three concealed sets, so it falls through to sanankou; a ron on
    // the pair keeps all four.
    yakuman(concealed == 4, 1, "suuankou");
    yakuman(wind_sets == 3 && windKind(pair->first), 1, "shousuushii");
    yakuman(wind_sets == 4, 2, "daisuushii");
    yakuman(quads == 4, 1, "suukantsu");
    yakuman(all_honour, 1, "tsuuiisou");
    // Nine gates is judged from the tile counts alone, whatever the split or the wait: three of
    // each terminal and one of each tile between make 13, and the fourteenth may be any tile of
    // the suit.
    if (f.closed && quads == 0) {
        int suit = -1;
        bool one_suit = true;
        for (int k = 0; k < 34; ++k)
            if (all[static_cast<size_t>(k)]) {
                if (k >= 27 || (suit >= 0 && k / 9 != suit)) one_suit = false;
                suit = k / 9;
            }
        if (one_suit && suit >= 0) {
            const int b = suit * 9;
            bool gates = all[b] >= 3 && all[b + 8] >= 3;
            for (size_t v = 1; v <= 7; ++v) gates = gates && all[static_cast<size_t>(b) + v] >= 1;
            yakuman(gates, 1, "chuurenpoutou");
        }
    }
    if (y) {
        r.yakuman = y;
        r.basic = 8000 * y;
        return r;
    }

    int han = situationHan(f, r.why);
    // Closed-only yaku pass 0 as their open value and also test f.closed in the condition, so that
    // their names stay out of `why` for an open hand.
    auto yaku = [&](bool on, int closed_han, int open_han, const char* name) {
        if (!on) return;
        han += f.closed ? closed_han : open_han;
        r.why += name;
        r.why += ' ';
    };
    // A single flag, so a pair of a wind that is both seat and round adds 2 fu once. It also rules
    // out pinfu.
    const bool value_pair =
        dragonKind(pair->first) || (windKind(pair->first) && (windValue(pair->first) == f.seat ||
                                                              windValue(pair->first) == f.round));
    const bool pinfu = f.closed && runs == 4 && !value_pair && wait == Wait::open;
    yaku(pinfu, 1, 0, "pinfu");
    yaku(all_simple, 1, 1, f.closed ? "tanyao" : "kuitan");
    yaku(f.rinshan, 1, 1, "rinshan");

    // Runs: identical pairs, ittsu, sanshoku.
    std::vector<int> run_firsts;
    for (const Group& g : groups)
        if (g.kind == G::run) run_firsts.push_back(g.first);
    std::sort(run_firsts.begin(), run_firsts.end());
    int identical = 0;
    // The extra ++i steps past a matched pair so that no run is used twice: firsts 0 0 0 9 give
    // one identical pair, 0 0 0 0 give two. The list must be sorted for equal runs to be
    // neighbours.
    for (size_t i = 0; i + 1 < run_firsts.size(); ++i)
        if (run_firsts[i] == run_firsts[i + 1]) ++identical, ++i;
    yaku(f.closed && identical == 2, 3, 0, "ryanpeikou");
    yaku(f.closed && identical == 1, 1, 0, "iipeikou");
    bool ittsu = false;
    for (int s = 0; s < 3; ++s) {
        auto has = [&](int k) {
            return std::find(run_firsts.begin(), run_firsts.end(), k) != run_firsts.end();
        };
        ittsu = ittsu || (has(9 * s) && has(9 * s + 3) && has(9 * s + 6));
    }
    yaku(ittsu, 2, 1, "ittsu");
    bool sanshoku = false;
    // Each suit sets one bit, so 7 means all three are present: firsts 2, 11 and 20 share offset 2
    // and set bits 1, 2 and 4. Offsets stop at 6, the last place a run can start.
    for (int v = 0; v < 7; ++v) {
        int n = 0, suits = 0;
        for (int k : run_firsts)
            if (k % 9 == v) ++n, suits |= 1 << (k / 9);
        // Runs of one value in all three suits; a fourth of that value (an iipeikou
        // beside it) does not spoil it.
        sanshoku = sanshoku || (n >= 3 && suits == 7);
    }
    yaku(sanshoku, 2, 1, "sanshokudoujun");
    bool doukou = false;
    for (int v = 0; v < 9; ++v) {
        int suits = 0;
        for (const Group& g : groups)
            if (isSet(g) && g.first < 27 && g.first % 9 == v) suits |= 1 << (g.first / 9);
        doukou = doukou || suits == 7;
    }
    // Quads count as triples here, and the yaku keeps its 2 han when open.
    yaku(doukou, 2, 2, "sanshokudoukou");

    // Sets.
    int yakuhai = 0;
    for (const Group& g : groups) {
        if (!isSet(g)) continue;
        if (dragonKind(g.first)) ++yakuhai;
        if (windKind(g.first)) {
            // Each comparison adds 0 or 1, so a wind that is both seat and round counts as two
            // yakuhai.
            yakuhai += windValue(g.first) == f.seat;
            yakuhai += windValue(g.first) == f.round;
        }
    }
    const bool shousangen = dragon_sets == 2 && dragonKind(pair->first);
    if (shousangen) yakuhai -= 2;  // shousangen's 4 han hold its two dragon triples
    yaku(shousangen, 4, 4, "shousangen");
    for (int i = 0; i < yakuhai; ++i) yaku(true, 1, 1, "yakuhai");
    yaku(sets == 4, 2, 2, "toitoi");
    yaku(concealed == 3, 2, 2, "sanankou");
    yaku(quads == 3, 2, 2, "sankantsu");

    // Terminals and suits.
    bool chanta = true, junchan = true, honroutou = true;
    for (const Group& g : groups) {
        chanta = chanta && (hasTerminal(g) || honourKind(g.first));
        junchan = junchan && hasTerminal(g);
        honroutou = honroutou && terminalOrHonourOnly(g);
    }
    yaku(honroutou, 2, 2, "honroutou");
    // The three terminal yaku exclude one another, strongest first; a junchan hand also meets the
    // chanta test and would otherwise be paid for both.
    yaku(junchan && !honroutou, 3, 2, "junchan");
    yaku(chanta && !junchan && !honroutou, 2, 1, "chanta");
    int suits = 0;
    bool honours = false;
    for (int k = 0; k < 34; ++k)
        if (all[static_cast<size_t>(k)]) {
            if (k >= 27) {
                honours = true;
            } else {
                suits |= 1 << (k / 9);
            }
        }
    // One set bit means one suit; 3, 5, 6 and 7 mean several. Hands of honours alone have already
    // returned as yakuman.
    const bool one_suit = suits == 1 || suits == 2 || suits == 4;
    yaku(one_suit && !honours, 6, 5, "chinitsu");
    yaku(one_suit && honours, 3, 2, "honitsu");

    r.han = addDora(han, all, f, r.why);

    // Fu.
    int fu = 20;
    for (const Group& g : groups) {
        if (!isSet(g)) continue;
        // The base of 2 or 4 is multiplied by 4 for a quad and by 2 when concealed: an open simple
        // triple is 2, a concealed dragon triple 8, a concealed dragon quad 32.
        int v = terminalKind(g.first) || honourKind(g.first) ? 4 : 2;
        if (g.kind == G::quad) v *= 4;
        if (concealedSet(g)) v *= 2;
        fu += v;
    }
    if (wait == Wait::middle || wait == Wait::edge || wait == Wait::single) fu += 2;
    if (value_pair) fu += 2;
    if (!f.ron && !pinfu) fu += 2;
    if (f.ron && f.closed) fu += 10;
    // Rounds up to the next ten but leaves exact tens alone. A concealed dragon triple won on an
    // edge by tsumo has 20 + 8 + 2 + 2 = 32, hence 40; a total of 30 stays 30.
    fu = (fu + 9) / 10 * 10;
    // Pinfu by tsumo is the one case that stays at 20. An open hand with no fu, won by ron, is
    // lifted from 20 to 30.
    if (fu < 30 && !(pinfu && !f.ron)) fu = 30;
    r.fu = fu;
    // The guard matters because basicOf(0, fu) would still return fu * 4 for a reading without
    // yaku.
    r.basic = r.han ? basicOf(r.han, fu) : 0;
    return r;
}

// Expects seven different pairs and no called melds, so only closed han values appear. Its 25 fu
// are fixed and skip the rounding used for standard hands.
Result scoreSevenPairs(const Counts& all, const Facts& f) {
    Result r;
    r.wait = Wait::single;
    bool all_honour = true, all_simple = true, honroutou = true, honours = false;
    int suits = 0;
    for (int k = 0; k < 34; ++k) {
        if (!all[static_cast<size_t>(k)]) continue;
        all_honour = all_honour && honourKind(k);
        all_simple = all_simple && !honourKind(k) && !terminalKind(k);
        honroutou = honroutou && (honourKind(k) || terminalKind(k));
        if (k >= 27) {
            honours = true;
        } else {
            suits |= 1 << (k / 9);
        }
    }
    if (all_honour || f.tenhou) {
        r.yakuman = (all_honour ? 1 : 0) + (f.tenhou ? 1 : 0);
        r.basic = 8000 * r.yakuman;
        r.why = "seven-pairs yakuman";
        return r;
    }
    int han = 2 + situationHan(f, r.why);
    r.why += "chiitoitsu ";
    const bool one_suit = suits == 1 || suits == 2 || suits == 4;
    if (all_simple) han += 1, r.why += "tanyao ";
    if (honroutou) han += 2, r.why += "honroutou ";
    if (one_suit && !honours) han += 6, r.why += "chinitsu ";
    if (one_suit && honours) han += 3, r.why += "honitsu ";
    r.han = addDora(han, all, f, r.why);
    r.fu = 25;
    r.basic = basicOf(r.han, 25);
    return r;
}

// Han breaks ties in points: 5 han and 4 han 40 fu both come to 2000, and the 5 han reading goes
// first. Fu is not compared.
bool better(const Result& a, const Result& b) {
    return a.basic > b.basic || (a.basic == b.basic && a.han > b.han);
}

/// Every reading of the win scored; the best first.
std::vector<Result> readings(const LogicalHand& h, const Facts& f) {
    std::vector<Result> out;
    std::vector<Group> called;
    for (const MeldData& m : h.melds) {
        const G kind = m.meld_type == MeldType::straight ? G::run
                       : m.meld_type == MeldType::quad   ? G::quad
                                                         : G::triple;
        // A run's first tile is taken as its lowest, as scoreStandard counts upwards from it.
        called.push_back({kind, m.group[0].toInt(), m.open});
    }
    Counts concealed{};
    // h.tiles must already contain the winning tile, or the remaining sets and pair cannot use up
    // the counts.
    for (const MahjongTileData& t : h.tiles) ++concealed[static_cast<size_t>(t.toInt())];
    const int win = h.winning_tile.toInt();

    std::vector<std::vector<Group>> found;
    std::vector<Group> cur;
    splits(concealed, 4 - static_cast<int>(called.size()), true, cur, found);
    for (const std::vector<Group>& split : found) {
        // Each group that could hold the winning tile gives its own reading. With a triple of kind
        // 4 and a run 3-4-5 in one split, a win on 4 is scored as shanpon and again as a middle
        // wait.
        for (size_t i = 0; i < split.size(); ++i) {
            Group g = split[i];
            Wait wait = Wait::none;
            if (g.kind == G::pair && g.first == win) wait = Wait::single;
            if (g.kind == G::triple && g.first == win) wait = Wait::shanpon;
            if (g.kind == G::run && win >= g.first && win <= g.first + 2) {
                // A 1-2-3 finished by the 3 or a 7-8-9 finished by the 7 is an edge wait.
                // Finishing 7-8-9 with the 9 is open, since 7-8 also waits on the 6.
                const int pos = win - g.first, v = g.first % 9;
                wait = pos == 1               ? Wait::middle
                       : (pos == 2 && v == 0) ? Wait::edge
                       : (pos == 0 && v == 6) ? Wait::edge
                                              : Wait::open;
            }
            if (wait == Wait::none) continue;
            std::vector<Group> groups = called;
            for (size_t j = 0; j < split.size(); ++j) {
                Group x = split[j];
                // Marks a copy, so the same split keeps its triple concealed when another group is
                // taken as the one completed.
                if (j == i && wait == Wait::shanpon && f.ron) x.by_ron = true;
                groups.push_back(x);
            }
            out.push_back(scoreStandard(groups, wait, f));
        }
    }
    if (called.empty()) {
        int pairs = 0;
        // Exactly two are required: four of a kind do not make two pairs.
        for (int n : concealed) pairs += n == 2;
        if (pairs == 7) out.push_back(scoreSevenPairs(concealed, f));
        constexpr std::array<int, 13> orphans = {0, 8, 9, 17, 18, 26, 27, 28, 29, 30, 31, 32, 33};
        int have = 0;
        for (int k : orphans) have += concealed[static_cast<size_t>(k)] >= 1;
        if (have == 13) {
            Result r;
            // On the first draw it is tenhou (or chiihou) as well.
            r.yakuman = f.tenhou ? 2 : 1;
            r.basic = 8000 * r.yakuman;
            r.why = "kokushi";
            out.push_back(r);
        }
    }
    // Best first, with tied readings side by side at the front; both tests depend on this order.
    std::stable_sort(out.begin(), out.end(), better);
    return out;
}

std::string handString(const GeneratedHand& g) {
    std::string s = tileListString(g.concealed);
    for (const MeldData& m : g.melds) s += " [" + m.getString() + (m.open ? " open]" : "]");
    s += g.win_by_ron ? " ron " : " tsumo ";
    s += g.winning_tile.getShortName();
    return s;
}

TEST(ScoringOracle, BestReadingMatchesAnIndependentScorer) {
    const std::vector<GeneratedHand> hands = generateHands(4242, 3000);
    int failures = 0;
    for (size_t n = 0; n < hands.size(); ++n) {
        const GeneratedHand& g = hands[n];
        // The hand reaches its dora lists through pointers, as factsOf shows, so these lists stay
        // in scope as long as the hands are used.
        TileList doras, uras;
        LogicalHand h = g.build(doras, uras);
        bool quad = false;
        for (const MeldData& m : h.melds) quad = quad || m.meld_type == MeldType::quad;
        // Spread the moments of the win over the set.
        h.haitei_possible = !h.win_by_ron && n % 11 == 0;
        h.houtei_possible = h.win_by_ron && n % 13 == 0;
        // The flags may overlap: at n = 33 a tsumo with a quad has both haitei and rinshan, which
        // tests their sum.
        h.rinshan_possible = !h.win_by_ron && quad && n % 3 == 0;
        h.chankan_possible = h.win_by_ron && n % 17 == 0;
        h.tenhou_possible = !h.win_by_ron && h.melds.empty() && n % 29 == 0 &&
                            g.shape != HandShape::thirteen_orphans;

        Facts f{};
        f.closed = !h.open;
        f.ron = h.win_by_ron;
        f.riichi = h.riichi;
        f.double_riichi = h.double_riichi;
        f.ippatsu = h.ippatsu_possible;
        f.haitei = h.haitei_possible;
        f.houtei = h.houtei_possible;
        f.rinshan = h.rinshan_possible;
        f.chankan = h.chankan_possible;
        f.tenhou = h.tenhou_possible;
        f.dealer = h.is_dealer;
        f.seat = h.seat_wind;
        f.round = h.table_wind;
        for (const MahjongTileData& t : doras) f.doras.push_back(t.toInt());
        for (const MahjongTileData& t : uras) f.uras.push_back(t.toInt());

        // The oracle runs before the engine because scoring leaves the concealed sets in h.melds
        // as well, and readings would take them for called melds.
        const std::vector<Result> all = readings(h, f);
        ASSERT_FALSE(all.empty()) << handString(g);
        const Result& best = all.front();

        ASSERT_TRUE(h.scoreBestReading()) << handString(g);
        // Result keeps han at 0 for a yakuman, so han is compared only when the oracle's best is
        // not one; fu is printed but not compared.
        const int han = h.yakuman.empty() ? h.giveHan() : 0;
        const bool same = h.basic_points == best.basic && (best.yakuman || han == best.han);
        EXPECT_TRUE(same) << handString(g) << "\n  engine: " << h.basic_points << " basic, " << han
                          << " han " << h.giveFu(h.win_by_ron) << " fu, "
                          << ::testing::PrintToString(yakuNames(h.yaku))
                          << ::testing::PrintToString(yakumanNames(h.yakuman))
                          << "\n  oracle: " << best.basic << " basic, " << best.han << " han "
                          << best.fu << " fu, " << best.why;
        if (!same && ++failures >= 10) break;  // enough to see the pattern
    }
}

// The ron flag is a parameter so that one hand can be scored both ways. Haitei, houtei, rinshan,
// chankan and tenhou stay false through Facts{}.
Facts factsOf(const LogicalHand& h, bool ron) {
    Facts f{};
    f.closed = !h.open;
    f.ron = ron;
    f.riichi = h.riichi;
    f.double_riichi = h.double_riichi;
    f.ippatsu = h.ippatsu_possible;
    f.dealer = h.is_dealer;
    f.seat = h.seat_wind;
    f.round = h.table_wind;
    for (const MahjongTileData& t : *h.doras) f.doras.push_back(t.toInt());
    for (const MahjongTileData& t : *h.ura_doras) f.uras.push_back(t.toInt());
    return f;
}

// Maps the oracle's waits to the engine's names: single is `pair`, shanpon is `twopair`, and none
// stands for both thirteen orphans waits.
bool kindFits(WaitTile::WaitType kind, Wait w) {
    using W = WaitTile::WaitType;
    switch (w) {
        case Wait::open:
            return kind == W::open;
        case Wait::edge:
            return kind == W::edge;
        case Wait::middle:
            return kind == W::middle;
        case Wait::single:
            return kind == W::pair;
        case Wait::shanpon:
            return kind == W::twopair;
        case Wait::none:
            return kind == W::thirteen || kind == W::koku_single;
    }
    return false;
}

// The kind of each wait is the kind it has in a best reading of the win on that
// tile (by tsumo or by ron; where readings tie, any of the tied ones).
TEST(ScoringOracle, WaitKindsAreThoseOfABestReading) {
    const std::vector<GeneratedHand> complete = generateHands(977, 800);
    std::vector<GeneratedHand> hands = oneOffHands(complete, 3);
    hands.insert(hands.end(), complete.begin(), complete.end());
    int failures = 0;
    for (const GeneratedHand& g : hands) {
        TileList doras, uras;
        const LogicalHand base = g.build(doras, uras);
        LogicalHand searched = base;
        // The search runs on a copy so that each win below starts from the unchanged base hand.
        searched.checkFourteenTenpai();
        for (size_t i = 0; i < searched.waits.size(); ++i) {
            LogicalHand won = base;
            // removals[i] and waits[i] belong together: discard one, then add the other, which
            // keeps the tile count the same.
            won.tiles.remove(searched.removals[i]);
            won.tiles.push_back(searched.waits[i].tile);
            won.winning_tile = searched.waits[i].tile;
            bool fits = false;
            std::string kinds;
            // Both ways are tried because a ron opens a shanpon triple, which can make another
            // reading the best.
            for (const bool ron : {false, true}) {
                const std::vector<Result> all = readings(won, factsOf(won, ron));
                for (const Result& r : all) {
                    // Stops at the first reading below the best. If no reading has a yaku, all tie
                    // at 0 points and 0 han, and any of their waits is accepted.
                    if (r.basic != all.front().basic || r.han != all.front().han) break;
                    fits = fits || kindFits(searched.waits[i].type, r.wait);
                    kinds += std::to_string(static_cast<int>(r.wait)) + " ";
                }
            }
            EXPECT_TRUE(fits) << handString(g) << ": discard "
                              << searched.removals[i].getShortName() << ", wait "
                              << searched.waits[i].tile.getShortName() << " is "
                              << waitTypeName(searched.waits[i].type) << "; best readings' waits "
                              << kinds;
            // Returns rather than breaks, since a break would leave only the inner loop over
            // waits.
            if (!fits && ++failures >= 10) return;
        }
    }
}

}  // namespace
}  // namespace riichi
