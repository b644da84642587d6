// riichi-score driven through runScoreCli: real hands with known results,
// every kind of refusal, and batches in both line forms.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/score/batch.hpp"
#include "app/score/score_cli.hpp"
#include "app/score/score_output.hpp"

namespace riichi {
namespace {

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

CliResult run(const std::vector<std::string>& args, std::istream& in) {
    std::ostringstream out;
    std::ostringstream err;
    CliResult r;
    r.status = runScoreCli(args, out, err, in);
    r.out = out.str();
    r.err = err.str();
    return r;
}

CliResult run(const std::vector<std::string>& args, const std::string& input = "") {
    std::istringstream in(input);
    return run(args, in);
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> v;
    std::istringstream s(text);
    for (std::string line; std::getline(s, line);) v.push_back(line);
    return v;
}

int numberAt(const std::string& s, size_t pos) {
    int n = 0;
    while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos])))
        n = n * 10 + (s[pos++] - '0');
    return n;
}

/// Sum of the "han" of every {"name":..,"han":N} entry of a JSON result.
int yakuHanSum(const std::string& json) {
    int sum = 0;
    for (size_t at = json.find("{\"name\":"); at != std::string::npos;
         at = json.find("{\"name\":", at + 1)) {
        const size_t close = json.find('}', at);
        const size_t han = json.find("\",\"han\":", at);
        if (han < close) sum += numberAt(json, han + 8);
    }
    return sum;
}

/// The top-level "han" of a JSON result.
int handHan(const std::string& json) {
    const size_t at = json.find("],\"han\":");
    return at == std::string::npos ? -1 : numberAt(json, at + 8);
}

std::string repeated(std::string_view piece, size_t times) {
    std::string s;
    for (size_t i = 0; i < times; ++i) s += piece;
    return s;
}

const std::string kPinfuHand = "b2 b3 b4 c4 c5 c6 m2 m3 m4 m6 m7 c8 c8 *m8";
const std::string kHand = "b1 b2 b3 c4 c5 c6 m7 m8 m9 we we dr dr *dr";

// ---- scored hands --------------------------------------------------------------------

