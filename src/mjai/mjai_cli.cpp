/*
 * Turns command-line words into bot options, then feeds one bot an input stream a line at a time.
 * The parser fills the options or returns the reason it refused them, and the loop builds its bot
 * from them and keeps it until the input ends. Replies go to one stream and numbered problems to
 * another, so messages never mix with the protocol.
 */
#include "mjai/mjai_cli.hpp"

#include "ai/tier.hpp"
#include "rules/logical_hand.hpp"
#include "rules/shanten.hpp"

#include <charconv>
#include <istream>
#include <ostream>

namespace riichi::mjai {

namespace {
// A longer line is no event a referee sends; it is skipped rather than held.
constexpr size_t kMaxLine = 1 << 20;

// The whole text must be used up: "12x" stops at the x and fails, and so do an empty text, a minus
// sign and a number too large for 64 bits.
bool readNumber(const std::string& text, uint64_t& out) {
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && at == end && !text.empty();
}
}  // namespace

const char* cliUsage() {
    return "usage: riichi-mjai PLAYER_ID [--tier normal|strong|expert] [--rules classic|standard]\n"
           "                  [--seed N] [--reply-every-line]\n"
           "Plays seat PLAYER_ID (0-3, counted from the first dealer) over the mjai protocol:\n"
           "one JSON event, or an array of events, a line on standard input; a reply a line on\n"
           "standard output when the seat has a decision (with --reply-every-line,\n"
           "{\"type\":\"none\"} to every other line). Problems are reported on standard error.\n";
}

std::string parseCliArgs(const std::vector<std::string>& args, CliOptions& out) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the option's value, so the loop does not read that value again as an
        // argument of its own.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) return false;
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--reply-every-line") {
            out.bot.reply_every_line = true;
        } else if (a == "--tier") {
            if (!value(v)) return "--tier needs normal, strong or expert";
            const std::optional<AITier> tier = tierFromName(v);
            if (!tier) return "unknown tier " + v + " (normal, strong or expert)";
            out.bot.tier = *tier;
        } else if (a == "--rules") {
            if (!value(v)) return "--rules needs classic or standard";
            const std::optional<RulePreset> p = presetFromName(v);
            if (!p) return "unknown rules " + v + " (classic or standard)";
            out.bot.rules = Rules::of(*p);
        } else if (a == "--seed") {
            uint64_t n = 0;
            if (!value(v) || !readNumber(v, n)) return "--seed needs a whole number";
            out.bot.seed = n;
        } else if (out.player_id < 0 && a.size() == 1 && a[0] >= '0' && a[0] <= '3') {
            // "2" becomes seat 2. Once a seat is set the test above fails, so a second digit is
            // refused as an unknown argument.
            out.player_id = a[0] - '0';
        } else {
            return "unknown argument " + a;
        }
    }
    if (out.player_id < 0 && !out.help) return "PLAYER_ID (0-3) is missing";
    return {};
}

void warmUp() {
    LogicalHand hand;
    // A complete hand: three runs, a pair of kind 27 and a triplet of kind 31, fourteen tiles in
    // all.
    for (int32_t k : {0, 1, 2, 9, 10, 11, 18, 19, 20, 27, 27, 31, 31, 31})
        hand.tiles.push_back(MahjongTileData::fromInt(k));
    hand.checkFourteenTenpai();
    (void)standardShanten(countTiles(hand.tiles), 0);
}

int runBot(const CliOptions& options, std::istream& in, std::ostream& out, std::ostream& err) {
    Bot bot(options.player_id, options.bot);
    std::string line;
    std::vector<std::string> problems;
    int64_t line_number = 0;
    while (std::getline(in, line)) {
        ++line_number;
        // Input with CRLF line ends leaves the CR on the line, because getline removes just the
        // newline.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        problems.clear();
        std::string reply;
        if (line.size() > kMaxLine)
            problems.push_back("a line of " + std::to_string(line.size()) + " bytes");
        else
            reply = bot.onLine(line, problems);
        // An overlong line never reaches the bot, yet it is answered with none whatever
        // reply_every_line says.
        if (line.size() > kMaxLine) reply = R"({"type":"none"})";
        for (const std::string& p : problems)
            err << "riichi-mjai: line " << line_number << ": " << p << "\n";
        if (!reply.empty()) out << reply << "\n" << std::flush;
        // A failed write means nobody can be answered any more, so the loop ends with status 1;
        // the end of the input gives 0.
        if (!out) return 1;
    }
    return 0;
}

}  // namespace riichi::mjai
