// Match records: tile codes, call strings, and the tenhou.net/6 JSON reader and writer.
//
// Sections: tiles, calls, writing, reading.
#include "records/match_record.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/data_folder.hpp"
#include "engine/json.hpp"

namespace riichi::records {

using engine::Json;
using engine::parseJson;

// ---- tiles ---------------------------------------------------------------------------

int32_t tileCode(const MahjongTileData& t) {
    return recordTileCode(t);
}

MahjongTileData tileFromCode(int32_t code) {
    if (code >= 51 && code <= 53) code = 10 * (code - 50) + 5;
    const int32_t v = code % 10;
    switch (code / 10) {
        case 1:
            if (v >= 1) return {static_cast<TileValue>(v), TileSuit::man};
            break;
        case 2:
            if (v >= 1) return {static_cast<TileValue>(v), TileSuit::circle};
            break;
        case 3:
            if (v >= 1) return {static_cast<TileValue>(v), TileSuit::bamboo};
            break;
        case 4:
            if (v >= 1 && v <= 4)
                return {static_cast<TileValue>(static_cast<int32_t>(TileValue::east) + v - 1),
                        TileSuit::wind};
            if (v >= 5 && v <= 7)
                return {static_cast<TileValue>(static_cast<int32_t>(TileValue::white) + v - 5),
                        TileSuit::dragon};
            break;
        default:
            break;
    }
    return MahjongTileData::nullTile();
}

bool isTileCode(int32_t code) {
    return tileFromCode(code).isValid();
}

int32_t kindOfCode(int32_t code) {
    const MahjongTileData t = tileFromCode(code);
    return t.isValid() ? t.realKind() : -1;
}

std::string RoundLog::name() const {
    static const char kWinds[] = "ESWN";
    std::string s;
    s += kWinds[(kyoku / 4) % 4];
    s += static_cast<char>('1' + kyoku % 4);
    if (honba > 0) {
        s += '-';
        s += std::to_string(honba);
    }
    return s;
}

// ---- calls ---------------------------------------------------------------------------

namespace {
std::string two(int32_t code) {
    return std::to_string(code);
}
// Tiles written before the marker, for a claim from `from` (1 left, 2 across, 3 right).
size_t markerSlot(CallEntry::Kind kind, int32_t from) {
    if (kind == CallEntry::Kind::chi || from <= 1) return 0;
    if (from == 2) return 1;
    return kind == CallEntry::Kind::open_kan ? 3 : 2;
}
}  // namespace

std::string callText(const CallEntry& c) {
    std::string s;
    if (c.kind == CallEntry::Kind::closed_kan) {
        for (int32_t t : c.own) s += two(t);
        s += 'a';
        return s += two(c.called);
    }
    const char marker = c.kind == CallEntry::Kind::chi        ? 'c'
                        : c.kind == CallEntry::Kind::pon      ? 'p'
                        : c.kind == CallEntry::Kind::open_kan ? 'm'
                                                              : 'k';
    const size_t slot = markerSlot(c.kind, c.from);
    for (size_t i = 0; i <= c.own.size(); ++i) {
        if (i == slot) {
            s += marker;
            s += two(c.called);
        }
        if (i < c.own.size()) s += two(c.own[i]);
    }
    return s;
}

bool parseCall(std::string_view text, CallEntry& out) {
    std::vector<int32_t> tiles;
    char marker = 0;
    size_t before = 0;  // tiles written before the marker
    for (size_t i = 0; i < text.size();) {
        const char ch = text[i];
        if (ch >= 'a' && ch <= 'z') {
            if (marker) return false;
            marker = ch;
            before = tiles.size();
            ++i;
            continue;
        }
        if (i + 1 >= text.size() || ch < '1' || ch > '9' || text[i + 1] < '0' || text[i + 1] > '9')
            return false;
        const int32_t code = (ch - '0') * 10 + (text[i + 1] - '0');
        if (!isTileCode(code)) return false;
        tiles.push_back(code);
        i += 2;
    }
    CallEntry c;
    switch (marker) {
        case 'c':
            if (tiles.size() != 3 || before != 0) return false;
            c.kind = CallEntry::Kind::chi;
            c.from = 1;
            break;
        case 'p':
            if (tiles.size() != 3 || before > 2) return false;
            c.kind = CallEntry::Kind::pon;
            c.from = static_cast<int32_t>(before) + 1;
            break;
        case 'm':
            if (tiles.size() != 4 || (before != 0 && before != 1 && before != 3)) return false;
            c.kind = CallEntry::Kind::open_kan;
            c.from = before == 3 ? 3 : static_cast<int32_t>(before) + 1;
            break;
        case 'k':
            if (tiles.size() != 4 || before > 2) return false;
            c.kind = CallEntry::Kind::added_kan;
            c.from = static_cast<int32_t>(before) + 1;
            break;
        case 'a':
            if (tiles.size() != 4 || before != 3) return false;
            c.kind = CallEntry::Kind::closed_kan;
            c.from = 0;
            break;
        default:
            return false;
    }
    c.called = tiles[before];
    for (size_t i = 0; i < tiles.size(); ++i)
        if (i != before) c.own.push_back(tiles[i]);
    out = std::move(c);
    return true;
}

// ---- writing -------------------------------------------------------------------------

int64_t handValue(const WinResult& win) {
    const std::string_view text = win.points_text;
    const size_t end = text.rfind("点");
    const auto whole = [&] {
        return win.winner >= 0 && win.winner < 4
                   ? int64_t{win.deltas[static_cast<size_t>(win.winner)]}
                   : int64_t{0};
    };
    if (end == std::string_view::npos) return whole();
    // The payment is the run of digits and at most one '-' just before "点".
    size_t from = end;
    while (from > 0 &&
           (std::isdigit(static_cast<unsigned char>(text[from - 1])) || text[from - 1] == '-'))
        --from;
    const std::string_view amount = text.substr(from, end - from);
    const auto number = [](std::string_view digits, int64_t& out) {
        if (digits.empty() || digits.size() > 9) return false;
        out = 0;
        for (const char c : digits) {
            if (c < '0' || c > '9') return false;
            out = out * 10 + (c - '0');
        }
        return true;
    };
    int64_t a = 0, b = 0;
    if (const size_t dash = amount.find('-'); dash != std::string_view::npos) {
        if (!number(amount.substr(0, dash), a) || !number(amount.substr(dash + 1), b))
            return whole();
        return 2 * a + b;
    }
    if (!number(amount, a)) return whole();
    return text.substr(end).find("∀") != std::string_view::npos ? 3 * a : a;
}

bool isAbortiveDrawName(std::string_view name) {
    for (const char* n : {"九種九牌", "四風連打", "四家立直", "四槓散了", "三家和了"})
        if (name == n) return true;
    return false;
}

namespace {
Json ints(const std::vector<int32_t>& v) {
    Json a = Json::array();
    for (int32_t x : v) a.push(Json(x));
    return a;
}
Json ints(const std::array<int32_t, 4>& v) {
    return ints(std::vector<int32_t>(v.begin(), v.end()));
}

Json drawJson(const DrawEntry& d) {
    return d.call ? Json(callText(*d.call)) : Json(d.tile);
}

Json discardJson(const DiscardEntry& d) {
    if (d.kan) return Json(callText(*d.kan));
    const int32_t tile = d.tsumogiri ? kTsumogiri : d.tile;
    if (d.riichi) {
        std::string r = "r";
        r += std::to_string(tile);
        return Json(std::move(r));
    }
    return Json(tile);
}

Json resultJson(const RoundResult& r) {
    Json a = Json::array();
    a.push(Json(r.name));
    if (r.kind == RoundResult::Kind::draw) {
        // An abortive draw pays nothing: the format gives it no deltas.
        if (!isAbortiveDrawName(r.name)) a.push(ints(r.deltas));
        return a;
    }
    for (const WinResult& w : r.wins) {
        a.push(ints(w.deltas));
        Json info = Json::array({Json(w.winner), Json(w.from), Json(w.pao), Json(w.points_text)});
        for (const std::string& y : w.yaku) info.push(Json(y));
        a.push(std::move(info));
    }
    return a;
}

Json roundJson(const RoundLog& r) {
    Json a = Json::array();
    a.push(ints(std::vector<int32_t>{r.kyoku, r.honba, r.deposits}));
    a.push(ints(r.scores));
    a.push(ints(r.dora));
    a.push(ints(r.ura));
    for (const SeatLog& s : r.seats) {
        a.push(ints(s.hand));
        Json draws = Json::array();
        for (const DrawEntry& d : s.draws) draws.push(drawJson(d));
        a.push(std::move(draws));
        Json discards = Json::array();
        for (const DiscardEntry& d : s.discards) discards.push(discardJson(d));
        a.push(std::move(discards));
    }
    a.push(resultJson(r.result));
    return a;
}
}  // namespace

std::string writeRecord(const MatchRecord& m) {
    Json title = Json::array();
    for (const std::string& t : m.title) title.push(Json(t));
    Json names = Json::array();
    for (const std::string& n : m.names) names.push(Json(n));
    Json rule = Json::object({{"disp", Json(m.rule.disp)},
                              {"name", Json(m.rule.name)},
                              {"aka", Json(m.rule.aka ? 1 : 0)},
                              {"preset", Json(m.rule.preset)},
                              {"winds", Json(m.rule.winds)},
                              {"starting_points", Json(m.rule.starting_points)}});
    if (!m.rule.opponents.empty()) rule.set("opponents", Json(m.rule.opponents));
    // One round per line: a reader of the file (or a diff) sees the rounds apart.
    std::string out =
        "{\"title\":" + title.dump() + ",\"name\":" + names.dump() + ",\"rule\":" + rule.dump();
    if (m.seed != 0) out += ",\"seed\":\"" + std::to_string(m.seed) + "\"";
    if (m.ended_at != 0) out += ",\"ended_at\":" + std::to_string(m.ended_at);
    if (m.final_scores) {
        // "sc": final points and the change over the match in thousands, by seat.
        Json sc = Json::array();
        for (int32_t p : *m.final_scores) {
            sc.push(Json(p));
            sc.push(Json(static_cast<double>(int64_t{p} - m.rule.starting_points) / 1000.0));
        }
        out += ",\"sc\":" + sc.dump();
    }
    out += ",\"log\":[";
    for (size_t i = 0; i < m.rounds.size(); ++i) {
        out += i ? ",\n" : "\n";
        roundJson(m.rounds[i]).dumpTo(out);
    }
    out += "\n]";
    const bool shuffled = std::any_of(m.rounds.begin(), m.rounds.end(),
                                      [](const RoundLog& r) { return r.shuffle.has_value(); });
    if (shuffled) {
        out += ",\"shuffle\":[";
        for (size_t i = 0; i < m.rounds.size(); ++i) {
            out += i ? ",\n" : "\n";
            const std::optional<WallShuffle>& w = m.rounds[i].shuffle;
            if (!w) {
                out += "null";
                continue;
            }
            Json wall = Json::array();
            for (int32_t c : w->wall) wall.push(Json(c));
            Json::object(
                {{"wall", std::move(wall)}, {"salt", Json(w->salt)}, {"sha256", Json(w->sha256)}})
                .dumpTo(out);
        }
        out += "\n]";
    }
    out += "}\n";
    return out;
}

// ---- reading -------------------------------------------------------------------------

namespace {
// Every number a record holds is bounded by what a match can hold, far beyond any real
// one, so that no sum of them (a round's payments, points after them, totals over many
// records in 64 bits) can overflow. A record past a bound is refused.
// Four times the most a seat may start with: every sum of the table's points stays in range.
constexpr int32_t kMaxScore = 40'000'000;
constexpr int32_t kMaxStart = kMaxScore / 4;
// One payment of a win or a draw: more than every seat's points together.
constexpr int32_t kMaxDelta = kMaxScore;
// Winners of one discard: three at most (the fourth seat dealt in).
constexpr size_t kMaxWins = 3;
// Yaku and dora lines of one win: every yaku of a hand and its dora fit many times.
constexpr size_t kMaxYaku = 32;

class Reader {
  public:
    std::string error;