TEST(ScoreCli, YakumanLineHasTheFixedKeyOrder) {
    const CliResult r =
        run({"--json", "--seat-wind", "ws", "dw dw dw dg dg dg dr dr b1 b2 b3 c5 c5 *dr"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              R"({"complete":true,"yaku":[],"yakuman":[{"name":"daisangen","multiplier":1}],)"
              R"("han":0,"fu":0,"fu_items":[],"basic_points":8000,"band":"yakuman",)"
              R"("payments":{"dealer":16000,"non_dealer":8000},"total":32000,"received":32000})"
              "\n");
}

struct KnownHand {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::string> fragments;  // each must appear in the JSON line
};

// Test names (and the ctest list) show the case, not its bytes.
void PrintTo(const KnownHand& h, std::ostream* os) {
    *os << h.what;
}

class KnownHands : public ::testing::TestWithParam<KnownHand> {};

TEST_P(KnownHands, ScoreAsExpected) {
    std::vector<std::string> args = GetParam().args;
    args.push_back("--json");
    const CliResult r = run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(lines(r.out).size(), 1u) << r.out;
    for (const std::string& f : GetParam().fragments)
        EXPECT_NE(r.out.find(f), std::string::npos) << f << " in " << r.out;
    EXPECT_EQ(yakuHanSum(r.out), handHan(r.out)) << "the yaku entries add up to han";
}

INSTANTIATE_TEST_SUITE_P(
    Hands, KnownHands,
    ::testing::Values(
        KnownHand{
            "riichi pinfu tsumo, non-dealer",
            {"--riichi", "--seat-wind", "ws", kPinfuHand},
            {R"({"name":"riichi","han":1})", R"({"name":"pinfu","han":1})",
             R"({"name":"tanyao","han":1})", R"({"name":"mentsumo","han":1})",
             R"("han":4,"fu":20,"fu_items":[{"reason":"base","fu":20}])",
             R"("basic_points":1280,"band":"")",
             R"("payments":{"dealer":2600,"non_dealer":1300},"total":5200,"received":5200})"}},
        KnownHand{"mangan ron with dora, ura, honba and deposits",
                  {"--ron", "--riichi", "--seat-wind", "ws", "--dora", "c3", "--ura", "c3",
                   "--honba", "1", "--deposits", "2", kPinfuHand},
                  {R"({"name":"dora","han":1})", R"({"name":"uradora","han":1})",
                   R"({"reason":"closed ron","fu":10})", R"("han":5,"fu":30)",
                   R"("band":"mangan","payments":{"ron":8000},"total":8000,"received":10300})"}},
        KnownHand{
            "dealer kazoe by tsumo",
            {"--riichi", "--ippatsu", "--dora", "b1", "b2 b2 b3 b3 b4 b4 b6 b7 b6 b7 b8 b8 b8 *b5"},
            {R"({"name":"chinitsu","han":6})", R"({"name":"dora","han":2})",
             R"({"name":"kazoe","han":0}],"yakuman":[])", R"("han":14)",
             R"("basic_points":8000,"band":"kazoe yakuman","payments":{"each":16000})",
             R"("total":48000)"}},
        KnownHand{"open pon of dragons, tsumo",
                  {"--pon", "dr dr dr", "--seat-wind", "wn", "b1 b2 b3 c4 c5 c6 m7 m8 m9 we *we"},
                  {R"({"name":"yakuhai","han":1})",
                   R"({"reason":"open triple of terminals or honours","fu":4})",
                   R"("han":1,"fu":30)", R"("payments":{"dealer":)"}},
        KnownHand{"riichi with a closed quad",
                  {"--riichi", "--ron", "--closed-kan", "c9 c9 c9 c9",
                   "b1 b2 b3 c4 c5 c6 m7 m8 m9 we *we"},
                  {R"({"name":"riichi","han":1})",
                   R"({"reason":"closed quad of terminals or honours","fu":32})"}},
        KnownHand{"complete without a yaku scores nothing, honba or not",
                  {"--ron", "--honba", "3", "b1 b2 b3 c4 c5 c6 m7 m8 m9 b5 b5 c1 c1 *c1"},
                  {R"({"complete":true,"yaku":[],"yakuman":[],"han":0)",
                   R"("payments":{"ron":0},"total":0,"received":0})"}},
        KnownHand{"standard rules: red fives in the hand, a called meld and as an indicator",
                  {"--rules", "standard", "--ron", "--pon", "b0 b5 b5", "--dora", "m4",
                   "c2 c3 c4 m0 m6 m7 c6 c7 c8 m6 *m6"},
                  {R"({"name":"kuitan","han":1})", R"({"name":"dora","han":1})",
                   R"({"name":"aka_dora","han":2})", R"("han":4)"}},
        KnownHand{"standard rules: a double wind pair is 4 fu",
                  {"--rules", "standard", "--ron", "we we b2 b3 b4 c4 c5 c6 m6 m7 m8 dr dr *dr"},
                  {R"({"reason":"double wind pair","fu":4})"}},
        KnownHand{"classic rules: a double wind pair is 2 fu",
                  {"--ron", "we we b2 b3 b4 c4 c5 c6 m6 m7 m8 dr dr *dr"},
                  {R"({"reason":"value pair","fu":2})"}},
        KnownHand{"an incomplete hand",
                  {"b1 b2 b3 c4 c5 c6 m7 m8 m9 b5 b5 c1 c2 *wn"},
                  {R"({"complete":false,"yaku":[])", R"("total":0,"received":0})"}}),
    [](const ::testing::TestParamInfo<KnownHand>& param_info) {
        std::string name;
        for (const char* p = param_info.param.what; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST(ScoreCli, TextBreakdownShowsYakuFuBandAndPayments) {
    const CliResult r = run({"--ron", "--riichi", "--seat-wind", "ws", "--dora", "c3", "--ura",
                             "c3", "--honba", "1", kPinfuHand});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* f :
         {"*m8, won by ron", "riichi", "1 han", "closed ron", "10 fu", "30 fu",
          "5 han 30 fu: mangan, basic points 2000", "the discarder pays 8000", "8300"})
        EXPECT_NE(r.out.find(f), std::string::npos) << f << " in\n" << r.out;
    const CliResult nothing = run({"b1 b2 b3 c4 c5 c6 m7 m8 m9 b5 b5 c1 c2 *wn"});
    EXPECT_EQ(nothing.status, 0);
    EXPECT_NE(nothing.out.find("Not a complete hand"), std::string::npos) << nothing.out;
}

TEST(ScoreCli, TsumoIsTheDefaultSaidOutright) {
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{}, {"--riichi", "--haitei"}}) {
        std::vector<std::string> plain = extra, said = extra;
        plain.insert(plain.end(), {"--json", kPinfuHand});
        said.insert(said.end(), {"--tsumo", "--json", kPinfuHand});
        const CliResult a = run(plain), b = run(said);
        EXPECT_EQ(b.status, 0) << b.err;
        EXPECT_EQ(a.out, b.out);
    }
}

TEST(ScoreCli, HelpAndVersion) {
    const CliResult help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: riichi-score", 0), 0u);
    const CliResult version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    const std::string number = version.out.substr(std::string("riichi-score ").size());
    EXPECT_EQ(version.out.rfind("riichi-score ", 0), 0u) << version.out;
    EXPECT_EQ(std::count(number.begin(), number.end(), '.'), 2) << version.out;
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(number.front()))) << version.out;
    EXPECT_EQ(number.back(), '\n');
}

