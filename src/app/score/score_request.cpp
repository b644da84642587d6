// Reading riichi-score's arguments into a request, then the checks a request
// must pass before it reaches the rules: tile names, meld shapes, the hand's
// size, the number of copies of each tile, and circumstances that exclude
// each other. Every refusal names the token it stopped at.
#include "app/score/score_request.hpp"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tiles/short_names.hpp"

namespace riichi::score {
namespace {

// ---- option table ------------------------------------------------------------------

enum class Opt : int32_t {
    json,
    batch,
    help,
    version,
    verbose,
    ron,
    tsumo,
    riichi,
    double_riichi,
    ippatsu,
    haitei,
    houtei,
    rinshan,
    chankan,
    first_draw,
    chi,
    pon,
    kan,
    closed_kan,
    seat_wind,
    round_wind,
    dora,
    ura,
    honba,
    deposits,
    rules
};

struct OptionInfo {
    std::string_view name;
    Opt opt;
    bool takes_value;
};

constexpr std::array<OptionInfo, 26> kOptions = {{
    {"--json", Opt::json, false},
    {"--batch", Opt::batch, true},
    {"--help", Opt::help, false},
    {"--version", Opt::version, false},
    {"--verbose", Opt::verbose, false},
    {"--ron", Opt::ron, false},
    {"--tsumo", Opt::tsumo, false},
    {"--riichi", Opt::riichi, false},
    {"--double-riichi", Opt::double_riichi, false},
    {"--ippatsu", Opt::ippatsu, false},
    {"--haitei", Opt::haitei, false},
    {"--houtei", Opt::houtei, false},
    {"--rinshan", Opt::rinshan, false},
    {"--chankan", Opt::chankan, false},
    {"--first-draw", Opt::first_draw, false},
    {"--chi", Opt::chi, true},
    {"--pon", Opt::pon, true},
    {"--kan", Opt::kan, true},
    {"--closed-kan", Opt::closed_kan, true},
    {"--seat-wind", Opt::seat_wind, true},
    {"--round-wind", Opt::round_wind, true},
    {"--dora", Opt::dora, true},
    {"--ura", Opt::ura, true},
    {"--honba", Opt::honba, true},
    {"--deposits", Opt::deposits, true},
    {"--rules", Opt::rules, true},
}};

const OptionInfo* findOption(std::string_view name) {
    for (const OptionInfo& o : kOptions)
        if (o.name == name) return &o;
    return nullptr;
}

ArgError fail(std::string message) {
    return ArgError{std::move(message)};
}

// ---- values ------------------------------------------------------------------------

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

/// The hand: short names separated by blanks, the last one marked '*'. Read token by
/// token without keeping them, so a huge hand costs no more than its text.
ArgError parseHand(std::string_view text, TileList& out) {
    const auto skipBlanks = [&text](size_t i) {
        while (i < text.size() && isBlank(text[i])) ++i;
        return i;
    };
    bool marked = false;
    std::string_view token;  // the last one read
    for (size_t i = skipBlanks(0); i < text.size();) {
        size_t j = i;
        while (j < text.size() && !isBlank(text[j])) ++j;
        token = text.substr(i, j - i);
        i = skipBlanks(j);
        const bool last = i >= text.size();
        const bool star = token.front() == '*';
        const std::string_view name = star ? token.substr(1) : token;
        if (name.empty())
            return fail("a lone \"*\" in the hand: join it to the winning tile, as in \"*dr\"");
        MahjongTileData tile;
        if (!parseShortName(name, tile))
            return fail("unknown tile " + quoteToken(token) + " in the hand");
        if (star && !last)
            return fail("misplaced \"*\" on " + quoteToken(token) +
                        ": only the winning tile is marked, and it goes last");
        if (out.full()) return fail("too many tiles in the hand at " + quoteToken(token));
        out.push_back(tile);
        marked = marked || star;
    }
    if (token.empty()) return fail("the hand holds no tiles");
    if (!marked) {
        std::string example(1, '*');
        example += token;
        return fail("the winning tile is not marked: write \"*\" before the last tile, as in " +
                    quoteToken(example));
    }
    return {};
}

std::string meldText(const CalledMeld& m) {
    return m.option + " " + quoteToken(tileListString(m.tiles));
}

ArgError parseMeld(Opt opt, std::string_view option, std::string_view value, CalledMeld& out) {
    out.option = std::string(option);
    out.open = opt != Opt::closed_kan;
    out.type = opt == Opt::chi   ? MeldType::straight
               : opt == Opt::pon ? MeldType::triple
                                 : MeldType::quad;
    if (const ParseError e = parseTileList(value, out.tiles))
        return fail(std::string(option) + ": " + e.message);
    const size_t want = out.type == MeldType::quad ? 4 : 3;
    if (out.tiles.size() != want)
        return fail(meldText(out) + " needs " + std::to_string(want) + " tiles, not " +
                    std::to_string(out.tiles.size()));
    if (out.type == MeldType::straight) {
        TileList sorted = out.tiles;
        for (size_t i = 1; i < sorted.size(); ++i)
            for (size_t j = i; j > 0 && tileOrderLess(sorted[j], sorted[j - 1]); --j)
                std::swap(sorted[j], sorted[j - 1]);
        const bool run = !sorted[0].isHonor() && sorted[0].suit == sorted[2].suit &&
                         sorted[1].value() == sorted[0].value() + 1 &&
                         sorted[2].value() == sorted[0].value() + 2 &&
                         sorted[1].suit == sorted[0].suit;
        if (!run) return fail(meldText(out) + " is not a run of three in one suit");
        out.tiles = sorted;
    } else {
        for (const MahjongTileData& t : out.tiles)
            if (!(t == out.tiles[0]))
                return fail(meldText(out) + " is not " + (want == 4 ? "four" : "three") +
                            " of a kind");
    }
    return {};
}

ArgError parseIndicators(std::string_view option, std::string_view value, TileList& out) {
    if (const ParseError e = parseTileList(value, out))
        return fail(std::string(option) + ": " + e.message);
    if (out.size() > kMaxIndicators)
        return fail(std::string(option) + " " + quoteToken(value) + ": " +
                    std::to_string(out.size()) + " indicators, but a table shows at most " +
                    std::to_string(kMaxIndicators));
    return {};
}

ArgError parseWind(std::string_view option, std::string_view value, TileValue& out) {
    static constexpr std::array<std::pair<std::string_view, TileValue>, 4> kWinds = {{
        {"we", TileValue::east},
        {"ws", TileValue::south},
        {"ww", TileValue::west},
        {"wn", TileValue::north},
    }};
    for (const auto& [name, wind] : kWinds) {
        if (value == name) {
            out = wind;
            return {};
        }
    }
    return fail("bad wind " + quoteToken(value) + " for " + std::string(option) +
                ": use we, ws, ww or wn");
}

ArgError parseCount(std::string_view option, std::string_view value, int32_t max, int32_t& out) {
    const auto refuse = [&] {
        return fail("bad number " + quoteToken(value) + " for " + std::string(option) +
                    ": use a whole number from 0 to " + std::to_string(max));
    };
    if (value.empty()) return refuse();
    int64_t n = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return refuse();
        n = n * 10 + (c - '0');
        if (n > max) return refuse();
    }
    out = static_cast<int32_t>(n);
    return {};
}

// ---- whole-request checks ------------------------------------------------------------

ArgError checkSize(const ScoreRequest& r) {
    const size_t total = r.concealed.size() + 3 * r.melds.size();
    if (total == 14) return {};
    return fail("wrong hand size: " + std::to_string(r.concealed.size()) + " concealed tiles and " +
                std::to_string(r.melds.size()) + " melds (3 tiles each) make " +
                std::to_string(total) + ", a winning hand makes 14");
}

ArgError checkCopies(const ScoreRequest& r) {
    std::array<int32_t, 34> counts{};
    const auto add = [&counts](const TileList& list) {
        for (const MahjongTileData& t : list) ++counts[static_cast<size_t>(t.toInt())];
    };
    add(r.concealed);
    for (const CalledMeld& m : r.melds) add(m.tiles);
    add(r.dora_indicators);
    add(r.ura_indicators);
    for (size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] > 4) {
            const std::string name =
                MahjongTileData::fromInt(static_cast<int32_t>(i)).getShortName();
            return fail("a fifth copy of \"" + name + "\": the hand, melds and indicators hold " +
                        std::to_string(counts[i]) + " (the set has 4)");
        }
    }
    return {};
}

