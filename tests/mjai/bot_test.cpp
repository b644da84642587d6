// Hand-written mjai logs played to one seat: after every line the rebuilt hand is the
// log's, and every reply is one of the legal ones; the rules a referee enforces are
// each shown once.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "mjai/bot.hpp"
#include "mjai/mjai_cli.hpp"
#include "mjai/mjai_tiles.hpp"

namespace riichi::mjai {
namespace {

std::string quoted(const std::vector<std::string>& tiles) {
    std::string s = "[";
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (i) s += ',';
        s += '"';
        s.append(tiles[i]);
        s += '"';
    }
    s += ']';
    return s;
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Events sent as one line.
std::string batch(const std::vector<std::string>& events) {
    std::string s = "[";
    for (size_t i = 0; i < events.size(); ++i) {
        if (i) s += ',';
        s.append(events[i]);
    }
    s += ']';
    return s;
}

// A round dealt: seat 0's thirteen tiles (space separated), the others hidden.
std::string kyoku(const std::string& hand0, const std::string& dora = "9m", int oya = 0,
                  int score0 = 25000) {
    const std::string hidden = quoted(std::vector<std::string>(13, "?"));
    return R"({"type":"start_kyoku","bakaze":"E","kyoku":1,"honba":0,"kyotaku":0,"oya":)" +
           std::to_string(oya) + R"(,"dora_marker":")" + dora + R"(","scores":[)" +
           std::to_string(score0) + R"(,25000,25000,25000],"tehais":[)" + quoted(words(hand0)) +
           "," + hidden + "," + hidden + "," + hidden + "]}";
}
std::string tsumo(int actor, const std::string& pai) {
    return R"({"type":"tsumo","actor":)" + std::to_string(actor) + R"(,"pai":")" + pai + "\"}";
}
std::string dahai(int actor, const std::string& pai, bool tsumogiri = false) {
    return R"({"type":"dahai","actor":)" + std::to_string(actor) + R"(,"pai":")" + pai +
           R"(","tsumogiri":)" + (tsumogiri ? "true" : "false") + "}";
}

// Ready on 1p-4p; only 4p keeps every tile simple, so only 4p wins without riichi.
const char* const kAllSimples = "2m 3m 4m 4p 5p 6p 6s 7s 8s 2p 3p 5s 5s";

// Seat 0 of a log: the bot, and the log's own tally of that seat's concealed tiles.
struct Seat {
    explicit Seat(Rules rules = {}, AIController::Tier tier = AIController::Tier::strong)
        : bot(0, BotOptions{tier, rules, 7, false}) {}