// ---- refusals --------------------------------------------------------------------------

struct Refusal {
    std::vector<std::string> args;
    std::string token;  // the message must name it
};

void PrintTo(const Refusal& r, std::ostream* os) {
    *os << "refuses " << r.token;
}

class Refusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refusals, ExitTwoNamingTheToken) {
    const CliResult r = run(GetParam().args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(GetParam().token), std::string::npos) << r.err;
}

const std::string kEleven = "b1 b2 b3 c4 c5 c6 m7 m8 m9 we *we";

INSTANTIATE_TEST_SUITE_P(
    Input, Refusals,
    ::testing::Values(
        // tiles and the '*'
        Refusal{{"b1 b2 x9 c4 c5 c6 m7 m8 m9 we we dr dr *dr"}, "\"x9\""},
        Refusal{{"b1 b2 b3 c4 c5 c6 m7 m8 m9 we we dr dr *d"}, "\"*d\""},
        Refusal{{"b1 b2 b3 c4 c5 c6 m7 m8 m9 we we dr dr dr"}, "not marked"},
        Refusal{{"*b1 b2 b3 c4 c5 c6 m7 m8 m9 we we dr dr dr"}, "\"*b1\""},
        Refusal{{"b1 b2 b3 c4 c5 c6 m7 m8 m9 we we dr dr * dr"}, "\"*\""},
        Refusal{{""}, "no tiles"}, Refusal{{}, "no hand"}, Refusal{{kHand, "b1"}, "\"b1\""},
        // size and copies
        Refusal{{"b1 b2 b3 c4 c5 c6 m7 m8 m9 we we dr *dr"}, "13"},
        Refusal{{"--pon", "dr dr dr", kHand}, "17"},
        Refusal{{"b1 b1 b1 b1 b1 c6 m7 m8 m9 we we dr dr *dr"}, "\"b1\""},
        Refusal{{"--dora", "dr dr", kHand}, "\"dr\""},
        Refusal{{"--ura", "we we we", kHand}, "\"we\""},
        Refusal{{"--dora", "b1 b2 b3 b4 b5 b6", kHand}, "--dora"},
        // red fives: only under the standard rules, one per suit, never a fifth five
        Refusal{{"b1 b2 b3 c4 c0 c6 m7 m8 m9 we we dr dr *dr"}, "\"c0\" in classic rules"},
        Refusal{{"--dora", "m0", kHand}, "\"m0\" in classic rules"},
        Refusal{{"--rules", "standard", "b0 b0 b3 c4 c5 c6 m7 m8 m9 we we dr dr *dr"},
                "second red five \"b0\""},
        Refusal{{"--rules", "standard", "--pon", "b5 b5 b5", "b0 b5 c6 c7 c8 m2 m3 m4 m9 m9 *m9"},
                "fifth copy of \"b5\""},
        Refusal{{"--rules", "Standard", kHand}, "\"Standard\""},
        Refusal{{"--rules", "standard", "w0 b2 b3 c4 c5 c6 m7 m8 m9 we we dr dr *dr"}, "\"w0\""},
        // melds
        Refusal{{"--chi", "b3 b4 b6", kEleven}, "b3 b4 b6"},
        Refusal{{"--chi", "we ws ww", kEleven}, "we ws ww"},
        Refusal{{"--chi", "b3 c4 b5", kEleven}, "b3 c4 b5"},
        Refusal{{"--pon", "dr dr dw", kEleven}, "dr dr dw"},
        Refusal{{"--pon", "dr dr", kEleven}, "dr dr"},
        Refusal{{"--kan", "m1 m1 m1", kEleven}, "m1 m1 m1"},
        Refusal{{"--closed-kan", "m1 m1 q1 m1", kEleven}, "\"q1\""},
        // options and values
        Refusal{{"--tsumo", "--ron", kHand}, "--ron cannot go with --tsumo"},
        Refusal{{"--ron", "--tsumo", kHand}, "--tsumo cannot go with --ron"},
        Refusal{{"--tsumo", "--houtei", kHand}, "--houtei needs --ron"},
        Refusal{{"--tsumo=yes", kHand}, "--tsumo"}, Refusal{{"-x", kHand}, "\"-x\""},
        Refusal{{kHand, "--dora"}, "--dora"}, Refusal{{"--dora", "--ron", kHand}, "--dora"},
        Refusal{{"--ron=yes", kHand}, "--ron"}, Refusal{{"--seat-wind", "wx", kHand}, "\"wx\""},
        Refusal{{"--round-wind", "east", kHand}, "\"east\""},
        Refusal{{"--honba", "-1", kHand}, "\"-1\""},
        Refusal{{"--honba", "1000", kHand}, "\"1000\""},
        Refusal{{"--deposits", "99999999999999999999", kHand}, "\"99999999999999999999\""},
        Refusal{{"--deposits", "2x", kHand}, "\"2x\""},
        Refusal{{"--batch", "-", "--ron"}, "\"--ron\""},
        Refusal{{"--batch", "-", "--tsumo"}, "\"--tsumo\""},
        // circumstances that exclude each other
        Refusal{{"--ron", "--haitei", kHand}, "--haitei"},
        Refusal{{"--ron", "--rinshan", kHand}, "--rinshan"},
        Refusal{{"--ron", "--first-draw", kHand}, "--first-draw"},
        Refusal{{"--houtei", kHand}, "--houtei"}, Refusal{{"--chankan", kHand}, "--chankan"},
        Refusal{{"--ippatsu", kHand}, "--ippatsu"},
        Refusal{{"--riichi", "--chi", "b1 b2 b3", "c4 c5 c6 m7 m8 m9 we we dr dr *dr"}, "--chi"},
        Refusal{{"--double-riichi", "--kan", "c9 c9 c9 c9", kEleven}, "--kan"}));