// Red fives: one per suit, and only in the rule set that has them.
ArgError checkRedFives(const ScoreRequest& r) {
    std::array<int32_t, 3> reds{};
    std::string first;
    const auto add = [&](const TileList& list) {
        for (const MahjongTileData& t : list) {
            if (!t.red_five) continue;
            ++reds[static_cast<size_t>(t.suit)];
            if (first.empty()) first = t.getShortName();
        }
    };
    add(r.concealed);
    for (const CalledMeld& m : r.melds) add(m.tiles);
    add(r.dora_indicators);
    add(r.ura_indicators);
    if (first.empty()) return {};
    if (r.rules != RulePreset::standard)
        return fail("a red five \"" + first +
                    "\" in classic rules, which have none: add --rules standard");
    for (size_t s = 0; s < reds.size(); ++s)
        if (reds[s] > 1) {
            return fail(std::string("a second red five \"") + "bcm"[s] +
                        "0\": the set has one of each suit");
        }
    return {};
}

ArgError checkCircumstances(const ScoreRequest& r) {
    if (r.ron) {
        if (r.haitei)
            return fail(
                "--haitei cannot go with --ron: it is a win on the last drawn tile "
                "(a ron on the last discard is --houtei)");
        if (r.rinshan)
            return fail("--rinshan cannot go with --ron: a win on the replacement tile is a tsumo");
        if (r.first_draw)
            return fail("--first-draw cannot go with --ron: it is a win on the first draw");
    } else {
        if (r.houtei)
            return fail(
                "--houtei needs --ron: it is a win on the last discard "
                "(a tsumo on the last tile is --haitei)");
        if (r.chankan)
            return fail("--chankan needs --ron: it is a win on a tile another seat adds to a quad");
    }
    if (r.ippatsu && !r.riichi) return fail("--ippatsu needs --riichi or --double-riichi");
    if (r.riichi) {
        for (const CalledMeld& m : r.melds) {
            if (m.open)
                return fail(std::string(r.double_riichi ? "--double-riichi" : "--riichi") +
                            " needs a closed hand, but " + meldText(m) + " opens it");
        }
    }
    return {};
}

}  // namespace