    // One line in: the reply (none when nothing was written), checked against the log.
    Action feed(const std::string& line) {
        std::vector<std::string> problems;
        const std::string out = bot.onLine(line, problems);
        EXPECT_TRUE(problems.empty()) << line << ": " << (problems.empty() ? "" : problems[0]);
        follow(line);
        std::vector<std::string> rebuilt;
        for (const MahjongTileData& t : bot.state().hand) rebuilt.push_back(tileName(t));
        std::vector<std::string> want = tally;
        std::sort(rebuilt.begin(), rebuilt.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(rebuilt, want) << "after " << line;
        if (out.empty()) return Action{};
        EXPECT_TRUE(bot.isLegal(bot.reply())) << out << " after " << line;
        return bot.reply();
    }

    // The seat's tiles as the log says them: dealt, drawn, discarded, called.
    void follow(const std::string& line) {
        Json v;
        std::string error;
        ASSERT_TRUE(engine::parseJson(line, v, error)) << error;
        const std::vector<Json> events = v.isArray() ? v.items() : std::vector<Json>{v};
        for (const Json& e : events) {
            const std::string type = e.find("type")->string();
            const Json* actor = e.find("actor");
            const bool mine = actor && actor->asInt() == 0;
            auto take = [&](const std::string& t) {
                auto it = std::find(tally.begin(), tally.end(), t);
                ASSERT_NE(it, tally.end()) << t << " not in the log's hand";
                tally.erase(it);
            };
            if (type == "start_kyoku") {
                tally.clear();
                for (const Json& t : e.find("tehais")->items()[0].items())
                    tally.push_back(t.string());
            } else if (mine && type == "tsumo") {
                tally.push_back(e.find("pai")->string());
            } else if (mine && (type == "dahai" || type == "kakan")) {
                take(e.find("pai")->string());
            } else if (mine &&
                       (type == "chi" || type == "pon" || type == "daiminkan" || type == "ankan")) {
                for (const Json& t : e.find("consumed")->items()) take(t.string());
            }
        }
    }

    bool offers(ActionType type) const {
        for (const Action& a : bot.legal())
            if (a.type == type) return true;
        return false;
    }

    Bot bot;
    std::vector<std::string> tally;
};

TEST(MjaiTiles, NamesReadAndWrittenAlike) {
    for (const char* name :
         {"1m", "9m", "1p", "5pr", "9s", "5sr", "5mr", "E", "N", "P", "F", "C"}) {
        MahjongTileData t;
        ASSERT_TRUE(parseTile(name, t)) << name;
        EXPECT_EQ(tileName(t), name);
    }
    MahjongTileData p;
    ASSERT_TRUE(parseTile("P", p));
    EXPECT_EQ(p.suit, TileSuit::dragon);
    EXPECT_EQ(p.val, TileValue::white) << "P is the white dragon";
    for (const char* bad : {"", "?", "0m", "5z", "6mr", "5m ", "EE", "10m", "5rm"}) {
        MahjongTileData t;
        EXPECT_FALSE(parseTile(bad, t)) << bad;
    }
}

// Riichi with a red five: declared when allowed, the declaring discard keeps the wait,
// then only the drawn tile goes, and the wait is won on by ron.
TEST(MjaiBot, RiichiWithARedFiveThenRon) {
    Seat s(Rules::of(RulePreset::standard));
    s.feed(R"({"type":"start_game","names":["a","b","c","d"]})");
    s.feed(kyoku("1m 2m 3m 4p 5pr 6p 7s 8s 9s 2p 3p E E"));
    const Action first = s.feed(tsumo(0, "N"));
    EXPECT_TRUE(s.offers(ActionType::reach));
    EXPECT_TRUE(first.type == ActionType::reach || first.type == ActionType::dahai);
    const Action declared = s.feed(R"({"type":"reach","actor":0})");
    ASSERT_EQ(declared.type, ActionType::dahai);
    EXPECT_EQ(tileName(declared.pai), "N") << "only N keeps the 1p-4p wait";
    EXPECT_EQ(s.bot.legal().size(), 1u);
    s.feed(dahai(0, "N", true));
    s.feed(
        R"({"type":"reach_accepted","actor":0,"deltas":[-1000,0,0,0],"scores":[24000,25000,25000,25000]})");
    EXPECT_TRUE(s.bot.state().riichi);
    EXPECT_EQ(s.bot.state().scores[0], 24000);
    EXPECT_EQ(s.bot.state().kyotaku, 1);
    EXPECT_EQ(s.bot.state().visible.riichi_at[0], 0);
    EXPECT_EQ(s.feed(batch({tsumo(1, "?"), dahai(1, "S")})).type, ActionType::none)
        << "nothing to answer on S";
    s.feed(batch({tsumo(2, "?"), dahai(2, "W"), tsumo(3, "?"), dahai(3, "W")}));
    const Action in_riichi = s.feed(tsumo(0, "9p"));
    ASSERT_EQ(in_riichi.type, ActionType::dahai);
    EXPECT_EQ(tileName(in_riichi.pai), "9p");
    EXPECT_TRUE(in_riichi.tsumogiri);
    s.feed(dahai(0, "9p", true));
    const Action ron = s.feed(batch({tsumo(1, "?"), dahai(1, "4p", true)}));
    EXPECT_EQ(ron.type, ActionType::hora);
    EXPECT_EQ(ron.target, 1);
    EXPECT_EQ(tileName(ron.pai), "4p");
    EXPECT_FALSE(s.offers(ActionType::pon)) << "no call in riichi but the win";
}

// Two seats win on one discard: both wins are read, the points follow the last one.
TEST(MjaiBot, DoubleRonIsFollowed) {
    Seat s;
    s.feed(kyoku(kAllSimples));
    s.feed(tsumo(0, "N"));
    s.feed(dahai(0, "N", true));
    const Action ron = s.feed(batch({tsumo(1, "?"), dahai(1, "4p", true)}));
    EXPECT_EQ(ron.type, ActionType::hora) << "all simples on 4p";
    s.feed(
        R"([{"type":"hora","actor":0,"target":1,"pai":"4p","deltas":[2000,-5900,3900,0],"scores":[27000,19100,28900,25000]},)"
        R"({"type":"hora","actor":2,"target":1,"pai":"4p","deltas":[2000,-5900,3900,0],"scores":[27000,19100,28900,25000]},)"
        R"({"type":"end_kyoku"}])");
    EXPECT_FALSE(s.bot.state().in_round);
    EXPECT_EQ(s.bot.state().scores[2], 28900);
    // The next round starts afresh.
    s.feed(kyoku("1s 1s 1s 2s 3s 4s 5s 6s 7s 8s 9s 9s 9s", "E", 1));
    EXPECT_EQ(s.bot.state().oya, 1);
    EXPECT_EQ(s.bot.state().seatWind(), TileValue::north);
    EXPECT_TRUE(s.bot.state().visible.discards[0].empty());
}

// A closed kan: its dora comes before the replacement draw, which is the seat's to answer.
TEST(MjaiBot, ClosedKanBeforeItsDora) {
    for (const RulePreset preset : {RulePreset::classic, RulePreset::standard}) {
        Seat s(Rules::of(preset));
        s.feed(kyoku("P P P 1m 2m 3m 4p 5p 6p 7s 8s 9s E"));
        s.feed(tsumo(0, "P"));
        EXPECT_TRUE(s.offers(ActionType::ankan));
        const int32_t live = s.bot.state().live;
        s.feed(R"({"type":"ankan","actor":0,"consumed":["P","P","P","P"]})");
        s.feed(R"({"type":"dora","dora_marker":"3s"})");
        ASSERT_EQ(s.bot.state().doras.count(), 2);
        EXPECT_EQ(tileName(s.bot.state().doras[1]), "4s");
        const Action after = s.feed(tsumo(0, "E"));
        EXPECT_EQ(after.type, ActionType::hora) << "rinshan on the pair";
        EXPECT_EQ(s.bot.state().live, preset == RulePreset::standard ? live - 1 : live)
            << "only the standard rules take the replacement from the live wall";
        ASSERT_EQ(s.bot.state().melds.size(), 1u);
        EXPECT_FALSE(s.bot.state().melds[0].open);
        EXPECT_FALSE(s.bot.state().open) << "a closed kan keeps the hand closed";
    }
}

// What a referee enforces, each in the smallest log that shows it.
TEST(MjaiBot, RefusesWhatTheRulesForbid) {
    {  // chi only from the seat before
        Seat s;
        s.feed(kyoku("1m 2m 5p 6p 8p 2s 3s 4s 7s 8s 9s E S"));
        s.feed(batch({tsumo(1, "?"), dahai(1, "C"), tsumo(2, "?"), dahai(2, "3m")}));
        EXPECT_FALSE(s.offers(ActionType::chi)) << "3m from the seat opposite";
        s.feed(batch({tsumo(3, "?"), dahai(3, "3m")}));
        EXPECT_TRUE(s.offers(ActionType::chi)) << "3m from the seat before";
    }
    {  // furiten: a wait in the own river wins nothing
        Seat s;
        s.feed(kyoku(kAllSimples));
        s.feed(tsumo(0, "4p"));
        s.feed(dahai(0, "4p", true));
        s.feed(batch({tsumo(1, "?"), dahai(1, "4p", true)}));
        EXPECT_FALSE(s.offers(ActionType::hora)) << "4p in the own river";
    }
    {  // a tile that completes the hand without a yaku, let go, is a winning tile passed
        Seat s;
        s.feed(kyoku("2m 3m 4m 5p 6p 7p 3s 4s 5s P P 9s 9s"));
        s.feed(tsumo(0, "N"));
        s.feed(dahai(0, "N", true));
        s.feed(batch({tsumo(1, "?"), dahai(1, "9s", true)}));
        EXPECT_FALSE(s.offers(ActionType::hora)) << "9s gives no yaku";
        s.feed(batch({tsumo(2, "?"), dahai(2, "P", true)}));
        EXPECT_FALSE(s.offers(ActionType::hora)) << "furiten since 9s went by";
        s.feed(batch({tsumo(3, "?"), dahai(3, "C", true), tsumo(0, "N"), dahai(0, "N", true)}));
        s.feed(batch({tsumo(1, "?"), dahai(1, "P", true)}));
        EXPECT_TRUE(s.offers(ActionType::hora)) << "the own discard ends that furiten";
    }
    {  // riichi needs the points
        Seat s;
        s.feed(kyoku("1m 2m 3m 4p 5p 6p 7s 8s 9s 2p 3p E E", "9m", 0, 900));
        s.feed(tsumo(0, "N"));
        EXPECT_FALSE(s.offers(ActionType::reach));
    }
    {  // no swap-calling under the standard rules: the called kind stays for a turn
        Seat s(Rules::of(RulePreset::standard));
        s.feed(kyoku("5s 5s 5sr 1m 9m 1p 9p E S W N P F"));
        s.feed(batch({tsumo(1, "?"), dahai(1, "1s"), tsumo(2, "?"), dahai(2, "2s"), tsumo(3, "?"),
                      dahai(3, "5s")}));
        ASSERT_TRUE(s.offers(ActionType::pon));
        const Action after =
            s.feed(R"({"type":"pon","actor":0,"target":3,"pai":"5s","consumed":["5s","5sr"]})");
        ASSERT_EQ(after.type, ActionType::dahai);
        for (const Action& a : s.bot.legal()) EXPECT_NE(tileName(a.pai).substr(0, 2), "5s");
    }
}

// The last discard of a round is answered with a win or nothing.
TEST(MjaiBot, NoCallOnTheLastDiscard) {
    Seat s;
    s.feed(kyoku("1m 1m 5p 6p 8p 2s 3s 4s 7s 8s 9s E S"));
    // 69 draws go by, every seat throwing its tile; the 70th, the last, is seat 1's.
    for (int d = 0; d < 69; ++d) {
        const int seat = d % 4;
        if (seat == 0) {
            s.feed(tsumo(0, "N"));
            s.feed(dahai(0, "N", true));
        } else {
            s.feed(batch({tsumo(seat, "?"), dahai(seat, "C", true)}));
        }
    }
    ASSERT_EQ(s.bot.state().live, 1);
    s.feed(batch({tsumo(1, "?"), dahai(1, "1m", true)}));
    EXPECT_EQ(s.bot.state().live, 0);
    EXPECT_FALSE(s.offers(ActionType::pon));
    EXPECT_EQ(s.bot.reply().type, ActionType::none);
}

// Input that cannot be followed is reported and answered with none, or with the drawn
// tile when a discard is due; nothing crashes and no reply is illegal.
TEST(MjaiBot, BadInputIsAnsweredSafely) {
    Bot bot(0, BotOptions{});
    std::vector<std::string> problems;
    EXPECT_EQ(bot.onLine("{not json", problems), R"({"type":"none"})");
    EXPECT_EQ(problems.size(), 1u);
    const std::vector<std::string> impossible = {
        R"({"type":"tsumo","actor":0,"pai":"1m"})",  // before any round
        R"({"type":"frobnicate"})",
        R"({"type":"start_kyoku","bakaze":"E"})",
        R"([])",
        R"(42)",
    };
    for (const std::string& line : impossible) {
        problems.clear();
        EXPECT_EQ(bot.onLine(line, problems), R"({"type":"none"})") << line;
        EXPECT_FALSE(problems.empty()) << line;
    }
    problems.clear();
    bot.onLine(kyoku("1m 2m 3m 4p 5p 6p 7s 8s 9s 2p 3p E E"), problems);
    bot.onLine(tsumo(0, "N"), problems);
    // The referee says a tile left the hand that never was in it.
    problems.clear();
    const std::string reply = bot.onLine(batch({dahai(0, "C"), tsumo(1, "?")}), problems);
    EXPECT_FALSE(problems.empty());
    EXPECT_EQ(reply, R"({"type":"none"})");
    // A discard due after an impossible event: the drawn tile.
    Bot other(0, BotOptions{});
    other.onLine(kyoku("1m 2m 3m 4p 5p 6p 7s 8s 9s 2p 3p E E"), problems);
    problems.clear();
    const std::string drawn =
        other.onLine(batch({R"({"type":"dora","dora_marker":"x"})", tsumo(0, "N")}), problems);
    EXPECT_FALSE(problems.empty());
    EXPECT_EQ(drawn, R"({"type":"dahai","actor":0,"pai":"N","tsumogiri":true})");
    // A riichi echoed to a hand that is not ready: still a discard, never none.
    Bot unready(0, BotOptions{});
    unready.onLine(kyoku("1m 2m 3m 4p 5p 6p 8s 8s 9s 2p 3p E E"), problems);
    unready.onLine(tsumo(0, "N"), problems);
    unready.onLine(R"({"type":"reach","actor":0})", problems);
    EXPECT_EQ(unready.reply().type, ActionType::dahai);
    EXPECT_TRUE(unready.isLegal(unready.reply()));
}

// The program: arguments, a reply a line, flushed, and none to every line when asked.
TEST(MjaiCli, PlaysOverStreams) {
    CliOptions o;
    EXPECT_EQ(parseCliArgs({"2", "--tier", "strong", "--rules", "standard", "--seed", "9"}, o), "");
    EXPECT_EQ(o.player_id, 2);
    EXPECT_EQ(o.bot.tier, AIController::Tier::strong);
    EXPECT_TRUE(o.bot.rules.red_fives);
    EXPECT_EQ(o.bot.seed, 9u);
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {}, {"4"}, {"1", "--tier", "godlike"}, {"1", "--seed", "-3"}, {"1", "2"}}) {
        CliOptions b;
        EXPECT_NE(parseCliArgs(bad, b), "") << (bad.empty() ? "" : bad.back());
    }
    CliOptions every;
    ASSERT_EQ(parseCliArgs({"0", "--reply-every-line"}, every), "");
    std::istringstream in(R"({"type":"start_game"})"
                          "\n\n" +
                          kyoku("1m 2m 3m 4p 5p 6p 7s 8s 9s 2p 3p E E") + "\n" + tsumo(0, "N") +
                          "\ngarbage\n");
    std::ostringstream out, err;
    EXPECT_EQ(runBot(every, in, out, err), 0);
    const std::vector<std::string> lines = words(out.str());
    ASSERT_EQ(lines.size(), 4u) << out.str();
    EXPECT_EQ(lines[0], R"({"type":"none"})");
    EXPECT_NE(lines[2].find("\"actor\":0"), std::string::npos);
    EXPECT_EQ(lines[3], R"({"type":"none"})");
    EXPECT_NE(err.str().find("line 5"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace riichi::mjai