TEST(ScoreCli, HostileTokensAreQuotedSafely) {
    const CliResult r = run({std::string("b1 b2 \x01\xff\"") + std::string(200, 'z')});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("\"\\x01\\xff\\x22zzz"), std::string::npos) << r.err;
    EXPECT_LT(r.err.size(), 200u) << "a long token is cut short";
}

// ---- batch -------------------------------------------------------------------------------

TEST(ScoreBatch, BadLineInTheMiddleDoesNotStopTheRest) {
    const std::string input =
        "# header comment\n"
        "\"" +
        kPinfuHand +
        "\" --riichi --seat-wind ws\n"
        "\n"
        "   \t\n"
        "'b1 b2 x9' --ron\r\n"
        "  # indented comment\n"
        R"(["dw dw dw dg dg dg dr dr b1 b2 b3 c5 c5 *dr", "--seat-wind", "ws"])"
        "\n"
        R"(["b1 b2 b3 c4 c5 c6 m7 m8 m9 we we dr dr *dr", "--ron", "--json", "--dora", "c3"])";
    const CliResult r = run({"--batch", "-"}, input);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> out = lines(r.out);
    ASSERT_EQ(out.size(), 4u) << r.out;
    EXPECT_NE(out[0].find(R"("total":5200)"), std::string::npos) << out[0];
    EXPECT_EQ(out[1], R"({"line":5,"error":"unknown tile \"x9\" in the hand"})");
    EXPECT_NE(out[2].find(R"("band":"yakuman")"), std::string::npos) << out[2];
    EXPECT_NE(out[3].find(R"({"name":"yakuhai","han":1})"), std::string::npos) << out[3];
    EXPECT_NE(out[3].find(R"("payments":{"ron":)"), std::string::npos) << out[3];
    // A batch line prints what the same arguments print alone.
    EXPECT_EQ(
        out[2] + "\n",
        run({"--json", "--seat-wind", "ws", "dw dw dw dg dg dg dr dr b1 b2 b3 c5 c5 *dr"}).out);
}

