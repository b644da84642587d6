#include "bench/rules_golden.hpp"

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "bench/hand_gen.hpp"

namespace riichi {
namespace {

void tiles(std::ostream& out, const TileList& list) {
    for (const MahjongTileData& t : list) out << ' ' << t.getShortName();
}

void melds(std::ostream& out, const MeldList& list) {
    for (const MeldData& m : list) {
        out << " [" << static_cast<int>(m.meld_type) << (m.open ? "o" : "c")
            << (m.completed_by_ron ? "r" : "");
        for (const MahjongTileData& t : m.group) out << ' ' << t.getShortName();
        out << ']';
    }
}

void waits(std::ostream& out, const LogicalHand& h) {
    for (size_t i = 0; i < h.waits.size(); ++i)
        out << ' ' << h.removals[i].getShortName() << '>' << h.waits[i].tile.getShortName() << ':'
            << static_cast<int>(h.waits[i].type);
}

void flags(std::ostream& out, const LogicalHand& h) {
    out << " wait=" << h.open_wait << h.closed_wait << h.edge_wait << h.pair_wait << h.two_pair_wait
        << " pinfu=" << h.potential_pinfu;
}

void oneHand(std::ostream& out, const GeneratedHand& g) {
    TileList doras, uras;
    out << "hand";
    tiles(out, g.concealed);
    melds(out, g.melds);
    out << '\n';

    LogicalHand scored = g.build(doras, uras);
    const bool complete = scored.scoreBestReading();
    out << " score " << complete << " bp=" << scored.basic_points
        << " fu=" << scored.giveFu(scored.win_by_ron) << " dora=" << scored.dora_count << '/'
        << scored.ura_dora_count << " yakuman";
    for (YakumanType y : scored.yakuman) out << ' ' << static_cast<int>(y);
    out << " yaku";
    for (YakuType y : scored.yaku) out << ' ' << static_cast<int>(y) << 'x' << scored.hanOf(y);
    flags(out, scored);
    out << " band=" << scored.bandName() << '\n' << "  read";
    tiles(out, scored.tiles);
    melds(out, scored.melds);
    out << '\n';

    LogicalHand tenpai = g.build(doras, uras);
    out << " tenpai " << tenpai.checkFourteenTenpai();
    waits(out, tenpai);
    flags(out, tenpai);
    out << '\n';

    LogicalHand valid = g.build(doras, uras);
    out << " valid " << valid.checkValid();
    melds(out, valid.melds);
    out << '\n';

    // Every thirteen tiles one discard leaves, copies of a kind once.
    const LogicalHand base = g.build(doras, uras);
    std::array<bool, 34> seen{};
    for (const MahjongTileData& r : base.tiles) {
        if (!r.isValid() || seen[static_cast<size_t>(r.toInt())]) continue;
        seen[static_cast<size_t>(r.toInt())] = true;
        TileList rest = base.tiles;
        rest.remove(r);
        const std::array<bool, 34> kinds = base.completingKinds(rest);
        uint64_t bits = 0;
        for (size_t k = 0; k < kinds.size(); ++k)
            if (kinds[k]) bits |= uint64_t{1} << k;
        out << " less " << r.getShortName() << ' ' << std::hex << bits << std::dec;
        const auto leftover = base.checkThirteenTenpai(rest);
        if (leftover) {
            out << " left";
            tiles(out, *leftover);
        }
        out << '\n';
    }
}

}  // namespace

void writeRulesGolden(std::ostream& out) {
    for (const GeneratedHand& g : benchCompleteHands()) oneHand(out, g);
    for (const GeneratedHand& g : benchOneOffHands()) oneHand(out, g);
}

void writeScoreBatch(std::ostream& out) {
    static const char* const kWinds[] = {"we", "ws", "ww", "wn"};
    auto wind = [](int32_t w) { return kWinds[(w - static_cast<int32_t>(TileValue::east)) & 3]; };
    for (const GeneratedHand& g : benchCompleteHands()) {
        out << '"';
        for (size_t i = 0; i + 1 < g.concealed.size(); ++i)
            out << g.concealed[i].getShortName() << ' ';
        out << '*' << g.concealed.back().getShortName() << '"';
        for (const MeldData& m : g.melds) {
            const char* option = m.meld_type == MeldType::straight ? "--chi"
                                 : m.meld_type == MeldType::triple ? "--pon"
                                 : m.open                          ? "--kan"
                                                                   : "--closed-kan";
            out << ' ' << option << " \"";
            for (size_t i = 0; i < m.group.size(); ++i)
                out << (i ? " " : "") << m.group[i].getShortName();
            out << '"';
        }
        if (g.win_by_ron) out << " --ron";
        if (g.double_riichi)
            out << " --double-riichi";
        else if (g.riichi)
            out << " --riichi";
        if (g.ippatsu) out << " --ippatsu";
        out << " --seat-wind " << wind(g.seat_wind) << " --round-wind " << wind(g.round_wind);
        if (!g.dora_indicators.empty()) {
            out << " --dora \"";
            for (size_t i = 0; i < g.dora_indicators.size(); ++i)
                out << (i ? " " : "") << g.dora_indicators[i].getShortName();
            out << '"';
        }
        if (!g.ura_indicators.empty()) {
            out << " --ura \"";
            for (size_t i = 0; i < g.ura_indicators.size(); ++i)
                out << (i ? " " : "") << g.ura_indicators[i].getShortName();
            out << '"';
        }
        out << '\n';
    }
}

uint64_t rulesGoldenDigest() {
    std::ostringstream text;
    writeRulesGolden(text);
    uint64_t h = 14695981039346656037ull;
    for (const char c : text.str()) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace riichi