    bool fail(std::string why) {
        error = std::move(why);
        return false;
    }

    bool intList(const Json& j, const std::string& what, std::vector<int32_t>& out, bool tiles) {
        if (!j.isArray()) return fail(what + " is not a list");
        for (size_t i = 0; i < j.items().size(); ++i) {
            const Json& x = j.items()[i];
            if (!x.isInt())
                return fail(what + " entry " + std::to_string(i + 1) + " is not a number");
            if (tiles && !isTileCode(x.asInt()))
                return fail(what + " entry " + std::to_string(i + 1) + ": " +
                            std::to_string(x.asInt()) + " is not a tile");
            out.push_back(x.asInt());
        }
        return true;
    }

    bool four(const Json& j, const std::string& what, std::array<int32_t, 4>& out) {
        std::vector<int32_t> v;
        if (!intList(j, what, v, false)) return false;
        if (v.size() != 4) return fail(what + " must hold 4 numbers");
        for (size_t i = 0; i < 4; ++i) out[i] = v[i];
        return true;
    }

    bool payments(const Json& j, const std::string& what, std::array<int32_t, 4>& out) {
        if (!four(j, what, out)) return false;
        for (int32_t v : out)
            if (v < -kMaxDelta || v > kMaxDelta) return fail(what + ": a payment out of range");
        return true;
    }