TEST(ScoreBatch, EveryLineScoredMeansStatusZero) {
    const CliResult r = run({"--batch", "-"}, "'" + kHand + "'\n'" + kHand + "' --ron\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(lines(r.out).size(), 2u);
    EXPECT_EQ(run({"--batch", "-"}, "").status, 0);
}

TEST(ScoreBatch, RefusedLinesBecomeErrorObjects) {
    std::string many_json = "[";
    many_json += repeated("\"a\",", score::kMaxBatchWords);
    many_json += "\"a\"]";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"(["b1 b2", 3])", "not a string"},
        {R"(["b1 b2")", "an array is not closed"},
        {R"(["b1 b2"] extra)", "text after the end of the line"},
        {R"(["b1 \q"])", "unknown escape"},
        {R"(["\ud800"])", "surrogate"},
        {"'b1 b2", "unterminated ' quote"},
        {"\"b1 b2", "unterminated \\\" quote"},
        {"b1\\", "lone \\\\"},
        {"'" + kHand + "' --help", "--help is not allowed"},
        {"'" + kHand + "' --batch x", "--batch is not allowed"},
        {R"(["b1 b2 \"x\" \u0001"])", R"(unknown tile \"\\x22x\\x22\")"},
        {"'" + kHand + "' --verbose", "--verbose is not allowed"},
        // Many tiny words would each cost dozens of bytes: refused past the count.
        {repeated("a ", score::kMaxBatchWords + 1), "more than 256 words"},
        {many_json, "more than 256 words"},
    };
    for (const auto& [line, fragment] : cases) {
        const CliResult r = run({"--batch", "-"}, line + "\n");
        EXPECT_EQ(r.status, 2) << line;
        ASSERT_EQ(lines(r.out).size(), 1u) << line;
        EXPECT_EQ(r.out.rfind(R"({"line":1,"error":")", 0), 0u) << r.out;
        EXPECT_NE(r.out.find(fragment), std::string::npos) << line << " gave " << r.out;
    }
}

TEST(ScoreBatch, ReadsAFileAndRefusesAMissingOne) {
    const std::filesystem::path dir = ::testing::TempDir();
    const std::filesystem::path file = dir / "riichi_score_batch_test.txt";
    {
        std::ofstream f(file);
        f << "'" << kHand << "' --ron\n";
    }
    const CliResult r = run({"--batch", file.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lines(r.out).size(), 1u);
    std::filesystem::remove(file);

    const CliResult missing = run({"--batch", file.string()});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("riichi_score_batch_test.txt"), std::string::npos) << missing.err;
    EXPECT_EQ(run({"--batch", dir.string()}).status, 2);
}

TEST(ScoreBatch, LongLinesAreRefusedAndTheBatchGoesOn) {
    const size_t longest = score::kMaxBatchLineBytes;
    const std::string hand = "'" + kHand + "'";
    const std::string padded = hand + std::string(longest - hand.size(), ' ');
    const std::string input = padded + "\n" +                                // 1: just fits
                              padded + " \n" +                               // 2: one byte over
                              "# " + std::string(2 * longest, 'c') + "\n" +  // 3: still a comment
                              repeated("--riichi ", score::kMaxBatchWords - 1) + hand +
                              "\n" +                          // 4: the most words
                              hand + "\n" +                   // 5
                              std::string(3 * longest, 'x');  // 6: the last, never ended
    const CliResult r = run({"--batch", "-"}, input);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> out = lines(r.out);
    ASSERT_EQ(out.size(), 5u) << r.out.substr(0, 2000);
    const std::string too_long = "\"error\":\"line too long: more than 65536 bytes";
    EXPECT_EQ(out[0], lines(run({"--json", kHand}).out)[0]);
    EXPECT_EQ(out[1].rfind("{\"line\":2," + too_long, 0), 0u) << out[1];
    EXPECT_NE(out[2].find("\"name\":\"riichi\""), std::string::npos) << out[2];
    EXPECT_EQ(out[3], out[0]);
    EXPECT_EQ(out[4].rfind("{\"line\":6," + too_long, 0), 0u) << out[4];
}