// ---- public --------------------------------------------------------------------------

bool ScoreRequest::hasOpenMeld() const {
    for (const CalledMeld& m : melds)
        if (m.open) return true;
    return false;
}

std::string quoteToken(std::string_view token, size_t max_shown) {
    std::string q = "\"";
    const std::string_view shown = token.substr(0, max_shown);
    for (char ch : shown) {
        const auto u = static_cast<unsigned char>(ch);
        if (u < 0x20 || u >= 0x7f || ch == '"' || ch == '\\') {
            static constexpr char kHex[] = "0123456789abcdef";
            q += "\\x";
            q += kHex[u >> 4];
            q += kHex[u & 15];
        } else {
            q += ch;
        }
    }
    if (token.size() > max_shown) q += "...";
    q += '"';
    return q;
}

ArgError parseScoreArgs(const std::vector<std::string>& args, ArgSource source, CliCommand& out) {
    out = CliCommand{};
    ScoreRequest& r = out.request;
    bool have_hand = false;
    bool batch = false;
    bool tsumo = false;            // said outright; the default either way
    std::string first_hand_token;  // what a --batch command line may not also hold

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.size() < 2 || arg[0] != '-') {
            if (first_hand_token.empty()) first_hand_token = arg;
            if (have_hand)
                return fail("unexpected argument " + quoteToken(arg) +
                            ": give the hand as one argument in quotes");
            if (ArgError e = parseHand(arg, r.concealed)) return e;
            have_hand = true;
            continue;
        }
        if (arg == "-h") {
            if (source == ArgSource::batch_line) return fail("-h is not allowed in a batch line");
            out.action = CliAction::help;
            return {};
        }

        const size_t eq = arg.find('=');
        const std::string_view name = std::string_view(arg).substr(0, eq);
        const OptionInfo* info = arg.starts_with("--") ? findOption(name) : nullptr;
        if (!info) return fail("unknown option " + quoteToken(arg));

        std::string_view value;
        if (info->takes_value) {
            if (eq != std::string::npos) {
                value = std::string_view(arg).substr(eq + 1);
            } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
                value = args[++i];
            } else {
                return fail("option " + std::string(name) + " needs a value" +
                            (i + 1 < args.size() ? " (got " + quoteToken(args[i + 1]) + ")" : ""));
            }
        } else if (eq != std::string::npos) {
            return fail("option " + std::string(name) + " takes no value (got " + quoteToken(arg) +
                        ")");
        }
        if (info->opt != Opt::json && info->opt != Opt::batch && info->opt != Opt::verbose &&
            first_hand_token.empty())
            first_hand_token = arg;

        switch (info->opt) {
            case Opt::json:
                out.json = true;
                break;
            case Opt::help:
            case Opt::version:
            case Opt::batch:
                if (source == ArgSource::batch_line)
                    return fail(std::string(name) + " is not allowed in a batch line");
                if (info->opt == Opt::batch) {
                    batch = true;
                    out.batch_path = std::string(value);
                    if (out.batch_path.empty()) return fail("option --batch needs a file name");
                    break;
                }
                out.action = info->opt == Opt::help ? CliAction::help : CliAction::version;
                return {};
            case Opt::verbose:
                if (source == ArgSource::batch_line)
                    return fail("--verbose is not allowed in a batch line");
                out.verbose = true;
                break;
            case Opt::ron:
                if (tsumo)
                    return fail(
                        "--ron cannot go with --tsumo: a win is on a discard or a self-draw");
                r.ron = true;
                break;
            case Opt::tsumo:
                if (r.ron)
                    return fail(
                        "--tsumo cannot go with --ron: a win is on a discard or a self-draw");
                tsumo = true;
                break;
            case Opt::riichi:
                r.riichi = true;
                break;
            case Opt::double_riichi:
                r.riichi = r.double_riichi = true;
                break;
            case Opt::ippatsu:
                r.ippatsu = true;
                break;
            case Opt::haitei:
                r.haitei = true;
                break;
            case Opt::houtei:
                r.houtei = true;
                break;
            case Opt::rinshan:
                r.rinshan = true;
                break;
            case Opt::chankan:
                r.chankan = true;
                break;
            case Opt::first_draw:
                r.first_draw = true;
                break;
            case Opt::chi:
            case Opt::pon:
            case Opt::kan:
            case Opt::closed_kan: {
                CalledMeld m;
                if (ArgError e = parseMeld(info->opt, name, value, m)) return e;
                r.melds.push_back(std::move(m));
                break;
            }
            case Opt::seat_wind:
                if (ArgError e = parseWind(name, value, r.seat_wind)) return e;
                break;
            case Opt::round_wind:
                if (ArgError e = parseWind(name, value, r.round_wind)) return e;
                break;
            case Opt::dora:
                if (ArgError e = parseIndicators(name, value, r.dora_indicators)) return e;
                break;
            case Opt::ura:
                if (ArgError e = parseIndicators(name, value, r.ura_indicators)) return e;
                break;
            case Opt::honba:
                if (ArgError e = parseCount(name, value, kMaxHonba, r.honba)) return e;
                break;
            case Opt::deposits:
                if (ArgError e = parseCount(name, value, kMaxDeposits, r.deposits)) return e;
                break;
            case Opt::rules: {
                const std::optional<RulePreset> p = presetFromName(value);
                if (!p)
                    return fail("bad rules " + quoteToken(value) +
                                " for --rules: use classic or standard");
                r.rules = *p;
                break;
            }
        }
    }

    if (batch) {
        if (!first_hand_token.empty())
            return fail(quoteToken(first_hand_token) +
                        " cannot go with --batch: each line of the batch gives its own hand");
        out.action = CliAction::batch;
        return {};
    }
    if (!have_hand) return fail("no hand given: pass the tiles as one argument in quotes");
    if (ArgError e = checkSize(r)) return e;
    if (ArgError e = checkCopies(r)) return e;
    if (ArgError e = checkRedFives(r)) return e;
    return checkCircumstances(r);
}