    bool draw(const Json& j, const std::string& what, DrawEntry& out) {
        if (j.isInt()) {
            if (!isTileCode(j.asInt()))
                return fail(what + ": " + std::to_string(j.asInt()) + " is not a tile");
            out.tile = j.asInt();
            return true;
        }
        CallEntry c;
        if (!j.isString() || !parseCall(j.string(), c))
            return fail(what + ": " + j.dump() + " is not a tile or a claim");
        if (c.kind == CallEntry::Kind::closed_kan || c.kind == CallEntry::Kind::added_kan)
            return fail(what + ": " + j.dump() + " is a kan from the hand, written among draws");
        out.call = c;
        return true;
    }

    bool discard(const Json& j, const std::string& what, DiscardEntry& out) {
        if (j.isInt()) {
            const int32_t v = j.asInt();
            if (v == kTsumogiri) {
                out.tsumogiri = true;
                return true;
            }
            if (v != 0 && !isTileCode(v))
                return fail(what + ": " + std::to_string(v) + " is not a tile");
            out.tile = v;
            return true;
        }
        if (!j.isString()) return fail(what + ": " + j.dump() + " is not a discard");
        const std::string& s = j.string();
        if (s.size() == 3 && s[0] == 'r') {
            const int32_t v = (s[1] - '0') * 10 + (s[2] - '0');
            if (s[1] < '0' || s[1] > '9' || s[2] < '0' || s[2] > '9' ||
                (v != kTsumogiri && !isTileCode(v)))
                return fail(what + ": " + engine::jsonString(s) + " is not a riichi discard");
            out.riichi = true;
            if (v == kTsumogiri)
                out.tsumogiri = true;
            else
                out.tile = v;
            return true;
        }
        CallEntry c;
        if (!parseCall(s, c) ||
            (c.kind != CallEntry::Kind::closed_kan && c.kind != CallEntry::Kind::added_kan))
            return fail(what + ": " + engine::jsonString(s) +
                        " is not a discard or a kan from the hand");
        out.kan = c;
        return true;
    }