// Gives `text`, then fails the next read by calling `fail` (which throws).
class FailingInput final : public std::streambuf {
  public:
    FailingInput(std::string text, std::function<void()> fail)
        : text_(std::move(text)), fail_(std::move(fail)) {}

  protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (served_) fail_();
        served_ = true;
        setg(text_.data(), text_.data(), text_.data() + text_.size());
        return text_.empty() ? traits_type::eof() : traits_type::to_int_type(text_[0]);
    }

  private:
    std::string text_;
    std::function<void()> fail_;
    bool served_ = false;
};

TEST(ScoreBatch, AFailedReadIsNeverTakenForTheEnd) {
    {
        // Standard input a directory: the first read fails.
        const int fd = ::open(::testing::TempDir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        score::FdInput dir(fd, "standard input");
        std::istream in(&dir);
        const CliResult r = run({"--batch", "-"}, in);
        ::close(fd);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "riichi-score: cannot read standard input: Is a directory\n");
    }
    {
        // A device error after the first line: that line's result stays, the batch fails.
        FailingInput device("'" + kHand + "'\n", [] {
            throw std::system_error(EIO, std::generic_category(), "standard input");
        });
        std::istream in(&device);
        const CliResult r = run({"--batch", "-"}, in);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(lines(r.out).size(), 1u);
        EXPECT_NE(r.err.find("cannot read standard input: Input/output error"), std::string::npos)
            << r.err;
    }
    {
        // Memory running out is never a success, whatever was written before.
        FailingInput starved("'" + kHand + "'\n", [] { throw std::bad_alloc(); });
        std::istream in(&starved);
        const CliResult r = run({"--batch", "-"}, in);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "riichi-score: out of memory\n");
    }
}

TEST(ScoreCli, ResultsThatCannotBeWrittenAreNoSuccess) {
    std::ostringstream out, err;
    std::istringstream in("'" + kHand + "'\n");
    out.setstate(std::ios::badbit);  // as a full disk leaves standard output
    EXPECT_EQ(runScoreCli({"--json", kHand}, out, err, in), 1);
    EXPECT_EQ(runScoreCli({"--batch", "-"}, out, err, in), 1);
    EXPECT_NE(err.str().find("the results could not be written"), std::string::npos) << err.str();
}

// ---- the line readers ---------------------------------------------------------------------

TEST(ScoreBatch, ShellWordsFollowShellQuoting) {
    using Words = std::vector<std::string>;
    const std::vector<std::pair<std::string, Words>> cases = {
        {"a  b\tc", {"a", "b", "c"}},
        {R"('b1 b2' "c3 c4")", {"b1 b2", "c3 c4"}},
        {R"(a'b c'"d")", {"ab cd"}},
        {R"('' "")", {"", ""}},
        {R"("a \"q\" \\ \$ \n")", {R"(a "q" \ $ \n)"}},
        {R"('it''s' \'x\' a\ b)", {"its", "'x'", "a b"}},
        {"a #comment 'unclosed", {"a"}},
        {"a#b", {"a#b"}},
    };
    for (const auto& [line, words] : cases) {
        const score::Words w = score::splitShellWords(line);
        EXPECT_EQ(w.error, "") << line;
        EXPECT_EQ(w.words, words) << line;
    }
}

TEST(ScoreBatch, JsonArrayReaderDecodesEscapes) {
    const score::Words w =
        score::parseJsonStringArray(R"( [ "a\"b" , "\\\/\n\t", "\u00e9\ud83c\udc04", "" ] )");
    EXPECT_EQ(w.error, "");
    EXPECT_EQ(w.words,
              (std::vector<std::string>{"a\"b", "\\/\n\t", "\xc3\xa9\xf0\x9f\x80\x84", ""}));
    EXPECT_EQ(score::parseJsonStringArray("[]").words.size(), 0u);
    EXPECT_NE(score::parseJsonStringArray("[\"a\x01\"]").error, "");
}

}  // namespace
}  // namespace riichi
