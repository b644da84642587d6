#include "bench/selfplay_hands.hpp"

#include <fstream>
#include <sstream>

#include "tiles/short_names.hpp"

namespace riichi {

namespace {

std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        const size_t end = s.find(sep, start);
        out.push_back(s.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return out;
        start = end + 1;
    }
}

char meldLetter(MeldType t) {
    switch (t) {
        case MeldType::straight:
            return 's';
        case MeldType::triple:
            return 't';
        case MeldType::quad:
            return 'q';
        case MeldType::pair:
            return 'p';
        default:
            return 'n';
    }
}

std::optional<MeldType> meldOfLetter(char c) {
    switch (c) {
        case 's':
            return MeldType::straight;
        case 't':
            return MeldType::triple;
        case 'q':
            return MeldType::quad;
        case 'p':
            return MeldType::pair;
        case 'n':
            return MeldType::none;
        default:
            return std::nullopt;
    }
}

}  // namespace

RecordedDecision RecordedDecision::of(const AIController& c, Kind kind_in, int32_t seat_in) {
    RecordedDecision d;
    d.kind = kind_in;
    d.seat = seat_in;
    const LogicalHand& h = c.sim_hand;
    d.tiles = h.tiles;
    d.melds = h.melds;
    d.open = h.open;
    d.tenpai = h.tenpai;
    d.hand_open = c.hand_open;
    d.seat_wind = h.seat_wind;
    if (h.doras) d.doras = *h.doras;
    d.visible = c.visible_tiles.visible_tiles;
    d.discard_row = c.discard_row;
    d.offered = kind_in == Kind::call ? c.call : MahjongTileData::nullTile();
    return d;
}

void RecordedDecision::loadInto(AIController& c) const {
    LogicalHand h;
    h.tiles = tiles;
    h.melds = melds;
    h.open = open;
    h.tenpai = tenpai;
    h.seat_wind = seat_wind;
    h.direction = static_cast<DiscardDir>(seat);
    c.visible_tiles.visible_tiles = visible;
    h.visible_tiles = &c.visible_tiles;
    h.doras = &doras;
    c.sim_hand = h;
    c.discard_row = discard_row;
    c.hand_open = hand_open;
    c.call = offered;
}

std::string RecordedDecision::toLine() const {
    std::string s;
    s += kind == Kind::call ? 'C' : 'D';
    s += '|';
    s += std::to_string(seat);
    s += '|';
    s += tileListString(tiles);
    s += '|';
    for (size_t i = 0; i < melds.size(); ++i) {
        if (i) s += ',';
        s += meldLetter(melds[i].meld_type);
        s += melds[i].open ? 'o' : 'c';
        s += ':';
        TileList group;
        for (const MahjongTileData& t : melds[i].group) group.push_back(t);
        s += tileListString(group);
    }
    s += '|';
    s += open ? '1' : '0';
    s += tenpai ? '1' : '0';
    s += hand_open ? '1' : '0';
    s += '|';
    s += std::to_string(seat_wind);
    s += '|';
    s += tileListString(doras);
    s += '|';
    for (const int32_t n : visible) s += static_cast<char>('0' + (n < 0 ? 0 : n > 9 ? 9 : n));
    s += '|';
    s += tileListString(discard_row);
    s += '|';
    s += offered.isValid() ? offered.getShortName() : "-";
    return s;
}

std::optional<RecordedDecision> RecordedDecision::fromLine(std::string_view line,
                                                           std::string& error) {
    const std::vector<std::string_view> f = split(line, '|');
    if (f.size() != 10) {
        error = "expected 10 fields, found " + std::to_string(f.size());
        return std::nullopt;
    }
    RecordedDecision d;
    if (f[0] != "D" && f[0] != "C") {
        error = "unknown decision kind \"" + std::string(f[0]) + "\"";
        return std::nullopt;
    }
    d.kind = f[0] == "C" ? Kind::call : Kind::discard;
    if (f[1].size() != 1 || f[1][0] < '0' || f[1][0] > '3') {
        error = "bad seat \"" + std::string(f[1]) + "\"";
        return std::nullopt;
    }
    d.seat = f[1][0] - '0';
    if (ParseError e = parseTileList(f[2], d.tiles)) {
        error = "tiles: " + e.message;
        return std::nullopt;
    }
    if (!f[3].empty()) {
        for (std::string_view m : split(f[3], ',')) {
            const std::optional<MeldType> type = m.size() > 3 ? meldOfLetter(m[0]) : std::nullopt;
            if (!type || (m[1] != 'o' && m[1] != 'c') || m[2] != ':') {
                error = "bad meld \"" + std::string(m) + "\"";
                return std::nullopt;
            }
            TileList group;
            if (ParseError e = parseTileList(m.substr(3), group); e || group.size() > 4) {
                error = "meld: " + (e ? e.message : std::string("more than four tiles"));
                return std::nullopt;
            }
            d.melds.push_back(MeldData(group, *type, m[1] == 'o'));
        }
    }
    if (f[4].size() != 3) {
        error = "bad flags \"" + std::string(f[4]) + "\"";
        return std::nullopt;
    }
    d.open = f[4][0] == '1';
    d.tenpai = f[4][1] == '1';
    d.hand_open = f[4][2] == '1';
    const std::string wind(f[5]);
    if (wind != "11" && wind != "12" && wind != "13" && wind != "14") {
        error = "bad seat wind \"" + wind + "\"";
        return std::nullopt;
    }
    d.seat_wind = std::stoi(wind);
    if (ParseError e = parseTileList(f[6], d.doras)) {
        error = "doras: " + e.message;
        return std::nullopt;
    }
    if (f[7].size() != 34) {
        error = "expected 34 counts";
        return std::nullopt;
    }
    for (size_t k = 0; k < 34; ++k) {
        if (f[7][k] < '0' || f[7][k] > '9') {
            error = "bad count";
            return std::nullopt;
        }
        d.visible[k] = f[7][k] - '0';
    }
    if (ParseError e = parseTileList(f[8], d.discard_row)) {
        error = "discard row: " + e.message;
        return std::nullopt;
    }
    if (f[9] == "-") {
        d.offered = MahjongTileData::nullTile();
    } else if (!parseShortName(f[9], d.offered)) {
        error = "bad offered tile \"" + std::string(f[9]) + "\"";
        return std::nullopt;
    }
    return d;
}

std::vector<RecordedDecision> readDecisions(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return {};
    }
    std::vector<RecordedDecision> out;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        std::optional<RecordedDecision> d = RecordedDecision::fromLine(line, error);
        if (!d) {
            error.insert(0, path + ":" + std::to_string(number) + ": ");
            return {};
        }
        out.push_back(*d);
    }
    return out;
}

bool writeDecisions(const std::string& path, const std::vector<RecordedDecision>& decisions) {
    std::ofstream out(path);
    if (!out) return false;
    out << "# computer-seat decisions from self-play; format in bench/selfplay_hands.hpp\n";
    for (const RecordedDecision& d : decisions) out << d.toLine() << '\n';
    return static_cast<bool>(out);
}

AISeat ReplaySeat::seam() {
    AISeat s;
    s.discard_requests = &discard_requests;
    s.keep_requests = &keep_requests;
    s.logic = &logic;
    return s;
}

}  // namespace riichi