    bool result(const Json& j, const std::string& round, RoundResult& out) {
        if (!j.isArray() || j.items().empty() || !j.items()[0].isString())
            return fail("round " + round + ": the result is not a list starting with its name");
        const std::vector<Json>& a = j.items();
        out.name = a[0].string();
        if (out.name != "和了") {
            out.kind = RoundResult::Kind::draw;
            if (a.size() >= 2 &&
                !payments(a[1], "round " + round + ": the draw's deltas", out.deltas))
                return false;
            return true;
        }
        out.kind = RoundResult::Kind::win;
        if (a.size() < 3 || a.size() % 2 != 1)
            return fail("round " + round + ": a win needs its deltas and its details");
        if (a.size() > 1 + 2 * kMaxWins)
            return fail("round " + round + ": more than " + std::to_string(kMaxWins) + " wins");
        for (size_t i = 1; i + 1 < a.size(); i += 2) {
            WinResult w;
            const std::string what = "round " + round + ": win " + std::to_string(i / 2 + 1);
            if (!payments(a[i], what + "'s deltas", w.deltas)) return false;
            const Json& info = a[i + 1];
            if (!info.isArray() || info.items().size() < 4 || !info.items()[0].isInt() ||
                !info.items()[1].isInt() || !info.items()[2].isInt() || !info.items()[3].isString())
                return fail(what + ": details must be [winner, from, pao, points text, yaku..]");
            w.winner = info.items()[0].asInt();
            w.from = info.items()[1].asInt();
            w.pao = info.items()[2].asInt();
            if (w.winner < 0 || w.winner > 3 || w.from < 0 || w.from > 3 || w.pao < 0 || w.pao > 3)
                return fail(what + ": a seat out of 0 .. 3");
            w.points_text = info.items()[3].string();
            if (info.items().size() > 4 + kMaxYaku)
                return fail(what + ": more than " + std::to_string(kMaxYaku) + " yaku");
            for (size_t k = 4; k < info.items().size(); ++k) {
                if (!info.items()[k].isString()) return fail(what + ": a yaku is not a text");
                w.yaku.push_back(info.items()[k].string());
            }
            for (size_t s = 0; s < 4; ++s) out.deltas[s] += w.deltas[s];
            out.wins.push_back(std::move(w));
        }
        return true;
    }

