// Writers of a scored hand: the readable breakdown and the JSON object.
#include "app/score/score_output.hpp"

#include <string>

#include "engine/json.hpp"
#include "tiles/short_names.hpp"

namespace riichi::score {
namespace {

using engine::jsonString;

// ---- text --------------------------------------------------------------------------

const char* windName(TileValue w) {
    switch (w) {
        case TileValue::east:
            return "east";
        case TileValue::south:
            return "south";
        case TileValue::west:
            return "west";
        case TileValue::north:
            return "north";
        default:
            return "?";
    }
}

const char* meldName(const CalledMeld& m) {
    switch (m.type) {
        case MeldType::straight:
            return "chi";
        case MeldType::triple:
            return "pon";
        case MeldType::quad:
            return m.open ? "kan" : "closed kan";
        default:
            return "meld";
    }
}

std::string padded(std::string_view s, size_t width) {
    std::string p(s);
    if (p.size() < width) p.append(width - p.size(), ' ');
    return p;
}

std::string rightAligned(int64_t n, size_t width) {
    std::string s = std::to_string(n);
    if (s.size() < width) s.insert(0, width - s.size(), ' ');
    return s;
}

void writeIndicators(std::string_view label, const TileList& indicators, std::ostream& out) {
    if (indicators.empty()) return;
    TileList doras;
    for (MahjongTileData t : indicators) {
        t.setDora();
        doras.push_back(t);
    }
    out << padded(label, 10) << "indicators " << tileListString(indicators) << ", dora "
        << tileListString(doras) << '\n';
}

void writeCircumstances(const ScoreRequest& r, std::ostream& out) {
    std::string list;
    const auto add = [&list](bool on, const char* name) {
        if (!on) return;
        if (!list.empty()) list += ", ";
        list += name;
    };
    add(r.riichi && !r.double_riichi, "riichi");
    add(r.double_riichi, "double riichi");
    add(r.ippatsu, "ippatsu");
    add(r.haitei, "haitei");
    add(r.houtei, "houtei");
    add(r.rinshan, "rinshan");
    add(r.chankan, "chankan");
    add(r.first_draw, "first draw");
    if (!list.empty()) out << padded("Also", 10) << list << '\n';
}

void writeRequest(const ScoreRequest& r, std::ostream& out) {
    TileList before = r.concealed;
    before.pop_back();
    out << padded("Hand", 10) << tileListString(before) << (before.empty() ? "" : " ") << '*'
        << r.winningTile().getShortName() << ", won by " << (r.ron ? "ron" : "tsumo") << '\n';
    if (!r.melds.empty()) {
        out << padded("Melds", 10);
        for (size_t i = 0; i < r.melds.size(); ++i)
            out << (i ? "; " : "") << meldName(r.melds[i]) << ' '
                << tileListString(r.melds[i].tiles);
        out << '\n';
    }
    out << padded("Seat", 10) << windName(r.seat_wind) << (r.isDealer() ? " (dealer)" : "")
        << ", round wind " << windName(r.round_wind) << '\n';
    writeCircumstances(r, out);
    writeIndicators("Dora", r.dora_indicators, out);
    writeIndicators("Ura", r.ura_indicators, out);
    if (r.honba || r.deposits)
        out << padded("Table", 10) << r.honba << " honba, " << r.deposits << " deposits\n";
    if (r.rules != RulePreset::classic) out << padded("Rules", 10) << presetName(r.rules) << '\n';
}

void writePayments(const ScoreResult& s, std::ostream& out) {
    const Payments& p = s.payments;
    out << padded("Payments", 10);
    switch (s.shape) {
        case PaymentShape::ron:
            out << "the discarder pays " << p.ron;
            break;
        case PaymentShape::dealer_tsumo:
            out << "each other seat pays " << p.each;
            break;
        case PaymentShape::non_dealer_tsumo:
            out << "the dealer pays " << p.dealer << ", each non-dealer pays " << p.non_dealer;
            break;
    }
    out << '\n' << padded("Total", 10) << s.total << '\n';
    if (s.received != s.total)
        out << padded("Received", 10) << s.received << " with honba and deposits\n";
}

// ---- JSON --------------------------------------------------------------------------

void writePaymentsJson(const ScoreResult& s, std::ostream& out) {
    const Payments& p = s.payments;
    switch (s.shape) {
        case PaymentShape::ron:
            out << "{\"ron\":" << p.ron << '}';
            break;
        case PaymentShape::dealer_tsumo:
            out << "{\"each\":" << p.each << '}';
            break;
        case PaymentShape::non_dealer_tsumo:
            out << "{\"dealer\":" << p.dealer << ",\"non_dealer\":" << p.non_dealer << '}';
            break;
    }
}

}  // namespace

void writeScoreText(const ScoreRequest& request, const ScoreResult& s, std::ostream& out) {
    writeRequest(request, out);
    out << '\n';
    if (!s.complete) {
        out << "Not a complete hand: it scores nothing.\n";
        return;
    }
    if (!s.scored()) {
        out << "A complete hand without a yaku: it scores nothing.\n";
        return;
    }
    if (!s.yakuman.empty()) {
        out << "Yakuman\n";
        for (const YakumanLine& y : s.yakuman)
            out << "  " << padded(y.name, 24) << 'x' << y.multiplier << '\n';
        out << s.band << ", basic points " << s.basic_points << '\n';
    } else {
        out << "Yaku\n";
        for (const YakuLine& y : s.yaku) {
            if (y.name == "kazoe") continue;  // the band line says it
            out << "  " << padded(y.label.empty() ? y.name : y.label, 24) << rightAligned(y.han, 3)
                << " han\n";
        }
        out << "Fu\n";
        for (const FuLine& f : s.fu_items)
            out << "  " << padded(f.reason, 46) << rightAligned(f.fu, 3) << " fu\n";
        out << "  " << padded("in all", 46) << rightAligned(s.fu, 3) << " fu\n";
        out << s.han << " han " << s.fu << " fu" << (s.band.empty() ? "" : ": ") << s.band
            << ", basic points " << s.basic_points << '\n';
    }
    writePayments(s, out);
}

void writeScoreJson(const ScoreResult& s, std::ostream& out) {
    out << "{\"complete\":" << (s.complete ? "true" : "false") << ",\"yaku\":[";
    for (size_t i = 0; i < s.yaku.size(); ++i)
        out << (i ? "," : "") << "{\"name\":" << jsonString(s.yaku[i].name)
            << ",\"han\":" << s.yaku[i].han << '}';
    out << "],\"yakuman\":[";
    for (size_t i = 0; i < s.yakuman.size(); ++i)
        out << (i ? "," : "") << "{\"name\":" << jsonString(s.yakuman[i].name)
            << ",\"multiplier\":" << s.yakuman[i].multiplier << '}';
    out << "],\"han\":" << s.han << ",\"fu\":" << s.fu << ",\"fu_items\":[";
    for (size_t i = 0; i < s.fu_items.size(); ++i)
        out << (i ? "," : "") << "{\"reason\":" << jsonString(s.fu_items[i].reason)
            << ",\"fu\":" << s.fu_items[i].fu << '}';
    out << "],\"basic_points\":" << s.basic_points << ",\"band\":" << jsonString(s.band)
        << ",\"payments\":";
    writePaymentsJson(s, out);
    out << ",\"total\":" << s.total << ",\"received\":" << s.received << '}';
}

void writeErrorJson(int64_t line, std::string_view message, std::ostream& out) {
    out << "{\"line\":" << line << ",\"error\":" << jsonString(message) << '}';
}

}  // namespace riichi::score