const char* scoreUsage() {
    return R"(usage: riichi-score [options] "TILES"
       riichi-score --batch FILE

Scores one winning hand. TILES are the concealed tiles in short names
(b1..b9 bamboo, c1..c9 circles, m1..m9 characters, we ws ww wn winds,
dw dg dr dragons; b0 c0 m0 the red fives of the standard rules) separated
by spaces, the winning tile last and marked *:
  riichi-score "b1 b2 b3 c4 c5 c6 m7 m8 m9 we we dr dr *dr"

Called melds (each may repeat; concealed + 3 per meld must be 14 tiles):
  --chi "b3 b4 b5"          a called run
  --pon "dr dr dr"          a called triple
  --kan "m1 m1 m1 m1"       an open quad
  --closed-kan "c9 c9 c9 c9"  a concealed quad (the hand stays closed)

Circumstances:
  --ron                 won on a discard
  --tsumo               won by self-draw (the default)
  --riichi, --double-riichi, --ippatsu
  --haitei, --houtei    won on the last tile drawn / discarded
  --rinshan, --chankan  won on a quad's replacement tile / by robbing a quad
  --first-draw          won on the first draw (tenhou for the dealer, else chiihou)
  --seat-wind W         we ws ww wn (default we; east is the dealer)
  --round-wind W        we ws ww wn (default we)
  --dora "INDICATORS"   dora indicators, e.g. "c3 dr" (not the dora themselves)
  --ura "INDICATORS"    ura-dora indicators
  --honba N, --deposits N  counters and riichi sticks on the table (0 .. 999)
  --rules R             classic (the default) or standard: red fives, each one
                        han of aka dora, and a double wind pair worth 4 fu

Output:
  --json                one JSON object instead of the readable breakdown
  --batch FILE          one hand per line (- for standard input), as shell
                        words or a JSON array of strings; one JSON line each.
                        A line holds at most 65536 bytes; a longer one is refused
                        and the batch goes on. A FIFO (or a pipe) is read as its
                        writer sends: with no writer yet the batch waits for one.
  --verbose             the rules' debug sentences on standard error
  --help, --version

Exit status: 0 when scored (an incomplete hand or one without yaku scores 0),
2 when the input was refused or could not be read, 1 when memory ran out or
the results could not be written.
)";
}

}  // namespace riichi::score
