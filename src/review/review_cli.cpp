/*
 * Turns a list of arguments into one review and prints it. The arguments fill a ReviewOptions and
 * a file name, the file is loaded into a match record, and reviewRecord fills a Review that the
 * output loops only read. Nothing is printed to the output stream until the whole review has
 * succeeded, so a failed run leaves it empty and writes only to the error stream. Text and JSON
 * output walk the same decisions in the same order and end with the same totals.
 */
#include "review/review_cli.hpp"

#include <cmath>
#include <cstdio>

#include "engine/json.hpp"
#include "engine/printable.hpp"
#include "records/match_record.hpp"
#include "review/review.hpp"

namespace riichi::review {

namespace {
const char* const kUsage =
    "usage: riichi-review FILE [--seat N] [--tier expert|strong] [--json]\n"
    "Reviews one seat's play in a tenhou.net/6 match record: at each of its discards,\n"
    "riichi choices, calls and passes and kans, the tier's own choice beside the seat's,\n"
    "the shanten and effective tiles after each, the danger against each threatening\n"
    "seat and the estimated cost in points; then the summary and the match rating.\n"
    "--seat N reviews seat N (0 deals first); by default the seat named YOU, else 0.\n"
    "--tier picks the reviewing tier (default expert, the strongest).\n"
    "--json prints one JSON object a line: each decision, then the summary.\n"
    "Exit status: 0 reviewed; 1 the record does not replay; 2 bad arguments or file.\n";

// One decimal place, so 200.0 / 3 gives "66.7". snprintf is bounded by the buffer size and would
// cut a longer number short.
std::string fixed1(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// Only discards and calls carry the shanten and tile counts; riichi and kan choices print their
// bare text.
std::string choiceText(const Choice& c, DecisionKind kind) {
    std::string s = c.text;
    if (kind == DecisionKind::discard || kind == DecisionKind::call)
        s += " (" + std::to_string(c.shanten) + "-shanten, " + std::to_string(c.effective_kinds) +
             " kinds / " + std::to_string(c.effective_unseen) + " tiles)";
    return s;
}

engine::Json choiceJson(const Choice& c) {
    engine::Json danger = engine::Json::array();
    // Rounded to hundredths: 0.256 becomes 26, then 0.26. The array keeps the order of
    // Choice::danger, so its index is the seat, and a seat that does not threaten still has its 0.
    for (float d : c.danger) danger.push(static_cast<double>(std::lround(d * 100)) / 100.0);
    return engine::Json::object({{"choice", c.text},
                                 {"shanten", c.shanten},
                                 {"effective_kinds", c.effective_kinds},
                                 {"effective_tiles", c.effective_unseen},
                                 {"danger", danger},
                                 {"value", static_cast<int32_t>(std::lround(c.value))}});
}
}  // namespace

// `args` must not include the program name, since the first argument without a dash is taken as
// the file. Arguments are read left to right and the first bad one ends the run, so "--seat 9
// --help" returns 2 without showing the help. A repeated option keeps its last value.
int runReviewCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ReviewOptions options;
    bool json = false;
    std::string file;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            out << kUsage;
            return 0;
        } else if (a == "--json") {
            // An option that takes a value matches only when another argument follows. A trailing
            // "--seat" or "--tier" therefore drops to the usage branch at the end.
            json = true;
        } else if (a == "--seat" && i + 1 < args.size()) {
            // The increment consumes the value, so the loop does not then read it as the file
            // name.
            const std::string& v = args[++i];
            // The length test comes first, so an empty value is refused before v[0] is read. "10"
            // and "-1" are refused too: the default of -1 is reached only by leaving the option
            // out.
            if (v.size() != 1 || v[0] < '0' || v[0] > '3') {
                err << "riichi-review: --seat takes 0, 1, 2 or 3, not \"" << v << "\"\n";
                return 2;
            }
            options.seat = v[0] - '0';
        } else if (a == "--tier" && i + 1 < args.size()) {
            const std::string& v = args[++i];
            const auto t = tierFromName(v);
            // `t` is tested before it is dereferenced. The normal tier has a name but is refused
            // as a reviewer.
            if (!t || *t == AITier::normal) {
                err << "riichi-review: unknown tier \"" << engine::printable(v)
                    << "\" (strong or expert)\n";
                return 2;
            }
            options.tier = *t;
        } else if (!a.empty() && a[0] != '-' && file.empty()) {
            // Only one file is accepted: a second name, an empty argument or an unknown option
            // ends in the usage text and status 2.
            file = a;
        } else {
            err << kUsage;
            return 2;
        }
    }
    if (file.empty()) {
        err << kUsage;
        return 2;
    }
    records::MatchRecord record;
    std::string error;
    if (!records::loadRecord(file, record, error)) {
        err << "riichi-review: " << error << "\n";
        return 2;
    }
    Review review;
    // Status 1 is kept for a record that loaded but could not be reviewed; a load failure above
    // returns 2.
    if (!reviewRecord(record, options, review, error)) {
        err << "riichi-review: " << file << ": " << error << "\n";
        return 1;
    }
    for (const Decision& d : review.decisions) {
        if (json) {
            engine::Json line =
                engine::Json::object({{"type", "decision"},
                                      {"round", d.round},
                                      {"action", d.action},
                                      {"where", d.where},
                                      {"kind", decisionName(d.kind)},
                                      {"agree", d.agree},
                                      {"cost", static_cast<int32_t>(std::lround(d.cost))},
                                      {"player", choiceJson(d.player)},
                                      {"tier", choiceJson(d.tier)}});
            // These marks are meaningful for discards only, so the keys are absent from other
            // kinds and a reader of the JSON must not expect them.
            if (d.kind == DecisionKind::discard) {
                line.set("best_shanten", d.best_shanten);
                line.set("best_acceptance", d.best_acceptance);
                line.set("avoidable_deal_in", d.avoidable_deal_in);
            }
            out << line.dump() << "\n";
        } else {
            out << d.where << "  " << decisionName(d.kind) << "  played "
                << choiceText(d.player, d.kind);
            // When both choices agree, the tier's name alone stands for its choice, and no cost is
            // printed.
            if (d.agree)
                out << "  = " << tierName(review.tier) << "\n";
            else
                out << "  " << tierName(review.tier) << ": " << choiceText(d.tier, d.kind)
                    << "  cost " << std::lround(d.cost)
                    << (d.avoidable_deal_in ? "  (dealt in holding a safe tile)" : "") << "\n";
        }
    }
    const double n = static_cast<double>(review.decisions.size());
    // The divisor is at least 1, so a review without discards gives shares of 0 instead of
    // dividing by zero. Being a double, it also keeps the fraction: 45 kept of 60 gives 0.75 in
    // JSON and 75.0% in text.
    const double nd = review.discards > 0 ? review.discards : 1;
    if (json) {
        engine::Json worst = engine::Json::array();
        // These are positions in the decision list, so index 0 means the first decision line
        // printed above.
        for (int32_t i : review.costliest) worst.push(i);
        out << engine::Json::object(
                   {{"type", "summary"},
                    {"seat", review.seat},
                    {"tier", tierName(review.tier)},
                    {"decisions", static_cast<int32_t>(n)},
                    {"agreement", review.agreement()},
                    {"best_shanten", review.kept_best_shanten / nd},
                    {"best_acceptance", review.kept_best_acceptance / nd},
                    {"avoidable_deal_ins", review.avoidable_deal_ins},
                    {"estimated_loss", static_cast<int32_t>(std::lround(review.total_cost))},
                    {"rating", review.rating},
                    {"costliest", worst}})
                   .dump()
            << "\n";
    } else {
        out << "seat " << review.seat << " reviewed by " << tierName(review.tier) << ": "
            << review.decisions.size() << " decisions, agreement "
            << fixed1(100 * review.agreement()) << "%, best shanten "
            << fixed1(100 * review.kept_best_shanten / nd) << "%, best acceptance "
            << fixed1(100 * review.kept_best_acceptance / nd) << "% of " << review.discards
            << " discards, " << review.avoidable_deal_ins << " avoidable deal-ins, estimated loss "
            << std::lround(review.total_cost) << ", rating " << review.rating << "\n";
        for (int32_t i : review.costliest) {
            const Decision& d = review.decisions[static_cast<size_t>(i)];
            out << "  costly: " << d.where << " " << decisionName(d.kind) << " " << d.player.text
                << " (" << tierName(review.tier) << ": " << d.tier.text << ") "
                << std::lround(d.cost) << "\n";
        }
    }
    return 0;
}

}  // namespace riichi::review