    bool round(const Json& j, size_t index, RoundLog& out) {
        const std::string at = "round " + std::to_string(index + 1);
        if (!j.isArray() || j.items().size() != 17)
            return fail(at + ": a round is a list of 17 entries");
        const std::vector<Json>& a = j.items();
        std::vector<int32_t> head;
        if (!intList(a[0], at + ": [round, honba, deposits]", head, false)) return false;
        if (head.size() != 3) return fail(at + ": [round, honba, deposits] must hold 3 numbers");
        // Far beyond any match, and small enough that the table's point sums cannot overflow.
        constexpr int32_t kMaxSticks = 10000;
        if (head[0] < 0 || head[0] > 15 || head[1] < 0 || head[2] < 0 || head[1] > kMaxSticks ||
            head[2] > kMaxSticks)
            return fail(at + ": [round, honba, deposits] out of range");
        out.kyoku = head[0];
        out.honba = head[1];
        out.deposits = head[2];
        const std::string name = out.name();
        if (!four(a[1], "round " + name + ": the starting scores", out.scores)) return false;
        for (int32_t v : out.scores)
            if (v < -kMaxScore || v > kMaxScore)
                return fail("round " + name + ": a starting score out of range");
        if (!intList(a[2], "round " + name + ": the dora indicators", out.dora, true)) return false;
        if (!intList(a[3], "round " + name + ": the ura-dora indicators", out.ura, true))
            return false;
        if (out.dora.empty()) return fail("round " + name + ": no dora indicator");
        for (size_t s = 0; s < 4; ++s) {
            SeatLog& seat = out.seats[s];
            const std::string who = "round " + name + ": seat " + std::to_string(s) + "'s ";
            if (!intList(a[4 + 3 * s], who + "hand", seat.hand, true)) return false;
            if (seat.hand.size() != 13) return fail(who + "hand does not hold 13 tiles");
            const Json& draws = a[5 + 3 * s];
            const Json& discards = a[6 + 3 * s];
            if (!draws.isArray()) return fail(who + "draws are not a list");
            if (!discards.isArray()) return fail(who + "discards are not a list");
            for (size_t i = 0; i < draws.items().size(); ++i) {
                DrawEntry d;
                if (!draw(draws.items()[i], who + "draw " + std::to_string(i + 1), d)) return false;
                seat.draws.push_back(std::move(d));
            }
            for (size_t i = 0; i < discards.items().size(); ++i) {
                DiscardEntry d;
                if (!discard(discards.items()[i], who + "discard " + std::to_string(i + 1), d))
                    return false;
                seat.discards.push_back(std::move(d));
            }
        }
        return result(a[16], name, out.result);
    }

    // The walls the table committed to, one entry (or null) per round.
    bool shuffle(const Json& sh, MatchRecord& out) {
        if (!sh.isArray() || sh.items().size() != out.rounds.size())
            return fail("\"shuffle\" must list one entry per round of \"log\"");
        for (size_t i = 0; i < out.rounds.size(); ++i) {
            const Json& e = sh.items()[i];
            if (e.isNull()) continue;
            const std::string where = "round " + out.rounds[i].name() + "'s shuffle entry";
            const Json* wall = e.isObject() ? e.find("wall") : nullptr;
            const Json* salt = e.isObject() ? e.find("salt") : nullptr;
            const Json* hash = e.isObject() ? e.find("sha256") : nullptr;
            if (!wall || !wall->isArray() || !salt || !salt->isString() || !hash ||
                !hash->isString())
                return fail(where + " must hold \"wall\", \"salt\" and \"sha256\"");
            WallShuffle w;
            for (const Json& c : wall->items()) {
                if (!c.isInt()) return fail(where + ": the wall lists a tile that is no number");
                w.wall.push_back(c.asInt());
            }
            w.salt = salt->string();
            w.sha256 = hash->string();
            out.rounds[i].shuffle = std::move(w);
        }
        return true;
    }

    bool match(const Json& j, MatchRecord& out) {
        if (!j.isObject()) return fail("the record is not a JSON object");
        if (const Json* t = j.find("title")) {
            if (t->isString()) {
                out.title = {t->string()};
            } else if (t->isArray()) {
                out.title.clear();
                for (const Json& x : t->items())
                    if (x.isString()) out.title.push_back(x.string());
            }
        }
        if (const Json* n = j.find("name")) {
            if (!n->isArray() || n->items().size() != 4)
                return fail("\"name\" must list 4 player names");
            for (size_t i = 0; i < 4; ++i)
                out.names[i] = n->items()[i].isString() ? n->items()[i].string() : "";
        }
        out.rule.winds = 0;  // unless the rule block says, the rounds tell
        if (const Json* r = j.find("rule"); r && r->isObject()) {
            if (const Json* d = r->find("disp"); d && d->isString()) out.rule.disp = d->string();
            if (const Json* n = r->find("name"); n && n->isString()) out.rule.name = n->string();
            if (const Json* a = r->find("aka"); a && a->isInt()) out.rule.aka = a->asInt() != 0;
            if (const Json* p = r->find("preset"); p && p->isString())
                out.rule.preset = p->string();
            if (const Json* w = r->find("winds"); w && w->isInt()) out.rule.winds = w->asInt();
            if (const Json* o = r->find("opponents"); o && o->isString())
                out.rule.opponents = o->string();
            if (const Json* s = r->find("starting_points"); s && s->isInt()) {
                if (s->asInt() < 0 || s->asInt() > kMaxStart)
                    return fail("the rule block's starting points out of range");
                out.rule.starting_points = s->asInt();
            }
        }
        if (const Json* s = j.find("seed"); s && s->isString())
            out.seed = std::strtoull(s->string().c_str(), nullptr, 10);
        // A time outside what 64 bits hold (a hand-edited 1e300) is an unknown time.
        if (const Json* e = j.find("ended_at");
            e && e->isNumber() && std::fabs(e->number()) < 9.0e18)
            out.ended_at = static_cast<int64_t>(e->number());
        if (const Json* sc = j.find("sc"); sc && sc->isArray() && sc->items().size() == 8) {
            std::array<int32_t, 4> f{};
            bool ok = true;
            for (size_t i = 0; i < 4; ++i) {
                ok = ok && sc->items()[2 * i].isInt();
                if (ok) f[i] = sc->items()[2 * i].asInt();
            }
            if (ok)
                for (int32_t p : f)
                    if (p < -kMaxScore || p > kMaxScore) return fail("a final score out of range");
            if (ok) out.final_scores = f;
        }
        const Json* log = j.find("log");
        if (!log || !log->isArray()) return fail("the record has no \"log\" list of rounds");
        if (log->items().empty()) return fail("the record holds no round");
        for (size_t i = 0; i < log->items().size(); ++i) {
            RoundLog r;
            if (!round(log->items()[i], i, r)) return false;
            out.rounds.push_back(std::move(r));
        }
        if (const Json* sh = j.find("shuffle"); sh && !shuffle(*sh, out)) return false;
        if (out.rule.winds != 1 && out.rule.winds != 2)
            out.rule.winds = out.rounds.back().kyoku >= 4 ? 2 : 1;
        return true;
    }
};
}  // namespace

bool readRecord(std::string_view text, MatchRecord& out, std::string& error) {
    Json j;
    if (!parseJson(text, j, error, "the record")) return false;
    Reader r;
    MatchRecord m;
    if (!r.match(j, m)) {
        error = r.error;
        return false;
    }
    out = std::move(m);
    return true;
}

bool loadRecord(const std::filesystem::path& path, MatchRecord& out, std::string& error) {
    // A real record takes a few KB; the size is checked before a byte is read.
    std::string bytes, why;
    switch (engine::readRegularFile(path, kMaxRecordFileBytes, bytes, why)) {
        case engine::ReadOutcome::read:
            break;
        case engine::ReadOutcome::missing:
            error = path.string() + ": no such file";
            return false;
        case engine::ReadOutcome::refused:
            error = path.string() + ": " + why;
            return false;
    }
    if (!readRecord(bytes, out, error)) {
        error = path.string() + ": " + error;
        return false;
    }
    return true;
}

}  // namespace riichi::records
